// Where two cubic curves meet, or one curve meets itself: bounds test,
// coincident stretches, closed forms for straight curves, and Bézier
// clipping with fat lines for two curved ones.

#include "vxcurve.h"

#include "vxcurvelocation.h"
#include "vxline.h"
#include "vxnumeric.h"
#include "vxpath.h"
#include "vxsegment.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kGeometric = vxCurve::kGeometricTolerance;
const double kTimeStart = vxCurve::kTimeStart;
const double kTimeEnd = vxCurve::kTimeEnd;
const double kClipEpsilon = 1e-9;
const int kMaxDepth = 48;
const int kMaxCalls = 4096;

vxPoint pointOf(const QVector<double>& v, int i)
{
    return vxPoint(v[2 * i], v[2 * i + 1]);
}

// The values' chord, the same straightness test as vxCurve::isStraight.
bool straight(const QVector<double>& v)
{
    return vxCurve::isStraight(v);
}

double cross(const vxPoint& u, const vxPoint& w)
{
    return u.x * w.y - u.y * w.x;
}

} // namespace

QList<vxCurveLocation*> vxCurve::getIntersectionscurve(vxCurve* curve)
{
    const QVector<double> values1 = getValues(m_segment1, m_segment2, nullptr);
    const QVector<double> values2 = curve && curve != this ? curve->getValues() : QVector<double>();
    QList<vxCurveLocation*> locations;
    opParam param;
    return getIntersections(values1, values2, this, curve, locations, param);
}

QList<vxCurveLocation*> vxCurve::getIntersections(const QVector<double>& values1,
    const QVector<double>& values2, vxCurve* c1, vxCurve* c2, QList<vxCurveLocation*>& locations,
    opParam& param)
{
    if (values2.isEmpty())
        return getSelfIntersection(values1, c1, locations, param);
    if (values1.size() < 8 || values2.size() < 8)
        return locations;

    // The inner values lie three quarters of the way from each end to its
    // control point, so this box lies within the control points' box.
    for (int coord = 0; coord < 2; ++coord) {
        auto range = [coord](const QVector<double>& v, double& lo, double& hi) {
            const double p0 = v[coord], p1 = v[coord + 2], p2 = v[coord + 4], p3 = v[coord + 6];
            const double s1 = (3 * p1 + p0) / 4, s2 = (3 * p2 + p3) / 4;
            lo = std::min({ p0, p3, s1, s2 });
            hi = std::max({ p0, p3, s1, s2 });
        };
        double min1, max1, min2, max2;
        range(values1, min1, max1);
        range(values2, min2, max2);
        if (!(max1 + kGeometric > min2 && max2 > min1 - kGeometric))
            return locations;
    }

    const QVector<QPair<double, double>> overlaps = getOverlaps(values1, values2);
    if (overlaps.size() == 2) {
        for (const QPair<double, double>& pair : overlaps)
            addLocation(locations, param, values1, c1, pair.first, vxPoint(kNaN, kNaN), values2, c2,
                pair.second, vxPoint(kNaN, kNaN), true);
        return locations;
    }

    const bool straight1 = straight(values1);
    const bool straight2 = straight(values2);
    if (straight1 && straight2) {
        addLineIntersection(values1, values2, c1, c2, locations, param);
        return locations;
    }
    const int before = locations.size();
    if (straight1 || straight2)
        addCurveLineIntersections(values1, values2, c1, c2, locations, param);
    else
        addCurveIntersections(values1, values2, c1, c2, locations, param, 0, 1, 0, 1, false, 0, 0);
    if (locations.size() > before)
        return locations;

    // Nothing crosses: curves may still meet at their ends.
    const vxPoint a1 = pointOf(values1, 0), a2 = pointOf(values1, 3);
    const vxPoint b1 = pointOf(values2, 0), b2 = pointOf(values2, 3);
    if (a1.isClose(b1, kGeometric))
        addLocation(locations, param, values1, c1, 0, a1, values2, c2, 0, b1, false);
    if (!param.excludeStart && a1.isClose(b2, kGeometric))
        addLocation(locations, param, values1, c1, 0, a1, values2, c2, 1, b2, false);
    if (!param.excludeEnd && a2.isClose(b1, kGeometric))
        addLocation(locations, param, values1, c1, 1, a2, values2, c2, 0, b1, false);
    if (a2.isClose(b2, kGeometric))
        addLocation(locations, param, values1, c1, 1, a2, values2, c2, 1, b2, false);
    return locations;
}

