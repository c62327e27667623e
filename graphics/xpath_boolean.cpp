// Boolean operations on compound paths: working copies cleaned of their
// own crossings, division at the meeting places, a winding per chain of
// segments, and the tracing of the result's outlines.

#include "xpath.h"
#include "xpath_p.h"

#include "vxcurve.h"
#include "vxcurvelocation.h"
#include "vxmono.h"
#include "vxpath.h"
#include "vxsegment.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

enum Operation { None = 0, Intersect = 1, Unite = 2, Subtract = 3, Exclude = 4 };

// Path flags the driver sets and the tracer reads.
const quint32 kAllOverlap = 4; // every segment lies at an overlap
const quint32 kNoneQualify = 8; // no segment outside overlaps qualifies

// One reference on every location of a search and on its partner, so that
// segments may take and drop theirs while the operation runs.
class LocationHolder
{
public:
    LocationHolder() = default;
    LocationHolder(const LocationHolder&) = delete;
    LocationHolder& operator=(const LocationHolder&) = delete;
    ~LocationHolder()
    {
        for (vxCurveLocation* location : m_held)
            location->release();
    }

    void adopt(const QList<vxCurveLocation*>& locations)
    {
        for (vxCurveLocation* location : locations) {
            hold(location);
            if (location)
                hold(location->m_intersection);
        }
    }

private:
    void hold(vxCurveLocation* location)
    {
        if (!location || m_held.contains(location))
            return;
        location->addRef();
        m_held.insert(location);
    }

    QSet<vxCurveLocation*> m_held;
};

// The search for crossings leaves out places where paths only touch, and
// with them a crossing that the test takes for a touch (a curve arriving
// along the other's tangent, as an ellipse at the edge of the rectangle
// round it). An outline traced by what is covered needs every meeting
// place as a corner, so the paths are divided at those too.
void divideAtTouches(XPath* path1, XPath* path2, LocationHolder& holder)
{
    const QList<vxCurveLocation*> more = path1->getIntersections(path2, nullptr);
    holder.adopt(more);
    XPath::divideLocations(vxCurveLocation::expand(more), 0);
}

bool qualifies(const vxSegment* s, int operation)
{
    switch (operation) {
    case None:
        return true;
    case Intersect:
        return s->winding == 2;
    case Unite:
        return s->winding == 1 || s->contour;
    default:
        return s->winding == 1;
    }
}

// The test without the contour alternative of unite.
bool qualifiesNarrowly(const vxSegment* s, int operation)
{
    switch (operation) {
    case None:
        return true;
    case Intersect:
        return s->winding == 2;
    default:
        return s->winding == 1;
    }
}

bool crossingOrOverlap(vxCurveLocation* location)
{
    return location->m_overlap || location->isCrossing();
}

// Whether a member of a chain of coincident locations is a better way on.
enum class Branch { Skip, Take };

Branch judgeBranch(vxCurveLocation* c, const vxSegment* current, const vxSegment* start,
    const vxSegment* otherStart, int operation)
{
    vxSegment* s = c->segmentM();
    if (!s || s == current)
        return Branch::Skip;
    vxSegment* nx = s->getNext();
    if (s == start || s == otherStart || (nx && (nx == start || nx == otherStart)))
        return Branch::Take;
    if (s->visited || !nx || nx->visited)
        return Branch::Skip;
    if (operation == None)
        return Branch::Take;
    auto niTest = [&]() {
        vxCurveLocation* ni = nx->intersection();
        vxSegment* t = ni ? ni->segmentM() : nullptr;
        if (!t || t->visited)
            return Branch::Skip;
        const bool ok = operation == Intersect ? t->winding == 2
                                               : (t->winding == 1 || (operation == Unite && t->contour));
        return ok ? Branch::Take : Branch::Skip;
    };
    if (operation == Intersect) {
        if (s->winding != 2)
            return Branch::Skip;
        return nx->winding == 2 ? Branch::Take : niTest();
    }
    if (s->winding == 1) {
        if (nx->winding == 1 || (operation == Unite && nx->contour))
            return Branch::Take;
        return niTest();
    }
    if (!(operation == Unite && s->contour))
        return Branch::Skip;
    if (nx->winding == 1 || nx->contour)
        return Branch::Take;
    return niTest();
}

