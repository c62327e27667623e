#include "configtesting.h"
#include "lmconfig.h"
#include "lmdocument.h"
#include "testfiles.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

using namespace configtest;

namespace {

QSettings userIni()
{
    return QSettings(userFile(QStringLiteral("settings.ini")), QSettings::IniFormat);
}

} // namespace

// --- opengl.cfg -----------------------------------------------------------------

TEST(OpenGLRenderingFile, ReadsTheModeAfterTheEqualsSign)
{
    const struct
    {
        const char* content;
        int mode;
    } cases[] = {
        { "mode=2", 2 },
        { "2", -1 },
        { "mode=", 0 },
        { "mode=3\n", 3 },
        { "", -1 },
        { "  \n", -1 },
        { "a=b=7", 7 },
        { "mode=x", 0 },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(writeUserFile(QStringLiteral("opengl.cfg"), c.content));
        EXPECT_EQ(LMConfig::loadOpenGLRendering(), c.mode) << c.content;
    }
    QFile::remove(userFile(QStringLiteral("opengl.cfg")));
    EXPECT_EQ(LMConfig::loadOpenGLRendering(), -1);
}

TEST(OpenGLRenderingFile, WritesTheModeAsUnsigned)
{
    ASSERT_TRUE(LMConfig::saveOpenGLRendering(1));
    EXPECT_EQ(readUserFile(QStringLiteral("opengl.cfg")), QByteArray("mode=1"));
    ASSERT_TRUE(LMConfig::saveOpenGLRendering(-1));
    EXPECT_EQ(readUserFile(QStringLiteral("opengl.cfg")), QByteArray("mode=4294967295"));
}

// --- multiapp.cfg ---------------------------------------------------------------

TEST(MultiAppFile, WritesTheValueAsUnsigned)
{
    ASSERT_TRUE(LMConfig::saveMultiOpenAPPStatus(1));
    EXPECT_EQ(readUserFile(QStringLiteral("multiapp.cfg")), QByteArray("1"));
    ASSERT_TRUE(LMConfig::saveMultiOpenAPPStatus(-1));
    EXPECT_EQ(readUserFile(QStringLiteral("multiapp.cfg")), QByteArray("4294967295"));
}

TEST(MultiAppFile, AFailedWriteKeepsTheOldFile)
{
    ASSERT_TRUE(LMConfig::saveMultiOpenAPPStatus(1));
    {
        tessaly::test::FileSizeLimit limit(0);
        EXPECT_FALSE(LMConfig::saveMultiOpenAPPStatus(0));
    }
    EXPECT_EQ(readUserFile(QStringLiteral("multiapp.cfg")), QByteArray("1"));
}

TEST(MultiAppFile, SwitchesTheProgramsSettings)
{
    const struct
    {
        const char* content;
        bool on;
    } cases[] = { { "1\n", true }, { "01", true }, { "true", false }, { "", false }, { "2", false },
        { " 1 ", true } };
    for (const auto& c : cases) {
        ASSERT_TRUE(writeUserFile(QStringLiteral("multiapp.cfg"), c.content));
        LMDocument::s_config.m_multiApp = !c.on;
        EXPECT_TRUE(LMConfig::loadMultiOpenAPPStatus()) << c.content;
        EXPECT_EQ(LMDocument::s_config.m_multiApp, c.on) << c.content;
    }
}

TEST(MultiAppFile, WithoutTheFileTheSettingsFileDecidesAndWritesIt)
{
    MemorySecretStore store;
    LMConfig::s_isLoaded = false;
    QFile::remove(userFile(QStringLiteral("multiapp.cfg")));
    ASSERT_TRUE(writeUserFile(
        QStringLiteral("settings.xml"), settingsXml("<MultiApp V=\"1\"/><FirstStartSinceEpoch V=\"5\"/>")));
    EXPECT_FALSE(LMConfig::loadMultiOpenAPPStatus());
    EXPECT_TRUE(LMDocument::s_config.m_multiApp);
    EXPECT_TRUE(LMDocument::s_config.m_iniLoaded);
    EXPECT_EQ(readUserFile(QStringLiteral("multiapp.cfg")), QByteArray("1"));
}

// --- baseSettings.cfg -----------------------------------------------------------

