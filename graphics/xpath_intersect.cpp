// Where the curves of compound paths meet, and the division of the curves
// at those places so that each becomes a segment of its path.

#include "xpath.h"
#include "xpath_p.h"

#include "vxcurve.h"
#include "vxcurvelocation.h"
#include "vxpath.h"
#include "vxsegment.h"

#include <QSet>

#include <cmath>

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
                if (vxSegment* segment = location->segmentM())
                    segment->setIntersection(nullptr);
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
                linkIntersections(existing, location->m_intersection);
                for (vxCurveLocation* l = existing; l; l = l->m_next) {
                    if (l->m_intersection)
                        linkIntersections(l->m_intersection, existing);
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
