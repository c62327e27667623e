// Plain, handle and stroke bounds of a path, and the join and cap outlines
// that the stroke bounds (and later the stroke hit test) are built from.

#include "vxcurve.h"
#include "vxcurvelocation.h"
#include "vxline.h"
#include "vxmatrix.h"
#include "vxpath.h"
#include "vxsegment.h"

#include <algorithm>
#include <cmath>
#include <limits>

vxRect vxPath::getBounds(const QList<vxSegment*>& segments, bool closed, const QVector<double>& padding,
                         const vxMatrix* matrix)
{
    if (segments.isEmpty())
        return vxRect(0, 0, 0, 0);
    const double pad[2] = { padding.size() > 0 ? padding[0] : 0, padding.size() > 1 ? padding[1] : 0 };
    double prev[6];
    double cur[6];
    segments.first()->transformCoordinates(matrix, prev, false);
    double min[2] = { prev[0], prev[1] };
    double max[2] = { prev[0], prev[1] };
    QVector<double> roots { 0, 0 };
    auto process = [&](vxSegment* segment) {
        segment->transformCoordinates(matrix, cur, false);
        for (int coord = 0; coord < 2; ++coord)
            vxCurve::addBounds(prev[coord], prev[4 + coord], cur[2 + coord], cur[coord], coord, pad[coord], min, max,
                               roots);
        std::copy(cur, cur + 6, prev);
    };
    for (int i = 1; i < segments.size(); ++i)
        process(segments[i]);
    if (closed)
        process(segments.first());
    return vxRect(min[0], min[1], max[0] - min[0], max[1] - min[1]);
}

vxRect vxPath::getBounds(const vxBoundOpt& options, const vxStyle& style, const vxMatrix* matrix) const
{
    if (options.handle)
        return getHandleBounds(m_segments, style, options, matrix);
    if (options.stroke)
        return getStrokeBounds(m_segments, m_closed, style, matrix);
    vxRect rect = getBounds(m_segments, m_closed, QVector<double> { 0, 0 }, matrix);
    // A straight horizontal or vertical path gets a thickness of 1.
    if (rect.width > 0 && rect.height == 0)
        rect.height = 1;
    else if (rect.height > 0 && rect.width == 0)
        rect.width = 1;
    return rect;
}

vxRect vxPath::getHandleBounds(const QList<vxSegment*>& segments, const vxStyle& style, const vxBoundOpt& options,
                               const vxMatrix* matrix)
{
    vxPoint handlePad(0, 0);
    vxPoint anchorPad(0, 0);
    if (options.stroke && style.hasStroke) {
        const double h = style.strokeWidth / 2;
        const double j = style.join == vxJoinMiter ? style.miterLimit * h : h;
        const double squared = 1.4142135623730951 * h;
        const double p = style.cap == vxCapSquare && squared > j ? squared : j;
        if (matrix) {
            vxMatrix shiftless = *matrix;
            shiftless._shiftless();
            const QVector<double> hp = getStrokePadding(h, &shiftless);
            const QVector<double> ap = getStrokePadding(p, &shiftless);
            handlePad = vxPoint(hp[0], hp[1]);
            anchorPad = vxPoint(ap[0], ap[1]);
        } else {
            handlePad = vxPoint(h, h);
            anchorPad = vxPoint(p, p);
        }
    }
    const double inf = std::numeric_limits<double>::infinity();
    double min[2] = { inf, inf };
    double max[2] = { -inf, -inf };
    double coords[6];
    for (vxSegment* segment : segments) {
        segment->transformCoordinates(matrix, coords, false);
        for (int k = 0; k < 3; ++k) {
            const vxPoint& pad = k == 0 ? anchorPad : handlePad;
            const double x = coords[2 * k], y = coords[2 * k + 1];
            min[0] = std::min(min[0], x - pad.x);
            min[1] = std::min(min[1], y - pad.y);
            max[0] = std::max(max[0], x + pad.x);
            max[1] = std::max(max[1], y + pad.y);
        }
    }
    return vxRect(min[0], min[1], max[0] - min[0], max[1] - min[1]);
}

QVector<double> vxPath::getStrokePadding(double radius, const vxMatrix* matrix)
{
    if (!matrix)
        return { radius, radius };
    const vxPoint hor = vxPoint(radius, 0).transform(matrix);
    const vxPoint ver = vxPoint(0, radius).transform(matrix);
    const double phi = hor.getAngleInRadians();
    const double a = hor.getLength();
    const double b = ver.getLength();
    const double sinp = std::sin(phi), cosp = std::cos(phi), tanp = std::tan(phi);
    const double tx = std::atan2(b * tanp, a);
    const double ty = std::atan2(b, a * tanp);
    return { std::abs(a * std::cos(tx) * cosp + b * std::sin(tx) * sinp),
             std::abs(a * std::cos(ty) * sinp + b * std::sin(ty) * cosp) };
}

