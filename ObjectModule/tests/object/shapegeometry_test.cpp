// Shape geometry: fill and line paths from the geometries, the outline
// rectangle, hit tests at the pick distance, and the style queries.
#include "drawtesting.h"

#include "lmcallout.h"
#include "lmrelatconnector.h"
#include "lmshape.h"
#include "lmslidedata.h"
#include "lmtextbox.h"
#include "lmtsshape.h"

#include "lmpath.h"
#include "lmpathseglist.h"

#include <gtest/gtest.h>

using drawtest::Scene;

namespace {
LMShape* addShape(LMPage* page, unsigned int type = kTypeShape)
{
    LMShape* shape = page->createObjectByType(type, -1, true)->objToShape();
    page->addShape(shape);
    return shape;
}

void place(LMShape* shape, double x, double y, double w, double h)
{
    shape->setWidth(w);
    shape->setHeight(h);
    shape->setLocPin(QPointF(x, y));
    shape->updateTransform();
}

LMPathSegList* line(QPointF a, QPointF b)
{
    LMPathSegList* list = new LMPathSegList();
    list->moveTo(a);
    list->lineTo(b);
    list->m_closed = false;
    return list;
}

int elementsOf(LMPath& path)
{
    return path.m_elements.size();
}
} // namespace

TEST(ShapeGeometry, FillAndLinePathsFollowTheFlags)
{
    LMShape shape;
    LMPathSegList* filled = drawtest::rectangleGeometry(10, 10);
    LMPathSegList* fillOnly = drawtest::rectangleGeometry(5, 5);
    fillOnly->m_noLine = true;
    shape.appendGeometry(filled);
    shape.appendGeometry(fillOnly);

    LMPath fill;
    EXPECT_FALSE(shape.getFillPath(fill));
    LMPath both;
    filled->toPath(both);
    fillOnly->toPath(both);
    EXPECT_EQ(elementsOf(fill), elementsOf(both));

    LMPath outline;
    shape.getLinePath(outline);
    LMPath first;
    filled->toPath(first);
    EXPECT_EQ(elementsOf(outline), elementsOf(first));

    LMShape hidden;
    LMPathSegList* neither = drawtest::rectangleGeometry(5, 5);
    neither->m_noLine = true;
    neither->m_noFill = true;
    hidden.appendGeometry(neither);
    LMPath nothing;
    EXPECT_TRUE(hidden.getFillPath(nothing));
    EXPECT_TRUE(nothing.m_elements.isEmpty());

    LMShape empty;
    EXPECT_TRUE(empty.getFillPath(nothing));
    EXPECT_EQ(empty.geometryAt(0), nullptr);
    EXPECT_EQ(shape.geometryAt(1), fillOnly);
    EXPECT_EQ(shape.geometryAt(-1), nullptr);
}

TEST(ShapeGeometry, WithoutGeometriesTheBoxIsTheOutline)
{
    Scene scene;
    LMShape* shape = addShape(scene.page());
    place(shape, 50, 40, 20, 10);
    LMPath path;
    shape->getPath(path, true);
    QPainterPath painterPath;
    path.toPainterPath(painterPath);
    EXPECT_EQ(painterPath.boundingRect(), QRectF(40, 35, 20, 10));
    shape->updateOutline(false);
    EXPECT_EQ(shape->outlineRect(), QRectF(40, 35, 20, 10));
}

TEST(ShapeGeometry, OutlineRectangleOfSmallPaths)
{
    LMPath tiny;
    tiny.addRect(QRectF(3, 4, 0.5, 0.5));
    EXPECT_EQ(LMShape::getPathOutline(tiny, QPointF(7, 8)), QRectF(7, 8, 1, 1));
    LMPath thin;
    thin.addRect(QRectF(3, 4, 0.5, 20));
    EXPECT_EQ(LMShape::getPathOutline(thin, QPointF(7, 8)), QRectF(3, 4, 1, 20));
    LMPath none;
    EXPECT_EQ(LMShape::getPathOutline(none, QPointF(7, 8)), QRectF(7, 8, 1, 1));
}

