#include "../object/modeltesting.h"
#include "lmboundary.h"
#include "lmcallout.h"
#include "lmdocument.h"
#include "lmpage.h"
#include "lmtaskinfo.h"
#include "lmtsshape.h"
#include "xmlparser.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using modeltest::addTopic;
using modeltest::PageHolder;

namespace {

QDomElement domElement(LMObject* object, QDomDocument& document, unsigned int flags = 0)
{
    QDomElement element = document.createElement(QStringLiteral("Shape"));
    document.appendChild(element);
    object->saveTo(element, flags);
    return element;
}

// Reads one "Shape" element into a new topic of the page, in either form.
LMTSShape* readBack(LMPage* page, const QString& xml, bool streamed, unsigned int flags = 0)
{
    LMObject* object = modeltest::readBackObject(page, xml, streamed, flags);
    return object ? object->objToTSShape() : nullptr;
}

// A topic element around one child element, as another program might write
// it.
QString topicWith(const QString& type, const QString& children)
{
    return QStringLiteral("<Shape Type=\"%1\" ID=\"900\">%2</Shape>").arg(type, children);
}

QStringList childNames(const QDomElement& element)
{
    QStringList names;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names << child.tagName();
    return names;
}

// The topic's own part of a topic element: the "Layout" container and what
// follows it.
QDomElement layoutOf(const QDomElement& topic)
{
    QDomElement child = topic.firstChildElement(QStringLiteral("Layout"));
    return child;
}

void expectSameTopicData(const LMTSShape& a, const LMTSShape& b)
{
    EXPECT_EQ(a.m_toggler, b.m_toggler);
    EXPECT_EQ(a.m_driller, b.m_driller);
    EXPECT_EQ(a.m_hideContent, b.m_hideContent);
    EXPECT_EQ(a.m_imagePos, b.m_imagePos);
    EXPECT_EQ(a.m_flexoStyle, b.m_flexoStyle);
    EXPECT_EQ(a.m_layout, b.m_layout);
    EXPECT_EQ(a.m_layoutMemory, b.m_layoutMemory);
    EXPECT_EQ(a.m_layoutDirection, b.m_layoutDirection);
    EXPECT_EQ(a.m_hLayoutSpace, b.m_hLayoutSpace);
    EXPECT_EQ(a.m_vLayoutSpace, b.m_vLayoutSpace);
    EXPECT_EQ(a.m_orgAssistant, b.m_orgAssistant);
    EXPECT_EQ(a.m_orgAssistantDirect, b.m_orgAssistantDirect);
    EXPECT_EQ(a.m_matrixShowRow, b.m_matrixShowRow);
    EXPECT_EQ(a.m_matrixShowCol, b.m_matrixShowCol);
    EXPECT_EQ(a.m_sTimeLineMode, b.m_sTimeLineMode);
    EXPECT_EQ(a.m_sTimeLineWidth, b.m_sTimeLineWidth);
    EXPECT_EQ(a.m_sTimeLineRowCount, b.m_sTimeLineRowCount);
    EXPECT_EQ(a.m_numberStyle, b.m_numberStyle);
    EXPECT_EQ(a.m_numberLevel, b.m_numberLevel);
    EXPECT_EQ(a.m_numberPosition, b.m_numberPosition);
    EXPECT_EQ(a.m_dragged, b.m_dragged);
    EXPECT_DOUBLE_EQ(a.m_sectorMaxRadius, b.m_sectorMaxRadius);
    EXPECT_DOUBLE_EQ(a.m_sectorAngle, b.m_sectorAngle);
    EXPECT_EQ(a.m_sectorTextMode, b.m_sectorTextMode);
    EXPECT_EQ(a.m_margins, b.m_margins);
    EXPECT_EQ(a.m_boundaryId, b.m_boundaryId);
    EXPECT_EQ(a.m_calloutIds, b.m_calloutIds);
    EXPECT_EQ(a.m_cardColor, b.m_cardColor);
    EXPECT_EQ(a.m_cardGradColor, b.m_cardGradColor);
    EXPECT_EQ(a.m_communityMark, b.m_communityMark);
    EXPECT_EQ(a.m_styleMask, b.m_styleMask);
    EXPECT_EQ(a.m_branchColor, b.m_branchColor);
    EXPECT_EQ(a.m_branchFill, b.m_branchFill);
    EXPECT_DOUBLE_EQ(a.m_branchThickness, b.m_branchThickness);
    EXPECT_DOUBLE_EQ(a.m_branchLineWeight, b.m_branchLineWeight);
    EXPECT_EQ(a.m_branchDash, b.m_branchDash);
    EXPECT_EQ(a.m_branchArrow, b.m_branchArrow);
    EXPECT_DOUBLE_EQ(a.m_branchArrowSize, b.m_branchArrowSize);
}

void fillEveryField(LMTSShape& topic)
{
    topic.m_toggler = true;
    topic.m_driller = true;
    topic.m_hideContent = true;
    topic.m_imagePos = 3;
    topic.m_flexoStyle = 5;
    topic.m_layout = 12;
    topic.m_layoutMemory = 12;
    topic.m_layoutDirection = 0;
    topic.m_hLayoutSpace = 30;
    topic.m_vLayoutSpace = 20;
    topic.m_orgAssistant = true;
    topic.m_orgAssistantDirect = 0;
    topic.m_matrixShowRow = false;
    topic.m_sTimeLineMode = 1;
    topic.m_sTimeLineWidth = 700;
    topic.m_sTimeLineRowCount = 4;
    topic.m_numberStyle = 2;
    topic.m_numberLevel = 3;
    topic.m_numberPosition = 1;
    topic.m_dragged = true;
    topic.m_sectorMaxRadius = 200;
    topic.m_sectorAngle = 90;
    topic.m_sectorTextMode = 2;
    topic.m_margins = QMarginsF(5, -6, 8.5, 2);
    topic.m_boundaryId = 44;
    topic.m_calloutIds = { 7, 9 };
    topic.m_cardColor = QStringLiteral("#AABBCC");
    topic.m_cardGradColor = QStringLiteral("#010203");
    topic.m_communityMark = 1;
    topic.setBranchThickness(2.5);
    topic.setBranchWeight(1.25);
    topic.setBranchDash(3);
    topic.setBranchArrow(6, 4.5);
    LMColor red;
    red.setColor(QColor(255, 0, 0));
    topic.setBranchColor(red);
    topic.setBranchFill(red);
}

} // namespace