// Equal segment lists; for closed paths also when one starts at another of
// the same corners (the same outline drawn from elsewhere).
bool sameOutline(const vxPath* a, const vxPath* b)
{
    if (vxSegment::segsEquals(a->m_segments, b->m_segments))
        return true;
    const int n = a->m_segments.size();
    if (!a->m_closed || !b->m_closed || n != b->m_segments.size() || n == 0)
        return false;
    for (int shift = 1; shift < n; ++shift) {
        QList<vxSegment*> rotated = b->m_segments.mid(shift);
        rotated.append(b->m_segments.mid(0, shift));
        if (vxSegment::segsEquals(a->m_segments, rotated))
            return true;
    }
    return false;
}

// Whether a point lies on one of the curves of a compound path.
bool liesOn(const XPath* compound, const vxPoint& p)
{
    const double eps = vxCurve::kGeometricTolerance;
    for (vxPath* child : compound->m_children) {
        for (vxCurve* curve : child->_curves()) {
            double v[8];
            curve->_values(v);
            if (p.x < std::min({ v[0], v[2], v[4], v[6] }) - eps
                || p.x > std::max({ v[0], v[2], v[4], v[6] }) + eps
                || p.y < std::min({ v[1], v[3], v[5], v[7] }) - eps
                || p.y > std::max({ v[1], v[3], v[5], v[7] }) + eps)
                continue;
            if (curve->getTimeOf(p) != vxCurve::kNoTime)
                return true;
        }
    }
    return false;
}

void storeWinding(const QVector<vxSegment*>& chain, int winding, bool contour)
{
    for (vxSegment* s : chain) {
        s->winding = winding;
        s->contour = contour ? 1 : 0;
    }
}

} // namespace

QVector<vxPath*> XPath::tracePaths(QList<vxSegment*> segments, int operation)
{
    QVector<vxPath*> output;
    for (vxSegment* S : segments) {
        if (S->visited)
            continue;
        vxPath* own = S->m_path;
        if (own && own->isFlags(kAllOverlap)) {
            // Identical overlapping paths: one copy for unite and intersect.
            vxCurveLocation* inter = S->intersection();
            vxSegment* division = inter ? inter->segmentM() : nullptr;
            vxPath* other = division ? division->m_path : nullptr;
            if (other && sameOutline(own, other)) {
                if ((operation == Intersect || operation == Unite) && own->getArea(true, false) != 0)
                    output.append(own->clone());
                for (vxSegment* s : own->m_segments)
                    s->visited = true;
                for (vxSegment* s : other->m_segments)
                    s->visited = true;
            }
            if (S->visited)
                continue;
        }
        vxCurveLocation* startInter = S->intersection();
        if (!qualifiesNarrowly(S, operation)
            || !((own && own->isFlags(kNoneQualify)) || !startInter || !startInter->m_overlap))
            continue;

        vxSegment* current = S;
        vxCurveLocation* location = startInter;
        vxPoint handleIn(0, 0);
        vxPath* traced = nullptr;
        vxSegment* start = nullptr;
        vxSegment* otherStart = nullptr;
        vxSegment* closeAt = nullptr;
        bool abandoned = false;

        while (true) {
            if (location && location->m_next) {
                for (vxCurveLocation* c = location; c; c = c->m_next) {
                    if (judgeBranch(c, current, start, otherStart, operation) == Branch::Take) {
                        location = c;
                        break;
                    }
                }
            }
            vxSegment* other = nullptr;
            if (!location) {
                if (current == start || current == otherStart) {
                    closeAt = current;
                    break;
                }
            } else {
                other = location->segmentM();
                if (traced && (current == start || current == otherStart)) {
                    closeAt = current;
                    break;
                }
                if (other) {
                    if (traced && (other == start || other == otherStart)) {
                        closeAt = other;
                        break;
                    }
                    if (!other->visited) {
                        const bool currentOK = !current->visited && qualifiesNarrowly(current, operation);
                        if (operation == None) {
                            current = other;
                        } else if (operation == Intersect) {
                            if (other->winding == 2) {
                                current->visited = true;
                                current = other;
                            }
                        } else if (other->winding == 1) {
                            if (operation == Subtract)
                                current->visited = true;
                            current = other;
                        } else if (!currentOK && operation == Unite && other->contour) {
                            current = other;
                        }
                    }
                }
            }

            if (current->visited || !current->m_path
                || (current->m_path->isFlags(kNoneQualify) && operation != None
                    && !qualifies(current, operation))) {
                abandoned = true;
                break;
            }
            if (!traced) {
                traced = new vxPath(nullptr, false);
                start = current;
                otherStart = other;
            }
            vxSegment* nx = current->getNext();
            traced->addSegment(
                new vxSegment(current->point, handleIn, nx ? current->handleOut : vxPoint(0, 0)));
            current->visited = true;
            if (nx) {
                handleIn = nx->handleIn;
                current = nx;
            } else {
                // The end of an open path: closed by a straight line.
                current = current->m_path->getFirstSegment();
            }
            location = current->intersection();
        }

        if (abandoned || !traced) {
            if (traced)
                traced->release();
            continue;
        }
        closeAt->visited = true;
        traced->getFirstSegment()->handleIn = handleIn;
        traced->setClosed(true);
        traced->_clearCaches();
        const double area = traced->getArea(true, false);
        if (traced->m_segments.size() <= 8 && area >= -1e-12 && area <= 1e-12)
            traced->release();
        else
            output.append(traced);
    }
    return output;
}

