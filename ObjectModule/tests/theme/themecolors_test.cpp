// Colour schemes: palette classes, panel positions, moving colours to one
// base colour, the scheme list with its file, IDs and colour pool.
#include "themetesting.h"

#include "lmtextformat.h"
#include "themerainbow.h"

#include "testfiles.h"

#include <QDomDocument>

#include <gtest/gtest.h>

using themetest::accent;
using themetest::plainFormat;
using themetest::themeColour;

TEST(ThemeColor, LightnessClassesAtTheirLimits)
{
    struct Case
    {
        int grey;
        short firstStep;
    };
    // 49 and below tint a little, above 200 shade, in between both.
    const Case cases[] = { { 49, 21 }, { 50, 80 }, { 200, 80 }, { 201, -17 } };
    for (const Case& c : cases) {
        QColor colors[12];
        colors[0] = QColor(Qt::white);
        colors[1] = QColor(Qt::black);
        for (int k = 2; k < 12; ++k)
            colors[k] = QColor(c.grey, c.grey, c.grey);
        const ThemeColor scheme(QStringLiteral("grey"), colors, 12);
        EXPECT_EQ(scheme.m_percent[2][1], c.firstStep) << c.grey;
        // Every cell is what its recorded percentage makes of the base.
        for (int step = 1; step < ThemeColor::kSteps; ++step) {
            LMColor again;
            again.setTintColor(colors[2], scheme.m_percent[2][step], 3);
            EXPECT_EQ(scheme.getColorByPos(2, step).color(), again.color()) << c.grey << " step " << step;
        }
    }
}

TEST(ThemeColor, PanelPositions)
{
    const ThemeColor scheme = themetest::makeScheme(1);
    EXPECT_EQ(scheme.panelColorIndex(QColor(Qt::white)), 0);
    EXPECT_EQ(scheme.panelColorIndex(QColor(Qt::black)), 1);
    EXPECT_EQ(scheme.panelColorIndex(accent(1)), 2);
    EXPECT_EQ(scheme.panelColorIndex(scheme.getColorByPos2(4, 3)), 3 * 12 + 4);
    struct Case
    {
        QColor color;
        int oldLayout;
        int newLayout;
    };
    const Case cases[] = {
        { QColor(0x70, 0x30, 0xA0), 96, 96 },
        { QColor(0xC0, 0x00, 0x00), 85, 86 },
        { QColor(0x00, 0x20, 0x60), 95, -1 },
        { QColor(0x01, 0x02, 0x03), -1, -1 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scheme.newPanelColorIndex(c.color, true), c.oldLayout) << qPrintable(c.color.name());
        EXPECT_EQ(scheme.newPanelColorIndex(c.color, false), c.newLayout) << qPrintable(c.color.name());
    }
}

TEST(ThemeColor, MovingColoursToOneBaseColour)
{
    const ThemeColor scheme = themetest::makeScheme(1);
    LMShapeFormat format = plainFormat();
    format.fill.stops[0].second = themeColour(scheme, 5);
    format.line.lineFill.stops[0].second = themeColour(scheme, 6);
    scheme.shapeFmtColorCol(format, 7);
    EXPECT_EQ(format.fill.stops[0].second.themeIndex(), 8);
    EXPECT_EQ(format.fill.stops[0].second.color(), accent(6));
    EXPECT_EQ(format.line.lineFill.stops[0].second.themeIndex(), 6); // only index 5 moves
    EXPECT_EQ(format.shadow.m_color.themeIndex(), 0);

    const LMShapeFormat before = format;
    scheme.shapeFmtColorCol(format, 12);
    EXPECT_EQ(format, before);

    LMPaint paint;
    paint.setSolidColor(themeColour(scheme, 9));
    scheme.fillFmtColorCol(paint, -1);
    EXPECT_EQ(paint.stops[0].second.themeIndex(), 9);
    scheme.fillFmtColorCol(paint, 2);
    EXPECT_EQ(paint.stops[0].second.themeIndex(), 3);

    LMTextFormat text;
    text.m_color = LMColor(QColor(5, 5, 5));
    scheme.textFmtColorCol(text, 3);
    EXPECT_EQ(text.m_color.themeIndex(), 0);
    text.m_color = themeColour(scheme, 12);
    scheme.textFmtColorCol(text, 3);
    EXPECT_EQ(text.m_color.color(), accent(2));
}

