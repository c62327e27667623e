#include "lmitem.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

LMColor rgba(int r, int g, int b, int a = 255)
{
    return LMColor(QColor(r, g, b, a));
}

LMPaint twoStops(LMPaint::FillType type)
{
    LMPaint paint;
    paint.setGradient(type, { { 0.2f, rgba(10, 20, 30, 40) }, { 0.8f, rgba(50, 60, 70, 80) } }, 45, 2);
    return paint;
}

} // namespace

TEST(FormatSetters, WidthOnAnObjectWithoutLineMakesItBlack)
{
    LMItem item;
    item.m_format.line.lineFill.clear();
    LMLineFormat source;
    source.weight = 3.5f;
    item.setLineFormat(source, 101);
    EXPECT_EQ(item.m_format.line.weight, 3.5f);
    EXPECT_EQ(item.m_format.line.lineFill.fillType, LMPaint::PT_Solid);
    EXPECT_EQ(item.m_format.line.lineFill.stops.at(0).second.color(), QColor(0, 0, 0));
    EXPECT_EQ(item.m_format.quickMask, 0x10u | 0x20u);
}

TEST(FormatSetters, PaintAloneSetsOnlyThePaintBit)
{
    LMItem item;
    item.m_format.line.lineFill.clear();
    LMLineFormat source;
    source.lineFill.setSolidColor(rgba(1, 2, 3));
    source.weight = 9;
    item.setLineFormat(source, 120);
    EXPECT_EQ(item.m_format.line.lineFill.stops.at(0).second.color(), QColor(1, 2, 3));
    EXPECT_EQ(item.m_format.line.weight, 1.0f);
    EXPECT_EQ(item.m_format.quickMask, 0x10u);
}

