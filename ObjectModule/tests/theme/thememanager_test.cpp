// The theme manager: the preset set shipped in the Config folder, the
// user's custom files, the font file by language, unused schemes dropped on
// save and a failed save keeping the old files.
#include "themetesting.h"

#include "lmdocument.h"
#include "lmversion.h"
#include "theme.h"
#include "themeeffect.h"
#include "thememanager.h"
#include "themerainbow.h"
#include "unitutil.h"

#include "testfiles.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Two custom themes: 10005 uses effect 10011 (rainbow kind 0 in the file,
// theme kind 3) and preset effect 1; effect 10012 and font 10013 are used
// by no theme.
const char* const kCustomThemes = R"(<?xml version="1.0" encoding="utf-8"?>
<Themes Version="13.0.16">
    <Theme ID="10005" Rainbow="3" Effect="0" Name="Mine">
        <ThemeColor V="1"/><ThemeEffect V="10011"/><ThemeText V="10014"/><ThemeShape V="10015"/>
    </Theme>
    <Theme ID="10006" Rainbow="2" Effect="0" Name="Preset effect">
        <ThemeColor V="2"/><ThemeEffect V="1"/><ThemeText V="1"/><ThemeShape V="1"/>
    </Theme>
</Themes>
)";

const char* const kCustomEffects = R"(<?xml version="1.0" encoding="utf-8"?>
<ThemeEffects Version="13.0.16">
    <ThemeEffect ID="10011" Name="Used">
        <MapEffect>
            <ShapeFormat QuickMask="0"><FillFormat Type="Solid"><Color V="#ff000000" ThemeColor="3"/></FillFormat></ShapeFormat>
        </MapEffect>
        <CircleEffect>
            <ShapeFormat QuickMask="0"><FillFormat Type="Solid"><Color V="#ff000000" ThemeColor="7"/></FillFormat></ShapeFormat>
        </CircleEffect>
        <RainbowEffect Rainbow="0" MainIdeaWithin="0" ForceApply="0"/>
    </ThemeEffect>
    <ThemeEffect ID="10012" Name="Unused"/>
</ThemeEffects>
)";

const char* const kCustomTexts = R"(<?xml version="1.0" encoding="utf-8"?>
<ThemeTexts Version="13.0.16">
    <ThemeText ID="10013" Name="Unused"/>
    <ThemeText ID="10014" Name="Used"><FontSchemeLst><FontScheme FontName="DejaVu Sans" FontSize="30"/></FontSchemeLst></ThemeText>
</ThemeTexts>
)";

const char* const kCustomShapes = R"(<?xml version="1.0" encoding="utf-8"?>
<ThemeShapes Version="13.0.16">
    <ThemeShape ID="10015" Name="Used"/>
</ThemeShapes>
)";

class ThemeManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        themetest::resetManager();
        m_langID = LMVersion::s_langID;
        m_font = UnitUtil::s_templateFontName;
    }
    void TearDown() override
    {
        themetest::resetManager();
        LMVersion::s_langID = m_langID;
        UnitUtil::s_templateFontName = m_font;
    }

    static void writeCustom(const QString& folder)
    {
        themetest::writeData(folder, QStringLiteral("PresetThemes.xml"), kCustomThemes);
        themetest::writeData(folder, QStringLiteral("PresetThemeEffects.xml"), kCustomEffects);
        themetest::writeData(folder, QStringLiteral("PresetThemeTexts.xml"), kCustomTexts);
        themetest::writeData(folder, QStringLiteral("PresetThemeShape.xml"), kCustomShapes);
    }

    ThemeManager& manager = LMDocument::s_themeManager;
    int m_langID = 0;
    QString m_font;
};

} // namespace

