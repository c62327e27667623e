// Corner rounding in one pass over the element list: every corner is cut
// back by a whole-number distance that never exceeds half of either
// adjacent edge, and bridged by one cubic arc.

#include "lmpath.h"

#include "vxcurve.h"
#include "vxsegment.h"

#include <cmath>

namespace {

using Elements = QVector<LMPath::LMElement>;

const double kAngleTolerance = 0.001;
const double kSnap = 0.01;
const double kControl = double(0.448f);
const double kHandle = double(0.448f) * 1.5;

QPointF at(const Elements& e, int i)
{
    return QPointF(e[i].x, e[i].y);
}

LMPath::LMElement element(const QPointF& p, int type)
{
    LMPath::LMElement e;
    e.x = p.x();
    e.y = p.y();
    e.type = type;
    return e;
}

void setPoint(LMPath::LMElement& e, const QPointF& p)
{
    e.x = p.x();
    e.y = p.y();
}

QPointF snap(double x, double y)
{
    return QPointF(std::abs(x) < kSnap ? 0 : x, std::abs(y) < kSnap ? 0 : y);
}

double angleTo(const QPointF& from, const QPointF& to)
{
    return std::atan2(to.y() - from.y(), to.x() - from.x());
}

// A cubic edge as a free-standing curve, released with the holder.
class Cubic
{
public:
    Cubic(const QPointF& p0, const QPointF& c1, const QPointF& c2, const QPointF& p3)
    {
        const vxPoint a(p0), b(c1), c(c2), d(p3);
        m_curve = new vxCurve(
            nullptr, new vxSegment(a, vxPoint(0, 0), b - a), new vxSegment(d, c - d, vxPoint(0, 0)));
        m_curve->addRef();
    }
    Cubic(const Cubic&) = delete;
    Cubic& operator=(const Cubic&) = delete;
    ~Cubic() { m_curve->release(); }

    vxCurve* operator->() const { return m_curve; }
    QVector<double> values() const { return m_curve->getValues(); }
    double angleAt(double t) const
    {
        const vxPoint tangent = m_curve->getTangentAtTime(t);
        return std::atan2(tangent.y, tangent.x);
    }

private:
    vxCurve* m_curve;
};

// One side of a corner: a straight edge or a cubic, with its length and
// the direction at the corner used by the corner test.
struct Side
{
    bool curved = false;
    QPointF far; // the edge's other end (straight)
    double angle = 0; // the test direction
    double length = 0;
};

// The distance a corner is cut back by: the radius, or half an edge when
// that is shorter, both whole numbers.
double cutDistance(double R, double lengthIn, double lengthOut)
{
    const double d1 = 2 * R <= lengthIn ? R : std::trunc(lengthIn * 0.5);
    return 2 * d1 <= lengthOut ? d1 : std::trunc(lengthOut * 0.5);
}

class Rounder
{
public:
    Rounder(const Elements& in, double radius)
        : m_in(in)
        , m_R(std::trunc(radius))
    {
        m_out.reserve(in.size() * 2);
    }

    Elements run()
    {
        const int n = m_in.size();
        for (int w = 0; w < n; ++w) {
            const LMPath::LMElement& e = m_in[w];
            switch (e.type) {
            case LMPath::MoveToElement:
                m_out.append(e);
                m_moveOut = m_out.size() - 1;
                m_open = true;
                m_end = w;
                m_start = -1;
                m_first = -1;
                break;
            case LMPath::LineToElement:
                if (!m_open)
                    break; // no subpath to continue: dropped
                edge(w, false);
                break;
            case LMPath::CurveToElement:
                if (w + 2 >= n) {
                    w = n; // an incomplete cubic at the end: dropped
                    break;
                }
                if (m_open)
                    edge(w, true);
                w += 2; // without a subpath to continue: dropped
                break;
            case LMPath::CloseSubpathElement:
                // A close right after its move has no edge to round.
                if (m_open && m_start >= 0)
                    closingCorner(w);
                // Edges after a close belong to no subpath until the next
                // move-to: a corner there would cut back elements that
                // were never written out.
                m_open = false;
                break;
            default:
                break; // stray data elements are skipped
            }
        }
        return m_out;
    }

private:
    // The corners are found from the edges written out, not from the
    // neighbouring input elements: a stray element between two edges is
    // skipped and must not be taken for the end of a cubic.
    void edge(int w, bool curved)
    {
        if (m_start < 0) {
            copyCurrent(w, curved);
            m_first = w;
        } else {
            interiorCorner(w, curved);
        }
        m_start = m_end;
        m_end = curved ? w + 2 : w;
        m_curved = curved;
    }

