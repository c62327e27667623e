#include "thememanager.h"

#include "lmcolor.h"
#include "lmdocument.h"
#include "lmfilepathmanager.h"
#include "lmversion.h"
#include "resourcemgr.h"
#include "themegeometry.h"
#include "themerainbow.h"
#include "unitutil.h"

#include <QMutexLocker>

bool ThemeManager::s_isLoaded = false;

namespace {

const char* const kCatalogueFiles[] = { "ThemeShapeStyle.xml", "ThemeFishBone.xml", "ThemeSummary.xml",
    "ThemeTextBox.xml" };

void copyGeometries(QList<ThemeGeometry*>& target, const QList<ThemeGeometry*>& source)
{
    for (const ThemeGeometry* geometry : source)
        target.append(new ThemeGeometry(*geometry));
}

// The custom set draws with the same catalogue as the preset set; copying
// it costs a fraction of reading the four files again.
void copyCatalogue(ThemeShapes& target, const ThemeShapes& source)
{
    copyGeometries(target.m_shapeStyles, source.m_shapeStyles);
    copyGeometries(target.m_fishBones, source.m_fishBones);
    copyGeometries(target.m_summaries, source.m_summaries);
    copyGeometries(target.m_textBoxShapes, source.m_textBoxShapes);
}

void loadCatalogue(ThemeShapes& shapes, const QString& configFolder)
{
    const QString base = configFolder + QLatin1Char('/');
    shapes.loadShapeStyles(base + QLatin1String(kCatalogueFiles[0]));
    shapes.loadFishBone(base + QLatin1String(kCatalogueFiles[1]));
    shapes.loadSummaries(base + QLatin1String(kCatalogueFiles[2]));
    shapes.loadTextBoxShapes(base + QLatin1String(kCatalogueFiles[3]));
}

} // namespace

QString ThemeManager::configFolder()
{
    return ResourceMgr::currentPath(QString()) + QStringLiteral("/Config");
}

QString ThemeManager::themeFolder()
{
    return LMFilePathManager::configDir(QStringLiteral("Theme"));
}

QString ThemeManager::presetTextsFile(int langID)
{
    switch (langID) {
    case 4:
    case 5:
        return QStringLiteral("PresetThemeTexts_mac_cn.xml");
    case 3:
        return QStringLiteral("PresetThemeTexts_mac_jp.xml");
    case 10:
        return QStringLiteral("PresetThemeTexts_ko.xml");
    default:
        return QStringLiteral("PresetThemeTexts_mac.xml");
    }
}

void ThemeManager::load()
{
    if (s_isLoaded)
        return;
    loadFrom(configFolder(), themeFolder());
}

void ThemeManager::loadFrom(const QString& config, const QString& custom)
{
    if (s_isLoaded)
        return;
    s_isLoaded = true;
    QMutexLocker lock(&LMDocument::s_loadMutex);

    const QString base = config + QLatin1Char('/');
    m_colors.parse(base + QStringLiteral("PresetThemeColors.xml"));
    m_effects.parse(base + QStringLiteral("PresetThemeEffects.xml"));
    m_shapes.parse(base + QStringLiteral("PresetThemeShape.xml"));
    loadCatalogue(m_shapes, config);
    m_texts.parse(base + presetTextsFile(LMVersion::s_langID));
    m_themes.parse(base + QStringLiteral("PresetThemes.xml"));
    if (const ThemeText* first = m_texts.textThemeAt(0))
        UnitUtil::s_templateFontName = first->m_entries[0].family;

    // Without a Theme folder there is nowhere to read or write custom files.
    if (custom.isEmpty())
        return;
    const QString user = custom + QLatin1Char('/');
    // A file that is missing or could not be read is written afresh, as is
    // everything after a repair; files that read back as they are stay
    // untouched, so a start costs no writes and risks none of them.
    bool rewrite = !m_customEffects.parse(user + QStringLiteral("PresetThemeEffects.xml"));
    rewrite = !m_customShapes.parse(user + QStringLiteral("PresetThemeShape.xml")) || rewrite;
    copyCatalogue(m_customShapes, m_shapes);
    rewrite = !m_customTexts.parse(user + QStringLiteral("PresetThemeTexts.xml")) || rewrite;
    rewrite = !m_customThemes.parse(user + QStringLiteral("PresetThemes.xml")) || rewrite;
    rewrite = repairCustomRainbows() || rewrite;
    rewrite = clearUnusedCustom() || rewrite;
    if (rewrite)
        saveCustomTo(custom);
}