void vxCurve::addLocation(QList<vxCurveLocation*>& locations, opParam& param, const QVector<double>& values1,
    vxCurve* c1, double t1, vxPoint p1, const QVector<double>& values2, vxCurve* c2, double t2, vxPoint p2,
    bool overlap)
{
    const bool excludeStart = param.excludeStart && !overlap;
    const bool excludeEnd = param.excludeEnd && !overlap;
    if (t1 == kNoTime)
        t1 = getTimeOf(values1, p1);
    if (t1 == kNoTime || t1 < (excludeStart ? kTimeStart : 0) || t1 > (excludeEnd ? kTimeEnd : 1))
        return;
    if (t2 == kNoTime)
        t2 = getTimeOf(values2, p2);
    // Curve 2's start meets curve 1's end at the joint excludeEnd names.
    if (t2 == kNoTime || t2 < (excludeEnd ? kTimeStart : 0) || t2 > (excludeStart ? kTimeEnd : 1))
        return;
    if (param.renormalize) {
        t1 *= param.splitTime;
        t2 = t2 * (1 - param.splitTime) + param.splitTime;
        // The times now belong to the whole curve: so must computed points.
        if (p1.isNaN() && c1)
            p1 = _evaluate(c1->getValues(), t1, 0, false);
        if (p2.isNaN() && c2)
            p2 = _evaluate(c2->getValues(), t2, 0, false);
    }
    if (p1.isNaN())
        p1 = _evaluate(values1, t1, 0, false);
    if (p2.isNaN())
        p2 = _evaluate(values2, t2, 0, false);
    vxCurveLocation* loc1 = new vxCurveLocation(c1, t1, p1, overlap, 0);
    vxCurveLocation* loc2 = new vxCurveLocation(c2, t2, p2, overlap, 0);

    vxCurve* curve1 = loc1->m_curve;
    vxCurve* curve2 = loc2->m_curve;
    const vxPath* path1 = curve1 ? curve1->path() : nullptr;
    const vxPath* path2 = curve2 ? curve2->path() : nullptr;
    const int index1 = curve1 ? curve1->index() : -1;
    const int index2 = curve2 ? curve2->index() : -1;
    vxCurveLocation* offered = path1 == path2 && index1 > index2 ? loc2 : loc1;
    loc1->m_intersection = loc2;
    loc2->m_intersection = loc1;
    if (param.include && !param.include(offered)) {
        loc1->m_intersection = nullptr;
        loc2->m_intersection = nullptr;
        loc1->release();
        loc2->release();
        return;
    }
    vxCurveLocation::insert(locations, offered, true);
}

void vxCurve::addLineIntersection(const QVector<double>& values1, const QVector<double>& values2, vxCurve* c1,
    vxCurve* c2, QList<vxCurveLocation*>& locations, opParam& param)
{
    const vxPoint p = vxLine::intersect(values1[0], values1[1], values1[6], values1[7], values2[0],
        values2[1], values2[6], values2[7], false, false);
    if (p.isNaN())
        return;
    addLocation(locations, param, values1, c1, kNoTime, p, values2, c2, kNoTime, p, false);
}

