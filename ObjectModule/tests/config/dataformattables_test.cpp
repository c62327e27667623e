// The tables are loaded once per process; every case starts with them
// unloaded (see configtesting.cpp).
#include "configtesting.h"
#include "dataformat.h"
#include "dataformatdetail.h"
#include "datatrack.h"
#include "lmdocument.h"
#include "lmfilepathmanager.h"
#include "lmversion.h"
#include "resourcemgr.h"
#include "testfiles.h"
#include "ownprocess.h"

#include <QDir>
#include <QDomDocument>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <gtest/gtest.h>

namespace {

QString q(const char* text)
{
    return QString::fromUtf8(text);
}

QDomDocument document(const QByteArray& xml)
{
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(xml));
    return doc;
}

const QByteArray kSixDates
    = "<Dates Default=\"2\"><D Format=\"a\"/><D Format=\"b\"/><D Format=\"c\"/>"
      "<D Format=\"d\"/><D Format=\"\"/><D Format=\"e\"/><D Format=\"yyyy.MM.dd\"/></Dates>";

} // namespace

TEST(DataFormatTables, InitLoadsTheInterfaceLanguage)
{
    LMVersion::s_langID = 0;
    DataFormat::init();
    ASSERT_TRUE(DataFormat::s_isLoaded);
    ASSERT_FALSE(DataFormat::s_dateFormats.isEmpty());
    EXPECT_EQ(DataFormat::s_dateFormats.at(DataFormat::s_defDateFmt), LMDocument::s_config.m_dateFormat);
    EXPECT_EQ(DataFormat::s_timeFormats.at(DataFormat::s_defTimeFmt), LMDocument::s_config.m_timeFormat);
    EXPECT_EQ(DataFormat::s_currencyUnits.at(DataFormat::s_defCurrencyFmt).newFlag,
        LMDocument::s_config.m_currencyUnit);
    EXPECT_TRUE(DataFormat::s_dtUnits[4].contains(q("Day")));
    EXPECT_EQ(DataFormat::s_durUnits.size(), 5);
    EXPECT_EQ(DataFormat::s_strFormts[0], q("Yes"));

    // Loaded once: a second call changes nothing.
    DataFormat::init();
    EXPECT_EQ(DataFormat::s_durUnits.size(), 5);
}

TEST(DataFormatTables, ALanguageWithoutAFileFallsBackToEnglish)
{
    LMVersion::s_langID = 99;
    ASSERT_TRUE(LMVersion::langBrev().isEmpty());
    DataFormat::loadLocalize();
    EXPECT_TRUE(DataFormat::s_isLoaded);
    EXPECT_EQ(DataFormat::s_strFormts[0], q("Yes"));
}

TEST(DataFormatTables, ConcurrentInitLoadsOnce)
{
    QThread* a = QThread::create([] { DataFormat::init(); });
    QThread* b = QThread::create([] { DataFormat::init(); });
    a->start();
    b->start();
    DataFormat::init();
    a->wait();
    b->wait();
    delete a;
    delete b;
    EXPECT_EQ(DataFormat::s_durUnits.size(), 5);
}

// Every shipped table is complete and its defaults point inside it.
TEST(DataFormatTables, EveryShippedLanguageIsComplete)
{
    const QString folder = ResourceMgr::configPath(q("DataFormat/"));
    const QStringList codes = { q("en"), q("fr"), q("de"), q("jp"), q("cn"), q("ch"), q("es"), q("it"),
        q("pt"), q("ru"), q("ko"), q("id") };
    for (const QString& code : codes) {
        QDomDocument doc;
        ASSERT_TRUE(LMFilePathManager::loadXmlFile(doc, folder + code + q(".xml"))) << code.toStdString();
        configtest::clearDataFormatTables();
        dataformatdetail::loadTables(doc, 0, QString(), QString(), QString());
        for (const QString& unit : DataFormat::s_dtUnits)
            EXPECT_FALSE(unit.isEmpty()) << code.toStdString();
        EXPECT_EQ(DataFormat::s_durUnits.size(), 5) << code.toStdString();
        EXPECT_GE(DataFormat::s_dateFormats.size(), 5) << code.toStdString();
        EXPECT_GE(DataFormat::s_timeFormats.size(), 4) << code.toStdString();
        EXPECT_EQ(DataFormat::s_numberUnits.size(), 17) << code.toStdString();
        EXPECT_EQ(DataFormat::s_currencyUnits.size(), 16) << code.toStdString();
        EXPECT_GE(DataFormat::s_defCurrencyFmt, 1) << code.toStdString();
        EXPECT_TRUE(DataFormat::s_dateFormats.contains(q("MM/dd/yyyy"))) << code.toStdString();
        EXPECT_EQ(DataFormat::currencyUnitIndex(q("USD")), 1) << code.toStdString();
    }
}