// One field of the source is copied; the table gives the field, the flag and
// the mask bit that marks it as set by the user.
TEST(FormatSetters, LineFlagsCopyOneFieldEach)
{
    LMLineFormat source;
    source.weight = 4;
    source.dash.pattern = 7;
    source.cap = 0x10;
    source.rounding = 6;
    source.beginArrow.type = 3;
    source.beginArrow.size = 5;
    source.endArrow.type = 9;
    source.endArrow.size = 8;
    struct Case
    {
        unsigned int flag;
        unsigned int mask;
        std::function<bool(const LMLineFormat&)> check;
    } cases[] = {
        { 100, 0xFF0, [&](const LMLineFormat& l) { return l == source; } },
        { 102, 0x40, [](const LMLineFormat& l) { return l.dash.pattern == 7 && l.weight == 1; } },
        { 103, 0x100, [](const LMLineFormat& l) { return l.cap == 0x10; } },
        { 104, 0x200, [](const LMLineFormat& l) { return l.rounding == 6; } },
        { 106, 0x80, [](const LMLineFormat& l) { return l.beginArrow.size == 5 && l.beginArrow.type == 0; } },
        { 107, 0x80,
            [](const LMLineFormat& l) { return l.beginArrow.type == 3 && l.beginArrow.size == 2.5; } },
        { 108, 0x80, [](const LMLineFormat& l) { return l.endArrow.size == 8 && l.endArrow.type == 0; } },
        { 109, 0x80, [](const LMLineFormat& l) { return l.endArrow.type == 9; } },
        { 110, 0x80, [](const LMLineFormat& l) { return l.beginArrow.type == 3 && l.endArrow.type == 9; } },
        { 490, 0x2000, [](const LMLineFormat& l) { return l.weight == 1; } },
        { 491, 0x1000, [](const LMLineFormat& l) { return l.weight == 4; } },
        { 493, 0x10000,
            [](const LMLineFormat& l) { return l.endArrow.type == 9 && l.endArrow.size == 2.5; } },
        { 494, 0x20000, [](const LMLineFormat& l) { return l.dash.pattern == 7; } },
        { 105, 0, [](const LMLineFormat& l) { return l == LMLineFormat(); } },
        { 99, 0, [](const LMLineFormat& l) { return l == LMLineFormat(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        LMShapeFormat target;
        LMOpeObject::setLineFormat(target, source, c.flag);
        EXPECT_TRUE(c.check(target.line));
        EXPECT_EQ(target.quickMask, c.mask);
    }
}

TEST(FormatSetters, GradientGeometryIsClampedAndWrapped)
{
    LMLineFormat source;
    source.lineFill = twoStops(LMPaint::PT_Linear);
    source.lineFill.direction = -370;
    LMShapeFormat target;
    target.line.lineFill = twoStops(LMPaint::PT_Linear);
    LMOpeObject::setLineFormat(target, source, 125);
    EXPECT_EQ(target.line.lineFill.direction, -10);

    source.lineFill = twoStops(LMPaint::PT_Radial);
    for (auto focus : { std::make_pair(130, 100), std::make_pair(-5, 0), std::make_pair(40, 40) }) {
        source.lineFill.focusX = short(focus.first);
        source.lineFill.focusY = short(focus.first);
        LMOpeObject::setLineFormat(target, source, 125);
        EXPECT_EQ(target.line.lineFill.focusX, focus.second);
        EXPECT_EQ(target.line.lineFill.focusY, focus.second);
    }

    // 126 first takes the source's type, so a linear source always copies
    // its angle.
    LMShapeFormat solid;
    solid.line.lineFill.setSolidColor(rgba(0, 0, 0));
    source.lineFill = twoStops(LMPaint::PT_Linear);
    source.lineFill.direction = 400;
    LMOpeObject::setLineFormat(solid, source, 126);
    EXPECT_EQ(solid.line.lineFill.fillType, LMPaint::PT_Linear);
    EXPECT_EQ(solid.line.lineFill.direction, 40);
}

TEST(FormatSetters, StopFieldsOfFill)
{
    LMPaint source = twoStops(LMPaint::PT_Linear);
    source.stops[1].first = 1.7f;
    struct Case
    {
        unsigned int flag;
        std::function<bool(const LMPaint&)> check;
    } cases[] = {
        // colour without alpha
        { 522, [](const LMPaint& p) { return p.stops[1].second.color() == QColor(50, 60, 70, 200); } },
        { 507, [](const LMPaint& p) { return p.stops[1].second.color() == QColor(50, 60, 70, 200); } },
        // position, clamped to 0..1
        { 622, [](const LMPaint& p) { return p.stops[1].first == 1.0f; } },
        // alpha only
        { 722, [](const LMPaint& p) { return p.stops[1].second.color() == QColor(5, 5, 5, 80); } },
        { 509, [](const LMPaint& p) { return p.stops[1].second.color() == QColor(5, 5, 5, 80); } },
        // a stop the target does not have changes nothing
        { 623, [](const LMPaint& p) { return p.stops.size() == 2 && p.stops[1].first == 0.5f; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        LMShapeFormat target;
        target.fill.setGradient(
            LMPaint::PT_Linear, { { 0.0f, rgba(1, 1, 1, 100) }, { 0.5f, rgba(5, 5, 5, 200) } }, 0, -1);
        LMOpeObject::setFillFormat(target, source, c.flag);
        EXPECT_TRUE(c.check(target.fill));
        EXPECT_EQ(target.quickMask, 0x1u);
    }
}

TEST(FormatSetters, FillFlagsThatLeaveTheFill)
{
    LMPaint hatch;
    hatch.setHatch(9, rgba(1, 1, 1), rgba(2, 2, 2));
    LMShapeFormat solid;
    solid.fill.setSolidColor(rgba(7, 7, 7));
    const LMPaint before = solid.fill;
    LMOpeObject::setFillFormat(solid, hatch, 505);
    EXPECT_EQ(solid.fill, before);
    EXPECT_EQ(solid.quickMask, 0x1u);

    LMShapeFormat target;
    target.fill.setHatch(3, rgba(1, 1, 1), rgba(2, 2, 2));
    LMOpeObject::setFillFormat(target, hatch, 505);
    EXPECT_EQ(target.fill.patternIndex, 9);

    LMShapeFormat branch;
    LMOpeObject::setFillFormat(branch, hatch, 495);
    EXPECT_EQ(branch.fill, hatch);
    EXPECT_EQ(branch.quickMask, 0x4000u);

    LMShapeFormat untouched;
    LMOpeObject::setFillFormat(untouched, hatch, 499);
    LMOpeObject::setFillFormat(untouched, hatch, 900);
    EXPECT_EQ(untouched.quickMask, 0u);

    LMShapeFormat gradient;
    gradient.fill = twoStops(LMPaint::PT_Radial);
    LMOpeObject::setFillFormat(gradient, hatch, 821);
    EXPECT_EQ(gradient.fill.fillType, LMPaint::PT_Solid);
    EXPECT_EQ(gradient.fill.stops.size(), 1);
    EXPECT_EQ(gradient.fill.stops[0].second.color(), QColor(10, 20, 30, 40));
}

TEST(FormatSetters, SetFormatDispatchesByRange)
{
    LMShapeFormat source;
    source.fill.setSolidColor(rgba(9, 9, 9));
    source.line.weight = 6;
    source.shadow.setPreShadow(2);

    LMItem item;
    item.setFormat(source, 495); // line range, which has no branch fill
    EXPECT_EQ(item.m_format.quickMask, 0u);
    item.setFormat(source, 500);
    EXPECT_EQ(item.m_format.fill, source.fill);
    item.setFormat(source, 101);
    EXPECT_EQ(item.m_format.line.weight, 6.0f);
    item.setFormat(source, 20);
    EXPECT_EQ(item.m_format.shadow, source.shadow);
    EXPECT_EQ(item.m_format.quickMask, 0x1u | 0x2u | 0x20u);
    item.setFormat(source, 900);
    item.setFormat(source, 19);
    EXPECT_EQ(item.m_format.quickMask, 0x1u | 0x2u | 0x20u);
}

TEST(FormatSetters, ShadowFlags)
{
    LMShadow source;
    source.setPreShadow(3);
    source.m_color = rgba(100, 110, 120, 60);
    source.m_scale = 90;
    struct Case
    {
        unsigned int flag;
        std::function<bool(const LMShadow&)> check;
    } cases[] = {
        { 20, [&](const LMShadow& s) { return s == source; } },
        { 21, [](const LMShadow& s) { return s.m_mode == 1 && s.m_blur == 4.0; } },
        { 22, [](const LMShadow& s) { return s.m_color.color() == QColor(100, 110, 120, 33); } },
        { 23, [](const LMShadow& s) { return s.m_color.color() == QColor(0, 0, 0, 60); } },
        { 24, [](const LMShadow& s) { return s.m_scale == 90; } },
        { 26, [](const LMShadow& s) { return s.m_blur == 5.0; } },
        { 27, [](const LMShadow& s) { return s.m_offset == QPointF(-3, 0); } },
        { 28, [](const LMShadow& s) { return s.m_offset == QPointF(0, 4); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        LMItem item;
        item.setShadowFormat(source, c.flag);
        EXPECT_TRUE(c.check(item.m_format.shadow));
        EXPECT_EQ(item.m_format.quickMask, 0x2u);
    }
    LMItem item;
    item.setShadowFormat(source, 29);
    EXPECT_EQ(item.m_format.shadow, LMShadow());
    EXPECT_EQ(item.m_format.quickMask, 0u);
}

TEST(FormatSetters, HandDrawnStyleIsCopiedWhole)
{
    LMHandDrawnStyle style;
    style.setMagicHandDrawn(3);
    LMItem item;
    // A hand-drawn look needs a fill to be drawn over.
    item.m_format.fill.setSolidColor(LMColor(QColor(Qt::red)));
    item.setHdStyleFormat(style, 12345);
    EXPECT_EQ(item.m_format.handDrawn, style);
    EXPECT_EQ(item.m_format.quickMask, 0x4u);
}

TEST(FormatSetters, RememberedFormats)
{
    LMItem item;
    EXPECT_FALSE(item.isPreviousFormatVaild(120));
    LMShapeFormat format;
    format.line.weight = 7;
    item.setPreviousFormat(format, 120);
    EXPECT_TRUE(item.isPreviousFormatVaild(120));
    EXPECT_FALSE(item.isPreviousFormatVaild(500));
    EXPECT_EQ(item.getPreviousFormat()->line.weight, 7.0f);
    item.setPreviousFormat(format, 21);
    EXPECT_FALSE(item.isPreviousFormatVaild(20));
    item.setPreviousFormat(format, 20);
    item.setPreviousFormat(format, 500);
    EXPECT_TRUE(item.isPreviousFormatVaild(20));
    EXPECT_TRUE(item.isPreviousFormatVaild(500));
    EXPECT_FALSE(item.isPreviousFormatVaild(121));
}
