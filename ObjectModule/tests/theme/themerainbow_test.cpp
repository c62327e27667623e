// Rainbow colouring: the accent or custom colour each branch takes, damaged
// custom settings, and the rainbow's XML.
#include "themetesting.h"

#include "lmshapeformat.h"
#include "themerainbow.h"

#include <QDomDocument>

#include <gtest/gtest.h>

using themetest::accent;
using themetest::plainFormat;

namespace {
struct RainbowRow
{
    int kind;
    int mode;
    int within;
    int number;
    int begin;
    int end;
    int level;
    int accentNo; // 1 to 10 for "Accent1" to "Accent10"; 0: base colour `baseIndex`
    int baseIndex;
};
} // namespace

TEST(ThemeRainbow, RowsOfEveryKind)
{
    const RainbowRow rows[] = {
        // kind 0: the plain branch colouring
        { 0, -1, 0, -1, -1, -1, 0, 1, -1 },
        { 0, -1, 0, -1, -1, -1, 11, 2, -1 },
        // kinds 1 and 2 cycle alike
        { 2, 0, 0, 3, -1, -1, 4, 2, -1 },
        { 2, 0, 1, 3, -1, -1, 4, 2, -1 },
        { 1, 0, 0, 99, -1, -1, 10, 2, -1 }, // number clamped to 9
        { 1, 0, 1, -5, -1, -1, 7, 1, -1 }, // number clamped to 1
        // a range with the central topic in the cycle
        { 1, 1, 1, -1, 2, 4, 0, 2, -1 },
        { 1, 1, 1, -1, 2, 4, 3, 2, -1 },
        // the alternating range with the central topic inside
        { 3, 1, 1, -1, 9, -1, 1, 10, -1 },
        { 3, 1, 1, -1, 12, -1, 2, 9, -1 },
        // "b = level" rows keep to the twelve base colours
        { 1, 7, 0, -1, -1, -1, 3, 2, -1 },
        { 3, 0, 0, -1, -1, -1, 12, 0, 0 },
        { 7, 0, 0, -1, -1, -1, 13, 0, 1 },
        { 7, 0, 0, -1, -1, -1, -14, 0, 3 },
    };
    const ThemeColor scheme = themetest::makeScheme(1);
    for (const RainbowRow& r : rows) {
        ThemeRainbow rainbow;
        rainbow.m_rainbow = r.kind;
        rainbow.m_mode = r.mode;
        rainbow.m_mainIdeaWithin = r.within;
        rainbow.m_number = r.number;
        rainbow.m_begin = r.begin;
        rainbow.m_end = r.end;
        LMShapeFormat format = plainFormat();
        scheme.applyShapeFmtWithRainbow(format, rainbow, r.level, false);
        const QColor expected = r.accentNo > 0 ? accent(r.accentNo) : scheme.baseColor(r.baseIndex);
        EXPECT_EQ(format.fill.stops[0].second.color(), expected)
            << "kind " << r.kind << " mode " << r.mode << " level " << r.level;
    }
}

TEST(ThemeRainbow, CustomCountsFromDamagedFiles)
{
    const ThemeColor scheme = themetest::makeScheme(1);
    const QColor c1(1, 0, 0), c2(2, 0, 0);
    const QVector<QColor> two = { c1, c2 };
    struct Case
    {
        int kind;
        int count;
        QVector<QColor> colors;
        int within;
        QVector<QColor> expected; // levels 0 to 4
    };
    const Case cases[] = {
        // A count of 0 or below counts the colours held.
        { 1, 0, two, 0, { c1, c2, c2, c2, c2 } },
        { 1, -1, two, 1, { c1, c2, c1, c2, c1 } },
        // A count above the colours held wraps round them.
        { 1, 5, two, 1, { c1, c2, c1, c2, c1 } },
        { 2, 4, two, 0, { c1, c2, c1, c2, c2 } },
        // No custom colour: the plain accents.
        { 1, 3, {}, 0, { accent(1), accent(2), accent(3), accent(4), accent(5) } },
        { 3, 2, {}, 1, { accent(1), accent(2), accent(3), accent(4), accent(5) } },
        { 3, 2, { c1 }, 0, { c1, c1, c1, c1, c1 } },
    };
    for (const Case& c : cases) {
        ThemeRainbow rainbow;
        rainbow.m_rainbow = c.kind;
        rainbow.m_mode = 2;
        rainbow.m_count = c.count;
        rainbow.m_customColors = c.colors;
        rainbow.m_mainIdeaWithin = c.within;
        for (int level = 0; level < 5; ++level) {
            LMShapeFormat format = plainFormat();
            scheme.applyShapeFmtWithRainbow(format, rainbow, level, false);
            EXPECT_EQ(format.fill.stops[0].second.color(), c.expected[level])
                << "kind " << c.kind << " count " << c.count << " held " << c.colors.size() << " level "
                << level;
        }
    }
}