TEST(TopicXml, NewSubTopicWritesTheExpectedLayoutValues)
{
    PageHolder page;
    LMTSShape* topic = addTopic(page.page(), nullptr, kTypeSubTopic);
    QDomDocument document;
    const QDomElement element = domElement(topic, document);
    const QDomElement layout = layoutOf(element);
    ASSERT_FALSE(layout.isNull());
    EXPECT_EQ(childNames(layout),
        QStringList({ "ImagePos", "FlexoStyle", "Layout", "HLayoutSpace", "VLayoutSpace",
            "OrgAssistantDirect", "MatrixShowRow", "MatrixShowCol", "STimeLayoutMode", "STimeLineWidth",
            "STimeRowCount", "Margins" }));
    auto value = [&layout](const char* name) {
        return layout.firstChildElement(QLatin1String(name)).attribute(QStringLiteral("V"));
    };
    EXPECT_EQ(value("Layout"), QStringLiteral("8"));
    EXPECT_EQ(value("HLayoutSpace"), QStringLiteral("0"));
    EXPECT_EQ(value("OrgAssistantDirect"), QStringLiteral("1"));
    EXPECT_EQ(value("MatrixShowRow"), QStringLiteral("1"));
    EXPECT_EQ(value("STimeRowCount"), QStringLiteral("2"));
    // Unset margins are written unset.
    const QDomElement margins = layout.firstChildElement(QStringLiteral("Margins"));
    EXPECT_EQ(margins.attribute(QStringLiteral("LeftMargin")).toDouble(), -6);
    EXPECT_EQ(margins.attribute(QStringLiteral("BottomMargin")).toDouble(), -6);

    const QDomElement card = element.firstChildElement(QStringLiteral("CardColor"));
    ASSERT_FALSE(card.isNull());
    EXPECT_TRUE(card.attribute(QStringLiteral("V")).isEmpty());
    EXPECT_TRUE(element.firstChildElement(QStringLiteral("BranchFormat")).isNull());
    EXPECT_TRUE(element.firstChildElement(QStringLiteral("Boundary")).isNull());
    EXPECT_TRUE(element.firstChildElement(QStringLiteral("Callout")).isNull());
}

