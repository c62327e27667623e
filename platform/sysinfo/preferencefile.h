#pragma once

#include "sysinfo_global.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// A small dictionary of preferences kept in one file, standing in for a
// property list of the user's preferences folder. The file is a JSON
// object; writing a key keeps every other key and replaces the file only
// after the complete new content is on disk.
class SYSINFO_EXPORT PreferenceFile
{
public:
    enum class State {
        Missing, // no file at the path
        Readable, // a dictionary was read
        Unreadable, // a file exists but holds no dictionary (or cannot be read)
    };

    explicit PreferenceFile(const QString& path);

    QString path() const { return m_path; }

    // Reads the file again on every call; nothing is cached.
    State read(QJsonObject* dictionary) const;

    // Sets one key. A missing file starts a new dictionary; an unreadable
    // one is replaced only when `replaceUnreadable` is set, since its other
    // keys cannot be kept. False when nothing was written.
    bool setValue(const QString& key, const QJsonValue& value, bool replaceUnreadable);

private:
    QString m_path;
};
