#include "vxcurvelocation.h"

#include "vxcurve.h"
#include "vxline.h"
#include "vxpath.h"
#include "vxsegment.h"

#include <QSet>

#include <cmath>
#include <limits>

namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kGeometric = 2e-7;
const double kTimeEps = 4e-7;
} // namespace

vxCurveLocation::vxCurveLocation(vxCurve* curve, double time, const vxPoint& point, bool overlap, double distance)
{
    if (curve && time > vxCurve::kTimeEnd) {
        if (vxCurve* next = curve->getNext()) {
            curve = next;
            time = 0;
        }
    }
    if (curve)
        _bind(curve);
    m_time = time;
    m_offset = -1;
    if (point.isNaN())
        m_point = curve ? vxCurve::_evaluate(curve->getValues(), time, 0, false) : vxPoint(kNaN, kNaN);
    else
        m_point = point;
    m_overlap = overlap;
    m_distance = distance;
}

vxCurveLocation::~vxCurveLocation()
{
    // Nothing is released here, but no neighbour may keep pointing at a
    // location that is gone.
    if (m_intersection && m_intersection->m_intersection == this)
        m_intersection->m_intersection = nullptr;
    if (m_next && m_next->m_previous == this)
        m_next->m_previous = nullptr;
    if (m_previous && m_previous->m_next == this)
        m_previous->m_next = nullptr;
}

void vxCurveLocation::release()
{
    const quint32 before = quint32(m_refCount);
    --m_refCount;
    if (before <= 1) {
        m_refCount = -2;
        delete this;
    }
}

void vxCurveLocation::_bind(vxCurve* curve)
{
    m_curve = curve;
    m_segment1 = curve->segment1();
    m_segment2 = curve->segment2();
}

vxCurve* vxCurveLocation::getCurve()
{
    if (m_curve)
        return m_curve;
    vxSegment* previous = m_segment2 ? m_segment2->getPrevious() : nullptr;
    vxSegment* candidates[3] = { m_segment, m_segment1, previous };
    for (vxSegment* segment : candidates) {
        vxCurve* curve = segment ? segment->getCurve() : nullptr;
        if (!curve)
            continue;
        m_time = curve->getTimeOf(m_point);
        if (m_time != vxCurve::kNoTime) {
            _bind(curve);
            m_segment = segment;
            return curve;
        }
    }
    return nullptr;
}

void vxCurveLocation::setCurve(vxCurve* curve)
{
    if (!curve)
        return;
    _bind(curve);
    m_segment = nullptr;
}

double vxCurveLocation::getTime()
{
    vxCurve* curve = getCurve();
    if (curve && m_time == vxCurve::kNoTime)
        m_time = curve->getTimeOf(m_point);
    return m_time;
}

vxSegment* vxCurveLocation::getSegment()
{
    vxCurve* curve = getCurve();
    if (m_segment)
        return m_segment;
    const double t = getTime();
    vxSegment* segment = nullptr;
    if (curve) {
        if (t == 0)
            segment = curve->segment1();
        else if (t == 1)
            segment = curve->segment2();
        else if (t != vxCurve::kNoTime)
            segment = curve->getPartLength(t, 1) > curve->getPartLength(0, t) ? curve->segment1() : curve->segment2();
    }
    m_segment = segment;
    return segment;
}

void vxCurveLocation::setSegment(vxSegment* segment)
{
    if (!segment) {
        m_segment = nullptr;
        m_time = m_segment1 ? 1 : 0;
        return;
    }
    if (vxCurve* curve = segment->getCurve())
        _bind(curve);
    m_segment = segment;
    m_time = segment == m_segment1 ? 0 : 1;
    m_point = segment->point;
}

void vxCurveLocation::setSegmentPrev(vxSegment* segment)
{
    if (!segment) {
        m_segment = nullptr;
        m_time = m_segment1 ? 1 : 0;
        return;
    }
    if (vxCurve* curve = segment->getCurvePrev())
        _bind(curve);
    m_segment = segment;
    m_time = segment == m_segment1 ? 0 : 1;
    m_point = segment->point;
}

double vxCurveLocation::getOffset()
{
    if (m_offset != -1)
        return m_offset;
    vxCurve* curve = getCurve();
    double sum = 0;
    vxPath* path = curve ? curve->path() : nullptr;
    const int index = curve ? curve->index() : -1;
    if (path && index != -1) {
        const QList<vxCurve*>& curves = path->_curves();
        for (int i = 0; i < index && i < curves.size(); ++i)
            sum += curves[i]->getLength();
    }
    const double t = getTime();
    if (curve && t != vxCurve::kNoTime)
        sum += curve->getPartLength(0, t);
    m_offset = sum;
    return m_offset;
}