    // The incoming side is the last edge written, ending at m_end.
    void incoming(Side& side) const
    {
        const QPointF v = at(m_in, m_end);
        side.curved = m_curved;
        if (!m_curved) {
            side.far = at(m_in, m_start);
            side.angle = angleTo(v, side.far);
            side.length = std::hypot(side.far.x() - v.x(), side.far.y() - v.y());
            return;
        }
        const Cubic cubic(at(m_in, m_start), at(m_in, m_end - 2), at(m_in, m_end - 1), v);
        side.angle = cubic.angleAt(1);
        side.length = cubic->getLength();
    }

    // The outgoing side starts at `v` with its first element at index f.
    void outgoing(int f, const QPointF& v, bool curved, Side& side) const
    {
        side.curved = curved;
        if (!curved) {
            side.far = at(m_in, f);
            side.angle = angleTo(v, side.far);
            side.length = std::hypot(side.far.x() - v.x(), side.far.y() - v.y());
            return;
        }
        const Cubic cubic(v, at(m_in, f), at(m_in, f + 1), at(m_in, f + 2));
        side.angle = cubic.angleAt(0);
        side.length = cubic->getLength();
    }

    static bool isCorner(const Side& in, const Side& out)
    {
        const double d = std::abs(out.angle - in.angle);
        if (!in.curved && !out.curved)
            return !(d < kAngleTolerance || std::abs(d - M_PI) < kAngleTolerance);
        return !(d < kAngleTolerance);
    }

    // Cuts the incoming side (already in the output) back by d and returns
    // the arc's first control point.
    QPointF cutIncoming(const Side& in, const QPointF& v, double d)
    {
        if (!in.curved) {
            const QPointF offset = snap(d * std::cos(in.angle), d * std::sin(in.angle));
            setPoint(m_out.last(), v + offset);
            return v + kControl * offset;
        }
        const Cubic cubic(at(m_in, m_start), at(m_in, m_end - 2), at(m_in, m_end - 1), v);
        const QVector<double> values = cubic.values();
        // No cut keeps the whole cubic: its corner end is time 1 (the
        // length lookup would answer 0 for a zero offset, its far end).
        const double t = d > 0 ? vxCurve::getTimeAt(values, -d, vxCurve::kNoTime) : 1;
        const QVector<QVector<double>> halves = vxCurve::subdivide(values, t);
        const QVector<double>& left = halves[0];
        const QVector<double>& right = halves[1];
        const QPointF q1(right[0], right[1]);
        const vxPoint tangent = vxCurve::getTangent(right, 0);
        const double b1 = std::atan2(tangent.y, tangent.x);
        const int last = m_out.size() - 1;
        setPoint(m_out[last - 2], QPointF(left[2], left[3]));
        setPoint(m_out[last - 1], QPointF(left[4], left[5]));
        setPoint(m_out[last], q1);
        return q1 + kHandle * snap(d * std::cos(b1), d * std::sin(b1));
    }

    // The outgoing side's cut point and the arc's second control point; for
    // a cubic also the rest of it after the cut.
    QPointF cutOutgoing(
        int f, const Side& out, const QPointF& v, double d, QPointF& control, QVector<double>& rest) const
    {
        if (!out.curved) {
            const QPointF offset = snap(d * std::cos(out.angle), d * std::sin(out.angle));
            control = v + kControl * offset;
            return v + offset;
        }
        const Cubic cubic(v, at(m_in, f), at(m_in, f + 1), at(m_in, f + 2));
        const QVector<double> values = cubic.values();
        const double t = vxCurve::getTimeAt(values, d, vxCurve::kNoTime);
        const QVector<QVector<double>> halves = vxCurve::subdivide(values, t);
        rest = halves[1];
        const QPointF q2(halves[0][6], halves[0][7]);
        const vxPoint tangent = vxCurve::getTangent(rest, 0);
        const double b2 = std::atan2(tangent.y, tangent.x) + M_PI;
        control = q2 + kHandle * snap(d * std::cos(b2), d * std::sin(b2));
        return q2;
    }

