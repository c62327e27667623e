#pragma once

// The binary interface of the 7-Zip codec module (7z.so) as this library
// uses it: COM-style interfaces whose virtual tables the module calls and
// fills, the property variant, and the module's exported functions. Written
// from 7-Zip's published interface descriptions for its Linux builds since
// version 23, where IUnknown has no virtual destructor; the module says so
// through GetModuleProp, which is checked before any object is created.
//
// Every declaration's layout is fixed by the module: members and methods
// may not be reordered, and no virtual function may be added to an
// interface.

#include <atomic>
#include <cstdint>
#include <string>

namespace sevenzip {

using HRESULT = std::int32_t;
using ULONG = std::uint32_t;
using PROPID = std::uint32_t;
using VARTYPE = std::uint16_t;
using VARIANT_BOOL = std::int16_t;
using BSTR = wchar_t*;

constexpr HRESULT kOk = 0;
constexpr HRESULT kFalse = 1;
constexpr HRESULT kNotImplemented = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT kNoInterface = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT kAbort = static_cast<HRESULT>(0x80004004u);
constexpr HRESULT kFail = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT kOutOfMemory = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT kInvalidArgument = static_cast<HRESULT>(0x80070057u);

constexpr VARIANT_BOOL kVariantTrue = -1;
constexpr VARIANT_BOOL kVariantFalse = 0;

struct GUID
{
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::uint8_t data4[8];
};
bool operator==(const GUID& a, const GUID& b);

struct FILETIME
{
    std::uint32_t low;
    std::uint32_t high;
};

enum VarType : VARTYPE {
    VT_EMPTY = 0,
    VT_I4 = 3,
    VT_BSTR = 8,
    VT_BOOL = 11,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_FILETIME = 64,
};

struct PROPVARIANT
{
    VARTYPE vt;
    std::uint16_t reserved1;
    std::uint16_t reserved2;
    std::uint16_t reserved3;
    union {
        std::int32_t lVal;
        std::uint32_t ulVal;
        std::int64_t hVal;
        std::uint64_t uhVal;
        VARIANT_BOOL boolVal;
        FILETIME filetime;
        BSTR bstrVal;
    };
};
static_assert(sizeof(PROPVARIANT) == 16, "the module's PROPVARIANT is 16 bytes");

// Strings handed across the interface: a 32-bit byte count before the
// characters, allocated with malloc, as the module allocates and frees them.
BSTR allocString(const std::wstring& text);
void freeString(BSTR text);
std::wstring stringOf(const PROPVARIANT& value);
void clearVariant(PROPVARIANT* value);

// Item properties (PropID) the archive handlers ask for or report.
enum PropId : PROPID {
    kpidPath = 3,
    kpidIsDir = 6,
    kpidSize = 7,
    kpidAttrib = 9,
    kpidMTime = 12,
    kpidPosixAttrib = 53,
    kpidSymLink = 54,
};

// Windows attribute bits; with the Unix extension flag the high 16 bits
// carry the Unix mode.
constexpr std::uint32_t kAttribReadOnly = 0x01;
constexpr std::uint32_t kAttribDirectory = 0x10;
constexpr std::uint32_t kAttribArchive = 0x20;
constexpr std::uint32_t kAttribUnixExtension = 0x8000;

// Ask modes and operation results of extraction.
constexpr std::int32_t kAskExtract = 0;
constexpr std::int32_t kOperationOk = 0;

// GetModuleProp property ids and the interface layout this code speaks.
constexpr PROPID kModulePropInterfaceType = 0;
constexpr PROPID kModulePropVersion = 1;
constexpr std::uint32_t kInterfaceNoVirtualDestructor = 0;

extern const GUID IID_IUnknown;
extern const GUID IID_ISequentialInStream;
extern const GUID IID_ISequentialOutStream;
extern const GUID IID_IInStream;
extern const GUID IID_IOutStream;
extern const GUID IID_IStreamGetSize;
extern const GUID IID_IProgress;
extern const GUID IID_IArchiveOpenCallback;
extern const GUID IID_IArchiveExtractCallback;
extern const GUID IID_IInArchive;
extern const GUID IID_IArchiveUpdateCallback;
extern const GUID IID_IOutArchive;
extern const GUID IID_ISetProperties;
extern const GUID CLSID_ZipHandler;

// The interface ids this code declares, with the names under which the
// module exports its own copies, so that the two can be compared.
struct NamedInterfaceId
{
    const char* symbol;
    const GUID* id;
};
extern const NamedInterfaceId kCheckedInterfaceIds[];
extern const int kCheckedInterfaceIdCount;

struct IUnknown
{
    virtual HRESULT QueryInterface(const GUID& iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
};

struct ISequentialInStream : IUnknown
{
    virtual HRESULT Read(void* data, std::uint32_t size, std::uint32_t* processedSize) = 0;
};

struct ISequentialOutStream : IUnknown
{
    virtual HRESULT Write(const void* data, std::uint32_t size, std::uint32_t* processedSize) = 0;
};

struct IInStream : ISequentialInStream
{
    virtual HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) = 0;
};

struct IOutStream : ISequentialOutStream
{
    virtual HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) = 0;
    virtual HRESULT SetSize(std::uint64_t newSize) = 0;
};