XPath* XPath::resolveCrossings()
{
    if (xpath_detail::hasUnusableCoordinates(this))
        return this;
    _resolveCrossings();
    return this;
}

bool XPath::_resolveCrossings()
{
    const QVector<vxPath*> children = m_children;
    for (vxPath* child : children)
        child->addRef();

    bool hasOverlaps = false;
    bool hasCrossings = false;
    bool hasTouches = false;
    LocationHolder holder;
    QList<vxCurveLocation*> locations = getIntersections(nullptr, [&](vxCurveLocation* location) {
        const bool overlap = location->m_overlap;
        const bool crossing = location->isCrossing();
        hasOverlaps = hasOverlaps || overlap;
        hasCrossings = hasCrossings || crossing;
        hasTouches = hasTouches || !(overlap || crossing);
        return overlap || crossing;
    });
    holder.adopt(locations);
    locations = vxCurveLocation::expand(locations);

    bool allClosed = true;
    for (vxPath* child : children)
        allClosed = allClosed && child->isClosed();

    QVector<vxPath*> paths = children;
    bool traced = false;
    bool outlined = false;
    if ((hasOverlaps || hasCrossings) && allClosed) {
        // Children that overlap or cross: their outline is what they cover
        // under the fill rule, not the loops their curves happen to form.
        divideLocations(locations, 0);
        divideAtTouches(this, nullptr, holder);
        QList<vxMono*> pieces;
        for (vxPath* child : children)
            pieces.append(child->getMonoCurves());
        const bool evenOdd = m_isEvenOdd;
        auto fill = [evenOdd](int winding) { return evenOdd ? (winding & 1) != 0 : winding != 0; };
        paths = xpath_detail::traceCoveredOutline(
            children, [&](const vxPoint& point, bool flat, bool& low, bool& high) {
                const xpath_detail::SideWindings w = xpath_detail::sideWindings(point, pieces, flat);
                low = fill(w.low);
                high = fill(w.high);
            });
        qDeleteAll(pieces);
        traced = true;
        outlined = true;
    } else {
        if (hasOverlaps) {
            const QList<vxCurveLocation*> overlaps = divideLocations(locations, 1);
            // Locations keep pointing at the segments and curves removed below;
            // keep those alive as long as this compound path.
            _retain();
            for (int i = overlaps.size() - 1; i >= 0; --i) {
                vxSegment* seg = overlaps[i]->segmentM();
                if (!seg || !seg->m_path)
                    continue;
                vxSegment* prev = seg->getPrevious();
                vxSegment* next = seg->getNext();
                auto atOverlap
                    = [](const vxSegment* s) { return s && s->intersection() && s->intersection()->m_overlap; };
                if (!atOverlap(prev) || !atOverlap(next))
                    continue;
                seg->remove();
                prev->setHandleOut(vxPoint(0, 0));
                next->setHandleIn(vxPoint(0, 0));
                if (vxCurve* curve = prev->getCurve(); curve && curve->isStraight() && prev != seg) {
                    if (curve->getLength() == 0)
                        prev->remove();
                }
            }
        }

        if (hasCrossings) {
            divideLocations(locations, hasOverlaps ? 2 : 0);
            QList<vxSegment*> segments;
            for (vxPath* child : children)
                segments.append(child->m_segments);
            paths = tracePaths(segments, None);
            traced = true;
        }
    }

    const int n = paths.size();
    QVector<vxPath*> output;
    QVector<vxPath*> dropped;
    // Largest bounds first; of paths with the same bounds, the larger area
    // first, since a path can only contain one that is no larger (an
    // ellipse in the rectangle round it).
    std::stable_sort(paths.begin(), paths.end(),
        [](vxPath* a, vxPath* b) { return std::abs(a->getArea()) > std::abs(b->getArea()); });
    std::stable_sort(paths.begin(), paths.end(), PathSort);
    if (outlined) {
        // Every loop of a covered outline already runs clockwise round what
        // it covers and the other way round a hole. Telling that again by
        // containment goes wrong for loops that touch, whose interior test
        // points can fall on one another's outlines.
        for (vxPath* path : paths)
            path->setClockwise(path->isClockwise());
        output = paths;
    } else if (n > 1) {
        vxStyle style;
        style.evenOdd = m_isEvenOdd;
        QVector<int> windings(n);
        QVector<bool> excluded(n, false);
        for (int i = 0; i < n; ++i)
            windings[i] = paths[i]->isClockwise() ? 1 : -1;
        output.append(paths[0]);
        // The first path takes the canonical clockwise orientation when the
        // children are set (unless its orientation is recorded); orient the
        // others against what it will be, not what it was.
        if (paths[0]->isClosed() && !paths[0]->isFlags(vxPath::FlagClockwise | vxPath::FlagCounterClockwise))
            paths[0]->setClockwise(true);
        const bool clockwise = paths[0]->isClockwise();
        for (int i = 1; i < n; ++i) {
            vxPath* path = paths[i];
            const vxPoint point = path->getInteriorPoint(m_isEvenOdd);
            vxPath* container = nullptr;
            bool contained = false;
            for (int j = i - 1; j >= 0 && !container; --j) {
                if (!paths[j]->contains(point, style))
                    continue;
                if (!m_isEvenOdd && !contained) {
                    windings[i] += windings[j];
                    if (windings[i] != 0 && windings[j] != 0) {
                        excluded[i] = true;
                        break;
                    }
                }
                contained = true;
                if (!excluded[j])
                    container = paths[j];
            }
            if (excluded[i]) {
                dropped.append(path);
                continue;
            }
            path->setClockwise(container ? !container->isClockwise() : clockwise);
            output.append(path);
        }
    } else {
        output = paths;
    }

    if (n > 1 || traced) {
        setChildren(output);
        // Traced loops belong to this compound path like the children they
        // replace: subtraction tells its operands apart by the parent link.
        for (vxPath* child : m_children)
            child->m_parent = this;
    }
    // Traced paths that were not kept belong to nobody.
    if (traced) {
        for (vxPath* path : dropped)
            path->release();
    }
    for (vxPath* child : children)
        child->release();
    // Loops of a covered outline may meet at corners, like paths that only
    // touch.
    return outlined || hasTouches;
}

