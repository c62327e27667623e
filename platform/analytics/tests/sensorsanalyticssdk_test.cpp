// Each test case runs in a process of its own, so each starts without a
// client.
#include "loopbackcollector.h"
#include "sensorsanalyticssdk.h"
#include "testfiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using sensors_analytics::Sdk;
using sensors_analytics::utils::PropertiesNode;
using tessaly::test::LoopbackCollector;

namespace {

class SdkTest : public ::testing::Test
{
protected:
    // The client is one per process: every case starts without one and ends
    // its own, so the next case can set one up.
    void SetUp() override
    {
        Sdk::Shutdown();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { Sdk::Shutdown(); }
    std::string staging() const { return (dir.path() + QStringLiteral("/ShenCe.txt")).toStdString(); }

    QList<QJsonObject> stagedRecords() const
    {
        QList<QJsonObject> records;
        const QByteArray content = tessaly::test::readFile(QString::fromStdString(staging()));
        for (const QByteArray& line : content.split('\n')) {
            if (!line.isEmpty())
                records << QJsonDocument::fromJson(line).object();
        }
        return records;
    }

    static void trackNumbered(int first, int count)
    {
        for (int i = first; i < first + count; ++i) {
            PropertiesNode properties;
            properties.SetNumber("n", i);
            ASSERT_TRUE(Sdk::Track("numbered", properties));
        }
    }

    QTemporaryDir dir;
};

QList<QJsonArray> batches(const LoopbackCollector& collector)
{
    QList<QJsonArray> result;
    for (const QByteArray& body : collector.bodies())
        result << QJsonDocument::fromJson(body).array();
    return result;
}

} // namespace

TEST_F(SdkTest, NoClientForAnEmptyOrOverlongDistinctId)
{
    EXPECT_FALSE(Sdk::Init(staging(), "", "", false, 2000));
    EXPECT_FALSE(Sdk::Init(staging(), "", std::string(256, 'd'), false, 2000));
    EXPECT_FALSE(Sdk::IsInitialized());
    EXPECT_FALSE(Sdk::Track("ignored"));
    Sdk::Flush();
    Sdk::Shutdown();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(staging())));

    EXPECT_TRUE(Sdk::Init(staging(), "", std::string(255, 'd'), false, 2000));
    EXPECT_FALSE(Sdk::Init(staging(), "", "second", false, 2000));
    EXPECT_TRUE(Sdk::Track("counted"));
    EXPECT_EQ(Sdk::QueuedRecordCount(), 1u);
}

TEST_F(SdkTest, WithoutACollectorEventsAreStagedAndNothingIsSent)
{
    LoopbackCollector collector;
    ASSERT_TRUE(collector.isListening());
    ASSERT_TRUE(Sdk::Init(staging(), "", "device-1", false, 2000));
    PropertiesNode super;
    super.SetString("pbrand", "Tessaly");
    Sdk::RegisterSuperProperties(super);
    trackNumbered(0, 5);
    ASSERT_TRUE(Sdk::ProfileSetString("plan", "free"));
    Sdk::Flush();
    Sdk::Shutdown();

    EXPECT_EQ(collector.connections(), 0);
    const QList<QJsonObject> records = stagedRecords();
    ASSERT_EQ(records.size(), 6);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(records[i].value(QStringLiteral("type")).toString(), QStringLiteral("track"));
        EXPECT_EQ(records[i].value(QStringLiteral("event")).toString(), QStringLiteral("numbered"));
        EXPECT_EQ(records[i].value(QStringLiteral("distinct_id")).toString(), QStringLiteral("device-1"));
        const QJsonObject properties = records[i].value(QStringLiteral("properties")).toObject();
        EXPECT_EQ(properties.value(QStringLiteral("n")).toInt(), i);
        EXPECT_EQ(properties.value(QStringLiteral("pbrand")).toString(), QStringLiteral("Tessaly"));
    }
    EXPECT_EQ(records[5].value(QStringLiteral("type")).toString(), QStringLiteral("profile_set"));
    EXPECT_FALSE(Sdk::Track("after shutdown"));
}

