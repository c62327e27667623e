#include "lmboundary.h"
#include "lmcallout.h"
#include "lmpage.h"
#include "lmrelatconnector.h"
#include "lmtsconnector.h"
#include "lmtsshape.h"
#include "modeltesting.h"

#include "testfiles.h"

#include <gtest/gtest.h>

using modeltest::addTopic;
using modeltest::PageHolder;
using modeltest::place;

namespace {

// A central topic with main topics A, B, D; A has two subtopics.
struct Map
{
    PageHolder page;
    LMTSShape* central;
    LMTSShape* a;
    LMTSShape* b;
    LMTSShape* d;
    LMTSShape* a1;
    LMTSShape* a2;

    Map()
    {
        central = addTopic(page.page(), nullptr, kTypeMainIdea);
        a = addTopic(page.page(), central, kTypeMainTopic);
        b = addTopic(page.page(), central, kTypeMainTopic);
        d = addTopic(page.page(), central, kTypeMainTopic);
        a1 = addTopic(page.page(), a, kTypeSubTopic);
        a2 = addTopic(page.page(), a, kTypeSubTopic);
    }

    LMShape* connectorOf(LMShape* topic) const { return page->getShapeByID(topic->m_toSuperID); }
};

QVector<LMShape*> shapes(std::initializer_list<LMShape*> list)
{
    return QVector<LMShape*>(list);
}

} // namespace

TEST(TopicTree, ParentSide)
{
    Map map;
    EXPECT_EQ(map.a1->superShape(), map.a);
    EXPECT_EQ(map.a1->superTSShape(), map.a);
    EXPECT_EQ(map.a1->toSuperConnector(), map.connectorOf(map.a1));
    EXPECT_EQ(map.central->superShape(), nullptr);
    EXPECT_EQ(map.b->indexInSuper(nullptr), 1);
    EXPECT_EQ(map.central->indexInSuper(nullptr), -1);
    EXPECT_EQ(map.connectorOf(map.d)->objToShape()->indexInSuper(nullptr), 2);
    EXPECT_EQ(map.a1->superSubNum(false), 2u);
    map.a->m_superID = map.a->getID();
    EXPECT_EQ(map.a->superShape(), nullptr);
}

TEST(TopicTree, SiblingStepsPassOverMovingShapes)
{
    Map map;
    map.b->addOpeFlag(kOpeMoving, false);
    const unsigned int a = map.a->getID();
    const unsigned int b = map.b->getID();
    const unsigned int d = map.d->getID();
    EXPECT_EQ(map.central->nextSubID(a, false), d);
    EXPECT_EQ(map.central->nextSubID(a, true), b);
    EXPECT_EQ(map.central->prevSubID(d, false), a);
    EXPECT_EQ(map.central->nextSubID(d, false), 0u);
    EXPECT_EQ(map.central->prevSubID(a, false), 0u);
    EXPECT_EQ(map.central->nextSubID(0, false), 0u);
    // An ID that is not a child stands before the first child.
    EXPECT_EQ(map.central->nextSubID(99999, true), a);
    EXPECT_EQ(map.central->prevSubID(99999, true), 0u);
    EXPECT_EQ(map.central->nextSubShape(99999, false), map.a);
    EXPECT_EQ(map.central->prevSubShape(99999, false), nullptr);
}

TEST(TopicTree, SiblingStepsWhenAllAreMoving)
{
    Map map;
    map.a->addOpeFlag(kOpeMoving, false);
    map.b->addOpeFlag(kOpeMoving, false);
    map.d->addOpeFlag(kOpeMoving, false);
    EXPECT_EQ(map.central->nextSubID(map.a->getID(), false), 0u);
    EXPECT_EQ(map.central->prevSubID(map.d->getID(), false), 0u);
}

TEST(TopicTree, ShapeStepsPassOverHiddenShapes)
{
    Map map;
    map.b->addOpeFlag(kOpeHidden, false);
    EXPECT_EQ(map.central->nextSubShape(map.a->getID(), true), map.d);
    EXPECT_EQ(map.central->nextSubShape(map.a->getID(), false), map.b);
    EXPECT_EQ(map.central->prevSubTSShape(map.d->getID(), true), map.a);
    EXPECT_EQ(map.central->firstSubTSShape(true), map.a);
    map.d->addOpeFlag(kOpeHidden, false);
    EXPECT_EQ(map.central->lastSubTSShape(true), map.a);
    EXPECT_EQ(map.central->lastSubTSShape(false), map.d);
}