XPath* XPath::preparePath(XPath* path, bool resolve)
{
    XPath* copy = path->clone();
    copy->reduce(true);
    if (resolve)
        copy->resolveCrossings();
    return copy;
}

void XPath::propagateWinding(
    vxSegment* segment, XPath* path1, XPath* path2, QList<vxMono*> pieces, int operation)
{
    if (!segment)
        return;
    struct Entry
    {
        vxSegment* segment;
        vxCurve* curve;
        double length;
    };
    QVector<Entry> chain;
    QVector<vxSegment*> segments;
    double total = 0;
    vxSegment* s = segment;
    while (s) {
        vxCurve* curve = s->getCurve();
        if (!curve)
            break;
        const double length = curve->getLength();
        chain.append({ s, curve, length });
        segments.append(s);
        total += length;
        s = s->getNext();
        if (!s || s->intersection() || s == segment)
            break;
    }
    if (chain.isEmpty())
        return;

    // The sample is the chain's middle. Where that lies on the other
    // operand's outline (two outlines touching at a corner, say) or on a
    // corner of the chain, its winding says nothing reliable about the
    // chain, so other places along it are tried.
    const vxPath* ownPath = chain.first().curve->path();
    XPath* owner = ownPath ? ownPath->m_parent : nullptr;
    XPath* other = owner == path1 ? path2 : owner == path2 ? path1 : nullptr;
    const Entry* taken = nullptr;
    double t = 0;
    vxPoint point;
    for (double fraction : { 0.5, 0.25, 0.75, 0.125, 0.375, 0.625, 0.875 }) {
        double r = total * fraction;
        const Entry* entry = nullptr;
        for (const Entry& e : chain) {
            if (e.length >= r) {
                entry = &e;
                break;
            }
            r -= e.length;
        }
        if (!entry)
            break;
        const double time = entry->curve->getTimeAt(r, vxCurve::kNoTime);
        const vxPoint p = entry->curve->getPointAtTime(time);
        if (!taken) {
            taken = entry;
            t = time;
            point = p;
        }
        // A corner of the chain itself is as poor a place: the ray meets the
        // two curves there at their ends, where rounding decides.
        const bool atCorner = time < 1e-6 || time > 1 - 1e-6;
        if (!atCorner && (!other || !liesOn(other, p))) {
            taken = entry;
            t = time;
            point = p;
            break;
        }
    }
    if (!taken) {
        storeWinding(segments, 0, false);
        return;
    }
    // A ray along a nearly flat curve crosses it again a rounding error
    // away from the point, wherever the curve turns (the top of an
    // ellipse): flat chains are judged above and below the point instead,
    // which sees the same two regions.
    const vxPoint tangent = taken->curve->getTangentAtTime(t);
    const bool horizontal = std::abs(tangent.y) < 1e-7;
    if (operation == Subtract && path2) {
        if ((owner == path1 && path2->getWinding(point, horizontal) != 0)
            || (owner == path2 && path1->getWinding(point, horizontal) == 0)) {
            storeWinding(segments, 0, false);
            return;
        }
    }
    const vxWinding w = getWinding(point, pieces, horizontal);
    storeWinding(segments, w.winding, w.contour);
}