TEST(DataFormatTables, TheUsersChoiceDecidesTheDefault)
{
    const QByteArray xml = "<Any>" + kSixDates
        + "<Times Default=\"1\"><T Format=\"HH:mm\"/><T Format=\"hh:mm AP\"/></Times>"
          "<Currency Default=\"1\"><U NewFlag=\"USD\"/><U NewFlag=\"EUR\"/><U NewFlag=\"JPY\"/>"
          "</Currency></Any>";
    dataformatdetail::loadTables(document(xml), 0x1 | 0x2 | 0x4, q("yyyy.MM.dd"), q("HH:mm"), q("JPY"));
    EXPECT_EQ(DataFormat::s_defDateFmt, 5);
    EXPECT_EQ(DataFormat::s_defTimeFmt, 0);
    EXPECT_EQ(DataFormat::s_defCurrencyFmt, 2);

    configtest::clearDataFormatTables();
    dataformatdetail::loadTables(document(xml), 0, q("yyyy.MM.dd"), q("HH:mm"), q("JPY"));
    EXPECT_EQ(DataFormat::s_defDateFmt, 2);
    EXPECT_EQ(DataFormat::s_defTimeFmt, 1);
    EXPECT_EQ(DataFormat::s_defCurrencyFmt, 1);

    // A choice no longer in the table leaves the file's default.
    configtest::clearDataFormatTables();
    dataformatdetail::loadTables(document(xml), 0x7, q("gone"), q("gone"), q("XXX"));
    EXPECT_EQ(DataFormat::s_defDateFmt, 2);
    EXPECT_EQ(DataFormat::s_defCurrencyFmt, 1);
}

// Positions a file gives are used as indexes: they are kept inside the table.
TEST(DataFormatTables, DefaultPositionsAreKeptInsideTheirTables)
{
    dataformatdetail::loadTables(
        document("<Any><Dates Default=\"99\"><D Format=\"a\"/><D Format=\"b\"/></Dates>"
                 "<Times Default=\"-4\"><T Format=\"x\"/></Times>"
                 "<Currency Default=\"many\"><U NewFlag=\"A\"/><U NewFlag=\"B\"/></Currency>"
                 "</Any>"),
        0, QString(), QString(), QString());
    EXPECT_EQ(DataFormat::s_defDateFmt, 1);
    EXPECT_EQ(DataFormat::s_defTimeFmt, 0);
    EXPECT_EQ(DataFormat::s_defCurrencyFmt, 0);

    configtest::clearDataFormatTables();
    DataFormat::s_defDateFmt = 7;
    dataformatdetail::loadTables(
        document("<Any><Dates Default=\"3\"/></Any>"), 0, QString(), QString(), QString());
    EXPECT_TRUE(DataFormat::s_dateFormats.isEmpty());
    EXPECT_EQ(DataFormat::s_defDateFmt, 0);
}

