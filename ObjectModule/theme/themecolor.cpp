#include "themecolor.h"

#include "lmshapeformat.h"
#include "lmtextformat.h"
#include "themerainbow.h"

#include "colorutil.h"

#include <QDomDocument>
#include <QDomElement>

#include <algorithm>

unsigned int ThemeColors::s_clrThemeMaxID = 0;

const QColor ThemeColor::s_standardClrs[12] = { QColor(0xC0, 0x00, 0x00), QColor(0xFF, 0x00, 0x00),
    QColor(0xF9, 0x66, 0x28), QColor(0xFF, 0xC0, 0x00), QColor(0xFF, 0xFF, 0x00), QColor(0x92, 0xD0, 0x50),
    QColor(0x00, 0xB0, 0x50), QColor(0x01, 0x92, 0x8F), QColor(0x00, 0xB0, 0xF0), QColor(0x00, 0x70, 0xC0),
    QColor(0x00, 0x20, 0x60), QColor(0x70, 0x30, 0xA0) };

namespace {
// Steps 1 to 6 of a palette row, by the lightness class of its base colour:
// the factor and whether it tints (towards white) or shades.
struct Step
{
    double factor;
    bool tint;
};

const Step kDarkSteps[6]
    = { { 0.21, true }, { 0.14, true }, { 0.10, true }, { 0.06, true }, { 0.03, true }, { 0.01, true } };
const Step kLightSteps[6] = { { 0.17, false }, { 0.32, false }, { 0.46, false }, { 0.57, false },
    { 0.67, false }, { 0.76, false } };
const Step kMiddleSteps[6]
    = { { 0.8, true }, { 0.6, true }, { 0.4, true }, { 0.2, true }, { 0.25, false }, { 0.5, false } };

bool userSetFill(unsigned int mask)
{
    return (mask & 0x0001) || (mask & 0x4000);
}

bool userSetLine(unsigned int mask)
{
    return (mask & 0x0010) || (mask & 0x2000);
}

bool isNeutral(const LMColor& color)
{
    return color.themeIndex() == 1 || color.themeIndex() == 2;
}
} // namespace

ThemeColor::ThemeColor()
{
    m_baseColors[0] = QColor(Qt::white);
    m_baseColors[1] = QColor(Qt::black);
}

ThemeColor::ThemeColor(const QString& name, const QColor* colors, int count)
    : ThemeColor()
{
    m_name = name;
    setColors(colors, count);
}

ThemeColor::ThemeColor(const ThemeColor& other)
{
    *this = other;
}

ThemeColor& ThemeColor::operator=(const ThemeColor& other)
{
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_name = other.m_name;
    m_nameU = other.m_nameU;
    std::copy(std::begin(other.m_baseColors), std::end(other.m_baseColors), std::begin(m_baseColors));
    initColors();
    return *this;
}

bool ThemeColor::operator==(const ThemeColor& other) const
{
    return m_id == other.m_id && m_name == other.m_name
        && std::equal(std::begin(m_baseColors), std::end(m_baseColors), std::begin(other.m_baseColors));
}

void ThemeColor::setColors(const QColor* colors, int)
{
    if (!colors)
        return;
    for (int i = 0; i < kBaseCount; ++i)
        m_baseColors[i] = colors[i];
    initColors();
}

void ThemeColor::initColors()
{
    for (int row = 0; row < kBaseCount; ++row) {
        const QColor base = m_baseColors[row];
        m_palette[row][0] = base;
        m_percent[row][0] = 0;
        const int v = base.isValid() ? int(base.lightnessF() * 255) : 0;
        const Step* steps = v <= 49 ? kDarkSteps : (v > 200 ? kLightSteps : kMiddleSteps);
        for (int step = 1; step < kSteps; ++step) {
            const Step& s = steps[step - 1];
            m_palette[row][step]
                = s.tint ? ColorUtil::tint(base, s.factor) : ColorUtil::shade(base, s.factor);
            const int percent = int(s.factor * 100 + 0.5);
            m_percent[row][step] = short(s.tint ? percent : -percent);
        }
    }
}

bool ThemeColor::parse(const QDomElement& element)
{
    if (element.isNull())
        return false;
    m_name = element.attribute(QStringLiteral("Name"));
    m_nameU = element.attribute(QStringLiteral("NameU"));
    const QString id = element.attribute(QStringLiteral("ID"));
    if (!id.isEmpty())
        m_id = short(id.toInt());
    for (QDomElement scheme = element.firstChildElement(QStringLiteral("ColorScheme")); !scheme.isNull();
         scheme = scheme.nextSiblingElement(QStringLiteral("ColorScheme"))) {
        for (int i = 0; i < 10; ++i) {
            const QString value = scheme.attribute(QStringLiteral("Accent%1").arg(i + 1));
            if (!value.isEmpty())
                m_baseColors[i + 2] = QColor(value);
        }
    }
    initColors();
    return true;
}