    void appendArc(const QPointF& c1, const QPointF& c2, const QPointF& end)
    {
        m_out << element(c1, LMPath::CurveToElement) << element(c2, LMPath::CurveToDataElement)
              << element(end, LMPath::CurveToDataElement);
    }

    // Rounds the corner between the last edge written and the edge whose
    // first element is at f: cuts the incoming edge back and appends the
    // arc. False, with nothing written, where the edges make no corner;
    // otherwise `cut` is where the outgoing edge now starts and `rest` the
    // cubic left of it after the cut.
    bool roundCorner(int f, bool curvedOut, QPointF& cut, QVector<double>& rest)
    {
        const QPointF v = at(m_in, m_end);
        Side in, out;
        incoming(in);
        outgoing(f, v, curvedOut, out);
        if (!isCorner(in, out))
            return false;
        const double d = cutDistance(m_R, in.length, out.length);
        const QPointF c1 = cutIncoming(in, v, d);
        QPointF c2;
        cut = cutOutgoing(f, out, v, d, c2, rest);
        appendArc(c1, c2, cut);
        return true;
    }

    void interiorCorner(int w, bool curvedOut)
    {
        QPointF cut;
        QVector<double> rest;
        if (!roundCorner(w, curvedOut, cut, rest)) {
            copyCurrent(w, curvedOut);
            return;
        }
        if (!curvedOut) {
            m_out.append(m_in[w]);
        } else {
            m_out << element(QPointF(rest[2], rest[3]), LMPath::CurveToElement)
                  << element(QPointF(rest[4], rest[5]), LMPath::CurveToDataElement)
                  << element(QPointF(rest[6], rest[7]), LMPath::CurveToDataElement);
        }
    }

    void copyCurrent(int w, bool curved)
    {
        m_out.append(m_in[w]);
        if (curved) {
            m_out.append(m_in[w + 1]);
            m_out.append(m_in[w + 2]);
        }
    }

    void closingCorner(int w)
    {
        const int f = m_first;
        const bool curvedOut = m_in[f].type == LMPath::CurveToElement;
        QPointF cut;
        QVector<double> rest;
        if (!roundCorner(f, curvedOut, cut, rest)) {
            m_out.append(m_in[w]);
            return;
        }
        setPoint(m_out[m_moveOut], cut);
        if (curvedOut && m_moveOut + 2 < m_out.size()) {
            setPoint(m_out[m_moveOut + 1], QPointF(rest[2], rest[3]));
            setPoint(m_out[m_moveOut + 2], QPointF(rest[4], rest[5]));
        }
        m_out.append(element(cut, LMPath::CloseSubpathElement));
    }

    const Elements& m_in;
    Elements m_out;
    double m_R;
    int m_moveOut = -1;
    // Input indices, within the current subpath, of the point the output
    // has reached, of the start of the last edge written (-1: none yet)
    // and of the subpath's first edge; whether the last edge is a cubic.
    int m_end = -1;
    int m_start = -1;
    int m_first = -1;
    bool m_curved = false;
    // Whether the output ends with the subpath the input is building: set
    // by a move-to, cleared by a close.
    bool m_open = false;
};

} // namespace

void LMPath::setCornerRound2(double radius)
{
    if (!(std::abs(radius) > 1e-12))
        return;
    // One point that is nowhere would spread through the corners beside it.
    for (const LMElement& e : m_elements) {
        if (!std::isfinite(e.x) || !std::isfinite(e.y))
            return;
    }
    const Elements in = m_elements;
    m_elements = Rounder(in, radius).run();
}
