// Insideness: outlines cut into y-monotone pieces, the winding number of a
// point from them, containment and hit testing of paths and compound paths.

#include "vxcurve.h"
#include "vxcurvelocation.h"
#include "vxhitresult.h"
#include "vxline.h"
#include "vxmono.h"
#include "vxnumeric.h"
#include "vxpath.h"
#include "vxsegment.h"
#include "xpath.h"
#include "xpath_p.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const double kWindingEpsilon = 2e-7;

// The monotone pieces of a query, kept by value: a containment test builds
// and drops them for every point, so they are not allocated one by one.
struct Piece
{
    double v[8];
    int winding;
    int link; // index of the linked piece, or -1
};
using Pieces = QVarLengthArray<Piece, 32>;

bool isHorizontalChord(const double* v)
{
    // A vertical chord (infinite slope) and a chord of no length (0/0) are
    // not horizontal.
    return std::abs((v[1] - v[7]) / (v[0] - v[6])) < kWindingEpsilon;
}

bool hasNoLength(const double* v)
{
    // A cubic has arc length 0 exactly when its four points coincide.
    return v[0] == v[2] && v[2] == v[4] && v[4] == v[6] && v[1] == v[3] && v[3] == v[5] && v[5] == v[7];
}

bool isStraight(const double* v)
{
    const vxPoint p0(v[0], v[1]), p3(v[6], v[7]);
    return vxCurve::isStraight(vxLine(p0, p3, false), vxPoint(v[2], v[3]) - p0, vxPoint(v[4], v[5]) - p3);
}

// vxCurve::getPoint on an array.
vxPoint pointAt(const double* v, double t)
{
    return xpath_detail::cubicPoint(v, t);
}

// vxCurve::solveCubic on an array: the times in [0, 1] at which the
// coordinate (0 x, 1 y) takes the value.
int solveCoordinate(const double* v, int coord, double value, QVector<double>& roots)
{
    const double c0 = v[coord], c1 = v[coord + 2], c2 = v[coord + 4], c3 = v[coord + 6];
    if ((value > c0 && value > c1 && value > c2 && value > c3)
        || (value < c0 && value < c1 && value < c2 && value < c3))
        return 0;
    const double c = 3 * (c1 - c0);
    const double b = 3 * (c2 - c1) - c;
    const double a = c3 - c0 - c - b;
    return vxNumeric::solveCubic(a, b, c, c0 - value, roots, 0, 1);
}

// The time at which a piece that is monotone in y reaches y, by bisection.
double monotoneTime(const double* v, double y)
{
    const bool rising = v[7] >= v[1];
    double lo = 0, hi = 1;
    for (int i = 0; i < 64; ++i) {
        const double mid = (lo + hi) / 2;
        const double value = pointAt(v, mid).y;
        if ((value < y) == rising)
            lo = mid;
        else
            hi = mid;
    }
    return (lo + hi) / 2;
}

class MonoBuilder
{
public:
    explicit MonoBuilder(Pieces& out)
        : m_out(out)
        , m_first(out.size())
    {
    }

    void cut(const double* v)
    {
        if (hasNoLength(v))
            return;
        const double y0 = v[1], y1 = v[3], y2 = v[5], y3 = v[7];
        if (isStraight(v) || ((y0 >= y1) == (y1 >= y2) && (y1 >= y2) == (y2 >= y3))) {
            add(v);
            return;
        }
        const double a = 3 * (y1 - y2) - y0 + y3;
        const double b = 2 * (y0 + y2) - 4 * y1;
        const double c = y1 - y0;
        const int count = vxNumeric::solveQuadratic(a, b, c, m_roots, vxCurve::kTimeStart, vxCurve::kTimeEnd);
        if (count <= 0) {
            add(v);
            return;
        }
        std::sort(m_roots.begin(), m_roots.begin() + count);
        const double t1 = m_roots[0];
        double piece[8], rest[8];
        vxCurve::_subdivide(v, t1, piece, rest);
        add(piece);
        if (count > 1) {
            vxCurve::_subdivide(rest, (m_roots[1] - t1) / (1 - t1), piece, rest);
            add(piece);
        }
        add(rest);
    }

