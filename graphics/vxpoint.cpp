#include "vxpoint.h"

#include "vxmatrix.h"
#include "vxnumeric.h"
#include "vxrect.h"

#include <QtGlobal>

#include <cmath>
#include <limits>

namespace {

const double kPi = 3.141592653589793;

// Rounds halves upwards through a 32-bit integer, as every whole-number
// rounding of the layer does (-2.5 gives -2).
double roundHalfUp(double d)
{
    if (d >= 0)
        return int(d + 0.5);
    return int(d - int(d - 1) + 0.5) + int(d - 1);
}

} // namespace

QString vxPoint::toString() const
{
    return QStringLiteral("x: %1, y: %2").arg(x).arg(y);
}

bool vxPoint::equals(const vxPoint& other, double tolerance) const
{
    return std::abs(other.x - x) < tolerance && std::abs(other.y - y) < tolerance;
}

bool vxPoint::isClose(const vxPoint& other, double tolerance) const
{
    return getDistance(other, false) <= tolerance;
}

double vxPoint::getLength() const
{
    return std::sqrt(x * x + y * y);
}

void vxPoint::setLength(double length)
{
    const double factor = length / getLength();
    x *= factor;
    y *= factor;
}

double vxPoint::getDistance(const vxPoint& other, bool squared) const
{
    const double dx = other.x - x;
    const double dy = other.y - y;
    const double d = dx * dx + dy * dy;
    return squared ? d : std::sqrt(d);
}

bool vxPoint::isZero() const
{
    const double eps = vxNumeric::kZeroTolerance;
    return x >= -eps && x <= eps && y >= -eps && y <= eps;
}

bool vxPoint::isNaN() const
{
    return std::isnan(x) || std::isnan(y);
}

double vxPoint::getAngleInRadians(const vxPoint* other) const
{
    if (!other)
        return isZero() ? 0 : std::atan2(y, x);
    const double d = std::sqrt(x * x + y * y) * std::sqrt(other->x * other->x + other->y * other->y);
    if (d >= -vxNumeric::kZeroTolerance && d <= vxNumeric::kZeroTolerance)
        return std::numeric_limits<double>::quiet_NaN();
    double c = (x * other->x + y * other->y) / d;
    if (c < -1)
        c = -1;
    else if (c > 1)
        c = 1;
    return std::acos(c);
}

double vxPoint::getAngle(const vxPoint* other) const
{
    return getAngleInRadians(other) * 180 / kPi;
}

void vxPoint::setAngleInRadians(double angle)
{
    if (isZero())
        return;
    const double length = getLength();
    x = length * std::cos(angle);
    y = length * std::sin(angle);
}

void vxPoint::setAngle(double angle)
{
    setAngleInRadians(angle * kPi / 180);
}

double vxPoint::getDirectedAngle(const vxPoint& other) const
{
    return std::atan2(x * other.y - y * other.x, x * other.x + y * other.y) * 180 / kPi;
}

double vxPoint::getQuadrant() const
{
    // A NaN coordinate fails every ">= 0" test and so counts as negative.
    if (x >= 0)
        return y >= 0 ? 1 : 4;
    return y >= 0 ? 2 : 3;
}

vxPoint vxPoint::normalize(double length) const
{
    const double current = getLength();
    const double scale = current != 0 ? length / current : 0;
    return vxPoint(x * scale, y * scale);
}

vxPoint vxPoint::negate() const
{
    // Flip the sign bits so that 0 becomes -0, as a plain negation does.
    return vxPoint(-x, -y);
}

vxPoint vxPoint::rotate(double angle, const vxPoint* center) const
{
    if (angle == 0)
        return *this;
    const double r = angle * kPi / 180;
    const double s = std::sin(r);
    const double c = std::cos(r);
    const double dx = center ? x - center->x : x;
    const double dy = center ? y - center->y : y;
    vxPoint result(c * dx - s * dy, s * dx + c * dy);
    if (center) {
        result.x += center->x;
        result.y += center->y;
    }
    return result;
}

vxPoint vxPoint::transform(const vxMatrix* matrix) const
{
    return matrix ? matrix->transformPoint(*this) : *this;
}

bool vxPoint::isInside(const vxRect& rect) const
{
    return rect.x < x && x < rect.x + rect.width && rect.y < y && y < rect.y + rect.height;
}

bool vxPoint::isCollinear(double x1, double y1, double x2, double y2)
{
    return std::abs(x1 * y2 - y1 * x2)
        <= vxNumeric::kDirectionTolerance * std::sqrt((x1 * x1 + y1 * y1) * (x2 * x2 + y2 * y2));
}

bool vxPoint::isOrthogonal(double x1, double y1, double x2, double y2)
{
    return std::abs(x1 * x2 + y1 * y2)
        <= vxNumeric::kDirectionTolerance * std::sqrt((x1 * x1 + y1 * y1) * (x2 * x2 + y2 * y2));
}

void vxPoint::project(const vxPoint& other)
{
    if (other.isZero()) {
        x = other.x * 0;
        y = other.y * 0;
        return;
    }
    const double factor = (x * other.x + y * other.y) / (other.x * other.x + other.y * other.y);
    x = other.x * factor;
    y = other.y * factor;
}

vxPoint& vxPoint::random()
{
    x = qrand();
    y = qrand();
    return *this;
}

void vxPoint::round()
{
    x = roundHalfUp(x);
    y = roundHalfUp(y);
}
