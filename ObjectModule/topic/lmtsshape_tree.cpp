#include "lmtsshape.h"

#include "lmboundary.h"
#include "lmcallout.h"
#include "lmmultisel.h"
#include "lmpage.h"
#include "lmtsconnector.h"
#include "lmview.h"
#include "runinglog.h"

#include <QSet>

// Collections of a topic's branch and the topic's side of its callouts,
// boundaries and summaries. The tree is held as IDs that a damaged file can
// make loop, so every descent here is bounded: by a visited set where an
// element is visited once, by the current path where the design follows an
// element again, and always by the tree depth limit.

namespace {
// Depth of the virtual descents, which cannot carry a depth argument.
thread_local int t_virtualDepth = 0;

class DepthGuard
{
public:
    DepthGuard() { ++t_virtualDepth; }
    ~DepthGuard() { --t_virtualDepth; }
    bool tooDeep() const { return t_virtualDepth > LMShape::kMaxTreeDepth; }
};

template <typename T> void appendOnce(QVector<T*>& out, T* item)
{
    if (item && !out.contains(item))
        out.append(item);
}

// The kinds of collection that follow elements again; each keeps its own
// path, so that one collection run inside another is not cut short.
enum PathKind {
    kPathWithCallout,
    kPathWithCallout2,
    kPathBranchFormat,
    kPathConnectors,
    kPathCallouts,
    kPathSubCallouts,
    kPathKinds
};

// Ancestors of the collection being built; an element met again on its own
// path is not followed a second time.
thread_local QSet<const LMTSShape*>* t_paths[kPathKinds] = {};

class PathGuard
{
public:
    PathGuard(const LMTSShape* topic, PathKind kind)
        : m_topic(topic)
        , m_kind(kind)
    {
        if (!t_paths[kind]) {
            t_paths[kind] = &m_own;
            m_root = true;
        }
        m_entered = !t_paths[kind]->contains(topic);
        if (m_entered)
            t_paths[kind]->insert(topic);
    }
    ~PathGuard()
    {
        if (m_entered)
            t_paths[m_kind]->remove(m_topic);
        if (m_root)
            t_paths[m_kind] = nullptr;
    }
    PathGuard(const PathGuard&) = delete;
    PathGuard& operator=(const PathGuard&) = delete;
    bool entered() const { return m_entered && t_virtualDepth <= LMShape::kMaxTreeDepth; }

private:
    const LMTSShape* m_topic;
    PathKind m_kind;
    QSet<const LMTSShape*> m_own;
    bool m_root = false;
    bool m_entered = false;
};
} // namespace

// ---------------------------------------------------------------------------
// Sub-topics

void LMTSShape::tsSubLevelShapes(QVector<LMTSShape*>& out, bool recursive, bool skipHidden, bool skipMoving)
{
    if (!m_page)
        return;
    QSet<const LMTSShape*> present;
    for (LMTSShape* topic : out)
        present.insert(topic);
    present.insert(this);
    tsSubLevelShapesImpl(out, present, recursive, skipHidden, skipMoving, 0);
}

void LMTSShape::tsSubLevelShapesImpl(QVector<LMTSShape*>& out, QSet<const LMTSShape*>& present,
    bool recursive, bool skipHidden, bool skipMoving, int depth)
{
    if (depth > kMaxTreeDepth)
        return;
    for (unsigned int id : m_subShapeIDs) {
        LMTSShape* child = id ? m_page->getTSShapeByID(id) : nullptr;
        if (!child || present.contains(child))
            continue;
        if (skipHidden && child->isHidden(false))
            continue;
        if (skipMoving && child->hasOpeFlag(kOpeMoving))
            continue;
        out.append(child);
        present.insert(child);
        if (recursive)
            child->tsSubLevelShapesImpl(out, present, true, skipHidden, skipMoving, depth + 1);
    }
}

void LMTSShape::sideSubLevelShapes(
    QVector<LMTSShape*>& out, bool recursive, bool skipHidden, bool skipMoving, bool left)
{
    QVector<LMTSShape*> all;
    tsSubLevelShapes(all, recursive, skipHidden, skipMoving);
    const double edge = getOutline(false, false).x();
    for (LMTSShape* child : all) {
        const QRectF box = child->getOutline(false, false);
        const double centre = box.x() + box.width() / 2;
        if (left ? centre < edge : centre > edge)
            appendOnce(out, child);
    }
}