TEST_F(ThemeManagerTest, ShippedPresetSetLoads)
{
    manager.load();
    EXPECT_NE(manager.themeByID(40), nullptr);
    EXPECT_NE(manager.themeByID(66), nullptr);
    // The settings' light and dark defaults and the fallbacks of a page
    // whose theme is missing are shipped too.
    for (unsigned id : { 73u, 74u, 88u, 91u })
        EXPECT_NE(manager.themeByID(id), nullptr) << id;
    // Every scheme that a shipped theme names is shipped too.
    for (const Theme* theme : qAsConst(manager.m_themes.m_themeList)) {
        EXPECT_NE(theme->colorTheme(), nullptr) << theme->m_id;
        EXPECT_NE(theme->effectTheme(), nullptr) << theme->m_id;
        EXPECT_NE(theme->textTheme(), nullptr) << theme->m_id;
        EXPECT_NE(theme->shpTheme(), nullptr) << theme->m_id;
    }
    // The shape-style catalogue reaches the preset and the custom shapes.
    EXPECT_FALSE(manager.m_shapes.m_shapeStyles.isEmpty());
    EXPECT_EQ(manager.m_customShapes.m_shapeStyles.size(), manager.m_shapes.m_shapeStyles.size());
    EXPECT_EQ(manager.m_customShapes.m_textBoxShapes.size(), manager.m_shapes.m_textBoxShapes.size());
    EXPECT_FALSE(manager.m_customShapes.m_fishBones.isEmpty());
    EXPECT_FALSE(manager.m_customShapes.m_summaries.isEmpty());
    EXPECT_NE(manager.defaultColorTheme(), nullptr);
}

TEST_F(ThemeManagerTest, FontFileFollowsTheInterfaceLanguage)
{
    struct Case
    {
        int langID;
        const char* family;
    };
    const Case cases[] = { { 0, "Liberation Sans" }, { 3, "Noto Sans CJK JP" }, { 4, "Noto Sans CJK SC" },
        { 5, "Noto Sans CJK SC" }, { 10, "Noto Sans CJK KR" }, { 7, "Liberation Sans" } };
    for (const Case& c : cases) {
        themetest::resetManager();
        LMVersion::s_langID = c.langID;
        manager.load();
        ASSERT_NE(manager.m_texts.textThemeAt(0), nullptr) << c.langID;
        EXPECT_EQ(manager.m_texts.textThemeAt(0)->m_entries[0].family, QLatin1String(c.family)) << c.langID;
        // The template font follows entry 0 of the first scheme.
        EXPECT_EQ(UnitUtil::s_templateFontName, QLatin1String(c.family)) << c.langID;
    }
}

TEST_F(ThemeManagerTest, EmptyConfigKeepsTheTemplateFont)
{
    UnitUtil::s_templateFontName = QStringLiteral("Kept");
    manager.loadFrom(themetest::tempFolder(), themetest::tempFolder());
    EXPECT_EQ(UnitUtil::s_templateFontName, QStringLiteral("Kept"));
    EXPECT_EQ(manager.m_themes.count(), 0);
}

TEST_F(ThemeManagerTest, SecondLoadReadsNothing)
{
    const QString custom = ThemeManager::themeFolder();
    writeCustom(custom);
    manager.load();
    const int presets = manager.m_themes.count();
    const int themes = manager.m_customThemes.count();
    ASSERT_EQ(themes, 2);
    QFile::remove(custom + QStringLiteral("/PresetThemes.xml"));
    manager.load();
    EXPECT_EQ(manager.m_customThemes.count(), themes);
    EXPECT_EQ(manager.m_themes.count(), presets);
}

TEST_F(ThemeManagerTest, LoadRepairsCustomRainbowsAndDropsUnusedSchemes)
{
    const QString custom = ThemeManager::themeFolder();
    writeCustom(custom);
    manager.load();
    const ThemeEffect* used = manager.m_customEffects.effThemeByID(10011);
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->rainbow()->m_rainbow, 3); // follows its custom theme
    // A preset effect scheme that a custom theme uses is not touched.
    EXPECT_EQ(manager.m_effects.effThemeByID(1)->rainbow()->m_rainbow, 1);
    EXPECT_EQ(manager.m_customEffects.effThemeByID(10012), nullptr);
    EXPECT_EQ(manager.m_customTexts.textThemeByID(10013), nullptr);
    EXPECT_NE(manager.m_customTexts.textThemeByID(10014), nullptr);

    // What was written reads back the same, the circle format of its own
    // included (it is not written as "Inherit").
    themetest::resetManager();
    manager.load();
    ThemeEffect* reread = manager.m_customEffects.effThemeByID(10011);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(manager.m_customEffects.count(), 1);
    EXPECT_EQ(manager.m_customThemes.count(), 2);
    const QByteArray file = tessaly::test::readFile(custom + QStringLiteral("/PresetThemeEffects.xml"));
    EXPECT_TRUE(file.contains("ThemeColor=\"7\"")) << file.constData();
}

