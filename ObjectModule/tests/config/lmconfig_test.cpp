#include "configtesting.h"
#include "lmconfig.h"
#include "lmversion.h"
#include "resourcemgr.h"
#include "testfiles.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

using namespace configtest;

namespace {

// Applies one "Settings" document to a fresh settings object.
void apply(LMConfig& config, const QByteArray& xml)
{
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(xml));
    ASSERT_TRUE(config.loadFrom(doc.documentElement()));
}

QDomDocument writtenDocument(const LMConfig& config)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("Settings"));
    doc.appendChild(root);
    config.saveTo(root);
    return doc;
}

QDomElement writtenElement(const LMConfig& config, const QString& key)
{
    return writtenDocument(config).documentElement().firstChildElement(key);
}

class LMConfigTest : public ::testing::Test
{
protected:
    void SetUp() override { LMConfig::s_isLoaded = false; }
    MemorySecretStore store;
};

} // namespace

// --- the file ------------------------------------------------------------------

TEST_F(LMConfigTest, DefaultsWriteTheGoldenFile)
{
    LMConfig config;
    ASSERT_TRUE(config.saveXml(QStringLiteral("settings.xml")));
    const QByteArray golden = tessaly::test::readFile(dataPath(QStringLiteral("settings-defaults.xml")));
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(readUserFile(QStringLiteral("settings.xml")), golden);
}

TEST_F(LMConfigTest, EveryWrittenValueReadsBack)
{
    LMConfig config;
    config.m_mouseSensitive = 2.25f;
    config.m_undoLevel = 17;
    config.m_autoSaveElapse = 4000000000u;
    config.m_printXSheet = 65535;
    config.m_firstStartSinceEpoch = 4102444800LL; // beyond 32 bits
    config.m_defaultFontSize = 10.3;
    config.m_expZoom = 0.125;
    config.m_defaultFont = QStringLiteral("Noto Sans CJK SC");
    config.m_quickActions = QStringList { QStringLiteral("Undo"), QString(), QStringLiteral("Save") };
    config.m_windowPos = QRect(-20, 10, 800, 600);
    config.m_mathDlgPos = QRect(5, 6, 7, 8);
    config.setCustomMarginsF(1, 0, 2.5);
    config.setCustomMarginsF(4, 3, 0.1);
    config.m_workDay[0] = false;
    config.m_workDay[6] = true;
    config.m_printMargins[2] = -4;
    config.m_dateFormat = QStringLiteral("yyyy-MM-dd");
    config.m_formatUserSetMask = 0x5;
    config.m_expUnit = 3;
    config.m_langID = 11;
    config.m_uiThemeIndex = 2;
    config.m_hasShowLayoutTips = true;
    ASSERT_TRUE(config.saveXml(QStringLiteral("settings.xml")));

    LMConfig back;
    ASSERT_TRUE(back.loadXml(QStringLiteral("settings.xml")));
    EXPECT_EQ(back.m_mouseSensitive, 2.25f);
    EXPECT_EQ(back.m_undoLevel, 17);
    EXPECT_EQ(back.m_autoSaveElapse, 4000000000u);
    EXPECT_EQ(back.m_printXSheet, 65535);
    EXPECT_EQ(back.m_firstStartSinceEpoch, 4102444800LL);
    EXPECT_EQ(back.m_defaultFontSize, double(10.3f)); // read back at 32-bit precision
    EXPECT_EQ(back.m_expZoom, 0.125);
    EXPECT_EQ(back.m_defaultFont, QStringLiteral("Noto Sans CJK SC"));
    EXPECT_EQ(back.m_quickActions, config.m_quickActions);
    EXPECT_EQ(back.m_windowPos, config.m_windowPos);
    EXPECT_EQ(back.m_mathDlgPos, config.m_mathDlgPos);
    EXPECT_EQ(back.customMarginsF(1, 0), 2.5);
    EXPECT_EQ(back.m_customMarginsF[4][3], 0.1);
    EXPECT_FALSE(back.m_workDay[0]);
    EXPECT_TRUE(back.m_workDay[6]);
    EXPECT_EQ(back.m_printMargins[2], -4);
    EXPECT_EQ(back.m_dateFormat, QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(back.m_formatUserSetMask, 0x5u);
    EXPECT_EQ(back.m_expUnit, 3);
    EXPECT_EQ(back.m_langID, 11);
    EXPECT_EQ(back.m_uiThemeIndex, 2u);
    EXPECT_TRUE(back.m_hasShowLayoutTips);
    EXPECT_EQ(back.m_noteDlgPos, QRect()); // never restored
}

TEST_F(LMConfigTest, ControlCharactersNeverReachTheFile)
{
    LMConfig config;
    config.m_lastWatermark = QStringLiteral("draft\vcopy\x01");
    ASSERT_TRUE(config.saveXml(QStringLiteral("settings.xml")));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(readUserFile(QStringLiteral("settings.xml"))));
    EXPECT_EQ(doc.documentElement()
                  .firstChildElement(QStringLiteral("LastWatermark"))
                  .attribute(QStringLiteral("V")),
        QStringLiteral("draftcopy"));
}

