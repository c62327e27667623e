// Tracking is set up once per process and logs into the run log, so the
// cases that set it up run in a process of their own and find it unset.
#include "datatrack.h"
#include "deviceinfo.h"
#include "lmfilepathmanager.h"
#include "lmversion.h"
#include "loopbackcollector.h"
#include "nochildprocess.h"
#include "runinglog.h"
#include "testfiles.h"
#include "ownprocess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using tessaly::test::LoopbackCollector;
using tessaly::test::readFile;

namespace {

QString stagingPath()
{
    return LMFilePathManager::configPath(QStringLiteral("ShenCe.txt"));
}

QList<QJsonObject> staged()
{
    QList<QJsonObject> records;
    for (const QByteArray& line : readFile(stagingPath()).split('\n')) {
        if (!line.isEmpty())
            records << QJsonDocument::fromJson(line).object();
    }
    return records;
}

QJsonObject propertiesOf(const QJsonObject& record)
{
    return record.value(QStringLiteral("properties")).toObject();
}

void initForTest()
{
    DataTrack::init(false, 5370, QStringLiteral("user-7"), false, QString(), QStringLiteral("1.5"));
}

QString runLog()
{
    RuningLog::flush();
    return QString::fromUtf8(readFile(LMFilePathManager::configPath(QStringLiteral("runinglog.xml"))));
}

} // namespace

TEST(DataTrack, WithoutACollectorNothingIsSentAndEventsAreStaged)
{
    TESSALY_IN_OWN_PROCESS();
    LoopbackCollector collector;
    ASSERT_TRUE(collector.isListening());
    initForTest();
    ASSERT_TRUE(DataTrack::isInited());
    DataTrack::track("file_open", "format", "lmtx");
    DataTrack::track("file_save");
    DataTrack::sensorsFlush();
    DataTrack::trackOver();

    EXPECT_EQ(collector.connections(), 0);
    const QList<QJsonObject> records = staged();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].value(QStringLiteral("event")).toString(), QStringLiteral("file_open"));
    EXPECT_EQ(propertiesOf(records[0]).value(QStringLiteral("format")).toString(), QStringLiteral("lmtx"));
    EXPECT_EQ(records[0].value(QStringLiteral("distinct_id")).toString(), DeviceInfo::getClientSign());
}