// Every start used to rewrite the four custom files, repaired or not; a
// start that finds nothing to repair now leaves them as they are.
TEST_F(ThemeManagerTest, StartWithNothingToRepairLeavesTheFilesAlone)
{
    const QString custom = ThemeManager::themeFolder();
    // A prefixed attribute name is read as it stands, and the comment and
    // layout would not survive a rewrite.
    const char* const themes = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- kept -->\n"
                               "<Themes Version=\"13.0.16\"><Theme ID=\"10006\" Rainbow=\"2\" x:Note=\"1\">"
                               "<ThemeColor V=\"2\"/><ThemeEffect V=\"1\"/><ThemeText V=\"1\"/><ThemeShape V=\"1\"/>"
                               "</Theme></Themes>\n";
    themetest::writeData(custom, QStringLiteral("PresetThemes.xml"), themes);
    themetest::writeData(custom, QStringLiteral("PresetThemeEffects.xml"), "<ThemeEffects/>");
    themetest::writeData(custom, QStringLiteral("PresetThemeTexts.xml"), "<ThemeTexts/>");
    themetest::writeData(custom, QStringLiteral("PresetThemeShape.xml"), "<ThemeShapes/>");
    manager.load();
    ASSERT_EQ(manager.m_customThemes.count(), 1);
    EXPECT_EQ(tessaly::test::readFile(custom + QStringLiteral("/PresetThemes.xml")), QByteArray(themes));
    EXPECT_EQ(tessaly::test::readFile(custom + QStringLiteral("/PresetThemeEffects.xml")),
              QByteArray("<ThemeEffects/>"));
}

// A first start still creates the custom files.
TEST_F(ThemeManagerTest, StartWithoutCustomFilesCreatesThem)
{
    const QString custom = ThemeManager::themeFolder();
    const char* const names[] = { "PresetThemes.xml", "PresetThemeEffects.xml", "PresetThemeTexts.xml",
        "PresetThemeShape.xml" };
    for (const char* name : names)
        QFile::remove(custom + QLatin1Char('/') + QLatin1String(name));
    manager.load();
    for (const char* name : names)
        EXPECT_TRUE(QFile::exists(custom + QLatin1Char('/') + QLatin1String(name))) << name;
}

TEST_F(ThemeManagerTest, FailedSaveKeepsTheOldFiles)
{
    const QString custom = ThemeManager::themeFolder();
    writeCustom(custom);
    manager.load();
    const QByteArray before = tessaly::test::readFile(custom + QStringLiteral("/PresetThemes.xml"));
    ASSERT_FALSE(before.isEmpty());
    manager.m_customThemes.themeAt(0)->m_name = QString(4000, QLatin1Char('x'));
    {
        tessaly::test::FileSizeLimit limit(512);
        manager.saveCustom(false);
    }
    EXPECT_EQ(tessaly::test::readFile(custom + QStringLiteral("/PresetThemes.xml")), before);
}

TEST_F(ThemeManagerTest, LookupsAndGalleryIndex)
{
    manager.load();
    auto* custom = new Theme(*manager.m_themes.themeAt(1));
    custom->m_name = QStringLiteral("Custom twin");
    manager.m_customThemes.append(new Theme);
    manager.m_customThemes.append(custom);
    // The same ID in both lists: the lookup finds the preset theme, the
    // gallery index the custom position.
    EXPECT_EQ(manager.themeByID(unsigned(custom->m_id)), manager.m_themes.themeAt(1));
    EXPECT_EQ(manager.indexOf(custom), 10001);
    EXPECT_EQ(manager.indexOf(manager.m_themes.themeAt(2)), 2);
    Theme stranger;
    stranger.m_id = 777;
    EXPECT_EQ(manager.indexOf(&stranger), -1);
    EXPECT_EQ(manager.themeByID(777), nullptr);
    EXPECT_EQ(manager.effThemeByID(777), nullptr);
}

TEST_F(ThemeManagerTest, FixRainbowSwitchesOnlyADifferentKind)
{
    ThemeRainbow rainbow;
    rainbow.setRainbow(2);
    rainbow.m_number = 7;
    manager.fixRainbow(2, &rainbow);
    EXPECT_EQ(rainbow.m_number, 7);
    manager.fixRainbow(1, &rainbow);
    EXPECT_EQ(rainbow.m_rainbow, 1);
    manager.fixRainbow(1, nullptr);
}
