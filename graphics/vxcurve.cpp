#include "vxcurve.h"

#include "vxcurvelocation.h"
#include "vxmatrix.h"
#include "vxnumeric.h"
#include "vxpath.h"
#include "vxsegment.h"
#include "xpath_p.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const double kEps = 1e-12;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

bool hasEight(const QVector<double>& v)
{
    return v.size() >= 8;
}

} // namespace

vxCurve::vxCurve(vxPath* path, vxSegment* segment1, vxSegment* segment2)
    : m_path(path)
{
    _setSegment1(segment1);
    _setSegment2(segment2);
}

vxCurve::vxCurve(const QVector<double>& values, vxPath* path)
    : m_path(path)
{
    if (!hasEight(values))
        return;
    _setSegment1(new vxSegment(vxPoint(values[0], values[1]), vxPoint(0, 0),
                               vxPoint(values[2] - values[0], values[3] - values[1])));
    _setSegment2(new vxSegment(vxPoint(values[6], values[7]), vxPoint(values[4] - values[6], values[5] - values[7]),
                               vxPoint(0, 0)));
}

vxCurve::~vxCurve()
{
    _setSegment1(nullptr);
    _setSegment2(nullptr);
    m_path = nullptr;
}

void vxCurve::release()
{
    const quint32 before = quint32(m_refCount);
    --m_refCount;
    if (before <= 1) {
        m_refCount = -2;
        delete this;
    }
}

vxCurve* vxCurve::clone() const
{
    return new vxCurve(m_path, m_segment1, m_segment2);
}

void vxCurve::_setSegment1(vxSegment* segment)
{
    if (segment)
        segment->addRef();
    vxSegment* old = m_segment1;
    m_segment1 = segment;
    if (old)
        old->release();
}

void vxCurve::_setSegment2(vxSegment* segment)
{
    if (segment)
        segment->addRef();
    vxSegment* old = m_segment2;
    m_segment2 = segment;
    if (old)
        old->release();
}

vxPoint vxCurve::getPoint1() const
{
    return m_segment1 ? m_segment1->point : vxPoint(kNaN, kNaN);
}

vxPoint vxCurve::getPoint2() const
{
    return m_segment2 ? m_segment2->point : vxPoint(kNaN, kNaN);
}

vxLine vxCurve::getLine() const
{
    return vxLine(getPoint1(), getPoint2(), false);
}

void vxCurve::clearHandles()
{
    if (m_segment1)
        m_segment1->handleOut = vxPoint(0, 0);
    if (m_segment2)
        m_segment2->handleIn = vxPoint(0, 0);
    // The shape changed: drop what was measured on it.
    _changed();
    if (m_path)
        m_path->_clearCaches();
}

QString vxCurve::toString() const
{
    QString text = QStringLiteral("point1: ") + getPoint1().toString();
    if (m_segment1 && !m_segment1->handleOut.isZero())
        text += QStringLiteral(" handle1: ") + m_segment1->handleOut.toString();
    if (m_segment2 && !m_segment2->handleIn.isZero())
        text += QStringLiteral(" handle2: ") + m_segment2->handleIn.toString();
    text += QStringLiteral(" point2: ") + getPoint2().toString();
    return text;
}

int vxCurve::index() const
{
    return m_segment1 ? m_segment1->m_index : -1;
}

vxCurve* vxCurve::getNext() const
{
    if (!m_path)
        return nullptr;
    const QList<vxCurve*>& curves = m_path->_curves();
    if (curves.isEmpty())
        return nullptr;
    const int i = index() + 1;
    if (i >= 0 && i < curves.size())
        return curves[i];
    return m_path->m_closed ? curves.first() : nullptr;
}

vxCurve* vxCurve::getPrevious() const
{
    if (!m_path)
        return nullptr;
    const QList<vxCurve*>& curves = m_path->_curves();
    if (curves.isEmpty())
        return nullptr;
    const int i = index();
    if (i > 0 && i - 1 < curves.size())
        return curves[i - 1];
    return m_path->m_closed ? curves.last() : nullptr;
}

bool vxCurve::isFirst() const
{
    return m_path && index() == 0;
}

bool vxCurve::isLast() const
{
    return m_path && index() == m_path->_curves().size() - 1;
}

bool vxCurve::remove()
{
    if (!m_path || !m_segment1 || !m_segment2)
        return false;
    vxSegment* first = m_segment1;
    vxSegment* second = m_segment2;
    // Keep the segments alive across the removal, which may release this curve.
    first->addRef();
    second->addRef();
    const vxPoint kept = first->handleOut;
    first->handleOut = second->handleOut;
    const bool removed = second->remove();
    if (!removed)
        first->handleOut = kept;
    second->release();
    first->release();
    return removed;
}

