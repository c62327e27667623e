#include "lmshape.h"

#include "actionmanager.h"

#include "lmboundary.h"
#include "lmcallout.h"
#include "lmpage.h"
#include "lmrelatconnector.h"
#include "lmtsconnector.h"
#include "lmtsshape.h"
#include "lmview.h"
#include "undoitemdata.h"

#include "lmpathseglist.h"
#include "runinglog.h"
#include "xmlparser.h"

#include <QDomDocument>
#include <QDomElement>
#include <QMutexLocker>
#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>

std::mutex LMShape::s_handDrawnCacheMutex;

namespace {
// Depth of the recursive walk under way on this thread; see kMaxTreeDepth.
thread_local int s_walkDepth = 0;

class WalkGuard
{
public:
    WalkGuard() { ++s_walkDepth; }
    ~WalkGuard() { --s_walkDepth; }
    bool tooDeep() const { return s_walkDepth > LMShape::kMaxTreeDepth; }
};

void logCutWalk(const char* function)
{
    RuningLog::warning(RuningLog::formatLogMsg(
        QString(), function, QString(), "topic tree too deep or looping; walk cut short"));
}

QString joinIDs(const QVector<unsigned int>& ids)
{
    QStringList parts;
    parts.reserve(ids.size());
    for (unsigned int id : ids)
        parts.append(QString::number(id));
    return parts.join(QLatin1Char(';'));
}

// An ID list as written in "V": one trailing ";" is tolerated. An empty text
// leaves the list as it was. A list never names an ID twice.
void readIDList(const QString& text, QVector<unsigned int>& list)
{
    if (text.isEmpty())
        return;
    QString body = text;
    if (body.endsWith(QLatin1Char(';')))
        body.chop(1);
    const QStringList parts = body.split(QLatin1Char(';'));
    QVector<unsigned int> ids;
    ids.reserve(parts.size());
    QSet<unsigned int> seen;
    for (const QString& part : parts) {
        const unsigned int id = part.toUInt();
        if (seen.contains(id))
            continue;
        seen.insert(id);
        ids.append(id);
    }
    list = ids;
}

void appendSimple(QDomElement& parent, const QString& name, const QString& value)
{
    QDomElement child = parent.ownerDocument().createElement(name);
    child.setAttribute(QStringLiteral("V"), value);
    parent.appendChild(child);
}

bool isAttached(unsigned int type)
{
    return type == kTypeSummaryTopic || type == kTypeCallout;
}
} // namespace

LMShape::LMShape()
    : LMShape(kTypeShape)
{
}

LMShape::LMShape(unsigned int type)
    : LMItem(type)
{
    init();
}

LMShape::~LMShape()
{
    RoughGenerator::forgetShape(this);
    clearGeoms();
}

void LMShape::init()
{
    m_togglerID = 0;
    m_drillerID = 0;
    m_superID = 0;
    m_toSuperID = 0;
    m_geometries.clear();
    m_shapeStyle = m_type == kTypeSubTopic ? 5 : 1;
    m_styleMask = 0;
}

void LMShape::clearGeoms()
{
    qDeleteAll(m_geometries);
    m_geometries.clear();
}

void LMShape::appendGeometry(LMPathSegList* geometry)
{
    if (geometry)
        m_geometries.append(geometry);
}

LMObject* LMShape::clone(int flags)
{
    LMShape* copy = new LMShape(m_type);
    copy->assign(*this, unsigned(flags));
    return copy;
}

void LMShape::assign(const LMObject& other, unsigned int flags)
{
    LMItem::assign(other, flags);
    const LMShape* shape = other.objToShape();
    if (!shape || shape == this)
        return;
    m_togglerID = shape->m_togglerID;
    m_drillerID = shape->m_drillerID;
    m_superID = shape->m_superID;
    m_toSuperID = shape->m_toSuperID;
    m_subShapeIDs = shape->m_subShapeIDs;
    m_relationToIDs = shape->m_relationToIDs;
    m_relationFromIDs = shape->m_relationFromIDs;
    m_shapeStyle = shape->m_shapeStyle;
    m_styleMask = shape->m_styleMask;
    if (flags & kCloneTransform) {
        clearGeoms();
        for (const LMPathSegList* geometry : shape->m_geometries) {
            if (geometry)
                m_geometries.append(geometry->clone());
        }
        getHandDrawnPathRealTime();
    }
}

QRectF LMShape::handDrawnBounds() const
{
    QMutexLocker lock(&m_hdLock);
    return m_handDrawnPath.boundingRect();
}

void LMShape::setHandDrawnPath(const QPainterPath& path)
{
    QMutexLocker lock(&m_hdLock);
    m_handDrawnPath = path;
}

QPainterPath LMShape::handDrawnPath() const
{
    QMutexLocker lock(&m_hdLock);
    return m_handDrawnPath;
}

QPainterPath LMShape::preHandDrawnPath() const
{
    QMutexLocker lock(&m_hdLock);
    return m_preHandDrawnPath;
}

// ---------------------------------------------------------------------------
// Lookups

int LMShape::climbLimit() const
{
    return m_page ? m_page->objectCount() + 1 : 0;
}

LMShape* LMShape::lookupShape(unsigned int id) const
{
    return (m_page && id != 0) ? m_page->getShapeByID(id) : nullptr;
}

LMShape* LMShape::superShape() const
{
    LMShape* parent = lookupShape(m_superID);
    return parent == this ? nullptr : parent;
}

LMTSShape* LMShape::superTSShape() const
{
    if (!m_page || m_superID == 0)
        return nullptr;
    LMTSShape* parent = m_page->getTSShapeByID(m_superID);
    return parent == this ? nullptr : parent;
}

LMTSConnector* LMShape::toSuperConnector() const
{
    return (m_page && m_toSuperID != 0) ? m_page->getTSConnectorByID(m_toSuperID) : nullptr;
}

LMBoundary* LMShape::superBoundary() const
{
    return (m_page && m_superID != 0) ? m_page->getBoundaryByID(m_superID) : nullptr;
}

int LMShape::indexInSuper(LMShape* parent)
{
    if (!m_page)
        return -1;
    if (!parent) {
        parent = lookupShape(m_superID);
        if (!parent || parent == this)
            return -1;
    }
    return parent->m_subShapeIDs.indexOf(m_id);
}

unsigned int LMShape::superSubNum(bool leftOnly) const
{
    LMTSShape* parent = superTSShape();
    if (!parent)
        return 0;
    if (!leftOnly)
        return unsigned(parent->m_subShapeIDs.size());
    QVector<LMTSShape*> children;
    parent->tsSubLevelShapes(children, false, true, false);
    const QRectF outline = parent->getOutline(false, false);
    const double middle = outline.left() + outline.width() / 2;
    unsigned int count = 0;
    for (LMTSShape* child : children) {
        if (child->m_pinX.m_value < middle)
            ++count;
    }
    return count;
}