TEST(BaseSettingsFile, WritesTwoBytes)
{
    LMConfig::s_disableGPU = false;
    LMConfig::s_LastTimeCrashed = true;
    LMConfig::saveBaseSettings();
    EXPECT_EQ(readUserFile(QStringLiteral("baseSettings.cfg")), QByteArray("\x00\x01", 2));

    LMConfig::s_disableGPU = true;
    LMConfig::s_LastTimeCrashed = false;
    ASSERT_TRUE(LMConfig::loadBaseSettings());
    EXPECT_FALSE(LMConfig::s_disableGPU);
    EXPECT_TRUE(LMConfig::s_LastTimeCrashed);
}

TEST(BaseSettingsFile, AShortFileReadsTheMissingByteAsZero)
{
    ASSERT_TRUE(writeUserFile(QStringLiteral("baseSettings.cfg"), QByteArray("\x01", 1)));
    LMConfig::s_LastTimeCrashed = true;
    ASSERT_TRUE(LMConfig::loadBaseSettings());
    EXPECT_TRUE(LMConfig::s_disableGPU);
    EXPECT_FALSE(LMConfig::s_LastTimeCrashed);
}

TEST(BaseSettingsFile, AMissingFileLeavesTheFlags)
{
    QFile::remove(userFile(QStringLiteral("baseSettings.cfg")));
    LMConfig::s_disableGPU = true;
    LMConfig::s_LastTimeCrashed = true;
    EXPECT_FALSE(LMConfig::loadBaseSettings());
    EXPECT_TRUE(LMConfig::s_disableGPU);
    EXPECT_TRUE(LMConfig::s_LastTimeCrashed);
}

TEST(BaseSettingsFile, AFailedWriteKeepsTheOldFile)
{
    LMConfig::s_disableGPU = true;
    LMConfig::s_LastTimeCrashed = true;
    LMConfig::saveBaseSettings();
    LMConfig::s_disableGPU = false;
    {
        tessaly::test::FileSizeLimit limit(1);
        LMConfig::saveBaseSettings();
    }
    EXPECT_EQ(readUserFile(QStringLiteral("baseSettings.cfg")), QByteArray("\x01\x01", 2));
}

// --- settings.ini ---------------------------------------------------------------

TEST(IniSettingsFile, AFreshInstallationReadsTheDefaults)
{
    LMConfig config;
    config.m_isNeedMoreSettingsTipInNewMapStylePanel = true;
    config.initIniSettings();
    EXPECT_FALSE(config.m_isNeedMoreSettingsTipInNewMapStylePanel);
    EXPECT_EQ(config.m_logLevel, 2);
    EXPECT_EQ(config.m_checkUpdateFrequency, 7);
    EXPECT_TRUE(config.m_isShowGraffitiTrace);
    EXPECT_FALSE(config.m_printLog);
    EXPECT_EQ(config.m_lastCheckedUpdateTime.date(), QDate::currentDate().addDays(-31));
}

TEST(IniSettingsFile, ValuesReadBack)
{
    LMConfig config;
    config.m_isPrivacyPolicyAgreed = true;
    config.m_privacyTrackId = QStringLiteral("track-1");
    config.m_isBaseMode = true;
    config.m_printLog = true;
    config.m_logLevel = 4;
    config.m_checkUpdateFrequency = 30;
    config.m_lastCheckedUpdateTime = QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9));
    config.m_isShowGraffitiTrace = false;
    config.m_isNeedMoreSettingsTipInNewMapStylePanel = true;
    config.m_showWarpLineTipCount = 3;
    config.m_lastTipWarpLineDate = QDate::currentDate();
    config.saveIniSettings();

    LMConfig back;
    back.loadIni();
    EXPECT_TRUE(back.m_iniLoaded);
    EXPECT_TRUE(back.m_isPrivacyPolicyAgreed);
    EXPECT_EQ(back.m_privacyTrackId, QStringLiteral("track-1"));
    EXPECT_TRUE(back.m_isBaseMode);
    EXPECT_TRUE(back.m_printLog);
    EXPECT_EQ(back.m_logLevel, 4);
    EXPECT_EQ(back.m_checkUpdateFrequency, 30);
    EXPECT_EQ(back.m_lastCheckedUpdateTime, config.m_lastCheckedUpdateTime);
    EXPECT_FALSE(back.m_isShowGraffitiTrace);
    EXPECT_TRUE(back.m_isNeedMoreSettingsTipInNewMapStylePanel);
    EXPECT_EQ(back.m_showWarpLineTipCount, 3);
}

