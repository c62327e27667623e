// The order in which the page paints its objects: branches bottom-up with
// their boundaries beneath, pictures below and pen strokes above the topic
// trees, and the branch lists that object pictures are drawn from.
#include "../object/modeltesting.h"
#include "lmboundary.h"
#include "lmpage.h"
#include "lmrelatconnector.h"
#include "lmtsconnector.h"
#include "lmtsshape.h"

#include <QSet>
#include <QtGlobal>

#include <gtest/gtest.h>

using modeltest::addTopic;
using modeltest::PageHolder;

namespace {

// Counts the rebuild messages of the paint order while it lives.
class RebuildCounter
{
public:
    RebuildCounter()
    {
        s_count = 0;
        m_previous = qInstallMessageHandler(&RebuildCounter::handle);
    }
    ~RebuildCounter() { qInstallMessageHandler(m_previous); }
    int count() const { return s_count; }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        if (message.contains(QLatin1String("reorder object render list task")))
            ++s_count;
    }
    static int s_count;
    QtMessageHandler m_previous;
};
int RebuildCounter::s_count = 0;

LMObject* connectorOf(LMPage* page, LMTSShape* topic)
{
    return page->getObjectByID(topic->m_toSuperID);
}

LMBoundary* addBoundary(LMPage* page, unsigned int type, const QVector<LMTSShape*>& members)
{
    LMBoundary* boundary = page->createObjectByType(type, -1, true)->objToBoundary();
    page->addShape(boundary);
    for (LMTSShape* topic : members)
        boundary->addShapeOnly(topic);
    return boundary;
}

LMRelatConnector* relate(LMPage* page, LMTSShape* from, LMTSShape* to)
{
    LMRelatConnector* line = page->createRelationshipTo(-1, nullptr, true);
    line->fromShapeID = from->getID();
    line->toShapeID = to->getID();
    from->m_relationFromIDs.append(line->getID());
    to->m_relationToIDs.append(line->getID());
    return line;
}

LMItem* addItem(LMPage* page, unsigned int type)
{
    LMItem* item = page->createObjectByType(type, -1, true)->objToItem();
    page->addShape(item);
    return item;
}

QList<LMObject*> inChildOrder(LMPage* page, const QSet<LMObject*>& objects)
{
    QList<LMObject*> out;
    for (LMObject* child : page->children()) {
        if (objects.contains(child))
            out.append(child);
    }
    return out;
}

} // namespace

TEST(PaintOrder, TopicsLieAboveTheirChildrenAndConnectors)
{
    struct Case
    {
        unsigned int layout;
        QVector<int> order; // 0 central, 1 and 2 the children, 3 and 4 their connectors
    };
    for (const Case& c :
        { Case { 8, { 1, 2, 3, 4, 0 } }, Case { 31, { 0, 3, 4, 1, 2 } }, Case { 32, { 0, 1, 2, 3, 4 } } }) {
        PageHolder page;
        LMTSShape* central = addTopic(page.page(), nullptr, kTypeMainIdea);
        LMTSShape* a = addTopic(page.page(), central);
        LMTSShape* b = addTopic(page.page(), central);
        central->m_layout = c.layout;
        const QVector<LMObject*> objects
            = { central, a, b, connectorOf(page.page(), a), connectorOf(page.page(), b) };
        QList<LMObject*> expected;
        for (int index : c.order)
            expected.append(objects[index]);
        EXPECT_EQ(page->reorderForPaint(true), expected) << "layout " << c.layout;
    }
}

TEST(PaintOrder, BoundariesLieBeneathWhatTheyEnclose)
{
    PageHolder page;
    LMTSShape* central = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* a = addTopic(page.page(), central);
    LMTSShape* b = addTopic(page.page(), central);
    LMBoundary* small = addBoundary(page.page(), kTypeBoundary, { a });
    LMBoundary* large = addBoundary(page.page(), kTypeBoundary, { a, b });
    LMBoundary* summary = addBoundary(page.page(), kTypeSummary, { a });
    LMTSShape* summaryTopic = addTopic(page.page(), nullptr, kTypeSummaryTopic);
    summary->m_subShapeIDs.append(summaryTopic->getID());

    const QList<LMObject*> list = page->reorderForPaint(true);
    // Two members before one; at one member the summary (34) before the
    // boundary (33), its own topic before it.
    const QList<LMObject*> expected = { large, summaryTopic, summary, small, a, b,
        connectorOf(page.page(), a), connectorOf(page.page(), b), central };
    EXPECT_EQ(list, expected);
}

