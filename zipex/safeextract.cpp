#include "safeextract.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace zipex {

namespace {

constexpr int kMaxComponents = 512;

std::mutex s_limitsMutex;
ExtractLimits s_limits;

QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

enum class Kind { Missing, Folder, File, Other };

Kind kindOf(const QByteArray& path)
{
    struct stat info
    {
    };
    if (::lstat(path.constData(), &info) != 0)
        return Kind::Missing;
    if (S_ISDIR(info.st_mode))
        return Kind::Folder;
    if (S_ISREG(info.st_mode))
        return Kind::File;
    return Kind::Other;
}

QVector<QByteArray> namesIn(const QByteArray& folder)
{
    QVector<QByteArray> names;
    if (DIR* dir = ::opendir(folder.constData())) {
        while (dirent* entry = ::readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.append(QByteArray(entry->d_name));
        }
        ::closedir(dir);
    }
    return names;
}

// Checks (move == false) or carries out (move == true) the merge of one
// staged folder into its place in the destination.
bool merge(const QByteArray& staged, const QByteArray& target, bool move, QString* error)
{
    for (const QByteArray& name : namesIn(staged)) {
        const QByteArray from = staged + '/' + name;
        const QByteArray to = target + '/' + name;
        const Kind source = kindOf(from);
        const Kind existing = kindOf(to);
        if (source == Kind::Folder && existing == Kind::Folder) {
            if (!merge(from, to, move, error))
                return false;
            continue;
        }
        const bool fits = source == Kind::Folder ? existing == Kind::Missing : existing != Kind::Folder;
        if (!fits) {
            *error = QStringLiteral("cannot put the archive's %1 where %2 is")
                         .arg(source == Kind::Folder ? QStringLiteral("folder") : QStringLiteral("file"),
                             QFile::decodeName(to));
            return false;
        }
        if (move && std::rename(from.constData(), to.constData()) != 0) {
            *error = QStringLiteral("cannot move %1 into place: %2").arg(QFile::decodeName(to), errnoText());
            return false;
        }
    }
    return true;
}

} // namespace

ExtractLimits extractLimits()
{
    std::lock_guard<std::mutex> lock(s_limitsMutex);
    return s_limits;
}

void setExtractLimits(const ExtractLimits& limits)
{
    std::lock_guard<std::mutex> lock(s_limitsMutex);
    s_limits = limits;
}

bool confineEntryPath(const QString& name, QStringList* components, QString* reason)
{
    components->clear();
    if (name.contains(QChar(0))) {
        *reason = QStringLiteral("a NUL character in the name");
        return false;
    }
    if (name.startsWith(QLatin1Char('/'))) {
        *reason = QStringLiteral("an absolute name");
        return false;
    }
    const QStringList parts = name.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            *reason = QStringLiteral("a \"..\" component");
            components->clear();
            return false;
        }
        components->append(part);
    }
    if (components->size() > kMaxComponents) {
        *reason = QStringLiteral("folders nested too deeply");
        components->clear();
        return false;
    }
    return true;
}

ExtractionBudget::ExtractionBudget(quint64 archiveBytes, const ExtractLimits& limits)
    : m_maxEntries(limits.maxEntries)
{
    quint64 byRatio = limits.ratioFloorBytes;
    if (limits.maxRatio != 0 && archiveBytes <= ~quint64(0) / limits.maxRatio)
        byRatio = qMax(byRatio, archiveBytes * limits.maxRatio);
    else if (limits.maxRatio != 0)
        byRatio = ~quint64(0);
    m_allowedBytes = qMin(limits.maxTotalBytes, byRatio);
}

bool ExtractionBudget::addEntry()
{
    return ++m_entries <= m_maxEntries;
}

bool ExtractionBudget::addBytes(quint64 bytes)
{
    if (bytes > m_allowedBytes - qMin(m_bytes, m_allowedBytes))
        return false;
    m_bytes += bytes;
    return true;
}

ExtractionStage::ExtractionStage(const QString& destination)
    : m_destination(destination)
{
}