TEST(TopicXml, StreamedFormWritesTheLayoutValuesInItsOwnOrder)
{
    PageHolder page;
    LMTSShape* topic = addTopic(page.page(), nullptr, kTypeSubTopic);
    fillEveryField(*topic);
    QDomDocument document;
    document.setContent(modeltest::streamXml(topic));
    const QDomElement layout = layoutOf(document.documentElement());
    EXPECT_EQ(childNames(layout),
        QStringList({ "Toggler", "Driller", "HideContent", "ImagePos", "FlexoStyle", "Layout", "HLayoutSpace",
            "VLayoutSpace", "OrgAssistantFlag", "OrgAssistantDirect", "LayoutMemory", "LayoutDirection",
            "NumberStyle", "NumberLevel", "NumberPosition", "Dragged", "MatrixShowRow", "MatrixShowCol",
            "STimeLayoutMode", "STimeLineWidth", "STimeRowCount", "SectorData", "Margins" }));
    const QDomElement branch = document.documentElement().firstChildElement(QStringLiteral("BranchFormat"));
    EXPECT_EQ(childNames(branch),
        QStringList({ "Color", "FillColor", "LineWeight", "Thickness", "LinePattern", "EndArrow" }));
}

TEST(TopicXml, EveryFieldRoundTripsInBothFormsAndAcrossThem)
{
    PageHolder page;
    LMTSShape* topic = addTopic(page.page(), nullptr, kTypeMainTopic);
    fillEveryField(*topic);

    QDomDocument document;
    domElement(topic, document);
    LMTSShape* fromDom = readBack(page.page(), document.toString(-1), false);
    ASSERT_NE(fromDom, nullptr);
    expectSameTopicData(*topic, *fromDom);

    const QString streamed = modeltest::streamXml(topic);
    LMTSShape* fromStream = readBack(page.page(), streamed, true);
    ASSERT_NE(fromStream, nullptr);
    expectSameTopicData(*topic, *fromStream);

    // The clipboard writes the streamed form and pastes it with the DOM
    // reader.
    LMTSShape* streamToDom = readBack(page.page(), streamed, false);
    ASSERT_NE(streamToDom, nullptr);
    expectSameTopicData(*topic, *streamToDom);
}

TEST(TopicXml, OnlyTheThicknessOverrideWritesOneBranchChild)
{
    PageHolder page;
    LMTSShape* topic = addTopic(page.page(), nullptr, kTypeSubTopic);
    topic->setBranchThickness(1.5);
    QDomDocument document;
    const QDomElement element = domElement(topic, document);
    const QDomElement branch = element.firstChildElement(QStringLiteral("BranchFormat"));
    EXPECT_EQ(childNames(branch), QStringList({ "Thickness" }));
    EXPECT_EQ(branch.firstChildElement().attribute(QStringLiteral("V")), QStringLiteral("1.5"));
}

