#pragma once

#include "lmgraphics_global.h"
#include "vxpoint.h"

#include <QList>
#include <QString>
#include <QVector>

class vxCurve;
class vxCurveLocation;
class vxMatrix;
class vxPath;

// One anchor of a Bézier path with its incoming and outgoing handles,
// stored relative to the anchor. Reference counted: a new segment has
// count 0 and one release() destroys it; a path holds one reference on
// each of its segments, every curve one on each of its two.
class LMGRAPHICS_EXPORT vxSegment
{
public:
    bool visited = false;
    quint8 contour = 0;
    qint32 m_refCount = 0;
    qint32 m_index = -1;
    qint32 winding = -1;
    vxPath* m_path = nullptr;
    vxPoint point;
    vxPoint handleIn;
    vxPoint handleOut;
    vxCurveLocation* m_intersection = nullptr;

    vxSegment() = default;
    vxSegment(double x, double y);
    vxSegment(const vxPoint& point, const vxPoint& handleIn, const vxPoint& handleOut);
    // A copy takes the geometry only: no path, no count, no intersection.
    vxSegment(const vxSegment& other);
    vxSegment& operator=(const vxSegment&) = delete;
    ~vxSegment();

    void addRef() { ++m_refCount; }
    void release();

    vxSegment* clone() const;
    vxSegment reversed() const;

    vxPoint getPoint() const { return point; }
    vxPoint getHandleIn() const { return handleIn; }
    vxPoint getHandleOut() const { return handleOut; }
    // The setters also drop what the owning path and its curves measured.
    void setPoint(const vxPoint& p);
    void setHandleIn(const vxPoint& h);
    void setHandleOut(const vxPoint& h);
    bool hasHandles() const;
    void clearHandles();
    void reverse();
    // New handles from the neighbouring points: type 1 distance-weighted
    // Catmull-Rom (factor: the distance exponent, -1 for 0.5), type 2
    // parallel to the chord of the neighbours (factor: the scale, -1 for
    // 0.4). The kept handles are left as they are.
    void smooth(bool keepHandleIn, bool keepHandleOut, int type, double factor);

    // Anchor and absolute handle tips, six numbers, optionally transformed
    // (and taken over by the segment when change is set).
    void transformCoordinates(const vxMatrix* matrix, QVector<double>& coords, bool change);
    void transformCoordinates(const vxMatrix* matrix, double* coords, bool change);
    void transform(const vxMatrix* matrix);
    void interpolate(const vxSegment* from, const vxSegment* to, double factor);
    static bool segsEquals(const QList<vxSegment*>& a, const QList<vxSegment*>& b);
    QString toString() const;

    // Place in the owning path.
    vxCurve* getCurve() const;
    vxCurve* getCurvePrev() const;
    vxSegment* getNext() const;
    vxSegment* getPrevious() const;
    bool isFirst() const;
    bool isLast() const;
    bool remove();

    // Curve locations.
    vxCurveLocation* getLocation() const;
    vxCurveLocation* intersection() const { return m_intersection; }
    void setIntersection(vxCurveLocation* location);

private:
    void _changed();
};
