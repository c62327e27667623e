#pragma once

#include "lmgraphics_global.h"
#include "vxhitresult.h"
#include "vxmono.h"
#include "vxpoint.h"
#include "vxrect.h"
#include "vxstyle.h"

#include <QList>
#include <QVector>

#include <functional>

class vxCurve;
class vxCurveLocation;
class vxMatrix;
class vxPath;

// A compound path: an ordered list of child paths treated as one shape.
// It holds one reference on each child. Closed children are kept in a
// canonical orientation: the first clockwise, every other counter-clockwise.
class LMGRAPHICS_EXPORT XPath
{
public:
    QVector<vxPath*> m_children;
    bool m_isEvenOdd = true;

    XPath() = default;
    XPath(const XPath&) = delete;
    XPath& operator=(const XPath&) = delete;
    ~XPath();

    void clearPath();
    void assign(const XPath& other);
    XPath* clone() const;
    bool isEmpty() const { return m_children.isEmpty(); }
    vxPath* getFirstChild() const;
    vxPath* getLastChild() const;

    void addChild(vxPath* path, int index = -1);
    void addChildren(QVector<vxPath*> paths, int index = -1);
    void setChildren(QVector<vxPath*> paths);
    void removeChild(vxPath* path);
    void removeChildren(int from, int to = -1);

    QList<vxCurve*> getCurves() const;
    XPath* reduce(bool simplify);
    void reverse();
    bool isClockwise() const;
    void setClockwise(bool clockwise);
    vxRect getBounds(const vxBoundOpt& options, const vxStyle& style, const vxMatrix* matrix) const;
    void interpolate(XPath* from, XPath* to, double factor);

    // Insideness. The pieces are new and owned by the caller (qDeleteAll).
    QList<vxMono*> getMonoCurves() const;
    // The winding of a point: along a horizontal ray, or (horizontal true,
    // for a point on a horizontal piece) just above and just below it.
    static vxWinding getWinding(const vxPoint& point, const QList<vxMono*>& pieces, bool horizontal);
    int getWinding(const vxPoint& point, bool horizontal) const;
    // Inside by the style's rule (even-odd or non-zero); false outside the
    // handle bounds without computing a winding.
    bool contains(const vxPoint& point, const vxStyle& style) const;
    vxHitResult hitTest(const vxPoint& point, const vxStyle& style, const vxHitOpt& options) const;
    vxHitResult hitTestSelf(const vxPoint& point, const vxStyle& style, const vxHitOpt& options) const;
    vxHitResult hitTestChildren(const vxPoint& point, const vxStyle& style, const vxHitOpt& options) const;

    // Meeting places of the curves of this compound path with those of
    // `other`, or with each other when `other` is null or this path. Each
    // listed location is new (count 0) with a new partner on the other
    // curve; release both (vxCurveLocation::releaseAll). `include` may
    // refuse a location before it is listed.
    QList<vxCurveLocation*> getIntersections(XPath* other, std::function<bool(vxCurveLocation*)> include);
    // The places where the outlines cross or overlap.
    QList<vxCurveLocation*> getCrossings(XPath* other);
    // Divides the curves at the locations (mode 0 all, 1 overlaps only, 2
    // those whose curves are still part of their paths) so that each
    // becomes a segment linked to its partner; returns the locations kept.
    static QList<vxCurveLocation*> divideLocations(QList<vxCurveLocation*> locations, int mode);
    // Joins the chain holding `to` after the chain holding `from`.
    static void linkIntersections(vxCurveLocation* from, vxCurveLocation* to);

    // The nearest place on any child; the caller releases the location.
    vxCurveLocation* getNearestLocation(const vxPoint& point) const;
    vxPoint getNearestPoint(const vxPoint& point) const;
    vxPath* splitAt(double offset);

private:
    void _renumber();
    void _orient(vxPath* path, int index);
    void _reorientAll();
};

// Sort order of paths by the area of their plain bounds, largest first.
LMGRAPHICS_EXPORT bool PathSort(const vxPath* a, const vxPath* b);
