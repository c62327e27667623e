#include "deviceinfo.h"
#include "lmfilepathmanager.h"
#include "nochildprocess.h"
#include "runinglog.h"
#include "testfiles.h"
#include "ownprocess.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using tessaly::test::readFile;
using tessaly::test::writeFile;

namespace {

const QRegularExpression kNewSign(
    QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}G\\}$"));

QJsonObject store()
{
    return QJsonDocument::fromJson(readFile(DeviceInfo::clientSignStorePath())).object();
}

void setStore(const QByteArray& json)
{
    ASSERT_TRUE(writeFile(DeviceInfo::clientSignStorePath(), json));
}

QStringList captured;
void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    captured << message;
}

} // namespace

TEST(DeviceInfo, WithoutAStoreANewSignIsMadeAndKept)
{
    ASSERT_FALSE(QFile::exists(DeviceInfo::clientSignStorePath()));
    const QString sign = DeviceInfo::getClientSign();
    EXPECT_EQ(sign.size(), 39);
    EXPECT_TRUE(kNewSign.match(sign).hasMatch()) << sign.toStdString();
    EXPECT_EQ(store().value(QStringLiteral("client ID")).toString(), sign);
    EXPECT_EQ(DeviceInfo::getClientSign(), sign);
    EXPECT_EQ(DeviceInfo::getClientID(), sign);
}

// Nothing is held in memory: the sign is what the store says, so the next
// start of the program hands out the same one.
TEST(DeviceInfo, TheSignComesFromTheStoreEveryTime)
{
    const QString first = DeviceInfo::getClientSign();
    const QString other = QStringLiteral("{0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9G}");
    setStore(QJsonDocument(QJsonObject { { QStringLiteral("client ID"), other } }).toJson());
    EXPECT_EQ(DeviceInfo::getClientSign(), other);
    EXPECT_NE(first, other);
}

TEST(DeviceInfo, StoredSignsByLength)
{
    const struct
    {
        const char* stored;
        const char* expected; // empty: a new sign replaces the stored one
    } cases[] = {
        { "123456789", "" },
        { "1234567890", "1234567890" },
        { "abcdefghijk", "{abcdefghijk}" },
        { "{already-braced}", "{already-braced}" },
    };
    for (const auto& c : cases) {
        setStore(
            QJsonDocument(QJsonObject { { QStringLiteral("client ID"), QLatin1String(c.stored) } }).toJson());
        const QString sign = DeviceInfo::getClientSign();
        if (*c.expected) {
            EXPECT_EQ(sign, QLatin1String(c.expected)) << c.stored;
            // The store keeps the value as it was, without added braces.
            EXPECT_EQ(store().value(QStringLiteral("client ID")).toString(), QLatin1String(c.stored));
        } else {
            EXPECT_TRUE(kNewSign.match(sign).hasMatch()) << c.stored;
            EXPECT_EQ(store().value(QStringLiteral("client ID")).toString(), sign);
        }
    }
}

TEST(DeviceInfo, BytesOutsidePrintableAsciiComeBackAsZero)
{
    setStore(
        QJsonDocument(QJsonObject { { QStringLiteral("client ID"), QStringLiteral("ab cd\tef\u00e9gh") } })
            .toJson());
    // "é" is two bytes in UTF-8, so both become "0".
    EXPECT_EQ(DeviceInfo::getClientSign(), QStringLiteral("{ab0cd0ef00gh}"));
}

TEST(DeviceInfo, ASignThatIsNoTextGivesAnEmptySignAndTheStoreStays)
{
    const QByteArray json = R"({"client ID": 12345678901, "other": "x"})";
    setStore(json);
    EXPECT_TRUE(DeviceInfo::getClientSign().isEmpty());
    EXPECT_EQ(readFile(DeviceInfo::clientSignStorePath()), json);
}

TEST(DeviceInfo, WritingTheSignKeepsTheStoresOtherKeys)
{
    setStore(R"({"client ID": "short", "theme": "dark", "count": 3})");
    const QString sign = DeviceInfo::getClientSign();
    EXPECT_TRUE(kNewSign.match(sign).hasMatch());
    const QJsonObject dict = store();
    EXPECT_EQ(dict.value(QStringLiteral("theme")).toString(), QStringLiteral("dark"));
    EXPECT_EQ(dict.value(QStringLiteral("count")).toInt(), 3);
    EXPECT_EQ(clientSign("theme").toString(), QStringLiteral("dark"));
    EXPECT_FALSE(clientSign("missing").isValid());
}