QVector<double> vxCurve::getValues(const vxSegment* segment1, const vxSegment* segment2, const vxMatrix* matrix)
{
    if (!segment1 || !segment2)
        return QVector<double>();
    const vxPoint p1 = segment1->point;
    const vxPoint h1 = segment1->handleOut;
    const vxPoint h2 = segment2->handleIn;
    const vxPoint p2 = segment2->point;
    QVector<double> values { p1.x, p1.y, p1.x + h1.x, p1.y + h1.y, p2.x + h2.x, p2.y + h2.y, p2.x, p2.y };
    if (matrix)
        matrix->transformCoords(values, 4);
    return values;
}

QVector<double> vxCurve::getValues() const
{
    return getValues(m_segment1, m_segment2, nullptr);
}

void vxCurve::_values(double* v) const
{
    if (!m_segment1 || !m_segment2) {
        std::fill(v, v + 8, kNaN);
        return;
    }
    const vxPoint p1 = m_segment1->point;
    const vxPoint h1 = m_segment1->handleOut;
    const vxPoint h2 = m_segment2->handleIn;
    const vxPoint p2 = m_segment2->point;
    v[0] = p1.x;
    v[1] = p1.y;
    v[2] = p1.x + h1.x;
    v[3] = p1.y + h1.y;
    v[4] = p2.x + h2.x;
    v[5] = p2.y + h2.y;
    v[6] = p2.x;
    v[7] = p2.y;
}

namespace {

// The handles snapped to their anchors when within a rounding error, and
// the polynomial coefficients of the cubic.
struct Coefficients
{
    double x1, y1, x2, y2;
    double ax, bx, cx, ay, by, cy;
};

Coefficients coefficientsOf(const double* v)
{
    Coefficients c;
    const double x0 = v[0], y0 = v[1], x3 = v[6], y3 = v[7];
    c.x1 = v[2];
    c.y1 = v[3];
    c.x2 = v[4];
    c.y2 = v[5];
    if (std::abs(c.x1 - x0) <= kEps && std::abs(c.y1 - y0) <= kEps) {
        c.x1 = x0;
        c.y1 = y0;
    }
    if (std::abs(c.x2 - x3) <= kEps && std::abs(c.y2 - y3) <= kEps) {
        c.x2 = x3;
        c.y2 = y3;
    }
    c.cx = 3 * (c.x1 - x0);
    c.bx = 3 * (c.x2 - c.x1) - c.cx;
    c.ax = x3 - x0 - c.cx - c.bx;
    c.cy = 3 * (c.y1 - y0);
    c.by = 3 * (c.y2 - c.y1) - c.cy;
    c.ay = y3 - y0 - c.cy - c.by;
    return c;
}

} // namespace

vxPoint xpath_detail::cubicPoint(const double* v, double t)
{
    if (t == 0)
        return vxPoint(v[0], v[1]);
    if (t == 1)
        return vxPoint(v[6], v[7]);
    const Coefficients c = coefficientsOf(v);
    return vxPoint(((c.ax * t + c.bx) * t + c.cx) * t + v[0], ((c.ay * t + c.by) * t + c.cy) * t + v[1]);
}

vxPoint vxCurve::_evaluate(const QVector<double>& v, double t, int kind, bool normalized)
{
    if (!hasEight(v) || t < 0 || t > 1)
        return vxPoint(kNaN, kNaN);
    if (kind == 0)
        return xpath_detail::cubicPoint(v.constData(), t);
    const double x3 = v[6], y3 = v[7];
    const Coefficients c = coefficientsOf(v.constData());
    const double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2, ax = c.ax, bx = c.bx, cx = c.cx, ay = c.ay, by = c.by, cy = c.cy;

    double tx, ty;
    if (t < kTimeStart) {
        tx = cx;
        ty = cy;
    } else if (t > kTimeEnd) {
        tx = 3 * (x3 - x2);
        ty = 3 * (y3 - y2);
    } else {
        tx = cx + (2 * bx + 3 * ax * t) * t;
        ty = cy + (2 * by + 3 * ay * t) * t;
    }
    if (normalized) {
        if (tx == 0 && ty == 0 && (t < kTimeStart || t > kTimeEnd)) {
            tx = x2 - x1;
            ty = y2 - y1;
        }
        const double len = std::sqrt(tx * tx + ty * ty);
        if (len != 0) {
            tx /= len;
            ty /= len;
        }
    }
    if (kind == 1)
        return vxPoint(tx, ty);
    if (kind == 2)
        return vxPoint(ty, -tx);
    const double d = std::pow(tx * tx + ty * ty, 1.5);
    const double k = d == 0 ? 0 : ((2 * by + 6 * ay * t) * tx - (2 * bx + 6 * ax * t) * ty) / d;
    return vxPoint(k, 0);
}