TEST(TopicXml, FlagsAreReadDifferentlyByTheTwoForms)
{
    const struct
    {
        const char* value;
        bool dom;
        bool streamed;
    } cases[] = { { "1", true, true }, { "2", true, false }, { "true", false, true }, { "TRUE", false, true },
        { "0", false, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        PageHolder page;
        const QString xml = topicWith(QStringLiteral("SubTopic"),
            QStringLiteral("<Layout><Toggler V=\"%1\"/></Layout>").arg(QLatin1String(c.value)));
        LMTSShape* dom = readBack(page.page(), xml, false);
        LMTSShape* streamed = readBack(page.page(), xml, true);
        ASSERT_NE(dom, nullptr);
        ASSERT_NE(streamed, nullptr);
        EXPECT_EQ(dom->m_toggler, c.dom);
        EXPECT_EQ(streamed->m_toggler, c.streamed);
    }
}

TEST(TopicXml, CalloutLists)
{
    const struct
    {
        const char* value;
        QVector<unsigned int> dom;
        QVector<unsigned int> streamed;
    } cases[] = {
        { "7;9", { 7, 9 }, { 7, 9 } },
        { "7;9;", { 7, 9 }, { 7, 9 } },
        { "7;;9", { 7, 0, 9 }, { 7, 0, 9 } },
        { "x;4", { 0, 4 }, { 0, 4 } },
        { "", { 3 }, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        for (bool streamed : { false, true }) {
            PageHolder page;
            LMTSShape* topic = readBack(page.page(),
                topicWith(QStringLiteral("SubTopic"),
                    QStringLiteral("<Callout V=\"3\"/><Callout V=\"%1\"/>").arg(QLatin1String(c.value))),
                streamed);
            ASSERT_NE(topic, nullptr);
            EXPECT_EQ(topic->m_calloutIds, streamed ? c.streamed : c.dom);
        }
    }

    PageHolder page;
    LMTSShape* topic = addTopic(page.page(), nullptr, kTypeSubTopic);
    topic->m_calloutIds = { 7, 9 };
    QDomDocument document;
    const QDomElement element = domElement(topic, document);
    EXPECT_EQ(element.firstChildElement(QStringLiteral("Callout")).attribute(QStringLiteral("V")),
        QStringLiteral("7;9"));
}

TEST(TopicXml, OutOfRangeValuesInAFileAreRefused)
{
    const QString layout = QStringLiteral(
        "<Layout><Layout V=\"99\"/><LayoutMemory V=\"77\"/><STimeRowCount V=\"0\"/>"
        "<STimeLineWidth V=\"50\"/><STimeLayoutMode V=\"9\"/><OrgAssistantDirect V=\"5\"/>"
        "<ImagePos V=\"12\"/><LayoutDirection V=\"4294967295\"/>"
        "<Margins LeftMargin=\"nan\" TopMargin=\"1e300\" RightMargin=\"abc\" BottomMargin=\"3\"/></Layout>");
    for (bool streamed : { false, true }) {
        SCOPED_TRACE(streamed);
        PageHolder page;
        LMTSShape* topic = readBack(page.page(), topicWith(QStringLiteral("MainTopic"), layout), streamed);
        ASSERT_NE(topic, nullptr);
        const LMTSShape fresh(kTypeMainTopic);
        EXPECT_EQ(topic->m_layout, fresh.m_layout);
        EXPECT_EQ(topic->m_layoutMemory, 0u);
        EXPECT_EQ(topic->m_sTimeLineRowCount, 2);
        EXPECT_EQ(topic->m_sTimeLineWidth, fresh.m_sTimeLineWidth);
        EXPECT_EQ(topic->m_sTimeLineMode, 0);
        EXPECT_EQ(topic->m_orgAssistantDirect, 1);
        EXPECT_EQ(topic->m_imagePos, fresh.m_imagePos);
        EXPECT_EQ(topic->m_layoutDirection, 1);
        EXPECT_TRUE(LMTSShape::isMarginUnset(topic->m_margins.left()));
        EXPECT_TRUE(LMTSShape::isMarginUnset(topic->m_margins.top()));
        EXPECT_TRUE(LMTSShape::isMarginUnset(topic->m_margins.right()));
        EXPECT_EQ(topic->m_margins.bottom(), 3);
    }
}

TEST(TopicXml, OldDocumentsTakeTheBuiltInMarginsOfTheKind)
{
    const QString xml = topicWith(QStringLiteral("SubTopic"),
        QStringLiteral("<Layout><Margins LeftMargin=\"30\" TopMargin=\"31\" RightMargin=\"32\" "
                       "BottomMargin=\"33\"/></Layout>"));
    const struct
    {
        int major;
        int minor;
        QMarginsF expected;
    } cases[] = { { 6, 3, QMarginsF(7, 2, 7, 2) }, { 5, 9, QMarginsF(7, 2, 7, 2) },
        { 6, 4, QMarginsF(30, 31, 32, 33) }, { -1, 0, QMarginsF(30, 31, 32, 33) } };
    for (const auto& c : cases) {
        for (bool streamed : { false, true }) {
            SCOPED_TRACE(QStringLiteral("%1.%2 %3").arg(c.major).arg(c.minor).arg(streamed).toStdString());
            LMDocument document;
            PageHolder page;
            page->setDocument(&document);
            document.m_fileVersionMajor = c.major;
            document.m_fileVersionMinor = c.minor;
            LMTSShape* topic = readBack(page.page(), xml, streamed);
            ASSERT_NE(topic, nullptr);
            EXPECT_EQ(topic->m_margins, c.expected);
            page->setDocument(nullptr);
        }
    }
}

TEST(TopicXml, CommunityReadFlagMarksTheTopic)
{
    PageHolder page;
    const QString xml = topicWith(QStringLiteral("SubTopic"), QStringLiteral("<CommunityID V=\"5\"/>"));
    LMTSShape* marked = readBack(page.page(), xml, true, 0x400000);
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->m_communityMark, 1u);
    LMTSShape* plain = readBack(page.page(), xml, true);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->m_communityMark, 5u);
}

