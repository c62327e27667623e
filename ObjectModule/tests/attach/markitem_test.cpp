// The mark item on a topic: binding to the catalogue, task data, XML and
// undo values.
#include "../object/drawtesting.h"
#include "../object/modeltesting.h"
#include "kiwiadapter.h"
#include "lmdocument.h"
#include "lmmark.h"
#include "lmmarkdata.h"
#include "lmmarkgroup.h"
#include "lmmarksheet.h"
#include "marktesting.h"
#include "undoitemdata.h"
#include "xmlparser.h"

#include <QDir>
#include <QDomDocument>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

using drawtest::TransformRecorder;

namespace {


bool sameTransform(const QTransform& a, const QTransform& b)
{
    for (const QPointF& p : { QPointF(0, 0), QPointF(20, 0), QPointF(0, 20), QPointF(20, 20) }) {
        const QPointF d = a.map(p) - b.map(p);
        if (std::fabs(d.x()) > 1e-6 || std::fabs(d.y()) > 1e-6)
            return false;
    }
    return true;
}

class MarkItem : public ::testing::Test
{
protected:
    MarkItem()
    {
        m_topic = modeltest::addTopic(m_page.page(), nullptr, kTypeMainIdea);
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::green);
        for (LMMarkData* mark : m_catalogue.group(QStringLiteral("priority"))->m_marks)
            mark->m_pixmap = QPixmap::fromImage(image);
        for (LMMarkData* mark : m_catalogue.group(QStringLiteral("progress"))->m_marks)
            mark->m_pixmap = QPixmap::fromImage(image);
    }

    // A mark bound to group/name and put on the topic.
    LMMark* addMark(const QString& group, const QString& name)
    {
        LMMark* mark = new LMMark();
        mark->setPage(m_page.page());
        mark->setID(m_page->uniqueID(false));
        mark->updateMarkData(group, name);
        m_topic->appendChild(mark, true);
        mark->addToShape(m_topic, false, true);
        return mark;
    }

    marktest::CatalogueFixture m_catalogue;
    modeltest::PageHolder m_page;
    LMTSShape* m_topic = nullptr;
};

TEST_F(MarkItem, UnboundRequestsTakeTheFirstPriorityMark)
{
    LMMark mark;
    EXPECT_EQ(mark.updateMarkData(QString(), 3), m_catalogue.group(QStringLiteral("priority"))->markAt(0));
    LMMark other;
    EXPECT_EQ(other.updateMarkData(QStringLiteral("progress"), -1),
        m_catalogue.group(QStringLiteral("priority"))->markAt(0));
    EXPECT_EQ(other.m_groupName, QStringLiteral("priority"));
    EXPECT_FALSE(other.m_pixmap.isNull());
    EXPECT_EQ(other.updateMarkData(QStringLiteral("progress"), QStringLiteral("nothing")), nullptr);
}

TEST_F(MarkItem, PriorityAndProgressSetTheTaskLevels)
{
    addMark(QStringLiteral("priority"), QStringLiteral("level3"));
    EXPECT_EQ(m_topic->m_taskInfo.m_priority, 3);
    LMMark* first = addMark(QStringLiteral("progress"), QStringLiteral("level1"));
    EXPECT_EQ(m_topic->m_taskInfo.m_progress, 1);
    EXPECT_EQ(m_topic->m_taskInfo.m_percent, 0.0);
    addMark(QStringLiteral("progress"), QStringLiteral("level9"));
    EXPECT_EQ(m_topic->m_taskInfo.m_progress, 9);
    EXPECT_EQ(m_topic->m_taskInfo.m_percent, 1.0);
    EXPECT_TRUE(first->markData()->m_shapeIDs.contains(m_topic->getID()));

    first->removeFromShape();
    EXPECT_EQ(m_topic->m_taskInfo.m_progress, 0);
    EXPECT_EQ(m_topic->m_taskInfo.m_percent, 1.0) << "the percentage stays";
    EXPECT_FALSE(first->markData()->m_shapeIDs.contains(m_topic->getID()));
}

