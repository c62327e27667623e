#include "replacementfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zipex {

namespace {
QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}
} // namespace

ReplacementFile::ReplacementFile(const QString& target)
    : m_target(target)
{
}

ReplacementFile::~ReplacementFile()
{
    discard();
}

void ReplacementFile::setError(const QString& text)
{
    m_failed = true;
    if (m_error.isEmpty())
        m_error = text;
}

bool ReplacementFile::open()
{
    if (m_fd >= 0)
        return true;
    // A target reached through a link is replaced where it really lives, so
    // the link keeps pointing at the new content.
    const QFileInfo existing(m_target);
    if (existing.exists() && !existing.canonicalFilePath().isEmpty())
        m_target = existing.canonicalFilePath();
    const QFileInfo target(m_target);
    if (target.fileName().isEmpty()) {
        setError(QStringLiteral("no file name in ") + m_target);
        return false;
    }
    for (int attempt = 0; attempt < 32; ++attempt) {
        const QString candidate = target.absolutePath() + QStringLiteral("/.") + target.fileName()
            + QStringLiteral(".%1.tmp").arg(
                QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
        // 0666 lets the umask decide, as for any new file of the user's.
        const int fd = ::open(QFile::encodeName(candidate).constData(),
            O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            m_fd = fd;
            m_tempPath = candidate;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    setError(QStringLiteral("cannot create a file beside %1: %2").arg(m_target, errnoText()));
    return false;
}

bool ReplacementFile::write(const void* data, qint64 size)
{
    if (m_fd < 0 || m_failed)
        return false;
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(m_fd, bytes, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            setError(QStringLiteral("write failed: ") + errnoText());
            return false;
        }
        if (written == 0) {
            setError(QStringLiteral("write failed: no progress"));
            return false;
        }
        bytes += written;
        size -= written;
    }
    return true;
}

void ReplacementFile::fail(const QString& reason)
{
    setError(reason);
}

bool ReplacementFile::commit()
{
    if (m_fd < 0 || m_failed) {
        discard();
        return false;
    }
    struct stat old
    {
    };
    if (::stat(QFile::encodeName(m_target).constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(m_fd, old.st_mode & 07777);
    if (::fsync(m_fd) != 0) {
        setError(QStringLiteral("cannot flush to disk: ") + errnoText());
        discard();
        return false;
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        setError(QStringLiteral("cannot close: ") + errnoText());
        discard();
        return false;
    }
    if (std::rename(QFile::encodeName(m_tempPath).constData(), QFile::encodeName(m_target).constData())
        != 0) {
        setError(QStringLiteral("cannot replace %1: %2").arg(m_target, errnoText()));
        discard();
        return false;
    }
    m_tempPath.clear();
    return true;
}

bool replaceWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    ReplacementFile file(path);
    const bool ok = file.open() && file.write(bytes.constData(), bytes.size()) && file.commit();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

void ReplacementFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.isEmpty()) {
        ::unlink(QFile::encodeName(m_tempPath).constData());
        m_tempPath.clear();
    }
}

} // namespace zipex