TEST(ShapeGeometry, HitTestAtThePickDistance)
{
    Scene scene;
    LMShape* shape = addShape(scene.page());
    place(shape, 100, 100, 100, 40);
    shape->appendGeometry(line(QPointF(0, 20), QPointF(100, 20)));
    shape->appendGeometry(drawtest::rectangleGeometry(20, 10));
    shape->m_format.fill.clear();
    shape->m_format.line.weight = 1;
    shape->m_format.line.lineFill.setSolidColor(LMColor(QColor(Qt::black)));
    shape->updateOutline(false);
    // The open line runs at y = 100 in the page; a line of weight 1 is hit
    // within (1 + 7) / 2 = 4.
    EXPECT_TRUE(shape->isPtOnObj(QPointF(120, 103)));
    EXPECT_FALSE(shape->isPtOnObj(QPointF(120, 106)));
    // Inside the closed rectangle without any fill.
    EXPECT_TRUE(shape->isPtOnObj(QPointF(55, 85)));

    shape->m_format.line.lineFill.clear();
    EXPECT_FALSE(shape->isPtOnObj(QPointF(120, 103)));
    EXPECT_TRUE(shape->isPtOnObj(QPointF(55, 85)));

    shape->addOpeFlag(kOpeHidden, false);
    EXPECT_FALSE(shape->isPtOnObj(QPointF(55, 85)));
}

TEST(ShapeGeometry, ConnectorsAreHitOnlyOnTheirStroke)
{
    Scene scene;
    LMShape* connector = addShape(scene.page(), kTypeConnector);
    place(connector, 100, 100, 40, 40);
    connector->appendGeometry(drawtest::rectangleGeometry(40, 40));
    connector->m_format.line.weight = 1;
    connector->m_format.line.lineFill.setSolidColor(LMColor(QColor(Qt::black)));
    connector->updateOutline(false);
    EXPECT_FALSE(connector->isPtOnObj(QPointF(100, 100)));
    EXPECT_TRUE(connector->isPtOnObj(QPointF(81, 100)));
}

TEST(ShapeGeometry, NothingOutsideTheGrownExtentHits)
{
    Scene scene;
    LMShape* shape = addShape(scene.page());
    place(shape, 100, 100, 20, 20);
    shape->appendGeometry(drawtest::rectangleGeometry(20, 20));
    shape->updateOutline(false);
    LMItem* child = new LMItem(kTypeMark);
    drawtest::adopt(scene.page(), shape, child);
    child->setWidth(100);
    child->setHeight(100);
    child->setLocPin(QPointF(50, 50));
    child->updateTransform();
    child->updateOutline(false);
    EXPECT_FALSE(shape->isPtOnObj(QPointF(140, 100)));
    EXPECT_TRUE(shape->isPtOnObj(QPointF(114, 100))); // within the 5 margin, inside the child
}

TEST(ShapeGeometry, GeometriesFromARectanglePath)
{
    LMShape shape;
    LMPath path;
    path.moveTo(QPointF(0, 0));
    path.lineTo(QPointF(10, 0));
    path.lineTo(QPointF(10, 10));
    path.lineTo(QPointF(0, 10));
    LMPath::LMElement close;
    close.type = LMPath::CloseSubpathElement;
    path.m_elements.append(close);
    shape.fromLMPath(path);
    ASSERT_EQ(shape.geometries().size(), 1);
    EXPECT_TRUE(shape.geometries().first()->getClosed());
    EXPECT_EQ(shape.geometries().first()->count(), 4);

    LMPath curves;
    curves.lineTo(QPointF(5, 5)); // before any move: dropped
    curves.moveTo(QPointF(0, 0));
    curves.cubicTo(QPointF(1, 1), QPointF(2, 2), QPointF(3, 3));
    curves.moveTo(QPointF(20, 20));
    curves.lineTo(QPointF(30, 20));
    shape.fromLMPath(curves);
    ASSERT_EQ(shape.geometries().size(), 2);
    EXPECT_FALSE(shape.geometries().at(0)->getClosed());
    EXPECT_EQ(shape.geometries().at(0)->count(), 2);
    EXPECT_EQ(shape.geometries().at(1)->count(), 2);
}

TEST(ShapeGeometry, SameTurningDirection)
{
    LMShape one;
    one.appendGeometry(drawtest::rectangleGeometry(10, 10));
    EXPECT_FALSE(one.geomSameClockwise());

    LMShape withNoFill;
    withNoFill.appendGeometry(drawtest::rectangleGeometry(10, 10));
    LMPathSegList* second = drawtest::rectangleGeometry(5, 5);
    second->m_noFill = true;
    withNoFill.appendGeometry(second);
    EXPECT_FALSE(withNoFill.geomSameClockwise());

    LMShape two;
    two.appendGeometry(drawtest::rectangleGeometry(10, 10));
    two.appendGeometry(drawtest::rectangleGeometry(5, 5));
    EXPECT_TRUE(two.geomSameClockwise());
}