// ---------------------------------------------------------------------------
// Children

unsigned int LMShape::subShapeNum(bool collapsedAsNone) const
{
    if (collapsedAsNone) {
        if (const LMTSShape* topic = objToTSShape()) {
            if (topic->m_toggler)
                return 0;
        }
    }
    return unsigned(m_subShapeIDs.size());
}

void LMShape::subShapes(QVector<LMShape*>& out, bool recursive, bool withConnectors, bool reverse) const
{
    if (!m_page)
        return;
    QSet<const LMShape*> present;
    for (LMShape* shape : out)
        present.insert(shape);
    QSet<const LMShape*> visited;
    visited.insert(this);
    subShapesImpl(out, present, visited, recursive, withConnectors, reverse, 0);
}

void LMShape::subShapesImpl(QVector<LMShape*>& out, QSet<const LMShape*>& present,
    QSet<const LMShape*>& visited, bool recursive, bool withConnectors, bool reverse, int depth) const
{
    if (depth > kMaxTreeDepth) {
        logCutWalk("LMShape::subShapes");
        return;
    }
    const int count = m_subShapeIDs.size();
    for (int k = 0; k < count; ++k) {
        const unsigned int id = m_subShapeIDs.at(reverse ? count - 1 - k : k);
        LMShape* child = lookupShape(id);
        if (!child || child->hasOpeFlag(kOpeMoving))
            continue;
        if (withConnectors) {
            LMShape* connector = lookupShape(child->m_toSuperID);
            if (connector && !present.contains(connector)) {
                out.append(connector);
                present.insert(connector);
            }
        }
        if (!present.contains(child)) {
            out.append(child);
            present.insert(child);
        }
        if (recursive && !visited.contains(child)) {
            visited.insert(child);
            child->subShapesImpl(out, present, visited, true, withConnectors, reverse, depth + 1);
        }
    }
}

LMTSConnector* LMShape::firstSubConnector() const
{
    if (!m_page)
        return nullptr;
    for (unsigned int id : m_subShapeIDs) {
        LMShape* child = lookupShape(id);
        if (!child || child->hasOpeFlag(kOpeMoving))
            continue;
        LMShape* connector = lookupShape(child->m_toSuperID);
        if (LMTSConnector* branch = connector ? connector->objToTSConnector() : nullptr)
            return branch;
    }
    return nullptr;
}

LMTSShape* LMShape::firstSubTSShape(bool skipHidden) const
{
    if (!m_page)
        return nullptr;
    for (unsigned int id : m_subShapeIDs) {
        LMTSShape* child = id ? m_page->getTSShapeByID(id) : nullptr;
        if (child && !(skipHidden && child->isHidden(false)))
            return child;
    }
    return nullptr;
}

