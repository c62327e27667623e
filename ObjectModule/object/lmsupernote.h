#pragma once

#include "lmobjectmodule_global.h"

#include <QString>

namespace kiwi {
class MemoryPool;
}
namespace ts {
class KWSuperNote;
}

// The link of a topic to a note kept on the cloud note service. The map
// stores only the note's ID and name; the note itself stays on the service.
class LMOBJECTMODULE_EXPORT LMSuperNote
{
public:
    // Both refuse an empty ID and then change nothing.
    bool addNote(const QString& noteId, const QString& noteName);
    bool modifyNote(const QString& noteId, const QString& noteName);
    // Removes the link unless `noteId` names another note; an empty ID always
    // removes it. The name stays.
    bool deleteNote(const QString& noteId);
    bool getNoteData(QString& noteId, QString& noteName) const;
    void assign(const LMSuperNote& other);
    // The binary page form; the strings are made in the page's pool.
    void saveTo(ts::KWSuperNote* message, kiwi::MemoryPool* pool) const;
    void parse(const ts::KWSuperNote* message);
    // The note's page on the product's web service, empty without a note.
    QString getNoteUrl() const;

    bool isEmpty() const { return m_noteId.isEmpty(); }
    bool operator==(const LMSuperNote& other) const
    {
        return m_noteId == other.m_noteId && m_noteName == other.m_noteName;
    }

    QString m_noteId;
    QString m_noteName;
};
