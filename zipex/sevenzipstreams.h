#pragma once

#include "sevenzipabi.h"

#include <QString>

namespace zipex {
class ReplacementFile;
}

namespace sevenzip {

// A file read by the module (packing, or the archive being unpacked).
class InFileStream final : public ComObject<IInStream>
{
public:
    // Takes the descriptor over and closes it when the module lets go.
    explicit InFileStream(int fd)
        : m_fd(fd)
    {
    }

    HRESULT Read(void* data, std::uint32_t size, std::uint32_t* processedSize) override;
    HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) override;

protected:
    ~InFileStream() override;
    bool implements(const GUID& iid) const override;

private:
    int m_fd;
};

// The archive the module writes, into a replacement file.
class ArchiveOutStream final : public ComObject<IOutStream>
{
public:
    explicit ArchiveOutStream(zipex::ReplacementFile* file)
        : m_file(file)
    {
    }

    HRESULT Write(const void* data, std::uint32_t size, std::uint32_t* processedSize) override;
    HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) override;
    HRESULT SetSize(std::uint64_t newSize) override;

protected:
    bool implements(const GUID& iid) const override;

private:
    zipex::ReplacementFile* m_file;
};

// Seek with the module's origin numbers (0 start, 1 current, 2 end), which
// are the system's.
HRESULT seekFile(int fd, std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition);

} // namespace sevenzip
