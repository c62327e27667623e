#include "sevenzipstreams.h"

#include "replacementfile.h"

#include <cerrno>
#include <unistd.h>

namespace sevenzip {

HRESULT seekFile(int fd, std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition)
{
    if (origin > 2)
        return kInvalidArgument;
    const off_t position = ::lseek(fd, off_t(offset), int(origin));
    if (position < 0)
        return kFail;
    if (newPosition)
        *newPosition = std::uint64_t(position);
    return kOk;
}

InFileStream::~InFileStream()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool InFileStream::implements(const GUID& iid) const
{
    return iid == IID_ISequentialInStream || iid == IID_IInStream;
}

HRESULT InFileStream::Read(void* data, std::uint32_t size, std::uint32_t* processedSize)
{
    if (processedSize)
        *processedSize = 0;
    for (;;) {
        const ssize_t count = ::read(m_fd, data, size);
        if (count >= 0) {
            if (processedSize)
                *processedSize = std::uint32_t(count);
            return kOk;
        }
        if (errno != EINTR)
            return kFail;
    }
}

HRESULT InFileStream::Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition)
{
    return seekFile(m_fd, offset, origin, newPosition);
}

bool ArchiveOutStream::implements(const GUID& iid) const
{
    return iid == IID_ISequentialOutStream || iid == IID_IOutStream;
}

HRESULT ArchiveOutStream::Write(const void* data, std::uint32_t size, std::uint32_t* processedSize)
{
    if (processedSize)
        *processedSize = 0;
    if (!m_file->write(data, size))
        return kFail;
    if (processedSize)
        *processedSize = size;
    return kOk;
}

HRESULT ArchiveOutStream::Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition)
{
    return seekFile(m_file->handle(), offset, origin, newPosition);
}

HRESULT ArchiveOutStream::SetSize(std::uint64_t newSize)
{
    if (::ftruncate(m_file->handle(), off_t(newSize)) != 0) {
        m_file->fail(QStringLiteral("cannot set the archive's size"));
        return kFail;
    }
    return kOk;
}

} // namespace sevenzip