double vxCurveLocation::getCurveOffset()
{
    vxCurve* curve = getCurve();
    const double t = getTime();
    return curve && t != vxCurve::kNoTime ? curve->getPartLength(0, t) : 0;
}

vxCurve* vxCurveLocation::divide()
{
    vxCurve* curve = getCurve();
    if (!curve)
        return nullptr;
    vxCurve* next = curve->divideAtTime(getTime(), false);
    if (!next)
        return nullptr;
    setSegment(next->segment1());
    return next;
}

bool vxCurveLocation::equals(vxCurveLocation* other, bool ignoreOther)
{
    if (!other)
        return false;
    if (other == this)
        return true;
    vxCurve* c1 = getCurve();
    vxCurve* c2 = other->getCurve();
    if (!c1 || !c2)
        return false;
    vxPath* path = c1->path();
    if (path != c2->path())
        return false;
    if (!m_point.isClose(other->m_point, kGeometric))
        return false;

    const int i1 = c1->index();
    const int i2 = c2->index();
    const int last = path ? path->_curves().size() - 1 : -1;
    const double pos1 = (i1 == last && i2 == 0 ? -1 : i1) + getTime();
    const double pos2 = (i2 == last && i1 == 0 ? -1 : i2) + other->getTime();
    bool same = std::abs(pos1 - pos2) < kTimeEps;
    if (!same) {
        const double d = std::abs(getOffset() - other->getOffset());
        same = d < kGeometric || (path && std::abs(path->getLength() - d) < kGeometric);
    }
    if (!same)
        return false;
    if (ignoreOther)
        return true;
    if (m_intersection)
        return m_intersection->equals(other->m_intersection, true);
    return !other->m_intersection;
}

bool vxCurveLocation::isTouching()
{
    vxCurveLocation* partner = m_intersection;
    if (!partner)
        return false;
    auto tangent = [](vxCurveLocation* location) {
        vxCurve* curve = location->getCurve();
        const double t = location->getTime();
        return curve && t != vxCurve::kNoTime ? curve->getTangentAt(t, true) : vxPoint(kNaN, kNaN);
    };
    const vxPoint t1 = tangent(this);
    const vxPoint t2 = tangent(partner);
    if (!t1.isCollinear(t2))
        return false;
    vxCurve* c1 = getCurve();
    vxCurve* c2 = partner->getCurve();
    if (!c1 || !c2)
        return false;
    if (!c1->isStraight() || !c2->isStraight())
        return true;
    const vxLine l1(c1->getPoint1(), c1->getPoint2(), false);
    const vxLine l2(c2->getPoint1(), c2->getPoint2(), false);
    return l1.intersect(l2, false).isNaN();
}

bool vxCurveLocation::isCrossing()
{
    vxCurveLocation* partner = m_intersection;
    if (!partner)
        return false;
    const double t1 = getTime();
    const double t2 = partner->getTime();
    const bool inner1 = t1 > kTimeEps && t1 < vxCurve::kTimeEnd;
    const bool inner2 = t2 > kTimeEps && t2 < vxCurve::kTimeEnd;
    if (inner1 && inner2)
        return !isTouching();

    vxCurve* c1 = getCurve();
    vxCurve* c2 = partner->getCurve();
    if (!c1 || !c2)
        return false;
    vxCurve* in1 = t1 <= kTimeEps ? c1->getPrevious() : c1;
    vxCurve* out1 = t1 >= vxCurve::kTimeEnd ? c1->getNext() : c1;
    vxCurve* in2 = t2 <= kTimeEps ? c2->getPrevious() : c2;
    vxCurve* out2 = t2 >= vxCurve::kTimeEnd ? c2->getNext() : c2;
    if (!in1 || !out1 || !in2 || !out2)
        return false;

    double step = std::numeric_limits<double>::infinity();
    if (!inner1)
        step = std::min({ step, in1->getLength(), out1->getLength() });
    if (!inner2)
        step = std::min({ step, in2->getLength(), out2->getLength() });
    step /= 64;

    const vxPoint P = m_point;
    auto directions = [&](bool inner, double t, vxCurve* in, vxCurve* out, vxPoint& vin, vxPoint& vout) {
        if (inner) {
            vout = vxCurve::_evaluate(out->getValues(), t, 1, true);
            vin = vout.negate();
        } else {
            vout = out->getPointAt(step, false) - P;
            vin = in->getPointAt(-step, false) - P;
        }
    };
    vxPoint in1v, out1v, in2v, out2v;
    directions(inner1, t1, in1, out1, in1v, out1v);
    directions(inner2, t2, in2, out2, in2v, out2v);
    const double aIn1 = in1v.getAngle(), aOut1 = out1v.getAngle();
    const double aIn2 = in2v.getAngle(), aOut2 = out2v.getAngle();
    auto inRange = [](double a, double from, double to) { return from < to ? (from < a && a < to) : (a > from || a < to); };
    if (inner1)
        return inRange(aIn1, aIn2, aOut2) != inRange(aOut1, aIn2, aOut2)
            && inRange(aIn1, aOut2, aIn2) != inRange(aOut1, aOut2, aIn2);
    return inRange(aIn2, aIn1, aOut1) != inRange(aOut2, aIn1, aOut1)
        && inRange(aIn2, aOut1, aIn1) != inRange(aOut2, aOut1, aIn1);
}

