// Arc length, offsets and times, the time of a point, the nearest point,
// and cutting or dividing curves.

#include "vxcurve.h"

#include "vxnumeric.h"
#include "vxnumeric_p.h"
#include "vxpath.h"
#include "vxsegment.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const double kEps = 1e-12;

bool hasEight(const QVector<double>& v)
{
    return v.size() >= 8;
}

// The length of the curve's derivative: its integral over a time range is
// the arc length of that range.
struct Speed
{
    double ax, bx, cx, ay, by, cy;

    explicit Speed(const QVector<double>& v)
    {
        const double x0 = v[0], y0 = v[1], x1 = v[2], y1 = v[3], x2 = v[4], y2 = v[5], x3 = v[6], y3 = v[7];
        ax = 3 * (x3 - x0) + 9 * (x1 - x2);
        bx = 6 * (x0 + x2) - 12 * x1;
        cx = 3 * (x1 - x0);
        ay = 3 * (y3 - y0) + 9 * (y1 - y2);
        by = 6 * (y0 + y2) - 12 * y1;
        cy = 3 * (y1 - y0);
    }

    double operator()(double t) const
    {
        const double dx = (ax * t + bx) * t + cx;
        const double dy = (ay * t + by) * t + cy;
        return std::sqrt(dx * dx + dy * dy);
    }
};

// The position along the chord of a straight curve, measured from its
// start in the chord's direction; it grows monotonically with t.
struct Chord
{
    double c0, c1, c2, c3;

    explicit Chord(const QVector<double>& v)
    {
        double dx = v[6] - v[0], dy = v[7] - v[1];
        const double len = std::sqrt(dx * dx + dy * dy);
        if (len > 0) {
            dx /= len;
            dy /= len;
        }
        const double u1 = (v[2] - v[0]) * dx + (v[3] - v[1]) * dy;
        const double u2 = (v[4] - v[0]) * dx + (v[5] - v[1]) * dy;
        const double u3 = len;
        // Power form of the Bernstein polynomial with values 0, u1, u2, u3.
        c1 = 3 * u1;
        c2 = 3 * (u2 - 2 * u1);
        c3 = u3 - 3 * u2 + 3 * u1;
        c0 = 0;
    }

    double operator()(double t) const { return ((c3 * t + c2) * t + c1) * t + c0; }
    double derivative(double t) const { return (3 * c3 * t + 2 * c2) * t + c1; }
};

} // namespace

void vxCurve::_subdivide(const double* v, double t, double* left, double* right)
{
    const double x0 = v[0], y0 = v[1], x1 = v[2], y1 = v[3], x2 = v[4], y2 = v[5], x3 = v[6], y3 = v[7];
    const double u = 1 - t;
    const double x4 = u * x0 + t * x1, y4 = u * y0 + t * y1;
    const double x5 = u * x1 + t * x2, y5 = u * y1 + t * y2;
    const double x6 = u * x2 + t * x3, y6 = u * y2 + t * y3;
    const double x7 = u * x4 + t * x5, y7 = u * y4 + t * y5;
    const double x8 = u * x5 + t * x6, y8 = u * y5 + t * y6;
    const double x9 = u * x7 + t * x8, y9 = u * y7 + t * y8;
    if (left) {
        const double l[8] = { x0, y0, x4, y4, x7, y7, x9, y9 };
        std::copy(l, l + 8, left);
    }
    if (right) {
        const double r[8] = { x9, y9, x8, y8, x6, y6, x3, y3 };
        std::copy(r, r + 8, right);
    }
}

QVector<QVector<double>> vxCurve::subdivide(const QVector<double>& v, double t)
{
    if (!hasEight(v))
        return { QVector<double>(), QVector<double>() };
    QVector<double> left(8), right(8);
    _subdivide(v.constData(), t, left.data(), right.data());
    return { left, right };
}

QVector<double> vxCurve::getPart(const QVector<double>& values, double from, double to)
{
    if (!hasEight(values))
        return QVector<double>();
    const double t1 = std::min(from, to);
    const double t2 = std::max(from, to);
    QVector<double> part = values;
    if (t1 > 0)
        part = subdivide(part, t1)[1];
    if (t2 < 1)
        part = subdivide(part, (t2 - t1) / (1 - t1))[0];
    if (from > to)
        part = { part[6], part[7], part[4], part[5], part[2], part[3], part[0], part[1] };
    return part;
}

