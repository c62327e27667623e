#include "themetesting.h"

#include "lmdocument.h"
#include "themegeometry.h"
#include "thememanager.h"

#include <QFile>

#include <QDir>
#include <QTemporaryDir>

namespace themetest {

QColor accent(int k)
{
    return QColor(10 * k, 20 + k, 200 - 10 * k);
}

ThemeColor makeScheme(short id)
{
    QColor colors[12];
    colors[0] = QColor(Qt::white);
    colors[1] = QColor(Qt::black);
    for (int k = 1; k <= 10; ++k)
        colors[k + 1] = accent(k);
    ThemeColor scheme(QStringLiteral("test"), colors, 12);
    scheme.m_id = id;
    return scheme;
}

LMShapeFormat plainFormat()
{
    LMShapeFormat format;
    format.fill.setSolidColor(LMColor(QColor(1, 2, 3)));
    format.line.lineFill.setSolidColor(LMColor(QColor(4, 5, 6)));
    format.shadow.m_color = LMColor(QColor(7, 8, 9));
    return format;
}

LMColor themeColour(const ThemeColor& scheme, int index)
{
    LMColor color;
    color.setRefColor(scheme.baseColor(index - 1), index);
    return color;
}

QString tempFolder()
{
    static QTemporaryDir root;
    static int next = 0;
    const QString folder = root.path() + QStringLiteral("/%1").arg(next++);
    QDir().mkpath(folder);
    return folder;
}

void resetManager()
{
    ThemeManager& manager = LMDocument::s_themeManager;
    // Preset entries are never removed by the lists; drop them by hand.
    manager.m_themes.assign(Themes());
    manager.m_customThemes.assign(Themes());
    manager.m_effects.assign(ThemeEffects());
    manager.m_customEffects.assign(ThemeEffects());
    manager.m_texts.assign(ThemeTexts());
    manager.m_customTexts.assign(ThemeTexts());
    for (ThemeShapes* shapes : { &manager.m_shapes, &manager.m_customShapes }) {
        shapes->m_shpThemes.clear();
        for (QList<ThemeGeometry*>* list :
            { &shapes->m_shapeStyles, &shapes->m_summaries, &shapes->m_fishBones, &shapes->m_textBoxShapes }) {
            qDeleteAll(*list);
            list->clear();
        }
    }
    manager.m_colors.clear();
    manager.m_overwriteOnMerge = true;
    ThemeManager::s_isLoaded = false;
}

void writeData(const QString& folder, const QString& name, const QByteArray& xml)
{
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(xml);
}

QString dataPath(const QString& name)
{
    return QDir::cleanPath(QStringLiteral(TESSALY_TEST_DATA_DIR "/../theme/data/") + name);
}

} // namespace themetest