vxPoint vxCurve::getPoint(const QVector<double>& values, double t)
{
    return _evaluate(values, t, 0, false);
}

vxPoint vxCurve::getTangent(const QVector<double>& values, double t)
{
    return _evaluate(values, t, 1, true);
}

vxPoint vxCurve::getNormal(const QVector<double>& values, double t)
{
    return _evaluate(values, t, 2, true);
}

vxPoint vxCurve::getWeightedTangent(const QVector<double>& values, double t)
{
    return _evaluate(values, t, 1, false);
}

vxPoint vxCurve::getWeightedNormal(const QVector<double>& values, double t)
{
    return _evaluate(values, t, 2, false);
}

double vxCurve::getCurvature(const QVector<double>& values, double t)
{
    return _evaluate(values, t, 3, false).x;
}

vxPoint vxCurve::getPointAtTime(double t) const
{
    return getPoint(getValues(), t);
}

vxPoint vxCurve::getTangentAtTime(double t) const
{
    return getTangent(getValues(), t);
}

vxPoint vxCurve::getNormalAtTime(double t) const
{
    return getNormal(getValues(), t);
}

vxPoint vxCurve::getWeightedTangentAtTime(double t) const
{
    return getWeightedTangent(getValues(), t);
}

vxPoint vxCurve::getWeightedNormalAtTime(double t) const
{
    return getWeightedNormal(getValues(), t);
}

double vxCurve::getCurvatureAtTime(double t) const
{
    return getCurvature(getValues(), t);
}

bool vxCurve::isStraight(const vxLine& line, const vxPoint& handle1, const vxPoint& handle2)
{
    if (handle1.isZero() && handle2.isZero())
        return true;
    const vxPoint v = line.vector;
    if (v.isZero())
        return false;
    const vxPoint start = line.point;
    if (line.getDistance(start + handle1) >= kGeometricTolerance)
        return false;
    if (line.getDistance(start + v + handle2) >= kGeometricTolerance)
        return false;
    const double d = v.dot(v);
    const double t1 = v.dot(handle1) / d;
    const double t2 = v.dot(handle2) / d;
    return t1 >= 0 && t1 <= 1 && t2 >= -1 && t2 <= 0;
}

bool vxCurve::isStraight(const QVector<double>& v)
{
    if (!hasEight(v))
        return false;
    const vxPoint p0(v[0], v[1]), p3(v[6], v[7]);
    return isStraight(vxLine(p0, p3, false), vxPoint(v[2], v[3]) - p0, vxPoint(v[4], v[5]) - p3);
}

bool vxCurve::isStraight() const
{
    if (!m_segment1 || !m_segment2)
        return false;
    return isStraight(getLine(), m_segment1->handleOut, m_segment2->handleIn);
}

bool vxCurve::isLinear(const vxLine& line, const vxPoint& handle1, const vxPoint& handle2)
{
    const vxPoint w = line.vector / 3;
    return std::abs(handle1.x - w.x) <= kEps && std::abs(handle1.y - w.y) <= kEps
        && std::abs(-handle2.x - w.x) <= kEps && std::abs(-handle2.y - w.y) <= kEps;
}

bool vxCurve::isLinear(const QVector<double>& v)
{
    if (!hasEight(v))
        return false;
    const vxPoint p0(v[0], v[1]), p3(v[6], v[7]);
    return isLinear(vxLine(p0, p3, false), vxPoint(v[2], v[3]) - p0, vxPoint(v[4], v[5]) - p3);
}

bool vxCurve::isLinear() const
{
    if (!m_segment1 || !m_segment2)
        return false;
    return isLinear(getLine(), m_segment1->handleOut, m_segment2->handleIn);
}

bool vxCurve::isCollinear(const vxCurve* other) const
{
    if (!other)
        return false;
    return isStraight() && other->isStraight() && getLine().isCollinear(other->getLine());
}

bool vxCurve::isHorizontal() const
{
    return isStraight() && std::abs(getTangentAtTime(0.5).y) < 1e-7;
}