TEST(PaintOrder, PicturesBelowAndStrokesAboveTheTopics)
{
    PageHolder page;
    LMTSShape* central = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* a = addTopic(page.page(), central);
    LMItem* stroke = addItem(page.page(), kTypeHandDrawStroke);
    LMRelatConnector* line = relate(page.page(), central, a);
    LMItem* picture = addItem(page.page(), kTypeImage);
    LMObject* connector = connectorOf(page.page(), a);

    // Pictures and lines keep the child order among themselves, whatever
    // places the page gave them when they were added.
    const QList<LMObject*> below = inChildOrder(page.page(), { line, picture });
    const QList<LMObject*> expected = below + QList<LMObject*> { a, connector, central, stroke };
    EXPECT_EQ(page->reorderForPaint(true), expected);
    page->m_bRelatShowTop = true;
    const QList<LMObject*> onTop
        = QList<LMObject*> { picture, a, connector, central } + inChildOrder(page.page(), { stroke, line });
    EXPECT_EQ(page->reorderForPaint(true), onTop);
}

TEST(PaintOrder, FloatingTopicsByIDAfterTheCentralBranch)
{
    PageHolder page;
    QVector<LMTSShape*> floating;
    for (unsigned int id : { 900u, 150u, 420u }) {
        LMTSShape* topic = addTopic(page.page(), nullptr, kTypeFloating);
        page->bindObjectToID(nullptr, topic->getID());
        topic->setID(id);
        page->bindObjectToID(topic, id);
        floating.append(topic);
    }
    // Without a central topic the floating topics keep the reverse child order.
    EXPECT_EQ(page->reorderForPaint(true), (QList<LMObject*> { floating[2], floating[1], floating[0] }));

    LMTSShape* central = addTopic(page.page(), nullptr, kTypeMainIdea);
    EXPECT_EQ(
        page->reorderForPaint(true), (QList<LMObject*> { central, floating[1], floating[2], floating[0] }));
}

TEST(PaintOrder, RebuiltOnlyWhenTheChildListChanges)
{
    PageHolder page;
    LMTSShape* central = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* a = addTopic(page.page(), central);
    addTopic(page.page(), central);
    LMItem* picture = addItem(page.page(), kTypeImage);
    // A boundary of no topic is a child the list never holds, so the list is
    // shorter than the child list; that alone must not force rebuilds.
    addBoundary(page.page(), kTypeBoundary, {});

    RebuildCounter counter;
    const QList<LMObject*> first = page->reorderForPaint(false);
    EXPECT_EQ(counter.count(), 1);
    EXPECT_EQ(page->reorderForPaint(false), first);
    EXPECT_EQ(counter.count(), 1);
    page->reorderForPaint(true);
    EXPECT_EQ(counter.count(), 2);

    // The same children in another order.
    page->moveChildTo(a, page.page());
    page->reorderForPaint(false);
    EXPECT_EQ(counter.count(), 3);
    EXPECT_EQ(page->reorderForPaint(false).first(), picture);
    EXPECT_EQ(counter.count(), 3);
}

TEST(PaintOrder, DraggedBranchesAreLeftOut)
{
    PageHolder page;
    LMTSShape* central = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* a = addTopic(page.page(), central);
    LMTSShape* grandchild = addTopic(page.page(), a);
    LMTSShape* b = addTopic(page.page(), central);
    a->m_opeFlags |= 16;
    const QList<LMObject*> list = page->reorderForPaint(true);
    EXPECT_FALSE(list.contains(a));
    EXPECT_FALSE(list.contains(grandchild));
    EXPECT_TRUE(list.contains(b));
}

TEST(PaintOrder, BranchListKeepsOnlyRelationshipsWithinTheBranch)
{
    PageHolder page;
    LMTSShape* central = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* a = addTopic(page.page(), central);
    LMTSShape* a1 = addTopic(page.page(), a);
    LMTSShape* a2 = addTopic(page.page(), a);
    LMTSShape* b = addTopic(page.page(), central);
    LMRelatConnector* inner = relate(page.page(), a1, a2);
    LMRelatConnector* outward = relate(page.page(), a2, b);
    LMBoundary* around = addBoundary(page.page(), kTypeBoundary, { a1 });

    QList<LMObject*> list;
    page->reorderForPaint(a, list);
    EXPECT_EQ(list,
        (QList<LMObject*> {
            inner, around, a1, a2, connectorOf(page.page(), a1), connectorOf(page.page(), a2), a }));
    EXPECT_FALSE(list.contains(outward));
    EXPECT_TRUE(page->paintList.isEmpty());

    page->m_bRelatShowTop = true;
    page->reorderForPaint(a, list);
    EXPECT_EQ(list.last(), inner);

    // A topic of another page leaves the list as it was.
    PageHolder other;
    LMTSShape* stranger = addTopic(other.page(), nullptr, kTypeMainIdea);
    page->reorderForPaint(stranger, list);
    EXPECT_EQ(list.last(), inner);
}