void vxCurve::addCurveLineIntersections(const QVector<double>& values1, const QVector<double>& values2,
    vxCurve* c1, vxCurve* c2, QList<vxCurveLocation*>& locations, opParam& param)
{
    const bool flip = straight(values1);
    const QVector<double>& curve = flip ? values2 : values1;
    const QVector<double>& line = flip ? values1 : values2;
    const double lx1 = line[0], ly1 = line[1], lx2 = line[6], ly2 = line[7];
    // Turn the line onto the x axis: the curve's distances across it.
    const double a = std::atan2(-(ly2 - ly1), lx2 - lx1);
    const double s = std::sin(a), c = std::cos(a);
    double r[4];
    for (int i = 0; i < 4; ++i)
        r[i] = (curve[2 * i] - lx1) * s + (curve[2 * i + 1] - ly1) * c;
    if ((r[0] < 0 && r[1] < 0 && r[2] < 0 && r[3] < 0) || (r[0] > 0 && r[1] > 0 && r[2] > 0 && r[3] > 0))
        return;
    const double k = 3 * (r[1] - r[0]);
    const double m = 3 * (r[2] - r[1]) - k;
    const double n = r[3] - r[0] - k - m;
    QVector<double> roots;
    roots.reserve(3);
    const int count = vxNumeric::solveCubic(n, m, k, r[0], roots, 0, 1);
    for (int i = 0; i < count; ++i) {
        const double tc = roots[i];
        const vxPoint pc = _evaluate(curve, tc, 0, false);
        const double tl = getTimeOf(line, pc);
        if (tl == kNoTime)
            continue;
        const vxPoint pl = _evaluate(line, tl, 0, false);
        const double t1 = flip ? tl : tc, t2 = flip ? tc : tl;
        const vxPoint p1 = flip ? pl : pc, p2 = flip ? pc : pl;
        if (param.excludeEnd && t2 <= kTimeStart)
            continue;
        addLocation(locations, param, values1, c1, t1, p1, values2, c2, t2, p2, false);
    }
}

QVector<QPair<double, double>> vxCurve::getOverlaps(
    const QVector<double>& values1, const QVector<double>& values2)
{
    QVector<QPair<double, double>> none;
    if (values1.size() < 8 || values2.size() < 8)
        return none;
    bool straight1 = straight(values1);
    const bool straight2 = straight(values2);
    const bool both = straight1 && straight2;
    auto squaredChord = [](const QVector<double>& v) {
        const double dx = v[6] - v[0], dy = v[7] - v[1];
        return dx * dx + dy * dy;
    };
    const bool flip = squaredChord(values2) > squaredChord(values1);
    const QVector<double>& longer = flip ? values2 : values1;
    const QVector<double>& shorter = flip ? values1 : values2;
    const vxLine line(longer[0], longer[1], longer[6], longer[7], false);
    auto d = [&line](const QVector<double>& v, int i) { return line.getDistance(pointOf(v, i)); };
    if (d(shorter, 0) < kGeometric && d(shorter, 3) < kGeometric) {
        if (!both && d(longer, 1) < kGeometric && d(longer, 2) < kGeometric && d(shorter, 1) < kGeometric
            && d(shorter, 2) < kGeometric)
            straight1 = straight2;
    } else if (both) {
        return none;
    }
    if (straight1 != straight2)
        return none;

    QVector<QPair<double, double>> pairs;
    for (int i = 0; i < 4 && pairs.size() < 2; ++i) {
        // Curve 1's start and end on curve 2, then curve 2's on curve 1.
        const bool onCurve2 = i < 2;
        const double end = (i & 1) ? 1 : 0;
        const QVector<double>& own = onCurve2 ? values1 : values2;
        const QVector<double>& other = onCurve2 ? values2 : values1;
        const double t = getTimeOf(other, pointOf(own, (i & 1) ? 3 : 0));
        if (t != kNoTime) {
            const QPair<double, double> pair = onCurve2 ? qMakePair(end, t) : qMakePair(t, end);
            if (pairs.isEmpty()
                || (std::abs(pair.first - pairs[0].first) > kTimeStart
                    && std::abs(pair.second - pairs[0].second) > kTimeStart))
                pairs.append(pair);
        }
        if (i == 2 && pairs.isEmpty())
            break;
    }
    if (pairs.size() < 2)
        return none;
    if (!both) {
        const QVector<double> o1 = getPart(values1, pairs[0].first, pairs[1].first);
        const QVector<double> o2 = getPart(values2, pairs[0].second, pairs[1].second);
        for (int k = 2; k <= 5; ++k) {
            if (std::abs(o2[k] - o1[k]) > kGeometric)
                return none;
        }
    }
    return pairs;
}

