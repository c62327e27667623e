// Pen strokes: their points, outlines, hits, drawing and XML forms.
#include "drawtesting.h"
#include "modeltesting.h"

#include "lmhanddrawstroke.h"
#include "lmtsshape.h"

#include <QDomDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

using drawtest::Scene;

namespace {
// A page whose central topic sits at the origin, so local and page
// coordinates agree.
struct StrokeScene : Scene
{
    StrokeScene()
    {
        central = page()->createObjectByType(kTypeMainIdea, -1, true)->objToTSShape();
        page()->addShape(central);
        central->setWidth(0);
        central->setHeight(0);
        central->setLocPin(QPointF(0, 0));
        central->updateTransform();
    }
    LMHandDrawStroke* stroke(int type, double width = 2)
    {
        LMHandDrawStroke* s
            = page()->createObjectByType(kTypeHandDrawStroke, -1, true)->objToHandDrawStroke();
        page()->addShape(s);
        s->m_graffitiType = type;
        s->m_graffitiWidth = width;
        return s;
    }
    LMTSShape* central;
};
} // namespace

TEST(HandDrawStroke, FiguresKeepTheirFirstAndLatestPoint)
{
    StrokeScene scene;
    LMHandDrawStroke* rect = scene.stroke(LMHandDrawStroke::GraffitiDrawRect);
    for (const QPointF& p : { QPointF(0, 0), QPointF(5, 5), QPointF(10, 20) })
        rect->appendPoint(p);
    EXPECT_EQ(rect->m_graffitiPoints, (QVector<QPointF> { QPointF(0, 0), QPointF(10, 20) }));

    LMHandDrawStroke* line = scene.stroke(LMHandDrawStroke::GraffitiHandDrawTrace);
    for (const QPointF& p : { QPointF(0, 0), QPointF(10, 0), QPointF(10, 10) })
        line->appendPoint(p);
    EXPECT_EQ(line->m_graffitiPoints.size(), 3);
    // The curve ends at the midpoint of the last two points.
    EXPECT_TRUE(line->cachedPath().contains(QPointF(10, 5)));
    EXPECT_FALSE(line->cachedPath().contains(QPointF(10, 9.5)));
}

TEST(HandDrawStroke, OnePointDrawsNothingAndOutlinesItsPin)
{
    StrokeScene scene;
    LMHandDrawStroke* stroke = scene.stroke(LMHandDrawStroke::GraffitiHandDrawTrace);
    stroke->setLocPin(QPointF(30, 40));
    stroke->appendPoint(QPointF(5, 5));
    EXPECT_EQ(stroke->getOutline2(15), QRectF(30, 40, 1, 1));
    QImage image = drawtest::canvas(50, 50);
    {
        QPainter painter(&image);
        stroke->draw(painter, 0);
    }
    EXPECT_EQ(drawtest::paintedPixels(image, image.rect()), 0);
}

TEST(HandDrawStroke, RectangleRingsAgreeWhicheverWayTheyAreDrawn)
{
    StrokeScene scene;
    LMHandDrawStroke* forward = scene.stroke(LMHandDrawStroke::GraffitiDrawRect);
    forward->appendPoint(QPointF(0, 0));
    forward->appendPoint(QPointF(10, 10));
    LMHandDrawStroke* backward = scene.stroke(LMHandDrawStroke::GraffitiDrawRect);
    backward->appendPoint(QPointF(10, 10));
    backward->appendPoint(QPointF(0, 0));
    for (const QPointF& p :
        { QPointF(0, 5), QPointF(10, 5), QPointF(5, 0), QPointF(5, 5), QPointF(0.5, 0.5) }) {
        EXPECT_EQ(forward->cachedPath().contains(p), backward->cachedPath().contains(p));
    }
    EXPECT_TRUE(forward->isPtOnObj(QPointF(0, 5)));
    EXPECT_FALSE(forward->isPtOnObj(QPointF(5, 5))); // inside the ring, away from the ink
}

TEST(HandDrawStroke, ArrowHeadGeometry)
{
    StrokeScene scene;
    LMHandDrawStroke* arrow = scene.stroke(LMHandDrawStroke::GraffitiDrawArrow, 2);
    arrow->appendPoint(QPointF(0, 0));
    arrow->appendPoint(QPointF(100, 0));
    const QPainterPath path = arrow->cachedPath();
    const QRectF bounds = path.boundingRect();
    EXPECT_NEAR(bounds.right(), 109, 1e-9);
    EXPECT_NEAR(bounds.top(), -5.4, 1e-9);
    EXPECT_NEAR(bounds.bottom(), 5.4, 1e-9);
    EXPECT_TRUE(path.contains(QPointF(108, 0)));
    EXPECT_TRUE(path.contains(QPointF(100.5, 5)));
}

TEST(HandDrawStroke, EraserIsNeverHit)
{
    StrokeScene scene;
    LMHandDrawStroke* eraser = scene.stroke(LMHandDrawStroke::GraffitiEraser, 10);
    eraser->appendPoint(QPointF(0, 0));
    eraser->appendPoint(QPointF(50, 0));
    EXPECT_FALSE(eraser->isPtOnObj(QPointF(20, 0)));
    EXPECT_FALSE(eraser->cachedPath().isEmpty());
}