TEST_F(LMConfigTest, AFailedWriteKeepsTheOldFile)
{
    LMConfig config;
    ASSERT_TRUE(config.saveXml(QStringLiteral("settings.xml")));
    const QByteArray before = readUserFile(QStringLiteral("settings.xml"));
    config.m_defaultFont = QString(20000, QLatin1Char('x'));
    {
        tessaly::test::FileSizeLimit limit(4096);
        EXPECT_FALSE(config.saveXml(QStringLiteral("settings.xml")));
    }
    EXPECT_EQ(readUserFile(QStringLiteral("settings.xml")), before);
}

// --- values of every kind --------------------------------------------------------

struct ElementCase
{
    const char* name;
    QByteArray elements;
    std::function<void(const LMConfig&)> check;
};

void PrintTo(const ElementCase& c, std::ostream* os)
{
    *os << c.name;
}

class ElementReading : public ::testing::TestWithParam<ElementCase>
{
protected:
    MemorySecretStore store;
};

TEST_P(ElementReading, ReadsAsDescribed)
{
    LMConfig config;
    apply(config, settingsXml(GetParam().elements));
    GetParam().check(config);
}

const ElementCase kElementCases[] = {
    { "ListWithTrailingSeparator", "<QuickActions V=\"Undo;Redo;\"/>",
        [](const LMConfig& c) {
            EXPECT_EQ(c.m_quickActions, QStringList({ "Undo", "Redo" }));
        } },
    { "EmptyListKeepsDefaults", "<QuickActions V=\"\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_quickActions.size(), 9); } },
    { "ListWithoutValueKeepsList", "<FontColors/>",
        [](const LMConfig& c) { EXPECT_TRUE(c.m_fontColors.isEmpty()); } },
    { "ColoursEachFollowedBySeparator", "<FontColors V=\"#111111;#222222;\"/>",
        [](const LMConfig& c) {
            EXPECT_EQ(c.m_fontColors, QStringList({ "#111111", "#222222" }));
        } },
    { "LoneSeparatorIsOneEmptyEntry", "<FontColors V=\";\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_fontColors, QStringList({ QString() })); } },
    { "BrokenListKeepsEmptyParts", "<CustomKey V=\"a;;b\"/>",
        [](const LMConfig& c) {
            EXPECT_EQ(c.m_customKey, QStringList({ "a", "", "b" }));
        } },
    { "BoolTrueInAnyCase", "<AntiAlias V=\"tRuE\"/>", [](const LMConfig& c) { EXPECT_TRUE(c.m_antiAlias); } },
    { "BoolOne", "<ShowScrollbar V=\"1\"/>", [](const LMConfig& c) { EXPECT_TRUE(c.m_showScrollbar); } },
    { "BoolOtherTextIsFalse", "<AntiAlias V=\"yes\"/>",
        [](const LMConfig& c) { EXPECT_FALSE(c.m_antiAlias); } },
    { "BoolMissingValueIsFalse", "<AntiAlias/>", [](const LMConfig& c) { EXPECT_FALSE(c.m_antiAlias); } },
    { "BoolIntTrueWordIsFalse", "<PrintFitTo V=\"TRUE\"/>",
        [](const LMConfig& c) { EXPECT_FALSE(c.m_printFitTo); } },
    { "BoolIntNonZeroIsTrue", "<PrintToggle V=\"2\"/>",
        [](const LMConfig& c) { EXPECT_TRUE(c.m_printToggle); } },
    { "UnreadableUndoLevelKeepsDefault", "<UndoLevel V=\"sixty\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_undoLevel, 60); } },
    { "UndoLevelWithoutValueKeepsDefault", "<UndoLevel/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_undoLevel, 60); } },
    { "UndoLevelZeroIsTheUsersChoice", "<UndoLevel V=\"0\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_undoLevel, 0); } },
    { "UndoLevelClampedHigh", "<UndoLevel V=\"99999999999\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_undoLevel, 1000); } },
    { "RecentFileNumClampedLow", "<RecentFileNum V=\"-4\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_recentFileNum, 0); } },
    { "RecentFileNumUnreadable", "<RecentFileNum V=\"lots\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_recentFileNum, 50); } },
    { "RecentCloudFileNumClamped", "<RecentCloudFileNum V=\"5000\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_recentCloudFileNum, 1000); } },
    { "PlainIntIsNotClamped", "<TravelAlpha V=\"999\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_travelAlpha, 999); } },
    { "PlainIntUnreadableIsZero", "<HSpacing V=\"wide\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_hSpacing, 0); } },
    { "UnsignedNegativeIsZero", "<AutoSaveElapse V=\"-5\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_autoSaveElapse, 0u); } },
    { "Uint16KeepsLowBits", "<PrintXSheet V=\"70000\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_printXSheet, quint16(70000 & 0xFFFF)); } },
    { "DoubleFontSize", "<FontSize V=\"10.5\"/>", [](const LMConfig& c) { EXPECT_EQ(c.m_fontSize, 10.5); } },
    { "DoubleExpZoom", "<ExpZoom V=\"1.5\"/>", [](const LMConfig& c) { EXPECT_EQ(c.m_expZoom, 1.5); } },
    { "FloatUnreadableIsZero", "<MinValidDist V=\"x\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_minValidDist, 0.0f); } },
    { "WorkDayWeekend", "<WorkDay V=\"0;0;0;0;0;1;1\"/>",
        [](const LMConfig& c) {
            for (int i = 0; i < 7; ++i)
                EXPECT_EQ(c.m_workDay[i], i >= 5) << i;
        } },
    { "WorkDayPartial", "<WorkDay V=\"0;1;0\"/>",
        [](const LMConfig& c) {
            const bool expected[7] = { false, true, false, true, true, false, false };
            for (int i = 0; i < 7; ++i)
                EXPECT_EQ(c.m_workDay[i], expected[i]) << i;
        } },
    { "UiThemeOneReadsZero", "<UiThemeIndex V=\"1\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_uiThemeIndex, 0u); } },
    { "UiThemeTwoStays", "<UiThemeIndex V=\"2\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_uiThemeIndex, 2u); } },
    { "PrintMarginsNeedFourParts", "<PrintMargins V=\"5;5;5\"/>",
        [](const LMConfig& c) {
            for (int margin : c.m_printMargins)
                EXPECT_EQ(margin, 10);
        } },
    { "PrintMarginsFourParts", "<PrintMargins V=\"5;6;7;8\"/>",
        [](const LMConfig& c) {
            EXPECT_EQ(c.m_printMargins[0], 5);
            EXPECT_EQ(c.m_printMargins[3], 8);
        } },
    { "ExpUnitExactCase", "<ExpUnit V=\"CM\"/>", [](const LMConfig& c) { EXPECT_EQ(c.m_expUnit, 0); } },
    { "ExpUnitCm", "<ExpUnit V=\"cm\"/>", [](const LMConfig& c) { EXPECT_EQ(c.m_expUnit, 2); } },
    { "ApplyTextPasteHighReadsZero", "<ApplyTextPaste V=\"3\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_applyTextPaste, 0u); } },
    { "ApplyTextPasteOne", "<ApplyTextPaste V=\"1\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_applyTextPaste, 1u); } },
    { "LanguageTraditionalChinese", "<Language V=\"ch\"/>",
        [](const LMConfig& c) {
            EXPECT_EQ(c.m_langID, 5);
            EXPECT_EQ(LMVersion::s_langID, 5);
        } },
    { "LanguageCapitalsUnknown", "<Language V=\"CH\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_langID, 0); } },
    { "DateFormatWithoutMarkKeepsBit", "<DateFormat V=\"dd.MM.yyyy\"/>",
        [](const LMConfig& c) {
            EXPECT_EQ(c.m_dateFormat, QStringLiteral("dd.MM.yyyy"));
            EXPECT_EQ(c.m_formatUserSetMask, 0u);
        } },
    { "FormatMarksSetBits", "<CurrencyUnit V=\"EUR\" M=\"TRUE\"/><TimeFormat V=\"HH:mm\" M=\"x\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_formatUserSetMask, 0x6u); } },
    { "MarginOnlyLeft", "<MainTopic LeftMargin=\"20\"/>",
        [](const LMConfig& c) {
            EXPECT_EQ(c.customMarginsF(1, 0), 20);
            EXPECT_EQ(c.customMarginsF(1, 1), 7);
            EXPECT_EQ(c.m_customMarginsF[1][2], -6);
        } },
    { "MarginFractionAndTooLow", "<SubTopic TopMargin=\"2.5\" BottomMargin=\"-7\" RightMargin=\"bad\"/>",
        [](const LMConfig& c) {
            EXPECT_EQ(c.m_customMarginsF[2][1], 2.5);
            EXPECT_EQ(c.m_customMarginsF[2][3], -6);
            EXPECT_EQ(c.m_customMarginsF[2][2], 0); // text that does not parse counts as 0
        } },
    { "WindowPosFromOrigin", "<WindowPos X=\"-20\" Y=\"10\" Width=\"800\" Height=\"600\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_windowPos, QRect(QPoint(-20, 10), QPoint(779, 609))); } },
    { "DialogPosClampedOrigin", "<MathDlgPos X=\"-20\" Y=\"10\" Width=\"800\" Height=\"600\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_mathDlgPos, QRect(QPoint(0, 10), QPoint(799, 609))); } },
    { "NegativeWidthCountsAsZero", "<WindowPos X=\"5\" Width=\"-5\"/>",
        [](const LMConfig& c) {
            EXPECT_EQ(c.m_windowPos.left(), 5);
            EXPECT_EQ(c.m_windowPos.right(), 4);
            EXPECT_EQ(c.m_windowPos.top(), 0); // the missing Y keeps the old top
        } },
    { "HugeRectangleDoesNotOverflow",
        "<WindowPos X=\"2147483647\" Y=\"0\" Width=\"2147483647\" Height=\"10\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_windowPos.right(), 2147483647); } },
    { "UnknownElementsAreSkipped", "<NoSuchKey V=\"1\"/><undolevel V=\"3\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_undoLevel, 60); } },
    { "LaterElementWins", "<HSpacing V=\"1\"/><HSpacing V=\"2\"/>",
        [](const LMConfig& c) { EXPECT_EQ(c.m_hSpacing, 2); } },
    { "ReadOnlyKeyIsRead", "<IsUploadedJobInfo V=\"1\"/>",
        [](const LMConfig& c) { EXPECT_TRUE(c.m_isUploadedJobInfo); } },
    { "KeysMissingFromTheNameTable",
        "<AdPackage V=\"7\"/><DisableAdPopup V=\"1\"/><IsVeltrandAccountLastLogged V=\"1\"/>",
        [](const LMConfig& c) {
            EXPECT_EQ(c.m_adPackage, 7);
            EXPECT_TRUE(c.m_disableAdPopup);
            EXPECT_TRUE(c.m_isVeltrandAccountLastLogged);
        } },
};

INSTANTIATE_TEST_SUITE_P(Kinds, ElementReading, ::testing::ValuesIn(kElementCases),
    [](const ::testing::TestParamInfo<ElementCase>& info) { return info.param.name; });

TEST_F(LMConfigTest, ReadOnlyKeyIsNeverWritten)
{
    LMConfig config;
    config.m_isUploadedJobInfo = true;
    EXPECT_TRUE(writtenElement(config, QStringLiteral("IsUploadedJobInfo")).isNull());
}

TEST_F(LMConfigTest, OutOfRangeCodesAreWrittenAsTheFirstCode)
{
    LMConfig config;
    config.m_expUnit = 9;
    config.m_langID = 42;
    EXPECT_EQ(writtenElement(config, QStringLiteral("ExpUnit")).attribute(QStringLiteral("V")),
        QStringLiteral("pixel"));
    EXPECT_EQ(writtenElement(config, QStringLiteral("Language")).attribute(QStringLiteral("V")),
        QStringLiteral("en"));
}

// --- file versions -------------------------------------------------------------

TEST_F(LMConfigTest, AnotherVersionClearsTheLayoutTipsFlag)
{
    struct Case
    {
        QByteArray version;
        QByteArray elements;
        bool expected;
    };
    const Case cases[] = {
        { QByteArray(), "", true }, // no Version attribute
        { "rubbish", "", true }, // unparsable: counts as ours
        { "13.0.2", "", true }, // same major and minor
        { "12.5.1", "", false }, // older
        { "13.1.0", "", false }, // another minor
        { "12.0.0", "<HasShowLayoutTips V=\"1\"/>", true }, // the file sets it itself
    };
    for (const Case& c : cases) {
        LMConfig config;
        config.m_hasShowLayoutTips = true;
        apply(config, settingsXml(c.elements, c.version));
        EXPECT_EQ(config.m_hasShowLayoutTips, c.expected) << c.version.constData();
    }
}

TEST_F(LMConfigTest, KeepsTheVersionOfTheFile)
{
    LMConfig config;
    EXPECT_EQ(config.m_fileVersion, QStringLiteral("6.1"));
    apply(config, settingsXml("", "12.9.9"));
    EXPECT_EQ(config.m_fileVersion, QStringLiteral("12.9.9"));
}

TEST_F(LMConfigTest, NullElementIsRefused)
{
    LMConfig config;
    EXPECT_FALSE(config.loadFrom(QDomElement()));
}

// --- loading from the two copies -------------------------------------------------

TEST_F(LMConfigTest, WithoutAUserCopyTheDefaultCopyIsRead)
{
    LMConfig config;
    ASSERT_TRUE(config.load(QStringLiteral("settings.xml")));
    EXPECT_TRUE(LMConfig::s_isLoaded);
    EXPECT_EQ(config.m_localLangID, 100);
    EXPECT_EQ(LMVersion::s_langPackingID, 0);
    // The first start is stamped and both files are written at once.
    EXPECT_GT(config.m_firstStartSinceEpoch, 1600000000);
    EXPECT_TRUE(QFile::exists(userFile(QStringLiteral("settings.xml"))));
    EXPECT_TRUE(QFile::exists(userFile(QStringLiteral("settings.ini"))));
}

TEST_F(LMConfigTest, AnUnreadableUserCopyFallsBackToTheDefaultCopy)
{
    ASSERT_TRUE(writeUserFile(QStringLiteral("settings.xml"), "<Settings><UndoLevel V=\"7\"/>"));
    LMConfig config;
    ASSERT_TRUE(config.loadXml(QStringLiteral("settings.xml")));
    EXPECT_EQ(config.m_undoLevel, 60);
}

TEST_F(LMConfigTest, TheDefaultCopyDecidesTheLanguagePackage)
{
    ASSERT_TRUE(writeUserFile(QStringLiteral("settings.xml"),
        settingsXml("<LocalLangID V=\"300\"/><AdPackage V=\"12\"/><UndoLevel V=\"7\"/>"
                    "<FirstStartSinceEpoch V=\"5\"/>")));
    LMConfig config;
    ASSERT_TRUE(config.loadXml(QStringLiteral("settings.xml")));
    EXPECT_EQ(config.m_undoLevel, 7);
    EXPECT_EQ(config.m_firstStartSinceEpoch, 5);
    EXPECT_EQ(config.m_localLangID, 100); // the application's copy says 100
    EXPECT_EQ(config.m_adPackage, 0); // and its package is 0
}

TEST_F(LMConfigTest, ALanguagePackageOfTheDefaultCopySetsThePackingId)
{
    // A default copy of our own beside the shipped one.
    const QString name = QStringLiteral("settings-lang300.xml");
    const QString defaultCopy = ResourceMgr::configPath(name);
    ASSERT_TRUE(
        tessaly::test::writeFile(defaultCopy, settingsXml("<LocalLangID V=\"300\"/><AdPackage V=\"\"/>")));
    ASSERT_TRUE(writeUserFile(name,
        settingsXml("<LocalLangID V=\"100\"/><AdPackage V=\"4\"/>"
                    "<FirstStartSinceEpoch V=\"5\"/>")));
    LMConfig config;
    const bool loaded = config.loadXml(name);
    QFile::remove(defaultCopy);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(config.m_localLangID, 300);
    EXPECT_EQ(LMVersion::s_langPackingID, 2);
    EXPECT_EQ(config.m_adPackage, 4); // an empty package keeps the user's
}

TEST_F(LMConfigTest, AMissingDefaultCopyFailsTheLoadButKeepsTheValues)
{
    ASSERT_TRUE(writeUserFile(
        QStringLiteral("other.xml"), settingsXml("<LocalLangID V=\"300\"/><FirstStartSinceEpoch V=\"5\"/>")));
    LMConfig config;
    EXPECT_FALSE(config.loadXml(QStringLiteral("other.xml")));
    EXPECT_EQ(config.m_localLangID, 300);
    EXPECT_FALSE(LMConfig::s_isLoaded);
}

TEST_F(LMConfigTest, NoteWindowPositionIsNeverRestored)
{
    ASSERT_TRUE(writeUserFile(QStringLiteral("settings.xml"),
        settingsXml("<NoteDlgPos X=\"10\" Y=\"10\" Width=\"300\" Height=\"200\"/>"
                    "<FirstStartSinceEpoch V=\"5\"/>")));
    LMConfig config;
    ASSERT_TRUE(config.loadXml(QStringLiteral("settings.xml")));
    EXPECT_EQ(config.m_noteDlgPos, QRect());
}

TEST_F(LMConfigTest, SecondLoadDoesNotTouchTheFile)
{
    LMConfig config;
    ASSERT_TRUE(config.load(QStringLiteral("settings.xml")));
    ASSERT_TRUE(writeUserFile(QStringLiteral("settings.xml"), settingsXml("<UndoLevel V=\"3\"/>")));
    LMConfig other;
    EXPECT_TRUE(other.loadXml(QStringLiteral("settings.xml")));
    EXPECT_EQ(other.m_undoLevel, 60);
}

TEST_F(LMConfigTest, NeitherCopyLeavesTheDefaults)
{
    LMConfig config;
    config.m_undoLevel = 12;
    EXPECT_FALSE(config.loadXml(QStringLiteral("missing-settings.xml")));
    EXPECT_EQ(config.m_undoLevel, 12);
    EXPECT_FALSE(LMConfig::s_isLoaded);
}

TEST_F(LMConfigTest, TheRecentFileListFollowsItsCount)
{
    LMConfig config;
    apply(config, settingsXml("<RecentFileNum V=\"30\"/>"));
    EXPECT_EQ(config.m_recentFileManager.m_maxCount, 30);
    apply(config, settingsXml("<RecentFileNum V=\"100000\"/>"));
    EXPECT_EQ(config.m_recentFileManager.m_maxCount, 1000);
    LMConfig copy;
    copy = config;
    EXPECT_EQ(copy.m_recentFileManager.m_maxCount, 1000);
}

TEST_F(LMConfigTest, ReadingMultiAppMirrorsIntoItsFile)
{
    LMConfig config;
    apply(config, settingsXml("<MultiApp V=\"1\"/>"));
    EXPECT_TRUE(config.m_multiApp);
    EXPECT_EQ(readUserFile(QStringLiteral("multiapp.cfg")), QByteArray("1"));
}

// A damaged file that repeats the key: the last value holds, and the small
// file is written once, not once per repetition (20,000 rewrites took
// minutes).
TEST_F(LMConfigTest, RepeatedMultiAppWritesItsFileOnce)
{
    QByteArray elements;
    for (int i = 0; i < 20000; ++i)
        elements += i % 2 == 0 ? "<MultiApp V=\"0\"/>" : "<MultiApp V=\"1\"/>";
    LMConfig config;
    QElapsedTimer timer;
    timer.start();
    apply(config, settingsXml(elements));
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(config.m_multiApp);
    EXPECT_EQ(readUserFile(QStringLiteral("multiapp.cfg")), QByteArray("1"));
}

// The start-up thread loads while the GUI thread already reads: whoever sees
// the loaded flag must also see the values.
TEST_F(LMConfigTest, TheLoadedFlagIsPublishedAfterTheValues)
{
    ASSERT_TRUE(writeUserFile(QStringLiteral("settings.xml"),
        settingsXml("<UndoLevel V=\"7\"/><HSpacing V=\"44\"/><FirstStartSinceEpoch V=\"5\"/>")));
    for (int round = 0; round < 50; ++round) {
        LMConfig::s_isLoaded = false;
        LMConfig config;
        QThread* loader = QThread::create([&config] { config.loadXml(QStringLiteral("settings.xml")); });
        loader->start();
        bool seen = false;
        while (!seen) {
            if (LMConfig::s_isLoaded.load()) {
                seen = true;
                EXPECT_EQ(config.m_undoLevel, 7);
                EXPECT_EQ(config.m_hSpacing, 44);
            } else if (loader->isFinished()) {
                break;
            }
        }
        loader->wait();
        delete loader;
        EXPECT_TRUE(LMConfig::s_isLoaded);
    }
}

TEST_F(LMConfigTest, ConcurrentFirstLoadsReadOnce)
{
    ASSERT_TRUE(writeUserFile(
        QStringLiteral("settings.xml"), settingsXml("<UndoLevel V=\"7\"/><FirstStartSinceEpoch V=\"5\"/>")));
    LMConfig first;
    LMConfig second;
    bool firstResult = false;
    bool secondResult = false;
    QThread* a = QThread::create([&] { firstResult = first.loadXml(QStringLiteral("settings.xml")); });
    QThread* b = QThread::create([&] { secondResult = second.loadXml(QStringLiteral("settings.xml")); });
    a->start();
    b->start();
    a->wait();
    b->wait();
    delete a;
    delete b;
    EXPECT_TRUE(firstResult);
    EXPECT_TRUE(secondResult);
    // Exactly one of them read the file; the other found it done.
    EXPECT_EQ((first.m_undoLevel == 7) + (second.m_undoLevel == 7), 1);
}

// --- secrets -----------------------------------------------------------------------

namespace {
const char* const kSecretKeys[] = { "ProxyPassword", "YXNoteToken", "GGDriveToken", "DropboxToken" };

QString& secretMember(LMConfig& config, int slot)
{
    QString* members[]
        = { &config.m_proxyPassword, &config.m_yxNoteToken, &config.m_ggDriveToken, &config.m_dropboxToken };
    return *members[slot];
}

bool anyFileHolds(const QByteArray& secret)
{
    for (const char* name : { "settings.xml", "settings.ini", "multiapp.cfg", "baseSettings.cfg" }) {
        if (readUserFile(QLatin1String(name)).contains(secret))
            return true;
    }
    return false;
}
} // namespace

TEST_F(LMConfigTest, SecretsGoToTheStoreAndNeverToAFile)
{
    LMConfig config;
    for (int slot = 0; slot < 4; ++slot)
        secretMember(config, slot) = QStringLiteral("s3cret-%1").arg(slot);
    ASSERT_TRUE(config.save(QStringLiteral("settings.xml")));
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(
            store.entries.value(QLatin1String(kSecretKeys[slot])), QStringLiteral("s3cret-%1").arg(slot));
        EXPECT_FALSE(anyFileHolds(QStringLiteral("s3cret-%1").arg(slot).toUtf8()));
    }

    LMConfig back;
    ASSERT_TRUE(back.loadXml(QStringLiteral("settings.xml")));
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(secretMember(back, slot), QStringLiteral("s3cret-%1").arg(slot));
}

TEST_F(LMConfigTest, AClearSecretOfAnOlderFileMovesIntoTheStore)
{
    LMConfig config;
    apply(config, settingsXml("<ProxyPassword V=\"hunter2\"/>"));
    EXPECT_EQ(config.m_proxyPassword, QStringLiteral("hunter2"));
    EXPECT_EQ(store.entries.value(QStringLiteral("ProxyPassword")), QStringLiteral("hunter2"));
    ASSERT_TRUE(config.saveXml(QStringLiteral("settings.xml")));
    EXPECT_FALSE(anyFileHolds("hunter2"));
    EXPECT_EQ(config.m_proxyPassword, QStringLiteral("hunter2")); // the proxy keeps working
}

TEST_F(LMConfigTest, ARefusedMoveKeepsTheSecretWhereItWas)
{
    store.refuseWrites = true;
    LMConfig config;
    apply(config, settingsXml("<ProxyPassword V=\"hunter2\"/>"));
    EXPECT_EQ(config.m_proxyPassword, QStringLiteral("hunter2"));
    ASSERT_TRUE(config.saveXml(QStringLiteral("settings.xml")));
    // Erased only after a confirmed store write: here it must survive.
    EXPECT_TRUE(readUserFile(QStringLiteral("settings.xml")).contains("<ProxyPassword V=\"hunter2\"/>"));

    // Once the store works the next save takes it out of the file.
    store.refuseWrites = false;
    ASSERT_TRUE(config.saveXml(QStringLiteral("settings.xml")));
    EXPECT_FALSE(anyFileHolds("hunter2"));
    EXPECT_EQ(store.entries.value(QStringLiteral("ProxyPassword")), QStringLiteral("hunter2"));
}

TEST_F(LMConfigTest, ANewSecretTheStoreRefusesIsWrittenNowhere)
{
    store.refuseWrites = true;
    LMConfig config;
    config.m_dropboxToken = QStringLiteral("token-xyz");
    ASSERT_TRUE(config.save(QStringLiteral("settings.xml")));
    EXPECT_FALSE(anyFileHolds("token-xyz"));
}

TEST_F(LMConfigTest, AChangedLegacySecretIsNotWrittenBack)
{
    store.refuseWrites = true;
    LMConfig config;
    apply(config, settingsXml("<GGDriveToken V=\"old-token\"/>"));
    config.m_ggDriveToken = QStringLiteral("new-token");
    ASSERT_TRUE(config.saveXml(QStringLiteral("settings.xml")));
    EXPECT_FALSE(anyFileHolds("new-token"));
    EXPECT_FALSE(anyFileHolds("old-token"));
}

TEST_F(LMConfigTest, SecretsThatCannotBeReadKeepTheirValue)
{
    store.entries.insert(QStringLiteral("YXNoteToken"), QStringLiteral("from-store"));
    LMConfig config;
    apply(config, settingsXml("<YXNoteToken V=\"\"/><DropboxToken V=\"\"/>"));
    EXPECT_EQ(config.m_yxNoteToken, QStringLiteral("from-store"));
    EXPECT_TRUE(config.m_dropboxToken.isEmpty());

    store.failReads = true;
    LMConfig other;
    other.m_yxNoteToken = QStringLiteral("in-memory");
    apply(other, settingsXml("<YXNoteToken V=\"\"/>"));
    EXPECT_EQ(other.m_yxNoteToken, QStringLiteral("in-memory"));
    // An unreadable store is no reason to delete the entry.
    other.m_yxNoteToken.clear();
    ASSERT_TRUE(other.saveXml(QStringLiteral("settings.xml")));
    EXPECT_EQ(store.entries.value(QStringLiteral("YXNoteToken")), QStringLiteral("from-store"));
}

TEST_F(LMConfigTest, ClearingAKnownSecretRemovesItFromTheStore)
{
    store.entries.insert(QStringLiteral("DropboxToken"), QStringLiteral("t"));
    LMConfig config;
    apply(config, settingsXml("<DropboxToken V=\"\"/>"));
    config.m_dropboxToken.clear();
    ASSERT_TRUE(config.saveXml(QStringLiteral("settings.xml")));
    EXPECT_FALSE(store.entries.contains(QStringLiteral("DropboxToken")));
}

TEST_F(LMConfigTest, UnchangedSecretsAreNotRewritten)
{
    LMConfig config;
    config.m_proxyPassword = QStringLiteral("p");
    ASSERT_TRUE(config.saveXml(QStringLiteral("settings.xml")));
    const int writes = store.writes;
    ASSERT_TRUE(config.saveXml(QStringLiteral("settings.xml")));
    EXPECT_EQ(store.writes, writes);
}

// --- recent lists, margins, languages ----------------------------------------------

TEST_F(LMConfigTest, RecentColours)
{
    LMConfig config;
    for (int i = 0; i < 13; ++i)
        config.insertFontColor(QStringLiteral("#%1").arg(i, 6, 10, QLatin1Char('0')));
    ASSERT_EQ(config.m_fontColors.size(), 12);
    EXPECT_EQ(config.m_fontColors.first(), QStringLiteral("#000012"));
    EXPECT_EQ(config.m_fontColors.last(), QStringLiteral("#000001")); // the oldest went
    EXPECT_EQ(config.m_recentColors.size(), 5);

    config.insertFontColor(QStringLiteral("#000005"));
    EXPECT_EQ(config.m_fontColors.size(), 12);
    EXPECT_EQ(config.m_fontColors.first(), QStringLiteral("#000005"));
    EXPECT_EQ(config.m_fontColors.count(QStringLiteral("#000005")), 1);

    config.insertShapeColor(QStringLiteral("#abcdef"));
    config.insertShapeColor(QString());
    EXPECT_EQ(config.m_shapeColors, QStringList({ "#abcdef" }));
    EXPECT_EQ(config.m_recentColors.first(), QStringLiteral("#abcdef"));
    EXPECT_LE(config.m_recentColors.size(), 5);

    config.recordRecentFontFamilies({ QStringLiteral("A"), QStringLiteral("B") });
    EXPECT_EQ(config.m_recentFontFamilies, QStringList({ "A", "B" }));
}

TEST_F(LMConfigTest, TextMargins)
{
    LMConfig config;
    EXPECT_EQ(config.customMarginsF(0, 1), 14);
    config.setCustomMarginsF(0, 1, 3);
    EXPECT_EQ(config.customMarginsF(0, 1), 3);
    config.clearCustomMarginsF(0);
    EXPECT_EQ(config.customMarginsF(0, 1), 14);
    config.setCustomMarginsF(0, 1, -5.5);
    EXPECT_EQ(config.customMarginsF(0, 1), 14);
    config.setCustomMarginsF(7, 0, 1);
    config.setCustomMarginsF(0, 9, 1);
    EXPECT_EQ(config.customMarginsF(7, 0), 0);
    EXPECT_EQ(LMConfig::defaultMarginsF(2, 0), 7);
    EXPECT_EQ(LMConfig::defaultMarginsF(2, 3), 2);
    EXPECT_EQ(LMConfig::defaultMarginsF(-1, 0), 0);
    EXPECT_EQ(LMConfig::defaultMarginsF(0, 4), 0);

    QMarginsF margins;
    EXPECT_TRUE(config.isDefaultMarginsF(margins, 30)); // floating topics use the main-topic record
    EXPECT_EQ(margins, QMarginsF(16, 7, 16, 7));
    config.setCustomMarginsF(3, 2, 9);
    EXPECT_FALSE(config.isDefaultMarginsF(margins, 32));
    EXPECT_EQ(margins, QMarginsF(12, 7, 9, 7));
    const QMarginsF before(1, 2, 3, 4);
    margins = before;
    EXPECT_FALSE(config.isDefaultMarginsF(margins, 33));
    EXPECT_EQ(margins, before);
    EXPECT_TRUE(config.isDefaultMarginsF(margins, 31));
    EXPECT_EQ(margins, QMarginsF(4, 4, 4, 4));
}

TEST_F(LMConfigTest, InterfaceLanguageFromLocale)
{
    const struct
    {
        const char* locale;
        int id;
        int code;
    } cases[] = {
        { "en_GB", 0, 100 },
        { "de_AT", 2, 300 },
        { "zh_CN", 4, 500 },
        { "fr_CA", 1, 200 },
        { "ja_JP", 3, 400 },
        { "es_MX", 6, 700 },
        { "it_IT", 7, 800 },
        { "pt_PT", 8, 900 },
        { "pt-PT", 8, 900 },
        { "ru_RU", 9, 1000 },
        { "zh_HK", 5, 600 },
        { "ko_KR", 10, 1100 },
        { "nl_NL", 0, 100 },
    };
    for (const auto& c : cases) {
        LMConfig config;
        EXPECT_EQ(config.uiLang(QLatin1String(c.locale)), c.code) << c.locale;
        EXPECT_EQ(config.m_langID, c.id) << c.locale;
        EXPECT_EQ(LMVersion::s_langID, c.id) << c.locale;
    }
    EXPECT_FALSE(LMConfig::blockNetworkWithoutConsent());
}

TEST_F(LMConfigTest, AssignmentCopiesTheSettingsButNotTheIniValues)
{
    LMConfig source;
    source.m_undoLevel = 3;
    source.m_langID = 2;
    source.setCustomMarginsF(2, 0, 1.5);
    source.m_workDay[6] = true;
    source.m_recentColors = QStringList({ "#123456" });
    source.m_quickActions = QStringList({ "Undo" });
    source.m_logLevel = 4;
    source.m_fileVersion = QStringLiteral("12.0.0");

    LMConfig target;
    target = source;
    EXPECT_EQ(target.m_undoLevel, 3);
    EXPECT_EQ(target.m_langID, 2);
    EXPECT_EQ(target.customMarginsF(2, 0), 1.5);
    EXPECT_TRUE(target.m_workDay[6]);
    EXPECT_EQ(target.m_recentColors, source.m_recentColors);
    EXPECT_EQ(target.m_quickActions, source.m_quickActions);
    EXPECT_EQ(target.m_logLevel, 2);
    EXPECT_EQ(target.m_fileVersion, QStringLiteral("6.1"));
}

// Without a credential service (a headless machine) the system store reports
// failure at once, and the secret stays out of every file.
TEST(LMConfigSystemStore, WithoutACredentialServiceNoSecretIsWritten)
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "a session bus is available here";
    LMConfig::s_isLoaded = false;
    LMConfig config;
    config.m_proxyPassword = QStringLiteral("no-store-secret");
    ASSERT_TRUE(config.save(QStringLiteral("settings.xml")));
    EXPECT_FALSE(anyFileHolds("no-store-secret"));
    EXPECT_FALSE(
        LMSecretStore::instance()->writeSecret(QStringLiteral("ProxyPassword"), QStringLiteral("x")));
}

// An older file edited by hand loads value by value as the rules say, and
// its clear-text secret leaves the file at the next save.
TEST_F(LMConfigTest, AnOldHandEditedFileLoadsAsDescribed)
{
    ASSERT_TRUE(tessaly::test::writeFile(userFile(QStringLiteral("settings.xml")),
        tessaly::test::readFile(dataPath(QStringLiteral("odd-settings.xml")))));
    LMConfig config;
    ASSERT_TRUE(config.loadXml(QStringLiteral("settings.xml")));

    EXPECT_EQ(config.m_fileVersion, QStringLiteral("12.3.7"));
    EXPECT_TRUE(config.m_hasShowLayoutTips); // the file sets it after the version cleared it
    EXPECT_EQ(config.m_undoLevel, 60);
    EXPECT_EQ(config.m_recentFileNum, 0);
    EXPECT_EQ(config.m_recentCloudFileNum, 1000);
    EXPECT_EQ(config.m_mouseSensitive, 0.0f);
    EXPECT_EQ(config.m_windowPos, QRect(QPoint(-1600, -40), QPoint(-1601, 859)));
    EXPECT_EQ(config.m_noteDlgPos, QRect());
    EXPECT_EQ(config.m_mathDlgPos, QRect(QPoint(0, 0), QPoint(199, -1)));
    EXPECT_EQ(config.m_quickActions, QStringList({ "Undo", "", "Save" }));
    EXPECT_EQ(config.m_fontColors, QStringList({ "" }));
    EXPECT_EQ(config.m_customKey, QStringList({ "1111" }));
    EXPECT_FALSE(config.m_workDay[1]);
    EXPECT_TRUE(config.m_workDay[2]);
    EXPECT_EQ(config.m_printMargins[0], 10);
    EXPECT_EQ(config.m_customMarginsF[0][0], -6);
    EXPECT_EQ(config.m_customMarginsF[0][1], 3.25);
    EXPECT_EQ(config.m_customMarginsF[0][2], -6); // empty attribute: not read
    EXPECT_EQ(config.m_customMarginsF[0][3], 0); // unreadable: 0
    EXPECT_EQ(config.m_expUnit, 0);
    EXPECT_EQ(config.m_langID, 2);
    EXPECT_EQ(config.m_dateFormat, QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(config.m_formatUserSetMask, 0x1u);
    EXPECT_EQ(config.m_uiThemeIndex, 0u);
    EXPECT_EQ(config.m_applyTextPaste, 0u);
    EXPECT_EQ(config.m_printXSheet, 0);
    EXPECT_EQ(config.m_hSpacing, 12);
    EXPECT_EQ(config.m_proxyPassword, QStringLiteral("legacy-secret"));

    ASSERT_TRUE(config.save(QStringLiteral("settings.xml")));
    EXPECT_FALSE(anyFileHolds("legacy-secret"));
    EXPECT_EQ(store.entries.value(QStringLiteral("ProxyPassword")), QStringLiteral("legacy-secret"));
}
