// Pen-style drawing commands and the length of a path.

#include "vxbezier.h"
#include "vxcurve.h"
#include "vxmatrix.h"
#include "vxnumeric.h"
#include "vxpath.h"
#include "vxsegment.h"

#include <cmath>

namespace {
const double kEps = 1e-12;
const double kPi = 3.141592653589793;
} // namespace

vxSegment* vxPath::getCurrentSegment() const
{
    return getLastSegment();
}

void vxPath::moveTo(double x, double y)
{
    moveToPt(vxPoint(x, y));
}

void vxPath::moveToPt(const vxPoint& p)
{
    if (m_segments.size() == 1)
        removeSegment(0);
    if (m_segments.isEmpty())
        addSegment(new vxSegment(p.x, p.y));
}

void vxPath::lineTo(double x, double y)
{
    addSegment(new vxSegment(x, y));
}

void vxPath::lineToPt(const vxPoint& p)
{
    addSegment(new vxSegment(p.x, p.y));
}

void vxPath::cubicCurveTo(const vxPoint& handle1, const vxPoint& handle2, const vxPoint& to)
{
    vxSegment* current = getCurrentSegment();
    if (!current)
        return;
    current->setHandleOut(handle1 - current->point);
    addSegment(new vxSegment(to, handle2 - to, vxPoint(0, 0)));
}

void vxPath::quadraticCurveTo(const vxPoint& handle, const vxPoint& to)
{
    vxSegment* current = getCurrentSegment();
    if (!current)
        return;
    const double third = 0.3333333333333333;
    const vxPoint c = current->point;
    cubicCurveTo(handle + (c - handle) * third, handle + (to - handle) * third, to);
}

void vxPath::arcTo(const vxPoint& to, vxSize radius, double rotation, bool clockwise, bool large)
{
    vxSegment* current = getCurrentSegment();
    if (!current)
        return;
    const vxPoint from = current->point;
    if (std::abs(radius.width) <= kEps || std::abs(radius.height) <= kEps) {
        lineToPt(to);
        return;
    }
    // Identical end points draw no arc at all.
    if (from.x == to.x && from.y == to.y)
        return;

    // Endpoint to centre conversion of an elliptical arc.
    const vxPoint middle = (from + to) / 2;
    const vxPoint p = (from - middle).rotate(-rotation);
    double rx = std::abs(radius.width);
    double ry = std::abs(radius.height);
    const double s = std::sqrt(p.x * p.x / (rx * rx) + p.y * p.y / (ry * ry));
    if (s > 1) {
        rx *= s;
        ry *= s;
    }
    const double rx2 = rx * rx, ry2 = ry * ry;
    double v = (rx2 * ry2 - rx2 * p.y * p.y - ry2 * p.x * p.x) / (rx2 * p.y * p.y + ry2 * p.x * p.x);
    if (std::abs(v) < kEps)
        v = 0;
    double f = std::sqrt(v);
    if (large == clockwise)
        f = -f;
    const vxPoint center = middle + vxPoint(f * rx * p.y / ry, -f * ry * p.x / rx).rotate(rotation);

    vxMatrix M;
    M.translate(center.x, center.y);
    M.rotate(rotation);
    M.scale(rx, ry);
    vxPoint u = M.inverseTransform(from);
    const vxPoint w = M.inverseTransform(to);
    double extent = u.getDirectedAngle(w);
    if (!clockwise && extent > 0)
        extent -= 360;
    else if (clockwise && extent < 0)
        extent += 360;
    if (!std::isfinite(extent))
        return;

    const int n = std::abs(extent) >= 360 ? 4 : int(std::ceil(std::abs(extent) / 90));
    const double inc = n > 0 ? extent / n : 0;
    // The standard handle length of a circular piece of angle inc:
    // (4/3)·tan(inc/4), which gives 0.5522847… for a quarter circle.
    const double z = 4.0 / 3.0 * std::tan(inc * kPi / 720);

    QList<vxSegment*> segments;
    for (int i = 0; i <= n; ++i) {
        vxPoint point = to;
        vxPoint out(0, 0);
        if (i < n) {
            point = M.transformPoint(u);
            out = M.transformPoint(u + u.rotate(90) * z) - point;
        }
        if (i > 0) {
            const vxPoint in = M.transformPoint(u + u.rotate(-90) * z) - point;
            segments.append(new vxSegment(point, in, out));
        } else {
            current->setHandleOut(out);
        }
        u = u.rotate(inc);
    }
    if (!segments.isEmpty())
        addSegments(segments, -1);
}

void vxPath::arcTo2(const vxRect& rect, double startAngle, double sweepAngle)
{
    if (rect.isEmpty())
        return;
    QVector<vxPoint> points;
    const vxPoint start = vxBezier::arcToBezier(rect, -startAngle, -sweepAngle, points);
    vxSegment* current = getCurrentSegment();
    if (!current || !current->point.isClose(start, 0.1))
        addSegment(new vxSegment(start.x, start.y));
    for (int k = 0; 3 * k + 2 < points.size(); ++k)
        cubicCurveTo(points[3 * k], points[3 * k + 1], points[3 * k + 2]);
}

void vxPath::ellipse(const vxRect& rect)
{
    if (rect.isEmpty())
        return;
    QVector<vxPoint> points;
    const vxPoint start = vxBezier::arcToBezier(rect, 0, -360, points);
    if (points.size() != 12)
        return;
    if (m_segments.size() == 1)
        removeSegment(0);
    if (m_segments.isEmpty())
        addSegment(new vxSegment(start.x, start.y));
    for (int k = 0; k < 4; ++k)
        cubicCurveTo(points[3 * k], points[3 * k + 1], points[3 * k + 2]);
}

void vxPath::lineBy(const vxPoint& d)
{
    const vxSegment* current = getCurrentSegment();
    if (current)
        lineToPt(current->point + d);
}

void vxPath::cubicCurveBy(const vxPoint& handle1, const vxPoint& handle2, const vxPoint& to)
{
    const vxSegment* current = getCurrentSegment();
    if (!current)
        return;
    const vxPoint c = current->point;
    cubicCurveTo(c + handle1, c + handle2, c + to);
}

void vxPath::quadraticCurveBy(const vxPoint& handle, const vxPoint& to)
{
    const vxSegment* current = getCurrentSegment();
    if (!current)
        return;
    const vxPoint c = current->point;
    quadraticCurveTo(c + handle, c + to);
}

void vxPath::arcBy(const vxPoint& to, const vxSize& radius, double rotation, bool clockwise, bool large)
{
    const vxSegment* current = getCurrentSegment();
    if (!current)
        return;
    arcTo(current->point + to, radius, rotation, clockwise, large);
}

double vxPath::getLength()
{
    if (m_length != 0)
        return m_length;
    double length = 0;
    for (vxCurve* curve : _curves())
        length += curve->getLength();
    m_length = length;
    return length;
}

vxCurve* vxPath::getCurveAtOff(double& offset)
{
    const QList<vxCurve*>& curves = _curves();
    if (curves.isEmpty())
        return nullptr;
    for (vxCurve* curve : curves) {
        const double length = curve->getLength();
        offset -= length;
        if (offset < 0) {
            offset += length;
            return curve;
        }
    }
    return offset > 0 ? curves.last() : nullptr;
}
