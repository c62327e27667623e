#pragma once

#include "lmsecretstore.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

namespace configtest {

// The fixtures of the settings tests.
QString dataPath(const QString& name);

// The user's settings file of this test process.
QString userFile(const QString& name);
bool writeUserFile(const QString& name, const QByteArray& bytes);
QByteArray readUserFile(const QString& name);

// Empties the data format tables (they stay marked as loaded or not).
// Besides, every case of the library starts with the tables unloaded and
// the interface language it found: they are loaded once per process and
// several cases fill them with tables of their own.
void clearDataFormatTables();

// A "Settings" document around the given elements.
QByteArray settingsXml(const QByteArray& elements, const QByteArray& version = "13.0.16");

// A credential store in memory that can be told to refuse.
class MemorySecretStore : public LMSecretStore
{
public:
    MemorySecretStore() { setInstance(this); }
    ~MemorySecretStore() override { setInstance(nullptr); }

    ReadResult readSecret(const QString& key, QString& value) override;
    bool writeSecret(const QString& key, const QString& value) override;
    bool removeSecret(const QString& key) override;

    QHash<QString, QString> entries;
    bool refuseWrites = false;
    bool failReads = false;
    int writes = 0;
};

} // namespace configtest
