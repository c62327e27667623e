#include "themecolor.h"

#include "lmshapeformat.h"
#include "lmtextformat.h"
#include "themefile.h"
#include "themerainbow.h"

#include "colorutil.h"

#include <QDomDocument>
#include <QDomElement>
#include <QRandomGenerator>
#include <QTime>

#include <algorithm>

unsigned int ThemeColors::s_clrThemeMaxID = 0;
QVector<QColor> ThemeColors::s_colorPool;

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
        // HSL lightness times 255, truncated, from the 8-bit channels so that
        // the class limits hold exactly.
        const int v = base.isValid() ? (std::max({ base.red(), base.green(), base.blue() })
                                           + std::min({ base.red(), base.green(), base.blue() }))
                / 2
                                     : 0;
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

namespace {
bool sameRgb(const QColor& a, const QColor& b)
{
    return a.red() == b.red() && a.green() == b.green() && a.blue() == b.blue();
}
} // namespace

int ThemeColor::panelColorIndex(const QColor& color) const
{
    for (int step = 0; step < kSteps; ++step) {
        for (int row = 0; row < kBaseCount; ++row) {
            if (sameRgb(m_palette[row][step], color))
                return step * kBaseCount + row;
        }
    }
    for (int k = 0; k < 12; ++k) {
        if (sameRgb(s_standardClrs[k], color))
            return 85 + k;
    }
    return -1;
}

int ThemeColor::newPanelColorIndex(const QColor& color, bool oldLayout) const
{
    const int index = panelColorIndex(color);
    if (oldLayout)
        return index;
    if (index >= 85 && index <= 94)
        return index + 1;
    if (index == 95)
        return -1;
    return index;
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

bool ThemeColor::shapeFmtColorCol(LMShapeFormat& format, int b) const
{
    if (b < 0 || b >= kBaseCount)
        return true;
    auto move = [&](LMColor& color) {
        if (color.themeIndex() == 5)
            recolour(color, b);
    };
    for (auto& stop : format.fill.stops)
        move(stop.second);
    for (auto& stop : format.line.lineFill.stops)
        move(stop.second);
    move(format.shadow.m_color);
    return true;
}

bool ThemeColor::textFmtColorCol(LMTextFormat& format, int b) const
{
    if (b >= 0 && b < kBaseCount && format.m_color.themeIndex() != 0)
        recolour(format.m_color, b);
    return true;
}

bool ThemeColor::fillFmtColorCol(LMPaint& paint, int b) const
{
    if (b < 0 || b >= kBaseCount)
        return true;
    for (auto& stop : paint.stops) {
        if (stop.second.themeIndex() != 0)
            recolour(stop.second, b);
    }
    return true;
}

namespace {
// The remainder with the sign of the dividend; nothing to divide by gives 0.
int rem(int a, int b)
{
    return b == 0 ? 0 : a % b;
}
} // namespace

bool ThemeColor::applyShapeFmtWithRainbow(
    LMShapeFormat& format, ThemeRainbow& rainbow, int level, bool force) const
{
    // Levels that name neither a branch nor a base colour only refresh.
    const bool direct = level <= -11 && level >= -22;
    if (level < 0 && !direct) {
        refresh(format.shadow.m_color);
        applyFillFmt(format.fill);
        applyFillFmt(format.line.lineFill);
        return true;
    }
    const int d = direct ? -11 - level : level;
    const int dPrime = direct ? -11 - level : level - 1;
    const bool central = level == 0;
    const bool within = rainbow.m_mainIdeaWithin != 0;
    const int kind = rainbow.m_rainbow;
    const int mode = rainbow.m_mode;
    const int held = rainbow.m_customColors.size();
    // A custom count that is not positive counts the colours held.
    const int count = rainbow.m_count > 0 ? rainbow.m_count : held;

    int base = -1;
    int custom = -1;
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
        if (within || count == 1)
            custom = rem(d, count);
        else
            custom = central ? 0 : 1 + rem(dPrime, count - 1);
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
        // The branch number itself; maps with twelve branches and more wrap
        // round the twelve base colours.
        base = d % kBaseCount;
    }

    // Custom places beyond the colours held wrap round them; without any
    // custom colour the branches take the plain accents.
    if (custom >= 0 || ((kind == 1 || kind == 2 || kind == 3) && mode == 2)) {
        if (held > 0) {
            custom = rem(std::max(custom, 0), held);
        } else {
            custom = -1;
            base = central ? 2 : d % 10 + 2;
        }
    }

    auto apply = [&](LMColor& color, bool userSet) {
        if ((userSet && !force) || isNeutral(color))
            refresh(color);
        else if (custom >= 0)
            color.setRefColor(rainbow.m_customColors.at(custom), -1);
        else
            recolour(color, base);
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

bool ThemeColors::parse(const QString& path)
{
    QDomDocument document;
    if (!themefile::read(path, document))
        return false;
    unsigned int largest = 0;
    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("ThemeColor")) {
            auto* scheme = new ThemeColor;
            scheme->parse(child);
            m_list.append(scheme);
            // A negative ID names no place to allocate from.
            if (scheme->m_id > 0)
                largest = std::max(largest, unsigned(scheme->m_id));
        } else if (tag == QLatin1String("ColorPool")) {
            parseColorPool(child);
        }
    }
    s_clrThemeMaxID = std::max(s_clrThemeMaxID, largest);
    return true;
}