LMTSShape* LMShape::lastSubTSShape(bool skipHidden) const
{
    if (!m_page)
        return nullptr;
    for (int i = m_subShapeIDs.size() - 1; i >= 0; --i) {
        const unsigned int id = m_subShapeIDs.at(i);
        LMTSShape* child = id ? m_page->getTSShapeByID(id) : nullptr;
        if (child && !(skipHidden && child->isHidden(false)))
            return child;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Siblings

unsigned int LMShape::prevSubID(unsigned int childID, bool keepMoving) const
{
    if (childID == 0 || !m_page)
        return 0;
    const int index = m_subShapeIDs.indexOf(childID);
    if (index <= 0)
        return 0;
    if (keepMoving)
        return m_subShapeIDs.at(index - 1);
    for (int i = index - 1; i >= 0; --i) {
        const unsigned int id = m_subShapeIDs.at(i);
        LMShape* shape = lookupShape(id);
        if (!shape || !shape->hasOpeFlag(kOpeMoving))
            return id;
    }
    return 0;
}

unsigned int LMShape::nextSubID(unsigned int childID, bool keepMoving) const
{
    if (childID == 0 || !m_page)
        return 0;
    // An ID that is not a child stands before the first child.
    const int index = m_subShapeIDs.indexOf(childID);
    if (index >= 0 && index == m_subShapeIDs.size() - 1)
        return 0;
    const int start = index + 1;
    if (start >= m_subShapeIDs.size())
        return 0;
    if (keepMoving)
        return m_subShapeIDs.at(start);
    for (int i = start; i < m_subShapeIDs.size(); ++i) {
        const unsigned int id = m_subShapeIDs.at(i);
        LMShape* shape = lookupShape(id);
        if (!shape || !shape->hasOpeFlag(kOpeMoving))
            return id;
    }
    return 0;
}

LMShape* LMShape::prevSubShape(unsigned int childID, bool skipHidden) const
{
    if (childID == 0 || !m_page)
        return nullptr;
    const int index = m_subShapeIDs.indexOf(childID);
    if (index <= 0)
        return nullptr;
    if (!skipHidden)
        return lookupShape(m_subShapeIDs.at(index - 1));
    for (int i = index - 1; i >= 0; --i) {
        LMShape* shape = lookupShape(m_subShapeIDs.at(i));
        if (shape && !shape->isHidden(false))
            return shape;
    }
    return nullptr;
}

LMShape* LMShape::nextSubShape(unsigned int childID, bool skipHidden) const
{
    if (childID == 0 || !m_page)
        return nullptr;
    const int index = m_subShapeIDs.indexOf(childID);
    if (index >= 0 && index == m_subShapeIDs.size() - 1)
        return nullptr;
    const int start = index + 1;
    if (start >= m_subShapeIDs.size())
        return nullptr;
    if (!skipHidden)
        return lookupShape(m_subShapeIDs.at(start));
    for (int i = start; i < m_subShapeIDs.size(); ++i) {
        LMShape* shape = lookupShape(m_subShapeIDs.at(i));
        if (shape && !shape->isHidden(false))
            return shape;
    }
    return nullptr;
}

LMTSShape* LMShape::prevSubTSShape(unsigned int childID, bool skipHidden) const
{
    LMShape* shape = prevSubShape(childID, skipHidden);
    return shape ? shape->objToTSShape() : nullptr;
}

LMTSShape* LMShape::nextSubTSShape(unsigned int childID, bool skipHidden) const
{
    LMShape* shape = nextSubShape(childID, skipHidden);
    return shape ? shape->objToTSShape() : nullptr;
}

// ---------------------------------------------------------------------------
// Top of the branch

LMShape* LMShape::topLevelShape(bool stopAtHidden)
{
    LMShape* shape = this;
    const int limit = climbLimit();
    for (int step = 0; step <= limit; ++step) {
        if (shape->m_superID == 0 || isAttached(shape->m_type) || !shape->m_page)
            return shape;
        LMTSShape* parent = shape->m_page->getTSShapeByID(shape->m_superID);
        if (!parent || parent == shape)
            return shape;
        if (stopAtHidden && parent->isHidden(false))
            return shape;
        shape = parent;
    }
    logCutWalk("LMShape::topLevelShape");
    return shape;
}

LMTSShape* LMShape::topLevelTSShape(bool stopAtHidden)
{
    LMShape* top = topLevelShape(stopAtHidden);
    return top ? top->objToTSShape() : nullptr;
}

LMTSShape* LMShape::topLevelTSShape2(bool stopAtHidden)
{
    LMShape* shape = this;
    const int limit = climbLimit();
    for (int step = 0; step <= limit; ++step) {
        LMShape* next = nullptr;
        if (isAttached(shape->m_type) && shape->m_superID != 0) {
            LMBoundary* boundary = shape->m_page ? shape->m_page->getBoundaryByID(shape->m_superID) : nullptr;
            next = boundary ? boundary->refTSShape(false) : nullptr;
        } else if (shape->m_type == kTypeCallout) {
            if (LMCallout* callout = shape->objToCallout())
                next = callout->fromShape();
        }
        if (!next) {
            if (shape->m_superID == 0 || !shape->m_page)
                break;
            next = shape->m_page->getShapeByID(shape->m_superID);
        }
        if (!next || next == shape)
            break;
        if (stopAtHidden && next->isHidden(false))
            break;
        shape = next;
    }
    return shape->objToTSShape();
}

unsigned int LMShape::themeLayout()
{
    LMShape* top = topLevelShape(true);
    LMTSShape* topic = top ? top->objToTSShape() : nullptr;
    return topic ? topic->m_layout : 0;
}

// ---------------------------------------------------------------------------
// Editing the child list

void LMShape::addSubShape(LMShape* child, int refID, bool after)
{
    if (!child)
        return;
    const unsigned int id = child->m_id;
    if (m_subShapeIDs.contains(id))
        return;
    if (m_subShapeIDs.isEmpty() || refID == -1) {
        m_subShapeIDs.append(id);
    } else if (refID == 0 || unsigned(refID) == m_id) {
        m_subShapeIDs.prepend(id);
    } else {
        const int position = m_subShapeIDs.indexOf(unsigned(refID));
        if (position >= 0)
            m_subShapeIDs.insert(after ? position + 1 : position, id);
        else if (after)
            m_subShapeIDs.append(id);
        else
            m_subShapeIDs.prepend(id);
    }
    child->m_superID = m_id;
}

void LMShape::removeSubShapeID(unsigned int id)
{
    if (id == 0)
        return;
    const int index = m_subShapeIDs.indexOf(id);
    if (index >= 0)
        m_subShapeIDs.remove(index);
}

void LMShape::removeSubShape(LMShape* child)
{
    if (child)
        removeSubShapeID(child->m_id);
}

void LMShape::switchShapeId(unsigned int first, unsigned int second)
{
    const int a = m_subShapeIDs.indexOf(first);
    const int b = m_subShapeIDs.indexOf(second);
    if (a >= 0 && b >= 0)
        std::swap(m_subShapeIDs[a], m_subShapeIDs[b]);
}

// Links among pasted objects are rewritten to their new IDs. A link to an
// object that was not pasted with them (the ID is no key of a non-empty map)
// is dropped: kept, it would name an object of the original (its parent,
// its toggler, its relationship lines), and deleting or collapsing the copy
// would reach the original.
void LMShape::replaceParseIDs(bool recursive)
{
    const QHash<unsigned int, unsigned int>& map = LMPage::s_mapIDs;
    const bool dropUnknown = !map.isEmpty();
    auto mappedOrZero = [&map, dropUnknown](unsigned int& id) {
        auto it = map.constFind(id);
        if (it != map.constEnd())
            id = it.value();
        else if (dropUnknown)
            id = 0;
    };
    auto mapList = [&map, dropUnknown](QVector<unsigned int>& ids) {
        QVector<unsigned int> kept;
        kept.reserve(ids.size());
        for (unsigned int id : ids) {
            auto it = map.constFind(id);
            if (it != map.constEnd())
                kept.append(it.value());
            else if (!dropUnknown)
                kept.append(id);
        }
        ids = kept;
    };
    for (unsigned int* id : { &m_togglerID, &m_drillerID, &m_superID, &m_toSuperID }) {
        if (*id != 0)
            mappedOrZero(*id);
    }
    mapList(m_subShapeIDs);
    mapList(m_relationToIDs);
    mapList(m_relationFromIDs);

    if (LMRelatConnector* line = objToRelatConnector()) {
        if (line->fromShapeID != 0)
            mappedOrZero(line->fromShapeID);
        if (line->toShapeID != 0)
            mappedOrZero(line->toShapeID);
    }
    if (LMBoundary* boundary = objToBoundary()) {
        // Old and new IDs are collected first, so that an ID that is both an
        // old and a new value is not lost.
        QSet<unsigned int> oldIDs;
        QSet<unsigned int> newIDs;
        for (unsigned int id : boundary->m_shapeIDs) {
            auto it = map.constFind(id);
            if (it != map.constEnd()) {
                oldIDs.insert(id);
                newIDs.insert(it.value());
            } else if (dropUnknown) {
                oldIDs.insert(id);
            }
        }
        boundary->m_shapeIDs.subtract(oldIDs);
        boundary->m_shapeIDs.unite(newIDs);
        boundary->m_topShapes.clear();
    }
    if (LMCallout* callout = objToCallout()) {
        if (callout->m_fromID != 0) {
            auto it = map.constFind(callout->m_fromID);
            if (it != map.constEnd())
                callout->m_fromID = it.value();
            else if (LMView::s_copiedPage && LMView::s_copiedPage != m_page && !map.isEmpty())
                callout->m_fromID = 0;
        }
    }
    if (LMTSShape* topic = objToTSShape()) {
        if (topic->m_boundaryId != 0)
            topic->m_boundaryId = map.value(topic->m_boundaryId, 0);
        mapList(topic->m_calloutIds);
    }
    if (!recursive)
        return;
    WalkGuard guard;
    if (guard.tooDeep())
        return;
    for (LMObject* child : m_children) {
        if (LMShape* shape = child ? child->objToShape() : nullptr)
            shape->replaceParseIDs(true);
    }
}

// ---------------------------------------------------------------------------
// Branch collections

void LMShape::allBranchShapesIn(bool skipParentConnector, bool innerRelationsOnly)
{
    if (!m_page || hasOpeFlag(kOpeBranchMark))
        return;
    WalkGuard guard;
    if (guard.tooDeep()) {
        logCutWalk("LMShape::allBranchShapesIn");
        return;
    }
    addOpeFlag(kOpeBranchMark, false);
    if (!skipParentConnector) {
        LMShape* connector = lookupShape(m_toSuperID);
        if (connector && !connector->hasOpeFlag(kOpeBranchMark))
            connector->addOpeFlag(kOpeBranchMark, false);
    }
    auto markLines = [&](const QVector<unsigned int>& ids, bool outgoing) {
        for (unsigned int id : ids) {
            LMRelatConnector* line = id ? m_page->getRelatConnectorByID(id) : nullptr;
            if (!line || line->hasOpeFlag(kOpeBranchMark) || line->m_shapeStyle == 105)
                continue;
            if (innerRelationsOnly) {
                LMShape* other = lookupShape(outgoing ? line->toShapeID : line->fromShapeID);
                if (!other || !other->hasOpeFlag(kOpeBranchMark))
                    continue;
            }
            line->addOpeFlag(kOpeBranchMark, false);
        }
    };
    markLines(m_relationToIDs, true);
    markLines(m_relationFromIDs, false);
    for (unsigned int id : m_subShapeIDs) {
        if (LMShape* child = lookupShape(id))
            child->allBranchShapesIn(false, innerRelationsOnly);
    }
}

void LMShape::collectMarked(QVector<LMShape*>& out)
{
    for (LMObject* child : m_page->children()) {
        LMShape* shape = child ? child->objToShape() : nullptr;
        if (shape && shape->hasOpeFlag(kOpeBranchMark))
            out.append(shape);
    }
}

void LMShape::allBranchShapes(QVector<LMShape*>& out, bool withParentConnectorForFish, bool keepMarks)
{
    if (!m_page)
        return;
    const bool skip = !(withParentConnectorForFish && isFish());
    allBranchShapesIn(skip, true);
    collectMarked(out);
    if (keepMarks)
        return;
    for (LMShape* shape : out)
        shape->removeOpeFlag(kOpeBranchMark, false);
}

void LMShape::allBranchShapesForDelete(QVector<LMItem*>& out)
{
    if (!m_page)
        return;
    allBranchShapesIn(false, false);
    QVector<LMShape*> marked;
    collectMarked(marked);
    for (LMShape* shape : marked)
        out.append(shape);
    for (LMItem* item : out)
        item->removeOpeFlag(kOpeBranchMark, false);
}

// ---------------------------------------------------------------------------
// Relationship lines

void LMShape::addRelationTo(unsigned int id)
{
    if (id != 0 && !m_relationToIDs.contains(id))
        m_relationToIDs.append(id);
}

void LMShape::addRelationFrom(unsigned int id)
{
    if (id != 0 && !m_relationFromIDs.contains(id))
        m_relationFromIDs.append(id);
}

void LMShape::removeRelatTo(unsigned int id)
{
    const int index = m_relationToIDs.indexOf(id);
    if (index >= 0)
        m_relationToIDs.remove(index);
}

void LMShape::removeRelatFrom(unsigned int id)
{
    const int index = m_relationFromIDs.indexOf(id);
    if (index >= 0)
        m_relationFromIDs.remove(index);
}

bool LMShape::isExsitRelation(unsigned int shapeID) const
{
    if (!m_page)
        return false;
    for (unsigned int id : m_relationToIDs) {
        LMRelatConnector* line = id ? m_page->getRelatConnectorByID(id) : nullptr;
        if (line && line->toShapeID == shapeID)
            return true;
    }
    return false;
}

bool LMShape::isExsitRelation(LMShape* other) const
{
    return other && isExsitRelation(other->m_id);
}

bool LMShape::isExsitRelationFrom(unsigned int shapeID) const
{
    if (!m_page)
        return false;
    for (unsigned int id : m_relationFromIDs) {
        LMRelatConnector* line = id ? m_page->getRelatConnectorByID(id) : nullptr;
        if (line && line->fromShapeID == shapeID)
            return true;
    }
    return false;
}

bool LMShape::isExsitRelationFrom(LMShape* other) const
{
    return other && isExsitRelationFrom(other->m_id);
}

LMRelatConnector* LMShape::relationForShape(LMShape* other, bool incoming) const
{
    if (!other || !m_page)
        return nullptr;
    for (unsigned int id : incoming ? m_relationFromIDs : m_relationToIDs) {
        LMRelatConnector* line = id ? m_page->getRelatConnectorByID(id) : nullptr;
        if (line && (incoming ? line->fromShapeID : line->toShapeID) == other->m_id)
            return line;
    }
    return nullptr;
}

void LMShape::relationShapes(QVector<LMShape*>& out, bool withLines) const
{
    if (!m_page)
        return;
    for (unsigned int id : m_relationToIDs) {
        LMRelatConnector* line = id ? m_page->getRelatConnectorByID(id) : nullptr;
        if (!line)
            continue;
        if (withLines)
            out.append(line);
        if (LMShape* end = lookupShape(line->toShapeID))
            out.append(end);
    }
    for (unsigned int id : m_relationFromIDs) {
        LMRelatConnector* line = id ? m_page->getRelatConnectorByID(id) : nullptr;
        if (!line)
            continue;
        if (withLines)
            out.append(line);
        if (LMShape* begin = lookupShape(line->fromShapeID))
            out.append(begin);
    }
}

void LMShape::allMyRelations(QVector<LMShape*>& out) const
{
    if (!m_page)
        return;
    for (const QVector<unsigned int>* list : { &m_relationToIDs, &m_relationFromIDs }) {
        for (unsigned int id : *list) {
            if (LMRelatConnector* line = id ? m_page->getRelatConnectorByID(id) : nullptr)
                out.append(line);
        }
    }
}

void LMShape::updateRelationshipPos(bool flag)
{
    if (!m_page)
        return;
    for (unsigned int id : m_relationToIDs) {
        if (LMRelatConnector* line = id ? m_page->getRelatConnectorByID(id) : nullptr)
            line->updateBeginEndPt(this, true, flag);
    }
    for (unsigned int id : m_relationFromIDs) {
        if (LMRelatConnector* line = id ? m_page->getRelatConnectorByID(id) : nullptr)
            line->updateBeginEndPt(this, false, flag);
    }
}

void LMShape::postBuildUpdateRelationship()
{
    if (!m_page)
        return;
    for (unsigned int id : m_relationToIDs) {
        LMRelatConnector* line = id ? m_page->getRelatConnectorByID(id) : nullptr;
        if (line && !line->isHidden(false))
            line->postBuildUpdateRelation(this, true);
    }
    for (unsigned int id : m_relationFromIDs) {
        LMRelatConnector* line = id ? m_page->getRelatConnectorByID(id) : nullptr;
        if (line && !line->isHidden(false))
            line->postBuildUpdateRelation(this, false);
    }
}

void LMShape::postMoveEvent(QPointF point, QPointF delta)
{
    if (!m_page)
        return;
    const QPointF grabOffset = point - delta - topLeft();
    if (changePicturePos(point, grabOffset))
        return;
    if (m_parent != m_page)
        return;
    ActionManager::addChangedItem(this, 2);
    LMItem::postMoveEvent(point, delta);
}

void LMShape::allSameLevelShapes(QVector<LMItem*>& out, int type)
{
    if (!m_page)
        return;
    const int before = out.size();
    if (type < 0) {
        const int depth = levelIndex(false);
        LMShape* top = topLevelShape(false);
        const bool mainTree = !top || top->type() < kTypeFloating;
        for (LMObject* child : m_page->children()) {
            LMTSShape* topic = child ? child->objToTSShape() : nullptr;
            if (!topic || topic->type() < kTypeMainIdea || topic->type() > kTypeSubTopic)
                continue;
            LMShape* topicTop = topic->topLevelShape(false);
            if (!topicTop || (topicTop->type() < kTypeFloating) != mainTree)
                continue;
            if (topic->levelIndex(false) == depth)
                out.append(topic);
        }
    } else {
        for (LMObject* child : m_page->children()) {
            LMItem* item = child ? child->objToItem() : nullptr;
            if (item && item->type() == unsigned(type))
                out.append(item);
        }
    }
    if (out.size() == before)
        out.append(this);
}

void LMShape::move(double dx, double dy, bool flag)
{
    if (objToBoundary())
        return;
    LMItem::move(dx, dy, flag);
    updateRelationshipPos(flag);
}

// ---------------------------------------------------------------------------
// Levels

int LMShape::levelIndex(bool throughAttached)
{
    int count = 0;
    LMShape* shape = this;
    bool through = throughAttached;
    const int limit = climbLimit();
    for (int step = 0; step <= limit; ++step) {
        if (!isAttached(shape->m_type)) {
            LMShape* parent = shape->superShape();
            if (parent && parent->objToTSShape()) {
                ++count;
                shape = parent;
                continue;
            }
            return count;
        }
        if (!through)
            return count;
        if (shape->m_superID != 0) {
            LMBoundary* boundary = shape->m_page ? shape->m_page->getBoundaryByID(shape->m_superID) : nullptr;
            LMTSShape* topic = boundary ? boundary->refTSShape(false) : nullptr;
            if (!topic || topic == shape)
                return count;
            ++count;
            through = true;
            shape = topic;
            continue;
        }
        if (shape->m_type == kTypeSummaryTopic)
            return count;
        LMCallout* callout = shape->objToCallout();
        LMShape* target = callout ? callout->fromShape() : nullptr;
        if (!target || target == shape)
            return count;
        ++count;
        through = true;
        shape = target;
    }
    logCutWalk("LMShape::levelIndex");
    return count;
}

int LMShape::levelIndexSector(bool slide)
{
    int count = 0;
    LMShape* shape = this;
    const int limit = climbLimit();
    for (int step = 0; step <= limit; ++step) {
        if (shape->isLayoutTop(slide))
            return count;
        if (shape->m_superID == 0 || !shape->m_page)
            return count;
        LMTSShape* parent = shape->m_page->getTSShapeByID(shape->m_superID);
        if (!parent || parent == shape)
            return count;
        shape = parent;
        ++count;
    }
    logCutWalk("LMShape::levelIndexSector");
    return count;
}

int LMShape::levelIndexTheme()
{
    if (m_type == kTypeFloating || isAttached(m_type))
        return 1;
    LMShape* top = superShape();
    if (!top)
        return 0;
    int depth = 1;
    const int limit = climbLimit();
    for (int step = 0; step <= limit && top->m_superID != 0 && top->m_page; ++step) {
        LMShape* next = top->m_page->getShapeByID(top->m_superID);
        if (!next || next == top)
            break;
        ++depth;
        top = next;
    }
    if (top->m_type == kTypeFloating || isAttached(top->m_type))
        ++depth;
    return depth;
}

int LMShape::levelIndexRainbow(unsigned int mode)
{
    if (m_type == kTypeMainIdea)
        return 0;
    LMShape* shape = this;
    LMShape* branch = nullptr;
    LMShape* root = nullptr;
    const int limit = climbLimit();
    int steps = 0;
    while (true) {
        if (++steps > limit + 1) {
            logCutWalk("LMShape::levelIndexRainbow");
            return -1;
        }
        if (LMBoundary* boundary = shape->objToBoundary()) {
            shape = boundary->refTSShape(false);
            if (!shape)
                return -1;
            if (shape->m_type == kTypeMainIdea)
                return 0;
            continue;
        }
        if (LMCallout* callout = shape->objToCallout()) {
            shape = callout->fromShape();
            if (!shape)
                return -1;
            if (shape->m_type == kTypeMainIdea)
                return 0;
            continue;
        }
        if (shape->m_superID == 0 || !shape->m_page)
            return -1;
        branch = shape;
        root = shape->m_page->getShapeByID(branch->m_superID);
        if (!root || root == branch)
            return -1;
        int climb = 0;
        while (root->m_superID != 0) {
            if (++climb > limit) {
                logCutWalk("LMShape::levelIndexRainbow");
                return -1;
            }
            branch = root;
            root = root->m_page ? root->m_page->getShapeByID(root->m_superID) : nullptr;
            if (!root || root == branch)
                return -1;
        }
        if (root->m_type == kTypeMainIdea)
            break;
        if (root->objToBoundary() || root->objToCallout()) {
            shape = root;
            continue;
        }
        return -1;
    }

    LMTSShape* central = root->objToTSShape();
    const unsigned int layout = central ? central->m_layout : 0;
    if (mode != 2) {
        const int i = branch->indexInSuper(nullptr);
        if (mode == 3)
            return (i + 1) % 2 == 1 ? 1 : 2;
        return i + 1;
    }
    if (layout == 1 || layout == 2) {
        const int i = branch->indexInSuper(nullptr);
        const int n = root->m_subShapeIDs.size();
        return (i + 1) <= n / 2.0 ? i + 1 : n - i;
    }
    QVector<LMShape*> side;
    if (layout == 22)
        root->sideSubShapes(side, branch->m_pinY.m_value < root->m_pinY.m_value, false);
    else
        root->sideSubShapes(side, branch->m_pinX.m_value < root->m_pinX.m_value, true);
    int c = side.indexOf(branch);
    if (branch->objToTSConnector()) {
        c = -1;
        for (int i = 0; i < side.size(); ++i) {
            if (side.at(i)->m_toSuperID == branch->m_id) {
                c = i;
                break;
            }
        }
    }
    return c + 1;
}

void LMShape::sideSubShapes(QVector<LMShape*>& out, bool oneSide, bool horizontal) const
{
    const LMTSShape* topic = objToTSShape();
    const unsigned int a = topic ? topic->m_layout : 0;
    for (unsigned int id : m_subShapeIDs) {
        LMShape* child = lookupShape(id);
        if (!child || child->hasOpeFlag(kOpeMoving))
            continue;
        if (horizontal && oneSide) {
            if (child->m_pinX.m_value < m_pinX.m_value) {
                if (a == 9 || a == 11)
                    out.append(child);
                else
                    out.prepend(child);
            }
        } else if (horizontal) {
            if (a == 9)
                out.prepend(child);
            else
                out.append(child);
        } else if (oneSide) {
            if (a == 22 && child->m_pinY.m_value < m_pinY.m_value)
                out.append(child);
        } else {
            out.append(child);
        }
    }
}

// ---------------------------------------------------------------------------
// Branch flags

void LMShape::addLvOpeFlag(unsigned int flag, bool upward, bool withoutConnectors)
{
    if (!upward) {
        addLvOpeFlagImpl(flag, withoutConnectors, 0);
        return;
    }
    if (flag != 0)
        m_opeFlags |= flag;
    if (!m_page)
        return;
    LMShape* shape = this;
    const int limit = climbLimit();
    for (int step = 0; step <= limit && shape->m_superID != 0; ++step) {
        LMShape* parent = shape->lookupShape(shape->m_superID);
        if (!parent || parent == shape)
            return;
        if (flag != 0)
            parent->m_opeFlags |= flag;
        shape = parent;
    }
}

void LMShape::addLvOpeFlagImpl(unsigned int flag, bool withoutConnectors, int depth)
{
    if (flag != 0)
        m_opeFlags |= flag;
    if (!m_page)
        return;
    if (depth > kMaxTreeDepth) {
        logCutWalk("LMShape::addLvOpeFlag");
        return;
    }
    for (unsigned int id : m_subShapeIDs) {
        LMShape* child = lookupShape(id);
        if (!child || child->hasOpeFlag(flag))
            continue;
        if (!withoutConnectors) {
            LMTSConnector* connector
                = child->m_toSuperID ? m_page->getTSConnectorByID(child->m_toSuperID) : nullptr;
            if (connector)
                connector->addLvOpeFlagImpl(flag, false, depth + 1);
        }
        child->addLvOpeFlagImpl(flag, withoutConnectors, depth + 1);
    }
    LMTSShape* topic = objToTSShape();
    if (!topic)
        return;
    QVector<LMCallout*> callouts;
    topic->calloutsAll(callouts, false, true);
    for (LMCallout* callout : callouts) {
        if (callout && !callout->hasOpeFlag(flag))
            callout->addLvOpeFlagImpl(flag, withoutConnectors, depth + 1);
    }
    QVector<LMBoundary*> boundaries;
    topic->allBoundaries(boundaries);
    for (LMBoundary* boundary : boundaries) {
        if (!boundary || boundary->hasOpeFlag(flag) || !boundary->isAllTopShapesHasFlag(flag))
            continue;
        boundary->addLvOpeFlagImpl(flag, withoutConnectors, depth + 1);
        LMTSShape* summaryTopic = boundary->subTSShapeAlone();
        if (!summaryTopic)
            continue;
        if (!summaryTopic->hasOpeFlag(flag))
            summaryTopic->addLvOpeFlagImpl(flag, withoutConnectors, depth + 1);
        QVector<LMShape*> summaryChildren;
        summaryTopic->subShapes(summaryChildren, false, true, false);
        for (LMShape* shape : summaryChildren) {
            if (!shape->hasOpeFlag(flag))
                shape->addLvOpeFlagImpl(flag, withoutConnectors, depth + 1);
        }
    }
}

void LMShape::removeLvOpeFlag(unsigned int flag, bool upward)
{
    if (!upward) {
        removeLvOpeFlagImpl(flag, 0);
        return;
    }
    if (flag != 0)
        m_opeFlags &= ~flag;
    if (!m_page)
        return;
    LMShape* shape = this;
    const int limit = climbLimit();
    for (int step = 0; step <= limit && shape->m_superID != 0; ++step) {
        LMShape* parent = shape->lookupShape(shape->m_superID);
        if (!parent || parent == shape || !parent->hasOpeFlag(flag))
            return;
        parent->m_opeFlags &= ~flag;
        shape = parent;
    }
}

void LMShape::removeLvOpeFlagImpl(unsigned int flag, int depth)
{
    if (flag != 0)
        m_opeFlags &= ~flag;
    if (!m_page)
        return;
    if (depth > kMaxTreeDepth) {
        logCutWalk("LMShape::removeLvOpeFlag");
        return;
    }
    for (unsigned int id : m_subShapeIDs) {
        LMShape* child = lookupShape(id);
        if (!child)
            continue;
        LMTSConnector* connector
            = child->m_toSuperID ? m_page->getTSConnectorByID(child->m_toSuperID) : nullptr;
        if (connector && connector->hasOpeFlag(flag))
            connector->removeLvOpeFlagImpl(flag, depth + 1);
        if (child->hasOpeFlag(flag))
            child->removeLvOpeFlagImpl(flag, depth + 1);
    }
    LMTSShape* topic = objToTSShape();
    if (!topic)
        return;
    QVector<LMCallout*> callouts;
    topic->calloutsAll(callouts, false, true);
    for (LMCallout* callout : callouts) {
        if (callout && callout->hasOpeFlag(flag))
            callout->removeLvOpeFlagImpl(flag, depth + 1);
    }
    QVector<LMBoundary*> boundaries;
    topic->allBoundaries(boundaries);
    for (LMBoundary* boundary : boundaries) {
        if (!boundary || !boundary->hasOpeFlag(flag))
            continue;
        boundary->removeLvOpeFlagImpl(flag, depth + 1);
        LMTSShape* summaryTopic = boundary->subTSShapeAlone();
        if (!summaryTopic)
            continue;
        if (summaryTopic->hasOpeFlag(flag))
            summaryTopic->removeLvOpeFlagImpl(flag, depth + 1);
        QVector<LMShape*> summaryChildren;
        summaryTopic->subShapes(summaryChildren, false, true, false);
        for (LMShape* shape : summaryChildren) {
            if (shape->hasOpeFlag(flag))
                shape->removeLvOpeFlagImpl(flag, depth + 1);
        }
    }
}

// ---------------------------------------------------------------------------
// XML

bool LMShape::inCopiedSet(unsigned int id, bool connector) const
{
    if (!m_page || id == 0)
        return false;
    LMShape* shape = connector ? m_page->getTSConnectorByID(id) : m_page->getShapeByID(id);
    return shape && shape != this && shape->hasOpeFlag(kOpeCopying);
}

// In the clipboard's copy form a link to an object outside the copied set is
// not carried: pasted, it would name the original's object, and operations
// on the copy (delete, collapse, drill-down) would reach the original.
QVector<unsigned int> LMShape::copyFormList(const QVector<unsigned int>& ids, unsigned int flags) const
{
    if (!(flags & kSaveForClipboard))
        return ids;
    QVector<unsigned int> kept;
    for (unsigned int id : ids) {
        LMObject* object = (m_page && id) ? m_page->getObjectByID(id) : nullptr;
        LMOpeObject* ope = object ? object->objToOpeObj() : nullptr;
        if (ope && ope != this && ope->hasOpeFlag(kOpeCopying))
            kept.append(id);
    }
    return kept;
}

void LMShape::writeLevelData(QDomElement& element, unsigned int flags) const
{
    const bool copy = flags & kSaveForClipboard;
    QDomElement level = element.ownerDocument().createElement(QStringLiteral("LevelData"));
    element.appendChild(level);
    if (m_togglerID != 0 && (!copy || inCopiedSet(m_togglerID, false)))
        appendSimple(level, QStringLiteral("TogglerID"), QString::number(m_togglerID));
    if (m_drillerID != 0 && (!copy || inCopiedSet(m_drillerID, false)))
        appendSimple(level, QStringLiteral("DrillerID"), QString::number(m_drillerID));
    if (m_superID != 0)
        appendSimple(level, QStringLiteral("Super"),
            QString::number(!copy || inCopiedSet(m_superID, false) ? m_superID : 0u));
    if (m_toSuperID != 0)
        appendSimple(level, QStringLiteral("ToSuper"),
            QString::number(!copy || inCopiedSet(m_toSuperID, true) ? m_toSuperID : 0u));
    const QVector<unsigned int> children = copyFormList(m_subShapeIDs, flags);
    if (!children.isEmpty())
        appendSimple(level, QStringLiteral("SubLevel"), joinIDs(children));
}

void LMShape::writeLevelData(XmlStreamWriter& writer, unsigned int flags) const
{
    const bool copy = flags & kSaveForClipboard;
    writer.writeStartElement(QStringLiteral("LevelData"));
    if (m_togglerID != 0 && (!copy || inCopiedSet(m_togglerID, false)))
        writer.writeSimNodeAttribute(QStringLiteral("TogglerID"), m_togglerID);
    if (m_drillerID != 0 && (!copy || inCopiedSet(m_drillerID, false)))
        writer.writeSimNodeAttribute(QStringLiteral("DrillerID"), m_drillerID);
    if (m_superID != 0)
        writer.writeSimNodeAttribute(
            QStringLiteral("Super"), !copy || inCopiedSet(m_superID, false) ? m_superID : 0u);
    if (m_toSuperID != 0)
        writer.writeSimNodeAttribute(
            QStringLiteral("ToSuper"), !copy || inCopiedSet(m_toSuperID, true) ? m_toSuperID : 0u);
    const QVector<unsigned int> children = copyFormList(m_subShapeIDs, flags);
    if (!children.isEmpty())
        writer.writeSimNodeAttribute(QStringLiteral("SubLevel"), joinIDs(children));
    writer.writeEndElement();
}

void LMShape::saveTo(QDomElement& element, unsigned int flags)
{
    LMItem::saveTo(element, flags);
    writeLevelData(element, flags);

    const QVector<unsigned int> from = copyFormList(m_relationFromIDs, flags);
    const QVector<unsigned int> to = copyFormList(m_relationToIDs, flags);
    QDomDocument document = element.ownerDocument();
    if (!from.isEmpty() || !to.isEmpty()) {
        QDomElement relation = document.createElement(QStringLiteral("Relationship"));
        element.appendChild(relation);
        if (!from.isEmpty())
            appendSimple(relation, QStringLiteral("From"), joinIDs(from));
        if (!to.isEmpty())
            appendSimple(relation, QStringLiteral("To"), joinIDs(to));
    }
    if (!m_geometries.isEmpty()) {
        QDomElement geometries = document.createElement(QStringLiteral("Geometries"));
        element.appendChild(geometries);
        for (const LMPathSegList* geometry : m_geometries) {
            if (geometry)
                geometry->saveTo(geometries);
        }
    }
    // Every style is written, 0 included: a missing element reads back as
    // the kind's default, which would change the shape.
    appendSimple(element, QStringLiteral("ShapeStyle"), QString::number(m_shapeStyle));
    if (m_styleMask != 0)
        appendSimple(element, QStringLiteral("StyleMask"), QString::number(m_styleMask));
}

void LMShape::saveTo(XmlStreamWriter& writer, unsigned int flags)
{
    LMItem::saveTo(writer, flags);
    writeLevelData(writer, flags);

    const QVector<unsigned int> from = copyFormList(m_relationFromIDs, flags);
    const QVector<unsigned int> to = copyFormList(m_relationToIDs, flags);
    if (!from.isEmpty() || !to.isEmpty()) {
        writer.writeStartElement(QStringLiteral("Relationship"));
        if (!from.isEmpty())
            writer.writeSimNodeAttribute(QStringLiteral("From"), joinIDs(from));
        if (!to.isEmpty())
            writer.writeSimNodeAttribute(QStringLiteral("To"), joinIDs(to));
        writer.writeEndElement();
    }
    if (!m_geometries.isEmpty()) {
        writer.writeStartElement(QStringLiteral("Geometries"));
        for (const LMPathSegList* geometry : m_geometries) {
            if (geometry)
                geometry->saveTo(writer);
        }
        writer.writeEndElement();
    }
    writer.writeSimNodeAttribute(QStringLiteral("ShapeStyle"), m_shapeStyle);
    if (m_styleMask != 0)
        writer.writeSimNodeAttribute(QStringLiteral("StyleMask"), m_styleMask);
}

void LMShape::parseChildNode(const QDomElement& child, unsigned int flags, unsigned int number)
{
    switch (number) {
    case 53: { // "Geometries"
        clearGeoms();
        for (QDomElement element = child.firstChildElement(); !element.isNull();
             element = element.nextSiblingElement()) {
            LMPathSegList* geometry = new LMPathSegList();
            m_geometries.append(geometry);
            geometry->parse(element, flags);
        }
        break;
    }
    case 98: { // "Relationship"
        const QDomElement from = child.firstChildElement(QStringLiteral("From"));
        if (!from.isNull())
            readIDList(from.attribute(QStringLiteral("V")), m_relationFromIDs);
        const QDomElement to = child.firstChildElement(QStringLiteral("To"));
        if (!to.isNull())
            readIDList(to.attribute(QStringLiteral("V")), m_relationToIDs);
        break;
    }
    case 141:
    case 142:
    case 162: {
        const QString value = child.attribute(QStringLiteral("V"));
        if (!value.isEmpty()) {
            if (number == 141)
                m_shapeStyle = value.toUInt();
            else
                m_styleMask = value.toUInt();
        }
        break;
    }
    case 143: { // "LevelData"
        const struct
        {
            const char* name;
            unsigned int* field;
        } fields[] = { { "TogglerID", &m_togglerID }, { "DrillerID", &m_drillerID }, { "Super", &m_superID },
            { "ToSuper", &m_toSuperID } };
        for (const auto& entry : fields) {
            const QDomElement element = child.firstChildElement(QLatin1String(entry.name));
            if (!element.isNull() && !element.attribute(QStringLiteral("V")).isEmpty())
                *entry.field = element.attribute(QStringLiteral("V")).toUInt();
        }
        const QDomElement subLevel = child.firstChildElement(QStringLiteral("SubLevel"));
        if (!subLevel.isNull())
            readIDList(subLevel.attribute(QStringLiteral("V")), m_subShapeIDs);
        break;
    }
    default:
        LMItem::parseChildNode(child, flags, number);
        break;
    }
}

void LMShape::parseChildNode(QXmlStreamReader& reader, unsigned int flags, unsigned int number)
{
    switch (number) {
    case 53:
        clearGeoms();
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("Geometry")) {
                LMPathSegList* geometry = new LMPathSegList();
                m_geometries.append(geometry);
                geometry->parse(reader, flags);
            } else {
                reader.skipCurrentElement();
            }
        }
        break;
    case 98:
        while (reader.readNextStartElement()) {
            const QStringRef name = reader.name();
            if (name == QLatin1String("From"))
                readIDList(reader.attributes().value(QLatin1String("V")).toString(), m_relationFromIDs);
            else if (name == QLatin1String("To"))
                readIDList(reader.attributes().value(QLatin1String("V")).toString(), m_relationToIDs);
            reader.skipCurrentElement();
        }
        break;
    case 141:
    case 142:
    case 162:
        if (reader.attributes().hasAttribute(QLatin1String("V"))) {
            const unsigned int value = reader.attributes().value(QLatin1String("V")).toUInt();
            if (number == 141)
                m_shapeStyle = value;
            else
                m_styleMask = value;
        }
        break;
    case 143:
        while (reader.readNextStartElement()) {
            const QStringRef name = reader.name();
            const QXmlStreamAttributes attributes = reader.attributes();
            const bool has = attributes.hasAttribute(QLatin1String("V"));
            const QStringRef value = attributes.value(QLatin1String("V"));
            if (name == QLatin1String("TogglerID") && has)
                m_togglerID = value.toUInt();
            else if (name == QLatin1String("DrillerID") && has)
                m_drillerID = value.toUInt();
            else if (name == QLatin1String("Super") && has)
                m_superID = value.toUInt();
            else if (name == QLatin1String("ToSuper") && has)
                m_toSuperID = value.toUInt();
            else if (name == QLatin1String("SubLevel"))
                readIDList(value.toString(), m_subShapeIDs);
            reader.skipCurrentElement();
        }
        break;
    default:
        LMItem::parseChildNode(reader, flags, number);
        break;
    }
}