TEST(ShapeGeometry, StyleNumbersForTheInterface)
{
    struct Case
    {
        unsigned int type;
        unsigned int style;
        unsigned int shown;
    };
    const Case cases[] = {
        { kTypeTextBox, 441, 2 },
        { kTypeTextBox, 420, 5 },
        { kTypeTextBox, 450, 450 },
        { kTypeRelatConnector, 105, 5 },
        { kTypeCallout, 302, 2 },
        { kTypeBoundary, 203, 3 },
        { kTypeSummary, 251, 1 },
        { kTypeMainTopic, 42, 42 },
        { kTypeShape, 120, 120 },
    };
    for (const Case& c : cases) {
        LMShape shape(c.type);
        shape.m_shapeStyle = c.style;
        EXPECT_EQ(shape.shapeStyleForUI(), c.shown) << c.type << " " << c.style;
    }
    LMTSShape fishHead(kTypeMainTopic);
    fishHead.m_layout = 23;
    fishHead.m_shapeStyle = 403;
    EXPECT_EQ(fishHead.shapeStyleForUI(), 3u);
}

TEST(ShapeGeometry, SummaryTopicsAndHiddenStates)
{
    LMCallout callout(kTypeCallout);
    EXPECT_FALSE(callout.isSummaryTopic());
    callout.m_superID = 120;
    EXPECT_TRUE(callout.isSummaryTopic());
    LMShape summaryTopic(kTypeSummaryTopic);
    EXPECT_TRUE(summaryTopic.isSummaryTopic());

    LMShape shape(kTypeMainTopic);
    EXPECT_FALSE(shape.isHidden(false));
    shape.m_drillerID = 7;
    EXPECT_TRUE(shape.isHidden(false));
    EXPECT_FALSE(shape.isSlideHidden());
    shape.m_drillerID = 0;
    shape.m_togglerID = 9;
    EXPECT_TRUE(shape.isSlideHidden());
}

TEST(ShapeGeometry, ResetTestSeesEveryUserChoice)
{
    LMTSShape topic(kTypeMainTopic);
    topic.m_text->m_textFormat.m_mask = 0;
    EXPECT_FALSE(topic.isCanResetStyle());
    topic.m_styleMask = 0x2;
    EXPECT_TRUE(topic.isCanResetStyle());
    topic.m_styleMask = 0;
    topic.m_format.quickMask = 0x1000; // beyond the low 12 bits
    EXPECT_FALSE(topic.isCanResetStyle());
    topic.m_format.quickMask = 0x10;
    EXPECT_TRUE(topic.isCanResetStyle());
    topic.m_format.quickMask = 0;
    topic.m_numberStyle = 1;
    EXPECT_TRUE(topic.isCanResetStyle());
    topic.m_numberStyle = 0;
    topic.m_layoutMemory = 3;
    EXPECT_TRUE(topic.isCanResetStyle());
    LMTSShape central(kTypeMainIdea);
    central.m_text->m_textFormat.m_mask = 0;
    central.m_layoutMemory = 3;
    EXPECT_FALSE(central.isCanResetStyle());

    LMRelatConnector relation;
    relation.textAlongPathMode = 0;
    EXPECT_FALSE(relation.isCanResetStyle());
    relation.textAlongPathMode = 1;
    EXPECT_TRUE(relation.isCanResetStyle());
}

TEST(ShapeGeometry, SlideDataOfTheRootShapeClearsItsToggler)
{
    Scene scene;
    LMTSShape* topic = addShape(scene.page(), kTypeMainTopic)->objToTSShape();
    place(topic, 10, 10, 20, 10);
    topic->updateOutline(false);
    topic->m_togglerID = 55;
    topic->m_toggler = true;
    LMSlideData data;
    topic->backSlideData(data, nullptr);
    EXPECT_EQ(data.id, topic->getID());
    EXPECT_EQ(data.togglerID, 55u);
    EXPECT_EQ(data.toggler, 1);

    data.togglerID = 77;
    data.toggler = 0;
    topic->setSlideData(data, topic->getID());
    EXPECT_EQ(topic->m_togglerID, 0u);
    EXPECT_FALSE(topic->m_toggler);
    topic->setSlideData(data, 1);
    EXPECT_EQ(topic->m_togglerID, 77u);
}

TEST(ShapeGeometry, SizeChangesKeepProportionalCoordinates)
{
    Scene scene;
    LMShape* shape = addShape(scene.page());
    place(shape, 50, 50, 100, 50);
    shape->appendGeometry(drawtest::rectangleGeometry(100, 50, true));
    shape->scaleOffset(100, 50, kHandleBottomRight);
    LMPath path;
    shape->getPath(path, false);
    QPainterPath painterPath;
    path.toPainterPath(painterPath);
    EXPECT_EQ(painterPath.boundingRect(), QRectF(0, 0, 200, 100));
}
