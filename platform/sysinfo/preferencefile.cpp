#include "preferencefile.h"

#include "replacementfile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace {
// A preferences dictionary is a few hundred bytes; anything far larger is
// not one of ours and is not read into memory.
constexpr qint64 kMaxFileSize = 1 << 20;
} // namespace

PreferenceFile::PreferenceFile(const QString& path)
    : m_path(path)
{
}

PreferenceFile::State PreferenceFile::read(QJsonObject* dictionary) const
{
    if (dictionary)
        *dictionary = QJsonObject();
    const QFileInfo info(m_path);
    if (!info.exists())
        return State::Missing;
    QFile file(m_path);
    if (!info.isFile() || info.size() > kMaxFileSize || !file.open(QIODevice::ReadOnly))
        return State::Unreadable;
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return State::Unreadable;
    if (dictionary)
        *dictionary = document.object();
    return State::Readable;
}

bool PreferenceFile::setValue(const QString& key, const QJsonValue& value, bool replaceUnreadable)
{
    QJsonObject dictionary;
    const State state = read(&dictionary);
    if (state == State::Unreadable && !replaceUnreadable)
        return false;
    dictionary.insert(key, value);

    return zipex::replaceWholeFile(m_path, QJsonDocument(dictionary).toJson(QJsonDocument::Indented));
}
