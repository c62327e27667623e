#include "sevenzipreader.h"

#include "safeextract.h"
#include "sevenzipmodule.h"
#include "sevenzipstreams.h"

#include <QFile>
#include <QVector>
#include <QtDebug>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sevenzip {

namespace {

constexpr int kExitFatal = 2;

struct Item
{
    QStringList components;
    bool isDir = false;
    bool skip = false;
    std::uint64_t size = 0;
};

std::uint32_t unixMode(IInArchive* archive, std::uint32_t index)
{
    PROPVARIANT value {};
    std::uint32_t mode = 0;
    if (archive->GetProperty(index, kpidPosixAttrib, &value) == kOk && value.vt == VT_UI4)
        mode = value.ulVal;
    clearVariant(&value);
    if (mode == 0 && archive->GetProperty(index, kpidAttrib, &value) == kOk && value.vt == VT_UI4
        && (value.ulVal & kAttribUnixExtension))
        mode = value.ulVal >> 16;
    clearVariant(&value);
    return mode;
}

class OpenCallback final : public ComObject<IArchiveOpenCallback>
{
public:
    HRESULT SetTotal(const std::uint64_t*, const std::uint64_t*) override { return kOk; }
    HRESULT SetCompleted(const std::uint64_t*, const std::uint64_t*) override { return kOk; }

protected:
    bool implements(const GUID& iid) const override { return iid == IID_IArchiveOpenCallback; }
};

// One extracted file: refuses more bytes than its entry declared or the
// archive's budget allows.
class FileOutStream final : public ComObject<ISequentialOutStream>
{
public:
    FileOutStream(int fd, std::uint64_t declared, zipex::ExtractionBudget* budget)
        : m_fd(fd)
        , m_declared(declared)
        , m_budget(budget)
    {
    }

    HRESULT Write(const void* data, std::uint32_t size, std::uint32_t* processedSize) override
    {
        if (processedSize)
            *processedSize = 0;
        if (m_fd < 0 || size > m_declared - m_written || !m_budget->addBytes(size)) {
            m_failed = true;
            return kFail;
        }
        const char* bytes = static_cast<const char*>(data);
        std::uint32_t left = size;
        while (left > 0) {
            const ssize_t written = ::write(m_fd, bytes, left);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                m_failed = true;
                return kFail;
            }
            bytes += written;
            left -= std::uint32_t(written);
        }
        m_written += size;
        if (processedSize)
            *processedSize = size;
        return kOk;
    }

    // True when the whole declared content arrived and reached the file.
    bool finish()
    {
        if (m_fd < 0)
            return false;
        const bool closed = ::close(m_fd) == 0;
        m_fd = -1;
        return closed && !m_failed && m_written == m_declared;
    }

protected:
    ~FileOutStream() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool implements(const GUID& iid) const override { return iid == IID_ISequentialOutStream; }

private:
    int m_fd;
    std::uint64_t m_declared;
    std::uint64_t m_written = 0;
    bool m_failed = false;
    zipex::ExtractionBudget* m_budget;
};

class ExtractCallback final : public ComObject<IArchiveExtractCallback>
{
public:
    ExtractCallback(
        const QVector<Item>& items, zipex::ExtractionStage* stage, zipex::ExtractionBudget* budget)
        : m_items(items)
        , m_stage(stage)
        , m_budget(budget)
    {
    }

    HRESULT SetTotal(std::uint64_t) override { return kOk; }
    HRESULT SetCompleted(const std::uint64_t*) override { return kOk; }

    HRESULT GetStream(std::uint32_t index, ISequentialOutStream** stream, std::int32_t askMode) override
    {
        if (!stream)
            return kInvalidArgument;
        *stream = nullptr;
        if (askMode != kAskExtract)
            return kOk;
        if (index >= std::uint32_t(m_items.size()))
            return fail(QStringLiteral("the archive named an entry it does not have"));
        const Item& item = m_items.at(int(index));
        if (item.skip || item.components.isEmpty())
            return kOk;
        if (item.isDir)
            return m_stage->makeFolder(item.components) ? kOk : fail(m_stage->errorString());
        const int fd = m_stage->createFile(item.components);
        if (fd < 0)
            return fail(m_stage->errorString());
        m_current.reset(new FileOutStream(fd, item.size, m_budget));
        m_current->AddRef();
        *stream = m_current.get();
        return kOk;
    }

    HRESULT PrepareOperation(std::int32_t) override { return kOk; }

