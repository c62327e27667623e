// Curve fitting through the anchor points of a path, and the path
// simplification built on it.

#include "vxpathfitter.h"

#include "vxpath.h"
#include "vxsegment.h"
#include "xpath.h"

#include <algorithm>
#include <cmath>

namespace {

const double kEpsilon = 1e-12;

} // namespace

vxPathFitter::vxPathFitter(vxPath* path)
{
    if (!path)
        return;
    for (const vxSegment* segment : path->m_segments) {
        const vxPoint p = segment->point;
        if (!m_points.isEmpty()) {
            const vxPoint& last = m_points.last();
            if (std::abs(p.x - last.x) <= kEpsilon && std::abs(p.y - last.y) <= kEpsilon)
                continue;
        }
        m_points.append(p);
    }
    if (path->isClosed() && !m_points.isEmpty()) {
        const vxPoint first = m_points.first();
        m_points.prepend(m_points.last());
        m_points.append(first);
    }
    m_closed = path->isClosed();
}

QList<vxSegment*> vxPathFitter::fit(double error)
{
    QList<vxSegment*> segments;
    const int n = m_points.size();
    if (n == 0)
        return segments;
    // Without finite points no distance can be measured to fit within.
    for (const vxPoint& p : m_points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return segments;
    }
    segments.append(new vxSegment(m_points[0].x, m_points[0].y));
    if (n >= 2)
        fitCubic(segments, error, 0, n - 1, m_points[1] - m_points[0], m_points[n - 2] - m_points[n - 1]);
    if (m_closed && !segments.isEmpty()) {
        // The two extra points added for the closure.
        delete segments.takeFirst();
        if (!segments.isEmpty())
            delete segments.takeLast();
    }
    return segments;
}

void vxPathFitter::fitCubic(
    QList<vxSegment*>& segments, double error, int first, int last, vxPoint tan1, vxPoint tan2)
{
    if (last - first == 1) {
        const vxPoint pt1 = m_points[first];
        const vxPoint pt2 = m_points[last];
        const double d = pt1.getDistance(pt2, false) / 3;
        addCurve(segments, { pt1, pt1 + tan1.normalize(d), pt2 + tan2.normalize(d), pt2 });
        return;
    }
    QVector<double> uPrime = chordLengthParameterize(first, last);
    double maxError = std::max(error, error * error);
    bool parametersInOrder = true;
    int split = (first + last) / 2;
    for (int i = 0; i < 5; ++i) {
        const QVector<vxPoint> curve = generateBezier(first, last, uPrime, tan1, tan2);
        double maxDist = 0;
        const int index = findMaxError(first, last, curve, uPrime, maxDist);
        if (maxDist < error && parametersInOrder) {
            addCurve(segments, curve);
            return;
        }
        split = index;
        if (maxDist >= maxError)
            break;
        parametersInOrder = reparameterize(first, last, uPrime, curve);
        maxError = maxDist;
    }
    // Errors that cannot be measured (distances overflowing to infinity
    // against each other) name no worst point: halve the run instead, so
    // that every split shortens it.
    if (split <= first || split >= last)
        split = (first + last) / 2;
    const vxPoint tanCenter = m_points[split - 1] - m_points[split + 1];
    fitCubic(segments, error, first, split, tan1, tanCenter);
    fitCubic(segments, error, split, last, tanCenter.negate(), tan2);
}

void vxPathFitter::addCurve(QList<vxSegment*>& segments, QVector<vxPoint> curve)
{
    if (!segments.isEmpty())
        segments.last()->setHandleOut(curve[1] - curve[0]);
    segments.append(new vxSegment(curve[3], curve[2] - curve[3], vxPoint(0, 0)));
}

QVector<double> vxPathFitter::chordLengthParameterize(int first, int last)
{
    QVector<double> u(last - first + 1);
    u[0] = 0;
    for (int i = first + 1; i <= last; ++i)
        u[i - first] = u[i - first - 1] + m_points[i].getDistance(m_points[i - 1], false);
    const int m = last - first;
    for (int i = 1; i <= m; ++i)
        u[i] /= u[m];
    return u;
}

