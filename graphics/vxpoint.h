#pragma once

#include "lmgraphics_global.h"

#include <QPointF>
#include <QString>

class vxMatrix;
class vxRect;

// A point or a vector of the Bézier layer. Coordinates are those of the
// drawing surface (y grows downwards); angles are degrees measured from +x
// towards +y, so a positive rotation turns clockwise on screen.
class LMGRAPHICS_EXPORT vxPoint
{
public:
    double x = 0;
    double y = 0;

    vxPoint() = default;
    vxPoint(double px, double py)
        : x(px)
        , y(py)
    {
    }
    explicit vxPoint(const QPointF& p)
        : x(p.x())
        , y(p.y())
    {
    }

    QPointF toPt() const { return QPointF(x, y); }
    QString toString() const;

    bool equals(const vxPoint& other, double tolerance) const;
    bool isClose(const vxPoint& other, double tolerance) const;

    double getLength() const;
    void setLength(double length);
    double dot(const vxPoint& other) const { return x * other.x + y * other.y; }
    double cross(const vxPoint& other) const { return x * other.y - y * other.x; }
    double getDistance(const vxPoint& other, bool squared = false) const;

    bool isZero() const;
    bool isNaN() const;

    double getAngleInRadians(const vxPoint* other = nullptr) const;
    double getAngle(const vxPoint* other = nullptr) const;
    void setAngleInRadians(double angle);
    void setAngle(double angle);
    double getDirectedAngle(const vxPoint& other) const;
    double getQuadrant() const;

    vxPoint normalize(double length = 1) const;
    vxPoint add(const vxPoint& other) const { return vxPoint(x + other.x, y + other.y); }
    vxPoint subtract(const vxPoint& other) const { return vxPoint(x - other.x, y - other.y); }
    vxPoint multiply(double factor) const { return vxPoint(x * factor, y * factor); }
    vxPoint divide(double divisor) const { return vxPoint(x / divisor, y / divisor); }
    vxPoint negate() const;
    vxPoint rotate(double angle, const vxPoint* center = nullptr) const;
    vxPoint transform(const vxMatrix* matrix) const;
    void translated(double dx, double dy)
    {
        x += dx;
        y += dy;
    }

    bool isInside(const vxRect& rect) const;

    static bool isCollinear(double x1, double y1, double x2, double y2);
    bool isCollinear(const vxPoint& other) const { return isCollinear(x, y, other.x, other.y); }
    static bool isOrthogonal(double x1, double y1, double x2, double y2);
    bool isOrthogonal(const vxPoint& other) const { return isOrthogonal(x, y, other.x, other.y); }

    void project(const vxPoint& other);
    vxPoint& random();
    void round();
};

inline vxPoint operator+(const vxPoint& a, const vxPoint& b)
{
    return vxPoint(a.x + b.x, a.y + b.y);
}
inline vxPoint operator-(const vxPoint& a, const vxPoint& b)
{
    return vxPoint(a.x - b.x, a.y - b.y);
}
inline vxPoint operator*(const vxPoint& a, double f)
{
    return vxPoint(a.x * f, a.y * f);
}
inline vxPoint operator*(double f, const vxPoint& a)
{
    return vxPoint(a.x * f, a.y * f);
}
inline vxPoint operator/(const vxPoint& a, double f)
{
    return vxPoint(a.x / f, a.y / f);
}