XPath* XPath::createResult(QVector<vxPath*> paths, bool simplify, XPath* /*path1*/, XPath* /*path2*/)
{
    XPath* result = new XPath();
    result->addChildren(paths, -1);
    if (simplify)
        result->reduce(true);
    return result;
}

namespace {

// Windings per chain of segments and the tracer that follows the paths,
// switching at meeting places: enough wherever two curves meet at a time.
QVector<vxPath*> traceAlongPaths(XPath* copy1, XPath* copy2, const QList<vxCurveLocation*>& divided, int operation)
{
    QList<vxSegment*> segments;
    QList<vxMono*> pieces;
    for (XPath* copy : { copy1, copy2 }) {
        if (!copy)
            continue;
        for (vxPath* child : copy->m_children) {
            segments.append(child->m_segments);
            pieces.append(child->getMonoCurves());
            child->addFlags(kAllOverlap | kNoneQualify);
        }
    }
    for (vxCurveLocation* location : divided)
        XPath::propagateWinding(location->segmentM(), copy1, copy2, pieces, operation);
    for (vxSegment* segment : segments) {
        if (segment->winding == -1)
            XPath::propagateWinding(segment, copy1, copy2, pieces, operation);
        vxCurveLocation* inter = segment->intersection();
        if (segment->m_path && (!inter || !inter->m_overlap)) {
            segment->m_path->removeFlags(kAllOverlap);
            if (qualifiesNarrowly(segment, operation))
                segment->m_path->removeFlags(kNoneQualify);
        }
    }
    QVector<vxPath*> paths = XPath::tracePaths(segments, operation);
    qDeleteAll(pieces);
    return paths;
}

// Where outlines run along each other or several meet at one place, a
// winding per chain cannot tell which of the coincident stretches belongs
// to the result, and the tracer can leave on the wrong one. There the
// result is the outline of what the operation covers, judged on each side
// of every stretch from each operand on its own.
QVector<vxPath*> traceCombinedOutline(XPath* copy1, XPath* copy2, const QVector<vxPath*>& children, int operation)
{
    const QList<vxMono*> pieces1 = copy1->getMonoCurves();
    const QList<vxMono*> pieces2 = copy2 ? copy2->getMonoCurves() : QList<vxMono*>();
    auto combine = [operation](bool a, bool b) {
        switch (operation) {
        case Intersect:
            return a && b;
        case Unite:
            return a || b;
        case Subtract:
            return a && !b;
        case Exclude:
            return a != b;
        default:
            return a || b;
        }
    };
    // The operands are cleaned of their own crossings and oriented, so each
    // covers where its winding is not zero.
    const QVector<vxPath*> paths = xpath_detail::traceCoveredOutline(
        children, [&](const vxPoint& point, bool flat, bool& low, bool& high) {
            const xpath_detail::SideWindings w1 = xpath_detail::sideWindings(point, pieces1, flat);
            const xpath_detail::SideWindings w2 = xpath_detail::sideWindings(point, pieces2, flat);
            low = combine(w1.low != 0, w2.low != 0);
            high = combine(w1.high != 0, w2.high != 0);
        });
    qDeleteAll(pieces1);
    qDeleteAll(pieces2);
    return paths;
}

} // namespace

