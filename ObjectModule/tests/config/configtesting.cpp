#include "configtesting.h"

#include "dataformat.h"
#include "lmfilepathmanager.h"
#include "lmversion.h"
#include "testfiles.h"

#include <QDir>

#include <gtest/gtest.h>

namespace configtest {

namespace {
class FreshDataFormatTables : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override
    {
        m_langID = LMVersion::s_langID;
        unload();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        unload();
        LMVersion::s_langID = m_langID;
    }
    static void unload()
    {
        clearDataFormatTables();
        DataFormat::s_isLoaded = false;
    }

    int m_langID = 0;
};

const bool kTablesResetEveryCase = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshDataFormatTables);
    return true;
}();
} // namespace

void clearDataFormatTables()
{
    DataFormat::s_dateFormats.clear();
    DataFormat::s_timeFormats.clear();
    DataFormat::s_numberUnits.clear();
    DataFormat::s_currencyUnits.clear();
    DataFormat::s_durUnits.clear();
    for (QString& unit : DataFormat::s_dtUnits)
        unit.clear();
    for (QString& text : DataFormat::s_strFormts)
        text.clear();
    DataFormat::s_defDateFmt = DataFormat::s_defTimeFmt = DataFormat::s_defCurrencyFmt = 0;
}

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