QList<vxCurveLocation*> vxCurve::getSelfIntersection(
    const QVector<double>& values, vxCurve* curve, QList<vxCurveLocation*>& locations, opParam& param)
{
    if (!curve)
        return QList<vxCurveLocation*>();
    if (values.size() < 8)
        return locations;
    const vxPoint p0 = pointOf(values, 0), p1 = pointOf(values, 1), p2 = pointOf(values, 2),
                  p3 = pointOf(values, 3);
    const vxLine line(p0, p3, false);
    const int side1 = line.getSide(p1, true);
    const int side2 = line.getSide(p2, true);
    if (side1 == side2 && side1 * ((p2.y - p0.y) * (p1.x - p3.x) + (p0.x - p2.x) * (p1.y - p3.y)) > 0)
        return locations;

    const vxPoint a = p3 - p0 + (p1 - p2) * 3;
    const vxPoint b = p0 - p1 * 2 + p2;
    const vxPoint c = p1 - p0;
    const double ca = cross(c, a);
    const double D = ca * ca - 4 * cross(b, a) * cross(c, b);
    if (!(D < 0))
        return locations;

    QVector<double> roots;
    roots.reserve(3);
    const int count
        = vxNumeric::solveCubic(a.dot(a), 3 * a.dot(b), 2 * b.dot(b) + a.dot(c), b.dot(c), roots, 0, 1);
    if (count <= 0)
        return locations;
    double split = 0.5;
    double best = 0;
    const QVector<double> own = curve->getValues();
    for (int i = 0; i < count; ++i) {
        const double kappa = std::abs(_evaluate(own, roots[i], 3, false).x);
        if (kappa > best) {
            split = roots[i];
            best = kappa;
        }
    }
    const QVector<QVector<double>> halves = subdivide(values, split);
    param.excludeEnd = true;
    param.renormalize = true;
    param.splitTime = split;
    return getIntersections(halves[0], halves[1], curve, curve, locations, param);
}

int vxCurve::addCurveIntersections(const QVector<double>& values1, const QVector<double>& values2,
    vxCurve* c1, vxCurve* c2, QList<vxCurveLocation*>& locations, opParam& param, double tMin, double tMax,
    double uMin, double uMax, bool flip, double recursion, int calls)
{
    recursion += 1;
    if (recursion >= kMaxDepth)
        return calls;
    if (calls > kMaxCalls - 1)
        return calls + 1;
    calls += 1;

    // A fat line round the second curve.
    const double q0x = values2[0], q0y = values2[1], q3x = values2[6], q3y = values2[7];
    auto distance
        = [&](double x, double y) { return vxLine::getSignedDistance(q0x, q0y, q3x, q3y, x, y, false); };
    const double d1 = distance(values2[2], values2[3]);
    const double d2 = distance(values2[4], values2[5]);
    const double factor = d1 * d2 > 0 ? 3.0 / 4.0 : 4.0 / 9.0;
    const double dMin = factor * std::min({ 0.0, d1, d2 });
    const double dMax = factor * std::max({ 0.0, d1, d2 });
    const double dp0 = distance(values1[0], values1[1]);
    const double dp1 = distance(values1[2], values1[3]);
    const double dp2 = distance(values1[4], values1[5]);
    const double dp3 = distance(values1[6], values1[7]);
    // On one line: coincident stretches are the overlap search's business.
    if (d1 == 0 && d2 == 0 && dp0 == 0 && dp1 == 0 && dp2 == 0 && dp3 == 0)
        return calls;

    QVector<QVector<vxPoint>> hull;
    getConvexHull(hull, dp0, dp1, dp2, dp3);
    const QVector<vxPoint>& top = hull[0];
    const QVector<vxPoint>& bottom = hull[1];
    const double tMinClip = clipConvexHull(top, bottom, dMin, dMax);
    if (std::isnan(tMinClip))
        return calls;
    QVector<vxPoint> topReversed(top.rbegin(), top.rend());
    QVector<vxPoint> bottomReversed(bottom.rbegin(), bottom.rend());
    const double tMaxClip = clipConvexHull(topReversed, bottomReversed, dMin, dMax);
    if (std::isnan(tMaxClip))
        return calls;

    const double tMinNew = tMin + (tMax - tMin) * tMinClip;
    const double tMaxNew = tMin + (tMax - tMin) * tMaxClip;
    if (std::max(tMaxNew - tMinNew, uMax - uMin) < kClipEpsilon) {
        const double t = (tMinNew + tMaxNew) / 2;
        const double u = (uMin + uMax) / 2;
        const QVector<double> w1 = c1 ? c1->getValues() : values1;
        const QVector<double> w2 = c2 ? c2->getValues() : values2;
        const vxPoint none(kNaN, kNaN);
        if (flip)
            addLocation(locations, param, w2, c2, u, none, w1, c1, t, none, false);
        else
            addLocation(locations, param, w1, c1, t, none, w2, c2, u, none, false);
        return calls;
    }

    const QVector<double> part = getPart(values1, tMinClip, tMaxClip);
    if (tMaxClip - tMinClip > 0.8) {
        if (tMaxNew - tMinNew > uMax - uMin) {
            const QVector<QVector<double>> halves = subdivide(part, 0.5);
            const double tMid = (tMinNew + tMaxNew) / 2;
            calls = addCurveIntersections(values2, halves[0], c2, c1, locations, param, uMin, uMax, tMinNew,
                tMid, !flip, recursion, calls);
            calls = addCurveIntersections(values2, halves[1], c2, c1, locations, param, uMin, uMax, tMid,
                tMaxNew, !flip, recursion, calls);
        } else {
            const QVector<QVector<double>> halves = subdivide(values2, 0.5);
            const double uMid = (uMin + uMax) / 2;
            calls = addCurveIntersections(halves[0], part, c2, c1, locations, param, uMin, uMid, tMinNew,
                tMaxNew, !flip, recursion, calls);
            calls = addCurveIntersections(halves[1], part, c2, c1, locations, param, uMid, uMax, tMinNew,
                tMaxNew, !flip, recursion, calls);
        }
    } else {
        calls = addCurveIntersections(
            values2, part, c2, c1, locations, param, uMin, uMax, tMinNew, tMaxNew, !flip, recursion, calls);
    }
    return calls;
}

