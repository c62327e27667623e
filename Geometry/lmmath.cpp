#include "lmmath.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kRadToDeg = 57.29577951308232;

double cross(const QPointF& x, const QPointF& y)
{
    return x.x() * y.y() - x.y() * y.x();
}

double lengthSquared(const QPointF& v)
{
    return v.x() * v.x() + v.y() * v.y();
}

double sideValue(const QPointF& a, const QPointF& b, const QPointF& p)
{
    return (a.x() - p.x()) * (b.y() - p.y()) - (b.x() - p.x()) * (a.y() - p.y());
}

double turnValue(const QPointF& a, const QPointF& b, const QPointF& c)
{
    return (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
}

} // namespace

QRectF LMMath::lmNormalizeRect(QPointF p1, QPointF p2)
{
    const double left = std::min(p1.x(), p2.x());
    const double top = std::min(p1.y(), p2.y());
    double width = std::fabs(p1.x() - p2.x());
    double height = std::fabs(p1.y() - p2.y());
    if (width == 0)
        width = (left + 0.5) - left;
    if (height == 0)
        height = (top + 0.5) - top;
    return QRectF(left, top, width, height);
}

bool LMMath::lmIsRectFInDist(QRectF a, QRectF b, unsigned int dist)
{
    const double d = dist;
    if (a.left() > b.right() && a.left() - b.right() > d)
        return false;
    if (b.left() > a.right() && b.left() - a.right() > d)
        return false;
    double gap;
    if (b.top() + 0.5 * b.height() >= a.top() + a.height() * 0.5)
        gap = a.bottom() - b.top();
    else
        gap = a.top() - b.bottom();
    return d > std::fabs(gap);
}

bool LMMath::lmIsUnitVector(QPointF v)
{
    return std::fabs(1 - std::sqrt(v.x() * v.x() + v.y() * v.y())) < 0.0001;
}

QPointF LMMath::lmUnitVector(QPointF v)
{
    constexpr double kHuge = 1.7e308;
    const double length = std::sqrt(v.x() * v.x() + v.y() * v.y());
    if (length == 0 || std::isnan(length))
        return v;
    if (length != kHuge)
        return v / length;

    const auto sign = [](double c) { return c == kHuge ? 1.0 : (c == -kHuge ? -1.0 : 0.0); };
    const QPointF signs(sign(v.x()), sign(v.y()));
    const int count = (signs.x() != 0) + (signs.y() != 0);
    if (count == 0) {
        const QPointF quarter = v * 0.25;
        return quarter / std::sqrt(lengthSquared(quarter));
    }
    if (count == 1)
        return signs;
    return signs * 0.7071067811865476;
}

double LMMath::lmDeterminate(double* r1, double* r2, double* r3)
{
    return r1[0] * r2[1] * r3[2] + r1[1] * r2[2] * r3[0] + r1[2] * r2[0] * r3[1] - r1[2] * r2[1] * r3[0]
        - r1[0] * r2[2] * r3[1] - r1[1] * r2[0] * r3[2];
}

double LMMath::lmAtan(QPointF p, QPointF q)
{
    double t = std::atan((p.y() - q.y()) / (p.x() - q.x()));
    if (p.x() < q.x())
        t += kPi;
    if (t > kPi)
        t -= 2 * kPi;
    return t * kRadToDeg;
}

double LMMath::lmAtan2(QPointF p, QPointF q)
{
    const double dx = p.x() - q.x();
    const double dy = p.y() - q.y();
    double t;
    if (dx > -0.1 && dx < 0.1) {
        if (std::fabs(dy) > std::fabs(dx))
            return q.y() <= p.y() ? 90 : 270;
        t = 0;
    } else {
        t = std::atan(dy / dx);
    }
    if (p.x() < q.x())
        t += kPi;
    if (t < 0)
        t += 2 * kPi;
    return t * kRadToDeg;
}

int LMMath::lmLineSide(QPointF a, QPointF b, QPointF p)
{
    const double c = sideValue(a, b, p);
    if (c >= 1)
        return 1;
    if (c <= -1)
        return 2;
    return (b.x() <= p.x() && p.x() <= a.x()) ? 3 : 4;
}

