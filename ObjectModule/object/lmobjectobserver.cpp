#include "lmobjectobserver.h"

#include "lmobject.h"

#include <mutex>

LMObjectObserver* LMObjectObserver::instance()
{
    // Never destroyed: objects that outlive static destruction (held by other
    // statics) may still unregister themselves at exit.
    static LMObjectObserver* s_instance = new LMObjectObserver;
    return s_instance;
}

void LMObjectObserver::registerObject(LMObject* object)
{
    if (!object)
        return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_objects.insert(object, object->serial());
}

void LMObjectObserver::unregisterObject(LMObject* object)
{
    if (!object)
        return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_objects.remove(object);
}

bool LMObjectObserver::contains(const LMObject* object) const
{
    if (!object)
        return false;
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_objects.contains(object);
}

bool LMObjectObserver::contains(const LMObjectHandle& handle) const
{
    if (!handle.object || handle.serial == 0)
        return false;
    const std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_objects.constFind(handle.object);
    return it != m_objects.constEnd() && it.value() == handle.serial;
}

LMObject* LMObjectObserver::resolve(const LMObjectHandle& handle) const
{
    return contains(handle) ? const_cast<LMObject*>(handle.object) : nullptr;
}

QVector<LMObject*> LMObjectObserver::snapshot() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    QVector<LMObject*> result;
    result.reserve(m_objects.size());
    for (auto it = m_objects.constBegin(); it != m_objects.constEnd(); ++it)
        result.append(const_cast<LMObject*>(it.key()));
    return result;
}

LMObjectHandle LMObjectObserver::handle(const LMObject* object)
{
    LMObjectHandle result;
    if (object) {
        result.object = object;
        result.serial = object->serial();
    }
    return result;
}
