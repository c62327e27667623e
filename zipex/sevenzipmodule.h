#pragma once

#include "sevenzipabi.h"

#include <QString>

namespace sevenzip {

// The 7-Zip codec module "7z.so", loaded once per folder and kept for the
// life of the process. A module is used only when it declares the interface
// layout of sevenzipabi.h (no virtual destructor in IUnknown, version 23 or
// later) and exports the same interface ids.
//
// Not thread-safe: the archiver serialises every use.
class Module
{
public:
    static constexpr const char* kFileName = "7z.so";

    // Null, with the reason in `error`, when the folder holds no usable module.
    static const Module* load(const QString& folder, QString* error);

    HRESULT createObject(const GUID& clsid, const GUID& iid, void** object) const;
    // Major version in the high 16 bits, minor in the low.
    std::uint32_t version() const { return m_version; }
    QString path() const { return m_path; }

private:
    Module() = default;

    QString m_path;
    CreateObjectFunc m_createObject = nullptr;
    std::uint32_t m_version = 0;
};

} // namespace sevenzip