    // Links the path's first piece to its last piece that is not horizontal.
    void finish()
    {
        if (m_out.size() > m_first)
            m_out[m_first].link = m_lastSloped;
    }

private:
    void add(const double* v)
    {
        Piece piece;
        std::copy(v, v + 8, piece.v);
        piece.winding = isHorizontalChord(v) ? 0 : (v[1] <= v[7] ? 1 : -1);
        piece.link = -1;
        if (piece.winding != 0)
            m_lastSloped = m_out.size();
        m_out.append(piece);
    }

    Pieces& m_out;
    int m_first;
    int m_lastSloped = -1;
    QVector<double> m_roots { 0, 0 };
};

void appendPieces(const QList<vxSegment*>& segments, bool closed, Pieces& out)
{
    const int n = segments.size();
    MonoBuilder builder(out);
    const int curves = closed ? n : n - 1;
    double v[8];
    for (int i = 0; i < curves; ++i) {
        const vxSegment* s1 = segments[i];
        const vxSegment* s2 = segments[i + 1 < n ? i + 1 : 0];
        v[0] = s1->point.x;
        v[1] = s1->point.y;
        v[2] = s1->point.x + s1->handleOut.x;
        v[3] = s1->point.y + s1->handleOut.y;
        v[4] = s2->point.x + s2->handleIn.x;
        v[5] = s2->point.y + s2->handleIn.y;
        v[6] = s2->point.x;
        v[7] = s2->point.y;
        builder.cut(v);
    }
    if (!closed && n > 1) {
        // An open path counts as closed by a straight line back to its start.
        const vxPoint l = segments.last()->point;
        const vxPoint f = segments.first()->point;
        const double closing[8] = { l.x, l.y, l.x, l.y, f.x, f.y, f.x, f.y };
        builder.cut(closing);
    }
    builder.finish();
}

QList<vxMono*> toMonoList(const Pieces& pieces)
{
    QList<vxMono*> list;
    list.reserve(pieces.size());
    for (const Piece& piece : pieces) {
        vxMono* mono = new vxMono;
        mono->values = QVector<double>(piece.v, piece.v + 8);
        mono->winding = piece.winding;
        list.append(mono);
    }
    for (int i = 0; i < pieces.size(); ++i) {
        if (pieces[i].link >= 0)
            list[i]->link = list[pieces[i].link];
    }
    return list;
}

// Read access to either form of the pieces.
struct PieceView
{
    const Pieces& pieces;
    int size() const { return pieces.size(); }
    const double* values(int i) const { return pieces[i].v; }
    int winding(int i) const { return pieces[i].winding; }
    bool hasLink(int i) const { return pieces[i].link >= 0; }
    int linkWinding(int i) const { return pieces[pieces[i].link].winding; }
    double linkX3(int i) const { return pieces[pieces[i].link].v[6]; }
};

struct MonoView
{
    const QList<vxMono*>& pieces;
    int size() const { return pieces.size(); }
    const double* values(int i) const { return pieces[i]->values.constData(); }
    int winding(int i) const { return pieces[i]->winding; }
    bool hasLink(int i) const { return pieces[i]->link != nullptr; }
    int linkWinding(int i) const { return pieces[i]->link->winding; }
    double linkX3(int i) const { return pieces[i]->link->values[6]; }
};

// The counts of crossings of a horizontal ray through the point, to its
// left and to its right; curves through the point itself count as on it.
struct RayCounts
{
    int windL = 0, windR = 0, pathL = 0, pathR = 0;
};

