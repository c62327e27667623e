// Seeded fuzzing of the settings readers: "settings.xml" as written by the
// program, "settings.ini", the three small ".cfg" files and the data-format
// tables, each damaged and read back. A read must neither crash, hang nor
// take seconds.
#include "../object/fuzztesting.h"
#include "configtesting.h"

#include "dataformat.h"
#include "dataformatdetail.h"
#include "lmconfig.h"
#include "resourcemgr.h"
#include "testfiles.h"

#include <QDomDocument>
#include <QFile>

#include <gtest/gtest.h>

using namespace configtest;

namespace {

QByteArray writtenSettings()
{
    LMConfig config;
    config.m_quickActions = QStringList { QStringLiteral("Undo"), QStringLiteral("Save") };
    config.m_windowPos = QRect(-20, 10, 800, 600);
    config.setCustomMarginsF(1, 0, 2.5);
    config.m_dateFormat = QStringLiteral("yyyy-MM-dd");
    config.m_formatUserSetMask = 0x5;
    EXPECT_TRUE(config.saveXml(QStringLiteral("fuzz-settings.xml")));
    const QByteArray bytes = readUserFile(QStringLiteral("fuzz-settings.xml"));
    QFile::remove(userFile(QStringLiteral("fuzz-settings.xml")));
    return bytes;
}

} // namespace

TEST(ConfigFuzz, SettingsXml)
{
    // Secrets named by the file go to a store in memory, never to the
    // desktop's keyring.
    MemorySecretStore secrets;
    const QByteArray fixture = writtenSettings();
    ASSERT_FALSE(fixture.isEmpty());
    const int rounds = fuzztest::rounds(150);
    const quint32 seed = fuzztest::firstSeed();
    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
        fuzztest::Mutator mutator(seed + quint32(round));
        const QByteArray input = mutator.mutate(fixture);
        SCOPED_TRACE(QStringLiteral("seed %1: %2").arg(seed + quint32(round)).arg(mutator.description()).toStdString());
        LMConfig config;
        fuzztest::Watch watch("settings read", input);
        QDomDocument document;
        if (document.setContent(input))
            config.loadFrom(document.documentElement());
        // What is read is written again at the next save.
        QDomDocument out;
        QDomElement root = out.createElement(QStringLiteral("Settings"));
        out.appendChild(root);
        config.saveTo(root);
    }
}

TEST(ConfigFuzz, SmallSettingsFiles)
{
    const QByteArray ini = "[General]\nShowAtlasGuide=true\nLogLevel=2\nCheckUpdateFrequency=7\n"
                           "lastCheckedUpdateTime=@Variant(\\0\\0\\0\\x10\\0%\\x86\\xd0\\x3\\x1c\\x87\\0\\x1)\n"
                           "showWarpLineTipCount=3\nlastTipWarpLineDate=@Variant(\\0\\0\\0\\xe\\0%\\x86\\xd0)\n"
                           "privacyTrackId=abc\n[UTM]\nlumetta_utm=tag\n";
    const QByteArray fixtures[] = { ini, QByteArray("\x01\x00", 2), "1", "mode=2" };
    const char* const names[] = { "settings.ini", "baseSettings.cfg", "multiapp.cfg", "opengl.cfg" };

    const int rounds = fuzztest::rounds(200);
    const quint32 seed = fuzztest::firstSeed();
    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
        fuzztest::Mutator mutator(seed + quint32(round));
        const int which = round % 4;
        QByteArray input = mutator.mutateBytes(fixtures[which]);
        if (mutator.bounded(3) == 0)
            input += mutator.hostileValue().toUtf8();
        SCOPED_TRACE(QStringLiteral("seed %1: %2 %3").arg(seed + quint32(round)).arg(QLatin1String(names[which]), mutator.description()).toStdString());
        ASSERT_TRUE(writeUserFile(QString::fromLatin1(names[which]), input));
        fuzztest::Watch watch(names[which], input);
        switch (which) {
        case 0: {
            LMConfig config;
            config.loadIni();
            break;
        }
        case 1:
            LMConfig::loadBaseSettings();
            break;
        case 2: {
            // With the file present only the file is read.
            LMConfig::loadMultiOpenAPPStatus();
            break;
        }
        default:
            LMConfig::loadOpenGLRendering();
            break;
        }
    }
    for (const char* name : names)
        QFile::remove(userFile(QString::fromLatin1(name)));
}

TEST(ConfigFuzz, DataFormatTables)
{
    QFile shipped(ResourceMgr::configPath(QStringLiteral("DataFormat/")) + QStringLiteral("en.xml"));
    QByteArray fixture;
    if (shipped.open(QIODevice::ReadOnly))
        fixture = shipped.readAll();
    if (fixture.isEmpty())
        fixture = "<Any><Dates Default=\"2\"><D Format=\"a\"/><D Format=\"b\"/><D Format=\"yyyy.MM.dd\"/></Dates>"
                  "<Times Default=\"0\"><T Format=\"x\"/></Times>"
                  "<Currency Default=\"1\"><U NewFlag=\"A\" Flag=\"a\" Local=\"aa\"/><U NewFlag=\"B\"/></Currency>"
                  "<DTUnits><a Local=\"y\"/><b Local=\"m\"/></DTUnits><Strings><s Local=\"one\"/></Strings>"
                  "<Durations><x Local=\"w\"/></Durations><Units><u Flag=\"cm\" Local=\"Centimetres\"/></Units></Any>";

    const int rounds = fuzztest::rounds(100);
    const quint32 seed = fuzztest::firstSeed();
    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
        fuzztest::Mutator mutator(seed + quint32(round));
        const QByteArray input = mutator.mutate(fixture);
        SCOPED_TRACE(QStringLiteral("seed %1: %2").arg(seed + quint32(round)).arg(mutator.description()).toStdString());
        // Loading fills the tables once per program; each round starts afresh.
        DataFormat::s_durUnits.clear();
        fuzztest::Watch watch("data format tables", input);
        QDomDocument document;
        document.setContent(input);
        dataformatdetail::loadTables(document, quint32(mutator.bounded(1 << 16)), mutator.hostileValue(),
            mutator.hostileValue(), mutator.hostileValue());
        // The pictures read are used to show and to read dates and numbers.
        for (const QString& picture : DataFormat::s_dateFormats + DataFormat::s_timeFormats) {
            DataFormat::secsToDateString(1234567890u, picture);
            double days = 0;
            DataFormat::daysFromDateString(QStringLiteral("2024-02-29 10:11"), picture, days);
        }
        DataFormat::currencyUnitIndex(QStringLiteral("USD"));
        DataFormat::numberUnitIndex(QStringLiteral("cm"));
    }
}

