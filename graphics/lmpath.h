#pragma once

#include "lmgraphics_global.h"

#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QVector>

class XPath;

// The path the whole system builds, passes around and draws: an ordered
// list of move, line, cubic-curve and close elements. It is a value;
// copies share storage until one of them changes.
//
// The element list is public and callers walk it directly:
// - a curve is three consecutive elements: CurveToElement (first control
//   point), CurveToDataElement (second control point), CurveToDataElement
//   (end point); a stray data element is skipped;
// - a subpath runs from a MoveToElement to the element before the next
//   one; a closed subpath ends with one CloseSubpathElement that holds the
//   subpath's start point;
// - two points are the same when |dx| < 1 and |dy| < 1.
//
// Arc angles of this class are degrees, 0 at the right end of the
// ellipse, growing towards +y: the point at angle a is
// (cx + rx·cos a, cy + ry·sin a) in these y-down coordinates.
class LMGRAPHICS_EXPORT LMPath
{
public:
    // Codes 0..3 equal QPainterPath::ElementType.
    enum LMElementType {
        MoveToElement = 0,
        LineToElement = 1,
        CurveToElement = 2,
        CurveToDataElement = 3,
        CloseSubpathElement = 4,
    };

    struct LMElement
    {
        double x = 0;
        double y = 0;
        // Where an open end lay before a line head shortened it; 0 elsewhere.
        double headX = 0;
        double headY = 0;
        qint32 type = MoveToElement;
    };

    QVector<LMElement> m_elements;

    LMPath();

    // Building; everything appends to the end of the list.
    void moveTo(QPointF p);
    void moveTo(double x, double y) { moveTo(QPointF(x, y)); }
    void lineTo(QPointF p);
    void lineTo(double x, double y) { lineTo(QPointF(x, y)); }
    void cubicTo(const QPointF& c1, const QPointF& c2, const QPointF& end);
    void closeSubpath();
    void arcTo(const QRectF& rect, double startAngle, double sweepLength);
    void arcTo(double x, double y, double w, double h, double startAngle, double sweepLength);
    void ellipse(const QRectF& rect);
    void addLine(double x1, double y1, double x2, double y2);
    void addLine(QPointF p1, QPointF p2);
    void addLines(const QPointF* points, int count);
    void addLines(const QPoint* points, int count);
    void addBezier(QPointF p0, QPointF c1, QPointF c2, QPointF p3);
    void addBeziers(const QPointF* points, int count);
    void addRect(const QRectF& r);
    void addPolygon(const QPolygonF& polygon);
    void addPath(const LMPath& other, bool connect);

    // Conversion.
    void toPainterPath(QPainterPath& out) const;
    void toPainterPathWithRoundValue(QPainterPath& out) const;
    void fromPainterPath(const QPainterPath& in);

    // Editing.
    void roundData();
    void cleanUp();
    void reverse();
    void setBackX(double x);
    void setBackY(double y);

    // SVG path data: absolute M, L, C and Z in the comma notation
    // ("M10,20 L30,40") or the spaced one ("M 10 20 L 30 40").
    void lmpathFromSvgPath(QString data);
    void lmpathFromSvgPath2(QString data);

    // The bridge to the compound paths of the Bézier layer. toXPath cleans
    // this path up first (so it may change it) and makes one child per
    // subpath from element `from` on; fromXPath appends children
    // [first, end) (end -1: all) as elements. Head points do not survive.
    void toXPath(XPath& compound, int from = 0);
    void fromXPath(XPath& compound, int first = 0, int end = -1);
    // Orientation of the first subpath, clockwise on screen (y down).
    bool isClockWise() const;
    // Rewrites the path through the compound path, so that its closed
    // subpaths take the canonical orientation (first clockwise, the others
    // counter-clockwise) under which the non-zero and even-odd fills agree
    // for nested outlines.
    void evenOdd();

    // Rounds every sharp corner into one cubic arc from `radius` units of
    // arc length before the corner to as many after it. Zero, negative and
    // non-finite radii leave the path untouched.
    void setCornerRound(double radius);

    // The second form of corner rounding, in one pass over the element
    // list: each corner is cut back by the whole-number radius, or by half
    // the shorter adjacent edge when that is less, and bridged by one arc.
    // A path with a coordinate that is not finite is left untouched.
    void setCornerRound2(double radius);

