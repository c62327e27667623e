#include "lmfileutil.h"

#include "savefile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

namespace {
const QString kForbidden = QStringLiteral("/\\:*?\"<>|");

bool copyContent(QFile& source, zipex::ReplacementFile& destination, qint64 blockSize)
{
    QByteArray block;
    for (;;) {
        block = source.read(blockSize);
        if (block.isEmpty())
            return source.error() == QFileDevice::NoError;
        if (!destination.write(block.constData(), block.size()))
            return false;
    }
}
} // namespace

bool LMFileUtil::isFileValid(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.size() > 0;
}

QString LMFileUtil::fileName(const QString& path)
{
    if (path.isEmpty())
        return QString();
    return QFileInfo(path).fileName();
}

qint64 LMFileUtil::getSize(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() ? getFolderSize(path) : getFileSize(path);
}

qint64 LMFileUtil::getFolderSize(const QString& path)
{
    const QDir dir(path);
    if (!dir.exists())
        return 0;
    qint64 total = 0;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        // Links are not followed: a link to a folder above would never end,
        // and what a link points at is not part of this folder.
        if (entry.isSymLink())
            continue;
        total += entry.isDir() ? getFolderSize(entry.absoluteFilePath()) : entry.size();
    }
    return total;
}

qint64 LMFileUtil::getFileSize(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

QString LMFileUtil::getAbsoluteDirPath(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return info.absoluteFilePath();
    return info.absolutePath();
}

bool LMFileUtil::copyFile(const QString& source, const QString& destination, bool flag)
{
    const QString sourceCanonical = QFileInfo(source).canonicalFilePath();
    if (!sourceCanonical.isEmpty() && sourceCanonical == QFileInfo(destination).canonicalFilePath())
        return true;

    const bool quiet = flag && QFileInfo::exists(destination);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (!quiet)
            qWarning() << "Failed to open source file:" << source;
        return false;
    }
    zipex::ReplacementFile out(destination);
    if (!out.open()) {
        if (!quiet)
            qWarning() << "Failed to open destination file:" << destination;
        return false;
    }
    if (!copyContent(in, out, quiet ? 1048576 : 8192)) {
        out.discard();
        qWarning() << "Failed to copy" << source << "to" << destination;
        return false;
    }
    return out.commit();
}

void LMFileUtil::clearFiles(const QString& folder, bool recursive)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            if (recursive && !entry.isSymLink())
                clearFiles(entry.absoluteFilePath(), true);
        } else if (entry.isFile()) {
            QFile::remove(entry.absoluteFilePath());
        }
    }
}

void LMFileUtil::removeFiles(const QString& folder, const QSet<QString>& keep)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (!keep.contains(entry.fileName()))
            QFile::remove(entry.absoluteFilePath());
    }
}

QString LMFileUtil::ensureFileNameValid(const QString& name)
{
    if (name.trimmed().isEmpty())
        return name;
    QString result = name;
    for (QChar& c : result) {
        if (kForbidden.contains(c))
            c = QLatin1Char('_');
    }
    return result;
}

QString LMFileUtil::ensureFilePathValid(const QString& path)
{
    if (path.trimmed().isEmpty())
        return path;
    const QFileInfo info(path);
    const QString folder = info.path();
    const QString name = ensureFileNameValid(info.fileName());
    if (folder.trimmed().isEmpty())
        return name;
    return folder + QLatin1Char('/') + name;
}

bool LMFileUtil::arePathsSame(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

QString LMFileUtil::removeFileUriPrefix(const QString& text)
{
    if (text.startsWith(QLatin1String("file:///")))
        return text.mid(7);
    return text;
}

QDateTime LMFileUtil::getCreationTime(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QDateTime();
    return info.birthTime();
}

bool LMFileUtil::setCreationTime(const QString&, const QDateTime&)
{
    return false;
}
