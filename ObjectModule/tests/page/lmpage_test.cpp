#include "../object/modeltesting.h"
#include "lmboundary.h"
#include "lmcallout.h"
#include "lmdocument.h"
#include "lmgifitem.h"
#include "lmgroup.h"
#include "lmhanddrawstroke.h"
#include "lmimage.h"
#include "lmmark.h"
#include "lmpage.h"
#include "lmrelatconnector.h"
#include "lmtextbox.h"
#include "lmtsconnector.h"
#include "lmtsshape.h"
#include "thememanager.h"

#include "../theme/themetesting.h"

#include <gtest/gtest.h>

using modeltest::PageHolder;

TEST(LMPage, UniqueIDsShareOneCounter)
{
    PageHolder page;
    EXPECT_EQ(page->uniqueID(false), 100u);
    EXPECT_EQ(page->uniqueID(true), 300000101u);
    EXPECT_EQ(page->uniqueID(false), 102u);
}

TEST(LMPage, UniqueIDSkipsBoundIDs)
{
    PageHolder page;
    LMItem* items[3];
    const unsigned int ids[3] = { 100, 101, 103 };
    for (int i = 0; i < 3; ++i) {
        items[i] = new LMItem();
        items[i]->setPage(page.page());
        items[i]->setID(ids[i]);
        page->bindObjectToID(items[i], ids[i]);
    }
    EXPECT_EQ(page->uniqueID(false), 102u);
    EXPECT_EQ(page->currentMaxID(), 103u);
    EXPECT_EQ(page->uniqueID(false), 104u);
    for (LMItem* item : items)
        item->release();
    // An ID freed below the counter is not handed out again.
    EXPECT_EQ(page->uniqueID(false), 105u);
}

TEST(LMPage, PageIDsAvoidTheOtherPagesOfTheDocument)
{
    LMDocument document;
    LMPage* first = new LMPage(&document);
    document.addPage(first);
    const unsigned int id = first->pageUniqueID();
    EXPECT_EQ(id, 300000100u);
    first->setID(id);

    LMPage* second = new LMPage(&document);
    document.addPage(second);
    EXPECT_EQ(second->pageUniqueID(), 300000101u);
}

