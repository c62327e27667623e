// The theme record and the theme list: the element forms, the list file,
// IDs, adding, removing and the default theme.
#include "themetesting.h"

#include "lmconfig.h"
#include "lmdocument.h"
#include "lmfilepathmanager.h"
#include "theme.h"
#include "xmlparser.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

Theme* makeTheme(int id, int clr, int eff, int text, int shp, unsigned rainbow = 0)
{
    auto* theme = new Theme;
    theme->m_id = id;
    theme->m_clrThemeID = clr;
    theme->m_effThemeID = eff;
    theme->m_textThemeID = text;
    theme->m_shpThemeID = shp;
    theme->m_rainbow = rainbow;
    return theme;
}

QDomElement firstElement(QDomDocument& document, const QByteArray& xml)
{
    document.setContent(xml);
    return document.documentElement();
}

} // namespace

TEST(ThemeRecord, TreeElementReadsAttributesAndSchemeChildren)
{
    QDomDocument document;
    Theme theme;
    ASSERT_TRUE(theme.parse(firstElement(document,
        "<Theme ID=\"10002\" Rainbow=\"2\" Effect=\"1\" IsCloudTheme=\"1\">"
        "<ThemeColor V=\"7\"/><ThemeEffect V=\"10003\"/><ThemeText V=\"\"/><Other V=\"5\"/>"
        "<ThemeShape V=\"4\"/><ThemeShape V=\"9\"/></Theme>")));
    EXPECT_EQ(theme.m_id, 10002);
    EXPECT_EQ(theme.m_rainbow, 2u);
    EXPECT_EQ(theme.m_effect, 1u);
    EXPECT_EQ(theme.m_isCloudTheme, 1);
    EXPECT_TRUE(theme.m_name.isEmpty()); // a missing name reads as empty
    EXPECT_EQ(theme.m_clrThemeID, 7);
    EXPECT_EQ(theme.m_effThemeID, 10003);
    EXPECT_EQ(theme.m_textThemeID, 0); // empty "V" keeps the value
    EXPECT_EQ(theme.m_shpThemeID, 9); // a later child of the same name wins
    EXPECT_FALSE(Theme().parse(QDomElement()));
}

TEST(ThemeRecord, CloudMarker8888LeavesSchemeIDs)
{
    QDomDocument document;
    Theme theme;
    theme.m_effThemeID = 3;
    ASSERT_TRUE(theme.parse(firstElement(document,
        "<Theme ID=\"50\" Name=\"N\" Rainbow=\"1\" IsCloudTheme=\"8888\"><ThemeEffect V=\"10\"/></Theme>")));
    EXPECT_EQ(theme.m_id, 50);
    EXPECT_EQ(theme.m_name, QStringLiteral("N"));
    EXPECT_EQ(theme.m_rainbow, 1u);
    EXPECT_EQ(theme.m_effThemeID, 3);
}

TEST(ThemeRecord, StreamFormReadsWhatTheStreamWriterWrote)
{
    Theme source;
    source.m_id = 10007;
    source.m_name = QStringLiteral("Mine\x0b");
    source.m_rainbow = 3;
    source.m_effect = 1;
    source.m_isCloudTheme = 2;
    source.m_clrThemeID = 5;
    source.m_effThemeID = 10008;
    source.m_textThemeID = 10009;
    source.m_shpThemeID = 10010;
    QByteArray bytes;
    {
        XmlStreamWriter writer(&bytes);
        writer.writeStartDocument();
        source.saveTo(writer);
        writer.writeEndDocument();
    }
    QXmlStreamReader reader(bytes);
    reader.readNextStartElement();
    Theme read;
    ASSERT_TRUE(read.parse(reader));
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(read.m_name, QStringLiteral("Mine")); // the control character is dropped
    read.m_name = source.m_name;
    EXPECT_TRUE(read == source);
    EXPECT_EQ(read.m_isCloudTheme, 2);
}

TEST(ThemeRecord, StreamFormWithoutAttributesLeavesTheReader)
{
    QXmlStreamReader reader(QByteArray("<Theme><ThemeColor V=\"3\"/></Theme>"));
    reader.readNextStartElement();
    Theme theme;
    EXPECT_FALSE(theme.parse(reader));
    EXPECT_EQ(reader.name(), QLatin1String("Theme"));
    EXPECT_EQ(theme.m_clrThemeID, 0);
    // Without "Name" the stream form keeps the old name.
    QXmlStreamReader named(QByteArray("<Theme ID=\"4\"/>"));
    named.readNextStartElement();
    EXPECT_TRUE(theme.parse(named));
    EXPECT_EQ(theme.m_name, QStringLiteral("Corvane"));
}