void LMTSShape::tsLeftSubLevelShapes(
    QVector<LMTSShape*>& out, bool recursive, bool skipHidden, bool skipMoving)
{
    sideSubLevelShapes(out, recursive, skipHidden, skipMoving, true);
}

void LMTSShape::tsRightSubLevelShapes(
    QVector<LMTSShape*>& out, bool recursive, bool skipHidden, bool skipMoving)
{
    sideSubLevelShapes(out, recursive, skipHidden, skipMoving, false);
}

void LMTSShape::tsSubShapesWithCallout(
    QVector<LMTSShape*>& out, bool recursive, bool noSummary, bool skipHidden)
{
    tsSubShapesWithCalloutImpl(out, recursive, noSummary, skipHidden, 0);
}

void LMTSShape::tsSubShapesWithCalloutImpl(
    QVector<LMTSShape*>& out, bool recursive, bool noSummary, bool skipHidden, int depth)
{
    if (!m_page || depth > kMaxTreeDepth)
        return;
    PathGuard path(this, kPathWithCallout);
    if (!path.entered())
        return;
    auto take = [&](LMTSShape* topic, bool followNoSummary) {
        if (!topic || (skipHidden && topic->isHidden(false)))
            return;
        appendOnce(out, topic);
        if (recursive)
            topic->tsSubShapesWithCalloutImpl(out, true, followNoSummary, skipHidden, depth + 1);
    };
    for (unsigned int id : m_calloutIds)
        take(id ? m_page->getCalloutByID(id) : nullptr, noSummary);
    for (unsigned int id : m_subShapeIDs) {
        LMTSShape* child = id ? m_page->getTSShapeByID(id) : nullptr;
        if (!child || (skipHidden && child->isHidden(false)))
            continue;
        take(child, noSummary);
        if (noSummary || child->m_boundaryId == 0)
            continue;
        QVector<LMBoundary*> boundaries;
        child->allBoundaries(boundaries);
        for (LMBoundary* boundary : boundaries) {
            if (boundary->topCount() > 1 && boundary->isLastTopShape(child))
                take(boundary->subTSShapeAlone(), false);
        }
    }
    if (noSummary || m_boundaryId == 0)
        return;
    QVector<LMBoundary*> boundaries;
    allBoundaries(boundaries);
    for (LMBoundary* boundary : boundaries) {
        if (boundary->isOnlyTopShape(this)
            || (m_type == kTypeFloating && boundary->topCount() >= 2 && boundary->isLastTopShape(this)))
            take(boundary->subTSShapeAlone(), false);
    }
}

void LMTSShape::tsSubShapesWithCallout2(QVector<LMTSShape*>& out, bool recursive, int mode, bool skipHidden)
{
    tsSubShapesWithCallout2Impl(out, recursive, mode, skipHidden, 0);
}

void LMTSShape::tsSubShapesWithCallout2Impl(
    QVector<LMTSShape*>& out, bool recursive, int mode, bool skipHidden, int depth)
{
    if (!m_page || depth > kMaxTreeDepth)
        return;
    PathGuard path(this, kPathWithCallout2);
    if (!path.entered())
        return;
    auto take = [&](LMTSShape* topic) {
        if (!topic || (skipHidden && topic->isHidden(false)))
            return;
        appendOnce(out, topic);
        if (recursive)
            topic->tsSubShapesWithCallout2Impl(out, true, mode, skipHidden, depth + 1);
    };
    for (unsigned int id : m_calloutIds)
        take(id ? m_page->getCalloutByID(id) : nullptr);
    for (unsigned int id : m_subShapeIDs)
        take(id ? m_page->getTSShapeByID(id) : nullptr);
    if (mode == 0 || mode == 1 || m_boundaryId == 0)
        return;
    QVector<LMBoundary*> boundaries;
    allBoundaries(boundaries);
    for (LMBoundary* boundary : boundaries) {
        if ((mode == 3 && boundary->isLastTopShape(this)) || (mode == 2 && boundary->isOnlyTopShape(this)))
            take(boundary->subTSShapeAlone());
    }
}

