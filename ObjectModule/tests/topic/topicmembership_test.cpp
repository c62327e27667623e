#include "../object/modeltesting.h"
#include "lmboundary.h"
#include "lmcallout.h"
#include "lmdocument.h"
#include "lmmultisel.h"
#include "lmpage.h"
#include "lmrelatconnector.h"
#include "lmtsconnector.h"
#include "lmtsshape.h"
#include "lmview.h"

#include <gtest/gtest.h>

using modeltest::addTopic;
using modeltest::PageHolder;
using modeltest::place;

namespace {

LMCallout* addCallout(LMPage* page, LMTSShape* owner)
{
    LMCallout* callout = new LMCallout();
    page->addShape(callout);
    owner->addCallout(callout);
    return callout;
}

// A boundary around `members`; the page keeps boundaries first.
LMBoundary* addBoundary(
    LMPage* page, std::initializer_list<LMTSShape*> members, unsigned int type = kTypeBoundary)
{
    LMBoundary* boundary = new LMBoundary(type);
    page->addShape(boundary);
    for (LMTSShape* topic : members)
        boundary->addShapeToBoundary(topic, false);
    return boundary;
}

// A relationship line that records which of its ends were told to follow.
class RecordingLine : public LMRelatConnector
{
public:
    void updateBeginEndPt(LMShape* shape, bool isBegin, bool flag) override
    {
        calls.append({ shape, isBegin });
        lastFlag = flag;
    }
    QVector<QPair<LMShape*, bool>> calls;
    bool lastFlag = false;
};

} // namespace

TEST(TopicCallouts, AddingTwiceKeepsOneIdAndCountsIncludeNestedOnes)
{
    PageHolder page;
    LMTSShape* topic = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* sub = addTopic(page.page(), topic, kTypeMainTopic);
    LMCallout* first = addCallout(page.page(), topic);
    LMCallout* nested = addCallout(page.page(), first);
    addCallout(page.page(), sub);

    first->m_fromID = 0;
    topic->addCallout(first);
    EXPECT_EQ(topic->m_calloutIds.size(), 1);
    EXPECT_EQ(first->m_fromID, 0u);
    topic->addCallouts({ first });
    EXPECT_EQ(first->m_fromID, topic->getID());
    EXPECT_EQ(topic->m_calloutIds.size(), 1);

    EXPECT_EQ(topic->calloutsCount(), 2);
    QVector<LMCallout*> own;
    topic->calloutsAll(own, false, true);
    EXPECT_EQ(own, QVector<LMCallout*> { first });
    QVector<LMCallout*> all;
    topic->calloutsAll(all, true, true);
    EXPECT_EQ(all.size(), 3);
    EXPECT_EQ(all[1], nested);

    EXPECT_EQ(topic->indexInCallouts(first), 0);
    EXPECT_EQ(topic->indexInCallouts(nested), -1);
    EXPECT_EQ(topic->calloutAt(0), first);
    EXPECT_EQ(topic->calloutAt(1), nullptr);
    EXPECT_EQ(topic->calloutAt(-1), nullptr);
    topic->removeCallout(first);
    EXPECT_TRUE(topic->m_calloutIds.isEmpty());
}

TEST(TopicCallouts, CollectionOverLoopsEndsAndReportsTheCycle)
{
    for (int length : { 2, 3 }) {
        SCOPED_TRACE(length);
        PageHolder page;
        LMTSShape* a = addTopic(page.page(), nullptr, kTypeMainIdea);
        LMTSShape* last = a;
        for (int i = 1; i < length; ++i)
            last = addTopic(page.page(), last, kTypeMainTopic);
        last->m_subShapeIDs.append(a->getID());
        addCallout(page.page(), last);
        LMPage::s_hasCycleError = false;
        QVector<LMCallout*> all;
        a->calloutsAll(all, true, true);
        EXPECT_TRUE(LMPage::s_hasCycleError);
        EXPECT_LE(all.size(), 1);
        LMPage::s_hasCycleError = false;
    }
}

