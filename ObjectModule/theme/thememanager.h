#pragma once

#include "lmobjectmodule_global.h"

#include "theme.h"
#include "themecolor.h"
#include "themeeffect.h"
#include "themeshape.h"
#include "themetext.h"

// Every theme and theme scheme the program knows, preset and custom. One
// per process (`LMDocument::s_themeManager`); pages, items and views look
// schemes up here by ID.
class LMOBJECTMODULE_EXPORT ThemeManager
{
public:
    ThemeManager() = default;
    ThemeManager(const ThemeManager&) = delete;
    ThemeManager& operator=(const ThemeManager&) = delete;

    // Lookups: the preset collection first, then the custom one.
    Theme* themeByID(unsigned int id) const;
    ThemeColor* clrThemeByID(unsigned int id) const { return m_colors.clrThemeByID(id); }
    ThemeEffect* effThemeByID(unsigned int id) const;
    ThemeText* textThemeByID(unsigned int id) const;
    ThemeShape* shpThemeByID(unsigned int id) const;

    Themes m_themes;
    Themes m_customThemes;
    ThemeColors m_colors;
    ThemeEffects m_effects;
    ThemeEffects m_customEffects;
    ThemeShapes m_shapes;
    ThemeShapes m_customShapes;
    ThemeTexts m_texts;
    ThemeTexts m_customTexts;
};
