#pragma once

#include "lmgraphics_global.h"
#include "vxpoint.h"

#include <QList>
#include <QString>

class vxCurve;
class vxSegment;

// One place on a curve of a path: curve, time and point, with the nearest
// segment and the arc length from the path's start computed on demand.
// An intersection is a pair of locations, each the other's partner.
//
// Reference counted: count 0 when new, one release() destroys a location
// nobody took. Whoever receives a new location owns it and releases it.
class LMGRAPHICS_EXPORT vxCurveLocation
{
public:
    bool m_overlap = false;
    qint32 m_refCount = 0;
    vxCurve* m_curve = nullptr;
    double m_offset = -1; // -1 = not yet computed
    double m_time = -100; // -100 = no time known
    double m_distance = 0;
    vxPoint m_point;
    vxCurveLocation* m_intersection = nullptr;
    vxCurveLocation* m_next = nullptr;
    vxCurveLocation* m_previous = nullptr;
    vxSegment* m_segment = nullptr;
    vxSegment* m_segment1 = nullptr;
    vxSegment* m_segment2 = nullptr;

    // A NaN point makes the location take the curve's point at the time.
    vxCurveLocation(vxCurve* curve, double time, const vxPoint& point, bool overlap = false, double distance = 0);
    vxCurveLocation(const vxCurveLocation&) = delete;
    vxCurveLocation& operator=(const vxCurveLocation&) = delete;
    ~vxCurveLocation();

    void addRef() { ++m_refCount; }
    void release();

    vxCurve* getCurve();
    void setCurve(vxCurve* curve);
    double getTime();
    vxSegment* getSegment();
    vxSegment* segmentM() const { return m_segment; }
    void setSegment(vxSegment* segment);
    void setSegmentPrev(vxSegment* segment);
    double getOffset();
    double getCurveOffset();
    vxPoint getPoint() const { return m_point; }
    vxCurve* divide();
    bool equals(vxCurveLocation* other, bool ignoreOther);
    bool isTouching();
    bool isCrossing();
    QString toString();

    // Puts a location into a list sorted by path and position. With merge,
    // a location equal to one already listed is not added: the listed one
    // is returned, and the offered location and its partner, when nobody
    // has taken a reference on them, are released.
    static vxCurveLocation* insert(QList<vxCurveLocation*>& locations, vxCurveLocation* location, bool merge);
    static QList<vxCurveLocation*> expand(const QList<vxCurveLocation*>& locations);
    // Releases every listed location and its partner, each once: the way to
    // give back the pairs of an intersection search nobody else took.
    static void releaseAll(const QList<vxCurveLocation*>& locations);

private:
    void _bind(vxCurve* curve);
};