TEST_F(SdkTest, AFlushSendsBatchesOfThirtyInOrder)
{
    LoopbackCollector collector;
    ASSERT_TRUE(collector.isListening());
    ASSERT_TRUE(Sdk::Init(staging(), (collector.base() + QStringLiteral("/sa?project=p")).toStdString(),
        "device-1", false, 2000));
    PropertiesNode super;
    super.SetString("pbrand", "Tessaly");
    super.SetNumber("osbit", 64);
    Sdk::RegisterSuperProperties(super);
    trackNumbered(0, 65);
    Sdk::Flush();
    ASSERT_TRUE(collector.waitForRequests(3, 10000));
    Sdk::Shutdown();

    const QList<QJsonArray> sent = batches(collector);
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[0].size(), 30);
    EXPECT_EQ(sent[1].size(), 30);
    EXPECT_EQ(sent[2].size(), 5);
    int expected = 0;
    for (const QJsonArray& batch : sent) {
        for (const QJsonValue& value : batch) {
            const QJsonObject properties = value.toObject().value(QStringLiteral("properties")).toObject();
            EXPECT_EQ(properties.value(QStringLiteral("n")).toInt(), expected++);
            EXPECT_EQ(properties.value(QStringLiteral("osbit")).toInt(), 64);
        }
    }
    EXPECT_EQ(collector.requestLines().first(), QByteArray("POST /sa?project=p HTTP/1.1"));
    // Everything went out; nothing is left for the next run.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(staging())));
}

TEST_F(SdkTest, AFullQueueDropsItsOldestRecords)
{
    ASSERT_TRUE(Sdk::Init(staging(), "", "device-1", false, 5));
    trackNumbered(0, 8);
    EXPECT_EQ(Sdk::QueuedRecordCount(), 5u);
    Sdk::Shutdown();
    const QList<QJsonObject> records = stagedRecords();
    ASSERT_EQ(records.size(), 5);
    EXPECT_EQ(
        records.first().value(QStringLiteral("properties")).toObject().value(QStringLiteral("n")).toInt(), 3);
}

TEST_F(SdkTest, AFailedBatchIsKeptAndGoesOutInTheNextRun)
{
    {
        LoopbackCollector failing(500);
        ASSERT_TRUE(Sdk::Init(
            staging(), (failing.base() + QStringLiteral("/sa")).toStdString(), "device-1", false, 2000));
        trackNumbered(0, 40);
        Sdk::Flush();
        ASSERT_TRUE(failing.waitForRequests(1, 10000));
        Sdk::Shutdown();
        // The first batch failed, so the flush stopped there.
        EXPECT_EQ(failing.bodies().size(), 1);
    }
    EXPECT_EQ(stagedRecords().size(), 40);

    LoopbackCollector collector;
    ASSERT_TRUE(Sdk::Init(
        staging(), (collector.base() + QStringLiteral("/sa")).toStdString(), "device-1", false, 2000));
    trackNumbered(40, 2);
    Sdk::Flush();
    ASSERT_TRUE(collector.waitForRequests(2, 10000));
    Sdk::Shutdown();
    const QList<QJsonArray> sent = batches(collector);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].size() + sent[1].size(), 42);
    EXPECT_EQ(sent[0][0]
                  .toObject()
                  .value(QStringLiteral("properties"))
                  .toObject()
                  .value(QStringLiteral("n"))
                  .toInt(),
        0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(staging())));
}

TEST_F(SdkTest, PlainHttpToAnotherMachineIsNotACollector)
{
    // Nothing listens there; a refused address means no attempt is made, so
    // the shutdown is immediate and every record stays staged.
    ASSERT_TRUE(Sdk::Init(staging(), "http://192.0.2.1:8106/sa", "device-1", false, 2000));
    trackNumbered(0, 3);
    Sdk::Flush();
    Sdk::Shutdown();
    EXPECT_EQ(stagedRecords().size(), 3);
}

TEST_F(SdkTest, DamagedStagedLinesAreDropped)
{
    tessaly::test::writeFile(QString::fromStdString(staging()),
        "{\"type\":\"track\",\"event\":\"a\"}\nnot json\n{\"type\":\"track\",\"event\":\"b\"}\n");
    LoopbackCollector collector;
    ASSERT_TRUE(Sdk::Init(
        staging(), (collector.base() + QStringLiteral("/sa")).toStdString(), "device-1", false, 2000));
    Sdk::Flush();
    ASSERT_TRUE(collector.waitForRequests(1, 10000));
    Sdk::Shutdown();
    const QList<QJsonArray> sent = batches(collector);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].size(), 2);
}

TEST_F(SdkTest, EventPropertiesWinOverSuperProperties)
{
    ASSERT_TRUE(Sdk::Init(staging(), "", "device-1", false, 2000));
    PropertiesNode super;
    super.SetString("uid", "first");
    super.SetString("pid", "1");
    Sdk::RegisterSuperProperties(super);
    PropertiesNode again;
    again.SetString("uid", "second");
    Sdk::RegisterSuperProperties(again);
    PropertiesNode own;
    own.SetString("pid", "event");
    Sdk::Track("e", own);
    Sdk::Shutdown();
    const QJsonObject properties = stagedRecords().value(0).value(QStringLiteral("properties")).toObject();
    EXPECT_EQ(properties.value(QStringLiteral("uid")).toString(), QStringLiteral("second"));
    EXPECT_EQ(properties.value(QStringLiteral("pid")).toString(), QStringLiteral("event"));
}