TEST(TopicTree, SubShapesWithConnectorsInBothDirections)
{
    Map map;
    LMShape* ca = map.connectorOf(map.a);
    LMShape* cb = map.connectorOf(map.b);
    LMShape* cd = map.connectorOf(map.d);
    QVector<LMShape*> out;
    map.central->subShapes(out, false, true, false);
    EXPECT_EQ(out, shapes({ ca, map.a, cb, map.b, cd, map.d }));
    out.clear();
    map.central->subShapes(out, false, true, true);
    EXPECT_EQ(out, shapes({ cd, map.d, cb, map.b, ca, map.a }));

    out.clear();
    map.central->subShapes(out, true, false, false);
    EXPECT_EQ(out, shapes({ map.a, map.a1, map.a2, map.b, map.d }));

    // A moving child goes with its whole subtree.
    map.a->addOpeFlag(kOpeMoving, false);
    out.clear();
    map.central->subShapes(out, true, true, false);
    EXPECT_EQ(out, shapes({ cb, map.b, cd, map.d }));
    EXPECT_EQ(map.central->firstSubConnector(), cb);
}

TEST(TopicTree, AddSubShapePositions)
{
    enum Ref { End, Zero, B, D, Stranger };
    struct Case
    {
        Ref ref;
        bool after;
        int position; // where X lands among [A, B, D]
    } cases[] = { { End, false, 3 }, { Zero, true, 0 }, { B, true, 2 }, { B, false, 1 }, { D, true, 3 },
        { Stranger, true, 3 }, { Stranger, false, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.ref));
        Map map;
        LMTSShape* x = addTopic(map.page.page(), nullptr, kTypeSubTopic);
        const int refIDs[] = { -1, 0, int(map.b->getID()), int(map.d->getID()), 99999 };
        map.central->addSubShape(x, refIDs[c.ref], c.after);
        QVector<unsigned int> expected { map.a->getID(), map.b->getID(), map.d->getID() };
        expected.insert(c.position, x->getID());
        EXPECT_EQ(map.central->m_subShapeIDs, expected);
        EXPECT_EQ(x->m_superID, map.central->getID());
        // A second add changes nothing.
        map.central->addSubShape(x, 0, false);
        EXPECT_EQ(map.central->m_subShapeIDs, expected);
    }
    Map map;
    map.central->addSubShape(nullptr, -1, true);
    EXPECT_EQ(map.central->m_subShapeIDs.size(), 3);
    LMTSShape* first = addTopic(map.page.page(), nullptr, kTypeSubTopic);
    map.a1->addSubShape(first, 12345, false);
    EXPECT_EQ(map.a1->m_subShapeIDs, (QVector<unsigned int> { first->getID() }));
}

TEST(TopicTree, ChildListEditing)
{
    Map map;
    const unsigned int a = map.a->getID();
    const unsigned int b = map.b->getID();
    const unsigned int d = map.d->getID();
    map.central->switchShapeId(a, d);
    EXPECT_EQ(map.central->m_subShapeIDs, (QVector<unsigned int> { d, b, a }));
    map.central->switchShapeId(a, 12345);
    EXPECT_EQ(map.central->m_subShapeIDs, (QVector<unsigned int> { d, b, a }));
    map.central->m_subShapeIDs.append(0);
    map.central->removeSubShapeID(0);
    EXPECT_EQ(map.central->m_subShapeIDs.size(), 4);
    map.central->removeSubShape(map.b);
    EXPECT_EQ(map.central->m_subShapeIDs, (QVector<unsigned int> { d, a, 0 }));
    EXPECT_EQ(map.b->m_superID, map.central->getID());
}

TEST(TopicTree, TopLevelShape)
{
    Map map;
    EXPECT_EQ(map.a1->topLevelShape(false), map.central);
    map.a->addOpeFlag(kOpeHidden, false);
    EXPECT_EQ(map.a1->topLevelShape(true), map.a1);
    EXPECT_EQ(map.a1->topLevelShape(false), map.central);
    EXPECT_EQ(map.a1->themeLayout(), 8u);

    LMCallout* callout = map.page->createObjectByType(kTypeCallout, -1, true)->objToCallout();
    map.page->addShape(callout);
    map.a1->addCallout(callout);
    EXPECT_EQ(callout->topLevelShape(false), callout);
    EXPECT_EQ(callout->topLevelTSShape2(false), map.central);
}

