// Locations and values at arc-length offsets, splitting and joining.

#include "vxcurve.h"
#include "vxcurvelocation.h"
#include "vxpath.h"
#include "vxsegment.h"
#include "xpath.h"
#include "xpath_p.h"

#include <cmath>
#include <limits>

namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();
}

vxCurveLocation* vxPath::getLocationAt(double offset)
{
    const QList<vxCurve*> curves = _curves();
    if (offset < 0)
        offset += getLength();
    if (curves.isEmpty())
        return nullptr;
    double sum = 0;
    for (vxCurve* curve : curves) {
        const double length = curve->getLength();
        if (offset < sum + length) {
            const double t = curve->getTimeAt(offset - sum, vxCurve::kNoTime);
            if (t >= 0 && t <= 1)
                return new vxCurveLocation(curve, t, vxPoint(kNaN, kNaN), false, 0);
            return nullptr;
        }
        sum += length;
    }
    if (getLength() >= offset)
        return new vxCurveLocation(curves.last(), 1, vxPoint(kNaN, kNaN), false, 0);
    return nullptr;
}

vxCurveLocation* vxPath::getLocationOf(const vxPoint& point)
{
    const QList<vxCurve*> curves = _curves();
    for (vxCurve* curve : curves) {
        if (vxCurveLocation* location = curve->getLocationOf(point))
            return location;
    }
    return nullptr;
}

double vxPath::getOffsetOf(const vxPoint& point)
{
    vxCurveLocation* location = getLocationOf(point);
    if (!location)
        return 0;
    const double offset = location->getOffset();
    location->release();
    return offset;
}

vxCurveLocation* xpath_detail::nearestLocationOn(const QList<vxCurve*>& curves, const vxPoint& point)
{
    vxCurveLocation* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (vxCurve* curve : curves) {
        vxCurveLocation* location = curve->getNearestLocation(point);
        if (!location)
            continue;
        if (location->m_distance < bestDistance) {
            if (best)
                best->release();
            best = location;
            bestDistance = location->m_distance;
        } else {
            location->release();
        }
    }
    return best;
}

vxCurveLocation* vxPath::getNearestLocation(const vxPoint& point)
{
    return xpath_detail::nearestLocationOn(_curves(), point);
}

namespace {

// Evaluates on the location's curve at the location's time.
template <typename F> auto atOffset(vxPath* path, double offset, F evaluate, decltype(evaluate(nullptr, 0)) none)
{
    vxCurveLocation* location = path->getLocationAt(offset);
    if (!location)
        return none;
    vxCurve* curve = location->getCurve();
    const double t = location->getTime();
    auto result = curve && t != vxCurve::kNoTime ? evaluate(location, t) : none;
    location->release();
    return result;
}

} // namespace

vxPoint vxPath::getPointAt(double offset)
{
    return atOffset(this, offset, [](vxCurveLocation* l, double) { return l->getPoint(); }, vxPoint(kNaN, kNaN));
}

vxPoint vxPath::getTangentAt(double offset)
{
    return atOffset(
        this, offset, [](vxCurveLocation* l, double t) { return l->getCurve()->getTangentAt(t, true); },
        vxPoint(kNaN, kNaN));
}

vxPoint vxPath::getNormalAt(double offset)
{
    return atOffset(
        this, offset, [](vxCurveLocation* l, double t) { return l->getCurve()->getNormalAt(t, true); },
        vxPoint(kNaN, kNaN));
}

vxPoint vxPath::getWeightedTangentAt(double offset)
{
    return atOffset(
        this, offset, [](vxCurveLocation* l, double t) { return l->getCurve()->getWeightedTangentAt(t, true); },
        vxPoint(kNaN, kNaN));
}

vxPoint vxPath::getWeightedNormalAt(double offset)
{
    return atOffset(
        this, offset, [](vxCurveLocation* l, double t) { return l->getCurve()->getWeightedNormalAt(t, true); },
        vxPoint(kNaN, kNaN));
}