TEST(DataTrack, ACollectorReceivesBatchesOfThirtyWithTheSuperProperties)
{
    TESSALY_IN_OWN_PROCESS();
    LoopbackCollector collector;
    ASSERT_TRUE(collector.isListening());
    DataTrack::s_collectorAddress = collector.base();
    DataTrack::s_trackingId = QStringLiteral("Tessaly-mac-UA-123456-1");
    LMVersion::s_langID = 0;
    initForTest();
    for (int i = 0; i < 65; ++i)
        DataTrack::track("numbered", "n", QByteArray::number(i).constData());
    DataTrack::sensorsFlush();
    ASSERT_TRUE(collector.waitForRequests(3, 10000));
    DataTrack::trackOver();

    EXPECT_EQ(collector.requestLines().value(0), QByteArray("POST /sa?project=UA_Tessaly_All HTTP/1.1"));
    QList<int> sizes;
    int expected = 0;
    const QString sign = DeviceInfo::getClientSign();
    for (const QByteArray& body : collector.bodies()) {
        const QJsonArray batch = QJsonDocument::fromJson(body).array();
        sizes << batch.size();
        for (const QJsonValue& value : batch) {
            const QJsonObject p = propertiesOf(value.toObject());
            EXPECT_EQ(p.value(QStringLiteral("n")).toString(), QString::number(expected++));
            EXPECT_EQ(p.value(QStringLiteral("tid")).toString(), QStringLiteral("Tessaly-mac-UA-123456-1"));
            EXPECT_EQ(p.value(QStringLiteral("$is_first_day")), QJsonValue(false));
            EXPECT_EQ(p.value(QStringLiteral("pid")), QJsonValue(5370));
            EXPECT_EQ(p.value(QStringLiteral("uid")).toString(), QStringLiteral("user-7"));
            EXPECT_EQ(p.value(QStringLiteral("pver")).toString(), QStringLiteral("13.0.16"));
            EXPECT_EQ(p.value(QStringLiteral("device_id")).toString(), sign);
            EXPECT_TRUE(p.value(QStringLiteral("oszone")).isDouble());
            EXPECT_EQ(p.value(QStringLiteral("oszone")).toInt(), DataTrack::s_utc);
            EXPECT_EQ(p.value(QStringLiteral("pbrand")).toString(), QStringLiteral("Tessaly"));
            EXPECT_EQ(p.value(QStringLiteral("plang")).toString(), QStringLiteral("en"));
            EXPECT_EQ(p.value(QStringLiteral("ip")).toString(), DataTrack::s_ipv4);
            EXPECT_EQ(p.value(QStringLiteral("osbit")), QJsonValue(64));
            EXPECT_EQ(p.value(QStringLiteral("os_version")).toString(), DataTrack::s_ver);
            EXPECT_FALSE(DataTrack::s_ver.isEmpty());
            EXPECT_EQ(p.value(QStringLiteral("ostype")).toString(), DataTrack::s_platform);
            EXPECT_EQ(p.value(QStringLiteral("oslang")).toString(), DataTrack::s_oslang);
            EXPECT_EQ(p.value(QStringLiteral("osresolution")).toString(), DataTrack::s_resolution);
            EXPECT_TRUE(DataTrack::s_resolution.contains(QLatin1Char('x')));
            EXPECT_EQ(p.value(QStringLiteral("osdisplayscaling")).toString(), QStringLiteral("1.5"));
            EXPECT_DOUBLE_EQ(p.value(QStringLiteral("lib_version")).toDouble(), 0.9);
            EXPECT_EQ(p.value(QStringLiteral("app_name")).toString(), QStringLiteral("Tessaly"));
            EXPECT_EQ(p.value(QStringLiteral("client_id")).toString(), sign);
            EXPECT_EQ(p.value(QStringLiteral("platform_type")).toString(), QStringLiteral("Mac"));
            EXPECT_EQ(p.value(QStringLiteral("utm_term")).toString(), QString());
            EXPECT_EQ(p.size(), 22);
        }
    }
    EXPECT_EQ(sizes, (QList<int> { 30, 30, 5 }));
    EXPECT_FALSE(QFile::exists(stagingPath()));
}

TEST(DataTrack, TestBuildsReportToTheTestProject)
{
    TESSALY_IN_OWN_PROCESS();
    LoopbackCollector collector;
    DataTrack::s_collectorAddress = collector.base() + QStringLiteral("/");
    DataTrack::init(true, 1, QString(), true, QStringLiteral("campaign"), QStringLiteral("2"));
    DataTrack::track("one");
    DataTrack::sensorsFlush();
    ASSERT_TRUE(collector.waitForRequests(1, 10000));
    DataTrack::trackOver();
    EXPECT_EQ(collector.requestLines().value(0), QByteArray("POST /sa?project=PC_test_project HTTP/1.1"));
    const QJsonObject p
        = propertiesOf(QJsonDocument::fromJson(collector.bodies().value(0)).array()[0].toObject());
    EXPECT_EQ(p.value(QStringLiteral("$is_first_day")), QJsonValue(true));
    EXPECT_EQ(p.value(QStringLiteral("utm_term")).toString(), QStringLiteral("campaign"));
}