// An unreadable store used to make a new sign on every call, none of them
// kept; the machine would look like a new one to every service each time.
TEST(DeviceInfo, AnUnreadableStoreIsReplacedSoTheSignStaysTheSame)
{
    setStore("this is not a dictionary");
    const QString first = DeviceInfo::getClientSign();
    EXPECT_TRUE(kNewSign.match(first).hasMatch());
    EXPECT_EQ(DeviceInfo::getClientSign(), first);
    EXPECT_EQ(store().value(QStringLiteral("client ID")).toString(), first);
}

TEST(DeviceInfo, ASignThatCannotBeStoredStaysTheSameForTheRun)
{
    // A folder where the store file should be: nothing can be written there.
    ASSERT_TRUE(QDir().mkpath(DeviceInfo::clientSignStorePath()));
    const QString first = DeviceInfo::getClientSign();
    EXPECT_TRUE(kNewSign.match(first).hasMatch());
    EXPECT_EQ(DeviceInfo::getClientSign(), first);
}

TEST(DeviceInfo, GeneratedUuidsHaveTheVersionFourForm)
{
    EXPECT_EQ(uuid4_init(), 0);
    const QRegularExpression form(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    QSet<QString> seen;
    QSet<QChar> variants;
    for (int i = 0; i < 2000; ++i) {
        char out[37];
        uuid4_generate(out);
        ASSERT_EQ(out[36], '\0');
        const QString uuid = QString::fromLatin1(out);
        ASSERT_TRUE(form.match(uuid).hasMatch()) << out;
        seen.insert(uuid);
        variants.insert(uuid.at(19));
    }
    EXPECT_EQ(seen.size(), 2000);
    EXPECT_EQ(variants.size(), 4);
    EXPECT_NE(create_uuid4(), create_uuid4());
}

// A generator left unseeded (the random device would not open) gave every
// such machine the same client sign.
TEST(DeviceInfo, AnUnseededGeneratorStillGivesRandomUuids)
{
    char first[37];
    char second[37];
    uuid4_generate(first);
    uuid4_generate(second);
    EXPECT_STRNE(first, "00000000-0000-4000-8000-000000000000");
    EXPECT_STRNE(first, second);
}

TEST(DeviceInfo, IdentityFieldsAreFilledOnLinux)
{
    TESSALY_IN_OWN_PROCESS();
    EXPECT_FALSE(DeviceInfo::getCpuName().isEmpty());
    bool ok = false;
    EXPECT_GT(DeviceInfo::getRamSize().toULongLong(&ok), 64ull << 20);
    EXPECT_TRUE(ok);
    const QString version = DeviceInfo::getOsVersion();
    EXPECT_FALSE(version.isEmpty());
    RuningLog::flush();
    EXPECT_TRUE(QString::fromUtf8(readFile(LMFilePathManager::configPath(QStringLiteral("runinglog.xml"))))
                    .contains(QStringLiteral("macOS版本号: ") + version));
    const QRegularExpression braced(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"));
    EXPECT_TRUE(braced.match(createClientID()).hasMatch()) << createClientID().toStdString();
    EXPECT_TRUE(
        queryIORegistryEntry(QStringLiteral("IOPlatformExpertDevice"), QStringLiteral("Other")).isEmpty());
}

TEST(DeviceInfo, TheSignNeverReachesALogInTheClear)
{
    captured.clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    const QString sign = DeviceInfo::getClientSign();
    DeviceInfo::getClientID();
    qInstallMessageHandler(previous);
    ASSERT_FALSE(sign.isEmpty());
    EXPECT_FALSE(captured.isEmpty());
    for (const QString& message : captured)
        EXPECT_FALSE(message.contains(sign.mid(1, 36))) << message.toStdString();
}

TEST(DeviceInfo, NoQueryStartsAProcess)
{
    TESSALY_IN_OWN_PROCESS();
    if (!tessaly::test::ProcessStartGuard::arm())
        GTEST_SKIP() << "cannot watch process starts here";
    DeviceInfo::getClientSign();
    DeviceInfo::getCpuName();
    DeviceInfo::getRamSize();
    DeviceInfo::getOsVersion();
    createClientID();
    EXPECT_EQ(tessaly::test::ProcessStartGuard::attempts(), 0);
}
