#include "sevenzipwriter.h"

#include "replacementfile.h"
#include "sevenzipmodule.h"
#include "sevenzipstreams.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>

namespace sevenzip {

namespace {

constexpr int kExitFatal = 2;
constexpr std::uint64_t kSecondsFrom1601To1970 = 11644473600ull;

FILETIME fileTime(qint64 seconds, quint32 nanoseconds)
{
    std::uint64_t ticks = 0;
    if (seconds > -qint64(kSecondsFrom1601To1970))
        ticks = (std::uint64_t(seconds + qint64(kSecondsFrom1601To1970)) * 10000000ull) + nanoseconds / 100;
    return FILETIME { std::uint32_t(ticks), std::uint32_t(ticks >> 32) };
}

class UpdateCallback final : public ComObject<IArchiveUpdateCallback>
{
public:
    explicit UpdateCallback(const QVector<zipex::FolderEntry>& entries)
        : m_entries(entries)
    {
    }

    HRESULT SetTotal(std::uint64_t) override { return kOk; }
    HRESULT SetCompleted(const std::uint64_t*) override { return kOk; }

    HRESULT GetUpdateItemInfo(
        std::uint32_t, std::int32_t* newData, std::int32_t* newProps, std::uint32_t* indexInArchive) override
    {
        if (newData)
            *newData = 1;
        if (newProps)
            *newProps = 1;
        if (indexInArchive)
            *indexInArchive = std::uint32_t(-1);
        return kOk;
    }

    HRESULT GetProperty(std::uint32_t index, PROPID propId, PROPVARIANT* value) override
    {
        if (!value || index >= std::uint32_t(m_entries.size()))
            return kInvalidArgument;
        clearVariant(value);
        const zipex::FolderEntry& entry = m_entries.at(int(index));
        switch (propId) {
        case kpidPath:
            value->bstrVal = allocString(entry.relativePath.toStdWString());
            if (!value->bstrVal)
                return kOutOfMemory;
            value->vt = VT_BSTR;
            break;
        case kpidIsDir:
            value->vt = VT_BOOL;
            value->boolVal = entry.isDir ? kVariantTrue : kVariantFalse;
            break;
        case kpidSize:
            value->vt = VT_UI8;
            value->uhVal = entry.size;
            break;
        case kpidAttrib: {
            std::uint32_t attributes = kAttribUnixExtension | (std::uint32_t(entry.mode & 0xffff) << 16);
            attributes |= entry.isDir ? kAttribDirectory : kAttribArchive;
            if (!(entry.mode & S_IWUSR))
                attributes |= kAttribReadOnly;
            value->vt = VT_UI4;
            value->ulVal = attributes;
            break;
        }
        case kpidMTime:
            value->vt = VT_FILETIME;
            value->filetime = fileTime(entry.mtimeSecs, entry.mtimeNsecs);
            break;
        default:
            break;
        }
        return kOk;
    }

    HRESULT GetStream(std::uint32_t index, ISequentialInStream** stream) override
    {
        if (!stream || index >= std::uint32_t(m_entries.size()))
            return kInvalidArgument;
        *stream = nullptr;
        const zipex::FolderEntry& entry = m_entries.at(int(index));
        if (entry.isDir)
            return kOk;
        const int fd = ::open(QFile::encodeName(entry.absolutePath).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            // 7-Zip counts an unreadable file as a warning, and a warning as
            // failure: the whole archive is given up.
            fail(QStringLiteral("cannot read %1: %2")
                     .arg(entry.absolutePath, QString::fromLocal8Bit(std::strerror(errno))));
            return kFail;
        }
        *stream = new InFileStream(fd);
        return kOk;
    }

    HRESULT SetOperationResult(std::int32_t result) override
    {
        if (result != kOperationOk)
            fail(QStringLiteral("an entry could not be packed (%1)").arg(result));
        return kOk;
    }

    bool failed() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return !m_error.isEmpty();
    }
    QString error() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_error;
    }

protected:
    bool implements(const GUID& iid) const override
    {
        return iid == IID_IArchiveUpdateCallback || iid == IID_IProgress;
    }

private:
    void fail(const QString& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_error.isEmpty())
            m_error = text;
    }

    const QVector<zipex::FolderEntry>& m_entries;
    mutable std::mutex m_mutex;
    QString m_error;
};

} // namespace

int packZip(const Module& module, const QVector<zipex::FolderEntry>& entries, zipex::ReplacementFile* out,
    QString* error)
{
    ComPtr<IOutArchive> archive;
    HRESULT result = module.createObject(CLSID_ZipHandler, IID_IOutArchive, archive.out());
    if (result != kOk || !archive) {
        *error = QStringLiteral("the module has no zip writer (%1)").arg(result);
        return kExitFatal;
    }
    // File names outside ASCII are stored as UTF-8 and say so.
    ComPtr<ISetProperties> properties;
    if (archive->QueryInterface(IID_ISetProperties, properties.out()) == kOk && properties) {
        const wchar_t* names[] = { L"cu" };
        PROPVARIANT values[1] {};
        values[0].vt = VT_BOOL;
        values[0].boolVal = kVariantTrue;
        result = properties->SetProperties(names, values, 1);
        if (result != kOk) {
            *error = QStringLiteral("the zip writer refuses UTF-8 names (%1)").arg(result);
            return kExitFatal;
        }
    }
    ComPtr<ArchiveOutStream> stream(new ArchiveOutStream(out));
    ComPtr<UpdateCallback> callback(new UpdateCallback(entries));
    result = archive->UpdateItems(stream.get(), std::uint32_t(entries.size()), callback.get());
    if (callback->failed()) {
        *error = callback->error();
        return kExitFatal;
    }
    if (!out->errorString().isEmpty()) {
        *error = out->errorString();
        return kExitFatal;
    }
    if (result != kOk) {
        *error = QStringLiteral("the zip writer failed (0x%1)").arg(quint32(result), 8, 16, QLatin1Char('0'));
        return result == kOutOfMemory ? 8 : kExitFatal;
    }
    return 0;
}

} // namespace sevenzip
