#include "lmboundary.h"

#include "lmcallout.h"
#include "lmpage.h"
#include "lmtsshape.h"

#include <algorithm>

namespace {
// Boundaries whose top topics are being computed on this thread: a summary
// topic's top is found through its own summary, and two summaries of a
// damaged file may name each other's topics.
thread_local QSet<const LMBoundary*> s_updating;
} // namespace

LMBoundary::LMBoundary()
    : LMBoundary(kTypeBoundary)
{
}

LMBoundary::LMBoundary(unsigned int type)
    : LMShape(type)
{
    setWidth(100);
    setHeight(60);
    m_shapeStyle = 201;
    m_format.line.rounding = 8;
}

LMObject* LMBoundary::clone(int flags)
{
    LMBoundary* copy = new LMBoundary(m_type);
    copy->assign(*this, unsigned(flags));
    return copy;
}

void LMBoundary::assign(const LMObject& other, unsigned int flags)
{
    LMShape::assign(other, flags);
    const LMBoundary* boundary = other.objToBoundary();
    if (!boundary || boundary == this)
        return;
    m_topShapes.clear();
    m_shapeIDs = boundary->m_shapeIDs;
    m_firstEdgeRect = boundary->m_firstEdgeRect;
    m_secondEdgeRect = boundary->m_secondEdgeRect;
}

void LMBoundary::allBranchShapesIn(bool skipParentConnector, bool innerRelationsOnly)
{
    const bool wasMarked = hasOpeFlag(kOpeBranchMark);
    LMShape::allBranchShapesIn(skipParentConnector, innerRelationsOnly);
    if (wasMarked)
        return;
    if (LMTSShape* summaryTopic = subTSShapeAlone())
        summaryTopic->allBranchShapesIn(false, innerRelationsOnly);
}

void LMBoundary::addShapeOnly(LMTSShape* topic)
{
    if (topic)
        m_shapeIDs.insert(topic->getID());
}

void LMBoundary::addShape(LMTSShape* topic)
{
    if (!topic || m_shapeIDs.contains(topic->getID()))
        return;
    m_shapeIDs.insert(topic->getID());
    updateTopShapes();
}

void LMBoundary::removeShape(LMTSShape* topic, bool clearOwn)
{
    if (!topic)
        return;
    m_shapeIDs.remove(topic->getID());
    if (clearOwn && topic->m_boundaryId == m_id)
        topic->m_boundaryId = 0;
    updateTopShapes();
}

void LMBoundary::updateTopShapes()
{
    m_topShapes.clear();
    if (!m_page || s_updating.contains(this))
        return;
    s_updating.insert(this);
    // Members in ascending ID order, so that the result never depends on
    // the set's hash order.
    QVector<unsigned int> members(m_shapeIDs.begin(), m_shapeIDs.end());
    std::sort(members.begin(), members.end());
    for (unsigned int id : members) {
        LMTSShape* topic = id ? m_page->getTSShapeByID(id) : nullptr;
        if (!topic)
            continue;
        LMCallout* callout = topic->objToCallout();
        if (callout && callout->m_superID == 0) {
            LMShape* anchor = callout->fromShape();
            if (anchor && !m_shapeIDs.contains(anchor->getID()))
                m_topShapes.append(topic);
        } else if (callout || topic->type() == kTypeSummaryTopic) {
            LMBoundary* owner = topic->superBoundary();
            if (!owner || owner == this)
                continue;
            LMTSShape* reference = owner->refTSShape(false);
            if (reference && !m_shapeIDs.contains(reference->getID()))
                m_topShapes.append(topic);
        } else if (topic->m_superID == 0 && topic->m_boundaryId != 0) {
            m_topShapes.append(topic);
        } else if (!m_shapeIDs.contains(topic->m_superID)) {
            m_topShapes.append(topic);
        }
    }
    orderTSTopShapes();
    s_updating.remove(this);
}

void LMBoundary::orderTSTopShapes()
{
    std::stable_sort(m_topShapes.begin(), m_topShapes.end(),
        [](LMTSShape* a, LMTSShape* b) { return a->indexInSuper(nullptr) < b->indexInSuper(nullptr); });
}

const QVector<LMTSShape*>& LMBoundary::topShapes()
{
    // Recomputed on every query: the list holds plain pointers, and a topic
    // deleted since the last query must not be handed out.
    updateTopShapes();
    return m_topShapes;
}

LMTSShape* LMBoundary::refTSShape(bool visibleOnly)
{
    for (LMTSShape* topic : topShapes()) {
        if (!visibleOnly || !topic->isHidden(false))
            return topic;
    }
    return nullptr;
}

LMTSShape* LMBoundary::subTSShapeAlone() const
{
    if (!m_page || m_subShapeIDs.isEmpty())
        return nullptr;
    const unsigned int id = m_subShapeIDs.first();
    return id ? m_page->getTSShapeByID(id) : nullptr;
}

bool LMBoundary::isAllTopShapesHasFlag(unsigned int flags)
{
    for (LMTSShape* topic : topShapes()) {
        if (!topic->hasOpeFlag(flags))
            return false;
    }
    return true;
}

bool LMBoundary::isInTopShapes(LMTSShape* topic)
{
    return topic && topShapes().contains(topic);
}

bool LMBoundary::isLastTopShape(LMTSShape* topic)
{
    const QVector<LMTSShape*>& tops = topShapes();
    return topic && !tops.isEmpty() && tops.last() == topic;
}

bool LMBoundary::isOnlyTopShape(LMTSShape* topic)
{
    const QVector<LMTSShape*>& tops = topShapes();
    return topic && tops.size() == 1 && tops.first() == topic;
}

int LMBoundary::topCount()
{
    return topShapes().size();
}

LMTSShape* LMBoundary::lastTopTSShape()
{
    const QVector<LMTSShape*>& tops = topShapes();
    return tops.isEmpty() ? nullptr : tops.last();
}

void LMBoundary::addShapeToBoundary(LMTSShape* topic, bool withBranch)
{
    if (!topic)
        return;
    m_shapeIDs.insert(topic->getID());
    if (topic->m_boundaryId == 0)
        topic->m_boundaryId = m_id;
    if (withBranch) {
        QVector<LMTSShape*> branch;
        topic->tsSubShapesWithCallout2(branch, true, 0, false);
        for (LMTSShape* member : branch)
            m_shapeIDs.insert(member->getID());
    }
    updateTopShapes();
}

void LMBoundary::removeFromBoundary(LMTSShape* topic, bool withBranch)
{
    if (!topic)
        return;
    m_shapeIDs.remove(topic->getID());
    if (topic->m_boundaryId == m_id)
        topic->m_boundaryId = 0;
    if (withBranch) {
        QVector<LMTSShape*> branch;
        topic->tsSubShapesWithCallout2(branch, true, 0, false);
        for (LMTSShape* member : branch)
            m_shapeIDs.remove(member->getID());
    }
    updateTopShapes();
}

int LMBoundary::summaryDirection()
{
    LMTSShape* top = refTSShape(false);
    LMTSShape* parent = top ? top->superTSShape() : nullptr;
    if (!parent)
        return 1;
    if (LMTSShape::isLeftLayout(parent->m_layout))
        return 0;
    if (parent->m_layout == 1)
        return 2;
    if (parent->m_layout == 2)
        return 3;
    return 1;
}

bool LMBoundary::containShape(const LMTSShape* topic) const
{
    return topic && m_shapeIDs.contains(topic->getID());
}
