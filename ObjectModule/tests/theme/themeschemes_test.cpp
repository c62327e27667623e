// Effect, font and shape schemes and theme geometries.
#include "lmdocument.h"
#include "lmshapeformat.h"
#include "lmtextformat.h"
#include "themeeffect.h"
#include "themegeometry.h"
#include "themeshape.h"
#include "themetext.h"

#include "lmpath.h"
#include "lmpathseglist.h"

#include <QDomDocument>

#include <gtest/gtest.h>

TEST(ThemeEffect, SlotsByTypeLayoutAndLevel)
{
    struct Case
    {
        unsigned int type;
        unsigned int layout;
        unsigned int level;
        int slot;
    };
    const Case cases[] = {
        { 28, 32, 7, 7 }, // clamped to level 3 under the circle layout
        { 27, 6, 0, 0 },
        { 29, 30, 2, 14 },
        { 29, 31, 1, 9 },
        { 30, 6, 1, 16 },
        { 36, 6, 0, 20 },
        { 36, 6, 1, 21 },
        { 36, 6, 9, 23 },
        { 43, 6, 0, 25 },
        { 43, 6, 1, 26 },
        { 43, 6, 2, 27 },
        { 35, 6, 1, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThemeEffect::shapeSlot(c.type, c.layout, c.level), c.slot) << c.type << " " << c.level;
    EXPECT_EQ(ThemeEffect::textSlot(37, 4), 7);
    EXPECT_EQ(ThemeEffect::textSlot(33, 2), 2);
}

TEST(ThemeEffect, UserChoicesSurviveUnlessForced)
{
    ThemeEffect effect;
    LMShapeFormat& slot = effect.m_shapeFmts[1];
    slot.fill.setSolidColor(LMColor(QColor(10, 20, 30)));
    slot.line.lineFill.setSolidColor(LMColor(QColor(40, 50, 60)));
    slot.shadow.m_mode = 1;
    slot.handDrawn.m_style = 2;

    LMShapeFormat format;
    format.fill.setSolidColor(LMColor(QColor(Qt::red)));
    format.quickMask = 0x0001;
    effect.applyShapeFmt(format, 28, 6, 1, false);
    EXPECT_EQ(format.fill.stops[0].second.color(), QColor(Qt::red));
    EXPECT_EQ(format.line.lineFill.stops[0].second.color(), QColor(40, 50, 60));
    EXPECT_EQ(format.shadow.m_mode, 1);
    EXPECT_EQ(format.handDrawn.m_style, 2);

    effect.applyShapeFmt(format, 28, 6, 1, true);
    EXPECT_EQ(format.fill.stops[0].second.color(), QColor(10, 20, 30));
    EXPECT_EQ(format.quickMask, 0u);

    // Colour only: a forced user fill colour goes, a user shadow stays.
    LMShapeFormat colours;
    colours.fill.setSolidColor(LMColor(QColor(Qt::red)));
    colours.shadow.m_mode = 3;
    colours.shadow.m_color = LMColor(QColor(1, 1, 1));
    colours.quickMask = 0x0001 | 0x0002;
    ThemeEffect::s_onlyColor = true;
    effect.applyShapeFmt(colours, 28, 6, 1, true);
    ThemeEffect::s_onlyColor = false;
    EXPECT_EQ(colours.fill.stops[0].second.color(), QColor(10, 20, 30));
    EXPECT_EQ(colours.shadow.m_color.color(), QColor(1, 1, 1));
    EXPECT_EQ(colours.shadow.m_mode, 3);
}

TEST(ThemeEffect, TextColourAndBackground)
{
    ThemeEffect effect;
    effect.m_textColors[7] = LMColor(QColor(11, 22, 33));
    LMTextFormat format;
    format.m_mask = 0;
    effect.applyTextColor(format, 37, 4, false);
    EXPECT_EQ(format.m_color.color(), QColor(11, 22, 33));
    EXPECT_FALSE(format.m_charFmt.hasProperty(QTextFormat::BackgroundBrush));

    format.m_charFmt.setBackground(QBrush(Qt::yellow));
    effect.applyTextColor(format, 37, 4, false);
    EXPECT_EQ(format.m_charFmt.background().color().alpha(), 0); // replaced by the transparent theme colour

    LMTextFormat user;
    user.m_mask = 0x400;
    user.m_color = LMColor(QColor(Qt::red));
    effect.applyTextColor(user, 37, 4, false);
    EXPECT_EQ(user.m_color.color(), QColor(Qt::red));
}

TEST(ThemeShape, ResolvingStylesByLayout)
{
    ThemeShape scheme;
    for (int i = 0; i < 4; ++i) {
        scheme.m_topicStyle[i] = 10 + i;
        scheme.m_fishStyle[i] = 410 + i;
        scheme.m_timeStyle[i] = 20 + i;
        scheme.m_orgStyle[i] = 30 + i;
    }
    for (int i = 0; i < 3; ++i) {
        scheme.m_connStyle[i] = 100 + i;
        scheme.m_connThickness[i] = 1.5f + i;
    }
    struct Case
    {
        unsigned int type;
        unsigned int layout;
        unsigned int level;
        int conn;
        int shape;
        float thickness;
    };
    const Case cases[] = {
        { 28, 23, 1, 0, 411, 0 },
        { 28, 17, 1, 4, 21, 0 },
        { 28, 1, 1, 4, 31, 0 },
        { 28, 25, 1, 0, 11, 0 },
        { 27, 18, 0, 0, 20, 0 },
        { 36, 6, 2, 101, 0, 2.5f },
        { 36, 6, 1, 100, 0, 1.5f },
        { 36, 6, 5, 102, 0, 3.5f },
        { 36, 41, 2, 13, 0, 0 },
    };
    for (const Case& c : cases) {
        ThemeShape::ShapeStyle style;
        scheme.applyShapeTheme(style, c.type, c.layout, c.level);
        EXPECT_EQ(style.connStyle, c.conn) << c.type << " " << c.layout << " " << c.level;
        EXPECT_EQ(style.shapeStyle, c.shape) << c.type << " " << c.layout << " " << c.level;
        EXPECT_FLOAT_EQ(style.thickness, c.thickness);
    }
    ThemeShape::ShapeStyle relation;
    relation.thickness = 9;
    scheme.m_relationStyle = 103;
    scheme.m_pathText = 2;
    scheme.applyShapeTheme(relation, 37, 6, 1);
    EXPECT_EQ(relation.shapeStyle, 103);
    EXPECT_EQ(relation.pathText, 2u);
    EXPECT_FLOAT_EQ(relation.thickness, 9);
}

TEST(ThemeShape, ReadingTopicsCopiesTimeStylesOfTheFirstTwo)
{
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QStringLiteral(
        "<ThemeShape ID='7'><ShapeScheme><Floating/><Topic Style='3'/><Topic Style='4'/><Topic Style='5'/>"
        "<Topic Style='6' Time='9'/><Topic Style='99'/></ShapeScheme></ThemeShape>")));
    ThemeShape scheme;
    ASSERT_TRUE(scheme.parse(document.documentElement()));
    EXPECT_EQ(scheme.m_id, 7u);
    EXPECT_TRUE(scheme.m_name.isEmpty());
    EXPECT_EQ(scheme.m_timeStyle[0], 3);
    EXPECT_EQ(scheme.m_timeStyle[1], 4);
    EXPECT_EQ(scheme.m_timeStyle[2], 6);
    EXPECT_EQ(scheme.m_timeStyle[3], 9);
    EXPECT_EQ(scheme.m_topicStyle[3], 6); // the fifth topic changes nothing
    EXPECT_EQ(scheme.m_floatingFishStyle, 401);
    EXPECT_EQ(scheme.m_floatingTimeStyle, 6);
}