TEST(TopicTree, DeletedParentMakesARoot)
{
    Map map;
    map.b->addRef();
    map.page->removeChild(map.b, true);
    LMTSShape* orphan = addTopic(map.page.page(), nullptr, kTypeSubTopic);
    orphan->m_superID = map.b->getID();
    map.b->release();
    EXPECT_EQ(orphan->superShape(), nullptr);
    EXPECT_EQ(orphan->topLevelShape(false), orphan);
    EXPECT_EQ(orphan->levelIndex(false), 0);
    EXPECT_EQ(orphan->levelIndexTheme(), 0);
    EXPECT_EQ(map.central->subShapeNum(false), 3u);
}

TEST(TopicTree, SuperSubNumCountsTheLeftSide)
{
    Map map;
    place(map.central, 500, 300, 160, 80);
    place(map.a, 200, 100, 100, 40);
    place(map.b, 800, 100, 100, 40);
    place(map.d, 300, 500, 100, 40);
    EXPECT_EQ(map.a->superSubNum(true), 2u);
    map.d->addOpeFlag(kOpeHidden, false);
    EXPECT_EQ(map.a->superSubNum(true), 1u);
}

TEST(TopicTree, Levels)
{
    Map map;
    EXPECT_EQ(map.central->levelIndex(false), 0);
    EXPECT_EQ(map.a->levelIndex(false), 1);
    EXPECT_EQ(map.a1->levelIndex(false), 2);
    EXPECT_EQ(map.central->levelIndexTheme(), 0);
    EXPECT_EQ(map.a->levelIndexTheme(), 1);
    EXPECT_EQ(map.a1->levelIndexTheme(), 2);

    LMTSShape* floating = addTopic(map.page.page(), nullptr, kTypeFloating);
    LMTSShape* floatingChild = addTopic(map.page.page(), floating, kTypeSubTopic);
    EXPECT_EQ(floating->levelIndexTheme(), 1);
    EXPECT_EQ(floatingChild->levelIndexTheme(), 2);
    EXPECT_EQ(floating->levelIndex(false), 0);

    // A callout pointing at a main topic; a summary of a main topic.
    LMCallout* callout = map.page->createObjectByType(kTypeCallout, -1, true)->objToCallout();
    map.page->addShape(callout);
    map.a->addCallout(callout);
    EXPECT_EQ(callout->levelIndex(false), 0);
    EXPECT_EQ(callout->levelIndex(true), 2);
    EXPECT_EQ(callout->levelIndexTheme(), 1);

    LMBoundary* summary = map.page->createObjectByType(kTypeSummary, -1, true)->objToBoundary();
    map.page->addShape(summary);
    summary->addShape(map.b);
    LMTSShape* summaryTopic = addTopic(map.page.page(), nullptr, kTypeSummaryTopic);
    summary->addSubShape(summaryTopic, -1, true);
    EXPECT_EQ(summary->refTSShape(false), map.b);
    EXPECT_EQ(summaryTopic->levelIndex(false), 0);
    EXPECT_EQ(summaryTopic->levelIndex(true), 2);
}

TEST(TopicTree, LevelIndexSectorCountsToTheLayoutTop)
{
    Map map;
    EXPECT_EQ(map.a1->levelIndexSector(false), 2);
    map.a->m_driller = true;
    EXPECT_EQ(map.a1->levelIndexSector(false), 1);
    map.a->m_slideIds.addSlideID(4);
    map.a->m_driller = false;
    EXPECT_EQ(map.a1->levelIndexSector(true), 1);
    EXPECT_EQ(map.a1->levelIndexSector(false), 2);
}

