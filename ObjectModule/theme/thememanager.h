#pragma once

#include "lmobjectmodule_global.h"

#include "theme.h"
#include "themecolor.h"
#include "themeeffect.h"
#include "themeshape.h"
#include "themetext.h"

class ThemeRainbow;

// Every theme and theme scheme the program knows, preset and custom. One
// per process (`LMDocument::s_themeManager`); pages, items and views look
// schemes up here by ID.
class LMOBJECTMODULE_EXPORT ThemeManager
{
public:
    ThemeManager() = default;
    ThemeManager(const ThemeManager&) = delete;
    ThemeManager& operator=(const ThemeManager&) = delete;

    // Reads the preset files of the Config folder and the user's custom
    // files once per process; writes the custom files back when one was
    // missing or unreadable, or a repair changed what they hold.
    void load();
    // The same from the given folders; `load` passes the program's own.
    void loadFrom(const QString& configFolder, const QString& themeFolder);
    // Drops the custom schemes no custom theme uses and writes the four
    // custom files; a failed write keeps the old file.
    void saveCustom(bool = false);
    void saveCustomTo(const QString& themeFolder);
    void fixCustomTheme();
    void fixCustomThemeIn(const QString& themeFolder);
    void fixRainbow(unsigned int type, ThemeRainbow* rainbow);
    // Writes the preset collections to new files in the Config folder, for
    // whoever makes preset files.
    void save();

    // Lookups: the preset collection first, then the custom one.
    Theme* themeByID(unsigned int id) const;
    ThemeColor* clrThemeByID(unsigned int id) const { return m_colors.clrThemeByID(id); }
    ThemeEffect* effThemeByID(unsigned int id) const;
    ThemeText* textThemeByID(unsigned int id) const;
    ThemeShape* shpThemeByID(unsigned int id) const;
    ThemeColor* defaultColorTheme() const;
    // Position in the gallery: 10000 + the custom position, else the
    // preset position, else -1.
    int indexOf(Theme* theme) const;

    static QString configFolder();
    // The user's "Theme" folder, made when missing; empty when it cannot be.
    static QString themeFolder();
    // The preset font file for an interface language.
    static QString presetTextsFile(int langID);

    Themes m_themes;
    ThemeEffects m_effects;
    ThemeShapes m_shapes;
    ThemeTexts m_texts;
    ThemeColors m_colors;
    Themes m_customThemes;
    ThemeEffects m_customEffects;
    ThemeShapes m_customShapes;
    ThemeTexts m_customTexts;
    bool m_overwriteOnMerge = true;
    qint64 m_mergedStamp = 0;
    qint64 m_uploadedStamp = 0;

    static bool s_isLoaded;

private:
    // Each true when it changed something that the custom files hold.
    bool repairCustomRainbows();
    bool clearUnusedCustom();
};