TEST_F(MarkItem, ResourceMarksJoinTheResources)
{
    struct Case
    {
        const char* before;
        const char* after;
    };
    for (const Case& c : { Case { "", "Ann" }, Case { "Eve;", "Eve; Ann" }, Case { "Eve", "Eve; Ann" },
             Case { "Ann", "Ann" } }) {
        m_topic->m_taskInfo.m_resources = QString::fromUtf8(c.before);
        LMMark mark;
        mark.updateMarkData(QStringLiteral("resource"), QStringLiteral("Ann"));
        mark.addToShape(m_topic, false, false);
        EXPECT_EQ(m_topic->m_taskInfo.m_resources, QString::fromUtf8(c.after)) << c.before;
    }
    m_topic->m_taskInfo.m_resources.clear();
    LMMark* ann = addMark(QStringLiteral("resource"), QStringLiteral("Ann"));
    addMark(QStringLiteral("resource"), QStringLiteral("Bob"));
    EXPECT_EQ(m_topic->m_taskInfo.m_resources, QStringLiteral("Ann; Bob"));
    ann->removeFromShape();
    EXPECT_EQ(m_topic->m_taskInfo.m_resources, QStringLiteral("Bob"));
    EXPECT_TRUE(ann->isTextMark());
}

TEST_F(MarkItem, XmlNamesTheCatalogueMark)
{
    LMMark* icon = addMark(QStringLiteral("priority"), QStringLiteral("level2"));
    LMMark* tag = addMark(QStringLiteral("resource"), QStringLiteral("Bob"));
    tag->m_color = QColor(QStringLiteral("#336699"));
    tag->setMarkIndex(1);
    const QString iconXml = modeltest::streamXml(icon);
    EXPECT_TRUE(iconXml.contains(QStringLiteral("<MarkData Name=\"level2\" GroupName=\"priority\"/>")))
        << qPrintable(iconXml);
    const QString tagXml = modeltest::streamXml(tag);
    EXPECT_TRUE(tagXml.contains(
        QStringLiteral("<MarkData Color=\"#336699\" Name=\"Bob\" GroupName=\"resource\" Mark_Index=\"1\"/>")))
        << qPrintable(tagXml);

    const QVector<LMObject*> read
        = modeltest::readStream(m_page.page(), QStringLiteral("<Root>") + tagXml + QStringLiteral("</Root>"));
    ASSERT_EQ(read.size(), 1);
    const LMMark* copy = read.first()->objToMark();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_markName, QStringLiteral("Bob"));
    EXPECT_EQ(copy->m_markIndex, 1);
    EXPECT_EQ(copy->m_color, QColor(QStringLiteral("#336699")));
}

TEST_F(MarkItem, MarkWithoutDefinitionHidesButSavesAsRead)
{
    LMMark* known = addMark(QStringLiteral("priority"), QStringLiteral("level2"));
    QString xml = modeltest::streamXml(known);
    xml.replace(QStringLiteral("GroupName=\"priority\""), QStringLiteral("GroupName=\"elsewhere\""));
    const QVector<LMObject*> read
        = modeltest::readStream(m_page.page(), QStringLiteral("<Root>") + xml + QStringLiteral("</Root>"));
    ASSERT_EQ(read.size(), 1);
    LMMark* stranger = read.first()->objToMark();
    EXPECT_TRUE(stranger->isHidden(false));
    const QString saved = modeltest::streamXml(stranger);
    EXPECT_FALSE(saved.contains(QStringLiteral("Display=\"0\""))) << qPrintable(saved);
    EXPECT_TRUE(stranger->isHidden(false));
}

TEST_F(MarkItem, DisplaySwitchesFilterMarks)
{
    LMMarkGroup* todo = marktest::makeGroup(
        QStringLiteral("daibanGrpFuncUsed"), false, { QStringLiteral("daibanFuncUsed") });
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    todo->markAt(0)->m_pixmap = QPixmap::fromImage(picture);
    m_catalogue.sheet()->addMarkGroup(todo);
    LMMark* icon = addMark(QStringLiteral("priority"), QStringLiteral("level1"));
    LMMark* box = addMark(QStringLiteral("daibanGrpFuncUsed"), QStringLiteral("daibanFuncUsed"));
    EXPECT_TRUE(box->isTodoMark());
    modeltest::place(icon, 20, 20, 20, 20);
    modeltest::place(box, 60, 20, 20, 20);

    struct Case
    {
        bool showMark;
        bool showTodo;
        bool iconDrawn;
        bool boxDrawn;
    };
    for (const Case& c : { Case { true, true, true, true }, Case { false, true, false, true },
             Case { true, false, true, false } }) {
        LMDocument::s_config.m_showMark = c.showMark;
        LMDocument::s_config.m_showTodo = c.showTodo;
        QImage image = drawtest::canvas(100, 40);
        QPainter painter(&image);
        icon->draw(painter, 0);
        box->draw(painter, 0);
        painter.end();
        EXPECT_EQ(drawtest::paintedPixels(image, QRect(12, 12, 16, 16)) > 100, c.iconDrawn) << c.showMark;
        EXPECT_EQ(drawtest::paintedPixels(image, QRect(52, 12, 16, 16)) > 100, c.boxDrawn) << c.showTodo;
    }
    LMDocument::s_config.m_showMark = true;
    LMDocument::s_config.m_showTodo = true;
}

