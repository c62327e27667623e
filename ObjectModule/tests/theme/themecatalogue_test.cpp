// The shape-style catalogue: which outline a style number names, the sizes
// and margins it gives, geometries read from damaged files, and the
// catalogue that ships in the Config folder.
#include "themetesting.h"

#include "lmpath.h"
#include "lmpathseglist.h"
#include "resourcemgr.h"
#include "themegeometry.h"
#include "themeshape.h"

#include "testfiles.h"

#include <QDomDocument>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>

namespace {
QString fixture(const char* name)
{
    return themetest::dataPath(QStringLiteral("catalogue/") + QLatin1String(name));
}

void loadFixtures(ThemeShapes& shapes)
{
    ASSERT_TRUE(shapes.loadShapeStyles(fixture("styles.xml")));
    ASSERT_TRUE(shapes.loadSummaries(fixture("summaries.xml")));
    ASSERT_TRUE(shapes.loadFishBone(fixture("fish.xml")));
    ASSERT_TRUE(shapes.loadTextBoxShapes(fixture("textboxes.xml")));
}

int idOf(const ThemeShapes& shapes, unsigned int style)
{
    ThemeGeometry geometry;
    geometry.m_id = -1;
    shapes.shapeStyles(style, geometry);
    return geometry.m_id;
}

QDomElement elementOf(QDomDocument& document, const QString& xml)
{
    EXPECT_TRUE(document.setContent(xml));
    return document.documentElement();
}
} // namespace