vxRect vxPath::getStrokeBounds(const QList<vxSegment*>& segments, bool closed, const vxStyle& style,
                               const vxMatrix* matrix)
{
    QVector<double> padding { 0, 0 };
    vxMatrix shiftless;
    if (style.hasStroke) {
        if (matrix) {
            shiftless = *matrix;
            shiftless._shiftless();
            padding = getStrokePadding(style.strokeWidth, &shiftless);
        } else {
            padding = { style.strokeWidth, style.strokeWidth };
        }
    }
    vxRect bounds = getBounds(segments, closed, padding, matrix);
    if (!style.hasStroke)
        return bounds;

    const double radius = style.strokeWidth / 2;
    const double miter = radius * style.miterLimit;
    const vxRect penBox(0, 0, padding[0], padding[1]);
    const vxMatrix* handleMatrix = matrix ? &shiftless : nullptr;
    const std::function<void(const vxPoint&)> add = [&bounds](const vxPoint& p) { bounds = bounds.include(p); };
    auto addRound = [&](const vxSegment* s) {
        bounds = bounds.unite(penBox.setCenter(s->point.transform(matrix)));
    };
    auto addJoin = [&](vxSegment* s) {
        if (style.join != vxJoinRound
            && (s->handleIn.isZero() || s->handleOut.isZero() || !s->handleIn.isCollinear(s->handleOut)))
            addBevelJoin(s, style.join, radius, miter, matrix, handleMatrix, add, false);
        else
            addRound(s);
    };

    const int n = segments.size();
    if (closed) {
        for (int i = 1; i < n; ++i)
            addJoin(segments[i]);
        if (n > 0)
            addJoin(segments[0]);
    } else {
        for (int i = 1; i < n - 1; ++i)
            addJoin(segments[i]);
        if (n >= 2) {
            for (vxSegment* end : { segments.first(), segments.last() }) {
                if (style.cap == vxCapRound)
                    addRound(end);
                else
                    addSquareCap(end, style.cap, radius, matrix, handleMatrix, add, false);
            }
        }
    }
    return bounds;
}

void vxPath::addBevelJoin(vxSegment* segment, int join, double radius, double miterLimit, const vxMatrix* matrix,
                          const vxMatrix* handleMatrix, const std::function<void(const vxPoint&)>& add, bool area)
{
    vxCurve* curve = segment ? segment->getCurve() : nullptr;
    vxCurve* previous = curve ? curve->getPrevious() : nullptr;
    if (!curve || !previous)
        return;
    vxPoint point = curve->getPointAtTime(0);
    vxPoint normal1 = previous->getNormalAtTime(1);
    vxPoint normal2 = curve->getNormalAtTime(0);
    // Put the points on the outer side of the corner.
    if (normal1.getDirectedAngle(normal2) < 0)
        radius = -radius;
    normal1.setLength(radius);
    normal2.setLength(radius);
    if (matrix)
        point = point.transform(matrix);
    if (handleMatrix) {
        normal1 = normal1.transform(handleMatrix);
        normal2 = normal2.transform(handleMatrix);
    }
    if (area) {
        add(point);
        add(point + normal1);
    }
    if (join == vxJoinMiter) {
        const vxLine line1(point + normal1, vxPoint(-normal1.y, normal1.x), true);
        const vxLine line2(point + normal2, vxPoint(-normal2.y, normal2.x), true);
        const vxPoint corner = line1.intersect(line2, true);
        if (!corner.isNaN() && point.getDistance(corner, false) <= miterLimit) {
            add(corner);
            if (!area)
                return;
        }
    }
    if (!area)
        add(point + normal1);
    add(point + normal2);
}

void vxPath::addSquareCap(vxSegment* segment, int cap, double radius, const vxMatrix* matrix,
                          const vxMatrix* handleMatrix, const std::function<void(const vxPoint&)>& add, bool area)
{
    if (!segment)
        return;
    vxPoint point = segment->point;
    vxCurveLocation* location = segment->getLocation();
    if (!location)
        return;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    vxCurve* curve = location->getCurve();
    const double time = location->getTime();
    vxPoint normal = curve && time != vxCurve::kNoTime ? curve->getNormalAt(time, true) : vxPoint(nan, nan);
    location->release();
    normal = normal * radius;
    if (matrix)
        point = point.transform(matrix);
    if (handleMatrix)
        normal = normal.transform(handleMatrix);
    if (area) {
        add(point - normal);
        add(point + normal);
    }
    if (cap == vxCapSquare)
        point = point + normal.rotate(time == 0 ? -90 : 90);
    add(point + normal);
    add(point - normal);
}
