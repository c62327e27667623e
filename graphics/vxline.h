#pragma once

#include "lmgraphics_global.h"
#include "vxpoint.h"

// A point with a direction. Used as the segment from `point` to
// point + vector unless an operation is told to take it as infinite.
class LMGRAPHICS_EXPORT vxLine
{
public:
    vxPoint point;
    vxPoint vector;

    vxLine() = default;
    vxLine(double px, double py, double x2, double y2, bool asVector);
    vxLine(const vxPoint& p1, const vxPoint& p2, bool asVector);

    vxPoint getPoint() const { return point; }
    vxPoint getVector() const { return vector; }
    double getLength() const { return vector.getLength(); }

    static double getSignedDistance(double px, double py, double vx, double vy, double x, double y,
                                    bool asVector);
    double getDistance(const vxPoint& q) const;
    static int getSide(double px, double py, double vx, double vy, double x, double y, bool asVector,
                       bool infinite);
    int getSide(const vxPoint& q, bool infinite) const;
    bool isCollinear(const vxLine& other) const;
    bool isOrthogonal(const vxLine& other) const;

    // The crossing point, or (NaN, NaN) when there is none.
    vxPoint intersect(const vxLine& other, bool infinite) const;
    static vxPoint intersect(double p1x, double p1y, double v1x, double v1y, double p2x, double p2y,
                             double v2x, double v2y, bool asVector, bool infinite);
};
