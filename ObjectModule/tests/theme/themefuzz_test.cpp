// Seeded fuzzing of the theme readers: the colour, effect, font and shape
// scheme files and the shape-style catalogue, each damaged, read, used and
// written again. A read must neither crash, hang nor take seconds, and no
// outline may hand the path code a value that is not finite.
#include "../object/fuzztesting.h"
#include "themetesting.h"

#include "lmpath.h"
#include "lmshapeformat.h"
#include "lmtextformat.h"
#include "themecolor.h"
#include "themeeffect.h"
#include "themegeometry.h"
#include "themerainbow.h"
#include "themeshape.h"
#include "themetext.h"

#include "testfiles.h"

#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>

namespace {
enum class Reader { Colors, Effects, Texts, Shapes, Catalogue };

struct Fixture
{
    Reader reader;
    QString path;
};

QVector<Fixture> fixtures()
{
    return {
        { Reader::Colors, themetest::dataPath(QStringLiteral("golden/colors/basic/input.xml")) },
        { Reader::Effects, themetest::dataPath(QStringLiteral("golden/effects/old-form/input.xml")) },
        { Reader::Effects, themetest::dataPath(QStringLiteral("golden/effects/inherit/input.xml")) },
        { Reader::Texts, themetest::dataPath(QStringLiteral("golden/texts/basic/input.xml")) },
        { Reader::Shapes, themetest::dataPath(QStringLiteral("golden/shapes/current/input.xml")) },
        { Reader::Catalogue, themetest::dataPath(QStringLiteral("catalogue/fish.xml")) },
        { Reader::Catalogue, themetest::dataPath(QStringLiteral("catalogue/styles.xml")) },
    };
}

bool finiteRect(const QRectF& rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
}

// What the program does with what it read.
void use(Reader reader, const QString& path, const QString& out)
{
    const ThemeColor colours = themetest::makeScheme(1);
    switch (reader) {
    case Reader::Colors: {
        ThemeColors::s_colorPool.clear();
        ThemeColors list;
        list.parse(path);
        for (int i = 0; i < list.count(); ++i) {
            LMShapeFormat format = themetest::plainFormat();
            list.clrThemeAt(i)->applyShapeFmt(format, i, false);
            list.clrThemeAt(i)->panelColorIndex(QColor(Qt::red));
        }
        ThemeColors::getRandColorFromPool(false, true);
        list.saveTo(out);
        ThemeColors::s_colorPool.clear();
        break;
    }
    case Reader::Effects: {
        ThemeEffects list;
        list.parse(path);
        for (int i = 0; i < list.count(); ++i) {
            ThemeEffect* scheme = list.effThemeAt(i);
            for (int level = -1; level < 14; ++level) {
                LMShapeFormat format = themetest::plainFormat();
                scheme->applyShapeFmt(format, 28, 6, unsigned(std::max(level, 0)), false);
                colours.applyShapeFmtWithRainbow(format, *scheme->rainbow(), level, level % 2 == 0);
                LMTextFormat text;
                scheme->applyTextColor(text, 29, unsigned(std::max(level, 0)), false);
            }
        }
        list.saveTo(out, false);
        for (int i = 0; i < list.count(); ++i)
            delete list.effThemeAt(i);
        break;
    }
    case Reader::Texts: {
        ThemeTexts list;
        list.parse(path);
        for (int i = 0; i < list.count(); ++i) {
            LMTextFormat text;
            list.textThemeAt(i)->applyTextFmt(text, 43, 2, false);
        }
        list.saveTo(out);
        break;
    }
    case Reader::Shapes: {
        ThemeShapes list;
        list.parse(path);
        for (int i = 0; i < list.count(); ++i) {
            for (unsigned int layout : { 1u, 6u, 17u, 23u, 41u }) {
                ThemeShape::ShapeStyle style;
                list.shpThemeAt(i)->applyShapeTheme(style, 36, layout, 7);
                list.shpThemeAt(i)->applyShapeTheme(style, 30, layout, 0);
            }
        }
        list.saveTo(out);
        break;
    }
    case Reader::Catalogue: {
        ThemeShapes shapes;
        shapes.loadShapeStyles(path);
        shapes.loadFishBone(path);
        for (unsigned int style : { 0u, 3u, 32u, 401u, 405u }) {
            ThemeGeometry geometry;
            shapes.shapeStyles(style, geometry);
            geometry.updateValue(120, 40);
            LMPath fill;
            geometry.getFillPath(fill);
            LMPath line;
            geometry.getLinePath(line);
            QPainterPath painted;
            fill.toPainterPath(painted);
            line.toPainterPath(painted);
            EXPECT_TRUE(finiteRect(painted.boundingRect())) << style;
            QSizeF size;
            QMarginsF margins;
            shapes.styleInfo(style, size, margins);
        }
        break;
    }
    }
}
} // namespace

TEST(ThemeFuzz, SchemeFilesAndCatalogue)
{
    const QVector<Fixture> all = fixtures();
    QVector<QByteArray> inputs;
    for (const Fixture& fixture : all) {
        inputs.append(tessaly::test::readFile(fixture.path));
        ASSERT_FALSE(inputs.last().isEmpty()) << qPrintable(fixture.path);
    }
    const QString folder = themetest::tempFolder();
    const QString path = folder + QStringLiteral("/input.xml");
    const QString out = folder + QStringLiteral("/output.xml");
    const int rounds = fuzztest::rounds(200);
    const quint32 seed = fuzztest::firstSeed();
    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
        fuzztest::Mutator mutator(seed + quint32(round));
        const int which = mutator.bounded(all.size());
        const QByteArray replay = fuzztest::replayInput();
        const QByteArray input = replay.isEmpty() ? mutator.mutate(inputs[which]) : replay;
        SCOPED_TRACE(QStringLiteral("seed %1, fixture %2: %3")
                         .arg(seed + quint32(round))
                         .arg(which)
                         .arg(mutator.description())
                         .toStdString());
        ASSERT_TRUE(tessaly::test::writeFile(path, input));
        fuzztest::Watch watch("theme read", input);
        use(all[which].reader, path, out);
    }
}
