#include "configtesting.h"

#include "lmfilepathmanager.h"
#include "testfiles.h"

#include <QDir>

namespace configtest {

QString dataPath(const QString& name)
{
    return QDir::cleanPath(QStringLiteral(TESSALY_TEST_DATA_DIR "/../config/data/") + name);
}

QString userFile(const QString& name)
{
    return LMFilePathManager::configPath(name);
}

bool writeUserFile(const QString& name, const QByteArray& bytes)
{
    return tessaly::test::writeFile(userFile(name), bytes);
}

QByteArray readUserFile(const QString& name)
{
    return tessaly::test::readFile(userFile(name));
}

QByteArray settingsXml(const QByteArray& elements, const QByteArray& version)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Settings";
    if (!version.isNull())
        xml += " Version=\"" + version + "\"";
    return xml + ">\n" + elements + "\n</Settings>\n";
}

LMSecretStore::ReadResult MemorySecretStore::readSecret(const QString& key, QString& value)
{
    if (failReads)
        return Failed;
    const auto it = entries.constFind(key);
    if (it == entries.constEnd())
        return NotFound;
    value = it.value();
    return Found;
}

bool MemorySecretStore::writeSecret(const QString& key, const QString& value)
{
    ++writes;
    if (refuseWrites)
        return false;
    entries.insert(key, value);
    return true;
}

bool MemorySecretStore::removeSecret(const QString& key)
{
    if (refuseWrites)
        return false;
    entries.remove(key);
    return true;
}

} // namespace configtest