XPath* XPath::computeBoolean(XPath* path1, XPath* path2, int operation)
{
    if (!path1)
        return nullptr;
    // No area can be computed from unusable coordinates: no result, rather
    // than one that silently drops an operand.
    if (xpath_detail::hasUnusableCoordinates(path1) || xpath_detail::hasUnusableCoordinates(path2))
        return nullptr;
    if (path1->m_children.size() == 1 && !path1->m_children[0]->isClosed())
        return computeOpenBoolean(path1, path2, operation);

    XPath* copy1 = preparePath(path1, false);
    bool touchesItself = copy1->_resolveCrossings();
    XPath* copy2 = nullptr;
    if (path2 && path2 != path1) {
        copy2 = preparePath(path2, false);
        touchesItself = copy2->_resolveCrossings() || touchesItself;
        const bool same = copy1->isClockwise() == copy2->isClockwise();
        const bool agree = operation == Intersect || operation == Unite;
        if (agree != same) {
            for (vxPath* child : copy2->m_children)
                child->reverse();
        }
    }

    QVector<vxPath*> paths;
    {
        LocationHolder holder;
        bool touching = false;
        QList<vxCurveLocation*> locations = copy1->getIntersections(copy2, [&](vxCurveLocation* location) {
            const bool accepted = crossingOrOverlap(location);
            touching = touching || !accepted;
            return accepted;
        });
        holder.adopt(locations);
        const QList<vxCurveLocation*> divided = divideLocations(vxCurveLocation::expand(locations), 0);

        QVector<vxPath*> children;
        bool allClosed = true;
        for (XPath* copy : { copy1, copy2 }) {
            if (!copy)
                continue;
            for (vxPath* child : copy->m_children) {
                children.append(child);
                allClosed = allClosed && child->isClosed();
            }
        }
        // Tracing along the paths switches at meeting places where two
        // curves cross. Where outlines only touch, it goes on through the
        // touching place and makes one loop of two lobes that run opposite
        // ways; where an operand touches itself, or outlines run along each
        // other or meet several at one place, it can take the wrong way on.
        if (allClosed && (touching || touchesItself || xpath_detail::meetAmbiguously(children))) {
            divideAtTouches(copy1, copy2, holder);
            paths = traceCombinedOutline(copy1, copy2, children, operation);
        } else {
            paths = traceAlongPaths(copy1, copy2, divided, operation);
        }
        // The copies' segments keep intersections that point into each
        // other: drop them before the copies go.
        for (XPath* copy : { copy1, copy2 }) {
            if (!copy)
                continue;
            for (vxPath* child : copy->m_children) {
                for (vxSegment* segment : child->m_segments)
                    segment->setIntersection(nullptr);
            }
        }
    }
    delete copy1;
    delete copy2;
    return createResult(paths, true, path1, path2);
}