    // Appends to out (a different path) the path alongside this one at the
    // signed distance (positive: on the left of the direction of travel,
    // y growing downwards). Curves become offset samples every `step` units
    // of arc length; corners are mitered, clipped or trimmed. Distance 0
    // makes out a copy; a step that is not a positive number on a path with
    // curves, a distance or a coordinate that is not finite appends nothing.
    void parallelPath(LMPath& out, double distance, double step) const;

    // Open subpaths and line heads. A caller visits every open subpath by
    // starting with pos 0 and calling again with the returned pos until -1.
    // getOpenedStart returns the index of the subpath's move, with its point
    // and the point after it; getOpenedEnd the index of its last element,
    // with that point, the one before it and the move's index.
    int getOpenedStart(QPointF& start, QPointF& next, int& pos) const;
    int getOpenedEnd(QPointF& prev, QPointF& last, int& pos, int& movePos) const;
    // Direction in degrees of the subpath beginning at element `index`, at
    // its start or its end.
    double getTangent(int index, bool atStart);
    // Shortens every open subpath by startLength at its start and endLength
    // at its end (each when > 0) and keeps where each end lay in headX and
    // headY of the new end element. True when an open end of a kind asked
    // for was found. Meant for a copy that is drawn once.
    bool setLineHead(double startLength, double endLength);

    // The hand-drawn look of source: resampled every `step` units and
    // pushed sideways by smooth noise of at most about 1.1·amplitude.
    // source may be this path. A step or amplitude that is not a positive
    // number leaves the outline plain.
    void manualPath(LMPath& source, double amplitude, double step);
    // Appends to out a decorative line following this outline: 0 smooth
    // wave, 1 and 2 scallops, 3 zigzag, 4 and 5 teeth, 6 square wave.
    // amplitude -1 means half the wave length. A wave length or amplitude
    // that is not a positive number appends the plain outline instead.
    void wavePath(LMPath& out, int type, double waveLength, double amplitude, double handleFactor);

    // Boolean combination with another outline; both are cleaned up first.
    // An open outline is cut by a closed one (unite is then no operation).
    // Coordinates that are not finite or beyond ±1e15 in either outline
    // leave this one as it is, and have no crossings.
    void unite(LMPath& other);
    void intersect(LMPath& other);
    void subtract(LMPath& other);

    // Crossings with another outline. Both paths are cleaned up first.
    // The points where the outlines cross or overlap, in path order.
    QVector<QPointF> crossPoints(LMPath& other);
    // The first of those, or (0, 0).
    QPointF bestCrossPoint(LMPath& other);
    // Cuts the path at its first crossing with other: keepFirst keeps the
    // stretch up to it (with the other subpaths), otherwise the stretch
    // after it alone. point receives the crossing. False when there is none
    // (or it lies at the very end of an open subpath); nothing changes then.
    bool dividePath(LMPath& other, QPointF& point, bool keepFirst);
    // Keeps the stretch from arc length `start` to `end` units before the
    // end (|end| <= 0.1: to the end). False when |start| <= 0.1 or beyond
    // the length.
    bool splitAt(double start, double end);
    // Where a ray from center at `angle` degrees (0 up the screen, growing
    // clockwise) last crosses the path; (0, 0) when it does not.
    QPointF getIntersectionAtAngle(const QPointF& center, double angle);

    // Gives every subpath smooth handles through its points (types 1 to 4,
    // see vxPath::smooth).
    void smooth(int type);

    // Replaces this path by the closed outline of a tapered stroke along
    // source's first subpath: half-width startWidth at the start, endWidth
    // at the end, rounded caps. Types 2 and 10 sample more densely; scale
    // multiplies the sampling step. A line of no length or a scale that is
    // not a positive number gives an empty outline.
    void thickPath(LMPath& source, double startWidth, unsigned int type, double endWidth, double scale);
    // One outline per subpath of path, appended to out in order.
    static void thickPath(LMPath path, QVector<LMPath>& out, double startWidth, unsigned int type,
                          double endWidth, double scale);

private:
    void joinPoint(QPointF p);
};
