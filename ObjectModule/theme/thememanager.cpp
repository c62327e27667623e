#include "thememanager.h"

Theme* ThemeManager::themeByID(unsigned int id) const
{
    if (Theme* theme = m_themes.themeByID(id))
        return theme;
    return m_customThemes.themeByID(id);
}

ThemeEffect* ThemeManager::effThemeByID(unsigned int id) const
{
    if (ThemeEffect* scheme = m_effects.effThemeByID(id))
        return scheme;
    return m_customEffects.effThemeByID(id);
}

ThemeText* ThemeManager::textThemeByID(unsigned int id) const
{
    if (ThemeText* scheme = m_texts.textThemeByID(id))
        return scheme;
    return m_customTexts.textThemeByID(id);
}

ThemeShape* ThemeManager::shpThemeByID(unsigned int id) const
{
    if (ThemeShape* scheme = m_shapes.shpThemeByID(id))
        return scheme;
    return m_customShapes.shpThemeByID(id);
}
