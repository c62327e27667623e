// The path alongside a path at a signed distance: straight edges moved
// sideways, curves replaced by offset samples at a fixed arc-length step,
// and every corner joined (outer corners by a miter or a clipped corner,
// inner corners trimmed back to where the offsets meet).

#include "lmpath.h"

#include "vxcurve.h"
#include "vxcurvelocation.h"
#include "vxline.h"
#include "vxsegment.h"

#include <algorithm>
#include <cmath>

namespace {

using Elements = QVector<LMPath::LMElement>;

const double kDirectionThreshold = 1e-12;
const double kMiterDivisor = 0.4142135623730951;
// No curve, nor all the curves of one call together, is sampled more often
// than this; smaller steps are widened.
const double kMaxSamples = 100000;

vxPoint pointOf(const Elements& e, int i)
{
    return vxPoint(e[i].x, e[i].y);
}

QPointF pt(const vxPoint& p)
{
    return p.toPt();
}

vxPoint unit(const vxPoint& v)
{
    const double a = std::atan2(v.y, v.x);
    return vxPoint(std::cos(a), std::sin(a));
}

// One curve of the input as a free-standing curve, forwards or reversed.
class Piece
{
public:
    Piece(const vxPoint& p0, const vxPoint& c1, const vxPoint& c2, const vxPoint& p3, bool reversed = false)
    {
        vxSegment* start = reversed ? new vxSegment(p3, vxPoint(0, 0), c2 - p3)
                                    : new vxSegment(p0, vxPoint(0, 0), c1 - p0);
        vxSegment* end = reversed ? new vxSegment(p0, c1 - p0, vxPoint(0, 0))
                                  : new vxSegment(p3, c2 - p3, vxPoint(0, 0));
        m_curve = new vxCurve(nullptr, start, end);
        m_curve->addRef();
        values = m_curve->getValues();
        length = m_curve->getLength();
    }
    Piece(const Piece&) = delete;
    Piece& operator=(const Piece&) = delete;
    ~Piece() { m_curve->release(); }

    vxCurve* curve() const { return m_curve; }
    vxPoint tangentAt(double t) const { return m_curve->getTangentAtTime(t); }
    vxPoint firstControl() const { return vxPoint(values[2], values[3]); }

    QVector<double> values;
    double length = 0;

private:
    vxCurve* m_curve;
};

class Builder
{
public:
    Builder(const Elements& in, LMPath& out, double d, double step)
        : m_in(in)
        , m_out(out)
        , m_d(d)
        , m_step(step)
    {
    }

    void run()
    {
        for (int i = 0; i < m_in.size(); ++i) {
            const int type = m_in[i].type;
            const int prev = i > 0 ? m_in[i - 1].type : -1;
            switch (type) {
            case LMPath::MoveToElement:
                m_subStart = i;
                break;
            case LMPath::LineToElement:
                if (prev == LMPath::MoveToElement)
                    lineStart(i);
                else if (prev == LMPath::LineToElement && i >= 2)
                    lineAfterLine(i);
                else if (prev == LMPath::CurveToDataElement && i >= 4)
                    lineAfterCurve(i);
                else
                    m_trimmed = false;
                break;
            case LMPath::CurveToElement:
                if (i + 2 < m_in.size()) {
                    if (prev == LMPath::MoveToElement)
                        curveStart(i);
                    else if (prev == LMPath::LineToElement && i >= 2)
                        curveAfterLine(i);
                    else if (prev == LMPath::CurveToDataElement && i >= 4)
                        curveAfterCurve(i);
                }
                i += 2;
                break;
            case LMPath::CloseSubpathElement:
                closingCorner(i);
                break;
            default:
                break;
            }
        }
    }

private:
    // --- straight segments and the corner join ---------------------------

    vxPoint offset(const vxPoint& p, const vxPoint& v) const
    {
        const double len = v.getLength();
        const vxPoint n = len > kDirectionThreshold ? v / len : v;
        return vxPoint(p.x + m_d * n.y, p.y - m_d * n.x);
    }

    bool isLast(int k) const { return k == m_in.size() - 1 || m_in[k + 1].type == LMPath::MoveToElement; }

    void lineTo(const vxPoint& p) { m_out.lineTo(pt(p)); }

    void appendDirect(const vxPoint& p, int type)
    {
        LMPath::LMElement e;
        e.x = p.x;
        e.y = p.y;
        e.type = type;
        m_out.m_elements.append(e);
    }

