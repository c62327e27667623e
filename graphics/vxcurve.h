#pragma once

#include "lmgraphics_global.h"
#include "opparam.h"
#include "vxline.h"
#include "vxpoint.h"
#include "vxrect.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

#include <functional>

class vxCurveLocation;
class vxMatrix;
class vxPath;
class vxSegment;

// One cubic Bézier curve between two segments. The curve stores no
// coordinates: its four points come from its segments whenever needed.
// Most of the mathematics works on a values array of eight numbers
// (x0 y0 x1 y1 x2 y2 x3 y3) so that code without curve objects can use it.
//
// Times run from 0 to 1; -100 is the "no time" value, both as an argument
// (the natural end for the direction of travel) and as a result (none).
// Reference counted like segments: count 0 when new, one release()
// destroys a curve nobody took.
class LMGRAPHICS_EXPORT vxCurve
{
public:
    static constexpr double kNoTime = -100;
    static constexpr double kTimeStart = 4e-7;
    static constexpr double kTimeEnd = 0.9999996;
    static constexpr double kGeometricTolerance = 2e-7;

    qint32 m_refCount = 0;
    vxPath* m_path = nullptr;
    double m_length = 0; // whole-curve arc length; 0 = not yet measured
    vxSegment* m_segment1 = nullptr;
    vxSegment* m_segment2 = nullptr;

    vxCurve() = default;
    vxCurve(vxPath* path, vxSegment* segment1, vxSegment* segment2);
    vxCurve(const QVector<double>& values, vxPath* path = nullptr);
    vxCurve(const vxCurve&) = delete;
    vxCurve& operator=(const vxCurve&) = delete;
    ~vxCurve();

    void addRef() { ++m_refCount; }
    void release();
    vxCurve* clone() const;
    void _changed() { m_length = 0; }

    vxSegment* segment1() const { return m_segment1; }
    vxSegment* segment2() const { return m_segment2; }
    vxPath* path() const { return m_path; }
    vxPoint getPoint1() const;
    vxPoint getPoint2() const;
    vxLine getLine() const;
    void clearHandles();
    QString toString() const;

    // Re-points an end of the curve, taking the new reference before the
    // old one is given up.
    void _setSegment1(vxSegment* segment);
    void _setSegment2(vxSegment* segment);

    // Neighbours along the path.
    int index() const;
    vxCurve* getNext() const;
    vxCurve* getPrevious() const;
    bool isFirst() const;
    bool isLast() const;
    bool remove();

    static QVector<double> getValues(const vxSegment* segment1, const vxSegment* segment2, const vxMatrix* matrix);
    QVector<double> getValues() const;

    // Evaluation at a time (kind 0 point, 1 tangent, 2 normal, 3 curvature).
    static vxPoint _evaluate(const QVector<double>& values, double t, int kind, bool normalized);
    static vxPoint getPoint(const QVector<double>& values, double t);
    static vxPoint getTangent(const QVector<double>& values, double t);
    static vxPoint getNormal(const QVector<double>& values, double t);
    static vxPoint getWeightedTangent(const QVector<double>& values, double t);
    static vxPoint getWeightedNormal(const QVector<double>& values, double t);
    static double getCurvature(const QVector<double>& values, double t);
    vxPoint getPointAtTime(double t) const;
    vxPoint getTangentAtTime(double t) const;
    vxPoint getNormalAtTime(double t) const;
    vxPoint getWeightedTangentAtTime(double t) const;
    vxPoint getWeightedNormalAtTime(double t) const;
    double getCurvatureAtTime(double t) const;

    // The same at an arc-length offset (isTime false) or a time (isTime true).
    vxPoint getPointAt(double location, bool isTime) const;
    vxPoint getTangentAt(double location, bool isTime) const
    {
        const QVector<double> values = getValues(m_segment1, m_segment2, nullptr);
        const double t = isTime ? location : getTimeAt(values, location, kNoTime);
        return getTangent(values, t);
    }
    vxPoint getNormalAt(double location, bool isTime) const;
    vxPoint getWeightedTangentAt(double location, bool isTime) const;
    vxPoint getWeightedNormalAt(double location, bool isTime) const;
    double getCurvatureAt(double location, bool isTime) const;

    // Classification.
    static bool isStraight(const vxLine& line, const vxPoint& handle1, const vxPoint& handle2);
    static bool isStraight(const QVector<double>& values);
    bool isStraight() const;
    static bool isLinear(const vxLine& line, const vxPoint& handle1, const vxPoint& handle2);
    static bool isLinear(const QVector<double>& values);
    bool isLinear() const;
    bool isCollinear(const vxCurve* other) const;
    bool isHorizontal() const;
    bool isVertical() const;
    bool hasHandles() const;
    static bool hasHandles(const QVector<double>& values);
    static bool isFlatEnough(const QVector<double>& values, double flatness);