TEST(DataFormatTables, SectionsAreReadAsDescribed)
{
    DataFormat::s_dtUnits[1] = q("kept");
    dataformatdetail::loadTables(
        document("<Any><Other><X Local=\"ignored\"/></Other>"
                 "<DTUnits><a Local=\"y\"/><b Local=\"\"/><c Local=\"m\"/><d Local=\"w\"/><e Local=\"d\"/>"
                 "<f Local=\"h\"/><g Local=\"min\"/><h Local=\"s\"/><i Local=\"ninth\"/></DTUnits>"
                 "<Strings><s Local=\"one\"/><s Local=\"\"/><s Local=\"three\"/><s Local=\"four\"/></Strings>"
                 "<Durations><x Local=\"w\"/><x Local=\"\"/><x Local=\"d\"/></Durations>"
                 "<Units><u/><u Flag=\"cm\" Local=\"Centimetres\"/></Units></Any>"),
        0, QString(), QString(), QString());
    EXPECT_EQ(DataFormat::s_dtUnits[0], q("y"));
    EXPECT_EQ(DataFormat::s_dtUnits[1], q("kept")); // an empty name leaves the entry
    EXPECT_EQ(DataFormat::s_dtUnits[7], q("s"));
    EXPECT_EQ(DataFormat::s_strFormts[1], QString()); // strings take empty names too
    EXPECT_EQ(DataFormat::s_strFormts[2], q("three"));
    EXPECT_EQ(DataFormat::s_durUnits, QVector<QString>({ q("w"), q("d") }));
    ASSERT_EQ(DataFormat::s_numberUnits.size(), 2);
    EXPECT_EQ(DataFormat::s_numberUnits.at(1).newFlag, q("cm"));
    EXPECT_EQ(DataFormat::s_numberUnits.at(1).local, q("Centimetres"));
    EXPECT_TRUE(DataFormat::s_numberUnits.at(1).flag.isEmpty());
}

// --- format lists ------------------------------------------------------------------

TEST(DataFormatLists, GeneratedPictures)
{
    DataFormat::init();
    QList<QString> list;
    DataFormat::generateFormats(list, DataFormat::dtNumber, false, 0, 0, QString());
    EXPECT_EQ(list, QList<QString>({ q("0") }));
    DataFormat::generateFormats(list, DataFormat::dtNumber, true, 2, 0, q("kg"));
    EXPECT_EQ(list, QList<QString>({ q("#,###0.00 \"kg\"") }));
    const int units = DataFormat::s_numberUnits.size();
    DataFormat::generateFormats(list, DataFormat::dtNumber, false, 1, units - 1, QString());
    EXPECT_EQ(list, QList<QString>({ q("0.0") }));
    DataFormat::generateFormats(list, DataFormat::dtNumber, false, 1, 2, QString());
    const DataFormat::FmtUnit unit = DataFormat::s_numberUnits.at(2);
    EXPECT_EQ(
        list, QList<QString>({ q("0.0 \"") + unit.newFlag + q("\""), q("0.0 \"") + unit.local + q("\"") }));

    DataFormat::generateFormats(list, DataFormat::dtPercent, false, 1, 0, QString());
    EXPECT_EQ(list, QList<QString>({ q("0.0%") }));
    DataFormat::generateFormats(list, DataFormat::dtScientific, true, 2, 0, QString());
    EXPECT_EQ(list, QList<QString>({ q("0.00E+00"), q("0.00E+0") }));
    DataFormat::generateFormats(list, DataFormat::dtText, false, 0, 0, QString());
    EXPECT_EQ(list, QList<QString>({ q("@"), q("@+"), q("@-") }));
    DataFormat::generateFormats(list, DataFormat::dtDate, false, 0, 0, QString());
    EXPECT_EQ(list, DataFormat::s_dateFormats);

    for (DataFormat::eDataType type :
        { DataFormat::dtDuration, DataFormat::dtBoolean, DataFormat::dtFraction }) {
        list = { q("stale") };
        DataFormat::generateFormats(list, type, true, 2, 1, q("x"));
        EXPECT_TRUE(list.isEmpty()) << type;
    }
}