void LMTSShape::tsBranchFormatShapes(QVector<LMItem*>& out, unsigned int formatBit, bool recursive)
{
    DepthGuard guard;
    if (!m_page || guard.tooDeep())
        return;
    PathGuard path(this, kPathBranchFormat);
    if (!path.entered())
        return;
    appendOnce<LMItem>(out, this);
    if (formatBit != 64)
        appendOnce<LMItem>(out, toSuperConnector());
    for (unsigned int id : m_subShapeIDs) {
        LMTSShape* child = id ? m_page->getTSShapeByID(id) : nullptr;
        if (!child || child->hasOpeFlag(kOpeMoving) || (child->m_styleMask & formatBit))
            continue;
        appendOnce<LMItem>(out, child);
        appendOnce<LMItem>(out, child->toSuperConnector());
        if (recursive)
            child->tsBranchFormatShapes(out, formatBit, true);
    }
}

void LMTSShape::tsCurLevelShapes(QVector<LMItem*>& out, unsigned int formatBit, bool recursive)
{
    LMTSShape::tsBranchFormatShapes(out, formatBit, recursive);
}

void LMTSShape::tsSubConnectors(QVector<LMItem*>& out, bool recursive)
{
    DepthGuard guard;
    if (!m_page || guard.tooDeep())
        return;
    PathGuard path(this, kPathConnectors);
    if (!path.entered())
        return;
    for (unsigned int id : m_subShapeIDs) {
        LMShape* child = id ? m_page->getShapeByID(id) : nullptr;
        if (!child || child->hasOpeFlag(kOpeMoving))
            continue;
        appendOnce<LMItem>(out, child->toSuperConnector());
        if (recursive)
            child->tsSubConnectors(out, true);
    }
}

LMTSShape* LMTSShape::recurseOutermostSummarySub()
{
    return recurseOutermostSummarySubImpl(0);
}

LMTSShape* LMTSShape::recurseOutermostSummarySubImpl(int depth)
{
    if (!m_page || depth > kMaxTreeDepth)
        return nullptr;
    QVector<LMBoundary*> boundaries;
    allBoundaries(boundaries);
    for (int i = boundaries.size() - 1; i >= 0; --i) {
        LMBoundary* boundary = boundaries[i];
        if (!boundary->isLastTopShape(this) || boundary->isHidden(false))
            continue;
        LMTSShape* summary = boundary->subTSShapeAlone();
        if (!summary || summary == this)
            continue;
        if (LMTSShape* found = summary->recurseOutermostSummarySubImpl(depth + 1))
            return found;
        LMTSShape* current = summary;
        QSet<const LMTSShape*> seen { summary };
        for (int step = 0; step <= kMaxTreeDepth; ++step) {
            QVector<LMTSShape*> children;
            current->tsSubLevelShapes(children, false, true, true);
            if (children.isEmpty() || seen.contains(children.last()))
                return current;
            current = children.last();
            seen.insert(current);
            if (LMTSShape* found = current->recurseOutermostSummarySubImpl(depth + 1))
                return found;
        }
        return current;
    }
    return nullptr;
}

LMTSShape* LMTSShape::lastSubFromLowestLevel()
{
    LMTSShape* current = this;
    QSet<const LMTSShape*> seen { this };
    for (int step = 0; step <= kMaxTreeDepth; ++step) {
        QVector<LMTSShape*> elements;
        current->tsSubShapesWithCallout2(elements, false, 0, true);
        if (elements.isEmpty())
            return current;
        LMTSShape* last = elements.last();
        if (LMTSShape* found = last->recurseOutermostSummarySub())
            return found;
        if (seen.contains(last))
            return current;
        seen.insert(last);
        current = last;
    }
    return current;
}

int LMTSShape::getLayerNum(LMTSShape* topic)
{
    LMTSShape* current = topic ? topic : this;
    int steps = 0;
    QSet<const LMTSShape*> seen { current };
    while (LMTSShape* parent = current->superTSShape()) {
        if (seen.contains(parent) || steps > kMaxTreeDepth)
            break;
        seen.insert(parent);
        current = parent;
        ++steps;
    }
    return current->m_type == kTypeFloating ? -1 : steps;
}

LMTSShape* LMTSShape::getTopShape()
{
    LMTSShape* current = this;
    QSet<const LMTSShape*> seen { this };
    while (LMTSShape* parent = current->superTSShape()) {
        if (seen.contains(parent) || seen.size() > kMaxTreeDepth)
            break;
        seen.insert(parent);
        current = parent;
    }
    return current;
}