    HRESULT SetOperationResult(std::int32_t result) override
    {
        const bool written = !m_current || m_current->finish();
        m_current.reset();
        if (result != kOperationOk)
            return fail(QStringLiteral("an entry is damaged (%1)").arg(result));
        if (!written)
            return fail(
                QStringLiteral("an entry could not be written, or holds more or less than it declares"));
        return kOk;
    }

    QString error() const { return m_error; }

protected:
    bool implements(const GUID& iid) const override
    {
        return iid == IID_IArchiveExtractCallback || iid == IID_IProgress;
    }

private:
    HRESULT fail(const QString& text)
    {
        if (m_error.isEmpty())
            m_error = text;
        return kAbort;
    }

    const QVector<Item>& m_items;
    zipex::ExtractionStage* m_stage;
    zipex::ExtractionBudget* m_budget;
    ComPtr<FileOutStream> m_current;
    QString m_error;
};

} // namespace

int unpackZip(const Module& module, const QString& archivePath, zipex::ExtractionStage* stage,
    const zipex::ExtractLimits& limits, QString* error)
{
    const int fd = ::open(QFile::encodeName(archivePath).constData(), O_RDONLY | O_CLOEXEC);
    struct stat info
    {
    };
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        *error = QStringLiteral("cannot open the archive ") + archivePath;
        return kExitFatal;
    }
    ComPtr<InFileStream> input(new InFileStream(fd));
    ComPtr<IInArchive> archive;
    if (module.createObject(CLSID_ZipHandler, IID_IInArchive, archive.out()) != kOk || !archive) {
        *error = QStringLiteral("the module has no zip reader");
        return kExitFatal;
    }
    const std::uint64_t onlyAtStart = 0;
    ComPtr<OpenCallback> openCallback(new OpenCallback);
    if (archive->Open(input.get(), &onlyAtStart, openCallback.get()) != kOk) {
        *error = QStringLiteral("not a zip archive: ") + archivePath;
        return kExitFatal;
    }

    std::uint32_t count = 0;
    archive->GetNumberOfItems(&count);
    zipex::ExtractionBudget budget(std::uint64_t(info.st_size), limits);
    if (count > budget.maxEntries()) {
        *error = QStringLiteral("the archive has %1 entries, more than allowed").arg(count);
        archive->Close();
        return kExitFatal;
    }
    QVector<Item> items;
    items.resize(int(count));
    QSet<QString> topLevel;
    std::uint64_t declared = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        Item& item = items[int(i)];
        PROPVARIANT value {};
        archive->GetProperty(i, kpidPath, &value);
        const QString name = QString::fromStdWString(stringOf(value));
        clearVariant(&value);
        archive->GetProperty(i, kpidIsDir, &value);
        item.isDir = value.vt == VT_BOOL && value.boolVal != kVariantFalse;
        clearVariant(&value);
        archive->GetProperty(i, kpidSize, &value);
        item.size = value.vt == VT_UI8 ? value.uhVal : 0;
        clearVariant(&value);

        QString reason;
        if (!zipex::confineEntryPath(name, &item.components, &reason)) {
            *error = QStringLiteral("refused entry \"%1\": %2").arg(name, reason);
            archive->Close();
            return kExitFatal;
        }
        const std::uint32_t type = unixMode(archive.get(), i) & S_IFMT;
        if (type != 0 && type != S_IFREG && type != S_IFDIR) {
            qWarning().noquote() << "LMZipEx::unzip: skipped a link or special entry:" << name;
            item.skip = true;
            continue;
        }
        if (!item.components.isEmpty())
            topLevel.insert(item.components.first());
        declared += item.isDir ? 0 : item.size;
        if (declared > budget.allowedBytes()) {
            *error = QStringLiteral("the archive unpacks to more than %1 bytes").arg(budget.allowedBytes());
            archive->Close();
            return kExitFatal;
        }
    }

    if (!stage->begin(topLevel)) {
        *error = stage->errorString();
        archive->Close();
        return kExitFatal;
    }
    ComPtr<ExtractCallback> callback(new ExtractCallback(items, stage, &budget));
    const HRESULT result = archive->Extract(nullptr, std::uint32_t(-1), 0, callback.get());
    archive->Close();
    if (!callback->error().isEmpty() || result != kOk) {
        *error = callback->error().isEmpty()
            ? QStringLiteral("unpacking failed (0x%1)").arg(quint32(result), 8, 16, QLatin1Char('0'))
            : callback->error();
        return kExitFatal;
    }
    return 0;
}

} // namespace sevenzip
