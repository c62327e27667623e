// Where the curves of compound paths meet, and the division of the curves
// at those places so that each becomes a segment of its path.

#include "xpath.h"
#include "xpath_p.h"

#include "vxcurve.h"
#include "vxcurvelocation.h"
#include "vxpath.h"
#include "vxsegment.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <vector>

namespace {

// The chains of coincident locations that a division links, with the head,
// the tail and the membership of each chain kept aside, so that joining two
// chains does not walk them. Where many curves meet at one point every
// location there is linked again and again, and walking the chains each
// time made dividing such outlines take time growing with the cube of the
// number of curves.
//
// Joins give exactly what XPath::linkIntersections gives: chains are
// straight, doubly linked lists, and joining appends the chain of `to`
// after the chain of `from` unless both are the same chain. A chain met for
// the first time is read once from its links; one that is not such a list
// (a ring, a broken back link) is left to linkIntersections, which copes.
class ChainIndex
{
public:
    void link(vxCurveLocation* from, vxCurveLocation* to)
    {
        if (!from || !to || from == to)
            return;
        const int a = m_fallback ? -1 : chainOf(from);
        const int b = m_fallback ? -1 : chainOf(to);
        if (a < 0 || b < 0) {
            XPath::linkIntersections(from, to);
            return;
        }
        if (a == b)
            return;
        vxCurveLocation* end = m_tail[a];
        vxCurveLocation* start = m_head[b];
        end->m_next = start;
        start->m_previous = end;
        m_parent[b] = a;
        m_tail[a] = m_tail[b];
    }

    // Where a walk along the chain from `from` that joins each member's
    // partner to it has to begin. Chains only grow at their ends and never
    // part, so the members up to the one where the last such walk stopped
    // still follow `from` and their partners are still in its chain: joining
    // them again would change nothing.
    vxCurveLocation* firstUnwalked(vxCurveLocation* from) const
    {
        if (!m_fallback) {
            const auto it = m_walked.constFind(from);
            if (it != m_walked.constEnd())
                return it.value()->m_next;
        }
        return from;
    }

    void walked(vxCurveLocation* from, vxCurveLocation* member)
    {
        if (!m_fallback)
            m_walked.insert(from, member);
    }

    // Forgets every chain, for when locations may have gone and their
    // neighbours been unlinked behind the index's back.
    void clear()
    {
        m_walked.clear();
        m_chain.clear();
        m_parent.clear();
        m_head.clear();
        m_tail.clear();
    }

private:
    int find(int i)
    {
        while (m_parent[i] != i) {
            m_parent[i] = m_parent[m_parent[i]];
            i = m_parent[i];
        }
        return i;
    }

    // The chain holding the location, read from its links when new; -1 when
    // the links do not form a straight list (every join then goes the slow,
    // careful way).
    int chainOf(vxCurveLocation* location)
    {
        const auto it = m_chain.constFind(location);
        if (it != m_chain.constEnd())
            return find(it.value());
        vxCurveLocation* head = location;
        while (head->m_previous) {
            if (head->m_previous->m_next != head || head->m_previous == location)
                return giveUp();
            head = head->m_previous;
        }
        const int id = int(m_parent.size());
        vxCurveLocation* tail = head;
        for (vxCurveLocation* l = head; l; l = l->m_next) {
            if (m_chain.contains(l) || (l->m_next && l->m_next->m_previous != l))
                return giveUp();
            m_chain.insert(l, id);
            tail = l;
        }
        m_parent.push_back(id);
        m_head.push_back(head);
        m_tail.push_back(tail);
        return id;
    }

    int giveUp()
    {
        m_fallback = true;
        clear();
        return -1;
    }

    QHash<vxCurveLocation*, int> m_chain;
    QHash<vxCurveLocation*, vxCurveLocation*> m_walked;
    std::vector<int> m_parent;
    std::vector<vxCurveLocation*> m_head;
    std::vector<vxCurveLocation*> m_tail;
    bool m_fallback = false;
};

} // namespace

bool xpath_detail::hasUnusableCoordinates(const XPath* path)
{
    if (!path)
        return false;
    auto usable = [](const vxPoint& p) { return std::abs(p.x) <= kMaxCoordinate && std::abs(p.y) <= kMaxCoordinate; };
    for (const vxPath* child : path->m_children) {
        for (const vxSegment* s : child->m_segments) {
            if (!usable(s->point) || !usable(s->handleIn) || !usable(s->handleOut))
                return true;
        }
    }
    return false;
}