TEST(TopicTreeRepair, LoadedLoopsAreCut)
{
    PageHolder page;
    LMTSShape* a = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* b = addTopic(page.page(), a, kTypeMainTopic);
    LMTSShape* c = addTopic(page.page(), b, kTypeSubTopic);
    LMTSShape* d = addTopic(page.page(), nullptr, kTypeFloating);
    // A ring of three that no root reaches, and a topic claimed twice.
    LMTSShape* x = addTopic(page.page(), nullptr, kTypeSubTopic);
    LMTSShape* y = addTopic(page.page(), x, kTypeSubTopic);
    LMTSShape* z = addTopic(page.page(), y, kTypeSubTopic);
    z->addSubShape(x, -1, true);
    d->m_subShapeIDs.append(c->getID());

    LMPage::s_hasCycleError = false;
    EXPECT_TRUE(LMTSShape::repairTreeCycles(page.page()));
    EXPECT_TRUE(LMPage::s_hasCycleError);
    LMPage::s_hasCycleError = false;
    EXPECT_EQ(b->m_subShapeIDs, QVector<unsigned int> { c->getID() });
    EXPECT_TRUE(d->m_subShapeIDs.isEmpty());
    const int links = x->m_subShapeIDs.size() + y->m_subShapeIDs.size() + z->m_subShapeIDs.size();
    EXPECT_EQ(links, 2);

    // Every walk over the repaired tree ends, and a sound tree is left alone.
    QVector<LMTSShape*> branch;
    x->tsSubLevelShapes(branch, true, false, false);
    EXPECT_LE(branch.size(), 2);
    EXPECT_FALSE(LMTSShape::repairTreeCycles(page.page()));
    EXPECT_FALSE(LMPage::s_hasCycleError);
}

TEST(TopicBoundaries, FallbackWalkStopsAtTheFirstChildThatIsNoBoundary)
{
    PageHolder page;
    LMTSShape* topic = addTopic(page.page(), nullptr, kTypeMainTopic);
    LMBoundary* front = addBoundary(page.page(), { topic });
    QVector<LMBoundary*> found;
    topic->allBoundaries(found);
    EXPECT_EQ(found, QVector<LMBoundary*> { front });
    ASSERT_LT(page->indexOfChild(front), page->indexOfChild(topic));

    // A boundary behind a topic in the child list is not found.
    LMBoundary* late = new LMBoundary();
    page->LMObject::addChild(late, page->children().last(), true);
    ASSERT_GT(page->indexOfChild(late), page->indexOfChild(topic));
    late->addShapeToBoundary(topic, false);
    found.clear();
    topic->allBoundaries(found);
    EXPECT_EQ(found, QVector<LMBoundary*> { front });
    EXPECT_EQ(topic->boundary(), front);
}

TEST(TopicBoundaries, AddingRulesFollowTheSingleTopTopic)
{
    PageHolder page;
    LMTSShape* central = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* a = addTopic(page.page(), central, kTypeMainTopic);
    LMTSShape* b = addTopic(page.page(), central, kTypeMainTopic);
    EXPECT_FALSE(central->isCanAddBoundary());
    EXPECT_TRUE(a->aviableToAddBoundary());

    addBoundary(page.page(), { a });
    EXPECT_FALSE(a->aviableToAddBoundary());
    EXPECT_TRUE(a->aviableToAddSummary());
    EXPECT_FALSE(a->isCanAddBoundary());
    addBoundary(page.page(), { a }, kTypeSummary);
    EXPECT_FALSE(a->aviableToAddSummary());

    // A boundary over two top topics blocks neither.
    EXPECT_TRUE(b->aviableToAddBoundary());
    LMBoundary* both = addBoundary(page.page(), { b });
    both->addShapeToBoundary(a, false);
    EXPECT_TRUE(b->aviableToAddBoundary());
    EXPECT_TRUE(b->isTopOfSameBound(a));
    EXPECT_EQ(b->boundarysCount(), 1);
}