struct IProgress : IUnknown
{
    virtual HRESULT SetTotal(std::uint64_t total) = 0;
    virtual HRESULT SetCompleted(const std::uint64_t* completed) = 0;
};

struct IArchiveOpenCallback : IUnknown
{
    virtual HRESULT SetTotal(const std::uint64_t* files, const std::uint64_t* bytes) = 0;
    virtual HRESULT SetCompleted(const std::uint64_t* files, const std::uint64_t* bytes) = 0;
};

struct IArchiveExtractCallback : IProgress
{
    virtual HRESULT GetStream(std::uint32_t index, ISequentialOutStream** stream, std::int32_t askMode) = 0;
    virtual HRESULT PrepareOperation(std::int32_t askMode) = 0;
    virtual HRESULT SetOperationResult(std::int32_t result) = 0;
};

struct IInArchive : IUnknown
{
    virtual HRESULT Open(
        IInStream* stream, const std::uint64_t* maxCheckStartPosition, IArchiveOpenCallback* callback)
        = 0;
    virtual HRESULT Close() = 0;
    virtual HRESULT GetNumberOfItems(std::uint32_t* count) = 0;
    virtual HRESULT GetProperty(std::uint32_t index, PROPID propId, PROPVARIANT* value) = 0;
    virtual HRESULT Extract(const std::uint32_t* indices, std::uint32_t count, std::int32_t testMode,
        IArchiveExtractCallback* callback)
        = 0;
    virtual HRESULT GetArchiveProperty(PROPID propId, PROPVARIANT* value) = 0;
    virtual HRESULT GetNumberOfProperties(std::uint32_t* count) = 0;
    virtual HRESULT GetPropertyInfo(std::uint32_t index, BSTR* name, PROPID* propId, VARTYPE* type) = 0;
    virtual HRESULT GetNumberOfArchiveProperties(std::uint32_t* count) = 0;
    virtual HRESULT GetArchivePropertyInfo(std::uint32_t index, BSTR* name, PROPID* propId, VARTYPE* type)
        = 0;
};

struct IArchiveUpdateCallback : IProgress
{
    virtual HRESULT GetUpdateItemInfo(
        std::uint32_t index, std::int32_t* newData, std::int32_t* newProps, std::uint32_t* indexInArchive)
        = 0;
    virtual HRESULT GetProperty(std::uint32_t index, PROPID propId, PROPVARIANT* value) = 0;
    virtual HRESULT GetStream(std::uint32_t index, ISequentialInStream** stream) = 0;
    virtual HRESULT SetOperationResult(std::int32_t result) = 0;
};

struct IOutArchive : IUnknown
{
    virtual HRESULT UpdateItems(
        ISequentialOutStream* stream, std::uint32_t count, IArchiveUpdateCallback* callback)
        = 0;
    virtual HRESULT GetFileTimeType(std::uint32_t* type) = 0;
};

struct ISetProperties : IUnknown
{
    virtual HRESULT SetProperties(const wchar_t* const* names, const PROPVARIANT* values, std::uint32_t count)
        = 0;
};

// Exported functions of the module.
using CreateObjectFunc = HRESULT (*)(const GUID* clsid, const GUID* iid, void** object);
using GetModulePropFunc = HRESULT (*)(PROPID propId, PROPVARIANT* value);

// The reference counting every object of ours handed to the module does.
// The interface's own slots come first in the virtual table; what this
// class adds (the destructor, the interface test) follows them.
template <class Interface> class ComObject : public Interface
{
public:
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT QueryInterface(const GUID& iid, void** object) override
    {
        if (!object)
            return kInvalidArgument;
        if (iid == IID_IUnknown || implements(iid)) {
            *object = static_cast<Interface*>(this);
            AddRef();
            return kOk;
        }
        *object = nullptr;
        return kNoInterface;
    }

protected:
    virtual ~ComObject() = default;
    virtual bool implements(const GUID& iid) const = 0;

private:
    std::atomic<ULONG> m_references { 1 };
};

// Owns one reference.
template <class T> class ComPtr
{
public:
    ComPtr() = default;
    explicit ComPtr(T* adopted)
        : m_object(adopted)
    {
    }
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;

    void reset(T* adopted = nullptr)
    {
        if (m_object)
            m_object->Release();
        m_object = adopted;
    }
    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    void** out()
    {
        reset();
        return reinterpret_cast<void**>(&m_object);
    }

private:
    T* m_object = nullptr;
};

} // namespace sevenzip
