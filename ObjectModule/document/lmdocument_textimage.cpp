#include "lmdocument.h"

#include "lmfilepathmanager.h"
#include "runinglog.h"
#include "xmlparser.h"

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QPixmap>
#include <QTextImageFormat>

namespace {
QMutex& dataMutex()
{
    static QMutex mutex;
    return mutex;
}

QString& clipRoot()
{
    static QString root;
    return root;
}

bool insideFolder(const QString& canonical, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString root = QFileInfo(folder).canonicalFilePath();
    return !root.isEmpty() && canonical.startsWith(root + QLatin1Char('/'));
}

QString withoutFileScheme(QString name)
{
    if (name.startsWith(QLatin1String("file://")))
        name.remove(0, 7);
    return name;
}

// A file name in `folder` that no file has yet, based on `name`.
QString uniqueName(const QString& folder, const QString& name)
{
    if (!QFileInfo::exists(folder + name))
        return name;
    const QFileInfo info(name);
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1_%2.%3").arg(info.completeBaseName()).arg(n).arg(info.suffix());
        if (!QFileInfo::exists(folder + candidate))
            return candidate;
    }
}

// Stores the picture named by the format in the media folder of the save
// under way and answers the stored file's name, or empty.
QString storePicture(const QTextImageFormat& format, LMDocument* document, const QPixmap& loaded)
{
    const QString name = format.name();
    if (name.startsWith(QLatin1String("data:image"))) {
        QPixmap picture = loaded;
        if (picture.isNull())
            picture.loadFromData(QByteArray::fromBase64(name.mid(name.indexOf(QLatin1Char(',')) + 1).toLatin1()));
        if (picture.isNull())
            return QString();
        const QString file = uniqueName(document->m_mediaFolder,
            QStringLiteral("UriImage_%1_%2.png").arg(QDateTime::currentMSecsSinceEpoch()).arg(document->m_relsCounter));
        return picture.save(document->m_mediaFolder + file, "PNG") ? file : QString();
    }
    const QString path = withoutFileScheme(name);
    if (!LMDocument::isOwnPictureFile(path, document)) {
        RuningLog::warning(RuningLog::formatLogMsg(QString(), QStringLiteral("textImageSaveFunc"), QString(),
            QStringLiteral("picture %1 is not a file of the document; not stored").arg(path)));
        return QString();
    }
    const QString file = uniqueName(document->m_mediaFolder, QFileInfo(path).fileName());
    return QFile::copy(path, document->m_mediaFolder + file) ? file : QString();
}

// The relationship id of a stored file, recorded in the save's list.
QString relationship(LMDocument* document, const QString& file)
{
    const QString id = QStringLiteral("rId%1").arg(document->m_relsCounter);
    if (!document->m_relsElement.isNull()) {
        QDomElement entry = document->m_relsElement.ownerDocument().createElement(QStringLiteral("Relationship"));
        entry.setAttribute(QStringLiteral("Id"), id);
        entry.setAttribute(QStringLiteral("Target"), QStringLiteral("../media/") + file);
        document->m_relsElement.appendChild(entry);
    }
    ++document->m_relsCounter;
    return id;
}
} // namespace

void textImageSaveFunc(const QTextImageFormat& format, QDomElement& image, LMDocument* document)
{
    if (!document)
        return;
    if (document->m_mediaFolder.isEmpty()) {
        image.setAttribute(QStringLiteral("Name"), format.name());
        return;
    }
    const QString file = storePicture(format, document, QPixmap());
    if (!file.isEmpty())
        image.setAttribute(QStringLiteral("Name"), relationship(document, file));
}

void LMDocument::textImageSaveFunc(const QTextImageFormat& format, XmlStreamWriter& writer, const QPixmap& picture)
{
    if (m_mediaFolder.isEmpty()) {
        writer.writeAttribute(QStringLiteral("Name"), format.name());
        return;
    }
    const QString file = storePicture(format, this, picture);
    if (!file.isEmpty())
        writer.writeAttribute(QStringLiteral("Name"), relationship(this, file));
}

QString LMDocument::clipFolder(const QString& name)
{
    QString root;
    {
        QMutexLocker lock(&dataMutex());
        if (clipRoot().isEmpty())
            clipRoot() = LMFilePathManager::templatePath(QString()) + QLatin1Char('/');
        root = clipRoot();
    }
    const QString folder = root + (name.isEmpty() ? QStringLiteral("commonTmp") : name) + QLatin1Char('/');
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(folder);
        addTemplateFileName(folder);
    }
    return folder;
}

bool LMDocument::isOwnPictureFile(const QString& path, const LMDocument* document)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || info.isSymLink() || !info.isFile())
        return false;
    return insideFolder(canonical, LMFilePathManager::templatePath(QString()))
        || insideFolder(canonical, s_relsImgRoot)
        || (document && insideFolder(canonical, document->tempResourceDir()));
}