    void startSubpath(const vxPoint& p)
    {
        appendDirect(p, LMPath::MoveToElement);
        m_outStart = m_out.m_elements.size() - 1;
        m_join = p;
    }

    // Joins the incoming offset (reaching the corner at a along vIn) to the
    // outgoing one (leaving at b along vOut). `closing` joins collinear
    // lines at b whatever their direction.
    void cornerJoin(const vxPoint& vIn, const vxPoint& vOut, const vxPoint& a, const vxPoint& b, bool inner,
        bool closing = false)
    {
        const vxLine lineIn(a, vIn, true);
        const vxLine lineOut(b, vOut, true);
        const double ad = std::abs(m_d);
        vxPoint join;
        if (lineIn.isCollinear(lineOut)) {
            if (closing || vIn.dot(vOut) > 0) {
                join = b;
            } else {
                // Turning back on itself: square the turn off.
                lineTo(a + unit(vIn) * ad);
                join = b - unit(vOut) * ad;
            }
        } else {
            const vxPoint x = lineIn.intersect(lineOut, true);
            if (!inner && x.getDistance(a, false) > ad / kMiterDivisor) {
                lineTo(a + unit(vIn) * ad);
                join = b - unit(vOut) * ad;
            } else {
                join = x;
            }
        }
        lineTo(join);
        m_join = join;
    }

    int turnSign(const vxPoint& p, const vxPoint& v, const vxPoint& q) const
    {
        return vxLine::getSide(p.x, p.y, v.x, v.y, q.x, q.y, true, true);
    }

    void lineStart(int i)
    {
        const vxPoint p0 = pointOf(m_in, i - 1), p1 = pointOf(m_in, i);
        const vxPoint v = p1 - p0;
        startSubpath(offset(p0, v));
        if (isLast(i))
            lineTo(offset(p1, v));
        m_trimmed = false;
    }

    void lineAfterLine(int i)
    {
        const vxPoint p0 = pointOf(m_in, i - 2), p1 = pointOf(m_in, i - 1), p2 = pointOf(m_in, i);
        const vxPoint vIn = p1 - p0, vOut = p2 - p1;
        const int s = turnSign(p0, vIn, p2);
        cornerJoin(vIn, vOut, offset(p1, vIn), offset(p1, vOut), !(s * m_d < 0));
        if (isLast(i))
            lineTo(offset(p2, vOut));
        m_trimmed = false;
    }

    void closingCorner(int i)
    {
        const int m = m_subStart;
        if (m < 0 || i < 2 || m + 1 >= m_in.size() || m_outStart < 0 || m_outStart >= m_out.m_elements.size())
            return;
        const int first = m_in[m + 1].type;
        const int last = m_in[i - 1].type;
        if (first == LMPath::LineToElement && last == LMPath::LineToElement)
            closeTwoLines(i, m);
        else if (first == LMPath::LineToElement && last == LMPath::CurveToDataElement && i >= 4)
            closeLineAfterCurve(i, m);
        else if (first == LMPath::CurveToElement && last == LMPath::LineToElement && m + 3 < m_in.size())
            closeCurveAfterLine(i, m);
        else if (first == LMPath::CurveToElement && last == LMPath::CurveToDataElement && i >= 4
            && m + 3 < m_in.size())
            closeCurveAfterCurve(i, m);
    }

    void closeAt(const vxPoint& p)
    {
        appendDirect(p, LMPath::CloseSubpathElement);
        LMPath::LMElement& move = m_out.m_elements[m_outStart];
        move.x = p.x;
        move.y = p.y;
    }

    void closeTwoLines(int i, int m)
    {
        const vxPoint p0 = pointOf(m_in, i - 2), p1 = pointOf(m_in, i - 1), p2 = pointOf(m_in, m + 1);
        const vxPoint vIn = p1 - p0, vOut = p2 - p1;
        const int s = turnSign(p0, vIn, p2);
        cornerJoin(vIn, vOut, offset(p1, vIn), offset(p1, vOut), !(s * m_d < 0), true);
        closeAt(m_join);
    }

    // --- curves ------------------------------------------------------------

    double stepFor(const Piece& piece) const { return std::max(m_step, piece.length / kMaxSamples); }