TEST(TopicBoundaries, MovingTheOnlyTopTopicLeavesItsBoundaryAlone)
{
    PageHolder page;
    LMTSShape* central = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* a = addTopic(page.page(), central, kTypeMainTopic);
    LMTSShape* b = addTopic(page.page(), central, kTypeMainTopic);
    LMBoundary* own = addBoundary(page.page(), { a });
    LMBoundary* shared = addBoundary(page.page(), { a, b });
    a->removeFromAllBoundaries();
    EXPECT_TRUE(own->containShape(a));
    EXPECT_FALSE(shared->containShape(a));
    EXPECT_TRUE(shared->containShape(b));
}

TEST(TopicBoundaries, ABoundaryWhoseTopTopicsAreAllSelectedKeepsThem)
{
    LMDocument document;
    LMView view;
    document.setView(&view);
    PageHolder page;
    page->setDocument(&document);
    LMTSShape* central = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* a = addTopic(page.page(), central, kTypeMainTopic);
    LMTSShape* b = addTopic(page.page(), central, kTypeMainTopic);
    LMTSShape* c = addTopic(page.page(), central, kTypeMainTopic);
    LMBoundary* both = addBoundary(page.page(), { a, b });
    LMBoundary* three = addBoundary(page.page(), { a, b, c });
    LMMultiSel selection(page.page(), false);
    selection.addSubObjs({ a, b }, nullptr);
    view.m_curSelObj = &selection;

    a->removeFromAllBoundaries();
    EXPECT_TRUE(both->containShape(a));
    EXPECT_FALSE(three->containShape(a));

    view.m_curSelObj = nullptr;
    page->setDocument(nullptr);
    document.setView(nullptr);
}

TEST(TopicBoundaries, BoundaryMembersFollowAPaste)
{
    PageHolder page;
    LMTSShape* topic = addTopic(page.page(), nullptr, kTypeMainTopic);
    LMBoundary* boundary = addBoundary(page.page(), { topic });
    boundary->m_shapeIDs = { 5, 7 };
    topic->m_boundaryId = 41;
    LMPage::s_mapIDs.clear();
    LMPage::s_mapIDs.insert(5, 7);
    LMPage::s_mapIDs.insert(7, 9);
    LMPage::s_mapIDs.insert(41, boundary->getID());
    boundary->replaceParseIDs(false);
    topic->replaceParseIDs(false);
    EXPECT_EQ(boundary->m_shapeIDs, QSet<unsigned int>({ 7, 9 }));
    EXPECT_EQ(topic->m_boundaryId, boundary->getID());

    // A topic pasted without its boundary forgets it.
    LMPage::s_mapIDs.clear();
    LMPage::s_mapIDs.insert(1, 2);
    topic->replaceParseIDs(false);
    EXPECT_EQ(topic->m_boundaryId, 0u);
    LMPage::s_mapIDs.clear();
}

TEST(TopicBoundaries, BackupItemsOfACalloutStartAtItsOwner)
{
    PageHolder page;
    LMTSShape* topic = addTopic(page.page(), nullptr, kTypeMainTopic);
    LMCallout* callout = addCallout(page.page(), topic);
    QVector<LMItem*> items;
    LMTSShape::allBackupItems(items, callout);
    EXPECT_EQ(items, QVector<LMItem*>({ topic, callout }));
    items.clear();
    LMTSShape::allBackupItems(items, topic);
    EXPECT_EQ(items, QVector<LMItem*>({ topic, callout }));
    items.clear();
    LMTSShape::allBackupItems(items, nullptr);
    EXPECT_TRUE(items.isEmpty());
}

TEST(TopicCollections, LeftAndRightSidesSplitAtTheLeftEdge)
{
    PageHolder page;
    LMTSShape* parent = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* left = addTopic(page.page(), parent, kTypeMainTopic);
    LMTSShape* onEdge = addTopic(page.page(), parent, kTypeMainTopic);
    LMTSShape* right = addTopic(page.page(), parent, kTypeMainTopic);
    place(parent, 500, 300, 100, 50); // left edge x = 450
    place(left, 200, 300, 100, 40);
    place(onEdge, 450, 400, 100, 40);
    place(right, 800, 300, 100, 40);
    QVector<LMTSShape*> lefts;
    QVector<LMTSShape*> rights;
    parent->tsLeftSubLevelShapes(lefts, false, false, false);
    parent->tsRightSubLevelShapes(rights, false, false, false);
    EXPECT_EQ(lefts, QVector<LMTSShape*> { left });
    EXPECT_EQ(rights, QVector<LMTSShape*> { right });
}

