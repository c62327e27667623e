#include "vxbezier.h"

#include "vxnumeric.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

const double kKappa = 0.55228474983;
const double kEps = 1e-12;

vxPoint lerp(const vxPoint& a, const vxPoint& b, double t)
{
    return vxPoint((b.x - a.x) * t + a.x, (b.y - a.y) * t + a.y);
}

// The part of (a, b, c, d) from t to 1, or from 0 to t, by de Casteljau.
void splitAt(const vxBezier& in, double t, vxBezier* left, vxBezier* right)
{
    const vxPoint q0 = lerp(in.p1, in.p2, t);
    const vxPoint q1 = lerp(in.p2, in.p3, t);
    const vxPoint q2 = lerp(in.p3, in.p4, t);
    const vxPoint r0 = lerp(q0, q1, t);
    const vxPoint r1 = lerp(q1, q2, t);
    const vxPoint s = lerp(r0, r1, t);
    if (left)
        *left = vxBezier::fromPoints(in.p1, q0, r0, s);
    if (right)
        *right = vxBezier::fromPoints(s, r1, q2, in.p4);
}

// i mod 4 in 0..3, also for negative i.
int quadrantOf(int i)
{
    return 3 - (i & 3);
}

} // namespace

vxBezier vxBezier::fromPoints(const vxPoint& a, const vxPoint& b, const vxPoint& c, const vxPoint& d)
{
    vxBezier bezier;
    bezier.p1 = a;
    bezier.p2 = b;
    bezier.p3 = c;
    bezier.p4 = d;
    return bezier;
}

void vxBezier::parameterSplitLeft(double t, vxBezier* left)
{
    if (!left)
        return;
    vxBezier right;
    splitAt(*this, t, left, &right);
    *this = right;
}

vxBezier vxBezier::bezierOnInterval(double t0, double t1) const
{
    if (t0 == 0 && t1 == 1)
        return *this;
    vxBezier right;
    splitAt(*this, t0, nullptr, &right);
    vxBezier result;
    splitAt(right, (t1 - t0) / (1 - t0), &result, nullptr);
    return result;
}

double vxBezier::arcAngle(double angle)
{
    if (std::abs(angle) <= kEps)
        return 0;
    if (std::abs(angle - 90) * 1e12 <= std::min(std::abs(angle), 90.0))
        return 1;

    const double r = 3.141592653589793 * angle / 180;
    const double co = std::cos(r);
    const double si = std::sin(r);

    // Newton on x(t) - cos r, then on y(t) - sin r, for the quarter curve.
    double tc = angle / 90;
    for (int i = 0; i < 2; ++i)
        tc -= ((0.3431457505100002 * tc - 1.3431457505100002) * tc * tc + 1 - co)
            / ((1.02943725153 * tc - 2.6862915010200004) * tc);
    double ts = tc;
    for (int i = 0; i < 2; ++i)
        ts -= (((-3.3137084989799996 - 0.3431457505100002 * ts + 3) * ts + 1.6568542494899998) * ts - si)
            / ((6.627416997959999 - 1.02943725153 * ts - 6) * ts + 1.6568542494899998);
    return 0.5 * (tc + ts);
}

