#include "lmgroup.h"
#include "lmitem.h"
#include "lmpage.h"
#include "lmtool.h"
#include "lmtsshape.h"
#include "modeltesting.h"

#include "lmpathseglist.h"
#include "xmlparser.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using modeltest::PageHolder;
using modeltest::place;

namespace {

void expectNear(const QPointF& actual, const QPointF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

void expectNear(const QRectF& actual, const QRectF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

} // namespace

TEST(LMOpeObject, TransformOfAnUnrotatedBox)
{
    PageHolder page;
    LMItem* item = new LMItem();
    page->addShape(item);
    place(item, 200, 300, 100, 50);
    expectNear(item->transform().map(QPointF(0, 0)), QPointF(150, 275));
    expectNear(item->centerPt(), QPointF(200, 300));
    expectNear(item->topLeft(), QPointF(150, 275));
    expectNear(item->bottomRight(), QPointF(250, 325));
}

TEST(LMOpeObject, NinetyDegreeTransform)
{
    PageHolder page;
    LMItem* item = new LMItem();
    page->addShape(item);
    place(item, 200, 300, 100, 50);
    item->setAngle(90);
    item->updateTransform();
    expectNear(item->transform().map(QPointF(50, 25)), QPointF(200, 300));
    expectNear(item->transform().map(QPointF(0, 0)), QPointF(225, 250));
    expectNear(item->getOutline(true, false), QRectF(175, 250, 50, 100));
    expectNear(item->getOutline(true, true), QRectF(150, 275, 100, 50));
}

TEST(LMOpeObject, TinyAngleIsNoRotation)
{
    PageHolder page;
    LMItem* item = new LMItem();
    page->addShape(item);
    place(item, 10, 10, 20, 20);
    item->setAngle(0.0005);
    item->updateTransform();
    EXPECT_TRUE(item->transform().isAffine());
    EXPECT_EQ(item->transform().m12(), 0.0);
    const QString xml = modeltest::streamXml(item);
    EXPECT_FALSE(xml.contains(QStringLiteral("<Angle"))) << xml.toStdString();
}

TEST(LMOpeObject, BoundingBoxOfAnEmptyBoxIsOneUnit)
{
    PageHolder page;
    LMItem* item = new LMItem();
    page->addShape(item);
    place(item, 10, 20, 0, 0);
    QPointF corners[4];
    item->absBoundingBoxPts(corners);
    expectNear(corners[0], QPointF(10, 20));
    expectNear(corners[2], QPointF(11, 21));
}

TEST(LMOpeObject, NestedGroupsApplyTheInnerTransformFirst)
{
    PageHolder page;
    LMGroup* outer = new LMGroup();
    page->addShape(outer);
    place(outer, 100, 100, 50, 50); // translates by (75, 75)
    outer->setAngle(90);
    outer->updateTransform();
    LMGroup* inner = new LMGroup();
    outer->appendChild(inner, true);
    place(inner, 10, 10, 4, 4); // translates by (8, 8)
    LMItem* leaf = new LMItem();
    inner->appendChild(leaf, true);
    place(leaf, 1, 1, 2, 2);

    const QTransform expected = leaf->transform() * inner->transform() * outer->transform();
    QTransform global;
    leaf->globalTransformWithoutScale(global);
    expectNear(global.map(QPointF(0, 0)), expected.map(QPointF(0, 0)));
    expectNear(global.map(QPointF(2, 3)), expected.map(QPointF(2, 3)));
    EXPECT_TRUE(leaf->isGrouped());
    EXPECT_FALSE(outer->isGrouped());
}

TEST(LMOpeObject, SetPinInsideAGroupConvertsThePoint)
{
    PageHolder page;
    LMGroup* group = new LMGroup();
    page->addShape(group);
    place(group, 100, 100, 40, 40);
    LMItem* child = new LMItem();
    group->appendChild(child, true);
    place(child, 5, 5, 2, 2);
    EXPECT_TRUE(child->setPin(QPointF(90, 85)));
    expectNear(child->pin(), QPointF(10, 5));
    child->updateTransform();
    expectNear(child->centerPt(), QPointF(90, 85));
}

// A damaged file can carry NaN or infinite pins; they are refused and
// reported instead of spreading through every layout computation.
TEST(LMOpeObject, NonFinitePinsAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (QPointF bad : { QPointF(nan, 1), QPointF(1, inf), QPointF(-inf, nan) }) {
        PageHolder page;
        LMItem* item = new LMItem();
        page->addShape(item);
        place(item, 5, 6, 10, 10);
        LMPage::s_dataError = false;
        EXPECT_FALSE(item->setPin(bad));
        EXPECT_TRUE(LMPage::s_dataError);
        expectNear(item->pin(), QPointF(5, 6));
        EXPECT_FALSE(item->setLocPin(bad));
        expectNear(item->pin(), QPointF(5, 6));
    }
}

TEST(LMOpeObject, TransformSheetWithNaNPinKeepsThePreviousPin)
{
    PageHolder page;
    LMTSShape* topic = modeltest::addTopic(page.page(), nullptr, kTypeMainTopic);
    place(topic, 40, 50, 10, 10);
    LMPage::s_dataError = false;
    QXmlStreamReader reader(
        QStringLiteral("<Transform><Width V=\"30\"/><CX V=\"nan\"/><CY V=\"7\"/></Transform>"));
    reader.readNextStartElement();
    topic->parseTransformSheet(reader);
    EXPECT_TRUE(LMPage::s_dataError);
    expectNear(topic->pin(), QPointF(40, 50));
    EXPECT_EQ(topic->width(), 30.0);
    expectNear(topic->m_idealPos, QPointF(40, 50));
}

TEST(LMOpeObject, TransformSheetRoundTripInBothForms)
{
    PageHolder page;
    LMItem* item = new LMItem();
    page->addShape(item);
    place(item, 12.5, -3, 100, 40);
    item->setAngle(30);
    item->m_width.m_base = 1;
    item->m_width.m_rate = 0.25;

    QString text;
    {
        XmlStreamWriter writer(&text);
        item->saveTransformSheet(writer);
    }
    EXPECT_EQ(text,
        QStringLiteral("<Transform><Width V=\"100\" B=\"1\" P=\"0.25\"/><Height V=\"40\"/>"
                       "<Angle V=\"30\"/><CX V=\"12.5\"/><CY V=\"-3\"/></Transform>"));

    LMItem* streamed = new LMItem();
    page->addShape(streamed);
    QXmlStreamReader reader(text);
    reader.readNextStartElement();
    streamed->parseTransformSheet(reader);
    EXPECT_TRUE(reader.isEndElement());
    EXPECT_EQ(reader.name(), QLatin1String("Transform"));

    QDomDocument document;
    QDomElement holder = document.createElement(QStringLiteral("Holder"));
    document.appendChild(holder);
    item->saveTransformSheet(holder);
    LMItem* dom = new LMItem();
    page->addShape(dom);
    dom->parseTransformSheet(holder.firstChildElement(QStringLiteral("Transform")));

    for (LMItem* copy : { streamed, dom }) {
        EXPECT_EQ(copy->m_width, item->m_width);
        EXPECT_EQ(copy->m_height, item->m_height);
        EXPECT_EQ(copy->m_pinX, item->m_pinX);
        EXPECT_EQ(copy->m_pinY, item->m_pinY);
        EXPECT_EQ(copy->angle(), 30.0);
    }
}

TEST(LMOpeObject, AngleAfterCXLeavesCXAsWritten)
{
    PageHolder page;
    LMItem* item = new LMItem();
    page->addShape(item);
    QXmlStreamReader reader(QStringLiteral("<Transform><CX V=\"17\"/><Angle V=\"45\"/></Transform>"));
    reader.readNextStartElement();
    item->parseTransformSheet(reader);
    EXPECT_EQ(item->pin().x(), 17.0);
    EXPECT_EQ(item->angle(), 45.0);
}

TEST(LMOpeObject, PreviewFlagSpreadsThroughGroupsOnly)
{
    PageHolder page;
    LMGroup* group = new LMGroup();
    page->addShape(group);
    LMGroup* inner = new LMGroup();
    group->appendChild(inner, true);
    LMItem* leaf = new LMItem();
    inner->appendChild(leaf, true);

    group->addOpeFlag(kOpeFormatPreview, false);
    EXPECT_TRUE(leaf->hasOpeFlag(kOpeFormatPreview));
    group->addOpeFlag(kOpeMoving, false);
    EXPECT_TRUE(group->hasOpeFlag(kOpeMoving));
    EXPECT_FALSE(inner->hasOpeFlag(kOpeMoving));
    group->removeOpeFlag(kOpeFormatPreview, false);
    EXPECT_FALSE(leaf->hasOpeFlag(kOpeFormatPreview));
}

TEST(LMOpeObject, TypeNames)
{
    PageHolder page;
    struct Case
    {
        unsigned int type;
        const char* plain;
        const char* shown;
    } cases[] = { { kTypeBoundary, "Boundary", "Boundary" },
        { kTypeRelatConnector, "RelatConnector", "Label" }, { kTypeMainIdea, "MainIdea", "Main Idea" },
        { kTypeSummaryTopic, "SummaryTopic", "Summary" }, { kTypeCallout, "Callout", "Callout" } };
    for (const Case& c : cases) {
        LMObject* object = page->createObjectByType(c.type, -1, false);
        EXPECT_EQ(object->objToOpeObj()->typeName(), QLatin1String(c.plain));
        EXPECT_EQ(object->objToOpeObj()->typeNameU(), QLatin1String(c.shown));
        object->release();
    }
    LMTool::s_localString = { QStringLiteral("Seite"), QStringLiteral("Hauptidee") };
    LMObject* central = page->createObjectByType(kTypeMainIdea, -1, false);
    EXPECT_EQ(central->objToOpeObj()->typeNameU(), QStringLiteral("Hauptidee"));
    central->release();
    LMTool::s_localString.clear();
}

TEST(LMOpeObject, OpePinOfASectorTopicIsItsOperateCentre)
{
    PageHolder page;
    LMTSShape* central = modeltest::addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* child = modeltest::addTopic(page.page(), central, kTypeMainTopic);
    place(child, 30, 40, 10, 10);
    // An outline that reaches beyond the box: from the box's top-left corner
    // 20 to the right and 40 down, so its centre is (35, 55).
    LMPathSegList* outline = new LMPathSegList();
    outline->moveTo(QPointF(0, 0));
    outline->lineTo(QPointF(20, 0));
    outline->lineTo(QPointF(20, 40));
    outline->lineTo(QPointF(0, 40));
    child->appendGeometry(outline);
    child->m_layout = 30;
    expectNear(child->opePin(), QPointF(35, 55));
    child->m_layout = 6;
    expectNear(child->opePin(), QPointF(30, 40));
}
