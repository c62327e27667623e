#include "colorutil.h"

#include "lmcolor.h"

#include <cmath>
#include <mutex>

QMap<QString, ColorUtil::ColorFunc> ColorUtil::mapColorFuncs;
bool ColorUtil::initedColorFuncMap = false;

QColor ColorUtil::s_reversible(71, 142, 222, 255);
QColor ColorUtil::s_alignBox(0, 220, 0, 255);
QColor ColorUtil::s_subAlignBox(255, 0, 255, 255);
QColor ColorUtil::s_anchorDock(254, 80, 79, 255);
QColor ColorUtil::s_mouseDot(71, 142, 222, 255);
QColor ColorUtil::s_virLine(98, 98, 98, 255);
QColor ColorUtil::s_adisLine(71, 142, 222, 255);
QColor ColorUtil::s_editText(255, 255, 255, 255);
QColor ColorUtil::s_editTextGray(181, 181, 181, 255);
QColor ColorUtil::s_selectTSRefShape(100, 130, 255, 255);
QColor ColorUtil::s_selectTSShape(140, 175, 245, 255);
QColor ColorUtil::s_hoverTSShape(200, 220, 245, 255);
QColor ColorUtil::s_hoverMarkLine(80, 0, 255, 255);
QColor ColorUtil::s_hoverFloatBtn(0, 0, 255, 30);
QColor ColorUtil::s_hoverDarkFloatBtn(200, 200, 255, 60);

namespace {

// Halves go upward: -127.5 gives -127.
double roundHalfUp(double x)
{
    return std::floor(x + 0.5);
}

int clampByte(double x)
{
    if (std::isnan(x) || x <= 0.0)
        return 0;
    if (x >= 255.0)
        return 255;
    return int(x);
}

int toByte(double linear)
{
    return clampByte(roundHalfUp(ColorUtil::SCRGB_To_SRGB(linear) * 255.0));
}

// Truncation toward zero, then the byte range.
int cutByte(double x)
{
    return clampByte(std::trunc(x));
}

double clampUnit(double x)
{
    if (x < 0.0)
        return 0.0;
    if (x > 1.0)
        return 1.0;
    return x;
}

struct Hsl
{
    qreal h, s, l, a;
};

Hsl readHsl(const QColor& c)
{
    Hsl v;
    c.getHslF(&v.h, &v.s, &v.l, &v.a);
    return v;
}

// QColor::setHslF refuses a hue outside 0..1 other than exactly -1 (and
// any other component outside 0..1) and leaves the colour as it was; the
// check is made here so that a refused transform does not flood the log.
void writeHsl(QColor& c, const Hsl& v)
{
    const bool hueOk = (v.h >= 0.0 && v.h <= 1.0) || v.h == -1.0;
    const auto unit = [](qreal x) { return x >= 0.0 && x <= 1.0; };
    if (!hueOk || !unit(v.s) || !unit(v.l) || !unit(v.a))
        return;
    c.setHslF(v.h, v.s, v.l, v.a);
    // Colours of the model are 8-bit RGB colours; keeping HSL or 16-bit
    // components would make equal colours compare unequal.
    c = QColor::fromRgba(c.rgba());
}

void setChannel(QColor& c, int channel, int value)
{
    switch (channel) {
    case 0:
        c.setRed(value);
        break;
    case 1:
        c.setGreen(value);
        break;
    default:
        c.setBlue(value);
        break;
    }
}

int channelOf(const QColor& c, int channel)
{
    switch (channel) {
    case 0:
        return c.red();
    case 1:
        return c.green();
    default:
        return c.blue();
    }
}

void setAbsolute(LMColor& color, int channel, double value)
{
    setChannel(color.m_color, channel, cutByte(value * 255.0));
}

void addOffset(LMColor& color, int channel, double value)
{
    setChannel(color.m_color, channel, cutByte(channelOf(color.m_color, channel) + value * 255.0));
}

void multiply(LMColor& color, int channel, double value)
{
    setChannel(color.m_color, channel, cutByte(channelOf(color.m_color, channel) * value));
}

} // namespace

ColorUtil::SCRGB::SCRGB(const QColor& color)
    : red(SRGB_To_SCRGB(color.red() / 255.0))
    , green(SRGB_To_SCRGB(color.green() / 255.0))
    , blue(SRGB_To_SCRGB(color.blue() / 255.0))
{
}

ColorUtil::SCRGB::SCRGB(const LMColor& color)
    : SCRGB(color.m_color)
{
}

void ColorUtil::SCRGB::toColor(QColor& color) const
{
    const int alpha = color.alpha();
    color.setRgb(toByte(red), toByte(green), toByte(blue), alpha);
}

void ColorUtil::SCRGB::toSRGB(LMColor& color) const
{
    toColor(color.m_color);
}

