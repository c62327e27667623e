#include "lmpage.h"
#include "lmrelatconnector.h"
#include "lmshape.h"
#include "lmtsshape.h"
#include "modeltesting.h"

#include "lmpathseglist.h"
#include "xmlparser.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using modeltest::PageHolder;
using modeltest::place;

namespace {

QString domXml(LMObject* object, unsigned int flags = 0)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Shape"));
    document.appendChild(element);
    object->saveTo(element, flags);
    return document.toString(-1);
}

LMShape* readBack(LMPage* page, const QString& xml, bool streamed, unsigned int flags = 0)
{
    LMObject* object = modeltest::readBackObject(page, xml, streamed, flags);
    return object ? object->objToShape() : nullptr;
}

void expectSameShapeData(const LMShape* a, const LMShape* b)
{
    EXPECT_EQ(a->m_togglerID, b->m_togglerID);
    EXPECT_EQ(a->m_drillerID, b->m_drillerID);
    EXPECT_EQ(a->m_superID, b->m_superID);
    EXPECT_EQ(a->m_toSuperID, b->m_toSuperID);
    EXPECT_EQ(a->m_subShapeIDs, b->m_subShapeIDs);
    EXPECT_EQ(a->m_relationToIDs, b->m_relationToIDs);
    EXPECT_EQ(a->m_relationFromIDs, b->m_relationFromIDs);
    EXPECT_EQ(a->m_shapeStyle, b->m_shapeStyle);
    EXPECT_EQ(a->m_styleMask, b->m_styleMask);
    ASSERT_EQ(a->m_geometries.size(), b->m_geometries.size());
    for (int i = 0; i < a->m_geometries.size(); ++i) {
        QString left;
        QString right;
        XmlStreamWriter leftWriter(&left);
        XmlStreamWriter rightWriter(&right);
        a->m_geometries[i]->saveTo(leftWriter);
        b->m_geometries[i]->saveTo(rightWriter);
        EXPECT_EQ(left, right);
    }
}

// A topic with every field of the shape's record filled.
LMShape* fullShape(LMPage* page)
{
    LMShape* shape = page->createObjectByType(kTypeMainTopic, -1, true)->objToShape();
    page->addShape(shape);
    place(shape, 40, 50, 120, 36);
    shape->m_togglerID = 7;
    shape->m_drillerID = 8;
    shape->m_superID = 9;
    shape->m_toSuperID = 10;
    shape->m_subShapeIDs = { 105, 107, 112 };
    shape->m_relationToIDs = { 201, 202 };
    shape->m_relationFromIDs = { 203 };
    shape->m_shapeStyle = 12;
    shape->m_styleMask = 0x31;
    LMPathSegList* geometry = new LMPathSegList();
    geometry->moveTo(QPointF(0, 0));
    geometry->lineTo(QPointF(120, 0));
    geometry->curveTo(QPointF(120, 10), QPointF(100, 36), QPointF(0, 36));
    shape->appendGeometry(geometry);
    return shape;
}

} // namespace

TEST(ShapeXml, StreamedChildrenGolden)
{
    PageHolder page;
    LMShape* shape = fullShape(page.page());
    const QString xml = modeltest::streamXml(shape);
    const int start = xml.indexOf(QStringLiteral("<LevelData>"));
    ASSERT_GE(start, 0) << xml.toStdString();
    const QString children = xml.mid(start, xml.indexOf(QStringLiteral("<Geometries>")) - start);
    EXPECT_EQ(children,
        QStringLiteral("<LevelData><TogglerID V=\"7\"/><DrillerID V=\"8\"/><Super V=\"9\"/>"
                       "<ToSuper V=\"10\"/><SubLevel V=\"105;107;112\"/></LevelData>"
                       "<Relationship><From V=\"203\"/><To V=\"201;202\"/></Relationship>"));
    // The shape's part ends with its style; a topic's own part follows it.
    EXPECT_TRUE(
        xml.contains(QStringLiteral("</Geometries><ShapeStyle V=\"12\"/><StyleMask V=\"49\"/><Layout>")))
        << xml.toStdString();
}

TEST(ShapeXml, LonelyTopicWritesEmptyLevelData)
{
    PageHolder page;
    LMShape* topic = modeltest::addTopic(page.page(), nullptr, kTypeFloating);
    const QString streamed = modeltest::streamXml(topic);
    EXPECT_TRUE(streamed.contains(QStringLiteral("<LevelData/>")));
    EXPECT_FALSE(streamed.contains(QStringLiteral("Relationship")));
    EXPECT_FALSE(streamed.contains(QStringLiteral("Geometries")));
    const QString dom = domXml(topic);
    EXPECT_TRUE(dom.contains(QStringLiteral("<LevelData/>")));
    EXPECT_FALSE(dom.contains(QStringLiteral("Relationship")));
}