void ThemeColor::saveTo(QDomElement& parent) const
{
    QDomDocument document = parent.ownerDocument();
    QDomElement element = document.createElement(QStringLiteral("ThemeColor"));
    element.setAttribute(QStringLiteral("ID"), int(m_id));
    if (!m_name.isEmpty())
        element.setAttribute(QStringLiteral("Name"), m_name);
    QDomElement scheme = document.createElement(QStringLiteral("ColorScheme"));
    for (int i = 0; i < 10; ++i)
        scheme.setAttribute(QStringLiteral("Accent%1").arg(i + 1), m_baseColors[i + 2].name());
    element.appendChild(scheme);
    parent.appendChild(element);
}

QColor ThemeColor::baseColor(int index) const
{
    return index >= 0 && index < kBaseCount ? m_baseColors[index] : QColor();
}

bool ThemeColor::replaceColor(LMColor& color) const
{
    const int index = color.themeIndex();
    if (index < 1 || index > kBaseCount)
        return false;
    color.setRefColor(m_baseColors[index - 1], -1);
    return true;
}

int ThemeColor::colorIndex(const QColor& color) const
{
    for (int row = 0; row < kBaseCount; ++row) {
        for (int step = 0; step < kSteps; ++step) {
            const QColor& cell = m_palette[row][step];
            if (cell.red() == color.red() && cell.green() == color.green() && cell.blue() == color.blue())
                return row * kSteps + step;
        }
    }
    return -1;
}

LMColor ThemeColor::getColorByIdx(int index) const
{
    if (index < 0 || index >= kBaseCount * kSteps)
        return LMColor(QColor(Qt::white));
    return getColorByPos(index / kSteps, index % kSteps);
}

LMColor ThemeColor::getColorByPos(int row, int step) const
{
    if (row < 0 || row >= kBaseCount || step < 0 || step >= kSteps)
        return LMColor(QColor(Qt::white));
    LMColor color;
    color.setColorValues(m_baseColors[row], m_palette[row][step], m_percent[row][step], row + 1);
    return color;
}

QColor ThemeColor::getColorByPos2(int row, int step) const
{
    if (row < 0 || row >= kBaseCount || step < 0 || step >= kSteps)
        return QColor(Qt::white);
    return m_palette[row][step];
}

void ThemeColor::refresh(LMColor& color) const
{
    replaceColor(color);
}

void ThemeColor::recolour(LMColor& color, int base) const
{
    if (base < 0 || base >= kBaseCount)
        return;
    color.setRefColor(m_baseColors[base], base + 1);
}

bool ThemeColor::applyShapeFmt(LMShapeFormat& format, int level, bool) const
{
    int base = -1;
    if (level >= 0)
        base = level % 10 + 2;
    else if (level <= -11 && level >= -22)
        base = -11 - level;
    if (base < 0) {
        refresh(format.shadow.m_color);
        for (auto& stop : format.fill.stops)
            refresh(stop.second);
        for (auto& stop : format.line.lineFill.stops)
            refresh(stop.second);
        return true;
    }
    const unsigned int mask = format.quickMask;
    if ((mask & 0x0002) || isNeutral(format.shadow.m_color))
        refresh(format.shadow.m_color);
    else
        recolour(format.shadow.m_color, base);
    for (auto& stop : format.fill.stops) {
        if (userSetFill(mask) || isNeutral(stop.second))
            refresh(stop.second);
        else
            recolour(stop.second, base);
    }
    for (auto& stop : format.line.lineFill.stops) {
        if (userSetLine(mask) || isNeutral(stop.second))
            refresh(stop.second);
        else
            recolour(stop.second, base);
    }
    return true;
}

bool ThemeColor::applyTextFmt(LMTextFormat& format, int level, bool) const
{
    if (level >= 0 && !(format.m_mask & 0x400) && format.m_color.themeIndex() >= 3)
        recolour(format.m_color, level % 10 + 2);
    else
        refresh(format.m_color);
    format.m_charFmt.setForeground(QBrush(format.m_color.color()));
    return true;
}

bool ThemeColor::applyFillFmt(LMPaint& paint) const
{
    for (auto& stop : paint.stops)
        refresh(stop.second);
    return true;
}

