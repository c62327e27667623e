#pragma once

#include "lmgraphics_global.h"
#include "vxpoint.h"
#include "vxrect.h"

#include <QPointF>
#include <QRectF>
#include <QVector>

// One cubic curve as four points, and the approximation of elliptic arcs by
// such curves. Arc angles are degrees counted counter-clockwise on screen
// (0 right, 90 top, 270 bottom); a negative sweep runs clockwise.
class LMGRAPHICS_EXPORT vxBezier
{
public:
    vxPoint p1;
    vxPoint p2;
    vxPoint p3;
    vxPoint p4;

    static vxBezier fromPoints(const vxPoint& p1, const vxPoint& p2, const vxPoint& p3, const vxPoint& p4);

    // left receives the part from 0 to t; this curve keeps the part from t to 1.
    void parameterSplitLeft(double t, vxBezier* left);
    vxBezier bezierOnInterval(double t0, double t1) const;

    // Parameter of the standard quarter-circle curve at an angle of 0..90°.
    static double arcAngle(double angle);

    // Appends three points per curve (control, control, end) to `curves`
    // and returns the arc's start point.
    static vxPoint arcToBezier(const vxRect& rect, double startAngle, double sweepLength,
                               QVector<vxPoint>& curves);
    static QPointF arcToBezier(const QRectF& rect, double startAngle, double sweepLength,
                               QVector<QPointF>& curves);
};