ExtractionStage::~ExtractionStage()
{
    if (!m_committed)
        abandon();
}

void ExtractionStage::setError(const QString& text)
{
    if (m_error.isEmpty())
        m_error = text;
}

bool ExtractionStage::begin(const QSet<QString>& topLevelNames)
{
    QFileInfo destination(m_destination);
    if (destination.exists()) {
        if (!destination.isDir()) {
            setError(QStringLiteral("not a folder: ") + m_destination);
            return false;
        }
        m_destination = destination.canonicalFilePath();
    } else {
        QString top = destination.absoluteFilePath();
        for (QString parent = QFileInfo(top).absolutePath(); !QFileInfo::exists(parent) && parent != top;
             parent = QFileInfo(top).absolutePath())
            top = parent;
        if (!QDir().mkpath(m_destination)) {
            setError(QStringLiteral("cannot make the folder ") + m_destination);
            return false;
        }
        m_createdTop = QFileInfo(top).canonicalFilePath();
        m_destination = QFileInfo(m_destination).canonicalFilePath();
    }
    for (int attempt = 0; attempt < 32; ++attempt) {
        const QString name = QStringLiteral(".unzip-%1")
                                 .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
        if (topLevelNames.contains(name))
            continue;
        const QString path = m_destination + QLatin1Char('/') + name;
        if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0) {
            m_staging = path;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    setError(QStringLiteral("cannot make a private folder in %1: %2").arg(m_destination, errnoText()));
    abandon();
    return false;
}

bool ExtractionStage::ensureFolders(const QStringList& components, int count)
{
    if (m_staging.isEmpty())
        return false;
    QByteArray path = QFile::encodeName(m_staging);
    for (int i = 0; i < count; ++i) {
        path += '/' + QFile::encodeName(components.at(i));
        const Kind kind = kindOf(path);
        if (kind == Kind::Folder)
            continue;
        if (kind == Kind::Missing && (::mkdir(path.constData(), 0777) == 0 || kindOf(path) == Kind::Folder))
            continue;
        setError(QStringLiteral("cannot make the folder %1 of the archive").arg(QFile::decodeName(path)));
        return false;
    }
    return true;
}

bool ExtractionStage::makeFolder(const QStringList& components)
{
    return ensureFolders(components, components.size());
}

int ExtractionStage::createFile(const QStringList& components)
{
    if (components.isEmpty() || !ensureFolders(components, components.size() - 1))
        return -1;
    const QByteArray path
        = QFile::encodeName(m_staging + QLatin1Char('/') + components.join(QLatin1Char('/')));
    if (kindOf(path) == Kind::Folder) {
        setError(
            QStringLiteral("a file and a folder of the archive share the name ") + QFile::decodeName(path));
        return -1;
    }
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        setError(QStringLiteral("cannot create %1: %2").arg(QFile::decodeName(path), errnoText()));
    return fd;
}

bool ExtractionStage::commit()
{
    if (m_staging.isEmpty() || m_committed)
        return m_committed;
    const QByteArray staging = QFile::encodeName(m_staging);
    const QByteArray destination = QFile::encodeName(m_destination);
    QString error;
    // Everything is checked before anything moves, so a refused merge leaves
    // the destination as it was.
    if (!merge(staging, destination, false, &error) || !merge(staging, destination, true, &error)) {
        setError(error);
        abandon();
        return false;
    }
    QDir(m_staging).removeRecursively();
    m_staging.clear();
    m_committed = true;
    return true;
}

void ExtractionStage::abandon()
{
    if (!m_staging.isEmpty()) {
        QDir(m_staging).removeRecursively();
        m_staging.clear();
    }
    if (!m_createdTop.isEmpty()) {
        // Only the folders made here, and only while they are empty.
        QString folder = m_destination.isEmpty() ? m_createdTop : m_destination;
        while (folder.startsWith(m_createdTop) && ::rmdir(QFile::encodeName(folder).constData()) == 0
            && folder != m_createdTop)
            folder = QFileInfo(folder).absolutePath();
        m_createdTop.clear();
    }
}

} // namespace zipex