    // The offset sample at arc length s, with signed distance e.
    vxPoint sample(const Piece& piece, double s, double e)
    {
        const double t = vxCurve::getTimeAt(piece.values, s, vxCurve::kNoTime);
        if (!(t >= 0 && t <= 1))
            return m_lastSample;
        const vxPoint p = vxCurve::getPoint(piece.values, t);
        const vxPoint tangent = piece.curve()->getTangentAt(t, true);
        m_lastSample = vxPoint(p.x + e * tangent.y, p.y - e * tangent.x);
        return m_lastSample;
    }

    // Where a curve's samples start: at its start, or after the curve point
    // nearest to the join point when a trimmed corner put it some way in.
    double startPosition(const Piece& piece, bool trimmed) const
    {
        if (!trimmed)
            return 0;
        const double t = vxCurve::getNearestTime(piece.values, m_join);
        return piece.curve()->getPartLength(0, t) + stepFor(piece);
    }

    void emitCurve(Piece& piece, double s0, double end, bool toEnd)
    {
        const double step = stepFor(piece);
        for (double s = s0; s < end; s += step)
            lineTo(sample(piece, s, m_d));
        if (toEnd)
            lineTo(sample(piece, piece.length, m_d));
    }

    double curvatureAt(const Piece& piece, double t) const { return piece.curve()->getCurvatureAtTime(t); }

    // Whether a corner next to a curve is trimmed: s = side of q against the
    // reference line; a tie turning back is settled by the curvature.
    bool trimmedCorner(const vxPoint& corner, const vxPoint& reference, const vxPoint& q,
        const vxPoint& dirIn, const vxPoint& dirOut, double tieCurvature) const
    {
        const int s = turnSign(corner, reference, q);
        if (s * m_d > 0)
            return true;
        if (s == 0 && dirIn.dot(dirOut) < 0)
            return (m_d > 0 && tieCurvature > 0) || (m_d < 0 && tieCurvature < 0);
        return false;
    }

    bool onOffsetSide(int side) const { return (side == 1 && m_d > 0) || (side == -1 && m_d < 0); }

    // Walks the offset samples of a curve away from the corner until one
    // lies on the offset side of the other piece and at least |d| from it.
    // `distance` measures the other piece; `removeLeading` drops the first
    // element of the offset subpath for every sample that does not pass.
    // Returns the arc length of the passing sample, or -1.
    template <typename Distance>
    double walk(Piece& walked, double e, const vxLine& sideLine, const Distance& distance, bool removeLeading)
    {
        // An overflowed length would keep the walk at infinity for ever.
        if (!(walked.length >= 0 && std::isfinite(walked.length)))
            return -1;
        const double step = stepFor(walked);
        bool first = true;
        // The leading elements are dropped together when the walk ends: one
        // at a time, a long offset subpath was shifted once per sample.
        int drop = 0;
        auto dropLeading = [&] {
            const int count = std::min(drop, std::max(0, int(m_out.m_elements.size()) - m_outStart));
            if (removeLeading && m_outStart >= 0 && count > 0)
                m_out.m_elements.remove(m_outStart, count);
        };
        for (double w = 0; w <= walked.length; w += step) {
            const vxPoint s = sample(walked, w, e);
            if (onOffsetSide(sideLine.getSide(s, true)) && distance(s) >= std::abs(m_d)) {
                m_join = first ? s : (s + m_prevWalk) * 0.5;
                dropLeading();
                return w;
            }
            m_prevWalk = s;
            first = false;
            ++drop;
        }
        dropLeading();
        return -1;
    }

    void curveStart(int i)
    {
        Piece piece(pointOf(m_in, i - 1), pointOf(m_in, i), pointOf(m_in, i + 1), pointOf(m_in, i + 2));
        const vxPoint t0 = piece.tangentAt(0);
        startSubpath(vxPoint(pointOf(m_in, i - 1).x + m_d * t0.y, pointOf(m_in, i - 1).y - m_d * t0.x));
        if (isLast(i + 2))
            emitCurve(piece, stepFor(piece), piece.length, true);
        m_trimmed = false;
    }

