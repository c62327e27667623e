#include "sevenzipmodule.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <dlfcn.h>

#include <cstring>
#include <memory>

namespace sevenzip {

namespace {

constexpr std::uint32_t kFirstVersionWithoutVirtualDestructor = 23;

bool moduleProperty(GetModulePropFunc getModuleProp, PROPID id, std::uint32_t* value)
{
    PROPVARIANT variant {};
    variant.vt = VT_EMPTY;
    if (getModuleProp(id, &variant) != kOk || variant.vt != VT_UI4) {
        clearVariant(&variant);
        return false;
    }
    *value = variant.ulVal;
    return true;
}

// A loaded module stays for the whole process, and so does this table: it
// is never destroyed at exit, when a late archive call could still look in.
QHash<QString, const Module*>& loadedModules()
{
    static auto* const modules = new QHash<QString, const Module*>;
    return *modules;
}

} // namespace

const Module* Module::load(const QString& folder, QString* error)
{
    const QString path = QFileInfo(folder + QLatin1Char('/') + QLatin1String(kFileName)).absoluteFilePath();
    if (const Module* loaded = loadedModules().value(path))
        return loaded;
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("no 7-Zip module at ") + path;
        return nullptr;
    }
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        *error = QStringLiteral("cannot load %1: %2").arg(path, QString::fromLocal8Bit(reason ? reason : ""));
        return nullptr;
    }
    // Refusing a module leaves it loaded: unloading code that may have
    // started threads or registered handlers is not worth the risk.
    auto refuse = [&](const QString& reason) -> const Module* {
        *error = path + QStringLiteral(": ") + reason;
        return nullptr;
    };

    auto getModuleProp = reinterpret_cast<GetModulePropFunc>(dlsym(handle, "GetModuleProp"));
    if (!getModuleProp)
        return refuse(QStringLiteral("no GetModuleProp, so its interface layout is unknown"));
    std::uint32_t layout = 0;
    if (!moduleProperty(getModuleProp, kModulePropInterfaceType, &layout)
        || layout != kInterfaceNoVirtualDestructor)
        return refuse(QStringLiteral("its interfaces have another layout (%1)").arg(layout));
    std::uint32_t version = 0;
    if (!moduleProperty(getModuleProp, kModulePropVersion, &version)
        || (version >> 16) < kFirstVersionWithoutVirtualDestructor)
        return refuse(QStringLiteral("version %1.%2 is too old").arg(version >> 16).arg(version & 0xffff));
    for (int i = 0; i < kCheckedInterfaceIdCount; ++i) {
        const auto* exported = static_cast<const GUID*>(dlsym(handle, kCheckedInterfaceIds[i].symbol));
        if (exported && !(*exported == *kCheckedInterfaceIds[i].id))
            return refuse(
                QStringLiteral("its %1 differs").arg(QLatin1String(kCheckedInterfaceIds[i].symbol)));
    }
    auto createObject = reinterpret_cast<CreateObjectFunc>(dlsym(handle, "CreateObject"));
    if (!createObject)
        return refuse(QStringLiteral("no CreateObject"));

    std::unique_ptr<Module> module(new Module);
    module->m_path = path;
    module->m_createObject = createObject;
    module->m_version = version;
    const Module* result = module.release();
    loadedModules().insert(path, result);
    return result;
}

HRESULT Module::createObject(const GUID& clsid, const GUID& iid, void** object) const
{
    *object = nullptr;
    return m_createObject(&clsid, &iid, object);
}

} // namespace sevenzip