bool ThemeColor::applyShapeFmtWithRainbow(
    LMShapeFormat& format, ThemeRainbow& rainbow, int level, bool force) const
{
    if (level == -1) {
        refresh(format.shadow.m_color);
        for (auto& stop : format.fill.stops)
            refresh(stop.second);
        for (auto& stop : format.line.lineFill.stops)
            refresh(stop.second);
        return true;
    }
    const bool direct = level <= -11;
    const int d = direct ? -11 - level : level;
    const int dPrime = direct ? -11 - level : level - 1;
    const bool central = level == 0;
    const bool within = rainbow.m_mainIdeaWithin != 0;
    const int kind = rainbow.m_rainbow;
    const int mode = rainbow.m_mode;

    int base = -1;
    int custom = -1;
    auto rem = [](int a, int b) { return b == 0 ? 0 : a % b; };
    if (kind == 0) {
        base = central ? 2 : d % 10 + 2;
    } else if ((kind == 1 || kind == 2) && mode == 0) {
        if (central)
            base = 2;
        else if (within)
            base = rem(d, std::clamp(rainbow.m_number, 1, 10)) + 2;
        else
            base = rem(dPrime, std::clamp(rainbow.m_number, 1, 9)) + 3;
    } else if ((kind == 1 || kind == 2) && mode == 1) {
        if (within) {
            const int lo = std::clamp(rainbow.m_begin, 1, 10);
            const int hi = std::min(std::max(rainbow.m_end, lo), 10);
            base = lo + 1 + rem(d, hi - lo + 1);
        } else if (central) {
            base = 2;
        } else {
            const int lo = std::min(rainbow.m_begin < 3 ? 2 : rainbow.m_begin, 10);
            const int hi = std::min(std::max(rainbow.m_end, lo), 10);
            base = lo + 1 + rem(dPrime, hi - lo + 1);
        }
    } else if ((kind == 1 || kind == 2) && mode == 2) {
        if (within || rainbow.m_count == 1)
            custom = rem(d, rainbow.m_count);
        else
            custom = central ? 0 : 1 + rem(dPrime, rainbow.m_count - 1);
    } else if (kind == 3 && mode == 1) {
        if (within) {
            base = std::clamp(rainbow.m_begin, 1, 9) + 1 + rem(d, 2);
        } else if (central) {
            base = 2;
        } else {
            const int lo = std::min(rainbow.m_begin < 3 ? 2 : rainbow.m_begin, 9);
            base = lo + 1 + rem(dPrime, 2);
        }
    } else if (kind == 3 && mode == 2) {
        custom = within ? rem(d, 2) : (central ? 0 : rem(dPrime, 2));
    } else {
        base = level;
    }

    // A custom place that the list does not hold picks nothing; the colour
    // is then only refreshed.
    const bool haveCustom = custom >= 0 && custom < rainbow.m_customColors.size();
    auto apply = [&](LMColor& color, bool userSet) {
        if ((userSet && !force) || isNeutral(color)) {
            refresh(color);
        } else if (haveCustom) {
            color.setRefColor(rainbow.m_customColors.at(custom), -1);
        } else if (base >= 0 && base < kBaseCount) {
            recolour(color, base);
        } else {
            refresh(color);
        }
    };
    const unsigned int mask = format.quickMask;
    apply(format.shadow.m_color, (mask & 0x0002) != 0);
    for (auto& stop : format.fill.stops)
        apply(stop.second, userSetFill(mask));
    for (auto& stop : format.line.lineFill.stops)
        apply(stop.second, userSetLine(mask));
    return true;
}

// ---------------------------------------------------------------------------

ThemeColors::~ThemeColors()
{
    clear();
}

void ThemeColors::append(ThemeColor* scheme)
{
    if (!scheme)
        return;
    m_list.append(scheme);
    s_clrThemeMaxID = std::max(s_clrThemeMaxID, unsigned(quint16(scheme->m_id)));
}

void ThemeColors::clear()
{
    qDeleteAll(m_list);
    m_list.clear();
}

ThemeColor* ThemeColors::clrThemeAt(int index) const
{
    return index >= 0 && index < m_list.size() ? m_list.at(index) : nullptr;
}

ThemeColor* ThemeColors::clrThemeByID(unsigned int id) const
{
    const quint16 wanted = quint16(id);
    for (ThemeColor* scheme : m_list) {
        if (quint16(scheme->m_id) == wanted)
            return scheme;
    }
    return nullptr;
}

int ThemeColors::clrThemeIndex(unsigned int id) const
{
    for (int i = 0; i < m_list.size(); ++i) {
        if (unsigned(m_list.at(i)->m_id) == id)
            return i;
    }
    return -1;
}