// ---------------------------------------------------------------------------
// Undo values

void LMShape::getUndoVals(UndoItemData* data)
{
    if (!data)
        return;
    LMItem::getUndoVals(data);
    const unsigned int mask = data->mask;
    QVector<int>& ints = data->ints;
    if (mask & kUndoType) {
        ints.append(m_subShapeIDs.size());
        for (unsigned int id : m_subShapeIDs)
            ints.append(int(id));
        ints.append(int(m_superID));
        ints.append(int(m_toSuperID));
        ints.append(m_relationToIDs.size());
        for (unsigned int id : m_relationToIDs)
            ints.append(int(id));
        ints.append(m_relationFromIDs.size());
        for (unsigned int id : m_relationFromIDs)
            ints.append(int(id));
        ints.append(int(m_togglerID));
        ints.append(int(m_drillerID));
    }
    if (mask & kUndoShapeLook) {
        ints.append(hasOpeFlag(kOpeHidden) ? 1 : 0);
        ints.append(int(m_shapeStyle));
        ints.append(m_geometries.size());
        for (const LMPathSegList* geometry : m_geometries)
            ints.append(geometry ? geometry->count() : 0);
        for (const LMPathSegList* geometry : m_geometries) {
            if (geometry)
                geometry->toUndoValue(ints, data->reals);
            else
                LMPathSegList().toUndoValue(ints, data->reals);
        }
    }
    if (mask & (kUndoShapeLook | kUndoStyleMask))
        ints.append(int(m_styleMask));
}