vxPoint vxBezier::arcToBezier(const vxRect& rect, double startAngle, double sweepLength, QVector<vxPoint>& curves)
{
    if (std::isnan(rect.x) || std::isnan(rect.y) || std::isnan(rect.width) || std::isnan(rect.height)
        || std::isnan(startAngle) || std::isnan(sweepLength)) {
        qWarning("Arc to bezier, adding arc where a parameter is NaN, results are undefined");
        return vxPoint(0, 0);
    }
    if (rect.width < kEps || rect.height < kEps)
        return vxPoint(0, 0);
    // Angles this far out have no drawing meaning and would overflow the
    // quadrant arithmetic below.
    if (!std::isfinite(startAngle) || std::abs(startAngle) > 1e8 || !std::isfinite(sweepLength))
        return vxPoint(0, 0);

    const double x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    const double w2 = w / 2, h2 = h / 2;
    const double w2k = w2 * kKappa, h2k = h2 * kKappa;
    const vxPoint P[13] = {
        vxPoint(x + w, y + h2),          vxPoint(x + w, y + h2 + h2k), vxPoint(x + w2 + w2k, y + h),
        vxPoint(x + w2, y + h),          vxPoint(x + w2 - w2k, y + h), vxPoint(x, y + h2 + h2k),
        vxPoint(x, y + h2),              vxPoint(x, y + h2 - h2k),     vxPoint(x + w2 - w2k, y),
        vxPoint(x + w2, y),              vxPoint(x + w2 + w2k, y),     vxPoint(x + w, y + h2 - h2k),
        vxPoint(x + w, y + h2),
    };

    double sweep = sweepLength;
    if (sweep > 360)
        sweep = 360;
    else if (sweep < -360)
        sweep = -360;

    if (startAngle == 0 && sweep == 360) {
        for (int i = 11; i >= 0; --i)
            curves.append(P[i]);
        return P[12];
    }
    if (startAngle == 0 && sweep == -360) {
        for (int i = 1; i <= 12; ++i)
            curves.append(P[i]);
        return P[0];
    }

    int startSeg = int(std::floor(startAngle / 90));
    int endSeg = int(std::floor((startAngle + sweep) / 90));
    double startT = (startAngle - startSeg * 90) / 90;
    double endT = (startAngle + sweep - endSeg * 90) / 90;

    const int delta = sweep > 0 ? 1 : -1;
    if (delta == -1) {
        startT = 1 - startT;
        endT = 1 - endT;
    }
    if (std::abs(startT - 1) <= kEps) {
        startT = 0;
        startSeg += delta;
    }
    if (std::abs(endT) <= kEps) {
        endT = 1;
        endSeg -= delta;
    }

    startT = arcAngle(startT * 90);
    endT = arcAngle(endT * 90);
    const bool splitAtStart = std::abs(startT) > kEps;
    const bool splitAtEnd = std::abs(endT - 1) > kEps;

    const int end = endSeg + delta;
    if (startSeg == end) {
        const int j = 3 * quadrantOf(startSeg);
        return delta == 1 ? P[j + 3] : P[j];
    }

    const vxPoint startPoint = vxNumeric::ellipsePoint(rect, -startAngle);
    const vxPoint endPoint = vxNumeric::ellipsePoint(rect, -startAngle - sweep);

    if (startSeg == endSeg && std::abs(startT - endT) * 1e12 <= std::min(std::abs(startT), std::abs(endT)))
        return startPoint;

    // At most five quadrant pieces: a sweep is clamped to one turn.
    for (int i = startSeg, guard = 0; i != end && guard < 8; i += delta, ++guard) {
        const int j = 3 * quadrantOf(i);
        vxBezier curve = delta == 1 ? fromPoints(P[j + 3], P[j + 2], P[j + 1], P[j])
                                    : fromPoints(P[j], P[j + 1], P[j + 2], P[j + 3]);
        if (i == startSeg) {
            if (i == endSeg && splitAtEnd)
                curve = curve.bezierOnInterval(startT, endT);
            else if (splitAtStart)
                curve = curve.bezierOnInterval(startT, 1);
        } else if (i == endSeg && splitAtEnd) {
            curve = curve.bezierOnInterval(0, endT);
        }
        curves.append(curve.p2);
        curves.append(curve.p3);
        curves.append(curve.p4);
    }
    if (!curves.isEmpty())
        curves.last() = endPoint;
    return startPoint;
}

QPointF vxBezier::arcToBezier(const QRectF& rect, double startAngle, double sweepLength, QVector<QPointF>& curves)
{
    QVector<vxPoint> points;
    const vxPoint start
        = arcToBezier(vxRect(rect.x(), rect.y(), rect.width(), rect.height()), startAngle, sweepLength, points);
    curves.reserve(curves.size() + points.size());
    for (const vxPoint& p : points)
        curves.append(p.toPt());
    return start.toPt();
}