double ColorUtil::SRGB_To_SCRGB(double x)
{
    if (x < 0.0)
        return 0.0;
    if (x <= 0.04045)
        return x / 12.92;
    if (x < 1.0)
        return std::pow((x + 0.055) / 1.055, 2.4);
    return 1.0;
}

// A NaN (from an inverse with a zero divisor) falls through to 1, like the
// clamp of an overflow.
double ColorUtil::SCRGB_To_SRGB(double x)
{
    if (x < 0.0)
        return 0.0;
    if (x <= 0.0031308)
        return 12.92 * x;
    if (x < 1.0)
        return 1.055 * std::pow(x, 1.0 / 2.4) - 0.055;
    return 1.0;
}

QColor ColorUtil::tint(const QColor& c, double t)
{
    if (t == 0.0)
        return c;
    SCRGB s(c);
    s.red = t + (1.0 - t) * s.red;
    s.green = t + (1.0 - t) * s.green;
    s.blue = t + (1.0 - t) * s.blue;
    QColor out(0, 0, 0, 255);
    s.toColor(out);
    return out;
}

QColor ColorUtil::shade(const QColor& c, double s)
{
    if (s == 0.0)
        return c;
    SCRGB v(c);
    v.red *= 1.0 - s;
    v.green *= 1.0 - s;
    v.blue *= 1.0 - s;
    QColor out(0, 0, 0, 255);
    v.toColor(out);
    return out;
}

QColor ColorUtil::invertTint(QColor c, double t)
{
    if (t == 0.0)
        return c;
    SCRGB s(c);
    s.red = (s.red - t) / (1.0 - t);
    s.green = (s.green - t) / (1.0 - t);
    s.blue = (s.blue - t) / (1.0 - t);
    s.toColor(c);
    return c;
}

QColor ColorUtil::invertShade(QColor c, double s)
{
    if (s == 0.0)
        return c;
    SCRGB v(c);
    v.red /= 1.0 - s;
    v.green /= 1.0 - s;
    v.blue /= 1.0 - s;
    v.toColor(c);
    return c;
}

QColor ColorUtil::toGray(QColor c)
{
    const int y = clampByte(std::trunc(0.59 * c.green() + 0.3 * c.red() + 0.11 * c.blue()));
    c.setRgb(y, y, y, c.alpha());
    return c;
}

QString ColorUtil::RGBToString(QColor c)
{
    return QString::asprintf("#%02X%02X%02X", c.red(), c.green(), c.blue());
}

QString ColorUtil::RGBToStringPPT(QColor c)
{
    return QString::asprintf("%02X%02X%02X", c.red(), c.green(), c.blue());
}

QString ColorUtil::RGBToString4(QColor c)
{
    return QString::asprintf("#%02X%02X%02X%02X", c.alpha(), c.red(), c.green(), c.blue());
}

void ColorUtil::initColorFunctionMap()
{
    // Filled once; a lookup from another thread while the first fill runs
    // waits for it instead of reading a half-built map.
    static std::once_flag once;
    std::call_once(once, [] {
        if (initedColorFuncMap)
            return;
        const std::pair<const char*, ColorFunc> entries[] = {
            { "tint", &ColorUtil::tint },
            { "shade", &ColorUtil::shade },
            { "comp", &ColorUtil::comp },
            { "inv", &ColorUtil::inv },
            { "gray", &ColorUtil::gray },
            { "alpha", &ColorUtil::alpha },
            { "alphaOff", &ColorUtil::alphaOff },
            { "alphaMod", &ColorUtil::alphaMod },
            { "hue", &ColorUtil::hue },
            { "hueOff", &ColorUtil::hueOff },
            { "hueMod", &ColorUtil::hueMod },
            { "sat", &ColorUtil::sat },
            { "satOff", &ColorUtil::satOff },
            { "satMod", &ColorUtil::satMod },
            { "lum", &ColorUtil::lum },
            { "lumOff", &ColorUtil::lumOff },
            { "lumMod", &ColorUtil::lumMod },
            { "red", &ColorUtil::red },
            { "redOff", &ColorUtil::redOff },
            { "redMod", &ColorUtil::redMod },
            { "green", &ColorUtil::green },
            { "greenOff", &ColorUtil::greenOff },
            { "greenMod", &ColorUtil::greenMod },
            { "blue", &ColorUtil::blue },
            { "blueOff", &ColorUtil::blueOff },
            { "blueMod", &ColorUtil::blueMod },
            { "gamma", &ColorUtil::gamma },
            { "invGamma", &ColorUtil::invGamma },
        };
        for (const auto& entry : entries)
            mapColorFuncs.insert(QString::fromLatin1(entry.first), entry.second);
        initedColorFuncMap = true;
    });
}

ColorUtil::ColorFunc ColorUtil::getColorFunc(QString name)
{
    initColorFunctionMap();
    return mapColorFuncs.value(name, nullptr);
}