TEST_F(MarkItem, DocumentPicturesStayWithTheirDocument)
{
    LMMarkGroup* custom = marktest::makeGroup(QStringLiteral("{mine}"), false, { QStringLiteral("pic") });
    m_catalogue.sheet()->addMarkGroup(custom);
    QTemporaryDir unpacked;
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    ASSERT_TRUE(image.save(unpacked.filePath(QStringLiteral("image7.png"))));
    LMDocument::s_relsImgRoot = unpacked.path();
    LMDocument::s_relsImgMap.insert(QStringLiteral("rId7"), unpacked.filePath(QStringLiteral("image7.png")));

    LMDocument document;
    LMPage* page = new LMPage(&document);
    document.addPage(page);
    const QString xml
        = QStringLiteral("<Root><Shape ID=\"500\" Type=\"Mark\"><MarkData Res=\"rId7\" Name=\"pic\" "
                         "GroupName=\"{mine}\"/></Shape></Root>");
    const QVector<LMObject*> read = modeltest::readStream(page, xml);
    ASSERT_EQ(read.size(), 1);
    const LMMark* mark = read.first()->objToMark();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->m_pixmap.size(), QSize(24, 24));
    EXPECT_EQ(document.m_markPictures.value(QStringLiteral("{mine}:pic")).size(), QSize(24, 24));
    EXPECT_TRUE(custom->markAt(0)->m_imagePath.isEmpty()) << "the catalogue does not take the picture";
    EXPECT_TRUE(custom->markAt(0)->m_pixmap.isNull());

    LMDocument::s_relsImgMap.clear();
    LMDocument::s_relsImgRoot.clear();
}

TEST_F(MarkItem, UserMarkPictureTravelsInTheMedia)
{
    LMMarkGroup* custom = marktest::makeGroup(QStringLiteral("{mine}"), false, { QStringLiteral("pic") });
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    custom->markAt(0)->m_pixmap = QPixmap::fromImage(image);
    m_catalogue.sheet()->addMarkGroup(custom);

    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("media"));
    LMDocument document;
    LMPage* page = new LMPage(&document);
    document.addPage(page);
    document.m_mediaFolder = folder.filePath(QStringLiteral("media/"));
    LMMark* mark = new LMMark();
    drawtest::adopt(page, nullptr, mark);
    mark->updateMarkData(QStringLiteral("{mine}"), QStringLiteral("pic"));
    const QString xml = modeltest::streamXml(mark);
    EXPECT_TRUE(xml.contains(QStringLiteral("<MarkData Res=\"rId0\" Name=\"pic\" GroupName=\"{mine}\"/>")))
        << qPrintable(xml);
    const QString written = folder.filePath(QStringLiteral("media/image0.png"));
    EXPECT_EQ(QImage(written).size(), QSize(20, 10));

    // Opened where the catalogue mark has no picture, the document's own
    // one is used.
    custom->markAt(0)->m_pixmap = QPixmap();
    LMDocument::s_relsImgRoot = folder.path();
    LMDocument::s_relsImgMap.insert(QStringLiteral("rId0"), written);
    LMDocument reopened;
    LMPage* other = new LMPage(&reopened);
    reopened.addPage(other);
    const QVector<LMObject*> read
        = modeltest::readStream(other, QStringLiteral("<Root>") + xml + QStringLiteral("</Root>"));
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.first()->objToMark()->m_pixmap.size(), QSize(20, 10));
    EXPECT_FALSE(read.first()->objToMark()->isHidden(false));
    LMDocument::s_relsImgMap.clear();
    LMDocument::s_relsImgRoot.clear();
}