QString vxCurveLocation::toString()
{
    vxCurve* curve = getCurve();
    QString text = QStringLiteral("point: ") + m_point.toString();
    text += QStringLiteral(" index: %1 %2").arg(qlonglong(curve ? curve->index() : -1)).arg(qlonglong(m_refCount));
    text += QStringLiteral(" time: %1").arg(getTime());
    text += QStringLiteral(" distance: %1").arg(m_distance);
    text += QStringLiteral(" segment1: ") + (m_segment1 ? m_segment1->toString() : QString());
    text += QStringLiteral(" segment2: ") + (m_segment2 ? m_segment2->toString() : QString());
    return text;
}

vxCurveLocation* vxCurveLocation::insert(QList<vxCurveLocation*>& locations, vxCurveLocation* location, bool merge)
{
    if (!location)
        return nullptr;
    if (locations.isEmpty()) {
        locations.append(location);
        return location;
    }
    if (merge) {
        for (vxCurveLocation* entry : locations) {
            if (!entry->m_point.isClose(location->m_point, kGeometric))
                break;
            if (location->equals(entry, false)) {
                if (location->m_overlap) {
                    entry->m_overlap = true;
                    if (entry->m_intersection)
                        entry->m_intersection->m_overlap = true;
                }
                // The offered pair is merged away: nothing else refers to it,
                // so it is freed here unless someone took a reference.
                vxCurveLocation* partner = location->m_intersection;
                if (location->m_refCount == 0) {
                    if (partner && partner != entry && partner->m_refCount == 0
                        && partner->m_intersection == location && !locations.contains(partner)) {
                        partner->m_intersection = nullptr;
                        location->m_intersection = nullptr;
                        partner->release();
                    }
                    location->release();
                }
                return entry;
            }
        }
    }
    int lo = 0;
    int hi = locations.size() - 1;
    vxCurve* curve = location->getCurve();
    vxPath* path = curve ? curve->path() : nullptr;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        vxCurveLocation* entry = locations[mid];
        vxCurve* entryCurve = entry->getCurve();
        vxPath* entryPath = entryCurve ? entryCurve->path() : nullptr;
        double key;
        if (path != entryPath) {
            key = double(path ? path->m_id : 0) - double(entryPath ? entryPath->m_id : 0);
        } else {
            key = ((curve ? curve->index() : -1) + location->getTime())
                - ((entryCurve ? entryCurve->index() : -1) + entry->getTime());
        }
        if (key < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    locations.insert(lo, location);
    return location;
}

QList<vxCurveLocation*> vxCurveLocation::expand(const QList<vxCurveLocation*>& locations)
{
    QList<vxCurveLocation*> result = locations;
    for (int i = locations.size() - 1; i >= 0; --i) {
        if (vxCurveLocation* partner = locations[i]->m_intersection)
            insert(result, partner, false);
    }
    return result;
}

void vxCurveLocation::releaseAll(const QList<vxCurveLocation*>& locations)
{
    QSet<vxCurveLocation*> all;
    for (vxCurveLocation* location : locations) {
        if (!location)
            continue;
        all.insert(location);
        if (location->m_intersection)
            all.insert(location->m_intersection);
    }
    for (vxCurveLocation* location : all)
        location->release();
}
