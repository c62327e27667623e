#include "sevenzipabi.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace sevenzip {

namespace {
constexpr GUID sevenZipInterface(std::uint8_t group, std::uint8_t id)
{
    return GUID { 0x23170F69, 0x40C1, 0x278A, { 0, 0, 0, group, 0, id, 0, 0 } };
}
} // namespace

bool operator==(const GUID& a, const GUID& b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

const GUID IID_IUnknown { 0x00000000, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };
const GUID IID_ISequentialInStream = sevenZipInterface(0x03, 0x01);
const GUID IID_ISequentialOutStream = sevenZipInterface(0x03, 0x02);
const GUID IID_IInStream = sevenZipInterface(0x03, 0x03);
const GUID IID_IOutStream = sevenZipInterface(0x03, 0x04);
const GUID IID_IStreamGetSize = sevenZipInterface(0x03, 0x06);
const GUID IID_IProgress = sevenZipInterface(0x00, 0x05);
const GUID IID_IArchiveOpenCallback = sevenZipInterface(0x06, 0x10);
const GUID IID_IArchiveExtractCallback = sevenZipInterface(0x06, 0x20);
const GUID IID_IInArchive = sevenZipInterface(0x06, 0x60);
const GUID IID_IArchiveUpdateCallback = sevenZipInterface(0x06, 0x80);
const GUID IID_IOutArchive = sevenZipInterface(0x06, 0xA0);
const GUID IID_ISetProperties = sevenZipInterface(0x06, 0x03);
// The zip format handler: format class 0x01.
const GUID CLSID_ZipHandler { 0x23170F69, 0x40C1, 0x278A,
    { 0x10, 0x00, 0x00, 0x01, 0x10, 0x01, 0x00, 0x00 } };

const NamedInterfaceId kCheckedInterfaceIds[] = {
    { "IID_IUnknown", &IID_IUnknown },
    { "IID_ISequentialInStream", &IID_ISequentialInStream },
    { "IID_ISequentialOutStream", &IID_ISequentialOutStream },
    { "IID_IInStream", &IID_IInStream },
    { "IID_IOutStream", &IID_IOutStream },
    { "IID_IStreamGetSize", &IID_IStreamGetSize },
    { "IID_IProgress", &IID_IProgress },
    { "IID_IArchiveOpenCallback", &IID_IArchiveOpenCallback },
    { "IID_IArchiveExtractCallback", &IID_IArchiveExtractCallback },
    { "IID_IInArchive", &IID_IInArchive },
    { "IID_IArchiveUpdateCallback", &IID_IArchiveUpdateCallback },
    { "IID_IOutArchive", &IID_IOutArchive },
    { "IID_ISetProperties", &IID_ISetProperties },
};
const int kCheckedInterfaceIdCount = int(sizeof kCheckedInterfaceIds / sizeof kCheckedInterfaceIds[0]);

BSTR allocString(const std::wstring& text)
{
    constexpr std::size_t kMaxBytes = std::numeric_limits<std::uint32_t>::max() - 2 * sizeof(wchar_t);
    const std::size_t bytes = text.size() * sizeof(wchar_t);
    if (bytes > kMaxBytes)
        return nullptr;
    void* block = std::malloc(sizeof(std::uint32_t) + bytes + sizeof(wchar_t));
    if (!block)
        return nullptr;
    *static_cast<std::uint32_t*>(block) = static_cast<std::uint32_t>(bytes);
    BSTR string = reinterpret_cast<BSTR>(static_cast<std::uint32_t*>(block) + 1);
    std::memcpy(string, text.data(), bytes);
    string[text.size()] = L'\0';
    return string;
}

void freeString(BSTR text)
{
    if (text)
        std::free(reinterpret_cast<std::uint32_t*>(text) - 1);
}

std::wstring stringOf(const PROPVARIANT& value)
{
    if (value.vt != VT_BSTR || !value.bstrVal)
        return std::wstring();
    const std::uint32_t bytes = *(reinterpret_cast<const std::uint32_t*>(value.bstrVal) - 1);
    return std::wstring(value.bstrVal, bytes / sizeof(wchar_t));
}

void clearVariant(PROPVARIANT* value)
{
    if (!value)
        return;
    if (value->vt == VT_BSTR)
        freeString(value->bstrVal);
    value->vt = VT_EMPTY;
    value->uhVal = 0;
}

} // namespace sevenzip