// Both forms write the same content, and reading either form back gives the
// same record.
TEST(ShapeXml, BothFormsRoundTripAlike)
{
    for (bool streamedWrite : { true, false }) {
        for (bool streamedRead : { true, false }) {
            SCOPED_TRACE(QStringLiteral("write %1, read %2")
                             .arg(streamedWrite ? "stream" : "DOM", streamedRead ? "stream" : "DOM")
                             .toStdString());
            PageHolder page;
            LMShape* shape = fullShape(page.page());
            const QString xml = streamedWrite ? modeltest::streamXml(shape) : domXml(shape);
            PageHolder other;
            LMShape* copy = readBack(other.page(), xml, streamedRead);
            ASSERT_NE(copy, nullptr);
            expectSameShapeData(shape, copy);
            EXPECT_EQ(copy->getID(), shape->getID());
            EXPECT_EQ(copy->m_width, shape->m_width);
            EXPECT_EQ(copy->m_pinX, shape->m_pinX);
            EXPECT_EQ(modeltest::streamXml(copy), modeltest::streamXml(shape));
        }
    }
}

// Style 0 is a style like any other: it is written, and reads back as 0
// rather than as the default of the kind.
TEST(ShapeXml, ShapeStyleZeroSurvives)
{
    for (bool streamed : { true, false }) {
        PageHolder page;
        LMShape* topic = modeltest::addTopic(page.page(), nullptr, kTypeSubTopic);
        topic->m_shapeStyle = 0;
        const QString xml = streamed ? modeltest::streamXml(topic) : domXml(topic);
        EXPECT_TRUE(xml.contains(QStringLiteral("<ShapeStyle V=\"0\"/>"))) << xml.toStdString();
        PageHolder other;
        LMShape* copy = readBack(other.page(), xml, streamed);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->m_shapeStyle, 0u);
    }
    PageHolder page;
    LMShape* withoutStyle
        = readBack(page.page(), QStringLiteral("<Shape ID=\"300\" Type=\"SubTopic\"/>"), true);
    EXPECT_EQ(withoutStyle->m_shapeStyle, 5u);
}

TEST(ShapeXml, IDListTextRules)
{
    struct Case
    {
        const char* inner;
        QVector<unsigned int> children;
    } cases[] = {
        { "<LevelData><SubLevel V=\"105;107;112;\"/></LevelData>", { 105, 107, 112 } },
        { "<LevelData><SubLevel V=\"\"/></LevelData>", {} },
        { "<LevelData><SubLevel V=\"4;x;6\"/></LevelData>", { 4, 0, 6 } },
        { "<LevelData><SubLevel/></LevelData>", {} },
    };
    for (const Case& c : cases) {
        for (bool streamed : { true, false }) {
            SCOPED_TRACE(c.inner);
            PageHolder page;
            const QString xml = QStringLiteral("<Shape ID=\"300\" Type=\"SubTopic\">%1</Shape>")
                                    .arg(QLatin1String(c.inner));
            LMShape* shape = readBack(page.page(), xml, streamed);
            ASSERT_NE(shape, nullptr);
            EXPECT_EQ(shape->m_subShapeIDs, c.children);
        }
    }
}

TEST(ShapeXml, QuickMaskIsReadAsStyleMaskAndWrittenAsStyleMask)
{
    PageHolder page;
    LMShape* shape = readBack(
        page.page(), QStringLiteral("<Shape ID=\"300\" Type=\"Shape\"><QuickMask V=\"6\"/></Shape>"), true);
    EXPECT_EQ(shape->m_styleMask, 6u);
    const QString xml = modeltest::streamXml(shape);
    EXPECT_TRUE(xml.contains(QStringLiteral("<StyleMask V=\"6\"/>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<QuickMask")));
}

TEST(ShapeXml, FormsDifferOnlyWhereTheyMay)
{
    const QString xml
        = QStringLiteral("<Shape ID=\"300\" Type=\"Shape\"><Relationship><From V=\"1\"/><From V=\"2\"/>"
                         "</Relationship><Geometries><Geometry Closed=\"1\"/><Other/></Geometries>"
                         "</Shape>");
    PageHolder page;
    LMShape* streamed = readBack(page.page(), xml, true);
    LMShape* dom = readBack(page.page(), xml, false);
    EXPECT_EQ(streamed->m_relationFromIDs, (QVector<unsigned int> { 2 }));
    EXPECT_EQ(dom->m_relationFromIDs, (QVector<unsigned int> { 1 }));
    EXPECT_EQ(streamed->m_geometries.size(), 1);
    EXPECT_EQ(dom->m_geometries.size(), 2);
}