TEST(ThemeRainbow, KindsWriteTheirOwnSettings)
{
    struct Case
    {
        int kind;
        int mode;
        const char* child;
    };
    const Case cases[] = { { 0, -1, "Normal" }, { 1, 0, "Rainbow" }, { 2, 1, "MapRainbow" },
        { 3, 1, "Alternate" }, { 1, 2, "Rainbow" }, { 3, 2, "Alternate" } };
    for (const Case& c : cases) {
        ThemeRainbow rainbow;
        rainbow.m_rainbow = c.kind;
        rainbow.m_mode = c.mode;
        rainbow.m_number = 7;
        rainbow.m_begin = 3;
        rainbow.m_end = 6;
        rainbow.m_count = 2;
        rainbow.m_mainIdeaWithin = 1;
        rainbow.m_customColors = { QColor(0x11, 0x22, 0x33), QColor(0x44, 0x55, 0x66) };
        rainbow.m_normalColor = LMColor(QColor(9, 8, 7));
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("RainbowEffect"));
        rainbow.saveTo(document, element);
        EXPECT_EQ(element.firstChildElement().tagName(), QLatin1String(c.child));
        ThemeRainbow read;
        ASSERT_TRUE(read.parse(element));
        EXPECT_EQ(read.m_rainbow, c.kind);
        EXPECT_EQ(read.m_mainIdeaWithin, 1);
        EXPECT_EQ(read.m_mode, c.mode);
        if (c.kind == 0) {
            EXPECT_EQ(read.m_normalColor.color(), QColor(9, 8, 7));
        }
        if (c.mode == 0) {
            EXPECT_EQ(read.m_number, 7);
        }
        if (c.mode == 1) {
            EXPECT_EQ(read.m_begin, 3);
            EXPECT_EQ(read.m_end, c.kind == 3 ? -1 : 6); // the alternating range has no end
        }
        if (c.mode == 2) {
            EXPECT_EQ(read.m_count, 2);
            EXPECT_EQ(read.m_customColors, rainbow.m_customColors);
        }
    }

    // Alternating custom colours carry no count; they read back as two.
    ThemeRainbow alternate;
    alternate.m_rainbow = 3;
    alternate.m_mode = 2;
    alternate.m_customColors = { QColor(Qt::red), QColor(Qt::blue) };
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("RainbowEffect"));
    alternate.saveTo(document, element);
    EXPECT_FALSE(element.firstChildElement().firstChildElement().hasAttribute(QStringLiteral("Count")));
    ThemeRainbow read;
    read.parse(element);
    EXPECT_EQ(read.m_count, 2);
    EXPECT_EQ(read.m_customColors.size(), 2);
}

TEST(ThemeRainbow, ChildrenSayWhatTheyCarryWhateverTheKind)
{
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QStringLiteral(
        "<RainbowEffect Rainbow='3' MainIdeaWithin=''>"
        "<Rainbow RainbowMode='2'><CustomMode Count='3'><CustomColor Accent1='#010203' Accent2='' "
        "Accent3='#040506' Accent4='#070809'/></CustomMode><BasicMode><CycleNumber Number='4'/></BasicMode>"
        "</Rainbow><Unknown/></RainbowEffect>")));
    ThemeRainbow rainbow;
    rainbow.m_mainIdeaWithin = 5;
    ASSERT_TRUE(rainbow.parse(document.documentElement()));
    EXPECT_EQ(rainbow.m_rainbow, 3);
    EXPECT_EQ(rainbow.m_mainIdeaWithin, 5); // empty keeps the value
    EXPECT_EQ(rainbow.m_mode, 2);
    EXPECT_EQ(rainbow.m_number, 4);
    EXPECT_EQ(rainbow.m_count, 3);
    EXPECT_EQ(rainbow.m_customColors, (QVector<QColor> { QColor(1, 2, 3), QColor(4, 5, 6) }));
    EXPECT_FALSE(rainbow.parse(QDomElement()));
}

TEST(ThemeRainbow, AHugeCustomCountReadsOnlyTheColoursPresent)
{
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QStringLiteral(
        "<RainbowEffect><MapRainbow RainbowMode='2'><CustomMode Count='2147483647'>"
        "<CustomColor Accent7='#000007' Accent2='#000002' Accent02='#0000ff' Accentx='#0000ff' "
        "Accent0='#0000ff'/></CustomMode></MapRainbow></RainbowEffect>")));
    ThemeRainbow rainbow;
    ASSERT_TRUE(rainbow.parse(document.documentElement()));
    EXPECT_EQ(rainbow.m_count, 2147483647);
    EXPECT_EQ(rainbow.m_customColors, (QVector<QColor> { QColor(0, 0, 2), QColor(0, 0, 7) }));

    // Written back, only the colours held are written.
    QDomElement element = document.createElement(QStringLiteral("RainbowEffect"));
    rainbow.m_rainbow = 2;
    rainbow.saveTo(document, element);
    const QDomElement colours = element.firstChildElement().firstChildElement().firstChildElement();
    EXPECT_EQ(colours.attributes().count(), 2);
}