TEST(TopicXml, CardColoursDifferOnEmptyValues)
{
    const QString xml = topicWith(QStringLiteral("MainIdea"), QStringLiteral("<CardColor V=\"\"/>"));
    PageHolder page;
    LMTSShape* dom = readBack(page.page(), xml, false);
    LMTSShape* streamed = readBack(page.page(), xml, true);
    ASSERT_NE(dom, nullptr);
    ASSERT_NE(streamed, nullptr);
    EXPECT_EQ(dom->m_cardColor, streamed->m_cardColor.isEmpty() ? dom->m_cardColor : QString());
    EXPECT_TRUE(streamed->m_cardColor.isEmpty());
}

TEST(TopicXml, UnknownRecordsDoNotLeakIntoTheTopic)
{
    // A note whose text holds elements named like the topic's own must not
    // change the topic.
    const QString xml = topicWith(QStringLiteral("SubTopic"),
        QStringLiteral("<Note><Layout><Layout V=\"3\"/></Layout><Boundary V=\"5\"/></Note><Layout><Layout "
                       "V=\"6\"/></Layout>"));
    PageHolder page;
    LMTSShape* topic = readBack(page.page(), xml, true);
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->m_layout, 6u);
    EXPECT_EQ(topic->m_boundaryId, 0u);
}

TEST(TopicXml, CopyFormDropsLinksOutsideTheCopiedSet)
{
    PageHolder page;
    LMTSShape* topic = addTopic(page.page(), nullptr, kTypeMainTopic);
    LMCallout* inside = new LMCallout();
    page->addShape(inside);
    LMCallout* outside = new LMCallout();
    page->addShape(outside);
    LMBoundary* boundary = new LMBoundary();
    page->addShape(boundary);
    topic->m_calloutIds = { inside->getID(), outside->getID() };
    topic->m_boundaryId = boundary->getID();
    topic->addOpeFlag(kOpeCopying, false);
    inside->addOpeFlag(kOpeCopying, false);

    QDomDocument document;
    document.setContent(modeltest::streamXml(topic, kSaveForClipboard));
    const QDomElement element = document.documentElement();
    EXPECT_EQ(element.firstChildElement(QStringLiteral("Callout")).attribute(QStringLiteral("V")),
        QString::number(inside->getID()));
    EXPECT_TRUE(element.firstChildElement(QStringLiteral("Boundary")).isNull());

    // Saved normally, every link stays.
    QDomDocument whole;
    const QDomElement full = domElement(topic, whole);
    EXPECT_EQ(full.firstChildElement(QStringLiteral("Boundary")).attribute(QStringLiteral("V")),
        QString::number(boundary->getID()));
}

