#include "folderscan.h"

#include <QFile>
#include <QSet>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace zipex {

namespace {

constexpr int kMaxDepth = 256;

struct Walker
{
    QVector<FolderEntry>* entries;
    QString error;
    QSet<QPair<quint64, quint64>> ancestors; // device and inode of the folders being walked

    bool listNames(const QByteArray& folder, QVector<QByteArray>* names)
    {
        DIR* dir = ::opendir(folder.constData());
        if (!dir) {
            error = QStringLiteral("cannot read %1: %2")
                        .arg(QFile::decodeName(folder), QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        while (dirent* entry = ::readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            names->append(QByteArray(entry->d_name));
        }
        ::closedir(dir);
        std::sort(names->begin(), names->end());
        return true;
    }

    bool walk(const QByteArray& folder, const QString& prefix, int depth)
    {
        if (depth > kMaxDepth) {
            error = QStringLiteral("folders nested too deeply at ") + QFile::decodeName(folder);
            return false;
        }
        QVector<QByteArray> names;
        if (!listNames(folder, &names))
            return false;
        for (const QByteArray& name : names) {
            const QByteArray path = folder + '/' + name;
            struct stat info
            {
            };
            if (::stat(path.constData(), &info) != 0) {
                error = QStringLiteral("cannot examine %1: %2")
                            .arg(QFile::decodeName(path), QString::fromLocal8Bit(std::strerror(errno)));
                return false;
            }
            FolderEntry entry;
            entry.relativePath = prefix + QFile::decodeName(name);
            entry.absolutePath = QFile::decodeName(path);
            entry.mtimeSecs = info.st_mtim.tv_sec;
            entry.mtimeNsecs = quint32(info.st_mtim.tv_nsec);
            entry.mode = info.st_mode;
            if (S_ISDIR(info.st_mode)) {
                const QPair<quint64, quint64> id(quint64(info.st_dev), quint64(info.st_ino));
                if (ancestors.contains(id))
                    continue;
                entry.isDir = true;
                entries->append(entry);
                ancestors.insert(id);
                const bool ok = walk(path, entry.relativePath + QLatin1Char('/'), depth + 1);
                ancestors.remove(id);
                if (!ok)
                    return false;
            } else if (S_ISREG(info.st_mode)) {
                entry.size = quint64(info.st_size);
                entries->append(entry);
            }
        }
        return true;
    }
};

} // namespace

bool scanFolder(const QString& folder, QVector<FolderEntry>* entries, QString* error)
{
    entries->clear();
    const QByteArray root = QFile::encodeName(folder);
    struct stat info
    {
    };
    if (root.isEmpty() || ::stat(root.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        if (error)
            *error = QStringLiteral("not a folder: ") + folder;
        return false;
    }
    Walker walker { entries, QString(), {} };
    walker.ancestors.insert(qMakePair(quint64(info.st_dev), quint64(info.st_ino)));
    if (!walker.walk(root, QString(), 0)) {
        if (error)
            *error = walker.error;
        entries->clear();
        return false;
    }
    return true;
}

} // namespace zipex