namespace {
// Reads a count and that many IDs; false (record damaged) when they do not fit.
bool takeIDs(UndoItemData* data, int& index, QVector<unsigned int>& out)
{
    const int count = data->takeInt(index);
    if (data->isDamaged() || !data->needInts(index, count))
        return false;
    out.clear();
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out.append(unsigned(data->takeInt(index)));
    return true;
}
} // namespace

void LMShape::setUndoVals(
    UndoItemData* data, int& intIndex, int& realIndex, int& stringIndex, int& variantIndex)
{
    if (!data)
        return;
    LMItem::setUndoVals(data, intIndex, realIndex, stringIndex, variantIndex);
    if (data->isDamaged())
        return;
    const unsigned int mask = data->mask;
    if (mask & kUndoType) {
        QVector<unsigned int> children;
        QVector<unsigned int> to;
        QVector<unsigned int> from;
        if (!takeIDs(data, intIndex, children) || !data->needInts(intIndex, 2))
            return;
        const unsigned int superID = unsigned(data->takeInt(intIndex));
        const unsigned int toSuperID = unsigned(data->takeInt(intIndex));
        if (!takeIDs(data, intIndex, to) || !takeIDs(data, intIndex, from) || !data->needInts(intIndex, 2))
            return;
        m_subShapeIDs = children;
        m_superID = superID;
        m_toSuperID = toSuperID;
        m_relationToIDs = to;
        m_relationFromIDs = from;
        m_togglerID = unsigned(data->takeInt(intIndex));
        m_drillerID = unsigned(data->takeInt(intIndex));
    }
    if (mask & kUndoShapeLook) {
        if (!data->needInts(intIndex, 3))
            return;
        const int hidden = data->takeInt(intIndex);
        const unsigned int style = unsigned(data->takeInt(intIndex));
        const int count = data->takeInt(intIndex);
        if (!data->needInts(intIndex, count))
            return;
        QVector<int> segmentCounts;
        segmentCounts.reserve(count);
        qint64 least = 0;
        for (int i = 0; i < count; ++i) {
            const int segments = data->takeInt(intIndex);
            if (segments < 0) {
                data->markDamaged();
                return;
            }
            segmentCounts.append(segments);
            least += 3 + qint64(segments); // the list's flags and each segment's kind
        }
        if (!data->needInts(intIndex, least))
            return;
        if (hidden != 0)
            addOpeFlag(kOpeHidden, false);
        else
            removeOpeFlag(kOpeHidden, false);
        m_shapeStyle = style;
        clearGeoms();
        for (int segments : segmentCounts) {
            LMPathSegList* geometry = new LMPathSegList();
            const bool complete
                = geometry->fromUndoValue(data->ints, data->reals, intIndex, realIndex, segments);
            m_geometries.append(geometry);
            if (!complete) {
                data->markDamaged();
                return;
            }
        }
    }
    if (mask & (kUndoShapeLook | kUndoStyleMask)) {
        const int styleMask = data->takeInt(intIndex);
        if (!data->isDamaged())
            m_styleMask = unsigned(styleMask);
    }
}
