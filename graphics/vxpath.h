#pragma once

#include "lmgraphics_global.h"
#include "vxhitresult.h"
#include "vxpoint.h"
#include "vxrect.h"
#include "vxstyle.h"

#include <QList>
#include <QVector>

#include <atomic>
#include <functional>

class XPath;
class vxCurve;
class vxCurveLocation;
class vxMatrix;
class vxSegment;
struct vxMono;

// One open or closed Bézier path: segments in order, and between every two
// of them a curve (a closed path has one more, from the last segment back
// to the first). The curve list is built on first use and kept in step
// with every structural edit. Reference counted like its segments.
class LMGRAPHICS_EXPORT vxPath
{
public:
    enum Flags : quint32 {
        FlagClockwise = 1,
        FlagCounterClockwise = 2,
    };

    bool m_closed = false;
    quint32 m_flags = 0;
    qint32 m_refCount = 0;
    qint32 m_id = 0;
    qint32 m_childIndex = 0;
    double m_length = 0; // cached total length; 0 = not yet measured
    double m_area = 0;   // cached signed area; 0 = not yet computed
    XPath* m_parent = nullptr;
    QList<vxSegment*> m_segments;
    QList<vxCurve*> m_curves;

    // Serial numbers of paths; touched from worker threads, hence atomic.
    static std::atomic<int> s_maxID;
    // Set by the selection tool while it draws dragged objects; read by the
    // intersection search of compound paths.
    static std::atomic<bool> m_isClloutOpt;

    explicit vxPath(XPath* parent = nullptr, bool closed = false);
    vxPath(const vxPath&) = delete;
    vxPath& operator=(const vxPath&) = delete;
    ~vxPath();

    void addRef() { ++m_refCount; }
    void release();
    vxPath* clone() const;
    void assign(const vxPath& other);
    bool equals(const vxPath& other) const;
    bool isEmpty() const { return m_segments.isEmpty(); }
    void addFlags(quint32 flags) { m_flags |= flags; }
    void removeFlags(quint32 flags) { m_flags &= ~flags; }
    bool isFlags(quint32 flags) const { return (m_flags & flags) != 0; }
    bool isClosed() const { return m_closed; }

    // Segments.
    QList<vxSegment*>& getSegments() { return m_segments; }
    vxSegment* getFirstSegment() const;
    vxSegment* getLastSegment() const;
    vxSegment* addSegment(vxSegment* segment);
    vxSegment* insertSegment(int index, vxSegment* segment);
    QList<vxSegment*> addSegments(QList<vxSegment*>& segments, int index = -1,
                                  const QList<vxCurve*>& curves = QList<vxCurve*>());
    bool removeSegment(int index);
    bool removeSegments(int from, int to);
    int removeSegments(QList<vxSegment*>& removed, QList<vxCurve*>& removedCurves, int from, int to, bool release);
    void setSegments(QList<vxSegment*>& segments);
    void clearSegments();
    void clearCurves();
    bool hasHandles() const;
    void clearHandles();
    bool transformContent(const vxMatrix* matrix);

    // Curves.
    QList<vxCurve*> getCurves();
    // The built curve list itself, without copying it.
    const QList<vxCurve*>& _curves();
    int _countCurves() const;
    vxCurve* getFirstCurve();
    vxCurve* getLastCurve();
    void setClosed(bool closed);
    void _adjustCurves(int from, int to);

    // Structure and orientation.
    void reverse();
    void interpolate(vxPath* from, vxPath* to, double factor);
    double getArea(bool useCache = true, bool closed = false);
    bool isClockwise();
    void setClockwise(bool clockwise);
    void reorient();
    vxPath* reduce(bool simplify);