// The clipboard's copy form carries links only to objects that are copied
// too; a pasted copy must never name the original's objects.
TEST(ShapeXml, CopyFormKeepsOnlyLinksInsideTheCopiedSet)
{
    PageHolder page;
    LMTSShape* central = modeltest::addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* topic = modeltest::addTopic(page.page(), central, kTypeMainTopic);
    LMTSShape* child = modeltest::addTopic(page.page(), topic, kTypeSubTopic);
    LMTSShape* outsideChild = modeltest::addTopic(page.page(), topic, kTypeSubTopic);
    LMRelatConnector* inside = page->createRelationshipTo(-1, topic, true);
    LMRelatConnector* outside = page->createRelationshipTo(-1, topic, true);
    topic->addRelationTo(inside->getID());
    topic->addRelationTo(outside->getID());
    topic->m_togglerID = central->getID();
    topic->m_drillerID = child->getID();

    // Copied without its parent.
    for (LMOpeObject* object : { static_cast<LMOpeObject*>(topic), static_cast<LMOpeObject*>(child),
             static_cast<LMOpeObject*>(inside) })
        object->addOpeFlag(kOpeCopying, false);
    for (bool streamed : { true, false }) {
        const QString xml
            = streamed ? modeltest::streamXml(topic, kSaveForClipboard) : domXml(topic, kSaveForClipboard);
        SCOPED_TRACE(xml.toStdString());
        EXPECT_TRUE(xml.contains(QStringLiteral("<Super V=\"0\"/>")));
        EXPECT_TRUE(xml.contains(QStringLiteral("<ToSuper V=\"0\"/>")));
        EXPECT_TRUE(xml.contains(QStringLiteral("<SubLevel V=\"%1\"/>").arg(child->getID())));
        EXPECT_TRUE(xml.contains(QStringLiteral("<To V=\"%1\"/>").arg(inside->getID())));
        EXPECT_FALSE(xml.contains(QStringLiteral("TogglerID")));
        EXPECT_TRUE(xml.contains(QStringLiteral("<DrillerID V=\"%1\"/>").arg(child->getID())));
        Q_UNUSED(outsideChild);
    }

    // Copied together with its parent and its branch connector.
    central->addOpeFlag(kOpeCopying, false);
    page->getTSConnectorByID(topic->m_toSuperID)->addOpeFlag(kOpeCopying, false);
    const QString withParent = modeltest::streamXml(topic, kSaveForClipboard);
    EXPECT_TRUE(withParent.contains(QStringLiteral("<Super V=\"%1\"/>").arg(central->getID())));
    EXPECT_TRUE(withParent.contains(QStringLiteral("<ToSuper V=\"%1\"/>").arg(topic->m_toSuperID)));
    EXPECT_TRUE(withParent.contains(QStringLiteral("<TogglerID V=\"%1\"/>").arg(central->getID())));

    // Outside the clipboard every link is written.
    const QString plain = modeltest::streamXml(topic);
    EXPECT_TRUE(
        plain.contains(QStringLiteral("<To V=\"%1;%2\"/>").arg(inside->getID()).arg(outside->getID())));
    EXPECT_TRUE(plain.contains(
        QStringLiteral("<SubLevel V=\"%1;%2\"/>").arg(child->getID()).arg(outsideChild->getID())));
}

TEST(ShapeXml, PastedLinksAreRenumberedThroughTheIDMap)
{
    PageHolder page;
    LMTSShape* topic = modeltest::addTopic(page.page(), nullptr, kTypeMainTopic);
    LMTSShape* child = modeltest::addTopic(page.page(), topic, kTypeSubTopic);
    for (LMOpeObject* object : { static_cast<LMOpeObject*>(topic), static_cast<LMOpeObject*>(child),
             static_cast<LMOpeObject*>(page->getTSConnectorByID(child->m_toSuperID)) })
        object->addOpeFlag(kOpeCopying, false);
    const QString xml = QStringLiteral("<Root>") + modeltest::streamXml(topic, kSaveForClipboard)
        + modeltest::streamXml(child, kSaveForClipboard)
        + modeltest::streamXml(page->getTSConnectorByID(child->m_toSuperID), kSaveForClipboard)
        + QStringLiteral("</Root>");

    LMPage::clearIDMaps();
    QVector<LMObject*> pasted = modeltest::readStream(page.page(), xml, kBuildFromClipboard);
    ASSERT_EQ(pasted.size(), 3);
    for (LMObject* object : pasted)
        object->objToShape()->replaceParseIDs(false);
    LMShape* newTopic = pasted[0]->objToShape();
    LMShape* newChild = pasted[1]->objToShape();
    EXPECT_NE(newTopic, topic);
    EXPECT_EQ(newTopic->m_subShapeIDs, (QVector<unsigned int> { newChild->getID() }));
    EXPECT_EQ(newChild->m_superID, newTopic->getID());
    EXPECT_EQ(newChild->m_toSuperID, pasted[2]->getID());
    EXPECT_EQ(topic->m_subShapeIDs, (QVector<unsigned int> { child->getID() }));
}