bool vxCurve::isVertical() const
{
    return isStraight() && std::abs(getTangentAtTime(0.5).x) < 1e-7;
}

bool vxCurve::hasHandles() const
{
    const bool out = m_segment1 && !m_segment1->handleOut.isZero();
    const bool in = m_segment2 && !m_segment2->handleIn.isZero();
    return out || in;
}

bool vxCurve::hasHandles(const QVector<double>& v)
{
    if (!hasEight(v))
        return false;
    return !(std::abs(v[0] - v[2]) <= kEps && std::abs(v[1] - v[3]) <= kEps && std::abs(v[4] - v[6]) <= kEps
             && std::abs(v[5] - v[7]) <= kEps);
}

bool vxCurve::isFlatEnough(const QVector<double>& v, double flatness)
{
    if (!hasEight(v))
        return true;
    const double ux = 3 * v[2] - 2 * v[0] - v[6], uy = 3 * v[3] - 2 * v[1] - v[7];
    const double vx = 3 * v[4] - 2 * v[6] - v[0], vy = 3 * v[5] - 2 * v[7] - v[1];
    return std::max(ux * ux, vx * vx) + std::max(uy * uy, vy * vy) <= 16 * flatness * flatness;
}

vxRect vxCurve::getBounds(const QVector<double>& v)
{
    if (!hasEight(v))
        return vxRect();
    double min[2] = { v[0], v[1] };
    double max[2] = { v[0], v[1] };
    QVector<double> roots { 0, 0 };
    addBounds(v[0], v[2], v[4], v[6], 0, 0, min, max, roots);
    addBounds(v[1], v[3], v[5], v[7], 1, 0, min, max, roots);
    return vxRect(min[0], min[1], max[0] - min[0], max[1] - min[1]);
}

void vxCurve::addBounds(double c0, double c1, double c2, double c3, int coord, double margin, double* min,
                        double* max, QVector<double>& roots)
{
    if (!min || !max)
        return;
    const double m = margin / 2;
    const double lo = min[coord] - m, hi = max[coord] + m;
    if (!(c0 < lo || c1 < lo || c2 < lo || c3 < lo || c0 > hi || c1 > hi || c2 > hi || c3 > hi))
        return;
    auto add = [&](double value, double q) {
        if (value - q < min[coord])
            min[coord] = value - q;
        if (value + q > max[coord])
            max[coord] = value + q;
    };
    if ((c1 < c0) != (c1 < c3) && (c2 < c0) != (c2 < c3)) {
        add(c0, m);
        add(c3, m);
        return;
    }
    const double k2 = 3 * (c1 - c2) - c0 + c3;
    const double k1 = 2 * (c0 + c2) - 4 * c1;
    const double k0 = c1 - c0;
    const int count = vxNumeric::solveQuadratic(k2, k1, k0, roots, 0, 0);
    add(c3, 0);
    for (int i = 0; i < count; ++i) {
        const double t = roots[i];
        if (t > kTimeStart && t < kTimeEnd) {
            const double u = 1 - t;
            add(u * u * u * c0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * c3, m);
        }
    }
}

double vxCurve::getArea(const QVector<double>& v)
{
    if (!hasEight(v))
        return 0;
    const double x0 = v[0], y0 = v[1], x1 = v[2], y1 = v[3], x2 = v[4], y2 = v[5], x3 = v[6], y3 = v[7];
    return 3
        * ((y3 - y0) * (x1 + x2) - (x3 - x0) * (y1 + y2) + y1 * (x0 - x2) - x1 * (y0 - y2) + y3 * (x2 + x0 / 3)
           - x3 * (y2 + y0 / 3))
        / 20;
}

double vxCurve::getArea() const
{
    return getArea(getValues());
}

vxCurveLocation* vxCurve::getNearestLocation(const vxPoint& point)
{
    const QVector<double> values = getValues();
    if (!hasEight(values))
        return nullptr;
    const double t = getNearestTime(values, point);
    const vxPoint q = getPoint(values, t);
    return new vxCurveLocation(this, t, q, false, point.getDistance(q, false));
}

vxCurveLocation* vxCurve::getLocationOf(const vxPoint& point)
{
    const double t = getTimeOf(point);
    if (t >= 0 && t <= 1)
        return new vxCurveLocation(this, t, vxPoint(kNaN, kNaN), false, 0);
    return nullptr;
}

vxPath* vxCurve::splitAt(vxCurveLocation* location)
{
    return m_path ? m_path->splitAt(location) : nullptr;
}