bool ThemeColors::saveTo(const QString& path) const
{
    QDomElement root;
    QDomDocument document = themefile::create(QStringLiteral("ThemeColors"), root);
    for (const ThemeColor* scheme : m_list)
        scheme->saveTo(root);
    QDomElement pool = document.createElement(QStringLiteral("ColorPool"));
    for (const QColor& color : qAsConst(s_colorPool)) {
        QDomElement entry = document.createElement(QStringLiteral("Color"));
        entry.setAttribute(QStringLiteral("V"), color.name());
        pool.appendChild(entry);
    }
    root.appendChild(pool);
    return themefile::write(path, document);
}

bool ThemeColors::parseColorPool(const QDomElement& element)
{
    if (!s_colorPool.isEmpty())
        return false;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString value = child.attribute(QStringLiteral("V"));
        if (!value.isEmpty())
            s_colorPool.append(QColor(value));
    }
    return true;
}

void ThemeColors::append(ThemeColor* scheme)
{
    if (!scheme)
        return;
    m_list.append(scheme);
    if (scheme->m_id > 0)
        s_clrThemeMaxID = std::max(s_clrThemeMaxID, unsigned(scheme->m_id));
}

void ThemeColors::remove(unsigned int id)
{
    ThemeColor* scheme = clrThemeByID(id);
    if (!scheme)
        return;
    m_list.removeAll(scheme);
    delete scheme;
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

ThemeColor* ThemeColors::operator[](int index) const
{
    if (m_list.isEmpty())
        return nullptr;
    return index >= 0 && index < m_list.size() ? m_list.at(index) : m_list.first();
}

ThemeColor* ThemeColors::clrThemeByName(const QString& name) const
{
    for (ThemeColor* scheme : m_list) {
        if (scheme->m_name == name)
            return scheme;
    }
    return nullptr;
}

unsigned int ThemeColors::uqClrThemeID()
{
    auto taken = [this](unsigned int id) {
        return std::any_of(m_list.cbegin(), m_list.cend(),
            [id](const ThemeColor* scheme) { return unsigned(quint16(scheme->m_id)) == id; });
    };
    unsigned int candidate = s_clrThemeMaxID++;
    while (taken(candidate))
        candidate = s_clrThemeMaxID++;
    return candidate;
}

QColor ThemeColors::getRandColorFromPool(bool reseed, bool skipLastTen)
{
    static QRandomGenerator generator;
    if (reseed)
        generator.seed(quint32(QTime::currentTime().msec()));
    int size = s_colorPool.size();
    if (size <= 0)
        return QColor(Qt::white);
    // A pool of ten colours or fewer has nothing left once the last ten go.
    if (skipLastTen && size > 10)
        size -= 10;
    return s_colorPool.at(int(generator.generate() % quint32(size)));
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
