// Smoothing: new handles for the segments of a path so that it runs as a
// smooth curve through the same points.

#include "lmpath.h"
#include "vxpath.h"
#include "vxsegment.h"
#include "xpath.h"

#include <QVarLengthArray>

#include <cmath>
#include <utility>

void vxSegment::smooth(bool keepHandleIn, bool keepHandleOut, int type, double factor)
{
    const vxSegment* previous = getPrevious();
    const vxSegment* next = getNext();
    const vxPoint p0 = previous ? previous->point : point;
    const vxPoint p1 = point;
    const vxPoint p2 = next ? next->point : point;
    const double d1 = p0.getDistance(p1, false);
    const double d2 = p1.getDistance(p2, false);

    if (type == 2) {
        if (!previous || !next)
            return;
        const double t = factor == -1 ? 0.4 : factor;
        const vxPoint v = p0 - p2;
        // Both neighbours on the point itself: nothing to weigh, and the
        // chord is zero, so the handles are zero.
        const double k = d1 + d2 == 0 ? 0 : t * d1 / (d1 + d2);
        if (!keepHandleIn)
            setHandleIn(v * k);
        if (!keepHandleOut)
            setHandleOut(v * (k - t));
    } else if (type == 1) {
        const double a = factor == -1 ? 0.5 : factor;
        const double A = std::pow(d1, a);
        const double B = std::pow(d2, a);
        const double A2 = A * A;
        const double B2 = B * B;
        if (!keepHandleIn && previous) {
            const double n = 3 * B * (A + B);
            setHandleIn(
                n == 0 ? vxPoint(0, 0) : (p1 * (A2 + 3 * A * B + 2 * B2) + p0 * B2 - p2 * A2) / n - p1);
        }
        if (!keepHandleOut && next) {
            const double n = 3 * A * (A + B);
            setHandleOut(
                n == 0 ? vxPoint(0, 0) : (p1 * (2 * A2 + 3 * A * B + B2) + p2 * A2 - p0 * B2) / n - p1);
        }
    }
}

namespace {

int wrap(int i, int n)
{
    return ((i % n) + n) % n;
}

} // namespace

void vxPath::smooth(int type, double factor, int from, int to)
{
    const int n = m_segments.size();
    if (n == 0)
        return;
    const bool toEnd = to == -1;
    if (toEnd)
        to = n - 1;
    int start = from;
    int end = to;
    if (to < from) {
        if (m_closed)
            start = from - n;
        else
            std::swap(start, end);
    }
    const bool whole = from == 0 && toEnd && m_closed;

    if (type != 3 && type != 4) {
        if (end < start)
            return;
        for (int k = start; k <= end; ++k) {
            const int i = wrap(k, n);
            m_segments[i]->smooth(!whole && k == start, !whole && k == end, type, factor);
        }
        return;
    }

    // A spline through the points: the first control point P[j] of every
    // curve from a tridiagonal system over the run and some padding.
    const int r = end - start;
    int c, d;
    if (whole) {
        c = d = r < 3 ? r + 1 : 4;
    } else if (m_closed) {
        c = d = 1;
    } else {
        c = start <= 0 ? start : 1;
        d = end == n - 1 ? n - end - 1 : 1;
    }
    const int m = r + c + d;
    if (m < 2)
        return;

    QVarLengthArray<vxPoint, 64> K(m + 1);
    for (int j = 0; j <= m; ++j)
        K[j] = m_segments[wrap(start - c + j, n)]->point;

    // Forward sweep and back substitution (Thomas algorithm).
    QVarLengthArray<vxPoint, 64> P(m + 1);
    QVarLengthArray<double, 64> cp(m);
    QVarLengthArray<vxPoint, 64> dp(m);
    for (int j = 0; j < m; ++j) {
        double a, b, up;
        vxPoint rhs;
        if (j == 0) {
            a = 0;
            b = 2;
            up = 1;
            rhs = K[0] + K[1] * 2;
        } else if (j < m - 1) {
            a = 1;
            b = 4;
            up = 1;
            rhs = K[j] * 4 + K[j + 1] * 2;
        } else if (type == 4) {
            a = 2;
            b = 7;
            up = 0;
            rhs = K[m - 1] * 8 + K[m];
        } else {
            a = 1;
            b = 2;
            up = 0;
            rhs = K[m - 1] * 3;
        }
        if (j == 0) {
            cp[0] = up / b;
            dp[0] = rhs / b;
        } else {
            const double denom = b - a * cp[j - 1];
            cp[j] = up / denom;
            dp[j] = (rhs - dp[j - 1] * a) / denom;
        }
    }
    P[m - 1] = dp[m - 1];
    for (int j = m - 2; j >= 0; --j)
        P[j] = dp[j] - P[j + 1] * cp[j];
    P[m] = (K[m] * 3 - P[m - 1]) / 2;

    for (int l = c; l <= c + r; ++l) {
        vxSegment* segment = m_segments[wrap(start + (l - c), n)];
        const vxPoint q = P[l] - segment->point;
        if (whole || l < c + r)
            segment->setHandleOut(q);
        if (whole || l > c)
            segment->setHandleIn(q.negate());
    }
}

void LMPath::smooth(int type)
{
    XPath compound;
    toXPath(compound, 0);
    for (vxPath* child : compound.m_children)
        child->smooth(type, 0.5, 0, -1);
    m_elements.resize(0);
    fromXPath(compound, 0, -1);
}