TEST(DataTrack, PairConventions)
{
    TESSALY_IN_OWN_PROCESS();
    initForTest();
    DataTrack::track("pairs", nullptr, "skipped", "after_null_key", "kept", "null_value", nullptr, "empty",
        "", "twice", "first", "twice", "second", "bad_utf8",
        "a\xff"
        "b");
    DataTrack::track(nullptr, "k", "v");
    DataTrack::trackOver();
    const QList<QJsonObject> records = staged();
    ASSERT_EQ(records.size(), 1);
    const QJsonObject p = propertiesOf(records[0]);
    EXPECT_EQ(p.value(QStringLiteral("after_null_key")).toString(), QStringLiteral("kept"));
    EXPECT_EQ(p.value(QStringLiteral("null_value")).toString(), QStringLiteral("OK"));
    EXPECT_TRUE(p.contains(QStringLiteral("empty")));
    EXPECT_EQ(p.value(QStringLiteral("empty")).toString(), QString());
    EXPECT_EQ(p.value(QStringLiteral("twice")).toString(), QStringLiteral("second"));
    EXPECT_EQ(p.value(QStringLiteral("bad_utf8")).toString(), QStringLiteral("a\ufffdb"));
    for (auto it = p.begin(); it != p.end(); ++it)
        EXPECT_NE(it.value().toString(), QStringLiteral("skipped"));
}

TEST(DataTrack, TextConversion)
{
    EXPECT_TRUE(DataTrack::toUtf8Data(nullptr).isNull());
    EXPECT_FALSE(DataTrack::toUtf8Data("").isNull());
    EXPECT_EQ(DataTrack::toUtf8Data("caf\xc3\xa9"), QByteArray("caf\xc3\xa9"));
    EXPECT_EQ(DataTrack::toUtf8Data("\xc3"), QByteArray("\xef\xbf\xbd"));
}

TEST(DataTrack, JsonEventsSendScalarsOnly)
{
    TESSALY_IN_OWN_PROCESS();
    initForTest();
    DataTrack::jsonTrack("json_event",
        QJsonObject { { QStringLiteral("flag"), true }, { QStringLiteral("count"), 2.5 },
            { QStringLiteral("name"), QStringLiteral("n") }, { QStringLiteral("list"), QJsonArray { 1, 2 } },
            { QStringLiteral("object"), QJsonObject {} }, { QStringLiteral("nothing"), QJsonValue() } });
    DataTrack::trackOver();
    const QJsonObject p = propertiesOf(staged().value(0));
    EXPECT_EQ(p.value(QStringLiteral("flag")), QJsonValue(true));
    EXPECT_DOUBLE_EQ(p.value(QStringLiteral("count")).toDouble(), 2.5);
    EXPECT_EQ(p.value(QStringLiteral("name")).toString(), QStringLiteral("n"));
    EXPECT_FALSE(p.contains(QStringLiteral("list")));
    EXPECT_FALSE(p.contains(QStringLiteral("object")));
    EXPECT_FALSE(p.contains(QStringLiteral("nothing")));
}

TEST(DataTrack, ASecondInitOnlyRegistersTheUser)
{
    TESSALY_IN_OWN_PROCESS();
    initForTest();
    const QString ip = DataTrack::s_ipv4;
    DataTrack::s_ipv4 = QStringLiteral("marker");
    DataTrack::init(false, 42, QStringLiteral("user-8"), true, QStringLiteral("x"), QStringLiteral("3"));
    EXPECT_EQ(DataTrack::s_ipv4, QStringLiteral("marker"));
    DataTrack::track("after");
    DataTrack::trackOver();
    const QJsonObject p = propertiesOf(staged().value(0));
    EXPECT_EQ(p.value(QStringLiteral("pid")), QJsonValue(42));
    EXPECT_EQ(p.value(QStringLiteral("uid")).toString(), QStringLiteral("user-8"));
    EXPECT_EQ(p.value(QStringLiteral("osdisplayscaling")).toString(), QStringLiteral("1.5"));
}

