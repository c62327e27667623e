// Media files of a document save: one name allocator for every writer, and
// recovery of media files from the document file being replaced.
#include "lmdocument.h"

#include "lmfilepathmanager.h"
#include "lmfileutil.h"
#include "lmzipex.h"
#include "runinglog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString LMDocument::takeMediaName(const QString& wanted)
{
    const QString name = wanted.isEmpty() ? QStringLiteral("media") : wanted;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot <= 0 ? name : name.left(dot);
    const QString suffix = dot <= 0 ? QString() : name.mid(dot);
    auto isFree = [this](const QString& candidate) {
        return !m_mediaNames.contains(candidate.toLower())
            && (m_mediaFolder.isEmpty() || !QFileInfo::exists(m_mediaFolder + candidate));
    };
    QString candidate = name;
    for (int n = 1; !isFree(candidate); ++n)
        candidate = base + QLatin1Char('-') + QString::number(n) + suffix;
    // File systems may fold case; names are kept apart case-insensitively.
    m_mediaNames.insert(candidate.toLower());
    return candidate;
}

QString LMDocument::originalMediaFiles(
    const QString& previousFile, const QString& fileName, const QString& target, const QString& fallback)
{
    // The name comes from a picture's path; only a plain file name can name
    // a file of the previous container's media folder.
    if (previousFile.isEmpty() || fileName.isEmpty() || fileName.contains(QLatin1Char('/'))
        || fileName.contains(QLatin1Char('\\')) || fileName == QLatin1String("..")
        || !QFileInfo(previousFile).isFile())
        return QString();
    const QString folder = LMFilePathManager::templateFolder();
    if (folder.isEmpty())
        return QString();
    QString result;
    if (LMZipEx::unzip(previousFile, folder)) {
        const QFileInfo media(folder + QStringLiteral("media/") + fileName);
        if (media.isFile() && !media.isSymLink() && LMFileUtil::copyFile(media.filePath(), target, true)) {
            if (fallback.isEmpty()) {
                result = target;
            } else {
                if (!QFileInfo::exists(fallback))
                    QFile::copy(target, fallback);
                result = fallback;
            }
        }
    } else {
        RuningLog::warning(
            RuningLog::formatLogMsg(QString(), QStringLiteral("LMDocument::originalMediaFiles"), QString(),
                QStringLiteral("%1 not unpacked: %2").arg(previousFile, LMZipEx::lastError())));
    }
    QDir(folder).removeRecursively();
    return result;
}
