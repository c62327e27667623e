// Merging a shared theme set from a local folder into the user's custom
// theme files.
#include "themetesting.h"

#include "lmconfig.h"
#include "lmdocument.h"
#include "theme.h"
#include "themeeffect.h"
#include "thememanager.h"
#include "themeshape.h"
#include "themetext.h"

#include "testfiles.h"

#include <QDomDocument>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const char* const kLocalThemes = R"(<?xml version="1.0" encoding="utf-8"?>
<Themes Version="13.0.16">
    <Theme ID="10001" Rainbow="1" Effect="0" Name="Local"><ThemeColor V="1"/><ThemeEffect V="10011"/><ThemeText V="1"/><ThemeShape V="1"/><Extra/></Theme>
    <Theme ID="10002" Rainbow="0" Effect="0" Name="Gone cloud" IsCloudTheme="1"><ThemeColor V="1"/></Theme>
    <Theme ID="10003" Rainbow="0" Effect="0" Name="Own"><ThemeColor V="1"/></Theme>
    <Theme ID="10004" Rainbow="0" Effect="0" Name="Gone too" IsCloudTheme="2"><ThemeColor V="1"/></Theme>
</Themes>
)";

const char* const kSharedThemes = R"(<?xml version="1.0" encoding="utf-8"?>
<Themes Version="13.0.16">
    <Theme ID="10001" Rainbow="2" Effect="1" Name="Shared"><ThemeColor V="3"/><ThemeEffect V="10021"/><ThemeText V="10022"/><ThemeShape V="10023"/></Theme>
    <Theme ID="10009" IsCloudTheme="8888" Name="Skipped"/>
    <Theme ID="10010"><ThemeColor V="2"/></Theme>
    <Theme ID="1111" Name="Key"><ThemeColor V="2"/></Theme>
</Themes>
)";

class ThemeMergeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        themetest::resetManager();
        m_customKey = LMDocument::s_config.m_customKey;
        LMDocument::s_config.m_customKey = QStringList { QStringLiteral("1111") };
        m_local = ThemeManager::themeFolder();
        m_shared = themetest::tempFolder();
    }
    void TearDown() override
    {
        themetest::resetManager();
        LMDocument::s_config.m_customKey = m_customKey;
    }

    QDomElement localRoot(const QString& name)
    {
        m_document = QDomDocument();
        m_document.setContent(tessaly::test::readFile(m_local + QLatin1Char('/') + name));
        return m_document.documentElement();
    }

    static QDomElement byID(const QDomElement& root, const QString& id)
    {
        for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (e.attribute(QStringLiteral("ID")) == id)
                return e;
        }
        return QDomElement();
    }

    ThemeManager& manager = LMDocument::s_themeManager;
    QStringList m_customKey;
    QString m_local;
    QString m_shared;
    QDomDocument m_document;
};

} // namespace

TEST_F(ThemeMergeTest, ThemesMergeWithOverwrite)
{
    themetest::writeData(m_local, QStringLiteral("PresetThemes.xml"), kLocalThemes);
    themetest::writeData(m_shared, QStringLiteral("PresetThemes.xml"), kSharedThemes);
    manager.m_customThemes.append(new Theme);
    manager.m_customThemes.mergeXml(m_shared, QStringLiteral("cloud"));

    EXPECT_EQ(manager.m_customThemes.m_mergedIDs, QStringList({ QStringLiteral("10001"), QStringLiteral("10010") }));
    EXPECT_EQ(manager.m_customThemes.themeAt(0)->m_mergeSources, QStringList { QStringLiteral("cloud") });
    const QDomElement root = localRoot(QStringLiteral("PresetThemes.xml"));
    QStringList ids;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        ids << e.attribute(QStringLiteral("ID"));
    // Replaced in place, own theme kept, missing cloud themes gone, new
    // themes and the "CustomKey" theme appended; "8888" skipped.
    EXPECT_EQ(ids,
        QStringList({ QStringLiteral("10001"), QStringLiteral("10003"), QStringLiteral("10010"),
            QStringLiteral("1111") }));
    const QDomElement replaced = root.firstChildElement();
    EXPECT_EQ(replaced.attribute(QStringLiteral("Name")), QStringLiteral("Shared"));
    EXPECT_EQ(replaced.attribute(QStringLiteral("Rainbow")), QStringLiteral("2"));
    EXPECT_EQ(replaced.attribute(QStringLiteral("IsCloudTheme")), QStringLiteral("1"));
    EXPECT_EQ(replaced.childNodes().size(), 4);
    EXPECT_EQ(replaced.firstChildElement(QStringLiteral("ThemeShape")).attribute(QStringLiteral("V")),
        QStringLiteral("10023"));
    // A theme without "Rainbow" after one with 2 is written with 0.
    EXPECT_EQ(byID(root, QStringLiteral("10010")).attribute(QStringLiteral("Rainbow")), QStringLiteral("0"));

    // What was written reads back as a theme list.
    Themes read;
    ASSERT_TRUE(read.parse(m_local + QStringLiteral("/PresetThemes.xml")));
    EXPECT_EQ(read.themeByID(10001)->m_effThemeID, 10021);
}