template <typename View> RayCounts countAlongRay(const vxPoint& point, const View& pieces, QVector<double>& roots)
{
    const double px = point.x, py = point.y;
    const double xL = px - kWindingEpsilon, xR = px + kWindingEpsilon;
    RayCounts counts;
    bool onPath = false;
    int prevWinding = 0;
    double prevX = 0;
    const int n = pieces.size();
    for (int i = 0; i < n; ++i) {
        const double* v = pieces.values(i);
        const int w = pieces.winding(i);
        if (pieces.hasLink(i)) {
            prevWinding = pieces.linkWinding(i);
            prevX = pieces.linkX3(i);
            onPath = false;
        }
        // An end within the tolerance of the ray lies on it: the ends of
        // neighbouring pieces then agree on it, whereas a corner a rounding
        // error above the ray would count the piece that ends there and
        // miss the one that starts there.
        double y0 = v[1], y3 = v[7];
        if (std::abs(y0 - py) <= kWindingEpsilon)
            y0 = py;
        if (std::abs(y3 - py) <= kWindingEpsilon)
            y3 = py;
        if ((py >= y0 && py <= y3) || (py >= y3 && py <= y0)) {
            if (w != 0) {
                double x;
                if (py == y0) {
                    x = v[0];
                } else if (py == y3) {
                    x = v[6];
                } else if (solveCoordinate(v, 1, py, roots) == 1) {
                    x = pointAt(v, roots[0]).x;
                } else {
                    // The piece is monotone in y and spans py, so it crosses
                    // exactly once; near a flat end the solver can miss or
                    // double that root, which would lose a crossing.
                    x = pointAt(v, monotoneTime(v, py)).x;
                }
                if (!std::isnan(x)) {
                    if (x >= xL && x <= xR) {
                        onPath = true;
                    } else if (!(py == y0 && (w == prevWinding || (px - x) * (px - prevX) < 0))) {
                        // A crossing at the start of a piece was already
                        // counted at the end of the piece before it, unless
                        // the outline turned back there.
                        if (x < xL)
                            counts.windL += w;
                        else if (x > xR)
                            counts.windR += w;
                    }
                }
                prevX = v[6];
                prevWinding = w;
            } else if ((px - v[6]) * (px - v[0]) <= 0) {
                onPath = true;
            }
        }
        if (onPath && (i == n - 1 || pieces.hasLink(i + 1))) {
            counts.pathL += 1;
            counts.pathR -= 1;
        }
    }
    return counts;
}

// The winding along a horizontal ray through the point: the counts of
// crossings to its left and to its right.
template <typename View>
vxWinding windingAlongRay(const vxPoint& point, const View& pieces, QVector<double>& roots)
{
    const RayCounts counts = countAlongRay(point, pieces, roots);
    int windL = counts.windL, windR = counts.windR;
    if (windL == 0 && windR == 0) {
        windL = counts.pathL;
        windR = counts.pathR;
    }
    vxWinding result;
    result.winding = std::max(std::abs(windL), std::abs(windR));
    result.contour = (windL == 0) != (windR == 0);
    return result;
}

// The nearest places above and below the point where the outline crosses
// the vertical line through it, leaving out the outline at the point.
template <typename View> void verticalNeighbours(const vxPoint& point, const View& pieces, double& yAbove,
                                                 double& yBelow, QVector<double>& roots)
{
    const double px = point.x, py = point.y;
    yAbove = -std::numeric_limits<double>::infinity();
    yBelow = std::numeric_limits<double>::infinity();
    for (int i = 0; i < pieces.size(); ++i) {
        const double* v = pieces.values(i);
        // A piece that ends within the tolerance of the vertical line counts
        // as reaching it, as the ray's own test counts such ends on it.
        const double lo = std::min({ v[0], v[2], v[4], v[6] });
        const double hi = std::max({ v[0], v[2], v[4], v[6] });
        if (px < lo - kWindingEpsilon || px > hi + kWindingEpsilon)
            continue;
        const int count = solveCoordinate(v, 0, std::min(std::max(px, lo), hi), roots);
        for (int j = count - 1; j >= 0; --j) {
            const double y = pointAt(v, roots[j]).y;
            if (y < py - kWindingEpsilon) {
                if (y > yAbove)
                    yAbove = y;
            } else if (y > py + kWindingEpsilon) {
                yBelow = std::min(yBelow, y);
            }
        }
    }
}

// The winding just above and just below the point, for a point on a
// horizontal piece.
template <typename View> vxWinding windingAboveAndBelow(const vxPoint& point, const View& pieces)
{
    const double px = point.x, py = point.y;
    double yAbove, yBelow;
    QVector<double> roots { 0, 0, 0 };
    verticalNeighbours(point, pieces, yAbove, yBelow, roots);
    const double above = (yAbove + py) / 2;
    const double below = (py + yBelow) / 2;
    const int a = above > -std::numeric_limits<double>::infinity()
        ? windingAlongRay(vxPoint(px, above), pieces, roots).winding
        : 0;
    const int b = below < std::numeric_limits<double>::infinity()
        ? windingAlongRay(vxPoint(px, below), pieces, roots).winding
        : 0;
    vxWinding result;
    result.winding = std::max(std::abs(a), std::abs(b));
    result.contour = (a == 0) != (b == 0);
    return result;
}

