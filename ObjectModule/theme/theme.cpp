#include "theme.h"

#include "lmdocument.h"
#include "lmshapeformat.h"
#include "lmtextformat.h"
#include "thememanager.h"

#include <QDomElement>

unsigned int Themes::s_themeMaxID = 0;

Theme::Theme(const Theme& other)
{
    copyValues(other);
}

Theme& Theme::operator=(const Theme& other)
{
    if (this != &other)
        copyValues(other);
    return *this;
}

void Theme::copyValues(const Theme& other)
{
    m_id = other.m_id;
    m_name = other.m_name;
    m_rainbow = other.m_rainbow;
    m_effect = other.m_effect;
    m_isCloudTheme = other.m_isCloudTheme;
    m_clrThemeID = other.m_clrThemeID;
    m_effThemeID = other.m_effThemeID;
    m_textThemeID = other.m_textThemeID;
    m_shpThemeID = other.m_shpThemeID;
}

bool Theme::isSame(const Theme& other) const
{
    return m_rainbow == other.m_rainbow && m_effect == other.m_effect && m_clrThemeID == other.m_clrThemeID
        && m_effThemeID == other.m_effThemeID && m_textThemeID == other.m_textThemeID
        && m_shpThemeID == other.m_shpThemeID;
}

bool Theme::operator==(const Theme& other) const
{
    return m_name == other.m_name && m_id == other.m_id && isSame(other);
}

bool Theme::parse(const QDomElement& element)
{
    if (element.isNull())
        return false;
    m_name = element.attribute(QStringLiteral("Name"));
    auto text = [&](const char* name) { return element.attribute(QLatin1String(name)); };
    if (!text("Rainbow").isEmpty())
        m_rainbow = text("Rainbow").toUInt();
    if (!text("Effect").isEmpty())
        m_effect = text("Effect").toUInt();
    if (!text("ID").isEmpty())
        m_id = text("ID").toInt();
    if (!text("IsCloudTheme").isEmpty())
        m_isCloudTheme = text("IsCloudTheme").toInt();
    if (text("IsCloudTheme") == QLatin1String("8888"))
        return true;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString value = child.attribute(QStringLiteral("V"));
        if (value.isEmpty())
            continue;
        const QString tag = child.tagName();
        if (tag == QLatin1String("ThemeColor"))
            m_clrThemeID = value.toInt();
        else if (tag == QLatin1String("ThemeEffect"))
            m_effThemeID = value.toInt();
        else if (tag == QLatin1String("ThemeShape"))
            m_shpThemeID = value.toInt();
        else if (tag == QLatin1String("ThemeText"))
            m_textThemeID = value.toInt();
    }
    return true;
}

ThemeColor* Theme::colorTheme() const
{
    return LMDocument::s_themeManager.clrThemeByID(unsigned(m_clrThemeID));
}

ThemeEffect* Theme::effectTheme() const
{
    return LMDocument::s_themeManager.effThemeByID(unsigned(m_effThemeID));
}

ThemeText* Theme::textTheme() const
{
    return LMDocument::s_themeManager.textThemeByID(unsigned(m_textThemeID));
}

ThemeShape* Theme::shpTheme() const
{
    return LMDocument::s_themeManager.shpThemeByID(unsigned(m_shpThemeID));
}

bool Theme::applyTextFmt(
    LMTextFormat& format, unsigned int type, unsigned int level, int branch, bool force) const
{
    if (const ThemeText* texts = textTheme())
        texts->applyTextFmt(format, type, level, force);
    applyTextColor(format, type, level, branch, force);
    return true;
}

bool Theme::applyTextColor(
    LMTextFormat& format, unsigned int type, unsigned int level, int branch, bool force) const
{
    const ThemeColor* colors = colorTheme();
    if (!colors)
        return false;
    if (const ThemeEffect* effect = effectTheme())
        effect->applyTextColor(format, type, level, force);
    colors->applyTextFmt(format, m_rainbow != 0 ? branch : -1, false);
    return true;
}

bool Theme::applyShapeFmt(LMShapeFormat& format, unsigned int type, unsigned int layout, unsigned int level,
    int branch, bool force) const
{
    const ThemeEffect* effect = effectTheme();
    if (effect)
        effect->applyShapeFmt(format, type, layout, level, force);
    const ThemeColor* colors = colorTheme();
    if (!colors)
        return false;
    const int index = m_rainbow != 0 ? branch : -1;
    if (effect)
        colors->applyShapeFmtWithRainbow(format, *effect->rainbow(), index, force);
    else
        colors->applyShapeFmt(format, index, false);
    return true;
}

bool Theme::shapeStyle(
    ThemeShape::ShapeStyle& style, unsigned int type, unsigned int layout, unsigned int level) const
{
    if (const ThemeShape* shapes = shpTheme())
        shapes->applyShapeTheme(style, type, layout, level);
    return true;
}

// ---------------------------------------------------------------------------

Themes::~Themes()
{
    qDeleteAll(m_themeList);
}

void Themes::append(Theme* theme)
{
    if (!theme)
        return;
    m_themeList.append(theme);
    s_themeMaxID = std::max(s_themeMaxID, unsigned(theme->m_id));
}

Theme* Themes::themeAt(int index) const
{
    return index >= 0 && index < m_themeList.size() ? m_themeList.at(index) : nullptr;
}

Theme* Themes::themeByID(unsigned int id) const
{
    for (Theme* theme : m_themeList) {
        if (unsigned(theme->m_id) == id)
            return theme;
    }
    return nullptr;
}