TEST(DataFormatLists, CurrencyPictures)
{
    DataFormat::s_isLoaded = true; // tables of the test's own
    DataFormat::s_currencyUnits = { { q("None"), QString(), QString() }, { q("L"), q("N"), q("F") } };
    QList<QString> list;
    DataFormat::generateFormats(list, DataFormat::dtCurrency, true, 2, 1, q("ignored"));
    EXPECT_EQ(list,
        QList<QString>(
            { q("\"F\" #,###0.00"), q("\"N\" #,###0.00"), q("#,###0.00 \"N\""), q("#,###0.00 \"L\"") }));
    DataFormat::generateFormats(list, DataFormat::dtCurrency, false, 0, 0, QString());
    EXPECT_EQ(list, QList<QString>({ q("0") }));
    DataFormat::generateFormats(list, DataFormat::dtCurrency, false, 0, 2, QString());
    EXPECT_EQ(list, QList<QString>({ q("0") }));
}

// --- usage events --------------------------------------------------------------------

namespace {
QList<QJsonObject> stagedEvents()
{
    DataTrack::trackOver();
    QList<QJsonObject> records;
    const QByteArray staged = tessaly::test::readFile(LMFilePathManager::configPath(q("ShenCe.txt")));
    for (const QByteArray& line : staged.split('\n')) {
        if (!line.isEmpty())
            records << QJsonDocument::fromJson(line).object();
    }
    return records;
}
} // namespace

TEST(DataFormatEvents, ForwardersReachTheTracker)
{
    TESSALY_IN_OWN_PROCESS();
    DataTrack::init(false, 1, q("user"), false, QString(), q("1"));
    DataFormat::dataRegisterProprerties("plan", "pro");
    DataFormat::data_eventNsVec("all_pairs", "k1", "v1", "k2", "v2", "k3", "v3", "k4", "v4", "k5", "v5", "k6",
        "v6", "k7", "v7", "k8", "v8", "k9", "v9", "k10", "v10", "k11", "v11", "k12", "v12", "k13", "v13",
        "k14", "v14", "k15", "v15", "k16", "v16", "k17", "v17", "k18", "v18", "k19", "v19", "k20", "v20",
        "k21", "v21", "k22", "v22", "k23", "v23", "k24", "v24", "k25", "v25", "k26", "v26", "k27", nullptr);
    DataFormat::data_eventNs("download", "file", "a.lmtx", "size", "12", 0);
    DataFormat::data_eventNs("download", "file", "a.lmtx", "size", "12", 987654);

    QList<QJsonObject> events;
    for (const QJsonObject& record : stagedEvents()) {
        if (record.contains(q("event")))
            events << record;
    }
    ASSERT_EQ(events.size(), 3);
    const QJsonObject all = events[0].value(q("properties")).toObject();
    EXPECT_EQ(events[0].value(q("event")).toString(), q("all_pairs"));
    EXPECT_EQ(all.value(q("k1")).toString(), q("v1"));
    EXPECT_EQ(all.value(q("k26")).toString(), q("v26"));
    EXPECT_EQ(all.value(q("k27")).toString(), q("OK"));
    EXPECT_EQ(all.value(q("plan")).toString(), q("pro"));
    // The sixth argument changes nothing.
    EXPECT_EQ(events[1].value(q("properties")).toObject().value(q("file")).toString(), q("a.lmtx"));
    EXPECT_EQ(events[1].value(q("properties")).toObject().value(q("size")),
        events[2].value(q("properties")).toObject().value(q("size")));
    EXPECT_EQ(events[1].value(q("properties")).toObject().keys(),
        events[2].value(q("properties")).toObject().keys());
}

// --- paths inside the application's data folders ---------------------------------

TEST(ResourcePaths, ConfigFolderAndFiles)
{
    const QString base = LMFilePathManager::macAppPath();
    EXPECT_EQ(ResourceMgr::configPath(q("themes.xml")), base + q("/Config/themes.xml"));
    EXPECT_EQ(ResourceMgr::configPath(QString()), base + q("/Config/"));
    EXPECT_EQ(ResourceMgr::currentPath(q("/Resources/a.png")), base + q("/Resources/a.png"));
    EXPECT_EQ(ResourceMgr::currentPath(QString()), base);
    EXPECT_TRUE(QDir(ResourceMgr::configPath(QString())).exists());
}