XPath* XPath::computeOpenBoolean(XPath* path1, XPath* path2, int operation)
{
    if (!path1 || !path2 || (path2->m_children.size() == 1 && !path2->m_children[0]->isClosed())
        || (operation != Intersect && operation != Subtract))
        return nullptr;
    XPath* copy1 = path1->clone();
    copy1->reduce(true);
    XPath* copy2 = path2->clone();
    copy2->reduce(true);
    vxStyle style;
    style.evenOdd = copy2->m_isEvenOdd;
    auto keep = [&](vxPath* part) {
        vxPoint middle(kNaN, kNaN);
        if (vxCurveLocation* location = part->getLocationAt(part->getLength() * 0.5)) {
            middle = location->getPoint();
            location->release();
        }
        const bool inside = copy2->contains(middle, style);
        return operation == Intersect ? inside : !inside;
    };

    const QList<vxCurveLocation*> locations = copy1->getIntersections(copy2, crossingOrOverlap);
    // Each cut frees or re-points curves that earlier places name: keep the
    // places' points and find each place anew on what is left before the
    // cut, which always holds it (the cuts run from the last place back).
    QVector<vxPoint> points;
    for (vxCurveLocation* location : locations) {
        if (location->m_curve)
            points.append(location->getPoint());
    }
    vxCurveLocation::releaseAll(locations);
    vxPath* first = copy1->getFirstChild();
    QVector<vxPath*> kept;
    for (int i = points.size() - 1; i >= 0 && first; --i) {
        vxCurveLocation* at = first->getLocationOf(points[i]);
        vxPath* part = at ? first->splitAt(at) : nullptr;
        if (at)
            at->release();
        if (part && part != first) {
            if (keep(part)) {
                kept.prepend(part);
                if (vxSegment* s = part->getFirstSegment())
                    s->setHandleIn(vxPoint(0, 0));
            }
            if (vxSegment* s = first->getLastSegment())
                s->setHandleOut(vxPoint(0, 0));
        }
    }
    if (first && keep(first))
        kept.prepend(first);
    XPath* result = createResult(kept, false, path1, path2);
    delete copy1;
    delete copy2;
    return result;
}

XPath* XPath::unite(XPath* other)
{
    return computeBoolean(this, other, Unite);
}

XPath* XPath::intersect(XPath* other)
{
    return computeBoolean(this, other, Intersect);
}

XPath* XPath::subtract(XPath* other)
{
    return computeBoolean(this, other, Subtract);
}

XPath* XPath::exclude(XPath* other)
{
    return computeBoolean(this, other, Exclude);
}

QList<XPath*> XPath::divide(XPath* other)
{
    return { computeBoolean(this, other, Subtract), computeBoolean(this, other, Intersect) };
}

void XPath::_retain()
{
    for (vxPath* child : m_children) {
        for (vxSegment* segment : child->m_segments) {
            segment->addRef();
            m_retainedSegments.append(segment);
        }
        for (vxCurve* curve : child->_curves()) {
            curve->addRef();
            m_retainedCurves.append(curve);
        }
    }
}