TEST(ThemeShapes, StyleNumbersNameTheirOutlines)
{
    ThemeShapes shapes;
    loadFixtures(shapes);
    ASSERT_EQ(shapes.m_shapeStyles.size(), 35);
    ASSERT_EQ(shapes.m_textBoxShapes.size(), 5);
    const std::pair<unsigned int, int> cases[] = {
        { 401, 401 },
        { 402, 402 },
        { 403, 0 }, // past the fishbone heads: the default outline
        { 251, 251 },
        { 253, 253 },
        { 254, 0 },
        { 414, 414 },
        { 418, 418 },
        { 420, 0 }, // text-box numbers past the list
        { 3, 1 },
        { 303, 1 },
        { 315, 22 },
        { 32, 34 },
        { 99, 0 },
        { 1, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(idOf(shapes, c.first), c.second) << c.first;

    ThemeGeometry copy;
    shapes.shapeStyles(401, copy);
    EXPECT_EQ(copy.m_tailWidth, 30);
    EXPECT_EQ(copy.m_miter, 0.1);
    ASSERT_EQ(copy.m_segLists.size(), 1);
    EXPECT_NE(copy.m_segLists[0], shapes.m_fishBones[0]->m_segLists[0]); // a private copy
}

TEST(ThemeShapes, StyleInfoSizesAndMargins)
{
    ThemeShapes shapes;
    loadFixtures(shapes);
    QSizeF size;
    QMarginsF margins;
    EXPECT_EQ(shapes.styleInfo(5, size, margins), 0); // position 3: mode 0
    EXPECT_EQ(size, QSizeF(103, 53));
    EXPECT_EQ(margins.left(), 3);
    EXPECT_EQ(margins.right(), 1);
    EXPECT_EQ(shapes.styleInfo(304, size, margins), 2);
    EXPECT_EQ(size, QSizeF(102, 52));
    // Summary numbers have no row here: the default outline.
    EXPECT_EQ(shapes.styleInfo(251, size, margins), 0);
    EXPECT_EQ(size, QSizeF(100, 50));
    EXPECT_EQ(shapes.styleInfo(415, size, margins), 1);
    EXPECT_EQ(size, QSizeF(515, 465));
    EXPECT_EQ(shapes.styleInfo(402, size, margins), 0);
    EXPECT_EQ(size, QSizeF(502, 452));

    // A text-box number past the list changes nothing.
    size = QSizeF(1, 2);
    margins = QMarginsF(3, 4, 5, 6);
    EXPECT_EQ(shapes.styleInfo(420, size, margins), 0);
    EXPECT_EQ(size, QSizeF(1, 2));
    EXPECT_EQ(margins, QMarginsF(3, 4, 5, 6));

    ThemeShapes empty;
    ThemeGeometry untouched;
    untouched.m_id = 42;
    empty.shapeStyles(3, untouched);
    EXPECT_EQ(untouched.m_id, 42);
    EXPECT_EQ(empty.styleInfo(3, size, margins), 0);
    EXPECT_EQ(size, QSizeF(1, 2));
}

TEST(ThemeShapes, CopiesKeepTheirOwnTextBoxes)
{
    ThemeShapes shapes;
    loadFixtures(shapes);
    auto* scheme = new ThemeShape;
    scheme->m_id = 10010;
    shapes.append(scheme);
    ThemeShapes copy;
    ASSERT_TRUE(copy.loadTextBoxShapes(fixture("fish.xml")));
    copy.assign(shapes);
    EXPECT_EQ(copy.count(), 1);
    EXPECT_NE(copy.shpThemeAt(0), scheme);
    EXPECT_EQ(copy.m_shapeStyles.size(), 35);
    EXPECT_EQ(copy.m_summaries.size(), 3);
    EXPECT_EQ(copy.m_textBoxShapes.size(), 2); // not copied
    EXPECT_NE(copy.m_shapeStyles[0]->m_segLists[0], shapes.m_shapeStyles[0]->m_segLists[0]);

    // Loading twice doubles a list; a missing or broken file adds nothing.
    EXPECT_TRUE(copy.loadSummaries(fixture("summaries.xml")));
    EXPECT_EQ(copy.m_summaries.size(), 6);
    EXPECT_FALSE(copy.loadTextBoxShapes(fixture("none.xml")));
    const QString broken = themetest::tempFolder() + QStringLiteral("/broken.xml");
    ASSERT_TRUE(tessaly::test::writeFile(broken, "<A><B>"));
    EXPECT_FALSE(copy.loadTextBoxShapes(broken));
    EXPECT_FALSE(copy.loadFishBone(broken));
    EXPECT_EQ(copy.m_textBoxShapes.size(), 2);
}

TEST(ThemeGeometry, ElementDefaultsAndAppending)
{
    QDomDocument document;
    ThemeGeometry geometry;
    geometry.parse(elementOf(document, QStringLiteral("<G Width='' Height='x' Miter='0.5'/>")));
    EXPECT_EQ(geometry.m_id, 0);
    EXPECT_EQ(geometry.m_mode, 0);
    EXPECT_EQ(geometry.m_left, 1.0);
    EXPECT_EQ(geometry.m_width, 200.0); // empty keeps
    EXPECT_EQ(geometry.m_height, 0.0); // no number reads as 0
    EXPECT_EQ(geometry.m_miter, 0.5);
    EXPECT_TRUE(geometry.isEmpty());

    geometry.parse(elementOf(document, QStringLiteral("<G><A NoFill='1' NoLine='TRUE'/><B/></G>")));
    geometry.parse(elementOf(document, QStringLiteral("<G><C NoFill='true'/></G>")));
    ASSERT_EQ(geometry.m_segLists.size(), 3); // parsing appends
    LMPath fill;
    EXPECT_FALSE(geometry.getFillPath(fill)); // the third has no fill but a line
    LMPath line;
    geometry.getLinePath(line);
    geometry.parse(QDomElement());
    EXPECT_EQ(geometry.m_segLists.size(), 3);

    ThemeGeometry both;
    both.parse(elementOf(document, QStringLiteral("<G><A NoFill='1' NoLine='1'/></G>")));
    LMPath none;
    EXPECT_TRUE(both.getFillPath(none));
    EXPECT_TRUE(none.m_elements.isEmpty());
}

TEST(ThemeGeometry, NonFiniteValuesNeverReachThePaths)
{
    QDomDocument document;
    const QString segment = QStringLiteral("<P><MoveTo><X V='0' B='1' P='%1'/><Y V='0' B='2' P='0'/></MoveTo>"
                                           "<LineTo><X V='%2' B='0'/><Y V='0' B='2' P='1'/></LineTo></P>");
    const QString xml = QStringLiteral("<G>") + segment.arg(QStringLiteral("nan"), QStringLiteral("1"))
        + segment.arg(QStringLiteral("0.5"), QStringLiteral("inf"))
        + segment.arg(QStringLiteral("0.5"), QStringLiteral("2"))
        + QStringLiteral("<E><Ellipse><X V='0' B='1' P='0.5'/><Y V='0' B='2' P='0.5'/>"
                         "<A V='0' B='1' P='-inf'/><B V='0' B='2' P='0.5'/></Ellipse></E></G>");
    ThemeGeometry geometry;
    geometry.parse(elementOf(document, xml));
    ASSERT_EQ(geometry.m_segLists.size(), 1); // only the finite sub-path stays
    geometry.updateValue(80, 40);
    LMPath path;
    geometry.getFillPath(path);
    QPainterPath painted;
    path.toPainterPath(painted);
    EXPECT_EQ(painted.boundingRect(), QRectF(2, 0, 38, 40));
}

TEST(ThemeShapes, ShippedCatalogueResolvesEveryStyle)
{
    ThemeShapes shapes;
    const QString config = ResourceMgr::configPath(QString());
    ASSERT_TRUE(shapes.loadShapeStyles(config + QStringLiteral("ThemeShapeStyle.xml")));
    ASSERT_TRUE(shapes.loadSummaries(config + QStringLiteral("ThemeSummary.xml")));
    ASSERT_TRUE(shapes.loadFishBone(config + QStringLiteral("ThemeFishBone.xml")));
    ASSERT_TRUE(shapes.loadTextBoxShapes(config + QStringLiteral("ThemeTextBox.xml")));
    EXPECT_EQ(shapes.m_shapeStyles.size(), 35);
    EXPECT_EQ(shapes.m_textBoxShapes.size(), 31);
    EXPECT_GE(shapes.m_summaries.size(), 1);
    EXPECT_GE(shapes.m_fishBones.size(), 1);

    QVector<unsigned int> styles;
    for (unsigned int n = 0; n <= 450; ++n)
        styles.append(n);
    for (unsigned int style : styles) {
        ThemeGeometry geometry;
        shapes.shapeStyles(style, geometry);
        ASSERT_FALSE(geometry.isEmpty()) << style;
        for (const QSizeF& box : { QSizeF(120, 40), QSizeF(30, 200), QSizeF(1, 1) }) {
            geometry.updateValue(box.width(), box.height());
            LMPath fill;
            const bool fillIsLine = geometry.getFillPath(fill);
            LMPath line;
            geometry.getLinePath(line);
            QPainterPath painted;
            (fillIsLine ? fill : line).toPainterPath(painted);
            const QRectF bounds = painted.boundingRect();
            EXPECT_TRUE(std::isfinite(bounds.width()) && std::isfinite(bounds.height())) << style;
            // Outlines stay near their box (a taped note's tape rises a little above it).
            EXPECT_LE(bounds.width(), box.width() * 1.01 + 4) << style;
            EXPECT_LE(bounds.height(), box.height() * 1.2 + 4) << style;
        }
        QSizeF size;
        QMarginsF margins;
        const int mode = shapes.styleInfo(style, size, margins);
        EXPECT_TRUE(mode >= 0 && mode <= 2) << style;
    }
    // Items draw private copies: every outline copies as it is (an ellipse's
    // copy takes its radii from the width and height, so the catalogue
    // gives them no other base).
    const QList<ThemeGeometry*> lists[] = { shapes.m_shapeStyles, shapes.m_summaries, shapes.m_fishBones,
        shapes.m_textBoxShapes };
    for (const QList<ThemeGeometry*>& list : lists) {
        for (const ThemeGeometry* original : list) {
            ThemeGeometry copy;
            copy.assign(*original);
            ASSERT_EQ(copy.m_segLists.size(), original->m_segLists.size());
            for (int i = 0; i < copy.m_segLists.size(); ++i) {
                QVector<int> copyInts, originalInts;
                QVector<double> copyValues, originalValues;
                copy.m_segLists[i]->toUndoValue(copyInts, copyValues);
                original->m_segLists[i]->toUndoValue(originalInts, originalValues);
                EXPECT_EQ(copyInts, originalInts) << original->m_id;
                EXPECT_EQ(copyValues, originalValues) << original->m_id;
            }
        }
    }

    // Fishbone heads carry their tail box; every head ends in a tail and a spine.
    for (const ThemeGeometry* head : qAsConst(shapes.m_fishBones)) {
        EXPECT_GT(head->m_tailWidth, 0);
        EXPECT_GT(head->m_tailHeight, 0);
        EXPECT_GE(head->m_segLists.size(), 3);
    }
}
