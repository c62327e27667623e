#include "vxline.h"

#include "vxnumeric.h"

#include <cmath>
#include <limits>

vxLine::vxLine(double px, double py, double x2, double y2, bool asVector)
    : point(px, py)
    , vector(asVector ? vxPoint(x2, y2) : vxPoint(x2 - px, y2 - py))
{
}

vxLine::vxLine(const vxPoint& p1, const vxPoint& p2, bool asVector)
    : vxLine(p1.x, p1.y, p2.x, p2.y, asVector)
{
}

double vxLine::getSignedDistance(double px, double py, double vx, double vy, double x, double y,
                                 bool asVector)
{
    if (!asVector) {
        vx -= px;
        vy -= py;
    }
    if (vx == 0)
        return vy > 0 ? x - px : px - x;
    if (vy == 0)
        return vx < 0 ? y - py : py - y;
    return ((x - px) * vy - (y - py) * vx) / std::sqrt(vx * vx + vy * vy);
}

double vxLine::getDistance(const vxPoint& q) const
{
    return std::abs(getSignedDistance(point.x, point.y, vector.x, vector.y, q.x, q.y, true));
}

int vxLine::getSide(double px, double py, double vx, double vy, double x, double y, bool asVector,
                    bool infinite)
{
    if (!asVector) {
        vx -= px;
        vy -= py;
    }
    const double v2x = x - px;
    const double v2y = y - py;
    double s = v2x * vy - v2y * vx;
    if (s == 0 && !infinite) {
        // On the infinite line: tell before the start, on the segment and
        // past the end apart.
        s = (v2x * vx + v2y * vy) / (vx * vx + vy * vy);
        if (s >= 0 && s <= 1)
            s = 0;
    }
    return s < 0 ? -1 : s > 0 ? 1 : 0;
}

int vxLine::getSide(const vxPoint& q, bool infinite) const
{
    return getSide(point.x, point.y, vector.x, vector.y, q.x, q.y, true, infinite);
}

bool vxLine::isCollinear(const vxLine& other) const
{
    return vxPoint::isCollinear(vector.x, vector.y, other.vector.x, other.vector.y);
}

bool vxLine::isOrthogonal(const vxLine& other) const
{
    return vxPoint::isOrthogonal(vector.x, vector.y, other.vector.x, other.vector.y);
}

vxPoint vxLine::intersect(const vxLine& other, bool infinite) const
{
    return intersect(point.x, point.y, vector.x, vector.y, other.point.x, other.point.y, other.vector.x,
                     other.vector.y, true, infinite);
}

vxPoint vxLine::intersect(double p1x, double p1y, double v1x, double v1y, double p2x, double p2y,
                          double v2x, double v2y, bool asVector, bool infinite)
{
    if (!asVector) {
        v1x -= p1x;
        v1y -= p1y;
        v2x -= p2x;
        v2y -= p2y;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double cross = v1x * v2y - v1y * v2x;
    if (cross >= -vxNumeric::kZeroTolerance && cross <= vxNumeric::kZeroTolerance)
        return vxPoint(nan, nan);
    const double dx = p1x - p2x;
    const double dy = p1y - p2y;
    double u1 = (v2x * dy - v2y * dx) / cross;
    if (!infinite) {
        const double u2 = (v1x * dy - v1y * dx) / cross;
        const double lo = -vxNumeric::kZeroTolerance;
        const double hi = 1.000000000001;
        if (!(lo < u1 && u1 < hi && lo < u2 && u2 < hi))
            return vxPoint(nan, nan);
        u1 = u1 <= 0 ? 0 : u1 > 1 ? 1 : u1;
    }
    return vxPoint(p1x + v1x * u1, p1y + v1y * u1);
}