    // A line from p0 to the corner, then a curve from the corner.
    // Returns whether the corner was trimmed (the join point is set).
    bool lineThenCurve(const vxPoint& p0, const vxPoint& corner, Piece& curve, bool removeLeading)
    {
        const vxPoint vIn = corner - p0;
        const vxPoint t0 = curve.tangentAt(0);
        if (trimmedCorner(corner, t0, p0, vIn, t0, curvatureAt(curve, 0))) {
            const vxLine segmentLine(p0, vIn, true);
            walk(
                curve, m_d, segmentLine, [&](const vxPoint& s) { return segmentLine.getDistance(s); },
                removeLeading);
            return true;
        }
        cornerJoin(
            vIn, t0, offset(corner, vIn), vxPoint(corner.x + m_d * t0.y, corner.y - m_d * t0.x), false);
        return false;
    }

    // A curve into the corner, then a line to p2. Emits the curve and joins.
    void curveThenLine(Piece& curve, const vxPoint& corner, const vxPoint& p2, double s0, const vxPoint& p0,
        const vxPoint& c1, const vxPoint& c2)
    {
        const vxPoint vOut = p2 - corner;
        const vxPoint t1 = curve.tangentAt(1);
        if (trimmedCorner(corner, t1, p2, t1, vOut, curvatureAt(curve, 1))) {
            Piece reversed(p0, c1, c2, corner, true);
            const vxLine segmentLine(corner, vOut, true);
            const double w = walk(
                reversed, -m_d, segmentLine, [&](const vxPoint& s) { return segmentLine.getDistance(s); },
                false);
            emitCurve(curve, s0, w >= 0 ? curve.length - w : curve.length, false);
            lineTo(m_join);
        } else {
            emitCurve(curve, s0, curve.length, true);
            cornerJoin(
                t1, vOut, vxPoint(corner.x + m_d * t1.y, corner.y - m_d * t1.x), offset(corner, vOut), false);
        }
    }

    // A curve into the corner, then another out of it. Emits the first.
    bool curveThenCurve(Piece& in, Piece& out, const vxPoint& corner, double s0, bool removeLeading)
    {
        const vxPoint t1 = in.tangentAt(1);
        const vxPoint t0 = out.tangentAt(0);
        if (trimmedCorner(corner, t1, out.firstControl(), t1, t0, curvatureAt(in, 1))) {
            const vxLine sideLine(corner, t1, true);
            double endTime = -1;
            auto distance = [&](const vxPoint& s) {
                vxCurveLocation* location = in.curve()->getNearestLocation(s);
                if (!location)
                    return 0.0;
                const double dist = location->m_distance;
                endTime = location->getTime();
                location->release();
                return dist;
            };
            const double w = walk(out, m_d, sideLine, distance, removeLeading);
            const double end = w >= 0 && endTime >= 0 ? in.curve()->getPartLength(0, endTime) : in.length;
            emitCurve(in, s0, end, false);
            lineTo(m_join);
            return true;
        }
        emitCurve(in, s0, in.length, true);
        cornerJoin(t1, t0, vxPoint(corner.x + m_d * t1.y, corner.y - m_d * t1.x),
            vxPoint(corner.x + m_d * t0.y, corner.y - m_d * t0.x), false);
        return false;
    }

    void curveAfterLine(int i)
    {
        const vxPoint p0 = pointOf(m_in, i - 2), corner = pointOf(m_in, i - 1);
        Piece curve(corner, pointOf(m_in, i), pointOf(m_in, i + 1), pointOf(m_in, i + 2));
        const bool trimmed = lineThenCurve(p0, corner, curve, false);
        if (trimmed)
            lineTo(m_join);
        m_trimmed = trimmed;
        if (isLast(i + 2))
            emitCurve(curve, startPosition(curve, trimmed), curve.length, true);
    }

    void curveAfterCurve(int i)
    {
        const vxPoint corner = pointOf(m_in, i - 1);
        Piece in(pointOf(m_in, i - 4), pointOf(m_in, i - 3), pointOf(m_in, i - 2), corner);
        Piece out(corner, pointOf(m_in, i), pointOf(m_in, i + 1), pointOf(m_in, i + 2));
        const double s0 = startPosition(in, m_trimmed);
        const bool trimmed = curveThenCurve(in, out, corner, s0, false);
        m_trimmed = trimmed;
        if (isLast(i + 2))
            emitCurve(out, startPosition(out, trimmed), out.length, true);
    }

    void lineAfterCurve(int i)
    {
        const vxPoint p0 = pointOf(m_in, i - 4), c1 = pointOf(m_in, i - 3), c2 = pointOf(m_in, i - 2);
        const vxPoint corner = pointOf(m_in, i - 1), p2 = pointOf(m_in, i);
        Piece curve(p0, c1, c2, corner);
        const double s0 = startPosition(curve, m_trimmed);
        curveThenLine(curve, corner, p2, s0, p0, c1, c2);
        if (isLast(i))
            lineTo(offset(p2, p2 - corner));
        m_trimmed = false;
    }