vxCurve* vxCurve::getPart(double from, double to) const
{
    return new vxCurve(getPart(getValues(), from, to), nullptr);
}

vxCurve* vxCurve::divideAtTime(double t, bool setHandles)
{
    if (!(t >= kTimeStart && t <= kTimeEnd) || !m_segment1 || !m_segment2)
        return nullptr;
    double values[8];
    _values(values);
    double left[8], right[8];
    _subdivide(values, t, left, right);
    const bool withHandles = setHandles || hasHandles();
    if (withHandles) {
        m_segment1->handleOut = vxPoint(left[2] - left[0], left[3] - left[1]);
        m_segment2->handleIn = vxPoint(right[4] - right[6], right[5] - right[7]);
    }
    const vxPoint p9(left[6], left[7]);
    vxSegment* segment = withHandles
        ? new vxSegment(p9, vxPoint(left[4] - p9.x, left[5] - p9.y), vxPoint(right[2] - p9.x, right[3] - p9.y))
        : new vxSegment(p9.x, p9.y);
    if (m_path) {
        m_path->insertSegment(index() + 1, segment);
        return getNext();
    }
    // A free-standing curve ends at the new segment; the rest is a new curve.
    vxSegment* end = m_segment2;
    end->addRef();
    _setSegment2(segment);
    m_length = 0;
    vxCurve* next = new vxCurve(nullptr, segment, end);
    end->release();
    return next;
}

double vxCurve::getLength(const QVector<double>& values, double from, double to)
{
    if (!hasEight(values))
        return 0;
    if (isStraight(values)) {
        double c[8];
        std::copy(values.constBegin(), values.constBegin() + 8, c);
        if (to < 1) {
            _subdivide(c, to, c, nullptr);
            from /= to;
        }
        if (from > 0)
            _subdivide(c, from, nullptr, c);
        const double dx = c[6] - c[0], dy = c[7] - c[1];
        return std::sqrt(dx * dx + dy * dy);
    }
    return vxnumeric_detail::integrate(Speed(values), from, to, getIterations(from, to));
}

std::function<double(double)> vxCurve::_getLengthIntegrand(const QVector<double>& values)
{
    if (!hasEight(values))
        return [](double) { return 0.0; };
    return Speed(values);
}

int vxCurve::getIterations(double from, double to)
{
    const double width = std::abs(to - from);
    // A NaN range measures with the fewest points rather than an undefined cast.
    int n = width >= 0 ? int(std::ceil(std::min(width, 1.0) * 32)) : 2;
    n = std::min(n, 16);
    return n < 3 ? 2 : n;
}

double vxCurve::getLength()
{
    if (m_length == 0)
        m_length = getLength(getValues(), 0, 1);
    return m_length;
}

double vxCurve::getPartLength(double from, double to) const
{
    return getLength(getValues(), from, to);
}

double vxCurve::getOffsetAtTime(double t) const
{
    return getPartLength(0, t);
}

double vxCurve::getTimeAt(const QVector<double>& values, double offset, double start)
{
    if (!hasEight(values))
        return kNoTime;
    if (start == kNoTime)
        start = offset < 0 ? 1 : 0;
    if (offset == 0)
        return start;
    const bool forward = offset > 0;
    const double a = forward ? start : 0;
    const double b = forward ? 1 : start;
    // Along a straight curve the arc length is the distance travelled along
    // the chord, a cubic in t: no integral is needed.
    const bool straight = isStraight(values);
    const Chord chord(values);
    const double from = straight ? chord(start) : 0;
    const double length = straight ? std::abs(chord(b) - chord(a)) : getLength(values, a, b);
    const double diff = std::abs(offset) - length;
    if (std::abs(diff) < kEps)
        return forward ? 1 : 0;
    if (diff > kEps)
        return kNoTime;
    if (!(diff < 0)) // NaN offsets or lengths place nothing
        return kNoTime;

    const double guess = start + offset / length;
    if (straight) {
        auto f = [&](double t) { return chord(t) - from - offset; };
        auto df = [&](double t) { return chord.derivative(t); };
        return vxnumeric_detail::findRoot(f, df, guess, a, b, 32, kEps);
    }
    const Speed speed(values);
    double running = 0;
    double previous = start;
    // Each step integrates only the stretch since the previous one.
    auto f = [&](double t) {
        running += vxnumeric_detail::integrate(speed, previous, t, getIterations(previous, t));
        previous = t;
        return running - offset;
    };
    return vxnumeric_detail::findRoot(f, speed, guess, a, b, 32, kEps);
}