TEST(LMPage, FactoryMakesTheClassOfEachTypeCode)
{
    PageHolder page;
    struct Case
    {
        unsigned int type;
        const char* name;
        bool (*check)(LMObject*);
    } cases[] = {
        { 23, "Shape", [](LMObject* o) { return o->objToShape() && !o->objToTSShape(); } },
        { 24, "ClipArt", [](LMObject* o) { return o->objToGroup() != nullptr; } },
        { 25, "Image", [](LMObject* o) { return o->objToImage() && !o->objToMark(); } },
        { 26, "Mark", [](LMObject* o) { return o->objToMark() != nullptr; } },
        { 27, "MainIdea", [](LMObject* o) { return o->objToTSShape() && !o->objToCallout(); } },
        { 28, "MainTopic", [](LMObject* o) { return o->objToTSShape() != nullptr; } },
        { 29, "SubTopic", [](LMObject* o) { return o->objToTSShape() != nullptr; } },
        { 30, "Floating", [](LMObject* o) { return o->objToTSShape() != nullptr; } },
        { 31, "SummaryTopic", [](LMObject* o) { return o->objToTSShape() != nullptr; } },
        { 32, "Callout", [](LMObject* o) { return o->objToCallout() != nullptr; } },
        { 33, "Boundary", [](LMObject* o) { return o->objToBoundary() != nullptr; } },
        { 34, "Summary", [](LMObject* o) { return o->objToBoundary() != nullptr; } },
        { 35, "Connector", [](LMObject* o) { return o->objToConnector() && !o->objToTSConnector(); } },
        { 36, "TSConnector", [](LMObject* o) { return o->objToTSConnector() != nullptr; } },
        { 37, "RelatConnector", [](LMObject* o) { return o->objToRelatConnector() != nullptr; } },
        { 41, "HandDrawStroke", [](LMObject* o) { return o->objToHandDrawStroke() != nullptr; } },
        { 42, "GifItem", [](LMObject* o) { return o->objToGifItem() != nullptr; } },
        { 43, "TextBox", [](LMObject* o) { return o->objToTextBox() != nullptr; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LMObject* byType = page->createObjectByType(c.type, -1, false);
        ASSERT_NE(byType, nullptr);
        EXPECT_EQ(byType->type(), c.type);
        EXPECT_EQ(byType->page(), page.page());
        EXPECT_EQ(byType->getID(), 0u);
        EXPECT_EQ(byType->refCount(), 0);
        EXPECT_TRUE(c.check(byType));
        byType->release();
        LMObject* byName = page->createObject(QString::fromLatin1(c.name), false, -1);
        ASSERT_NE(byName, nullptr);
        EXPECT_EQ(byName->type(), c.type);
        EXPECT_TRUE(c.check(byName));
        byName->release();
    }
    for (unsigned int type : { 0u, 22u, 38u, 39u, 40u, 44u, 999u })
        EXPECT_EQ(page->createObjectByType(type, -1, true), nullptr) << type;
    EXPECT_EQ(page->createObject(QStringLiteral("NoSuchName"), true, -1), nullptr);
    EXPECT_EQ(page->currentMaxID(), 100u);
}

TEST(LMPage, RelationshipStyle105MakesARoutedLine)
{
    PageHolder page;
    LMObject* routed = page->createObjectByType(37, 105, false);
    LMObject* plain = page->createObjectByType(37, 102, false);
    EXPECT_NE(dynamic_cast<IntelligentConnector*>(routed), nullptr);
    EXPECT_EQ(dynamic_cast<IntelligentConnector*>(plain), nullptr);
    routed->release();
    plain->release();
}

TEST(LMPage, FactoryIDsCountWithoutOffset)
{
    PageHolder page;
    LMObject* picture = page->createObjectByType(kTypeImage, -1, true);
    EXPECT_EQ(picture->getID(), 100u);
    EXPECT_EQ(page->currentMaxID(), 101u);
    EXPECT_EQ(page->getObjectByID(100), picture);
    LMObject* topic = page->createObjectByType(kTypeMainTopic, -1, true);
    EXPECT_EQ(topic->getID(), 101u);
    picture->release();
    topic->release();
}

TEST(LMPage, ClipArtIDsAreListedByTheDocument)
{
    LMDocument document;
    LMPage* page = new LMPage(&document);
    document.addPage(page);
    LMObject* withID = page->createObjectByType(kTypeClipArt, -1, true);
    LMObject* withoutID = page->createObjectByType(kTypeClipArt, -1, false);
    EXPECT_EQ(document.m_clipArtIDs, (QList<unsigned int> { withID->getID(), 0u }));
    withID->release();
    withoutID->release();
}

TEST(LMPage, RelationshipLineStartsAtItsShapeInThePageTheme)
{
    PageHolder page;
    ThemeColor* scheme = new ThemeColor(themetest::makeScheme(27301));
    LMDocument::s_themeManager.m_colors.append(scheme);
    page->m_theme.m_clrThemeID = scheme->m_id;
    ThemeEffect* effect = new ThemeEffect();
    effect->m_id = 27301;
    effect->m_shapeFmts[ThemeEffect::shapeSlot(kTypeRelatConnector, 0, 0)].line.weight = 7.5f;
    LMDocument::s_themeManager.m_effects.append(effect);
    page->m_theme.m_effThemeID = effect->m_id;
    // The manager is process-wide: nothing this case adds may outlive it.
    struct Cleanup
    {
        ~Cleanup()
        {
            LMDocument::s_themeManager.m_colors.remove(27301);
            LMDocument::s_themeManager.m_effects.remove(27301);
        }
    } cleanup;

    LMTSShape* from = modeltest::addTopic(page.page(), nullptr, kTypeMainTopic);
    modeltest::place(from, 40, 60, 100, 50);

    struct Case
    {
        int style;
        bool add;
        unsigned int shapeStyle;
    } cases[] = { { -1, true, 0 }, { 102, true, 102 }, { 105, false, 105 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        LMObject* fresh = page->createObjectByType(kTypeRelatConnector, c.style, false);
        LMRelatConnector* themed = page->createObjectByType(kTypeRelatConnector, c.style, false)->objToRelatConnector();
        themed->applyTheme(page->m_theme, true);
        ASSERT_FALSE(themed->m_format == fresh->objToOpeObj()->m_format) << "the theme must show on a line";
        EXPECT_FLOAT_EQ(themed->m_format.line.weight, 7.5f);
        const unsigned int plainStyle = themed->m_shapeStyle;

        LMRelatConnector* line = page->createRelationshipTo(c.style, from, c.add);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->fromShapeID, from->getID());
        EXPECT_EQ(line->beginPt, QPointF(40, 60));
        EXPECT_TRUE(line->m_format == themed->m_format);
        EXPECT_EQ(line->m_shapeStyle, c.shapeStyle ? c.shapeStyle : plainStyle);
        EXPECT_EQ(line->parent() == page.page(), c.add);
        EXPECT_EQ(line->getID() != 0, c.add);
        if (!c.add)
            line->release();
        fresh->release();
        themed->release();
    }
}

TEST(LMPage, NewTopicsTakeTheDocumentTimeLineWidth)
{
    LMDocument::s_config.m_timelineWidth = 1200;
    LMDocument document;
    EXPECT_EQ(document.m_timelineWidth, 1200);
    document.m_timelineWidth = 2500;
    LMPage* page = new LMPage(&document);
    document.addPage(page);
    LMObject* topic = page->createObjectByType(kTypeSubTopic, -1, false);
    LMObject* callout = page->createObject(QStringLiteral("Callout"), false, -1);
    EXPECT_EQ(topic->objToTSShape()->sTimeLineWidth(), 2500);
    EXPECT_EQ(callout->objToTSShape()->sTimeLineWidth(), 2500);

    // Without a document a topic keeps the width of the settings.
    PageHolder alone;
    LMObject* lone = alone->createObjectByType(kTypeMainTopic, -1, false);
    EXPECT_EQ(lone->objToTSShape()->sTimeLineWidth(), 1200);

    // Widths outside 100 to 10000 are ignored.
    LMTSShape* shape = topic->objToTSShape();
    for (int width : { 99, 10001, -5 }) {
        shape->setSTimeLineWidth(width);
        EXPECT_EQ(shape->sTimeLineWidth(), 2500) << width;
    }
    for (int width : { 100, 10000 }) {
        shape->setSTimeLineWidth(width);
        EXPECT_EQ(shape->sTimeLineWidth(), width);
    }
    LMDocument::s_config.m_timelineWidth = 1000;
    topic->release();
    callout->release();
    lone->release();
}

TEST(LMPage, SectorTextModeDependsOnHowTheTopicIsMade)
{
    PageHolder page;
    LMTSShape* byType = page->createObjectByType(kTypeSubTopic, -1, false)->objToTSShape();
    LMTSShape* central = page->createObjectByType(kTypeMainIdea, -1, false)->objToTSShape();
    LMTSShape* byName = page->createObject(QStringLiteral("SubTopic"), false, -1)->objToTSShape();
    EXPECT_EQ(byType->m_sectorTextMode, 1u);
    EXPECT_EQ(central->m_sectorTextMode, 0u);
    EXPECT_EQ(byName->m_sectorTextMode, 0u);
    for (LMObject* object :
        { static_cast<LMObject*>(byType), static_cast<LMObject*>(central), static_cast<LMObject*>(byName) })
        object->release();
}

TEST(LMPage, TypedLookups)
{
    PageHolder page;
    LMTSShape* topic = modeltest::addTopic(page.page(), nullptr, kTypeMainTopic);
    LMCallout* callout = page->createObjectByType(kTypeCallout, -1, true)->objToCallout();
    page->addShape(callout);
    EXPECT_EQ(page->getTSShapeByID(callout->getID()), callout);
    EXPECT_EQ(page->getShapeByID(topic->getID()), topic);
    EXPECT_EQ(page->getCalloutByID(topic->getID()), nullptr);
    EXPECT_EQ(page->getShapeByID(0), nullptr);
    EXPECT_EQ(page->getBoundaryByID(topic->getID()), nullptr);
    EXPECT_EQ(page->getItemByID(12345), nullptr);
    EXPECT_FALSE(page->isInPage(nullptr));
    EXPECT_FALSE(page->isInPage(page.page()));
    EXPECT_TRUE(page->isInPage(topic));
}

// Where addShape puts an item: boundaries at the bottom, pictures, text boxes
// and connectors above them, topics on top.
TEST(LMPage, AddShapeLayersByKind)
{
    PageHolder page;
    auto make = [&](unsigned int type) { return page->createObjectByType(type, -1, true)->objToItem(); };

    LMItem* central = make(kTypeMainIdea);
    page->addShape(central);
    LMItem* boundary = make(kTypeBoundary);
    page->addShape(boundary);
    EXPECT_EQ(page->childAt(0), boundary);
    LMItem* secondBoundary = make(kTypeSummary);
    page->addShape(secondBoundary);
    EXPECT_EQ(page->childAt(1), secondBoundary);

    LMItem* picture = make(kTypeImage);
    page->addShape(picture);
    EXPECT_EQ(page->indexOfChild(picture), 2);
    LMItem* connector = make(kTypeTSConnector);
    page->addShape(connector);
    EXPECT_EQ(page->indexOfChild(connector), 3);
    LMItem* line = make(kTypeRelatConnector);
    page->addShape(line);
    EXPECT_EQ(page->indexOfChild(line), 3);

    LMItem* callout = make(kTypeCallout);
    page->addShape(callout);
    EXPECT_EQ(page->indexOfChild(callout), page->indexOfChild(connector) + 1);
    LMItem* topic = make(kTypeMainTopic);
    page->addShape(topic);
    EXPECT_EQ(page->indexOfChild(topic), page->indexOfChild(central) + 1);
}

TEST(LMPage, CalloutGoesAboveTheLastNonTopic)
{
    PageHolder page;
    auto make = [&](unsigned int type) { return page->createObjectByType(type, -1, true)->objToItem(); };
    LMItem* boundary = make(kTypeBoundary);
    page->addShape(boundary);
    for (int i = 0; i < 3; ++i)
        page->addShape(make(kTypeMainTopic));
    LMItem* callout = make(kTypeCallout);
    page->addShape(callout);
    EXPECT_EQ(page->indexOfChild(callout), 1);

    PageHolder plain;
    LMItem* onlyPictures = plain->createObjectByType(kTypeImage, -1, true)->objToItem();
    plain->addShape(onlyPictures);
    LMItem* topic = plain->createObjectByType(kTypeSubTopic, -1, true)->objToItem();
    plain->addShape(topic);
    EXPECT_EQ(plain->children().last(), topic);
    EXPECT_FALSE(plain->addShape(nullptr));
}

TEST(LMPage, AddMainIdeaPlacesTheCentralTopic)
{
    PageHolder page;
    LMTSShape* central = page->addMainIdea();
    ASSERT_NE(central, nullptr);
    EXPECT_EQ(central->type(), unsigned(kTypeMainIdea));
    EXPECT_EQ(central->m_superID, 0u);
    EXPECT_EQ(central->width(), 160.0);
    EXPECT_EQ(central->height(), 80.0);
    EXPECT_EQ(central->pin(), QPointF(page->width() / 2, page->height() / 2));
    EXPECT_EQ(central->m_layout, page->m_layout);
    EXPECT_EQ(central->parent(), page.page());
}

TEST(LMPage, NameToFile)
{
    LMDocument document;
    LMPage* page = new LMPage(&document);
    document.addPage(page);
    page->m_name = QStringLiteral("Plan: Q1/Q2 <final>");
    EXPECT_EQ(page->nameToFile(), QStringLiteral("Plan Q1Q2 final"));
    page->m_name = QString(40, QLatin1Char('a')).replace(5, 1, QLatin1Char('?'));
    EXPECT_EQ(page->nameToFile(), QString(29, QLatin1Char('a')));
    page->m_name.clear();
    const QString generated = page->nameToFile();
    EXPECT_EQ(generated, QStringLiteral("Page-1"));
    EXPECT_EQ(page->m_name, generated);
}

TEST(LMPage, CloneCopiesItemsWithTheirIDs)
{
    LMDocument document;
    LMPage* page = new LMPage(&document);
    document.addPage(page);
    page->setID(page->pageUniqueID());
    LMTSShape* central = modeltest::addTopic(page, nullptr, kTypeMainIdea);
    LMTSShape* child = modeltest::addTopic(page, central, kTypeMainTopic);
    page->m_name = QStringLiteral("Ideas");

    LMPage* copy = page->clone(kCloneKeepID | kCloneChildren | kCloneToNewPage)->objToPage();
    ASSERT_NE(copy, nullptr);
    copy->addRef();
    EXPECT_NE(copy->getID(), page->getID());
    EXPECT_GE(copy->getID(), kPageIDOffset);
    EXPECT_EQ(copy->m_name, QStringLiteral("Ideas"));
    EXPECT_EQ(copy->childCount(), page->childCount());
    LMTSShape* copiedChild = copy->getTSShapeByID(child->getID());
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_NE(copiedChild, child);
    EXPECT_EQ(copiedChild->page(), copy);
    EXPECT_EQ(copiedChild->superShape(), copy->getTSShapeByID(central->getID()));
    copy->release();
}

TEST(LMPage, PickDistances)
{
    PageHolder page;
    LMDocument::s_config.m_hideCptsMinSize = 20.0f;
    LMDocument::s_config.m_mouseSensitive = 1.5f;
    EXPECT_DOUBLE_EQ(page->pickDist(0), 7.0);
    EXPECT_DOUBLE_EQ(page->pickDist(1), 7.0);
    EXPECT_DOUBLE_EQ(page->pickDist(2), 20.0);
    EXPECT_DOUBLE_EQ(page->pickDist(3), 1.5);
    EXPECT_DOUBLE_EQ(page->pickDist(4), 10.0);
    EXPECT_DOUBLE_EQ(page->pickDist(9), 1.0);
    // Zoomed out, snapping reaches as far on screen; zoomed in it does not shrink.
    page->m_zoom = 0.5;
    EXPECT_DOUBLE_EQ(page->pickDist(0), 14.0);
    page->m_zoom = 3.0;
    EXPECT_DOUBLE_EQ(page->pickDist(0), 7.0);
    // The fixed tolerances travel with a copy of the settings.
    LMConfig copy;
    LMDocument::s_config.m_guidePickDist = 12.0;
    copy = LMDocument::s_config;
    EXPECT_DOUBLE_EQ(copy.m_guidePickDist, 12.0);
}