TEST(TopicTree, RainbowNumbers)
{
    Map map;
    LMTSShape* e = addTopic(map.page.page(), map.central, kTypeMainTopic);
    struct Case
    {
        unsigned int mode;
        QVector<int> numbers; // a, b, d, e
    } cases[] = { { 1, { 1, 2, 3, 4 } }, { 3, { 1, 2, 1, 2 } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(map.a->levelIndexRainbow(c.mode), c.numbers[0]);
        EXPECT_EQ(map.b->levelIndexRainbow(c.mode), c.numbers[1]);
        EXPECT_EQ(map.d->levelIndexRainbow(c.mode), c.numbers[2]);
        EXPECT_EQ(e->levelIndexRainbow(c.mode), c.numbers[3]);
        EXPECT_EQ(map.a2->levelIndexRainbow(c.mode), c.numbers[0]);
        EXPECT_EQ(map.central->levelIndexRainbow(c.mode), 0);
    }
    LMTSShape* floating = addTopic(map.page.page(), nullptr, kTypeFloating);
    LMTSShape* floatingChild = addTopic(map.page.page(), floating, kTypeSubTopic);
    EXPECT_EQ(floatingChild->levelIndexRainbow(1), -1);
    EXPECT_EQ(floating->levelIndexRainbow(1), -1);
}

TEST(TopicTree, RainbowMirrorsForVerticalLayouts)
{
    Map map;
    QVector<LMTSShape*> mains { map.a, map.b, map.d };
    for (int i = 0; i < 3; ++i)
        mains.append(addTopic(map.page.page(), map.central, kTypeMainTopic));
    map.central->m_layout = 2;
    QVector<int> numbers;
    for (LMTSShape* topic : mains)
        numbers.append(topic->levelIndexRainbow(2));
    EXPECT_EQ(numbers, (QVector<int> { 1, 2, 3, 3, 2, 1 }));

    // Map layout: numbered along each side.
    map.central->m_layout = 6;
    place(map.central, 500, 300, 100, 50);
    const double xs[] = { 700, 300, 700, 300, 700, 300 };
    for (int i = 0; i < 6; ++i)
        place(mains[i], xs[i], 100 + 50 * i, 80, 30);
    // The right side counts among all the children, the left side among
    // its own, backwards.
    EXPECT_EQ(mains[0]->levelIndexRainbow(2), 1);
    EXPECT_EQ(mains[2]->levelIndexRainbow(2), 3);
    EXPECT_EQ(mains[4]->levelIndexRainbow(2), 5);
    EXPECT_EQ(mains[5]->levelIndexRainbow(2), 1);
    EXPECT_EQ(mains[1]->levelIndexRainbow(2), 3);
}

TEST(TopicTree, BranchFlagsDownward)
{
    Map map;
    LMCallout* callout = map.page->createObjectByType(kTypeCallout, -1, true)->objToCallout();
    map.page->addShape(callout);
    map.a1->addCallout(callout);
    LMBoundary* summary = map.page->createObjectByType(kTypeSummary, -1, true)->objToBoundary();
    map.page->addShape(summary);
    summary->addShape(map.a1);
    summary->addShape(map.a2);
    LMTSShape* summaryTopic = addTopic(map.page.page(), nullptr, kTypeSummaryTopic);
    summary->addSubShape(summaryTopic, -1, true);

    map.a->addLvOpeFlag(kOpeMoving, false, false);
    for (LMShape* shape :
        { static_cast<LMShape*>(map.a), static_cast<LMShape*>(map.a1), static_cast<LMShape*>(map.a2),
            map.connectorOf(map.a1), map.connectorOf(map.a2), static_cast<LMShape*>(callout),
            static_cast<LMShape*>(summary), static_cast<LMShape*>(summaryTopic) })
        EXPECT_TRUE(shape->hasOpeFlag(kOpeMoving)) << shape->getID();
    EXPECT_FALSE(map.central->hasOpeFlag(kOpeMoving));
    EXPECT_FALSE(map.b->hasOpeFlag(kOpeMoving));
    EXPECT_FALSE(map.connectorOf(map.a)->hasOpeFlag(kOpeMoving));

    map.a->removeLvOpeFlag(kOpeMoving, false);
    for (LMObject* object : map.page->children())
        EXPECT_FALSE(object->objToOpeObj()->hasOpeFlag(kOpeMoving)) << object->getID();
}

TEST(TopicTree, BranchFlagsStopAtAFlaggedSubtree)
{
    Map map;
    map.a->addOpeFlag(0x40000000, false);
    map.central->addLvOpeFlag(0x40000000, false, true);
    EXPECT_TRUE(map.b->hasOpeFlag(0x40000000));
    EXPECT_FALSE(map.a1->hasOpeFlag(0x40000000));
    EXPECT_FALSE(map.connectorOf(map.b)->hasOpeFlag(0x40000000));
}

TEST(TopicTree, BranchFlagsUpward)
{
    Map map;
    map.a1->addLvOpeFlag(0x40000000, true, false);
    EXPECT_TRUE(map.a1->hasOpeFlag(0x40000000));
    EXPECT_TRUE(map.a->hasOpeFlag(0x40000000));
    EXPECT_TRUE(map.central->hasOpeFlag(0x40000000));
    EXPECT_FALSE(map.a2->hasOpeFlag(0x40000000));

    map.a->removeOpeFlag(0x40000000, false);
    map.a1->removeLvOpeFlag(0x40000000, true);
    EXPECT_FALSE(map.a1->hasOpeFlag(0x40000000));
    EXPECT_TRUE(map.central->hasOpeFlag(0x40000000));
}

TEST(TopicTree, BranchCollections)
{
    Map map;
    LMRelatConnector* inner = map.page->createRelationshipTo(-1, map.a1, true);
    inner->toShapeID = map.a2->getID();
    map.a1->addRelationTo(inner->getID());
    map.a2->addRelationFrom(inner->getID());
    LMRelatConnector* leaving = map.page->createRelationshipTo(-1, map.a2, true);
    leaving->toShapeID = map.b->getID();
    map.a2->addRelationTo(leaving->getID());
    map.b->addRelationFrom(leaving->getID());
    LMRelatConnector* routed = map.page->createRelationshipTo(105, map.a1, true);
    routed->toShapeID = map.a2->getID();
    map.a1->addRelationTo(routed->getID());

    QVector<LMShape*> branch;
    map.a->allBranchShapes(branch, false, false);
    QSet<LMShape*> got(branch.begin(), branch.end());
    EXPECT_TRUE(got.contains(map.a) && got.contains(map.a1) && got.contains(map.a2));
    EXPECT_TRUE(got.contains(map.connectorOf(map.a1)));
    EXPECT_TRUE(got.contains(inner));
    EXPECT_FALSE(got.contains(leaving));
    EXPECT_FALSE(got.contains(routed));
    EXPECT_FALSE(got.contains(map.connectorOf(map.a)));
    for (LMShape* shape : branch)
        EXPECT_FALSE(shape->hasOpeFlag(kOpeBranchMark));

    QVector<LMItem*> doomed;
    map.a->allBranchShapesForDelete(doomed);
    QSet<LMItem*> toDelete(doomed.begin(), doomed.end());
    EXPECT_TRUE(toDelete.contains(leaving));
    EXPECT_TRUE(toDelete.contains(map.connectorOf(map.a)));
    EXPECT_FALSE(toDelete.contains(routed));

    QVector<LMShape*> kept;
    map.a->allBranchShapes(kept, false, true);
    EXPECT_TRUE(map.a1->hasOpeFlag(kOpeBranchMark));
}

// A damaged file whose parent links run in a circle, or a topic that names
// itself as its parent and child: every walk must end.
TEST(TopicTree, ParentCycleEndsEveryWalk)
{
    PageHolder page;
    const QString xml
        = QString::fromUtf8(tessaly::test::readFile(modeltest::dataPath("object/parent_cycle.xml")));
    QVector<LMObject*> made = modeltest::readStream(page.page(), xml);
    ASSERT_EQ(made.size(), 4);
    for (LMObject* object : made) {
        LMShape* shape = object->objToShape();
        shape->topLevelShape(false);
        shape->topLevelTSShape2(false);
        shape->levelIndex(true);
        shape->levelIndexSector(false);
        shape->levelIndexTheme();
        EXPECT_EQ(shape->levelIndexRainbow(1), -1);
        shape->themeLayout();
        QVector<LMShape*> out;
        shape->subShapes(out, true, true, false);
        EXPECT_LE(out.size(), 4);
        QVector<LMTSShape*> topics;
        shape->objToTSShape()->tsSubLevelShapes(topics, true, false, false);
        shape->addLvOpeFlag(kOpeMoving, false, false);
        shape->addLvOpeFlag(0x40000000, true, false);
        shape->removeLvOpeFlag(kOpeMoving, false);
        shape->removeLvOpeFlag(0x40000000, true);
        QVector<LMShape*> branch;
        shape->allBranchShapes(branch, false, false);
        EXPECT_LE(branch.size(), 4);
        shape->superSubNum(true);
    }
}

TEST(TopicTree, ShapeWithoutPageHasNoTree)
{
    LMTSShape loose(kTypeSubTopic);
    loose.addRef();
    loose.m_superID = 5;
    loose.m_subShapeIDs = { 6, 7 };
    EXPECT_EQ(loose.superShape(), nullptr);
    EXPECT_EQ(loose.indexInSuper(nullptr), -1);
    EXPECT_EQ(loose.nextSubID(6, true), 0u);
    QVector<LMShape*> out;
    loose.subShapes(out, true, true, false);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(loose.subShapeNum(false), 2u);
    EXPECT_EQ(loose.levelIndexRainbow(1), -1);
}