double vxCurve::getTimeAt(double offset, double start) const
{
    return getTimeAt(getValues(), offset, start);
}

double vxCurve::getTimeOf(const QVector<double>& v, const vxPoint& point)
{
    if (!hasEight(v))
        return kNoTime;
    const vxPoint p0(v[0], v[1]), p3(v[6], v[7]);
    if (point.isClose(p0, kEps))
        return 0;
    if (point.isClose(p3, kEps))
        return 1;
    const double coords[2] = { point.x, point.y };
    QVector<double> roots;
    roots.reserve(3);
    for (int c = 0; c < 2; ++c) {
        const int count = solveCubic(v, c, coords[c], roots, 0, 1);
        for (int i = 0; i < count; ++i) {
            const double t = roots[i];
            if (point.isClose(getPoint(v, t), kGeometricTolerance))
                return t;
        }
    }
    if (point.isClose(p0, kGeometricTolerance))
        return 0;
    if (point.isClose(p3, kGeometricTolerance))
        return 1;
    return kNoTime;
}

double vxCurve::getTimeOf(const vxPoint& point) const
{
    return getTimeOf(getValues(), point);
}

int vxCurve::solveCubic(const QVector<double>& v, double coord, double value, QVector<double>& roots, double min,
                        double max)
{
    if (!hasEight(v))
        return 0;
    const int k = int(coord);
    if (k < 0 || k > 1)
        return 0;
    const double c0 = v[k], c1 = v[k + 2], c2 = v[k + 4], c3 = v[k + 6];
    if ((value > c0 && value > c1 && value > c2 && value > c3) || (value < c0 && value < c1 && value < c2 && value < c3))
        return 0;
    const double c = 3 * (c1 - c0);
    const double b = 3 * (c2 - c1) - c;
    const double a = c3 - c0 - c - b;
    return vxNumeric::solveCubic(a, b, c, c0 - value, roots, min, max);
}

double vxCurve::getNearestTime(const QVector<double>& v, const vxPoint& point)
{
    if (!hasEight(v))
        return kNoTime;
    if (isStraight(v)) {
        const vxPoint p0(v[0], v[1]);
        const vxPoint dir = vxPoint(v[6], v[7]) - p0;
        const double u = dir.dot(dir);
        if (u == 0)
            return 0;
        const double m = (point - p0).dot(dir) / u;
        if (m < kEps)
            return 0;
        if (m > 0.999999999999)
            return 1;
        return getTimeOf(v, p0 + dir * m);
    }
    double best = std::numeric_limits<double>::infinity();
    double bestTime = 0;
    auto distance = [&](double t) { return point.getDistance(getPoint(v, t), true); };
    for (int i = 0; i <= 100; ++i) {
        const double t = i / 100.0;
        const double d = distance(t);
        if (d < best) {
            best = d;
            bestTime = t;
        }
    }
    double step = 0.005;
    while (step > kTimeStart) {
        const double before = bestTime - step;
        const double after = bestTime + step;
        double d;
        if (before >= 0 && before <= 1 && (d = distance(before)) < best) {
            best = d;
            bestTime = before;
        } else if (after >= 0 && after <= 1 && (d = distance(after)) < best) {
            best = d;
            bestTime = after;
        } else {
            step /= 2;
        }
    }
    return bestTime;
}

vxPoint vxCurve::getPointAt(double location, bool isTime) const
{
    const QVector<double> values = getValues();
    return getPoint(values, isTime ? location : getTimeAt(values, location, kNoTime));
}

vxPoint vxCurve::getNormalAt(double location, bool isTime) const
{
    const QVector<double> values = getValues();
    return getNormal(values, isTime ? location : getTimeAt(values, location, kNoTime));
}

vxPoint vxCurve::getWeightedTangentAt(double location, bool isTime) const
{
    const QVector<double> values = getValues();
    return getWeightedTangent(values, isTime ? location : getTimeAt(values, location, kNoTime));
}

vxPoint vxCurve::getWeightedNormalAt(double location, bool isTime) const
{
    const QVector<double> values = getValues();
    return getWeightedNormal(values, isTime ? location : getTimeAt(values, location, kNoTime));
}

double vxCurve::getCurvatureAt(double location, bool isTime) const
{
    const QVector<double> values = getValues();
    return getCurvature(values, isTime ? location : getTimeAt(values, location, kNoTime));
}
