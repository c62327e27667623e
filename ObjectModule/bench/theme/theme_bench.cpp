// Applying a theme to the formats of a large map, and loading the
// shape-style catalogue at start-up.
#include "lmshapeformat.h"
#include "lmtextformat.h"
#include "resourcemgr.h"
#include "themecolor.h"
#include "themeeffect.h"
#include "themegeometry.h"
#include "themerainbow.h"
#include "themeshape.h"
#include "themetext.h"
#include "theme.h"
#include "thememanager.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {
struct TopicFormats
{
    LMShapeFormat shape;
    LMTextFormat text;
    unsigned int type;
    unsigned int level;
    int branch;
};

ThemeColor colourScheme()
{
    QColor colors[12] = { QColor(Qt::white), QColor(Qt::black) };
    for (int k = 2; k < 12; ++k)
        colors[k] = QColor::fromHsv(k * 30, 160, 200);
    return ThemeColor(QStringLiteral("bench"), colors, 12);
}

// An effect scheme whose formats refer to the colour scheme, as preset
// schemes do.
ThemeEffect effectScheme()
{
    ThemeEffect scheme;
    for (int i = 0; i < ThemeEffect::kShapeSlots; ++i) {
        LMColor fill;
        fill.setColorValues(QColor(Qt::blue), QColor(Qt::blue), (i % 4) * 20, 3 + i % 10);
        scheme.m_shapeFmts[i].fill.setSolidColor(fill);
        LMColor line;
        line.setColorValues(QColor(Qt::blue), QColor(Qt::blue), -25, 3 + i % 10);
        scheme.m_shapeFmts[i].line.lineFill.setSolidColor(line);
    }
    for (int i = 0; i < ThemeEffect::kTextSlots; ++i)
        scheme.m_textColors[i].setColorValues(QColor(Qt::black), QColor(Qt::black), 0, i == 0 ? 1 : 2);
    scheme.rainbow()->setRainbow(1);
    return scheme;
}

// A map of 5,000 topics: one central topic, 12 main branches, subtopics
// three and four levels deep; some formats carry choices of the user.
std::vector<TopicFormats> mapFormats()
{
    std::vector<TopicFormats> topics(5000);
    for (int i = 0; i < int(topics.size()); ++i) {
        TopicFormats& t = topics[size_t(i)];
        t.level = i == 0 ? 0 : 1 + unsigned(i % 4);
        t.type = i == 0 ? 27 : (t.level == 1 ? 28 : 29);
        t.branch = i == 0 ? 0 : 1 + i % 12;
        t.shape.fill.setSolidColor(LMColor(QColor(200, 200, 200)));
        t.shape.line.lineFill.setSolidColor(LMColor(QColor(50, 50, 50)));
        if (i % 7 == 0)
            t.shape.quickMask = 0x0001;
        if (i % 11 == 0)
            t.text.m_mask = 0x20 | 0x400;
    }
    return topics;
}
} // namespace

static void BM_ApplyThemeToFiveThousandTopics(benchmark::State& state)
{
    const ThemeColor colors = colourScheme();
    const ThemeEffect effect = effectScheme();
    const ThemeText texts;
    std::vector<TopicFormats> topics = mapFormats();
    for (auto _ : state) {
        for (TopicFormats& t : topics) {
            effect.applyShapeFmt(t.shape, t.type, 6, t.level, false);
            colors.applyShapeFmtWithRainbow(t.shape, *effect.rainbow(), t.branch, false);
            texts.applyTextFmt(t.text, t.type, t.level, false);
            effect.applyTextColor(t.text, t.type, t.level, false);
            colors.applyTextFmt(t.text, t.branch, false);
        }
        benchmark::DoNotOptimize(topics.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(topics.size()));
}
BENCHMARK(BM_ApplyThemeToFiveThousandTopics)->Unit(benchmark::kMillisecond);

static void BM_LoadShapeStyleCatalogue(benchmark::State& state)
{
    const QString config = ResourceMgr::configPath(QString());
    for (auto _ : state) {
        ThemeShapes shapes;
        shapes.loadShapeStyles(config + QStringLiteral("ThemeShapeStyle.xml"));
        shapes.loadFishBone(config + QStringLiteral("ThemeFishBone.xml"));
        shapes.loadSummaries(config + QStringLiteral("ThemeSummary.xml"));
        shapes.loadTextBoxShapes(config + QStringLiteral("ThemeTextBox.xml"));
        if (shapes.m_shapeStyles.size() != 35 || shapes.m_textBoxShapes.isEmpty())
            state.SkipWithError("the catalogue files did not load");
        benchmark::DoNotOptimize(shapes.m_fishBones.size());
    }
}
BENCHMARK(BM_LoadShapeStyleCatalogue)->Unit(benchmark::kMillisecond);

// What every topic does when it draws: copy its outline and resolve it.
static void BM_ResolveCatalogueOutline(benchmark::State& state)
{
    const QString config = ResourceMgr::configPath(QString());
    ThemeShapes shapes;
    shapes.loadShapeStyles(config + QStringLiteral("ThemeShapeStyle.xml"));
    unsigned int style = 0;
    for (auto _ : state) {
        ThemeGeometry geometry;
        shapes.shapeStyles(style++ % 33, geometry);
        geometry.updateValue(120, 40);
        benchmark::DoNotOptimize(geometry.m_segLists.size());
    }
}
BENCHMARK(BM_ResolveCatalogueOutline)->Unit(benchmark::kMicrosecond);

// Start-up: the shipped preset set and a user's 200 custom themes, each with
// its own effect, font and shape scheme, read and written back.
static void BM_ThemeManagerLoad(benchmark::State& state)
{
    // A folder of its own: the benchmark never touches the user's files.
    QTemporaryDir folder;
    const QString custom = folder.path();
    {
        ThemeManager seed;
        ThemeManager::s_isLoaded = false;
        seed.loadFrom(ThemeManager::configFolder(), QString());
        for (int i = 0; i < 200; ++i) {
            auto* effect = new ThemeEffect(*seed.m_effects.effThemeAt(i % seed.m_effects.count()));
            effect->m_id = unsigned(20001 + i);
            seed.m_customEffects.append(effect);
            auto* text = new ThemeText(*seed.m_texts.textThemeAt(0));
            text->m_id = 30001 + i;
            seed.m_customTexts.append(text);
            auto* shape = new ThemeShape(*seed.m_shapes.shpThemeAt(0));
            shape->m_id = unsigned(40001 + i);
            seed.m_customShapes.append(shape);
            auto* theme = new Theme(*seed.m_themes.themeAt(0));
            theme->m_id = 50001 + i;
            theme->m_effThemeID = 20001 + i;
            theme->m_textThemeID = 30001 + i;
            theme->m_shpThemeID = 40001 + i;
            seed.m_customThemes.append(theme);
        }
        seed.saveCustomTo(custom);
    }
    qint64 bytes = 0;
    for (const QFileInfo& info : QDir(custom).entryInfoList(QDir::Files))
        bytes += info.size();
    state.counters["custom_bytes"] = double(bytes);
    for (auto _ : state) {
        ThemeManager manager;
        ThemeManager::s_isLoaded = false;
        manager.loadFrom(ThemeManager::configFolder(), custom);
        benchmark::DoNotOptimize(manager.m_customThemes.count());
    }
    ThemeManager::s_isLoaded = false;
}
BENCHMARK(BM_ThemeManagerLoad)->Unit(benchmark::kMillisecond);
