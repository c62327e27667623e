#include "lmsupernote.h"

#include "kiwiadapter.h"
#include "lmversion.h"
#include "saveparse.h"

#include <QUrl>

bool LMSuperNote::addNote(const QString& noteId, const QString& noteName)
{
    if (noteId.isEmpty())
        return false;
    m_noteId = noteId;
    m_noteName = noteName;
    return true;
}

bool LMSuperNote::modifyNote(const QString& noteId, const QString& noteName)
{
    return addNote(noteId, noteName);
}

bool LMSuperNote::deleteNote(const QString& noteId)
{
    if (!noteId.isEmpty() && noteId != m_noteId)
        return false;
    m_noteId.clear();
    return true;
}

bool LMSuperNote::getNoteData(QString& noteId, QString& noteName) const
{
    noteId = m_noteId;
    noteName = m_noteName;
    return true;
}

void LMSuperNote::assign(const LMSuperNote& other)
{
    m_noteId = other.m_noteId;
    m_noteName = other.m_noteName;
}

void LMSuperNote::saveTo(ts::KWSuperNote* message, kiwi::MemoryPool* pool) const
{
    if (!message || !pool)
        return;
    message->set_noteId(KiwiAdapter::toKiwiString(m_noteId, *pool));
    message->set_noteName(KiwiAdapter::toKiwiString(m_noteName, *pool));
}

void LMSuperNote::parse(const ts::KWSuperNote* message)
{
    if (!message)
        return;
    m_noteId = message->noteId() ? KiwiAdapter::toQString(*message->noteId()) : QString();
    m_noteName = message->noteName() ? KiwiAdapter::toQString(*message->noteName()) : QString();
}

// The ID comes from a document: encoded as one path segment, so that "/",
// "?", "#" or ".." in it cannot point the link at another page of the
// service or carry a query.
QString LMSuperNote::getNoteUrl() const
{
    if (m_noteId.isEmpty())
        return QString();
    // A segment of dots alone would climb the path: its dots are encoded too.
    const bool dotsOnly = m_noteId.count(QLatin1Char('.')) == m_noteId.size();
    const QByteArray encoded = QUrl::toPercentEncoding(m_noteId, QByteArray(), dotsOnly ? "." : "");
    return LMVersion::s_TSHttpUrl + QStringLiteral("app/note/") + QString::fromLatin1(encoded);
}