void vxCurve::getConvexHull(QVector<QVector<vxPoint>>& hull, double dq0, double dq1, double dq2, double dq3)
{
    const vxPoint p0(0, dq0), p1(1.0 / 3.0, dq1), p2(2.0 / 3.0, dq2), p3(1, dq3);
    const double dist1 = dq1 - (2 * dq0 + dq3) / 3;
    const double dist2 = dq2 - (dq0 + 2 * dq3) / 3;
    QVector<vxPoint> top;
    QVector<vxPoint> bottom;
    if (dist1 * dist2 < 0) {
        top = { p0, p1, p3 };
        bottom = { p0, p2, p3 };
    } else {
        const double r = dist1 / dist2;
        if (r >= 2)
            top = { p0, p1, p3 };
        else if (r <= 0.5)
            top = { p0, p2, p3 };
        else
            top = { p0, p1, p2, p3 };
        bottom = { p0, p3 };
    }
    const int first = hull.size();
    hull.append(top);
    hull.append(bottom);
    // The chain through the control points below the chord comes second.
    if (dist1 < 0 || (dist1 == 0 && dist2 < 0))
        std::reverse(hull.begin() + first, hull.end());
}

double vxCurve::clipConvexHull(
    const QVector<vxPoint>& hullTop, const QVector<vxPoint>& hullBottom, double dMin, double dMax)
{
    if (!hullTop.isEmpty() && hullTop[0].y < dMin)
        return clipConvexHullPart(hullTop, true, dMin);
    if (!hullBottom.isEmpty() && hullBottom[0].y > dMax)
        return clipConvexHullPart(hullBottom, false, dMax);
    return hullTop.isEmpty() ? kNaN : hullTop[0].x;
}

double vxCurve::clipConvexHullPart(const QVector<vxPoint>& part, bool top, double threshold)
{
    if (part.size() < 2)
        return kNaN;
    for (int i = 1; i < part.size(); ++i) {
        const vxPoint& p = part[i - 1];
        const vxPoint& q = part[i];
        if (top ? q.y >= threshold : q.y <= threshold)
            return q.y == threshold ? q.x : p.x + (threshold - p.y) * (q.x - p.x) / (q.y - p.y);
    }
    return kNaN;
}
