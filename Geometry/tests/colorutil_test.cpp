#include "colorutil.h"
#include "lmcolor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

LMColor colourOf(const QColor& c)
{
    LMColor color(c);
    color.m_themeIndex = 4;
    color.m_tint = 130;
    color.m_refRGB = 0x123456;
    return color;
}

QColor transformed(const char* name, const QColor& c, double value)
{
    ColorUtil::ColorFunc f = ColorUtil::getColorFunc(QString::fromLatin1(name));
    EXPECT_NE(f, nullptr) << name;
    LMColor color = colourOf(c);
    if (f)
        f(color, value);
    // Transforms touch the drawn colour only.
    EXPECT_EQ(color.m_themeIndex, 4) << name;
    EXPECT_EQ(color.m_tint, 130) << name;
    EXPECT_EQ(color.m_refRGB, 0x123456) << name;
    return color.m_color;
}

} // namespace

TEST(ColorUtil, TransferFunctionsAndTheirBranches)
{
    EXPECT_DOUBLE_EQ(ColorUtil::SRGB_To_SCRGB(0.04045), 0.04045 / 12.92);
    EXPECT_DOUBLE_EQ(ColorUtil::SRGB_To_SCRGB(0.5), std::pow((0.5 + 0.055) / 1.055, 2.4));
    EXPECT_EQ(ColorUtil::SRGB_To_SCRGB(-0.1), 0.0);
    EXPECT_EQ(ColorUtil::SRGB_To_SCRGB(1.0), 1.0);
    EXPECT_DOUBLE_EQ(ColorUtil::SCRGB_To_SRGB(0.0031308), 12.92 * 0.0031308);
    EXPECT_EQ(ColorUtil::SCRGB_To_SRGB(1.5), 1.0);
    EXPECT_EQ(ColorUtil::SCRGB_To_SRGB(-3.0), 0.0);
    EXPECT_EQ(ColorUtil::SCRGB_To_SRGB(std::nan("")), 1.0);
}

TEST(ColorUtil, TintAndShadeWorkInLinearLight)
{
    const QColor translucent(10, 20, 30, 100);
    EXPECT_EQ(ColorUtil::tint(translucent, 0), translucent);
    EXPECT_EQ(ColorUtil::shade(translucent, 0), translucent);
    EXPECT_EQ(ColorUtil::tint(translucent, 0.5).alpha(), 255);
    EXPECT_EQ(ColorUtil::shade(translucent, 0.5).alpha(), 255);
    EXPECT_EQ(ColorUtil::tint(Qt::black, 0.5), QColor(188, 188, 188));
    EXPECT_EQ(ColorUtil::shade(Qt::white, 0.5), QColor(188, 188, 188));
    EXPECT_EQ(ColorUtil::tint(Qt::black, 1.0), QColor(Qt::white));
    EXPECT_EQ(ColorUtil::shade(Qt::white, 1.0), QColor(Qt::black));
}

TEST(ColorUtil, InversesAreLossyThroughEightBits)
{
    EXPECT_EQ(ColorUtil::invertTint(QColor(188, 188, 188), 0.5), QColor(17, 17, 17));
    EXPECT_EQ(ColorUtil::invertShade(QColor(188, 188, 188, 7), 0.5), QColor(255, 255, 255, 7));
    const QColor c(40, 50, 60, 70);
    EXPECT_EQ(ColorUtil::invertTint(c, 0), c);
    EXPECT_EQ(ColorUtil::invertShade(c, 0), c);
    // A zero divisor: the transfer function clamps whatever comes out.
    EXPECT_EQ(ColorUtil::invertTint(QColor(100, 255, 0, 9), 1.0), QColor(0, 255, 0, 9));
}

