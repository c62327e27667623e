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
class vxSegment;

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

    // Boolean operations. The operands are never changed; the result is a
    // new compound path the caller owns (null for the open-path cases, and
    // when an operand has a coordinate that is not finite or beyond ±1e15:
    // such paths have no intersections either, and resolve to themselves).
    XPath* unite(XPath* other);
    XPath* intersect(XPath* other);
    XPath* subtract(XPath* other);
    XPath* exclude(XPath* other);
    // This path minus other, then this path within other; either may be null.
    QList<XPath*> divide(XPath* other);
    // Operation codes: 0 none, 1 intersect, 2 unite, 3 subtract, 4 exclude.
    static XPath* computeBoolean(XPath* path1, XPath* path2, int operation);
    // An open one-child path1 cut by path2: its parts inside (intersect) or
    // outside (subtract); null for other operations or an open path2.
    static XPath* computeOpenBoolean(XPath* path1, XPath* path2, int operation);
    // A reduced clone, cleaned of its own crossings when `resolve` is set.
    static XPath* preparePath(XPath* path, bool resolve);
    // One winding for the chain of segments from `segment` to the next
    // meeting place, stored on each of them.
    static void propagateWinding(vxSegment* segment, XPath* path1, XPath* path2, QList<vxMono*> pieces,
                                 int operation);
    static XPath* createResult(QVector<vxPath*> paths, bool simplify, XPath* path1 = nullptr,
                               XPath* path2 = nullptr);
    // The closed outlines of a result, traced over divided segments whose
    // windings are known. The new paths have count 0.
    static QVector<vxPath*> tracePaths(QList<vxSegment*> segments, int operation);
    // Splits loops where children cross themselves or each other, removes
    // stretches that run back over themselves, orders the children largest
    // first and orients holes against their containers. In place.
    XPath* resolveCrossings();

    // flatten and simplify on every child; simplify is true when any child
    // was simplified.
    void flatten(double flatness);
    bool simplify(double tolerance);

    // The nearest place on any child; the caller releases the location.
    vxCurveLocation* getNearestLocation(const vxPoint& point) const;
    vxPoint getNearestPoint(const vxPoint& point) const;
    vxPath* splitAt(double offset);

    // Keeps the current segments and curves of every child alive as long as
    // this compound path, for the locations that still name them after
    // they leave their paths.
    void _retain();

private:
    QList<vxSegment*> m_retainedSegments;
    QList<vxCurve*> m_retainedCurves;

    // resolveCrossings, telling whether the outline may meet itself after
    // it: the paths touched, or loops of a traced outline meet at corners.
    bool _resolveCrossings();
    void _renumber();
    void _orient(vxPath* path, int index);
    void _reorientAll();
};

// Sort order of paths by the area of their plain bounds, largest first.
LMGRAPHICS_EXPORT bool PathSort(const vxPath* a, const vxPath* b);