TEST(ThemeColor, GradientStopsKeepTheirOwnPercentages)
{
    const ThemeColor scheme = themetest::makeScheme(1);
    LMShapeFormat format;
    QVector<LMPaint::ColorStop> stops;
    for (int i = 0; i < 3; ++i) {
        LMColor color;
        color.setTintColor(scheme.baseColor(3 + i), 20 * (i + 1), 4 + i);
        stops.append({ float(i) / 2, color });
    }
    format.fill.setGradient(LMPaint::PT_Linear, stops, 0, 0);
    scheme.applyShapeFmt(format, 2, false);
    ASSERT_EQ(format.fill.stops.size(), 3);
    for (int i = 0; i < 3; ++i) {
        LMColor expected;
        expected.setTintColor(accent(3), 20 * (i + 1), 5);
        EXPECT_EQ(format.fill.stops[i].second.color(), expected.color()) << i;
        EXPECT_EQ(format.fill.stops[i].second.tint(), 20 * (i + 1));
    }
}

TEST(ThemeColor, LevelsThatNameNothingOnlyRefresh)
{
    const ThemeColor scheme = themetest::makeScheme(1);
    ThemeRainbow rainbow;
    rainbow.setRainbow(1);
    for (int level : { -2, -10, -23, -1000 }) {
        LMShapeFormat format = plainFormat();
        // A line still on the accent of another scheme is brought up to date.
        format.line.lineFill.stops[0].second = themeColour(scheme, 7);
        format.line.lineFill.stops[0].second.m_color = QColor(1, 1, 1);
        scheme.applyShapeFmt(format, level, false);
        EXPECT_EQ(format.fill.stops[0].second.color(), QColor(1, 2, 3)) << level;
        EXPECT_EQ(format.line.lineFill.stops[0].second.color(), accent(5)) << level;
        LMShapeFormat viaRainbow = plainFormat();
        scheme.applyShapeFmtWithRainbow(viaRainbow, rainbow, level, true);
        EXPECT_EQ(viaRainbow.fill.stops[0].second.color(), QColor(1, 2, 3)) << level;
    }
}

TEST(ThemeColors, FileRoundTripAppendsAndKeepsTheLargestID)
{
    const QString path = themetest::tempFolder() + QStringLiteral("/PresetThemeColors.xml");
    ThemeColors::s_colorPool = { QColor(1, 2, 3), QColor(4, 5, 6) };
    {
        ThemeColors list;
        ThemeColor* first = new ThemeColor(themetest::makeScheme(40));
        first->m_name.clear();
        list.append(first);
        list.append(new ThemeColor(themetest::makeScheme(0)));
        ASSERT_TRUE(list.saveTo(path));
    }
    QDomDocument written;
    ASSERT_TRUE(written.setContent(tessaly::test::readFile(path)));
    const QDomElement firstElement
        = written.documentElement().firstChildElement(QStringLiteral("ThemeColor"));
    EXPECT_FALSE(firstElement.hasAttribute(QStringLiteral("Name")));
    EXPECT_EQ(firstElement.nextSiblingElement().attribute(QStringLiteral("ID")), QStringLiteral("0"));
    EXPECT_EQ(written.documentElement().attribute(QStringLiteral("Version")), QStringLiteral("13.0.16"));

    ThemeColors::s_clrThemeMaxID = 100;
    ThemeColors::s_colorPool.clear();
    ThemeColors list;
    ASSERT_TRUE(list.parse(path));
    ASSERT_TRUE(list.parse(path)); // a second read appends
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(ThemeColors::s_clrThemeMaxID, 100u); // never decreases
    EXPECT_EQ(ThemeColors::s_colorPool.size(), 2); // the pool fills once
    ThemeColor expected = themetest::makeScheme(40);
    expected.m_name.clear();
    EXPECT_EQ(*list.clrThemeAt(0), expected);
    EXPECT_EQ(list.clrThemeByID(40 + 65536), list.clrThemeAt(0)); // IDs are 16 bits
    EXPECT_EQ(list.clrThemeIndex(0), 1);
    EXPECT_EQ(list.clrThemeByName(QStringLiteral("test")), list.clrThemeAt(1));
    EXPECT_EQ(list[5], list.clrThemeAt(0));
    EXPECT_EQ(list.clrThemeAt(4), nullptr);

    // Missing and damaged files change nothing.
    EXPECT_FALSE(list.parse(path + QStringLiteral(".none")));
    const QString broken = themetest::tempFolder() + QStringLiteral("/broken.xml");
    ASSERT_TRUE(tessaly::test::writeFile(broken, "<ThemeColors><ThemeColor ID='9'>"));
    EXPECT_FALSE(list.parse(broken));
    EXPECT_EQ(list.count(), 4);
    ThemeColors::s_colorPool.clear();
}