QList<vxCurveLocation*> XPath::getIntersections(XPath* other, std::function<bool(vxCurveLocation*)> include)
{
    const bool self = !other || other == this;
    // Nothing can be said about where unusable coordinates meet.
    if (xpath_detail::hasUnusableCoordinates(this) || (!self && xpath_detail::hasUnusableCoordinates(other)))
        return QList<vxCurveLocation*>();
    if (!self) {
        const vxBoundOpt plain;
        const vxStyle style;
        if (!getBounds(plain, style, nullptr).touches(other->getBounds(plain, style, nullptr)))
            return QList<vxCurveLocation*>();
    }
    const QList<vxCurve*> curves1 = getCurves();
    const QList<vxCurve*> curves2 = self ? curves1 : other->getCurves();
    QVector<QVector<double>> values2;
    values2.reserve(curves2.size());
    for (vxCurve* curve : curves2)
        values2.append(curve->getValues());

    // The class-wide option of the selection tool once skipped every pair of
    // distinct curves when both paths had six curves, which lost real
    // crossings; the search now gives the same answer whatever it holds.

    QList<vxCurveLocation*> result;
    QList<vxCurveLocation*> group;
    for (int i = 0; i < curves1.size(); ++i) {
        vxCurve* curve1 = curves1[i];
        // Duplicates are merged within the locations of one path of this
        // compound path.
        if (i > 0 && curve1->path() != curves1[i - 1]->path()) {
            result.append(group);
            group.clear();
        }
        const QVector<double> values1 = self ? values2[i] : curve1->getValues();
        if (self) {
            opParam param;
            param.include = include;
            const vxPoint first = curve1->getPoint1();
            const vxPoint last = curve1->getPoint2();
            param.excludeStart = curves1.size() == 1 && std::abs(first.x - last.x) <= 1e-12
                && std::abs(first.y - last.y) <= 1e-12;
            vxCurve::getSelfIntersection(values1, curve1, group, param);
        }
        const vxCurve* previous = self ? curve1->getPrevious() : nullptr;
        const vxCurve* next = self ? curve1->getNext() : nullptr;
        for (int j = self ? i + 1 : 0; j < curves2.size(); ++j) {
            vxCurve* curve2 = curves2[j];
            opParam param;
            param.include = include;
            if (self) {
                param.excludeStart = curve2 == previous;
                param.excludeEnd = curve2 == next;
            }
            vxCurve::getIntersections(values1, values2[j], curve1, curve2, group, param);
        }
    }
    result.append(group);
    return result;
}

QList<vxCurveLocation*> XPath::getCrossings(XPath* other)
{
    return getIntersections(
        other, [](vxCurveLocation* location) { return location->m_overlap || location->isCrossing(); });
}

QList<vxCurveLocation*> XPath::divideLocations(QList<vxCurveLocation*> locations, int mode)
{
    if (locations.isEmpty())
        return locations;
    const double tMin = vxCurve::kTimeStart;
    const double tMax = vxCurve::kTimeEnd;
    QList<vxCurveLocation*> result;
    vxCurve* previousCurve = nullptr;
    double previousTime = 0;
    vxCurveLocation* previous = nullptr;
    bool noHandles = false;
    QList<vxCurve*> straightCurves;
    ChainIndex chains;

    for (int i = locations.size() - 1; i >= 0; --i) {
        vxCurveLocation* location = locations[i];
        if (mode == 1 && !location->m_overlap)
            continue;
        if (mode == 2) {
            // Only places whose two curves are still part of their paths are
            // divided; the others went with removed overlaps and must not
            // confuse the tracing.
            vxCurve* own = location->getCurve();
            vxCurve* partner = location->m_intersection ? location->m_intersection->m_curve : nullptr;
            if (!(own && partner && own->path() && partner->path())) {
                if (vxSegment* segment = location->segmentM()) {
                    segment->setIntersection(nullptr);
                    chains.clear();
                }
                continue;
            }
        }
        if (mode != 0)
            result.prepend(location);

        vxCurve* curve = location->getCurve();
        double time = location->getTime();
        const double unscaled = time;
        if (curve && curve == previousCurve) {
            if (previousTime >= tMin && previousTime <= tMax)
                time /= previousTime;
        } else {
            noHandles = curve && !curve->hasHandles();
            previous = nullptr;
        }
        previousCurve = curve;

        vxSegment* segment = nullptr;
        if (curve && curve->path()) {
            if (time < tMin) {
                segment = curve->segment1();
                location->setSegment(segment);
            } else if (time > tMax) {
                segment = curve->segment2();
                location->setSegment(segment);
            } else if (vxCurve* part = curve->divideAtTime(time, true)) {
                if (previous && previous->m_time == 1) {
                    previous->setSegment(part->segment2());
                    segment = part->segment1();
                    location->setSegmentPrev(segment);
                } else {
                    segment = part->segment1();
                    location->setSegment(segment);
                }
                if (noHandles)
                    straightCurves << curve << part;
            }
        }

        if (segment) {
            if (vxCurveLocation* existing = segment->intersection()) {
                chains.link(existing, location->m_intersection);
                for (vxCurveLocation* l = chains.firstUnwalked(existing); l; l = l->m_next) {
                    if (l->m_intersection)
                        chains.link(l->m_intersection, existing);
                    chains.walked(existing, l);
                }
            } else {
                segment->setIntersection(location->m_intersection);
            }
        }
        previous = location;
        previousTime = unscaled;
    }
    for (vxCurve* curve : straightCurves)
        curve->clearHandles();
    if (mode == 0)
        return locations;
    return result.isEmpty() ? locations : result;
}

void XPath::linkIntersections(vxCurveLocation* from, vxCurveLocation* to)
{
    if (!from || !to)
        return;
    for (vxCurveLocation* l = from; l; l = l->m_previous) {
        if (l == to)
            return;
        if (l->m_previous == from)
            break; // a ring: never walk it twice
    }
    vxCurveLocation* end = from;
    for (vxCurveLocation* l = from; l; l = l->m_next) {
        if (l == to)
            return;
        end = l;
        if (l->m_next == from)
            return;
    }
    vxCurveLocation* start = to;
    while (start->m_previous && start->m_previous != to)
        start = start->m_previous;
    end->m_next = start;
    start->m_previous = end;
}