    // Bounds and area.
    static vxRect getBounds(const QVector<double>& values);
    static void addBounds(double c0, double c1, double c2, double c3, int coord, double margin, double* min,
                          double* max, QVector<double>& roots);
    static double getArea(const QVector<double>& values);
    double getArea() const;

    // Measurement and division.
    static QVector<QVector<double>> subdivide(const QVector<double>& values, double t);
    // The same on arrays of eight; left or right may be null, and either
    // may be the input itself.
    static void _subdivide(const double* values, double t, double* left, double* right);
    // getValues() into an array of eight, without allocating.
    void _values(double* values) const;
    static QVector<double> getPart(const QVector<double>& values, double from, double to);
    vxCurve* getPart(double from, double to) const;
    vxCurve* divideAtTime(double t, bool setHandles);

    static double getLength(const QVector<double>& values, double from = 0, double to = 1);
    static std::function<double(double)> _getLengthIntegrand(const QVector<double>& values);
    static int getIterations(double from, double to);
    // The cached whole-curve length, measured on first use.
    double getLength();
    double getPartLength(double from, double to) const;
    double getOffsetAtTime(double t) const;

    static double getTimeAt(const QVector<double>& values, double offset, double start = kNoTime);
    double getTimeAt(double offset, double start = kNoTime) const;
    static double getTimeOf(const QVector<double>& values, const vxPoint& point);
    double getTimeOf(const vxPoint& point) const;
    static int solveCubic(const QVector<double>& values, double coord, double value, QVector<double>& roots,
                          double min, double max);
    static double getNearestTime(const QVector<double>& values, const vxPoint& point);

    // Curve locations.
    vxCurveLocation* getNearestLocation(const vxPoint& point);
    vxCurveLocation* getLocationOf(const vxPoint& point);

    // Splitting the owning path at a location on this curve.
    vxPath* splitAt(vxCurveLocation* location);

    // Intersections. Every meeting place found is a pair of new locations
    // (count 0), one on each curve and each the other's m_intersection;
    // one of the pair goes into the list (sorted, duplicates merged), and
    // whoever owns the list releases both (vxCurveLocation::releaseAll).
    //
    // This curve against `curve`, or against itself when that is null or
    // this curve.
    QList<vxCurveLocation*> getIntersectionscurve(vxCurve* curve);
    // Two curves, or one against itself when values2 is empty.
    static QList<vxCurveLocation*> getIntersections(const QVector<double>& values1,
                                                    const QVector<double>& values2, vxCurve* c1, vxCurve* c2,
                                                    QList<vxCurveLocation*>& locations, opParam& param);
    static QList<vxCurveLocation*> getSelfIntersection(const QVector<double>& values, vxCurve* curve,
                                                       QList<vxCurveLocation*>& locations, opParam& param);
    // The two (time on curve 1, time on curve 2) pairs bounding the stretch
    // where the curves coincide; empty when they do not.
    static QVector<QPair<double, double>> getOverlaps(const QVector<double>& values1,
                                                      const QVector<double>& values2);
    // Records one meeting place. A time of -100 or a NaN point is computed
    // from the other.
    static void addLocation(QList<vxCurveLocation*>& locations, opParam& param,
                            const QVector<double>& values1, vxCurve* c1, double t1, vxPoint p1,
                            const QVector<double>& values2, vxCurve* c2, double t2, vxPoint p2, bool overlap);
    static void addLineIntersection(const QVector<double>& values1, const QVector<double>& values2,
                                    vxCurve* c1, vxCurve* c2, QList<vxCurveLocation*>& locations,
                                    opParam& param);
    static void addCurveLineIntersections(const QVector<double>& values1, const QVector<double>& values2,
                                          vxCurve* c1, vxCurve* c2, QList<vxCurveLocation*>& locations,
                                          opParam& param);
    // Bézier clipping with fat lines; returns the updated call count. The
    // depth (48) and the calls per top-level search (4096) are bounded.
    static int addCurveIntersections(const QVector<double>& values1, const QVector<double>& values2,
                                     vxCurve* c1, vxCurve* c2, QList<vxCurveLocation*>& locations,
                                     opParam& param, double tMin, double tMax, double uMin, double uMax,
                                     bool flip, double recursion, int calls);
    // The convex hull of the distance curve with control values dq0..dq3
    // at times 0, 1/3, 2/3 and 1, as its top and bottom chains.
    static void getConvexHull(QVector<QVector<vxPoint>>& hull, double dq0, double dq1, double dq2,
                              double dq3);
    static double clipConvexHull(const QVector<vxPoint>& hullTop, const QVector<vxPoint>& hullBottom,
                                 double dMin, double dMax);
    static double clipConvexHullPart(const QVector<vxPoint>& part, bool top, double threshold);
};