template <typename View> vxWinding winding(const vxPoint& point, const View& pieces, bool horizontal)
{
    if (horizontal)
        return windingAboveAndBelow(point, pieces);
    QVector<double> roots { 0, 0, 0 };
    return windingAlongRay(point, pieces, roots);
}

} // namespace

xpath_detail::SideWindings xpath_detail::sideWindings(
    const vxPoint& point, const QList<vxMono*>& pieces, bool flat)
{
    const MonoView view { pieces };
    QVector<double> roots { 0, 0, 0 };
    SideWindings result;
    if (!flat) {
        const RayCounts counts = countAlongRay(point, view, roots);
        result.low = counts.windL;
        result.high = counts.windR;
        return result;
    }
    // A ray along a flat outline would run inside it: the regions are
    // probed halfway to the next curves above and below instead.
    double yAbove, yBelow;
    verticalNeighbours(point, view, yAbove, yBelow, roots);
    if (yAbove > -std::numeric_limits<double>::infinity())
        result.low = countAlongRay(vxPoint(point.x, (yAbove + point.y) / 2), view, roots).windL;
    if (yBelow < std::numeric_limits<double>::infinity())
        result.high = countAlongRay(vxPoint(point.x, (point.y + yBelow) / 2), view, roots).windL;
    return result;
}

QList<vxMono*> vxPath::getMonoCurves()
{
    Pieces pieces;
    appendPieces(m_segments, m_closed, pieces);
    return toMonoList(pieces);
}

QList<vxMono*> XPath::getMonoCurves() const
{
    Pieces pieces;
    for (const vxPath* child : m_children)
        appendPieces(child->m_segments, child->m_closed, pieces);
    return toMonoList(pieces);
}

vxWinding XPath::getWinding(const vxPoint& point, const QList<vxMono*>& pieces, bool horizontal)
{
    return winding(point, MonoView { pieces }, horizontal);
}

int XPath::getWinding(const vxPoint& point, bool horizontal) const
{
    Pieces pieces;
    for (const vxPath* child : m_children)
        appendPieces(child->m_segments, child->m_closed, pieces);
    return winding(point, PieceView { pieces }, horizontal).winding;
}

bool vxPath::contains(const vxPoint& point, const vxStyle& style)
{
    vxBoundOpt options;
    options.handle = true;
    int w = 0;
    if (point.isInside(getBounds(options, style, nullptr))) {
        Pieces pieces;
        appendPieces(m_segments, m_closed, pieces);
        w = winding(point, PieceView { pieces }, false).winding;
    }
    return style.evenOdd ? (w & 1) != 0 : w != 0;
}

vxPoint vxPath::getInteriorPoint(bool evenOdd)
{
    vxStyle style;
    style.evenOdd = evenOdd;
    vxPoint p = getBounds(vxBoundOpt(), style, nullptr).center();
    if (contains(p, style))
        return p;
    const double y = p.y;
    Pieces pieces;
    appendPieces(m_segments, m_closed, pieces);
    QVarLengthArray<double, 16> xs;
    QVector<double> roots { 0, 0, 0 };
    for (const Piece& piece : pieces) {
        const double* v = piece.v;
        const double y0 = v[1], y3 = v[7];
        if ((piece.winding == 1 && y0 < y && y <= y3) || (y3 <= y && y < y0)) {
            const int count = solveCoordinate(v, 1, y, roots);
            for (int j = 0; j < count; ++j)
                xs.append(pointAt(v, roots[j]).x);
        }
    }
    if (xs.size() >= 2) {
        std::sort(xs.begin(), xs.end());
        p.x = (xs[0] + xs[1]) / 2;
    }
    return p;
}

vxHitResult::vxHitResult(int hitType, vxPath* hitPath, vxSegment* hitSegment, vxPoint hitPoint)
    : type(hitType)
    , item(hitPath ? hitPath->m_parent : nullptr)
    , path(hitPath)
    , segment(hitSegment)
    , point(hitPoint)
{
}

