#include "lmpage.h"
#include "lmtsshape.h"
#include "modeltesting.h"

#include "testfiles.h"
#include "xmlparser.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QTimer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using modeltest::PageHolder;
using modeltest::readStream;

namespace {

QString shapeElement(unsigned int id, const QString& type, const QString& inner = QString())
{
    return QStringLiteral("<Shape ID=\"%1\" Type=\"%2\">%3</Shape>").arg(id).arg(type, inner);
}

QString root(const QString& inner)
{
    return QStringLiteral("<Root>") + inner + QStringLiteral("</Root>");
}

QDomElement firstShape(QDomDocument& document, const QString& xml)
{
    document.setContent(xml);
    return document.documentElement().firstChildElement(QStringLiteral("Shape"));
}

} // namespace

TEST(ObjectXml, FileIDIsKeptUnlessTakenAndChangesAreRecorded)
{
    PageHolder page;
    const QString xml = root(shapeElement(120, QStringLiteral("MainTopic")));
    QVector<LMObject*> first = readStream(page.page(), xml);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0]->getID(), 120u);
    EXPECT_EQ(page->getObjectByID(120), first[0]);
    EXPECT_EQ(LMPage::s_mapIDs.value(120), 120u);

    QVector<LMObject*> second = readStream(page.page(), xml);
    ASSERT_EQ(second.size(), 1);
    EXPECT_NE(second[0]->getID(), 120u);
    EXPECT_EQ(LMPage::s_mapIDs.value(120), second[0]->getID());
    EXPECT_EQ(page->getObjectByID(120), first[0]);

    QDomDocument document;
    LMTSShape* third = page->createObject(QStringLiteral("MainTopic"), false, -1)->objToTSShape();
    page->addShape(third);
    third->build(firstShape(document, xml), 0);
    EXPECT_NE(third->getID(), 120u);
    EXPECT_EQ(LMPage::s_mapIDs.value(120), third->getID());
}

TEST(ObjectXml, PastedObjectsNeverKeepTheirIDs)
{
    for (unsigned int flag : { kBuildFromClipboard, kBuildFromFragment }) {
        PageHolder page;
        QVector<LMObject*> made
            = readStream(page.page(), root(shapeElement(500, QStringLiteral("SubTopic"))), flag);
        ASSERT_EQ(made.size(), 1);
        EXPECT_NE(made[0]->getID(), 500u);
        EXPECT_EQ(LMPage::s_mapIDs.value(500), made[0]->getID());
    }
}

TEST(ObjectXml, ObjectWithoutIDKeepsItsFreshOne)
{
    PageHolder page;
    QVector<LMObject*> made = readStream(page.page(), root(QStringLiteral("<Shape Type=\"Floating\"/>")));
    ASSERT_EQ(made.size(), 1);
    EXPECT_NE(made[0]->getID(), 0u);
    EXPECT_EQ(LMPage::s_mapIDs.value(0), made[0]->getID());
    EXPECT_EQ(page->getObjectByID(made[0]->getID()), made[0]);
}

TEST(ObjectXml, UnknownElementsOfOwnContentAreIgnored)
{
    PageHolder page;
    const QString inner = QStringLiteral("<NoSuchElement X=\"1\"/><ShapeStyle V=\"9\"/>");
    QVector<LMObject*> streamed
        = readStream(page.page(), root(shapeElement(300, QStringLiteral("SubTopic"), inner)));
    ASSERT_EQ(streamed.size(), 1);
    EXPECT_EQ(streamed[0]->objToShape()->m_shapeStyle, 9u);

    QDomDocument document;
    LMShape* shape = page->createObject(QStringLiteral("SubTopic"), false, -1)->objToShape();
    page->addShape(shape);
    shape->build(firstShape(document, root(shapeElement(301, QStringLiteral("SubTopic"), inner))), 0);
    EXPECT_EQ(shape->m_shapeStyle, 9u);
}

// A child object of unknown type (or without type) is passed over whole: its
// content is not read as the parent's own, and its end tag does not end the
// parent's reading.
TEST(ObjectXml, UnknownChildTypeIsSkippedWhole)
{
    PageHolder page;
    const QString xml
        = QString::fromUtf8(tessaly::test::readFile(modeltest::dataPath("object/unknown_type.xml")));
    ASSERT_FALSE(xml.isEmpty());
    QVector<LMObject*> made = readStream(page.page(), xml);
    ASSERT_EQ(made.size(), 2);
    LMShape* topic = made[0]->objToShape();
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->childCount(), 0);
    EXPECT_EQ(topic->m_shapeStyle, 7u);
    EXPECT_EQ(topic->m_superID, 0u);
    EXPECT_EQ(topic->m_styleMask, 0u);
    EXPECT_EQ(topic->m_subShapeIDs, (QVector<unsigned int> { 130, 131 }));
    EXPECT_EQ(made[1]->getID(), 140u);
    EXPECT_EQ(made[1]->parent(), page.page());

    QDomDocument document;
    document.setContent(xml);
    LMShape* domTopic = page->createObject(QStringLiteral("MainTopic"), false, -1)->objToShape();
    page->addShape(domTopic);
    domTopic->build(document.documentElement().firstChildElement(QStringLiteral("Shape")), 0);
    EXPECT_EQ(domTopic->childCount(), 0);
    EXPECT_EQ(domTopic->m_shapeStyle, 7u);
}