QPointF LMMath::lmProjection(const QPointF& a, const QPointF& p, const QPointF& b)
{
    const QPointF ab = b - a;
    const double t = QPointF::dotProduct(p - a, ab) / lengthSquared(ab);
    return a + t * ab;
}

int LMMath::lmVectorDir(const QPointF& a, const QPointF& b, const QPointF& c, double tol)
{
    const double s = turnValue(a, b, c);
    if (s < -tol)
        return -1;
    if (s > tol)
        return 1;
    return 0;
}

int LMMath::lmOrtTurnOrder(const QPointF& a, const QPointF& b, const QPointF& c)
{
    const double s = turnValue(a, b, c);
    if (s > 0)
        return 1;
    if (s < 0)
        return 2;
    const bool alongY = b.x() == c.x();
    const double av = alongY ? a.y() : a.x();
    const double bv = alongY ? b.y() : b.x();
    const double cv = alongY ? c.y() : c.x();
    if ((bv > av && bv > cv) || (bv < av && bv < cv))
        return 0;
    return 3;
}

double LMMath::lmDegree(QPointF a, QPointF b, QPointF c)
{
    const QPointF u = a - b;
    const QPointF v = c - b;
    double cosine = QPointF::dotProduct(u, v) / (std::sqrt(lengthSquared(u)) * std::sqrt(lengthSquared(v)));
    // Rounding can carry a collinear cosine just past +-1.
    if (cosine > 1)
        cosine = 1;
    else if (cosine < -1)
        cosine = -1;
    const double size = std::acos(cosine) * kRadToDeg;
    return lmLineSide(b, a, c) == 2 ? -size : size;
}

QPointF LMMath::lmEllipsePoint(QRectF r, double angle)
{
    double height = r.height();
    if (height < 0.1)
        height = 0.1;
    const double width = r.width();
    if (angle > 360 || angle < -360)
        angle -= std::trunc(angle / 360) * 360;
    if (angle < -180)
        angle += 360;
    if (angle > 180)
        angle -= 360;
    const double theta = angle * kPi / 180;
    double t = std::atan(std::tan(theta) * width / height);
    if (theta < 0 && t > 0)
        t -= kPi;
    else if (theta > 0 && t < 0)
        t += kPi;
    return QPointF(
        r.left() + std::cos(t) * width / 2 + width / 2, r.top() + std::sin(t) * height / 2 + height / 2);
}

QPointF LMMath::lmUprightPoint(QPointF a, QPointF b, QPointF p)
{
    if (std::fabs(a.x() - b.x()) < 0.001)
        return QPointF((a.x() + b.x()) * 0.5, p.y());
    if (std::fabs(a.y() - b.y()) < 0.001)
        return QPointF(p.x(), (a.y() + b.y()) * 0.5);
    const double k = (a.y() - b.y()) / (a.x() - b.x());
    const double c = b.x() * k - b.y();
    const float x = float((c + p.x() / k + p.y()) / (k + 1 / k));
    const float y = float((p.x() - x) / k + p.y());
    return QPointF(x, y);
}

int LMMath::lmCrossPoint(QPointF a, QPointF b, QPointF c, QPointF d, QPointF& out)
{
    const QPointF u = b - a;
    const QPointF v = d - c;
    const QPointF w = c - a;
    const double den = cross(u, v);
    if (den * den > 1e-8 * lengthSquared(u) * lengthSquared(v)) {
        const double t = cross(w, v) / den;
        out = a + t * u;
        return 1;
    }
    const double offLine = cross(u, w);
    return offLine * offLine > 1e-6 * lengthSquared(u) * lengthSquared(w) ? 2 : 0;
}

bool LMMath::lmCrossPoint3(QPointF a, QPointF b, QPointF c, QPointF d, QPointF& out, double margin)
{
    const QPointF u = b - a;
    const QPointF v = d - c;
    const QPointF w = c - a;
    const double den = cross(u, v);
    if (den * den <= 1e-8 * lengthSquared(u) * lengthSquared(v))
        return false;
    const double t = cross(w, v) / den;
    const double e = margin / std::sqrt(lengthSquared(u));
    if (t < e || t > 1 - e)
        return false;
    const double s = cross(w, u) / den;
    const double f = margin / std::sqrt(lengthSquared(v));
    if (s < f || s > 1 - f)
        return false;
    out = a + t * u;
    return true;
}
