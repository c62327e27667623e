// Colour schemes applied to formats: refreshing theme colours, moving
// colours to a branch's accent, and the rainbow's choice of accent.
#include "themetesting.h"

#include "lmshapeformat.h"
#include "lmtextformat.h"
#include "themerainbow.h"

#include <gtest/gtest.h>

using themetest::accent;

using themetest::plainFormat;
using themetest::themeColour;

TEST(ThemeColor, PaletteStepsByLightness)
{
    const ThemeColor scheme = themetest::makeScheme(1);
    EXPECT_EQ(scheme.colorIndex(QColor(Qt::white)), 0);
    EXPECT_EQ(scheme.colorIndex(QColor(Qt::black)), 7);
    EXPECT_EQ(scheme.m_percent[1][1], 21); // dark: tints
    EXPECT_EQ(scheme.m_percent[0][1], -17); // light: shades
    EXPECT_EQ(scheme.m_percent[6][1], 80); // middle
    EXPECT_EQ(scheme.m_percent[6][6], -50);
    const LMColor cell = scheme.getColorByPos(11, 6);
    EXPECT_EQ(cell.themeIndex(), 12);
    EXPECT_EQ(scheme.getColorByIdx(84).themeIndex(), 0);
    EXPECT_EQ(scheme.getColorByIdx(-1).color(), QColor(Qt::white));
}

TEST(ThemeColor, BranchLevelsMovePlainColoursToTheBranchAccent)
{
    const ThemeColor scheme = themetest::makeScheme(1);
    LMShapeFormat format = plainFormat();
    scheme.applyShapeFmt(format, 3, false);
    EXPECT_EQ(format.fill.stops[0].second.color(), accent(4));
    EXPECT_EQ(format.fill.stops[0].second.themeIndex(), 6);
    EXPECT_EQ(format.line.lineFill.stops[0].second.color(), accent(4));
    EXPECT_EQ(format.shadow.m_color.themeIndex(), 6);

    LMShapeFormat userFill = plainFormat();
    userFill.quickMask = 0x4000;
    scheme.applyShapeFmt(userFill, 3, false);
    EXPECT_EQ(userFill.fill.stops[0].second.color(), QColor(1, 2, 3));
    EXPECT_EQ(userFill.line.lineFill.stops[0].second.color(), accent(4));

    LMShapeFormat neutral = plainFormat();
    neutral.fill.stops[0].second = themeColour(scheme, 2);
    scheme.applyShapeFmt(neutral, 5, false);
    EXPECT_EQ(neutral.fill.stops[0].second.themeIndex(), 2);
    EXPECT_EQ(neutral.fill.stops[0].second.color(), QColor(Qt::black));

    LMShapeFormat ten = plainFormat();
    LMShapeFormat zero = plainFormat();
    scheme.applyShapeFmt(ten, 10, false);
    scheme.applyShapeFmt(zero, 0, false);
    EXPECT_EQ(ten.fill.stops[0].second, zero.fill.stops[0].second);

    LMShapeFormat direct = plainFormat();
    scheme.applyShapeFmt(direct, -13, false);
    EXPECT_EQ(direct.fill.stops[0].second.color(), accent(1));

    LMShapeFormat refreshOnly = plainFormat();
    scheme.applyShapeFmt(refreshOnly, -1, false);
    EXPECT_EQ(refreshOnly.fill.stops[0].second.color(), QColor(1, 2, 3));
    EXPECT_EQ(refreshOnly.fill.stops[0].second.themeIndex(), 0);
}

TEST(ThemeColor, TextColoursFollowOnlyAccents)
{
    const ThemeColor scheme = themetest::makeScheme(1);
    LMTextFormat format;
    format.m_mask = 0;
    format.m_color = themeColour(scheme, 7);
    scheme.applyTextFmt(format, 12, false);
    EXPECT_EQ(format.m_color.themeIndex(), 5);
    EXPECT_EQ(format.m_color.color(), accent(3));
    EXPECT_EQ(format.m_charFmt.foreground().color(), accent(3));

    format.m_color = themeColour(scheme, 7);
    scheme.applyTextFmt(format, -1, false);
    EXPECT_EQ(format.m_color.color(), accent(5));

    format.m_color = LMColor(QColor(9, 9, 9));
    scheme.applyTextFmt(format, 4, false);
    EXPECT_EQ(format.m_color.color(), QColor(9, 9, 9));
    EXPECT_EQ(format.m_color.themeIndex(), 0);
}