TEST(ObjectXml, DuplicateIDsTakeFreshOnes)
{
    PageHolder page;
    const QString xml
        = QString::fromUtf8(tessaly::test::readFile(modeltest::dataPath("object/duplicate_ids.xml")));
    QVector<LMObject*> made = readStream(page.page(), xml);
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made[0]->getID(), 150u);
    EXPECT_NE(made[1]->getID(), 150u);
    EXPECT_EQ(page->getObjectByID(150), made[0]);
    EXPECT_EQ(page->getObjectByID(made[1]->getID()), made[1]);
    EXPECT_EQ(LMPage::s_mapIDs.value(150), made[1]->getID());
    // A child list never names an ID twice.
    EXPECT_EQ(made[0]->objToShape()->m_subShapeIDs, (QVector<unsigned int> { 151, 150, 152 }));
}

TEST(ObjectXml, DeepNestingIsCutInsteadOfOverflowing)
{
    PageHolder page;
    const int depth = 5000;
    QString xml = QStringLiteral("<Root>");
    for (int i = 0; i < depth; ++i)
        xml += QStringLiteral("<Shape ID=\"%1\" Type=\"Image\">").arg(1000 + i);
    for (int i = 0; i < depth; ++i)
        xml += QStringLiteral("</Shape>");
    xml += shapeElement(90000, QStringLiteral("SubTopic")) + QStringLiteral("</Root>");

    QVector<LMObject*> made = readStream(page.page(), xml);
    ASSERT_EQ(made.size(), 2);
    int levels = 0;
    for (LMObject* object = made[0]; object; object = object->childAt(0))
        ++levels;
    EXPECT_GT(levels, 10);
    EXPECT_LT(levels, depth);
    EXPECT_EQ(made[1]->getID(), 90000u);
}

// Timers (autosave, backups, animation) must not run against a model that is
// half read or half written.
TEST(ObjectXml, ReadingAndWritingDoNotPumpEvents)
{
    PageHolder page;
    LMTSShape* centre = modeltest::addTopic(page.page(), nullptr, kTypeMainIdea);
    for (int i = 0; i < 50; ++i)
        modeltest::addTopic(page.page(), centre, kTypeMainTopic);

    bool fired = false;
    QTimer::singleShot(0, [&fired]() { fired = true; });

    QString text;
    {
        XmlStreamWriter writer(&text);
        writer.writeStartElement(QStringLiteral("Page"));
        page->saveTo(writer, 0);
        writer.writeEndElement();
    }
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Page"));
    document.appendChild(element);
    page->saveTo(element, 0);

    PageHolder other;
    QXmlStreamReader reader(text);
    reader.readNextStartElement();
    other->build(reader, 0, QString());
    PageHolder third;
    third->build(document.documentElement(), 0);
    EXPECT_EQ(other->childCount(), page->childCount());
    EXPECT_EQ(third->childCount(), page->childCount());
    EXPECT_FALSE(fired);
    QCoreApplication::processEvents();
    EXPECT_TRUE(fired);
}

// The DOM form hands 0 to the children, the streamed form the caller's flags:
// a child's parent link outside the copied set shows which flags it got.
TEST(ObjectXml, SaveFlagsReachChildrenOnlyInTheStreamedForm)
{
    PageHolder page;
    LMShape* holder = page->createObjectByType(kTypeShape, -1, true)->objToShape();
    page->addShape(holder);
    LMShape* child = new LMShape();
    holder->appendChild(child, true);
    child->m_superID = holder->getID();

    const QString streamed = modeltest::streamXml(holder, kSaveForClipboard);
    EXPECT_TRUE(streamed.contains(QStringLiteral("<Super V=\"0\"/>"))) << streamed.toStdString();

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Shape"));
    document.appendChild(element);
    holder->saveTo(element, kSaveForClipboard);
    const QDomElement childElement = element.firstChildElement(QStringLiteral("Shape"));
    const QDomElement super = childElement.firstChildElement(QStringLiteral("LevelData"))
                                  .firstChildElement(QStringLiteral("Super"));
    EXPECT_EQ(super.attribute(QStringLiteral("V")).toUInt(), holder->getID());
}