LMTSShape* LMTSShape::topByDiffDirectionBranch()
{
    LMTSShape* current = this;
    QSet<const LMTSShape*> seen { this };
    while (LMTSShape* parent = current->superTSShape()) {
        if (seen.contains(parent) || seen.size() > kMaxTreeDepth)
            break;
        switch (parent->m_layout) {
        case 3:
        case 8:
        case 9:
        case 11:
        case 12:
        case 15:
        case 16:
        case 23:
        case 24:
            return parent;
        default:
            break;
        }
        seen.insert(parent);
        current = parent;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Callouts

void LMTSShape::addCallout(LMCallout* callout)
{
    if (!callout || m_calloutIds.contains(callout->getID()))
        return;
    m_calloutIds.append(callout->getID());
    callout->setFromShape(this);
}

void LMTSShape::addCallouts(const QVector<LMCallout*>& callouts)
{
    for (LMCallout* callout : callouts) {
        if (!callout)
            continue;
        if (!m_calloutIds.contains(callout->getID()))
            m_calloutIds.append(callout->getID());
        callout->setFromShape(this);
    }
}

void LMTSShape::removeCallout(LMCallout* callout)
{
    if (!callout)
        return;
    const int index = m_calloutIds.indexOf(callout->getID());
    if (index >= 0)
        m_calloutIds.remove(index);
}

int LMTSShape::indexInCallouts(LMCallout* callout) const
{
    return callout ? m_calloutIds.indexOf(callout->getID()) : -1;
}

LMCallout* LMTSShape::calloutAt(int index) const
{
    if (!m_page || index < 0 || index >= m_calloutIds.size())
        return nullptr;
    const unsigned int id = m_calloutIds.at(index);
    return id ? m_page->getCalloutByID(id) : nullptr;
}

int LMTSShape::calloutsCount()
{
    QVector<LMCallout*> callouts;
    calloutsAll(callouts, true, false);
    return callouts.size();
}

void LMTSShape::calloutsAll(QVector<LMCallout*>& out, bool nested, bool withSubTopics)
{
    calloutsAllImpl(out, nested, withSubTopics, 0);
}

// A child that lists its parent as its own child is the cycle the design
// reports; longer loops end at the current path and at the depth limit,
// and are reported the same way.
void LMTSShape::calloutsAllImpl(QVector<LMCallout*>& out, bool nested, bool withSubTopics, int depth)
{
    if (!m_page)
        return;
    PathGuard path(this, kPathCallouts);
    if (!path.entered() || depth > kMaxTreeDepth) {
        LMPage::s_hasCycleError = true;
        RuningLog::errorLog(QStringLiteral("ERROR: 主题存在环状死循环结构"));
        return;
    }
    for (unsigned int id : m_calloutIds) {
        LMCallout* callout = id ? m_page->getCalloutByID(id) : nullptr;
        if (!callout)
            continue;
        out.append(callout);
        if (nested)
            callout->calloutsAllImpl(out, true, withSubTopics, depth + 1);
    }
    if (!nested || !withSubTopics)
        return;
    for (unsigned int id : m_subShapeIDs) {
        LMTSShape* child = id ? m_page->getTSShapeByID(id) : nullptr;
        if (!child)
            continue;
        if (child->m_subShapeIDs.contains(m_id)) {
            LMPage::s_hasCycleError = true;
            RuningLog::errorLog(QStringLiteral("ERROR: 主题存在环状死循环结构"));
            return;
        }
        child->calloutsAllImpl(out, true, true, depth + 1);
    }
}

void LMTSShape::subCalloutsAll(QVector<LMCallout*>& out, bool skipOwn)
{
    subCalloutsAllImpl(out, skipOwn, 0);
}

void LMTSShape::subCalloutsAllImpl(QVector<LMCallout*>& out, bool skipOwn, int depth)
{
    if (!m_page || depth > kMaxTreeDepth)
        return;
    PathGuard path(this, kPathSubCallouts);
    if (!path.entered())
        return;
    if (!skipOwn) {
        for (unsigned int id : m_calloutIds) {
            LMCallout* callout = id ? m_page->getCalloutByID(id) : nullptr;
            if (!callout)
                continue;
            out.append(callout);
            callout->subCalloutsAllImpl(out, false, depth + 1);
        }
    }
    for (unsigned int id : m_subShapeIDs) {
        LMTSShape* child = id ? m_page->getTSShapeByID(id) : nullptr;
        if (!child)
            continue;
        QVector<LMCallout*> own;
        child->calloutsAll(own, false, true);
        for (LMCallout* callout : own) {
            out.append(callout);
            callout->subCalloutsAllImpl(out, false, depth + 1);
        }
    }
}

// ---------------------------------------------------------------------------
// Boundaries and summaries

LMBoundary* LMTSShape::boundary() const
{
    return m_page && m_boundaryId ? m_page->getBoundaryByID(m_boundaryId) : nullptr;
}

void LMTSShape::allBoundaries(QVector<LMBoundary*>& out)
{
    if (!m_page)
        return;
    // The page keeps its boundaries at the front of its children.
    for (LMObject* child : m_page->children()) {
        LMBoundary* boundary = child ? child->objToBoundary() : nullptr;
        if (!boundary)
            break;
        if (boundary->containShape(this))
            out.prepend(boundary);
    }
}

void LMTSShape::allBoundaryIDs(QVector<unsigned int>& out)
{
    QVector<LMBoundary*> boundaries;
    allBoundaries(boundaries);
    for (LMBoundary* boundary : boundaries)
        out.append(boundary->getID());
}

void LMTSShape::tsSubBoundaries(QVector<LMBoundary*>& out, bool withBranch, bool skipHidden)
{
    if (!m_page)
        return;
    QVector<LMTSShape*> candidates { this };
    if (withBranch)
        tsSubShapesWithCallout2(candidates, true, 3, skipHidden);
    for (LMTSShape* candidate : candidates) {
        for (LMObject* child : m_page->children()) {
            LMBoundary* boundary = child ? child->objToBoundary() : nullptr;
            if (!boundary)
                break;
            if (boundary->containShapeID(candidate->getID()))
                appendOnce(out, boundary);
        }
    }
}

int LMTSShape::boundarysCount()
{
    QVector<LMBoundary*> boundaries;
    tsSubBoundaries(boundaries, false, true);
    return boundaries.size();
}

bool LMTSShape::isTopOfSameBound(LMTSShape* other)
{
    if (!other)
        return false;
    QVector<LMBoundary*> boundaries;
    other->allBoundaries(boundaries);
    for (LMBoundary* boundary : boundaries) {
        if (boundary->isInTopShapes(this) && boundary->isInTopShapes(other))
            return true;
    }
    return false;
}

void LMTSShape::allSummaryTopics(QVector<LMTSShape*>& out, bool visibleOnly)
{
    if (!m_page || m_boundaryId == 0)
        return;
    QVector<LMBoundary*> boundaries;
    allBoundaries(boundaries);
    for (LMBoundary* boundary : boundaries) {
        LMTSShape* summary = boundary->subTSShapeAlone();
        if (!summary || (visibleOnly && summary->isHidden(false)))
            continue;
        appendOnce(out, summary);
    }
}

void LMTSShape::boundariesBetweenPreAndNext(LMTSShape* newParent, QVector<LMBoundary*>& out)
{
    if (!m_page || !newParent)
        return;
    LMTSShape* previous = newParent->prevSubTSShape(m_id, false);
    LMTSShape* next = newParent->nextSubTSShape(m_id, false);
    if (!previous || !next)
        return;
    QVector<LMBoundary*> before;
    QVector<LMBoundary*> after;
    previous->allBoundaries(before);
    next->allBoundaries(after);
    for (LMBoundary* boundary : before) {
        if (after.contains(boundary))
            out.append(boundary);
    }
}

// A boundary whose top topics all move together (they are all selected)
// keeps them; one the topic alone leaves lets it go.
void LMTSShape::removeFromAllBoundaries()
{
    LMView* view = m_page ? m_page->getView() : nullptr;
    const LMMultiSel* selection = view && view->m_curSelObj ? view->m_curSelObj->objToMultiSel() : nullptr;
    QVector<LMBoundary*> boundaries;
    allBoundaries(boundaries);
    for (LMBoundary* boundary : boundaries) {
        if (boundary->isOnlyTopShape(this))
            continue;
        if (selection && boundary->isInTopShapes(this)) {
            bool allSelected = true;
            for (LMTSShape* top : boundary->topShapes()) {
                if (!selection->subObjs().contains(top)) {
                    allSelected = false;
                    break;
                }
            }
            if (allSelected)
                continue;
        }
        boundary->removeFromBoundary(this, true);
    }
}

// True when a boundary of the wanted kinds has this topic as its single top
// topic.
bool LMTSShape::singleTopOf(bool summaries, bool boundaries)
{
    QVector<LMBoundary*> list;
    allBoundaries(list);
    for (LMBoundary* boundary : list) {
        const bool summary = boundary->isSummary();
        if (((summary && summaries) || (!summary && boundaries)) && boundary->isOnlyTopShape(this))
            return true;
    }
    return false;
}

bool LMTSShape::isCanAddBoundary()
{
    return m_type != kTypeMainIdea && !singleTopOf(true, true);
}

bool LMTSShape::aviableToAddBoundary()
{
    return m_type != kTypeMainIdea && !singleTopOf(false, true);
}

bool LMTSShape::aviableToAddSummary()
{
    return m_type != kTypeMainIdea && !singleTopOf(true, false);
}

void LMTSShape::allBackupItems(QVector<LMItem*>& out, LMItem* item)
{
    if (!item)
        return;
    auto withCallouts = [&out](LMTSShape* topic) {
        out.append(topic);
        QVector<LMCallout*> callouts;
        topic->calloutsAll(callouts, false, true);
        for (LMCallout* callout : callouts)
            out.append(callout);
    };
    if (LMTSShape* topic = item->objToTSShape()) {
        LMCallout* callout = topic->objToCallout();
        if (callout && callout->m_superID == 0) {
            if (LMShape* from = callout->fromShape())
                out.append(from);
        }
        withCallouts(topic);
        return;
    }
    if (LMMultiSel* selection = item->objToMultiSel()) {
        for (LMItem* selected : selection->subObjs()) {
            if (LMTSShape* topic = selected ? selected->objToTSShape() : nullptr)
                withCallouts(topic);
        }
    }
}

// ---------------------------------------------------------------------------
// Repair of damaged trees

bool LMTSShape::repairTreeCycles(LMPage* page)
{
    if (!page)
        return false;
    bool repaired = false;
    QHash<unsigned int, unsigned int> claimedBy;
    QVector<LMTSShape*> topics;
    for (LMObject* child : page->children()) {
        if (LMTSShape* topic = child ? child->objToTSShape() : nullptr)
            topics.append(topic);
    }
    // A child claimed by a second parent, or by itself, is dropped from that
    // parent's list; each topic then has at most one parent by list.
    for (LMTSShape* topic : topics) {
        QVector<unsigned int> kept;
        for (unsigned int id : topic->m_subShapeIDs) {
            LMShape* shape = id ? page->getShapeByID(id) : nullptr;
            if (!shape || !shape->objToTSShape()) {
                kept.append(id);
                continue;
            }
            if (id == topic->getID() || (claimedBy.contains(id) && claimedBy.value(id) != topic->getID())) {
                repaired = true;
                continue;
            }
            claimedBy.insert(id, topic->getID());
            kept.append(id);
        }
        topic->m_subShapeIDs = kept;
    }
    // With one parent each, a loop is a ring of topics none of which is
    // reached from a root; climbing from any topic of the ring comes back
    // to it. The ring is cut at the topic where the climb closes.
    for (LMTSShape* topic : topics) {
        QSet<unsigned int> seen;
        unsigned int current = topic->getID();
        while (current != 0 && !seen.contains(current)) {
            seen.insert(current);
            current = claimedBy.value(current, 0);
        }
        if (current == 0)
            continue;
        const unsigned int parentID = claimedBy.value(current, 0);
        LMTSShape* parent = parentID ? page->getTSShapeByID(parentID) : nullptr;
        LMTSShape* looped = page->getTSShapeByID(current);
        if (parent)
            parent->removeSubShapeID(current);
        if (looped && looped->m_superID == parentID)
            looped->m_superID = 0;
        claimedBy.remove(current);
        repaired = true;
    }
    if (repaired)
        LMPage::s_hasCycleError = true;
    return repaired;
}