double vxPath::getCurvatureAt(double offset)
{
    return atOffset(
        this, offset, [](vxCurveLocation* l, double t) { return l->getCurve()->getCurvatureAt(t, true); }, kNaN);
}

vxPath* vxPath::split(int index, double time)
{
    const QList<vxCurve*> curves = _curves();
    if (index < 0 || index >= curves.size() || !(time >= 0 && time <= 1))
        return nullptr;
    vxCurveLocation* location = new vxCurveLocation(curves[index], time, vxPoint(kNaN, kNaN), false, 0);
    vxPath* result = splitAt(location);
    location->release();
    return result;
}

vxPath* vxPath::splitAt(vxCurveLocation* location)
{
    if (!location)
        return nullptr;
    vxCurve* curve = location->getCurve();
    // A location on another path's curve cannot split this one.
    if (!curve || curve->path() != this)
        return nullptr;
    int i = curve->index();
    double t = location->m_time;
    const QList<vxCurve*> curves = _curves();
    if (!(t >= 0 && t <= 1))
        return nullptr;
    if (t >= vxCurve::kTimeEnd) {
        i += 1;
        t = 0;
    }
    if (i < 0 || i >= curves.size())
        return nullptr;
    if (t >= vxCurve::kTimeStart) {
        curves[i]->divideAtTime(t, false);
        i += 1;
    }

    QList<vxSegment*> removed;
    QList<vxCurve*> removedCurves;
    removeSegments(removed, removedCurves, i, m_segments.size(), false);
    if (removed.isEmpty()) {
        for (vxCurve* c : removedCurves)
            c->release();
        return nullptr;
    }

    if (m_closed) {
        setClosed(false);
        // The removed run goes back to the front; the path now starts and
        // ends at the split point.
        addSegments(removed, 0, removedCurves);
        for (vxSegment* s : removed)
            s->release();
        addSegment(removed.first()->clone());
        return this;
    }

    vxPath* path = new vxPath(nullptr, false);
    path->m_flags = m_flags;
    if (m_parent)
        m_parent->addChild(path, m_childIndex + 1);
    path->addSegments(removed, 0, removedCurves);
    for (vxSegment* s : removed)
        s->release();
    addSegment(removed.first()->clone());
    return path;
}

vxPath* vxPath::splitAt(double offset)
{
    vxCurveLocation* location = getLocationAt(offset);
    if (!location)
        return nullptr;
    vxPath* result = splitAt(location);
    location->release();
    return result;
}

vxPath* vxPath::join(vxPath* other, double tolerance)
{
    if (other && other != this) {
        QList<vxSegment*> list = other->m_segments;
        if (list.isEmpty())
            return this;
        vxSegment* last = getLastSegment();
        if (last && last->point.isClose(other->m_segments.last()->point, tolerance)) {
            other->reverse();
            list = other->m_segments;
        }
        vxSegment* f = other->m_segments.first();
        if (last && last->point.isClose(f->point, tolerance)) {
            last->setHandleOut(f->handleOut);
            list.removeFirst();
            addSegments(list, -1);
        } else {
            vxSegment* first = getFirstSegment();
            if (first && first->point.isClose(f->point, tolerance)) {
                other->reverse();
                list = other->m_segments;
            }
            vxSegment* otherLast = other->m_segments.last();
            if (first && first->point.isClose(otherLast->point, tolerance)) {
                first->setHandleIn(otherLast->handleIn);
                list.removeLast();
                addSegments(list, 0);
            } else {
                addSegments(list, -1);
            }
        }
        if (other->m_closed && !list.isEmpty())
            addSegment(list.first()->clone());
        if (XPath* parent = other->m_parent)
            parent->removeChild(other);
    }
    vxSegment* first = getFirstSegment();
    vxSegment* last = getLastSegment();
    if (first && last && first != last && first->point.isClose(last->point, tolerance)) {
        first->setHandleIn(last->handleIn);
        last->remove();
        setClosed(true);
    }
    return this;
}