TEST(TopicXml, HostileLayoutContainersEndWithoutAHang)
{
    const QString cases[] = {
        QStringLiteral("<Layout><Layout><Layout><Layout V=\"3\"/></Layout></Layout></Layout>"),
        QStringLiteral("<Layout>"),
        QStringLiteral("<BranchFormat><Color><Color/></Color>"),
        QStringLiteral("<Callout V=\"") + QString(2000, QLatin1Char(';')) + QStringLiteral("\"/>"),
    };
    for (const QString& children : cases) {
        PageHolder page;
        for (bool streamed : { false, true })
            readBack(page.page(), topicWith(QStringLiteral("SubTopic"), children), streamed);
    }
    SUCCEED();
}

TEST(TopicXml, APageWithAThreeTopicLoopLoadsAndIsRepaired)
{
    const QString xml = QStringLiteral(
        "<Page ID=\"50\">"
        "<Shape Type=\"MainTopic\" ID=\"1\"><LevelData><Super V=\"3\"/><SubLevel "
        "V=\"2\"/></LevelData></Shape>"
        "<Shape Type=\"SubTopic\" ID=\"2\"><LevelData><Super V=\"1\"/><SubLevel V=\"3\"/></LevelData></Shape>"
        "<Shape Type=\"SubTopic\" ID=\"3\"><LevelData><Super V=\"2\"/><SubLevel V=\"1\"/></LevelData>"
        "<Callout V=\"3;1;2\"/></Shape>"
        "</Page>");
    PageHolder page;
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    LMPage::s_hasCycleError = false;
    page->build(reader, 0, QString());
    EXPECT_TRUE(LMPage::s_hasCycleError);
    LMPage::s_hasCycleError = false;

    LMTSShape* first = page->getTSShapeByID(1);
    ASSERT_NE(first, nullptr);
    QVector<LMTSShape*> all;
    for (LMObject* child : page->children()) {
        if (LMTSShape* topic = child->objToTSShape())
            all.append(topic);
    }
    ASSERT_EQ(all.size(), 3);
    int links = 0;
    for (LMTSShape* topic : all) {
        links += topic->m_subShapeIDs.size();
        QVector<LMTSShape*> branch;
        topic->tsSubLevelShapes(branch, true, false, false);
        EXPECT_LE(branch.size(), 2);
        EXPECT_TRUE(topic->changeTopicType(kTypeFloating) || topic->type() == kTypeFloating);
        QVector<LMItem*> formats;
        topic->tsBranchFormatShapes(formats, 16, true);
        QVector<LMCallout*> callouts;
        topic->calloutsAll(callouts, true, true);
    }
    EXPECT_EQ(links, 2);
    LMPage::s_hasCycleError = false;
}