void ColorUtil::tint(LMColor& color, double value)
{
    if (value == 0.0)
        return;
    SCRGB s(color);
    s.red = value + (1.0 - value) * s.red;
    s.green = value + (1.0 - value) * s.green;
    s.blue = value + (1.0 - value) * s.blue;
    s.toSRGB(color);
}

void ColorUtil::shade(LMColor& color, double value)
{
    if (value == 0.0)
        return;
    SCRGB s(color);
    s.red *= 1.0 - value;
    s.green *= 1.0 - value;
    s.blue *= 1.0 - value;
    s.toSRGB(color);
}

void ColorUtil::comp(LMColor& color, double)
{
    Hsl v = readHsl(color.m_color);
    v.h += 0.5;
    if (v.h > 1.0)
        v.h -= 1.0;
    v.a = 1.0;
    writeHsl(color.m_color, v);
}

void ColorUtil::inv(LMColor& color, double)
{
    QColor& c = color.m_color;
    c.setRgb(255 - c.red(), 255 - c.green(), 255 - c.blue(), c.alpha());
}

void ColorUtil::gray(LMColor& color, double)
{
    color.m_color = toGray(color.m_color);
}

// QColor::setAlphaF clamps a fraction outside 0..1 (with a warning); the
// clamp is made here so that it does not flood the log.
void ColorUtil::alpha(LMColor& color, double value)
{
    if (std::isnan(value))
        return;
    color.m_color.setAlphaF(clampUnit(value));
    color.m_color = QColor::fromRgba(color.m_color.rgba());
}

void ColorUtil::alphaOff(LMColor& color, double value)
{
    color.m_color.setAlpha(clampByte(color.m_color.alpha() + roundHalfUp(value * 255.0)));
}

void ColorUtil::alphaMod(LMColor& color, double value)
{
    color.m_color.setAlpha(clampByte(roundHalfUp(color.m_color.alpha() * value)));
}

void ColorUtil::hue(LMColor& color, double value)
{
    Hsl v = readHsl(color.m_color);
    v.h = std::max(value, -1.0);
    writeHsl(color.m_color, v);
}

void ColorUtil::hueOff(LMColor& color, double value)
{
    Hsl v = readHsl(color.m_color);
    v.h = std::max(v.h + value, -1.0);
    writeHsl(color.m_color, v);
}

void ColorUtil::hueMod(LMColor& color, double value)
{
    Hsl v = readHsl(color.m_color);
    v.h = clampUnit(v.h * value);
    writeHsl(color.m_color, v);
}

void ColorUtil::sat(LMColor& color, double value)
{
    Hsl v = readHsl(color.m_color);
    v.s = clampUnit(value);
    writeHsl(color.m_color, v);
}

void ColorUtil::satOff(LMColor& color, double value)
{
    Hsl v = readHsl(color.m_color);
    v.s = clampUnit(v.s + value);
    writeHsl(color.m_color, v);
}

void ColorUtil::satMod(LMColor& color, double value)
{
    Hsl v = readHsl(color.m_color);
    v.s = clampUnit(v.s * value);
    writeHsl(color.m_color, v);
}

void ColorUtil::lum(LMColor& color, double value)
{
    Hsl v = readHsl(color.m_color);
    v.l = clampUnit(value);
    writeHsl(color.m_color, v);
}

void ColorUtil::lumOff(LMColor& color, double value)
{
    Hsl v = readHsl(color.m_color);
    v.l = clampUnit(v.l + value);
    writeHsl(color.m_color, v);
}

void ColorUtil::lumMod(LMColor& color, double value)
{
    Hsl v = readHsl(color.m_color);
    v.l = clampUnit(v.l * value);
    writeHsl(color.m_color, v);
}

void ColorUtil::red(LMColor& color, double value)
{
    setAbsolute(color, 0, value);
}

void ColorUtil::redOff(LMColor& color, double value)
{
    addOffset(color, 0, value);
}

void ColorUtil::redMod(LMColor& color, double value)
{
    multiply(color, 0, value);
}

void ColorUtil::green(LMColor& color, double value)
{
    setAbsolute(color, 1, value);
}

void ColorUtil::greenOff(LMColor& color, double value)
{
    addOffset(color, 1, value);
}

void ColorUtil::greenMod(LMColor& color, double value)
{
    multiply(color, 1, value);
}

void ColorUtil::blue(LMColor& color, double value)
{
    setAbsolute(color, 2, value);
}

void ColorUtil::blueOff(LMColor& color, double value)
{
    addOffset(color, 2, value);
}

void ColorUtil::blueMod(LMColor& color, double value)
{
    multiply(color, 2, value);
}

// The transfer curves are already applied where they matter; DrawingML's
// gamma switches change nothing here.
void ColorUtil::gamma(LMColor&, double) { }

void ColorUtil::invGamma(LMColor&, double) { }