TEST_F(MarkItem, UndoValuesMoveTheTopicBetweenMarks)
{
    LMMark* mark = addMark(QStringLiteral("priority"), QStringLiteral("level2"));
    UndoItemData before;
    before.mask = LMMark::kUndoMarkNames;
    mark->getUndoVals(&before);
    LMMarkGroup* priority = m_catalogue.group(QStringLiteral("priority"));
    mark->removeFromShape();
    mark->updateMarkData(QStringLiteral("priority"), QStringLiteral("level5"));
    mark->addToShape(m_topic, false, false);
    int ints = 0, reals = 0, strings = 0, variants = 0;
    mark->setUndoVals(&before, ints, reals, strings, variants);
    EXPECT_EQ(mark->m_markName, QStringLiteral("level2"));
    EXPECT_TRUE(priority->markByName(QStringLiteral("level2"))->m_shapeIDs.contains(m_topic->getID()));
    EXPECT_FALSE(priority->markByName(QStringLiteral("level5"))->m_shapeIDs.contains(m_topic->getID()));
}

} // namespace

TEST_F(MarkItem, MarksTurnWithTheirSectorAboutTheirPin)
{
    struct Case
    {
        unsigned int layout;
        double start;
        double expectedTurn; // degrees about the mark's pin; 0: none
    };
    const Case cases[] = {
        { 30, 30, -40 }, // along the arc of a 40 degree sweep from 30
        { 30, 70.5, 0 }, // half a degree is not turned
        { 8, 30, 0 }, // outside the sector layout
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        LMTSShape* sector = modeltest::addTopic(m_page.page(), m_topic, kTypeMainTopic);
        modeltest::place(sector, 500, 300, 120, 40);
        sector->m_layout = c.layout;
        sector->m_sectorStartAngle = c.start;
        sector->m_sectorAngle = 40;
        sector->m_sectorMinRadius = 100;
        sector->m_sectorMaxRadius = 200;
        LMMark* mark = new LMMark();
        mark->setPage(m_page.page());
        mark->setID(m_page->uniqueID(false));
        mark->updateMarkData(QStringLiteral("priority"), QStringLiteral("level1"));
        sector->appendChild(mark, true);
        modeltest::place(mark, 30, 20, 20, 20);

        TransformRecorder device;
        QPainter painter(&device);
        mark->draw(painter, 0);
        painter.end();
        ASSERT_EQ(device.transforms().size(), 1);
        QTransform expected = mark->globalTransformWithoutScale();
        expected.translate(10, 10);
        expected.rotate(c.expectedTurn);
        expected.translate(-10, -10);
        EXPECT_TRUE(sameTransform(device.transforms().first(), expected))
            << device.transforms().first().m11() << " " << device.transforms().first().m12();
    }
}