TEST_F(ThemeMergeTest, ThemesMergeWithoutOverwriteAndCustomKeyTwin)
{
    themetest::writeData(m_local, QStringLiteral("PresetThemes.xml"), kLocalThemes);
    QByteArray shared = kSharedThemes;
    shared.replace("ID=\"1111\"", "ID=\"10003\"");
    themetest::writeData(m_shared, QStringLiteral("PresetThemes.xml"), shared);
    LMDocument::s_config.m_customKey = QStringList { QStringLiteral("10003") };
    manager.m_overwriteOnMerge = false;
    manager.m_customThemes.append(new Theme);
    manager.m_customThemes.mergeXml(m_shared + QLatin1Char('/'), QStringLiteral("cloud"));

    EXPECT_TRUE(manager.m_customThemes.m_mergedIDs.contains(QStringLiteral("10001")));
    EXPECT_FALSE(manager.m_customThemes.m_mergedIDs.contains(QStringLiteral("10003")));
    const QDomElement root = localRoot(QStringLiteral("PresetThemes.xml"));
    const QDomElement kept = root.firstChildElement();
    EXPECT_EQ(kept.attribute(QStringLiteral("Name")), QStringLiteral("Local"));
    EXPECT_FALSE(kept.firstChildElement(QStringLiteral("Extra")).isNull());
    int twins = 0;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        twins += e.attribute(QStringLiteral("ID")) == QLatin1String("10003");
    EXPECT_EQ(twins, 2);
}

TEST_F(ThemeMergeTest, FirstMergeOnANewMachineCreatesTheFiles)
{
    themetest::writeData(m_shared, QStringLiteral("PresetThemes.xml"), kSharedThemes);
    themetest::writeData(m_shared, QStringLiteral("PresetThemeTexts.xml"),
        tessaly::test::readFile(themetest::dataPath(QStringLiteral("golden/texts/basic/input.xml"))));
    themetest::writeData(m_shared, QStringLiteral("PresetThemeShape.xml"),
        tessaly::test::readFile(themetest::dataPath(QStringLiteral("golden/shapes/current/input.xml"))));
    themetest::writeData(m_shared, QStringLiteral("PresetThemeEffects.xml"),
        tessaly::test::readFile(themetest::dataPath(QStringLiteral("golden/effects/inherit/input.xml"))));
    // Empty lists and no local files.
    manager.m_customThemes.mergeXml(m_shared, QStringLiteral("cloud"));
    manager.m_customTexts.mergeXml(m_shared, QStringLiteral("cloud"));
    manager.m_customShapes.mergeXml(m_shared);
    manager.m_customEffects.mergeXml(m_shared);

    Themes themes;
    ASSERT_TRUE(themes.parse(m_local + QStringLiteral("/PresetThemes.xml")));
    EXPECT_EQ(themes.count(), 3);
    ThemeTexts texts;
    ASSERT_TRUE(texts.parse(m_local + QStringLiteral("/PresetThemeTexts.xml")));
    EXPECT_EQ(texts.count(), 3);
    ThemeShapes shapes;
    ASSERT_TRUE(shapes.parse(m_local + QStringLiteral("/PresetThemeShape.xml")));
    EXPECT_EQ(shapes.count(), 2);
    ThemeEffects effects;
    ASSERT_TRUE(effects.parse(m_local + QStringLiteral("/PresetThemeEffects.xml")));
    EXPECT_EQ(effects.count(), 1);
}