TEST(ThemeRecord, CopiesLeaveMergeListsBehind)
{
    Theme source;
    source.m_mergedIDs << QStringLiteral("1");
    source.m_mergeSources << QStringLiteral("cloud");
    source.m_id = 12;
    Theme copy(source);
    EXPECT_TRUE(copy.m_mergedIDs.isEmpty());
    EXPECT_EQ(copy.m_id, 12);
    Theme target;
    target.m_mergeSources << QStringLiteral("kept");
    target = source;
    EXPECT_EQ(target.m_mergeSources, QStringList { QStringLiteral("kept") });
}

TEST(ThemeList, FileRoundTripKeepsEveryTheme)
{
    const QString path = themetest::tempFolder() + QStringLiteral("/PresetThemes.xml");
    Themes list;
    list.append(makeTheme(40, 1, 1, 1, 1, 1));
    list.append(makeTheme(10005, 2, 10001, 10002, 10003, 3));
    list.themeAt(1)->m_name.clear();
    list.themeAt(1)->m_isCloudTheme = 1;
    list.themeAt(1)->m_effect = 1;
    ASSERT_TRUE(list.saveTo(path));

    Themes read;
    ASSERT_TRUE(read.parse(path));
    ASSERT_EQ(read.count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(*read.themeAt(i) == *list.themeAt(i)) << i;
        EXPECT_EQ(read.themeAt(i)->m_isCloudTheme, list.themeAt(i)->m_isCloudTheme);
    }
    EXPECT_GE(Themes::s_themeMaxID, 10005u);

    themetest::writeData(themetest::tempFolder(), QStringLiteral("x.xml"), "<Other/>");
    Themes other;
    EXPECT_FALSE(other.parse(themetest::tempFolder() + QStringLiteral("/missing.xml")));
    EXPECT_EQ(other.count(), 0);
}

TEST(ThemeList, NegativeIDIsWrittenUnsignedAndReadsAsZero)
{
    const QString path = themetest::tempFolder() + QStringLiteral("/t.xml");
    Themes list;
    list.append(makeTheme(-1, 0, 0, 0, 0));
    ASSERT_TRUE(list.saveTo(path));
    QDomDocument document;
    ASSERT_TRUE(LMFilePathManager::loadXmlFile(document, path));
    EXPECT_EQ(document.documentElement().firstChildElement().attribute(QStringLiteral("ID")),
        QStringLiteral("4294967295"));
    Themes read;
    ASSERT_TRUE(read.parse(path));
    EXPECT_EQ(read.themeAt(0)->m_id, 0);
}

TEST(ThemeList, PositionLookups)
{
    Themes list;
    EXPECT_EQ(list[0], nullptr);
    list.append(makeTheme(1, 0, 0, 0, 0));
    list.append(makeTheme(2, 0, 0, 0, 0));
    list.themeAt(1)->m_name = QStringLiteral("Two");
    EXPECT_EQ(list[-1], list.themeAt(0));
    EXPECT_EQ(list[5], list.themeAt(0));
    EXPECT_EQ(list.themeAt(-1), nullptr);
    EXPECT_EQ(list.themeIdx(2), 1);
    EXPECT_EQ(list.themeIdx(3), -1);
    EXPECT_EQ(list.themeByName(QStringLiteral("Two")), list.themeAt(1));
    EXPECT_EQ(list.themeByName(QStringLiteral("two")), nullptr);
}

TEST(ThemeIDs, APHashAndCustomStart)
{
    EXPECT_EQ(APHash("abc"), 511219427u);
    EXPECT_EQ(APHash("a"), 97u);
    EXPECT_EQ(APHash(""), 0u);
    // A byte of 0x80 or more enters as a negative value.
    EXPECT_NE(APHash("\xc3\xa9"), APHash("\x43\x29"));
    EXPECT_GT(newCustomThemeID(), 10000u);
    EXPECT_EQ(newCustomThemeID(), newCustomThemeID());
}