// A mark of a group this installation does not know carries its picture in
// the picture item's form, in both XML forms, and keeps it over a second
// round trip.
TEST_F(MarkItem, UnknownGroupMarkKeepsItsPictureThroughBothXmlForms)
{
    drawtest::Scene scene;
    LMPage* page = scene.page();
    auto strangerMark = [page]() {
        LMMark* mark = new LMMark();
        drawtest::adopt(page, nullptr, mark);
        mark->m_groupName = QStringLiteral("{elsewhere}");
        mark->m_markName = QStringLiteral("pic");
        QImage image(20, 10, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        mark->m_pixmap = QPixmap::fromImage(image);
        return mark;
    };
    auto domXml = [](LMMark* mark) {
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("Root"));
        document.appendChild(root);
        QDomElement shape = document.createElement(QStringLiteral("Shape"));
        root.appendChild(shape);
        mark->saveTo(shape, 0);
        return document.toString();
    };
    auto readDom = [page](const QString& xml) -> LMMark* {
        QDomDocument document;
        if (!document.setContent(xml))
            return nullptr;
        const int before = page->childCount();
        page->parseChildNode(document.documentElement().firstChildElement(), 0, kTypeShape);
        return page->childCount() > before ? page->children().last()->objToMark() : nullptr;
    };
    auto readStreamed = [page](const QString& xml) -> LMMark* {
        const QVector<LMObject*> read
            = modeltest::readStream(page, QStringLiteral("<Root>") + xml + QStringLiteral("</Root>"));
        return read.size() == 1 ? read.first()->objToMark() : nullptr;
    };

    for (const bool streamed : { false, true }) {
        SCOPED_TRACE(streamed ? "streamed" : "DOM");
        LMMark* mark = strangerMark();
        QString xml = streamed ? modeltest::streamXml(mark) : domXml(mark);
        EXPECT_TRUE(xml.contains(QStringLiteral("<Data"))) << qPrintable(xml);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            LMMark* read = streamed ? readStreamed(xml) : readDom(xml);
            ASSERT_NE(read, nullptr) << qPrintable(xml);
            EXPECT_EQ(read->m_groupName, QStringLiteral("{elsewhere}"));
            EXPECT_EQ(read->m_markName, QStringLiteral("pic"));
            ASSERT_FALSE(read->m_pixmap.isNull());
            EXPECT_EQ(read->m_pixmap.toImage().pixelColor(0, 0), QColor(Qt::darkCyan));
            xml = streamed ? modeltest::streamXml(read) : domXml(read);
            EXPECT_TRUE(xml.contains(QStringLiteral("<Data"))) << qPrintable(xml);
        }
    }

    // A mark of a known group is written as a plain item: the catalogue has
    // its picture.
    LMMark* known = addMark(QStringLiteral("priority"), QStringLiteral("level1"));
    ASSERT_FALSE(known->m_pixmap.isNull());
    EXPECT_FALSE(modeltest::streamXml(known).contains(QStringLiteral("<Data")));
    EXPECT_FALSE(domXml(known).contains(QStringLiteral("<Data")));
}

// During a save the picture of such a mark becomes a media entry of the
// document, and opening the document takes it back from there.
TEST_F(MarkItem, UnknownGroupMarkPictureTravelsAsAMediaEntry)
{
    drawtest::Scene scene;
    LMDocument& document = scene.document();
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("media")));
    QDomDocument rels;
    rels.appendChild(rels.createElement(QStringLiteral("Relationships")));
    document.m_mediaFolder = folder.filePath(QStringLiteral("media/"));
    document.m_relsElement = rels.documentElement();
    document.m_relsCounter = 3;
    const bool kiwiSave = KiwiAdapter::s_isKiwiSave;
    KiwiAdapter::s_isKiwiSave = false;

    LMMark* mark = new LMMark();
    drawtest::adopt(scene.page(), nullptr, mark);
    mark->m_groupName = QStringLiteral("{elsewhere}");
    mark->m_markName = QStringLiteral("pic");
    QImage image(12, 12, QImage::Format_ARGB32);
    image.fill(Qt::darkMagenta);
    mark->m_pixmap = QPixmap::fromImage(image);
    const QString xml = modeltest::streamXml(mark);
    KiwiAdapter::s_isKiwiSave = kiwiSave;
    document.m_mediaFolder.clear();
    document.m_relsElement = QDomElement();

    EXPECT_TRUE(xml.contains(QStringLiteral("<Data Res=\"rId3\"/>"))) << qPrintable(xml);
    const QDomElement relationship = rels.documentElement().firstChildElement();
    EXPECT_EQ(relationship.attribute(QStringLiteral("Id")), QStringLiteral("rId3"));
    EXPECT_EQ(relationship.attribute(QStringLiteral("Target")), QStringLiteral("../media/image3.png"));
    const QString written = folder.filePath(QStringLiteral("media/image3.png"));
    EXPECT_EQ(QImage(written).size(), QSize(12, 12));

    LMDocument::s_relsImgRoot = folder.path();
    LMDocument::s_relsImgMap.insert(QStringLiteral("rId3"), written);
    drawtest::Scene reopened;
    const QVector<LMObject*> read
        = modeltest::readStream(reopened.page(), QStringLiteral("<Root>") + xml + QStringLiteral("</Root>"));
    LMDocument::s_relsImgMap.clear();
    LMDocument::s_relsImgRoot.clear();
    ASSERT_EQ(read.size(), 1);
    const LMMark* copy = read.first()->objToMark();
    ASSERT_NE(copy, nullptr);
    ASSERT_FALSE(copy->m_pixmap.isNull());
    EXPECT_EQ(copy->m_pixmap.toImage().pixelColor(0, 0), QColor(Qt::darkMagenta));
}