// QSettings decodes stored values as it reads the file; one whose type was
// damaged (a flipped byte, a list whose count says two thousand million)
// made Qt allocate without bound and ended the program. Such lines are left
// out and the rest of the file reads.
TEST(IniSettingsFile, DamagedStoredValuesAreLeftOut)
{
    ASSERT_TRUE(writeUserFile(QStringLiteral("settings.ini"),
        "[General]\nLogLevel=5\n"
        "lastCheckedUpdateTime=@Variant(\\0\\0\\0\\810\\0%\\x86\\xd0\\x3\\x1c\\x87\\0\\x1)\n"
        "other=\"@Variant(\\0\\0\\0\\xb\\0\\x7f\\xff\\xff\\xff)\"\n"
        "privacyTrackId=abc\n"));
    LMConfig config;
    config.loadIni();
    EXPECT_EQ(config.m_logLevel, 5);
    EXPECT_EQ(config.m_privacyTrackId, QStringLiteral("abc"));
    EXPECT_EQ(config.m_lastCheckedUpdateTime.date(), QDate::currentDate().addDays(-31)); // the default
}

TEST(IniSettingsFile, TheWrapTipCounterRestartsEachDay)
{
    const struct
    {
        int count;
        int daysAgo;
        int expected;
    } cases[] = { { 1, 1, 0 }, { 1, 0, 1 }, { -1, 1, -1 }, { -1, 0, -1 }, { 4, 400, 0 } };
    for (const auto& c : cases) {
        {
            QSettings ini = userIni();
            ini.setValue(QStringLiteral("showWarpLineTipCount"), c.count);
            ini.setValue(QStringLiteral("lastTipWarpLineDate"), QDate::currentDate().addDays(-c.daysAgo));
        }
        LMConfig config;
        config.initIniSettings();
        EXPECT_EQ(config.m_showWarpLineTipCount, c.expected) << c.count << " " << c.daysAgo;
    }
}

TEST(IniSettingsFile, TheInstallTagIsMovedOnce)
{
    {
        QSettings ini = userIni();
        ini.setValue(QStringLiteral("UTM/lumetta_utm"), QStringLiteral("spring-campaign"));
    }
    LMConfig first;
    first.initIniSettings();
    EXPECT_EQ(first.m_utmTag, QStringLiteral("spring-campaign"));
    {
        QSettings ini = userIni();
        EXPECT_FALSE(ini.contains(QStringLiteral("UTM/lumetta_utm")));
        EXPECT_EQ(
            ini.value(QStringLiteral("UTM/lumetta_utm_save")).toString(), QStringLiteral("spring-campaign"));
    }
    LMConfig second;
    second.initIniSettings();
    EXPECT_TRUE(second.m_utmTag.isEmpty());
}

TEST(IniSettingsFile, SavingLeavesTheInstallGroupAlone)
{
    {
        QSettings ini = userIni();
        ini.setValue(QStringLiteral("UTM/lumetta_utm_save"), QStringLiteral("kept"));
    }
    LMConfig config;
    config.saveIniSettings();
    EXPECT_EQ(userIni().value(QStringLiteral("UTM/lumetta_utm_save")).toString(), QStringLiteral("kept"));
}

TEST(IniSettingsFile, IsReadOncePerInstance)
{
    LMConfig config;
    config.loadIni();
    {
        QSettings ini = userIni();
        ini.setValue(QStringLiteral("LogLevel"), 0);
    }
    config.loadIni();
    EXPECT_EQ(config.m_logLevel, 2);
    LMConfig other;
    other.loadIni();
    EXPECT_EQ(other.m_logLevel, 0);
}

// Qt's own INI writer cuts the file on a full disk and reports success; the
// settings keep the old file instead.
TEST(IniSettingsFile, AFailedWriteKeepsTheOldFile)
{
    LMConfig config;
    config.m_privacyTrackId = QString(300, QLatin1Char('a'));
    config.saveIniSettings();
    const QByteArray before = readUserFile(QStringLiteral("settings.ini"));
    ASSERT_GT(before.size(), 300);

    config.m_privacyTrackId = QString(600, QLatin1Char('b'));
    {
        // Room for the copy of the old file, not for the longer new one.
        tessaly::test::FileSizeLimit limit(before.size() + 100);
        config.saveIniSettings();
    }
    EXPECT_EQ(readUserFile(QStringLiteral("settings.ini")), before);
    // No staging copy is left behind.
    const QStringList left
        = QDir(userFile(QString())).entryList({ QStringLiteral("settings.ini.*") }, QDir::Files);
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();

    config.saveIniSettings();
    LMConfig back;
    back.initIniSettings();
    EXPECT_EQ(back.m_privacyTrackId, config.m_privacyTrackId);
}