TEST(HandDrawStroke, EraserClearsOnlyTheStrokeLayer)
{
    StrokeScene scene;
    LMHandDrawStroke* ink = scene.stroke(LMHandDrawStroke::GraffitiDrawStraightLine, 10);
    ink->m_graffitiColor = QColor(255, 0, 0);
    ink->appendPoint(QPointF(10, 20));
    ink->appendPoint(QPointF(90, 20));
    LMHandDrawStroke* eraser = scene.stroke(LMHandDrawStroke::GraffitiEraser, 10);
    eraser->appendPoint(QPointF(50, 0));
    eraser->appendPoint(QPointF(50, 40));
    eraser->appendPoint(QPointF(50, 40.1));
    scene.page()->updateDZMat(0);
    QImage image(100, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0, 0, 255));
    {
        QPainter painter(&image);
        scene.page()->drawGraffitiForGraphicExport(painter, image.size(), 0);
    }
    EXPECT_EQ(drawtest::pixel(image, 20, 20).rgb(), QColor(255, 0, 0).rgb());
    EXPECT_EQ(drawtest::pixel(image, 50, 20).rgb(), QColor(0, 0, 255).rgb()); // the map beneath stays
}

TEST(HandDrawStroke, UnknownKindsAndMissingCentralTopic)
{
    StrokeScene scene;
    LMHandDrawStroke* odd = scene.stroke(7);
    odd->m_graffitiPoints = { QPointF(0, 0), QPointF(10, 10) };
    odd->updateTracePath();
    EXPECT_TRUE(odd->cachedPath().isEmpty());
    EXPECT_FALSE(odd->isPtOnObj(QPointF(5, 5)));

    Scene bare;
    LMHandDrawStroke* stroke
        = bare.page()->createObjectByType(kTypeHandDrawStroke, -1, true)->objToHandDrawStroke();
    bare.page()->addShape(stroke);
    stroke->appendPoint(QPointF(1, 1));
    EXPECT_TRUE(stroke->m_graffitiPoints.isEmpty());
    EXPECT_EQ(stroke->getOutline2(15), QRectF(0, 0, 0, 0));
}

TEST(HandDrawStroke, CloneDrawsTheSameInk)
{
    StrokeScene scene;
    LMHandDrawStroke* stroke = scene.stroke(LMHandDrawStroke::GraffitiDrawEllipse, 3);
    stroke->m_graffitiColor = QColor(10, 20, 30);
    stroke->appendPoint(QPointF(0, 0));
    stroke->appendPoint(QPointF(40, 20));
    LMHandDrawStroke* copy = stroke->clone(0)->objToHandDrawStroke();
    EXPECT_EQ(copy->cachedPath(), stroke->cachedPath());
    EXPECT_EQ(copy->m_graffitiColor, stroke->m_graffitiColor);
    copy->release();
}

TEST(HandDrawStroke, StreamedXmlKeepsTheInk)
{
    StrokeScene scene;
    LMHandDrawStroke* stroke = scene.stroke(LMHandDrawStroke::GraffitiDrawArrow, 2.5);
    stroke->m_graffitiColor = QColor(10, 20, 30, 200);
    stroke->appendPoint(QPointF(1.25, 2.5));
    stroke->appendPoint(QPointF(100.125, -3));
    const QString xml = QStringLiteral("<Root>") + modeltest::streamXml(stroke, kSaveForClipboard)
        + QStringLiteral("</Root>");
    const QVector<LMObject*> made = modeltest::readStream(scene.page(), xml, kBuildFromClipboard);
    ASSERT_EQ(made.size(), 1);
    LMHandDrawStroke* copy = made.first()->objToHandDrawStroke();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_graffitiType, LMHandDrawStroke::GraffitiDrawArrow);
    EXPECT_EQ(copy->m_graffitiWidth, 2.5);
    EXPECT_EQ(copy->m_graffitiColor, stroke->m_graffitiColor);
    EXPECT_EQ(copy->m_graffitiPoints, stroke->m_graffitiPoints);
    EXPECT_EQ(copy->cachedPath(), stroke->cachedPath());
}

TEST(HandDrawStroke, DomXmlKeepsTheInkAndRefusesDamagedPoints)
{
    StrokeScene scene;
    LMHandDrawStroke* stroke = scene.stroke(LMHandDrawStroke::GraffitiHandDrawTrace, 4);
    stroke->appendPoint(QPointF(0, 0));
    stroke->appendPoint(QPointF(30, 10));
    stroke->appendPoint(QPointF(60, 0));
    const QString text = stroke->toString();
    LMItem* copy = LMItem::fromString(scene.page(), text, 0);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->objToHandDrawStroke(), nullptr);
    EXPECT_EQ(copy->objToHandDrawStroke()->m_graffitiPoints, stroke->m_graffitiPoints);
    copy->release();

    for (const char* points : { "1,2;nan,3", "1,2;3", "1,2;a,b", "1;2" }) {
        QString damaged = text;
        damaged.replace(QRegularExpression(QStringLiteral("GraffitiPoints V=\"[^\"]*\"")),
            QStringLiteral("GraffitiPoints V=\"%1\"").arg(QLatin1String(points)));
        LMItem* read = LMItem::fromString(scene.page(), damaged, 0);
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(read->objToHandDrawStroke()->m_graffitiPoints.isEmpty()) << points;
        read->release();
    }
}