TEST_F(ThemeMergeTest, SchemesSurviveTheRoundTrip)
{
    // The downloaded schemes, read with their own readers...
    const QString effectsIn = themetest::dataPath(QStringLiteral("golden/effects/inherit/input.xml"));
    const QString shapesIn = themetest::dataPath(QStringLiteral("golden/shapes/current/input.xml"));
    const QString textsIn = themetest::dataPath(QStringLiteral("golden/texts/basic/input.xml"));
    themetest::writeData(m_shared, QStringLiteral("PresetThemeEffects.xml"), tessaly::test::readFile(effectsIn));
    themetest::writeData(m_shared, QStringLiteral("PresetThemeShape.xml"), tessaly::test::readFile(shapesIn));
    themetest::writeData(m_shared, QStringLiteral("PresetThemeTexts.xml"), tessaly::test::readFile(textsIn));
    manager.m_customEffects.mergeXml(m_shared);
    manager.m_customShapes.mergeXml(m_shared);
    manager.m_customTexts.mergeXml(m_shared, QString());

    // ...equal what the merged local files give: text-box slots, rainbow
    // and spacing included.
    // Effect schemes compare in their written form.
    auto rewritten = [](const QString& path) {
        ThemeEffects effects;
        effects.parse(path);
        const QString out = themetest::tempFolder() + QStringLiteral("/e.xml");
        effects.saveTo(out, false);
        return tessaly::test::readFile(out);
    };
    const QByteArray mergedEffects = rewritten(m_local + QStringLiteral("/PresetThemeEffects.xml"));
    EXPECT_EQ(mergedEffects, rewritten(effectsIn));
    EXPECT_TRUE(mergedEffects.contains("Rainbow=\"2\"")) << mergedEffects.constData();
    ThemeShapes shapes, shapesExpected;
    shapes.parse(m_local + QStringLiteral("/PresetThemeShape.xml"));
    shapesExpected.parse(shapesIn);
    ASSERT_EQ(shapes.count(), shapesExpected.count());
    for (int i = 0; i < shapes.count(); ++i)
        EXPECT_TRUE(shapes.shpThemeAt(i)->isSame(*shapesExpected.shpThemeAt(i))) << i;
    EXPECT_EQ(shapes.shpThemeAt(0)->m_hSpace[0], 12);
    ThemeTexts texts, textsExpected;
    texts.parse(m_local + QStringLiteral("/PresetThemeTexts.xml"));
    textsExpected.parse(textsIn);
    ASSERT_EQ(texts.count(), textsExpected.count());
    for (int i = 0; i < texts.count(); ++i)
        EXPECT_TRUE(texts.textThemeAt(i)->isSameInTheme(*textsExpected.textThemeAt(i))) << i;
}

TEST_F(ThemeMergeTest, OverwriteSwitchForSchemes)
{
    const QString shapesIn = themetest::dataPath(QStringLiteral("golden/shapes/current/input.xml"));
    QByteArray local = tessaly::test::readFile(shapesIn);
    local.replace("Name=\"Mine\"", "Name=\"Local name\"");
    local.replace("Style=\"303\"", "Style=\"7\"");
    themetest::writeData(m_local, QStringLiteral("PresetThemeShape.xml"), local);
    themetest::writeData(m_shared, QStringLiteral("PresetThemeShape.xml"), tessaly::test::readFile(shapesIn));

    manager.m_overwriteOnMerge = false;
    manager.m_customShapes.mergeXml(m_shared);
    ThemeShapes kept;
    kept.parse(m_local + QStringLiteral("/PresetThemeShape.xml"));
    ASSERT_EQ(kept.count(), 2);
    EXPECT_EQ(kept.shpThemeAt(0)->m_topicStyle[0], 7);

    manager.m_overwriteOnMerge = true;
    manager.m_customShapes.mergeXml(m_shared);
    ThemeShapes replaced;
    replaced.parse(m_local + QStringLiteral("/PresetThemeShape.xml"));
    ASSERT_EQ(replaced.count(), 2);
    EXPECT_EQ(replaced.shpThemeAt(0)->m_topicStyle[0], 303);
    EXPECT_EQ(replaced.shpThemeAt(0)->m_name, QStringLiteral("Local name"));
}