vxHitResult vxPath::_hitTestSelf(const vxPoint& point, const vxHitOpt& options, const vxStyle& style)
{
    double radius = -1;
    if (options.stroke)
        radius = style.strokeWidth / 2;
    else if (options.curves || (options.tolerance > 0 && options.fill))
        radius = 0;

    int join = style.join;
    int cap = style.cap;
    double miter = style.miterLimit;
    double tolerance = options.tolerance;
    if (radius > 0) {
        miter = style.miterLimit * radius;
        tolerance = options.tolerance + radius;
    } else if (radius == 0) {
        join = vxJoinRound;
        cap = vxCapRound;
    }

    if (radius != -1) {
        if (vxCurveLocation* location = getNearestLocation(point)) {
            bool hit = false;
            const double t = location->getTime();
            if (t == 0 || (t == 1 && m_segments.size() >= 2)) {
                // The nearest point is an anchor: joins and caps decide.
                vxSegment* segment = location->getSegment();
                if (!segment) {
                    hit = point.getDistance(location->getPoint(), false) <= tolerance;
                } else if (join == vxJoinRound && cap == vxCapRound) {
                    hit = point.getDistance(segment->point, false) <= tolerance;
                } else {
                    vxPath* area = new vxPath(nullptr, true);
                    area->addRef();
                    const std::function<void(const vxPoint&)> add
                        = [area](const vxPoint& p) { area->addSegment(new vxSegment(p.x, p.y)); };
                    const int n = m_segments.size();
                    if (m_closed || (segment->m_index > 0 && segment->m_index < n - 1)) {
                        if (join != vxJoinRound
                            && (segment->handleIn.isZero() || segment->handleOut.isZero()))
                            addBevelJoin(segment, join, radius, miter, nullptr, nullptr, add, true);
                    } else if (cap != vxCapRound) {
                        addSquareCap(segment, cap, radius, nullptr, nullptr, add, true);
                    }
                    if (!area->isEmpty()) {
                        hit = area->contains(point, style);
                        if (!hit) {
                            if (vxCurveLocation* nearest = area->getNearestLocation(point)) {
                                hit = nearest->m_distance <= options.tolerance;
                                nearest->release();
                            }
                        }
                    } else {
                        hit = point.getDistance(segment->point, false) <= tolerance;
                    }
                    area->release();
                }
            } else {
                hit = point.getDistance(location->getPoint(), false) <= tolerance;
            }
            if (hit) {
                vxHitResult result;
                result.path = this;
                result.item = m_parent;
                result.type = options.stroke ? vxHitResult::Stroke
                    : options.curves         ? vxHitResult::Curves
                                             : vxHitResult::Fill;
                if (result.type != vxHitResult::Fill)
                    result.point = location->getPoint();
                location->release();
                return result;
            }
            location->release();
        }
    }

    if (options.fill && contains(point, vxStyle())) {
        vxHitResult result;
        result.type = vxHitResult::Fill;
        result.path = this;
        result.item = m_parent;
        return result;
    }
    return vxHitResult();
}

bool XPath::contains(const vxPoint& point, const vxStyle& style) const
{
    vxBoundOpt options;
    options.handle = true;
    const int winding = point.isInside(getBounds(options, style, nullptr)) ? getWinding(point, false) : 0;
    return style.evenOdd ? (winding & 1) != 0 : winding != 0;
}

vxHitResult XPath::hitTestSelf(const vxPoint& point, const vxStyle& style, const vxHitOpt& options) const
{
    vxHitResult result;
    if (options.fill && contains(point, style)) {
        result.type = vxHitResult::Fill;
        result.item = const_cast<XPath*>(this);
    }
    return result;
}

vxHitResult XPath::hitTestChildren(const vxPoint& point, const vxStyle& style, const vxHitOpt& options) const
{
    vxHitOpt childOptions = options;
    childOptions.fill = false;
    vxHitResult result;
    for (vxPath* child : m_children) {
        result = child->_hitTestSelf(point, childOptions, style);
        if (result.isHit())
            return result;
    }
    return result;
}

vxHitResult XPath::hitTest(const vxPoint& point, const vxStyle& style, const vxHitOpt& options) const
{
    if (m_children.isEmpty())
        return vxHitResult();
    const vxHitResult self = hitTestSelf(point, style, options);
    if (self.isHit())
        return self;
    return hitTestChildren(point, style, options);
}