TEST(TopicXml, SlideMemberships)
{
    PageHolder page;
    LMTSShape* topic = addTopic(page.page(), nullptr, kTypeSubTopic);
    {
        QDomDocument document;
        EXPECT_TRUE(domElement(topic, document).firstChildElement(QStringLiteral("Slide")).isNull());
    }
    topic->m_slideIds.addSlideID(1);
    topic->m_slideIds.addSlideID(3);
    topic->m_slideIds.addSlideID(1);
    topic->m_slideIds.m_iconPos = QPointF(2.5, 4);
    EXPECT_EQ(topic->m_slideIds.slideIDByIndex(1), 3u);
    EXPECT_EQ(topic->m_slideIds.slideIDByIndex(2), 0u);
    EXPECT_EQ(topic->m_slideIds.slideIDByIndex(-1), 0u);
    {
        QDomDocument document;
        const QDomElement slide = domElement(topic, document).firstChildElement(QStringLiteral("Slide"));
        EXPECT_EQ(slide.attribute(QStringLiteral("V")), QStringLiteral("1;3"));
        EXPECT_EQ(slide.attribute(QStringLiteral("ICX")), QStringLiteral("2.5"));
    }
    QDomDocument copy;
    copy.setContent(modeltest::streamXml(topic, kSaveForClipboard));
    EXPECT_TRUE(copy.documentElement().firstChildElement(QStringLiteral("Slide")).isNull());

    for (bool streamed : { false, true }) {
        LMTSShape* back = readBack(page.page(), modeltest::streamXml(topic), streamed);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->m_slideIds.m_slideIDs, QVector<unsigned int>({ 1, 3 }));
        EXPECT_EQ(back->m_slideIds.m_iconPos, QPointF(2.5, 4));
    }

    const struct
    {
        const char* slide;
        QVector<unsigned int> dom;
        QVector<unsigned int> streamed;
    } cases[] = {
        { "<Slide V=\"1;3;\"/>", { 1, 3 }, { 1, 3 } },
        { "<Slide V=\"1;;3\"/>", { 1, 0, 3 }, { 1, 0, 3 } },
        { "<Slide ICX=\"1\" V=\"\"/>", {}, { 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slide);
        for (bool streamed : { false, true }) {
            LMTSShape* back = readBack(
                page.page(), topicWith(QStringLiteral("SubTopic"), QLatin1String(c.slide)), streamed);
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->m_slideIds.m_slideIDs, streamed ? c.streamed : c.dom);
        }
    }
    topic->m_slideIds.delSlideID(7);
    topic->m_slideIds.delSlideID(1);
    EXPECT_EQ(topic->m_slideIds.m_slideIDs, QVector<unsigned int> { 3 });
}

TEST(TopicXml, TaskInformationTravelsWithTheTopic)
{
    PageHolder page;
    LMTSShape* topic = addTopic(page.page(), nullptr, kTypeMainTopic);
    LMTaskInfo& task = topic->m_taskInfo;
    task.m_resources = QStringLiteral("Ana;Bo");
    task.m_priority = 3;
    task.m_progress = 4;
    task.m_percent = 0.5;
    task.m_dateStart = 1700000000u;
    task.m_dateFinish = 1700086400u;
    task.m_milestone = true;

    const auto expectSameTask = [&task](const LMTSShape* other, const char* form) {
        ASSERT_NE(other, nullptr) << form;
        const LMTaskInfo& back = other->m_taskInfo;
        EXPECT_EQ(back.m_resources, task.m_resources) << form;
        EXPECT_EQ(back.m_priority, task.m_priority) << form;
        EXPECT_EQ(back.m_progress, task.m_progress) << form;
        EXPECT_EQ(back.m_percent, task.m_percent) << form;
        EXPECT_EQ(back.m_dateStart, task.m_dateStart) << form;
        EXPECT_EQ(back.m_dateFinish, task.m_dateFinish) << form;
        EXPECT_EQ(back.m_milestone, task.m_milestone) << form;
    };

    QDomDocument document;
    domElement(topic, document);
    expectSameTask(readBack(page.page(), document.toString(-1), false), "DOM");
    const QString streamed = modeltest::streamXml(topic);
    expectSameTask(readBack(page.page(), streamed, true), "streamed");
    expectSameTask(readBack(page.page(), streamed, false), "streamed into DOM");

    LMTSShape* copy = addTopic(page.page(), nullptr, kTypeMainTopic);
    copy->assign(*topic, 0);
    expectSameTask(copy, "assigned");

    // Elements inside the record are not the topic's own.
    const QString xml = topicWith(QStringLiteral("SubTopic"),
        QStringLiteral("<TaskInfo Priority=\"2\"><Boundary V=\"5\"/></TaskInfo><Layout><Layout V=\"6\"/></Layout>"));
    LMTSShape* read = readBack(page.page(), xml, true);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_taskInfo.m_priority, 2);
    EXPECT_EQ(read->m_boundaryId, 0u);
    EXPECT_EQ(read->m_layout, 6u);
}
