#include "themeeffect.h"

#include "lmdocument.h"
#include "lmtextformat.h"
#include "themerainbow.h"

#include <algorithm>

bool ThemeEffect::s_onlyColor = false;
unsigned int ThemeEffects::s_effThemeMaxID = 0;

ThemeEffect::ThemeEffect()
    : m_rainbow(new ThemeRainbow)
{
    for (LMColor& color : m_textColors)
        color = LMColor(QColor(Qt::white));
    for (LMColor& color : m_textBackColors)
        color = LMColor(QColor(0, 0, 0, 0));
}

ThemeEffect::ThemeEffect(const ThemeEffect& other)
    : m_rainbow(new ThemeRainbow)
{
    *this = other;
}

ThemeEffect& ThemeEffect::operator=(const ThemeEffect& other)
{
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_name = other.m_name;
    std::copy(std::begin(other.m_shapeFmts), std::end(other.m_shapeFmts), std::begin(m_shapeFmts));
    std::copy(std::begin(other.m_textColors), std::end(other.m_textColors), std::begin(m_textColors));
    std::copy(
        std::begin(other.m_textBackColors), std::end(other.m_textBackColors), std::begin(m_textBackColors));
    m_bkgMode = other.m_bkgMode;
    m_bkgColor = other.m_bkgColor;
    m_bkgFitMode = other.m_bkgFitMode;
    m_rainbow->assign(*other.m_rainbow);
    return *this;
}

ThemeEffect::~ThemeEffect()
{
    delete m_rainbow;
}

int ThemeEffect::shapeSlot(unsigned int typeCode, unsigned int layout, unsigned int level)
{
    const int k = int(std::min(level, 3u));
    switch (typeCode) {
    case 27:
    case 28:
    case 29:
        if (layout == 30)
            return 12 + k;
        if (layout == 31)
            return 8 + k;
        if (layout == 32)
            return 4 + k;
        return k;
    case 30:
        return 16;
    case 31:
        return 18;
    case 32:
        return 17;
    case 33:
        return 19;
    case 34:
        return 20;
    case 36:
        return 21 + k - 1;
    case 37:
        return 24;
    case 43:
        return level == 0 ? 25 : (level == 1 ? 26 : 27);
    default:
        return -1;
    }
}

int ThemeEffect::textSlot(unsigned int typeCode, unsigned int level)
{
    switch (typeCode) {
    case 27:
        return 0;
    case 30:
        return 4;
    case 31:
        return 6;
    case 32:
        return 5;
    case 37:
        return 7;
    case 43:
        return level != 0 ? 9 : 8;
    default:
        return int(std::min(level, 3u));
    }
}

bool ThemeEffect::applyShapeFmt(
    LMShapeFormat& format, unsigned int typeCode, unsigned int layout, unsigned int level, bool force) const
{
    const int slot = shapeSlot(typeCode, layout, level);
    const LMShapeFormat source = slot >= 0 ? m_shapeFmts[slot] : LMShapeFormat();
    if (s_onlyColor) {
        if (force)
            format.quickMask &= ~0x6011u;
        const unsigned int mask = format.quickMask;
        format.fill.assignFillFromMask(source.fill, mask);
        format.line.lineFill.assignLineFillFromMask(source.line.lineFill, mask);
        if (!(mask & 0x0002))
            format.shadow.m_color = source.shadow.m_color;
        return true;
    }
    if (force)
        format.quickMask = 0;
    const unsigned int mask = format.quickMask;
    format.fill.assignFillFromMask(source.fill, mask);
    if (!(mask & 0x0004))
        format.handDrawn = source.handDrawn;
    format.line.lineFill.assignLineFillFromMask(source.line.lineFill, mask);
    format.line.assignLineFromMask(source.line, mask);
    if (!(format.quickMask & 0x0002))
        format.shadow.assign(source.shadow);
    return true;
}

bool ThemeEffect::applyTextColor(
    LMTextFormat& format, unsigned int typeCode, unsigned int level, bool force) const
{
    const int slot = textSlot(typeCode, level);
    if (force)
        format.m_mask &= ~0xC00u;
    if (s_onlyColor) {
        if (format.m_mask & 0x400)
            return true;
        format.m_color = m_textColors[slot];
        format.m_charFmt.setForeground(QBrush(format.m_color.color()));
        return true;
    }
    if (!(format.m_mask & 0x800)
        && (format.m_charFmt.hasProperty(QTextFormat::BackgroundBrush)
            || m_textBackColors[slot].color().alpha() > 0))
        format.m_charFmt.setBackground(QBrush(m_textBackColors[slot].color()));
    if (format.m_mask & 0x400)
        return true;
    const LMConfig& config = LMDocument::s_config;
    if (config.m_useDefaultFontColor) {
        const QColor color(config.m_defaultFontColor);
        format.m_color = LMColor(color);
    } else {
        format.m_color = m_textColors[slot];
    }
    format.m_charFmt.setForeground(QBrush(format.m_color.color()));
    return true;
}

// ---------------------------------------------------------------------------

void ThemeEffects::append(ThemeEffect* scheme)
{
    if (!scheme)
        return;
    m_list.append(scheme);
    s_effThemeMaxID = std::max(s_effThemeMaxID, scheme->m_id);
}

void ThemeEffects::remove(int id)
{
    ThemeEffect* scheme = effThemeByID(unsigned(id));
    if (!scheme || scheme->m_id < 10001)
        return;
    m_list.removeAll(scheme);
    delete scheme;
}

void ThemeEffects::clear()
{
    for (int i = m_list.size() - 1; i >= 0; --i) {
        if (i < m_list.size())
            remove(int(m_list.at(i)->m_id));
    }
    m_list.clear();
}

ThemeEffect* ThemeEffects::effThemeAt(int index) const
{
    return index >= 0 && index < m_list.size() ? m_list.at(index) : nullptr;
}

ThemeEffect* ThemeEffects::effThemeByID(unsigned int id) const
{
    for (ThemeEffect* scheme : m_list) {
        if (scheme->m_id == id)
            return scheme;
    }
    return nullptr;
}

int ThemeEffects::effectIndex(unsigned int id) const
{
    for (int i = 0; i < m_list.size(); ++i) {
        if (m_list.at(i)->m_id == id)
            return i;
    }
    return -1;
}