TEST(TopicCollections, DuplicatesAndBranchFormats)
{
    PageHolder page;
    LMTSShape* top = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* a = addTopic(page.page(), top, kTypeMainTopic);
    LMTSShape* b = addTopic(page.page(), top, kTypeMainTopic);
    LMTSShape* b1 = addTopic(page.page(), b, kTypeSubTopic);
    top->m_subShapeIDs.append(a->getID());
    QVector<LMTSShape*> subs;
    top->tsSubLevelShapes(subs, true, false, false);
    EXPECT_EQ(subs, QVector<LMTSShape*>({ a, b, b1 }));

    b->m_styleMask |= 64;
    QVector<LMItem*> formats;
    top->tsBranchFormatShapes(formats, 64, true);
    EXPECT_EQ(formats, QVector<LMItem*>({ top, a, a->toSuperConnector() }));
    formats.clear();
    top->tsBranchFormatShapes(formats, 32, true);
    EXPECT_EQ(formats.size(), 1 + 2 + 2 + 2 + 0);
    EXPECT_TRUE(formats.contains(b1->toSuperConnector()));

    QVector<LMItem*> connectors;
    top->tsSubConnectors(connectors, true);
    EXPECT_EQ(connectors.size(), 3);
}

TEST(TopicCollections, LayerNumbersAndTops)
{
    PageHolder page;
    LMTSShape* central = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* main = addTopic(page.page(), central, kTypeMainTopic);
    LMTSShape* sub = addTopic(page.page(), main, kTypeSubTopic);
    LMTSShape* floating = addTopic(page.page(), nullptr, kTypeFloating);
    LMTSShape* floatingSub = addTopic(page.page(), floating, kTypeSubTopic);
    EXPECT_EQ(central->getLayerNum(nullptr), 0);
    EXPECT_EQ(central->getLayerNum(sub), 2);
    EXPECT_EQ(floating->getLayerNum(nullptr), -1);
    EXPECT_EQ(floatingSub->getLayerNum(nullptr), -1);
    EXPECT_EQ(sub->getTopShape(), central);
    main->m_layout = 6;
    EXPECT_EQ(sub->topByDiffDirectionBranch(), central);
    central->m_layout = 6;
    EXPECT_EQ(sub->topByDiffDirectionBranch(), nullptr);
    EXPECT_TRUE(central->isInSubTopic(sub));
    EXPECT_FALSE(main->isInSubTopic(central));
    EXPECT_EQ(central->lastSubFromLowestLevel(), sub);
}

TEST(TopicRelations, LinesFollowAMovedTopic)
{
    PageHolder page;
    LMTSShape* a = addTopic(page.page(), nullptr, kTypeMainTopic);
    LMTSShape* b = addTopic(page.page(), nullptr, kTypeMainTopic);
    place(a, 100, 100, 100, 40);
    RecordingLine* out = new RecordingLine();
    page->addShape(out);
    RecordingLine* in = new RecordingLine();
    page->addShape(in);
    out->fromShapeID = a->getID();
    out->toShapeID = b->getID();
    in->fromShapeID = b->getID();
    in->toShapeID = a->getID();
    a->addRelationTo(out->getID());
    a->addRelationTo(out->getID());
    a->addRelationTo(0);
    a->addRelationFrom(in->getID());
    a->addRelationTo(9999); // a line deleted since
    EXPECT_EQ(a->m_relationToIDs.size(), 2);

    const QPointF pin = a->pin();
    a->move(0, 200, true);
    EXPECT_EQ(a->pin(), pin + QPointF(0, 200));
    ASSERT_EQ(out->calls.size(), 1);
    EXPECT_EQ(out->calls[0], qMakePair(static_cast<LMShape*>(a), true));
    ASSERT_EQ(in->calls.size(), 1);
    EXPECT_EQ(in->calls[0], qMakePair(static_cast<LMShape*>(a), false));
    EXPECT_TRUE(out->lastFlag);

    EXPECT_EQ(a->relationForShape(b, false), out);
    EXPECT_EQ(a->relationForShape(b, true), in);
    EXPECT_TRUE(a->isExsitRelation(b));
    EXPECT_TRUE(a->isExsitRelationFrom(b));
    QVector<LMShape*> related;
    a->relationShapes(related, true);
    EXPECT_EQ(related, QVector<LMShape*>({ out, b, in, b }));
}