TEST(ThemeIDs, UniqueIDsAndTheCounter)
{
    Themes list;
    Themes::s_themeMaxID = 9999;
    const unsigned first = list.uqThemeID(true);
    EXPECT_EQ(Themes::s_themeMaxID, 20000u);
    EXPECT_EQ(first, newCustomThemeID());
    Themes::s_themeMaxID = 10000;
    list.uqThemeID(true);
    EXPECT_EQ(Themes::s_themeMaxID, 10001u);

    auto* a = makeTheme(0, 1, 1, 1, 1);
    auto* b = makeTheme(0, 2, 1, 1, 1);
    EXPECT_EQ(list.apendTheme(a, true), 0);
    EXPECT_EQ(list.apendTheme(b, true), 0);
    EXPECT_EQ(unsigned(b->m_id), unsigned(a->m_id) + 1);
}

TEST(ThemeList, AppendingAnEqualThemeGivesTheListedID)
{
    Themes list;
    EXPECT_EQ(list.apendTheme(nullptr, true), -1);
    list.append(makeTheme(10020, 1, 2, 3, 4));
    Theme twin = *list.themeAt(0);
    twin.m_id = 0;
    twin.m_name = QStringLiteral("Other");
    twin.m_isCloudTheme = 1;
    EXPECT_EQ(list.apendTheme(&twin, true), 10020);
    EXPECT_EQ(list.count(), 1);
}

TEST(ThemeList, RemovingKeepsPresetIDs)
{
    Themes list;
    list.append(makeTheme(10000, 0, 0, 0, 0));
    list.append(makeTheme(10001, 0, 0, 0, 0));
    list.append(makeTheme(40, 0, 0, 0, 0));
    list.remove(10000);
    list.remove(40);
    EXPECT_EQ(list.count(), 3);
    list.remove(10001);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.themeByID(10001), nullptr);
}

TEST(ThemeList, UsedCounts)
{
    Themes list;
    EXPECT_EQ(list.effectUsedCount(1), 0);
    list.append(makeTheme(1, 0, 5, 6, 7));
    list.append(makeTheme(2, 0, 5, 8, 7));
    EXPECT_EQ(list.effectUsedCount(5), 2);
    EXPECT_EQ(list.textUsedCount(6), 1);
    EXPECT_EQ(list.shapeUsedCount(7), 2);
    EXPECT_EQ(list.shapeUsedCount(6), 0);
}

TEST(ThemeList, DefaultThemeFollowsTheSettings)
{
    Themes list;
    EXPECT_EQ(list.defaultTheme(), nullptr);
    list.append(makeTheme(10, 0, 0, 0, 0));
    list.append(makeTheme(40, 0, 0, 0, 0));
    list.append(makeTheme(66, 0, 0, 0, 0));
    LMConfig& config = LMDocument::s_config;
    const LMConfig saved(config);
    struct Case
    {
        int current;
        unsigned ui;
        int light;
        int dark;
        int expected;
    };
    const Case cases[] = {
        { 66, 0, 40, 66, 66 }, // the chosen default wins
        { 99, 0, 40, 66, 10 }, // an unknown chosen default: the first theme
        { -1, 0, 40, 66, 40 }, // light skin
        { -1, 2, 40, 66, 66 }, // dark skin
        { -1, 1, 40, 66, 10 }, // any other skin: no search
        { -1, 0, 99, 66, 10 }, // an unknown light default
    };
    for (const Case& c : cases) {
        config.m_curDefaultTheme = c.current;
        config.m_uiThemeIndex = c.ui;
        config.m_lightDefaultTheme = c.light;
        config.m_darkDefaultTheme = c.dark;
        ASSERT_NE(list.defaultTheme(), nullptr);
        EXPECT_EQ(list.defaultTheme()->m_id, c.expected) << c.current << " " << c.ui;
    }
    config.m_curDefaultTheme = saved.m_curDefaultTheme;
    config.m_uiThemeIndex = saved.m_uiThemeIndex;
    config.m_lightDefaultTheme = saved.m_lightDefaultTheme;
    config.m_darkDefaultTheme = saved.m_darkDefaultTheme;
}

TEST(ThemeList, AssignCopiesAndLeavesHeldThemes)
{
    Themes source;
    source.append(makeTheme(10030, 1, 2, 3, 4));
    Themes target;
    auto* held = makeTheme(10040, 0, 0, 0, 0);
    target.append(held);
    target.assign(source);
    ASSERT_EQ(target.count(), 1);
    EXPECT_NE(target.themeAt(0), source.themeAt(0));
    EXPECT_TRUE(*target.themeAt(0) == *source.themeAt(0));
    EXPECT_EQ(held->m_id, 10040); // still alive: the caller's now
    delete held;
}