QVector<vxPoint> vxPathFitter::generateBezier(
    int first, int last, QVector<double> uPrime, vxPoint tan1, vxPoint tan2)
{
    const vxPoint pt1 = m_points[first];
    const vxPoint pt2 = m_points[last];
    double c00 = 0, c01 = 0, c11 = 0, x0 = 0, x1 = 0;
    for (int i = 0; i <= last - first; ++i) {
        const double u = uPrime[i];
        const double t = 1 - u;
        const double b = 3 * u * t;
        const double b0 = t * t * t;
        const double b1 = b * t;
        const double b2 = b * u;
        const double b3 = u * u * u;
        const vxPoint a1 = tan1.normalize(b1);
        const vxPoint a2 = tan2.normalize(b2);
        const vxPoint tmp = m_points[first + i] - pt1 * (b0 + b1) - pt2 * (b2 + b3);
        c00 += a1.dot(a1);
        c01 += a1.dot(a2);
        c11 += a2.dot(a2);
        x0 += a1.dot(tmp);
        x1 += a2.dot(tmp);
    }
    const double det = c00 * c11 - c01 * c01;
    double alpha1, alpha2;
    if (std::abs(det) > kEpsilon) {
        alpha1 = (c11 * x0 - c01 * x1) / det;
        alpha2 = (c00 * x1 - c01 * x0) / det;
    } else {
        const double c0 = c00 + c01, c1 = c11 + c01;
        alpha1 = alpha2 = std::abs(c0) > kEpsilon ? x0 / c0 : std::abs(c1) > kEpsilon ? x1 / c1 : 0;
    }
    const double segLength = pt2.getDistance(pt1, false);
    const double eps = kEpsilon * segLength;
    vxPoint handle1, handle2;
    if (alpha1 < eps || alpha2 < eps) {
        handle1 = tan1.normalize(segLength / 3);
        handle2 = tan2.normalize(segLength / 3);
    } else {
        handle1 = tan1.normalize(alpha1);
        handle2 = tan2.normalize(alpha2);
        // Handles that overshoot each other make a loop: fall back to thirds.
        const vxPoint line = pt2 - pt1;
        if (handle1.dot(line) - handle2.dot(line) > segLength * segLength) {
            handle1 = tan1.normalize(segLength / 3);
            handle2 = tan2.normalize(segLength / 3);
        }
    }
    return { pt1, pt1 + handle1, pt2 + handle2, pt2 };
}

int vxPathFitter::findMaxError(
    int first, int last, const QVector<vxPoint>& curve, QVector<double> u, double& maxDist)
{
    int index = (last - first + 1) / 2;
    maxDist = 0;
    for (int i = first + 1; i < last; ++i) {
        const vxPoint p = evaluate(3, curve, u[i - first]);
        const double d = p.getDistance(m_points[i], true);
        if (d >= maxDist) {
            maxDist = d;
            index = i;
        }
    }
    return index;
}

bool vxPathFitter::reparameterize(int first, int last, QVector<double>& u, const QVector<vxPoint>& curve)
{
    for (int i = first; i <= last; ++i)
        u[i - first] = findRoot(curve, m_points[i], u[i - first]);
    for (int i = 1; i < u.size(); ++i) {
        if (!(u[i] > u[i - 1]))
            return false;
    }
    return true;
}

double vxPathFitter::findRoot(const QVector<vxPoint>& curve, vxPoint point, double u)
{
    QVector<vxPoint> curve1(3), curve2(2);
    for (int i = 0; i < 3; ++i)
        curve1[i] = (curve[i + 1] - curve[i]) * 3;
    for (int i = 0; i < 2; ++i)
        curve2[i] = (curve1[i + 1] - curve1[i]) * 2;
    const vxPoint pt = evaluate(3, curve, u);
    const vxPoint pt1 = evaluate(2, curve1, u);
    const vxPoint pt2 = evaluate(1, curve2, u);
    const vxPoint diff = pt - point;
    const double df = pt1.dot(pt1) + diff.dot(pt2);
    return std::abs(df) < 1e-6 ? u : u - diff.dot(pt1) / df;
}

vxPoint vxPathFitter::evaluate(int degree, QVector<vxPoint> curve, double t)
{
    for (int level = 1; level <= degree; ++level) {
        for (int j = 0; j <= degree - level; ++j)
            curve[j] = curve[j] * (1 - t) + curve[j + 1] * t;
    }
    return curve[0];
}

bool vxPath::simplify(double tolerance)
{
    vxPathFitter fitter(this);
    QList<vxSegment*> segments = fitter.fit(tolerance);
    // Coinciding or non-finite points fit nothing usable: keep the path.
    bool usable = !segments.isEmpty();
    for (const vxSegment* s : segments) {
        for (double v :
            { s->point.x, s->point.y, s->handleIn.x, s->handleIn.y, s->handleOut.x, s->handleOut.y })
            usable = usable && std::isfinite(v);
    }
    if (!usable) {
        qDeleteAll(segments);
        return false;
    }
    setSegments(segments);
    return true;
}

bool XPath::simplify(double tolerance)
{
    bool any = false;
    for (vxPath* child : m_children)
        any = child->simplify(tolerance) || any;
    return any;
}
