#pragma once

#include "lmobjectmodule_global.h"

#include <QHash>
#include <QVector>

#include <mutex>

class LMObject;

// Names one object for as long as it lives. Memory of a deleted object may be
// handed to a new one, so a bare address cannot tell the two apart; the
// serial number that each object receives at construction can.
struct LMObjectHandle
{
    const LMObject* object = nullptr;
    quint64 serial = 0;

    bool isNull() const { return object == nullptr; }
    bool operator==(const LMObjectHandle& other) const
    {
        return object == other.object && serial == other.serial;
    }
};

// The process-wide registry of live model objects. Code that keeps a plain
// pointer across an event loop turn, an undo step or a deferred call asks it
// whether the object still lives before using it. Every operation holds the
// registry's mutex for its whole duration, so any thread may ask; the answer
// is a statement about the moment of the call.
class LMOBJECTMODULE_EXPORT LMObjectObserver
{
public:
    static LMObjectObserver* instance();

    void registerObject(LMObject* object);
    void unregisterObject(LMObject* object);

    // True while an object lives at this address, whichever object it is.
    bool contains(const LMObject* object) const;
    // True while the object the handle was taken from lives: an object born
    // later at the same address does not count.
    bool contains(const LMObjectHandle& handle) const;
    // The handle's object when it still lives, else null.
    LMObject* resolve(const LMObjectHandle& handle) const;

    QVector<LMObject*> snapshot() const;

    static LMObjectHandle handle(const LMObject* object);

private:
    LMObjectObserver() = default;

    // A standard mutex rather than QMutex: worker threads ask the registry,
    // and ThreadSanitizer sees through this one's locking.
    mutable std::mutex m_mutex;
    QHash<const LMObject*, quint64> m_objects;
};