    // Drawing commands; the current segment is the last one.
    vxSegment* getCurrentSegment() const;
    void moveTo(double x, double y);
    void moveToPt(const vxPoint& p);
    void lineTo(double x, double y);
    void lineToPt(const vxPoint& p);
    void cubicCurveTo(const vxPoint& handle1, const vxPoint& handle2, const vxPoint& to);
    void quadraticCurveTo(const vxPoint& handle, const vxPoint& to);
    void arcTo(const vxPoint& to, vxSize radius, double rotation, bool clockwise, bool large);
    void arcTo2(const vxRect& rect, double startAngle, double sweepAngle);
    void ellipse(const vxRect& rect);
    void lineBy(const vxPoint& d);
    void cubicCurveBy(const vxPoint& handle1, const vxPoint& handle2, const vxPoint& to);
    void quadraticCurveBy(const vxPoint& handle, const vxPoint& to);
    void arcBy(const vxPoint& to, const vxSize& radius, double rotation, bool clockwise, bool large);

    // Length.
    double getLength();
    vxCurve* getCurveAtOff(double& offset);

    // Bounds.
    vxRect getBounds(const vxBoundOpt& options, const vxStyle& style, const vxMatrix* matrix) const;
    static vxRect getBounds(const QList<vxSegment*>& segments, bool closed, const QVector<double>& padding,
                            const vxMatrix* matrix);
    static vxRect getHandleBounds(const QList<vxSegment*>& segments, const vxStyle& style, const vxBoundOpt& options,
                                  const vxMatrix* matrix);
    static vxRect getStrokeBounds(const QList<vxSegment*>& segments, bool closed, const vxStyle& style,
                                  const vxMatrix* matrix);
    static QVector<double> getStrokePadding(double radius, const vxMatrix* matrix);
    static void addBevelJoin(vxSegment* segment, int join, double radius, double miterLimit, const vxMatrix* matrix,
                             const vxMatrix* handleMatrix, const std::function<void(const vxPoint&)>& add, bool area);
    static void addSquareCap(vxSegment* segment, int cap, double radius, const vxMatrix* matrix,
                             const vxMatrix* handleMatrix, const std::function<void(const vxPoint&)>& add, bool area);

    // Measuring along the path; every location returned is new and owned by
    // the caller, who releases it.
    vxCurveLocation* getLocationAt(double offset);
    vxCurveLocation* getLocationOf(const vxPoint& point);
    double getOffsetOf(const vxPoint& point);
    vxCurveLocation* getNearestLocation(const vxPoint& point);
    vxPoint getPointAt(double offset);
    vxPoint getTangentAt(double offset);
    vxPoint getNormalAt(double offset);
    vxPoint getWeightedTangentAt(double offset);
    vxPoint getWeightedNormalAt(double offset);
    double getCurvatureAt(double offset);

    // Smoothing of the segments from index `from` to index `to` (-1: the
    // last): types 1 and 2 per segment (vxSegment::smooth), types 3 and 4
    // a spline through the points from a tridiagonal system (3 with free
    // ends, 4 with the end row weighted 2, 7 and 8, 1).
    void smooth(int type, double factor, int from, int to);

    // Replaces the segments by the corners of the path flattened to within
    // `flatness` (straight curves are kept whole).
    void flatten(double flatness);
    // Fits fewer curves through the anchor points, within `tolerance` (a
    // squared distance); false, and unchanged, when nothing was fitted.
    bool simplify(double tolerance);

    // Insideness and hit testing. The monotone pieces are new and owned by
    // the caller (qDeleteAll).
    QList<vxMono*> getMonoCurves();
    vxPoint getInteriorPoint(bool evenOdd);
    bool contains(const vxPoint& point, const vxStyle& style);
    vxHitResult _hitTestSelf(const vxPoint& point, const vxHitOpt& options, const vxStyle& style);

    // Splitting and joining.
    vxPath* split(int index, double time);
    vxPath* splitAt(vxCurveLocation* location);
    vxPath* splitAt(double offset);
    vxPath* join(vxPath* other, double tolerance);

    // Drops the cached length and area; every edit of the geometry calls it.
    void _clearCaches()
    {
        m_length = 0;
        m_area = 0;
    }
    // A segment's point or handles changed in place.
    void _segmentChanged(int index);

private:
    void _destroy();
};