TEST(ColorUtil, GreyAndHexTexts)
{
    EXPECT_EQ(ColorUtil::toGray(QColor(255, 0, 0, 33)), QColor(76, 76, 76, 33));
    EXPECT_EQ(ColorUtil::toGray(QColor(255, 255, 255)), QColor(255, 255, 255));
    const QColor c(255, 128, 0, 16);
    EXPECT_EQ(ColorUtil::RGBToString(c), QStringLiteral("#FF8000"));
    EXPECT_EQ(ColorUtil::RGBToStringPPT(c), QStringLiteral("FF8000"));
    EXPECT_EQ(ColorUtil::RGBToString4(c), QStringLiteral("#10FF8000"));
}

TEST(ColorUtil, TransformTableHoldsExactlyTheDrawingMLNames)
{
    const char* names[] = { "tint", "shade", "comp", "inv", "gray", "alpha", "alphaOff", "alphaMod", "hue",
        "hueOff", "hueMod", "sat", "satOff", "satMod", "lum", "lumOff", "lumMod", "red", "redOff", "redMod",
        "green", "greenOff", "greenMod", "blue", "blueOff", "blueMod", "gamma", "invGamma" };
    for (const char* name : names)
        EXPECT_NE(ColorUtil::getColorFunc(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(ColorUtil::mapColorFuncs.size(), 28);
    EXPECT_TRUE(ColorUtil::initedColorFuncMap);
    EXPECT_EQ(ColorUtil::getColorFunc(QStringLiteral("Tint")), nullptr);
    EXPECT_EQ(ColorUtil::getColorFunc(QStringLiteral("lighten")), nullptr);
    EXPECT_EQ(ColorUtil::getColorFunc(QString()), nullptr);
    EXPECT_EQ(ColorUtil::getColorFunc(QStringLiteral("lumMod")),
        static_cast<ColorUtil::ColorFunc>(&ColorUtil::lumMod));
}

TEST(ColorUtil, ChannelTransforms)
{
    struct Case
    {
        const char* name;
        QColor in;
        double value;
        QColor out;
    } cases[] = {
        { "alphaOff", QColor(1, 2, 3, 100), -0.5, QColor(1, 2, 3, 0) },
        { "alphaOff", QColor(1, 2, 3, 100), 0.1, QColor(1, 2, 3, 126) }, // 25.5 rounds up
        { "alphaMod", QColor(1, 2, 3, 200), 2.0, QColor(1, 2, 3, 255) },
        { "alphaMod", QColor(1, 2, 3, 201), 0.5, QColor(1, 2, 3, 101) }, // 100.5 rounds up
        { "alpha", QColor(1, 2, 3, 200), 0.0, QColor(1, 2, 3, 0) },
        { "alpha", QColor(1, 2, 3, 200), 0.5, QColor(1, 2, 3, 128) },
        { "alpha", QColor(1, 2, 3, 200), 1.5, QColor(1, 2, 3, 255) }, // clamped, as setAlphaF does
        { "alpha", QColor(1, 2, 3, 200), -0.5, QColor(1, 2, 3, 0) },
        { "alpha", QColor(1, 2, 3, 200), std::nan(""), QColor(1, 2, 3, 200) },
        { "redOff", QColor(250, 2, 3), 0.1, QColor(255, 2, 3) },
        { "redMod", QColor(255, 2, 3), 0.5, QColor(127, 2, 3) }, // cut, not rounded
        { "red", QColor(0, 2, 3), 0.5, QColor(127, 2, 3) },
        { "red", QColor(0, 2, 3), -1.0, QColor(0, 2, 3) },
        { "greenOff", QColor(1, 10, 3), -0.5, QColor(1, 0, 3) },
        { "greenMod", QColor(1, 100, 3), 1.5, QColor(1, 150, 3) },
        { "green", QColor(1, 2, 3), 2.0, QColor(1, 255, 3) },
        { "blueOff", QColor(1, 2, 3), 0.01, QColor(1, 2, 5) }, // 3 + 2.55 cut
        { "blueMod", QColor(1, 2, 200), 0.0, QColor(1, 2, 0) },
        { "blue", QColor(1, 2, 3), 1.0, QColor(1, 2, 255) },
        { "inv", QColor(0, 100, 255, 9), 0.0, QColor(255, 155, 0, 9) },
        { "gray", QColor(255, 0, 0, 9), 0.0, QColor(76, 76, 76, 9) },
        { "gamma", QColor(12, 34, 56, 78), 0.3, QColor(12, 34, 56, 78) },
        { "invGamma", QColor(12, 34, 56, 78), 0.3, QColor(12, 34, 56, 78) },
        { "tint", QColor(0, 0, 0, 50), 0.5, QColor(188, 188, 188, 50) }, // alpha stays
        { "tint", QColor(1, 2, 3, 50), 0.0, QColor(1, 2, 3, 50) },
        { "shade", QColor(255, 255, 255, 50), 0.5, QColor(188, 188, 188, 50) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(transformed(c.name, c.in, c.value), c.out) << c.name << " " << c.value;
}

TEST(ColorUtil, HslTransforms)
{
    const QColor red(255, 0, 0);
    EXPECT_EQ(transformed("comp", red, 0), QColor(0, 255, 255));
    EXPECT_EQ(transformed("comp", QColor(255, 0, 0, 10), 0).alpha(), 255);
    // A colour without hue cannot take a complement and stays whole.
    EXPECT_EQ(transformed("comp", QColor(90, 90, 90, 10), 0), QColor(90, 90, 90, 10));

    qreal h, s, l;
    transformed("hueMod", QColor(0, 255, 0), -2.0).getHslF(&h, &s, &l);
    EXPECT_DOUBLE_EQ(h, 0.0);
    transformed("hue", red, 1.0 / 3.0).getHslF(&h, &s, &l);
    EXPECT_NEAR(h, 1.0 / 3.0, 1e-3);
    EXPECT_EQ(transformed("hue", red, 1.5), red) << "refused hue leaves the colour";
    EXPECT_EQ(transformed("hueOff", red, -0.5), red) << "hue between -1 and 0 is refused";
    transformed("hueOff", red, 0.5).getHslF(&h, &s, &l);
    EXPECT_NEAR(h, 0.5, 1e-3);

    EXPECT_EQ(transformed("lum", red, 0.0), QColor(0, 0, 0));
    EXPECT_EQ(transformed("lum", red, 2.0), QColor(255, 255, 255));
    EXPECT_EQ(transformed("lumMod", red, 0.5), QColor(128, 0, 0));
    EXPECT_EQ(transformed("lumOff", red, 0.5), QColor(255, 255, 255));
    EXPECT_EQ(transformed("sat", red, 0.0), QColor(128, 128, 128));
    EXPECT_EQ(transformed("satMod", red, 0.0), QColor(128, 128, 128));
    EXPECT_EQ(transformed("satOff", red, -2.0), QColor(128, 128, 128));
    EXPECT_EQ(transformed("satOff", QColor(128, 128, 128), 1.0).alpha(), 255);
}

TEST(ColorUtil, ScrgbWritesBackOnlyTheDrawnColour)
{
    LMColor c = colourOf(QColor(10, 20, 30, 40));
    ColorUtil::SCRGB s(c);
    s.red = 1.0;
    s.green = 0.0;
    s.blue = -5.0;
    s.toSRGB(c);
    EXPECT_EQ(c.m_color, QColor(255, 0, 0, 40));
    EXPECT_EQ(c.m_refRGB, 0x123456);
}

TEST(ColorUtil, InteractionColours)
{
    EXPECT_EQ(ColorUtil::s_reversible, QColor(71, 142, 222, 255));
    EXPECT_EQ(ColorUtil::s_virLine, QColor(98, 98, 98, 255));
    EXPECT_EQ(ColorUtil::s_selectTSShape, QColor(140, 175, 245, 255));
    EXPECT_EQ(ColorUtil::s_hoverTSShape, QColor(200, 220, 245, 255));
    EXPECT_EQ(ColorUtil::s_hoverFloatBtn, QColor(0, 0, 255, 30));
    EXPECT_EQ(ColorUtil::s_hoverDarkFloatBtn, QColor(200, 200, 255, 60));
}