TEST(ThemeColors, SchemesReadTheirAccentsAndKeepTheNeutrals)
{
    QDomDocument document;
    ASSERT_TRUE(document.setContent(
        QStringLiteral("<ThemeColor ID='7' NameU='U'><ColorScheme Accent1='#112233' Accent2='#445566'/>"
                       "<ColorScheme Accent2='#778899' Accent3=''/></ThemeColor>")));
    ThemeColor scheme;
    ASSERT_TRUE(scheme.parse(document.documentElement()));
    EXPECT_EQ(scheme.m_id, 7);
    EXPECT_TRUE(scheme.m_name.isEmpty());
    EXPECT_EQ(scheme.m_nameU, QStringLiteral("U"));
    EXPECT_EQ(scheme.baseColor(0), QColor(Qt::white));
    EXPECT_EQ(scheme.baseColor(1), QColor(Qt::black));
    EXPECT_EQ(scheme.baseColor(2), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(scheme.baseColor(3), QColor(0x77, 0x88, 0x99)); // the later element wins
    EXPECT_FALSE(scheme.baseColor(4).isValid());
    EXPECT_FALSE(scheme.parse(QDomElement()));
}

TEST(ThemeColors, NewIDsSkipThoseTheListHolds)
{
    ThemeColors list;
    list.append(new ThemeColor(themetest::makeScheme(5)));
    list.append(new ThemeColor(themetest::makeScheme(6)));
    ThemeColors::s_clrThemeMaxID = 5;
    EXPECT_EQ(list.uqClrThemeID(), 7u);
    EXPECT_EQ(ThemeColors::s_clrThemeMaxID, 8u);
    EXPECT_EQ(list.uqClrThemeID(), 8u);

    // IDs are 16 bits; a negative one does not move the allocation.
    const QString path = themetest::tempFolder() + QStringLiteral("/ids.xml");
    ASSERT_TRUE(tessaly::test::writeFile(path, "<C><ThemeColor ID='-3'/><ThemeColor ID='70000'/></C>"));
    ThemeColors::s_clrThemeMaxID = 20;
    ThemeColors read;
    ASSERT_TRUE(read.parse(path));
    EXPECT_EQ(read.clrThemeAt(0)->m_id, -3);
    EXPECT_EQ(read.clrThemeAt(1)->m_id, short(70000 - 65536));
    EXPECT_EQ(ThemeColors::s_clrThemeMaxID, unsigned(70000 - 65536));
}

TEST(ThemeColors, RandomPoolColours)
{
    ThemeColors::s_colorPool.clear();
    EXPECT_EQ(ThemeColors::getRandColorFromPool(true, false), QColor(Qt::white));
    EXPECT_EQ(ThemeColors::getRandColorFromPool(false, true), QColor(Qt::white));

    // Ten colours or fewer: the whole pool even when the last ten should go.
    ThemeColors::s_colorPool = { QColor(1, 1, 1), QColor(2, 2, 2) };
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(ThemeColors::s_colorPool.contains(ThemeColors::getRandColorFromPool(i == 0, true)));

    ThemeColors::s_colorPool.clear();
    for (int i = 0; i < 12; ++i)
        ThemeColors::s_colorPool.append(QColor(i, 0, 0));
    for (int i = 0; i < 50; ++i)
        EXPECT_LT(ThemeColors::getRandColorFromPool(false, true).red(), 2);
    ThemeColors::s_colorPool.clear();
}