    void closeLineAfterCurve(int i, int m)
    {
        const vxPoint p0 = pointOf(m_in, i - 4), c1 = pointOf(m_in, i - 3), c2 = pointOf(m_in, i - 2);
        const vxPoint corner = pointOf(m_in, i - 1), p2 = pointOf(m_in, m + 1);
        Piece curve(p0, c1, c2, corner);
        const double s0 = startPosition(curve, m_trimmed);
        curveThenLine(curve, corner, p2, s0, p0, c1, c2);
        closeAt(m_join);
    }

    void closeCurveAfterLine(int i, int m)
    {
        const vxPoint p0 = pointOf(m_in, i - 2), corner = pointOf(m_in, i - 1);
        Piece curve(corner, pointOf(m_in, m + 1), pointOf(m_in, m + 2), pointOf(m_in, m + 3));
        const vxPoint b
            = vxPoint(corner.x + m_d * curve.tangentAt(0).y, corner.y - m_d * curve.tangentAt(0).x);
        if (lineThenCurve(p0, corner, curve, true))
            finishTrimmedClose();
        else
            finishOuterClose(b);
    }

    void closeCurveAfterCurve(int i, int m)
    {
        const vxPoint corner = pointOf(m_in, i - 1);
        Piece in(pointOf(m_in, i - 4), pointOf(m_in, i - 3), pointOf(m_in, i - 2), corner);
        Piece out(corner, pointOf(m_in, m + 1), pointOf(m_in, m + 2), pointOf(m_in, m + 3));
        const vxPoint t0 = out.tangentAt(0);
        const vxPoint b(corner.x + m_d * t0.y, corner.y - m_d * t0.x);
        const double s0 = startPosition(in, m_trimmed);
        if (curveThenCurve(in, out, corner, s0, true))
            finishTrimmedClose();
        else
            finishOuterClose(b);
    }

    // The walk dropped the leading samples inside the band; the subpath
    // now starts and ends at the join point.
    void finishTrimmedClose()
    {
        lineTo(m_join);
        appendDirect(m_join, LMPath::CloseSubpathElement);
        LMPath::LMElement move;
        move.x = m_join.x;
        move.y = m_join.y;
        move.type = LMPath::MoveToElement;
        m_out.m_elements.insert(std::min(m_outStart, int(m_out.m_elements.size())), move);
    }

    void finishOuterClose(const vxPoint& b)
    {
        lineTo(b);
        appendDirect(b, LMPath::CloseSubpathElement);
    }

    const Elements& m_in;
    LMPath& m_out;
    double m_d;
    double m_step;
    vxPoint m_join;
    vxPoint m_lastSample;
    vxPoint m_prevWalk;
    int m_subStart = -1;
    int m_outStart = -1;
    bool m_trimmed = false;
};

} // namespace

void LMPath::parallelPath(LMPath& out, double distance, double step) const
{
    if (&out == this)
        return;
    if (distance == 0) {
        out.m_elements = m_elements;
        return;
    }
    // A step that cannot advance would never end the sampling of a curve.
    bool curves = false;
    for (const LMElement& e : m_elements)
        curves = curves || e.type == CurveToElement;
    if (curves && !(step > 0 && std::isfinite(step)))
        return;
    // Nothing alongside a point that is nowhere can be placed.
    if (!std::isfinite(distance))
        return;
    for (const LMElement& e : m_elements) {
        if (!std::isfinite(e.x) || !std::isfinite(e.y))
            return;
    }
    const Elements in = m_elements;
    // However fine the step, one call takes no more samples along all its
    // curves together than the cap allows on one curve: a path of many
    // curves would otherwise multiply the work by their number.
    double total = 0;
    for (int i = 1; i + 2 < in.size(); ++i) {
        if (in[i].type == CurveToElement) {
            total += vxCurve::getLength(
                { in[i - 1].x, in[i - 1].y, in[i].x, in[i].y, in[i + 1].x, in[i + 1].y, in[i + 2].x, in[i + 2].y });
        }
    }
    if (total / kMaxSamples > step)
        step = total / kMaxSamples;
    Builder(in, out, distance, step).run();
}