TEST_F(ThemeMergeTest, WrongRootOrUnreadableSetLeavesTheLocalFile)
{
    themetest::writeData(m_local, QStringLiteral("PresetThemes.xml"), kLocalThemes);
    themetest::writeData(m_local, QStringLiteral("PresetThemeTexts.xml"), "<ThemeTexts/>");
    themetest::writeData(m_shared, QStringLiteral("PresetThemes.xml"), "<NotThemes><Theme ID=\"5\"/></NotThemes>");
    themetest::writeData(m_shared, QStringLiteral("PresetThemeTexts.xml"), "<ThemeTexts><ThemeText");
    manager.m_customThemes.mergeXml(m_shared, QStringLiteral("cloud"));
    manager.m_customTexts.mergeXml(m_shared, QStringLiteral("cloud"));
    EXPECT_EQ(tessaly::test::readFile(m_local + QStringLiteral("/PresetThemes.xml")), QByteArray(kLocalThemes));
    EXPECT_EQ(tessaly::test::readFile(m_local + QStringLiteral("/PresetThemeTexts.xml")), QByteArray("<ThemeTexts/>"));
}

TEST_F(ThemeMergeTest, LinkedSharedFileIsNotFollowed)
{
    themetest::writeData(m_local, QStringLiteral("PresetThemes.xml"), kLocalThemes);
    const QString outside = themetest::tempFolder() + QStringLiteral("/outside.xml");
    themetest::writeData(themetest::tempFolder(), QStringLiteral("unused"), "");
    QFile::remove(outside);
    {
        QFile file(outside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kSharedThemes);
    }
    ASSERT_TRUE(QFile::link(outside, m_shared + QStringLiteral("/PresetThemes.xml")));
    manager.m_customThemes.mergeXml(m_shared, QStringLiteral("cloud"));
    EXPECT_EQ(tessaly::test::readFile(m_local + QStringLiteral("/PresetThemes.xml")), QByteArray(kLocalThemes));
}

TEST_F(ThemeMergeTest, FontSchemesMergeByID)
{
    themetest::writeData(m_local, QStringLiteral("PresetThemeTexts.xml"), R"(<?xml version="1.0" encoding="utf-8"?>
<ThemeTexts Version="13.0.16">
    <ThemeText ID="10003" Name="Local name"><FontSchemeLst><FontScheme FontName="Old" FontSize="9"/></FontSchemeLst></ThemeText>
</ThemeTexts>
)");
    // The second shared scheme has three entries after one with ten: its
    // other entries are the defaults, not the first scheme's.
    themetest::writeData(m_shared, QStringLiteral("PresetThemeTexts.xml"),
        tessaly::test::readFile(themetest::dataPath(QStringLiteral("golden/texts/basic/input.xml"))));
    manager.m_customTexts.mergeXml(m_shared, QStringLiteral("cloud"));

    ThemeTexts merged;
    ASSERT_TRUE(merged.parse(m_local + QStringLiteral("/PresetThemeTexts.xml")));
    ASSERT_EQ(merged.count(), 3); // 10003 replaced in place, 1 and the unnamed one appended
    const ThemeText* replaced = merged.textThemeAt(0);
    EXPECT_EQ(replaced->m_id, 10003);
    EXPECT_EQ(replaced->m_name, QStringLiteral("Local name"));
    EXPECT_EQ(replaced->m_entries[0].family, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(replaced->m_entries[5], ThemeTextFmt());
    EXPECT_EQ(merged.textThemeAt(1)->m_id, 1);
    EXPECT_EQ(merged.textThemeAt(1)->m_entries[9].flags, 32u);
}