TEST(DataTrack, BlockedTrackingDoesNothingButMarksItselfSetUp)
{
    TESSALY_IN_OWN_PROCESS();
    DataTrack::s_needBlock = true;
    initForTest();
    EXPECT_TRUE(DataTrack::isInited());
    DataTrack::track("blocked");
    DataTrack::jsonTrack("blocked", QJsonObject { { QStringLiteral("a"), 1 } });
    TrackBuilder(QStringLiteral("blocked"), {}).track();
    DataTrack::sensorsFlush();
    DataTrack::trackOver();
    EXPECT_FALSE(QFile::exists(stagingPath()));
    EXPECT_FALSE(runLog().contains(QStringLiteral("sensor DID")));
}

TEST(DataTrack, TheDistinctIdIsNotInTheRunLogInTheClear)
{
    TESSALY_IN_OWN_PROCESS();
    initForTest();
    const QString sign = DeviceInfo::getClientSign();
    ASSERT_FALSE(sign.isEmpty());
    const QString log = runLog();
    EXPECT_TRUE(log.contains(QStringLiteral("sensor DID: <sha256:")));
    EXPECT_FALSE(log.contains(sign.mid(1, 36)));
    EXPECT_EQ(LMVersion::s_did, sign);
}

TEST(DataTrack, AnEmptyClientSignSendsNothing)
{
    TESSALY_IN_OWN_PROCESS();
    // A stored sign that is no text gives an empty sign.
    ASSERT_TRUE(tessaly::test::writeFile(DeviceInfo::clientSignStorePath(), R"({"client ID": 7})"));
    initForTest();
    DataTrack::track("lost");
    DataTrack::trackOver();
    EXPECT_FALSE(QFile::exists(stagingPath()));
}

TEST(DataTrack, TimeZoneOffsetFromTheComment)
{
    const struct
    {
        const char* comment;
        int hours;
    } cases[] = { { "(UTC+08:00) Beijing", 8 }, { "(UTC-05:00) Eastern", -5 }, { "UTC+05:30", 5 },
        { "most of Germany", 0 }, { "UTCabc", 0 }, { "", 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(DataTrack::utcOffsetFromComment(QLatin1String(c.comment)), c.hours) << c.comment;
}

namespace {
class SaveSuccessEvent : public TrackEvent
{
public:
    SaveSuccessEvent()
        : TrackEvent(QStringLiteral("save_success"), { QStringLiteral("format"), QStringLiteral("pages") })
    {
    }
    void setFormat(const QString& value) { setProperty(QStringLiteral("format"), value); }
    void setPages(const QString& value) { setProperty(QStringLiteral("pages"), value); }
};
} // namespace

TEST(DataTrack, TypedEventsStoreOkForAnEmptyValue)
{
    TESSALY_IN_OWN_PROCESS();
    initForTest();
    SaveSuccessEvent event;
    event.setFormat(QStringLiteral("lmtx"));
    event.setPages(QString());
    event.track();
    TrackBuilder(QStringLiteral("built"), { { QStringLiteral("b"), QStringLiteral("2") } }).track();
    DataTrack::trackOver();
    const QList<QJsonObject> records = staged();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].value(QStringLiteral("event")).toString(), QStringLiteral("save_success"));
    EXPECT_EQ(propertiesOf(records[0]).value(QStringLiteral("format")).toString(), QStringLiteral("lmtx"));
    EXPECT_EQ(propertiesOf(records[0]).value(QStringLiteral("pages")).toString(), QStringLiteral("OK"));
    EXPECT_EQ(propertiesOf(records[1]).value(QStringLiteral("b")).toString(), QStringLiteral("2"));
}

TEST(DataTrack, SettingUpAndTrackingStartNoProcess)
{
    TESSALY_IN_OWN_PROCESS();
    if (!tessaly::test::ProcessStartGuard::arm())
        GTEST_SKIP() << "cannot watch process starts here";
    initForTest();
    DataTrack::track("guarded");
    DataTrack::trackOver();
    EXPECT_EQ(tessaly::test::ProcessStartGuard::attempts(), 0);
    EXPECT_EQ(staged().size(), 1);
}