TEST(TopicPaste, LinksOutsideThePastedSetAreDropped)
{
    PageHolder page;
    LMTSShape* topic = addTopic(page.page(), nullptr, kTypeMainTopic);
    topic->m_togglerID = 70;
    topic->m_drillerID = 71;
    topic->m_superID = 72;
    topic->m_toSuperID = 73;
    topic->m_subShapeIDs = { 80, 81 };
    topic->m_relationToIDs = { 90 };
    topic->m_relationFromIDs = { 91, 92 };
    topic->m_calloutIds = { 60, 61 };
    LMPage::s_mapIDs.clear();
    LMPage::s_mapIDs.insert(topic->getID(), topic->getID());
    LMPage::s_mapIDs.insert(81, 181);
    LMPage::s_mapIDs.insert(92, 192);
    LMPage::s_mapIDs.insert(61, 161);
    LMPage::s_mapIDs.insert(73, 173);
    topic->replaceParseIDs(false);
    EXPECT_EQ(topic->m_togglerID, 0u);
    EXPECT_EQ(topic->m_drillerID, 0u);
    EXPECT_EQ(topic->m_superID, 0u);
    EXPECT_EQ(topic->m_toSuperID, 173u);
    EXPECT_EQ(topic->m_subShapeIDs, QVector<unsigned int> { 181 });
    EXPECT_TRUE(topic->m_relationToIDs.isEmpty());
    EXPECT_EQ(topic->m_relationFromIDs, QVector<unsigned int> { 192 });
    EXPECT_EQ(topic->m_calloutIds, QVector<unsigned int> { 161 });

    // Without a map (nothing was pasted) every link stays.
    LMPage::s_mapIDs.clear();
    topic->m_superID = 72;
    topic->replaceParseIDs(false);
    EXPECT_EQ(topic->m_superID, 72u);
    EXPECT_EQ(topic->m_subShapeIDs, QVector<unsigned int> { 181 });
}

TEST(TopicSameLevel, FloatingTreesAndMainTreesAreKeptApart)
{
    PageHolder page;
    LMTSShape* central = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* main = addTopic(page.page(), central, kTypeMainTopic);
    LMTSShape* sub = addTopic(page.page(), main, kTypeSubTopic);
    LMTSShape* floating = addTopic(page.page(), nullptr, kTypeFloating);
    LMTSShape* floatingSub = addTopic(page.page(), floating, kTypeSubTopic);
    LMTSShape* floating2 = addTopic(page.page(), nullptr, kTypeFloating);
    LMTSShape* floating2Sub = addTopic(page.page(), floating2, kTypeSubTopic);

    QVector<LMItem*> level;
    floatingSub->allSameLevelShapes(level, -1);
    EXPECT_EQ(level, QVector<LMItem*>({ floatingSub, floating2Sub }));
    level.clear();
    main->allSameLevelShapes(level, -1);
    EXPECT_EQ(level, QVector<LMItem*> { main });
    level.clear();
    floating->allSameLevelShapes(level, kTypeFloating);
    EXPECT_EQ(level, QVector<LMItem*>({ floating, floating2 }));
    level.clear();
    sub->allSameLevelShapes(level, 99);
    EXPECT_EQ(level, QVector<LMItem*> { sub });

    LMTSShape lonely(kTypeSubTopic);
    level.clear();
    lonely.allSameLevelShapes(level, -1);
    EXPECT_TRUE(level.isEmpty());
}