TEST(ThemeText, FontsGoWhereTheUserSetNothing)
{
    ThemeText scheme;
    scheme.m_entries[4].family = QStringLiteral("DejaVu Sans");
    scheme.m_entries[4].size = 21;
    scheme.m_entries[4].flags = 0x01 | 0x04;
    LMDocument::s_config.m_useDefaultFontSize = false;
    LMDocument::s_config.m_useDefaultFont = false;

    LMTextFormat format;
    format.m_mask = 0x20; // the user chose the family
    format.m_charFmt.setFontFamily(QStringLiteral("Mine"));
    scheme.applyTextFmt(format, 30, 1, false);
    EXPECT_EQ(format.m_charFmt.fontFamily(), QStringLiteral("Mine"));
    EXPECT_EQ(format.m_charFmt.fontPointSize(), 21);
    EXPECT_EQ(format.m_charFmt.fontWeight(), 75);
    EXPECT_EQ(format.m_charFmt.underlineStyle(), QTextCharFormat::SingleUnderline);

    scheme.applyTextFmt(format, 30, 1, true);
    EXPECT_EQ(format.m_charFmt.fontFamily(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(ThemeText::slotFor(43, 0), 8);
    EXPECT_EQ(ThemeText::slotFor(43, 2), 9);
    EXPECT_EQ(ThemeText::slotFor(29, 7), 3);
}

TEST(ThemeGeometry, FillAndLinePathsAndCopies)
{
    ThemeGeometry geometry;
    EXPECT_EQ(geometry.m_width, 200.0);
    LMPathSegList* outline = new LMPathSegList();
    outline->moveTo(QPointF(0, 0));
    outline->lineTo(QPointF(10, 0));
    LMPathSegList* fillOnly = new LMPathSegList();
    fillOnly->moveTo(QPointF(0, 0));
    fillOnly->lineTo(QPointF(5, 5));
    fillOnly->m_noLine = true;
    geometry.m_segLists << outline << nullptr << fillOnly;

    LMPath fill;
    EXPECT_FALSE(geometry.getFillPath(fill));
    EXPECT_EQ(fill.m_elements.size(), 4);
    LMPath line;
    geometry.getLinePath(line);
    EXPECT_EQ(line.m_elements.size(), 2);

    ThemeGeometry copy(geometry);
    EXPECT_EQ(copy.m_segLists.size(), 3); // the copy keeps the null entry
    ThemeGeometry assigned;
    assigned.assign(geometry);
    EXPECT_EQ(assigned.m_segLists.size(), 2); // assign drops it
    EXPECT_NE(assigned.m_segLists.first(), outline);

    QVector<LMPathSegList*> adopted = geometry.m_segLists;
    geometry.clear(false);
    EXPECT_TRUE(geometry.isEmpty());
    qDeleteAll(adopted);
}
