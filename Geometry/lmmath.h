#pragma once

#include "lmgeometry_global.h"

#include <QPointF>
#include <QRectF>

// Small computations on points, vectors, lines and rectangles in the
// model's pixel space, where y grows downwards. Angles are in degrees.
//
// Side and turn values: for a directed line A->B and a point P the cross
// value is (A.x - P.x)(B.y - P.y) - (B.x - P.x)(A.y - P.y); the turn value
// of A, B, C is (B.x - A.x)(C.y - A.y) - (B.y - A.y)(C.x - A.x). Positive
// means a clockwise turn on the screen.
class LMGEOMETRY_EXPORT LMMath
{
public:
    LMMath() = delete;

    // Never empty: a zero width or height becomes 0.5.
    static QRectF lmNormalizeRect(QPointF p1, QPointF p2);
    static bool lmIsRectFInDist(QRectF a, QRectF b, unsigned int dist);
    static bool lmIsUnitVector(QPointF v);
    static QPointF lmUnitVector(QPointF v);
    static double lmDeterminate(double* r1, double* r2, double* r3);
    // Direction of the vector from q to p: -180 (exclusive) to 180.
    static double lmAtan(QPointF p, QPointF q);
    // Direction of the vector from q to p: 0 to 360 (exclusive).
    static double lmAtan2(QPointF p, QPointF q);
    // 1 left of the line, 2 right, 3 on it between b and a, 4 on it elsewhere.
    static int lmLineSide(QPointF a, QPointF b, QPointF p);
    static QPointF lmProjection(const QPointF& a, const QPointF& p, const QPointF& b);
    static int lmVectorDir(const QPointF& a, const QPointF& b, const QPointF& c, double tol);
    static int lmOrtTurnOrder(const QPointF& a, const QPointF& b, const QPointF& c);
    static double lmDegree(QPointF a, QPointF b, QPointF c);
    static QPointF lmEllipsePoint(QRectF r, double angle);
    static QPointF lmUprightPoint(QPointF a, QPointF b, QPointF p);
    // 1 crossing (out set), 0 the same line, 2 parallel lines.
    static int lmCrossPoint(QPointF a, QPointF b, QPointF c, QPointF d, QPointF& out);
    static bool lmCrossPoint3(QPointF a, QPointF b, QPointF c, QPointF d, QPointF& out, double margin);
};