bool ThemeManager::repairCustomRainbows()
{
    bool changed = false;
    for (const Theme* theme : qAsConst(m_customThemes.m_themeList)) {
        if (!theme)
            continue;
        if (ThemeEffect* effect = m_customEffects.effThemeByID(unsigned(theme->m_effThemeID))) {
            ThemeRainbow* rainbow = effect->rainbow();
            changed = changed || (rainbow && unsigned(rainbow->m_rainbow) != theme->m_rainbow);
            fixRainbow(theme->m_rainbow, rainbow);
        }
    }
    return changed;
}

bool ThemeManager::clearUnusedCustom()
{
    const int before = m_customEffects.count() + m_customShapes.count() + m_customTexts.count();
    m_customEffects.clearUnused(m_customThemes);
    m_customShapes.clearUnused(m_customThemes);
    m_customTexts.clearUnused(m_customThemes);
    return m_customEffects.count() + m_customShapes.count() + m_customTexts.count() != before;
}

void ThemeManager::fixCustomTheme()
{
    fixCustomThemeIn(themeFolder());
}

void ThemeManager::fixCustomThemeIn(const QString& folder)
{
    repairCustomRainbows();
    saveCustomTo(folder);
}

void ThemeManager::fixRainbow(unsigned int type, ThemeRainbow* rainbow)
{
    if (!rainbow || unsigned(rainbow->m_rainbow) == type)
        return;
    rainbow->setRainbow(int(type));
}

void ThemeManager::saveCustom(bool)
{
    saveCustomTo(themeFolder());
}

void ThemeManager::saveCustomTo(const QString& folder)
{
    clearUnusedCustom();
    if (folder.isEmpty())
        return;
    const QString base = folder + QLatin1Char('/');
    // Layouts are written as "Inherit" only where they equal the map
    // formats: a custom circle or bubble format of its own must survive.
    m_customEffects.saveTo(base + QStringLiteral("PresetThemeEffects.xml"), false);
    m_customShapes.saveTo(base + QStringLiteral("PresetThemeShape.xml"));
    m_customTexts.saveTo(base + QStringLiteral("PresetThemeTexts.xml"));
    m_customThemes.saveTo(base + QStringLiteral("PresetThemes.xml"));
}

void ThemeManager::save()
{
    const QString base = configFolder() + QLatin1Char('/');
    LMColor::s_genPreTheme = true;
    m_effects.saveTo(base + QStringLiteral("PresetThemeEffectsNew.xml"), false);
    m_shapes.saveTo(base + QStringLiteral("PresetThemeShapeNew.xml"));
    m_texts.saveTo(base + QStringLiteral("PresetThemeTextsNew.xml"));
    m_themes.saveTo(base + QStringLiteral("PresetThemesNew.xml"));
    LMColor::s_genPreTheme = false;
}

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

ThemeColor* ThemeManager::defaultColorTheme() const
{
    const Theme* theme = m_themes.defaultTheme();
    return theme ? m_colors.clrThemeByID(unsigned(theme->m_clrThemeID)) : nullptr;
}

int ThemeManager::indexOf(Theme* theme) const
{
    if (!theme)
        return -1;
    const int custom = m_customThemes.themeIdx(unsigned(theme->m_id));
    if (custom >= 0)
        return 10000 + custom;
    return m_themes.themeIdx(unsigned(theme->m_id));
}
