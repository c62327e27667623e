// Where outlines cross, cutting a path at a crossing or to a stretch of
// its length, and the last crossing of a ray from a centre.

#include "lmpath.h"

#include "vxcurve.h"
#include "vxcurvelocation.h"
#include "vxpath.h"
#include "xpath.h"

#include <algorithm>
#include <cmath>

QVector<QPointF> LMPath::crossPoints(LMPath& other)
{
    XPath a;
    XPath b;
    toXPath(a, 0);
    other.toXPath(b, 0);
    const QList<vxCurveLocation*> crossings = a.getCrossings(&b);
    QVector<QPointF> points;
    points.reserve(crossings.size());
    for (vxCurveLocation* location : crossings)
        points.append(location->getPoint().toPt());
    vxCurveLocation::releaseAll(crossings);
    return points;
}

QPointF LMPath::bestCrossPoint(LMPath& other)
{
    const QVector<QPointF> points = crossPoints(other);
    return points.isEmpty() ? QPointF(0, 0) : points.first();
}

bool LMPath::dividePath(LMPath& other, QPointF& point, bool keepFirst)
{
    XPath a;
    XPath b;
    toXPath(a, 0);
    other.toXPath(b, 0);
    const QList<vxCurveLocation*> crossings = a.getCrossings(&b);
    if (crossings.isEmpty())
        return false;
    vxCurveLocation* first = crossings.first();
    // The crossing may lie on a later subpath: split the one that holds it.
    vxCurve* curve = first->getCurve();
    vxPath* owner = curve ? curve->path() : nullptr;
    vxPath* rest = owner ? owner->splitAt(first) : nullptr;
    if (!rest) {
        // At the very end of an open subpath there is nothing to cut off.
        vxCurveLocation::releaseAll(crossings);
        return false;
    }
    point = first->getPoint().toPt();
    rest->addRef();
    a.removeChild(rest);
    m_elements.resize(0);
    if (keepFirst) {
        fromXPath(a, 0, -1);
    } else {
        XPath t;
        t.addChild(rest);
        fromXPath(t, 0, -1);
    }
    rest->release();
    vxCurveLocation::releaseAll(crossings);
    return true;
}

bool LMPath::splitAt(double start, double end)
{
    XPath a;
    toXPath(a, 0);
    if (!(std::abs(start) > 0.1))
        return false;
    vxPath* rest = a.splitAt(start);
    if (!rest)
        return false;
    XPath t;
    t.addChild(rest);
    a.removeChild(rest);
    const double length = rest->getLength();
    if (std::abs(end) > 0.1 && length > end) {
        if (vxPath* tail = t.splitAt(length - end); tail && tail != rest)
            t.removeChild(tail);
    }
    m_elements.resize(0);
    fromXPath(t, 0, -1);
    return true;
}

QPointF LMPath::getIntersectionAtAngle(const QPointF& center, double angle)
{
    QPainterPath painterPath;
    toPainterPath(painterPath);
    const QRectF box = painterPath.boundingRect();
    const QPointF corners[4] = { box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight() };
    double far = 0;
    for (const QPointF& corner : corners)
        far = std::max(far, std::hypot(corner.x() - center.x(), corner.y() - center.y()));
    const double length = 4 * far;
    // Angle 0 points up the screen; angles grow clockwise.
    const double a = (angle - 90) * 0.017453292519943295;
    LMPath ray;
    ray.moveTo(center);
    ray.lineTo(QPointF(center.x() + length * std::cos(a), center.y() + length * std::sin(a)));
    QVector<QPointF> points = ray.crossPoints(*this);
    if (points.isEmpty())
        return QPointF(0, 0);
    auto distance
        = [&center](const QPointF& p) { return std::hypot(p.x() - center.x(), p.y() - center.y()); };
    std::stable_sort(points.begin(), points.end(),
        [&distance](const QPointF& p, const QPointF& q) { return distance(p) < distance(q); });
    return points.last();
}