TEST(ThemeColor, RainbowChoosesTheAccentOfEachBranch)
{
    struct Case
    {
        int kind;
        int mode;
        int within;
        int number;
        int begin;
        int end;
        QVector<int> levels;
        QVector<int> accents;
    };
    const Case cases[] = {
        { 1, 0, 0, 10, -1, -1, { 0, 1, 9, 10 }, { 1, 2, 10, 2 } },
        { 1, 0, 1, 10, -1, -1, { 0, 1, 9, 10 }, { 1, 2, 10, 1 } },
        { 1, 1, 0, -1, 4, 6, { 0, 1, 2, 3, 4 }, { 1, 4, 5, 6, 4 } },
        { 1, 1, 0, -1, 8, 3, { 1, 2 }, { 8, 8 } },
        { 3, 1, 0, -1, 1, -1, { 0, 1, 2, 3 }, { 1, 2, 3, 2 } },
    };
    const ThemeColor scheme = themetest::makeScheme(1);
    for (const Case& c : cases) {
        ThemeRainbow rainbow;
        rainbow.m_rainbow = c.kind;
        rainbow.m_mode = c.mode;
        rainbow.m_mainIdeaWithin = c.within;
        rainbow.m_number = c.number;
        rainbow.m_begin = c.begin;
        rainbow.m_end = c.end;
        for (int i = 0; i < c.levels.size(); ++i) {
            LMShapeFormat format = plainFormat();
            scheme.applyShapeFmtWithRainbow(format, rainbow, c.levels[i], false);
            EXPECT_EQ(format.fill.stops[0].second.color(), accent(c.accents[i]))
                << "kind " << c.kind << " mode " << c.mode << " level " << c.levels[i];
        }
    }
}

TEST(ThemeColor, RainbowCustomColoursKeepTheThemeIndex)
{
    const ThemeColor scheme = themetest::makeScheme(1);
    ThemeRainbow rainbow;
    rainbow.m_rainbow = 1;
    rainbow.m_mode = 2;
    rainbow.m_count = 3;
    rainbow.m_customColors = { QColor(1, 0, 0), QColor(2, 0, 0), QColor(3, 0, 0) };
    const int expected[] = { 1, 2, 3, 2 };
    for (int level = 0; level < 4; ++level) {
        LMShapeFormat format = plainFormat();
        scheme.applyShapeFmtWithRainbow(format, rainbow, level, false);
        EXPECT_EQ(format.fill.stops[0].second.color(), QColor(expected[level], 0, 0)) << level;
        EXPECT_EQ(format.fill.stops[0].second.themeIndex(), 0);
    }

    // Forced, the theme overrides the user's fill but keeps a neutral.
    ThemeRainbow plain;
    plain.setRainbow(1);
    LMShapeFormat user = plainFormat();
    user.quickMask = 0x4000;
    scheme.applyShapeFmtWithRainbow(user, plain, 2, true);
    EXPECT_EQ(user.fill.stops[0].second.color(), accent(3)); // branch 2: the second accent after the centre
    LMShapeFormat neutral = plainFormat();
    neutral.fill.stops[0].second = themeColour(scheme, 2);
    scheme.applyShapeFmtWithRainbow(neutral, plain, 2, true);
    EXPECT_EQ(neutral.fill.stops[0].second.themeIndex(), 2);
}

TEST(ThemeRainbow, SwitchingTheKindResetsItsSettings)
{
    ThemeRainbow rainbow;
    rainbow.m_mode = 2;
    rainbow.m_count = 2;
    rainbow.m_customColors = { QColor(Qt::red), QColor(Qt::green) };
    rainbow.m_mainIdeaWithin = 1;
    rainbow.setRainbow(2);
    EXPECT_EQ(rainbow.m_mode, 0);
    EXPECT_EQ(rainbow.m_number, 10);
    EXPECT_EQ(rainbow.m_count, 2);
    EXPECT_EQ(rainbow.m_customColors.size(), 2);
    EXPECT_EQ(rainbow.m_mainIdeaWithin, 0);
    rainbow.setRainbow(3);
    EXPECT_EQ(rainbow.m_mode, 1);
    EXPECT_EQ(rainbow.m_begin, 1);
}
