// The outline of what self-overlapping closed paths cover. Once they are
// divided wherever they cross or run along each other, every stretch
// between two meeting places either separates a covered region from an
// uncovered one or does not; only the first kind is part of the outline.
// Tracing loops straight through the meeting places instead, as for plain
// crossings, keeps the stretches that two children share (a hole's edge
// drawn twice, two rectangles side by side) and loses track of which side
// is inside, which later gave the booleans loops that overlap.

#include "xpath_p.h"

#include "vxcurve.h"
#include "vxcurvelocation.h"
#include "vxpath.h"
#include "vxsegment.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <limits>

namespace {

using namespace xpath_detail;

// Division points of one meeting place computed on different curves lie
// this close together.
const double kSamePlace = 1e-6;
const double kTwoPi = 2 * M_PI;

// One stretch of a path between two meeting places: the curves that start
// at `segments`, ending at `end`.
struct Edge
{
    QVector<vxSegment*> segments;
    vxSegment* end = nullptr;
    int from = -1; // meeting places at the two ends; -1 for a whole path
    int to = -1;   // without any
    vxPoint sample;
    double length = 0;
    bool keep = false;
    bool reversed = false; // runs against its path to go clockwise round the area
    bool visited = false;

    int start() const { return reversed ? to : from; }
    int finish() const { return reversed ? from : to; }
};

class Places
{
public:
    int add()
    {
        m_parent.append(m_parent.size());
        return m_parent.size() - 1;
    }
    int find(int i)
    {
        while (m_parent[i] != i) {
            m_parent[i] = m_parent[m_parent[i]];
            i = m_parent[i];
        }
        return i;
    }
    void unite(int a, int b) { m_parent[find(a)] = find(b); }

private:
    QVector<int> m_parent;
};

// The meeting places of the divided paths: segments that carry an
// intersection, grouped by the chains of coincident locations and, where
// those miss a member, by position.
QHash<vxSegment*, int> groupMeetingPlaces(const QVector<vxPath*>& children, const QSet<vxSegment*>& corners)
{
    QHash<vxSegment*, int> index;
    QVector<vxSegment*> list;
    for (vxPath* child : children) {
        for (vxSegment* s : child->m_segments) {
            if (s->intersection() || corners.contains(s)) {
                index.insert(s, list.size());
                list.append(s);
            }
        }
    }
    Places places;
    for (int i = 0; i < list.size(); ++i)
        places.add();
    auto join = [&](int i, vxCurveLocation* location) {
        bool joined = false;
        for (vxCurveLocation* l : { location, location ? location->m_intersection : nullptr }) {
            if (!l)
                continue;
            auto it = index.constFind(l->segmentM());
            if (it != index.constEnd()) {
                places.unite(i, it.value());
                joined = true;
            }
        }
        return joined;
    };
    const int guard = 4 * list.size() + 8;
    // Every segment at a place where many curves meet starts in the same
    // long chain; it is walked once, and the later segments in it join the
    // place the first walk found (-1: the chain reaches no listed segment).
    // Only a chain read whole, with links that agree both ways, is the
    // same wherever it is entered.
    QHash<vxCurveLocation*, int> walkedBy;
    for (int i = 0; i < list.size(); ++i) {
        vxCurveLocation* first = list[i]->intersection();
        if (!first)
            continue;
        const auto walked = walkedBy.constFind(first);
        if (walked != walkedBy.constEnd()) {
            if (walked.value() >= 0)
                places.unite(i, walked.value());
            continue;
        }
        QVector<vxCurveLocation*> members;
        bool whole = true;
        bool reaches = false;
        int steps = 0;
        for (vxCurveLocation* l = first; l; l = l->m_next, ++steps) {
            if (steps >= guard) {
                whole = false;
                break;
            }
            reaches = join(i, l) || reaches;
            members.append(l);
            whole = whole && (!l->m_next || l->m_next->m_previous == l);
            if (l->m_next == first)
                break;
        }
        whole = whole && (!first->m_previous || first->m_previous->m_next == first);
        steps = 0;
        for (vxCurveLocation* l = first->m_previous; l && l != first; l = l->m_previous, ++steps) {
            if (steps >= guard) {
                whole = false;
                break;
            }
            reaches = join(i, l) || reaches;
            members.append(l);
            whole = whole && (!l->m_previous || l->m_previous->m_next == l);
        }
        // A chain longer than the guard is cut short differently from each
        // place it is entered.
        if (!whole || members.size() > guard)
            continue;
        for (vxCurveLocation* l : members)
            walkedBy.insert(l, reaches ? i : -1);
    }
    QVector<int> byX(list.size());
    for (int i = 0; i < list.size(); ++i)
        byX[i] = i;
    std::sort(byX.begin(), byX.end(), [&](int a, int b) { return list[a]->point.x < list[b]->point.x; });
    for (int a = 0; a < byX.size(); ++a) {
        const vxPoint& p = list[byX[a]]->point;
        for (int b = a + 1; b < byX.size(); ++b) {
            const vxPoint& q = list[byX[b]]->point;
            if (q.x - p.x > kSamePlace)
                break;
            if (std::abs(q.y - p.y) <= kSamePlace)
                places.unite(byX[a], byX[b]);
        }
    }
    QHash<vxSegment*, int> result;
    for (int i = 0; i < list.size(); ++i)
        result.insert(list[i], places.find(i));
    return result;
}

// Corners of the paths that lie on a curve of another path, or on one of
// their own path other than the two they join, where the intersection
// search found nothing: a root a rounding error beyond the end of a curve's
// time range is lost there. The curve is divided at the corner, and both
// become meeting places; so do corners that coincide.
QSet<vxSegment*> cornersOnCurves(const QVector<vxPath*>& children)
{
    QVector<vxSegment*> all;
    for (vxPath* child : children)
        all.append(child->m_segments.toVector());
    QSet<vxSegment*> marked;
    for (vxPath* child : children) {
        for (int i = 0; i < child->m_segments.size(); ++i) {
            vxSegment* s1 = child->m_segments[i];
            vxCurve* curve = s1->getCurve();
            if (!curve)
                continue;
            vxSegment* s2 = curve->segment2();
            double v[8];
            curve->_values(v);
            const double xMin = std::min({ v[0], v[2], v[4], v[6] }) - kSamePlace;
            const double xMax = std::max({ v[0], v[2], v[4], v[6] }) + kSamePlace;
            const double yMin = std::min({ v[1], v[3], v[5], v[7] }) - kSamePlace;
            const double yMax = std::max({ v[1], v[3], v[5], v[7] }) + kSamePlace;
            for (vxSegment* q : all) {
                const vxPoint& p = q->point;
                if (q == s1 || q == s2 || p.x < xMin || p.x > xMax || p.y < yMin || p.y > yMax)
                    continue;
                const bool atStart = (p - s1->point).getLength() <= kSamePlace;
                const bool atEnd = (p - s2->point).getLength() <= kSamePlace;
                if (atStart || atEnd) {
                    marked << q << (atStart ? s1 : s2);
                    continue;
                }
                const double t = curve->getTimeOf(p);
                if (t < vxCurve::kTimeStart || t > vxCurve::kTimeEnd)
                    continue;
                vxCurve* part = curve->divideAtTime(t, curve->hasHandles());
                if (!part)
                    continue;
                marked << q << part->segment1();
                // The curve now ends at the new corner: look at it again.
                --i;
                break;
            }
        }
    }
    return marked;
}

QVector<Edge> cutIntoEdges(const QVector<vxPath*>& children, const QHash<vxSegment*, int>& places)
{
    QVector<Edge> edges;
    for (vxPath* child : children) {
        const QList<vxSegment*>& segs = child->m_segments;
        const int n = segs.size();
        QVector<int> at;
        for (int i = 0; i < n; ++i) {
            if (places.contains(segs[i]))
                at.append(i);
        }
        if (n == 0)
            continue;
        if (at.isEmpty()) {
            Edge edge;
            edge.segments = segs.toVector();
            edge.end = segs[0];
            edges.append(edge);
            continue;
        }
        for (int k = 0; k < at.size(); ++k) {
            const int first = at[k];
            const int last = at[(k + 1) % at.size()];
            Edge edge;
            int i = first;
            do {
                edge.segments.append(segs[i]);
                i = (i + 1) % n;
            } while (i != last);
            edge.end = segs[last];
            edge.from = places.value(segs[first]);
            edge.to = places.value(segs[last]);
            edges.append(edge);
        }
    }
    return edges;
}

// Whether the edge lies between a covered and an uncovered region, and
// which way it must run to have the covered one on its inner side.
void classify(Edge& edge, const QVector<vxPoint>& corners, const Coverage& covered)
{
    QVector<double> lengths;
    double total = 0;
    for (vxSegment* s : edge.segments) {
        const double length = s->getCurve()->getLength();
        lengths.append(length);
        total += length;
    }
    edge.length = total;
    if (!(total > 1e-12))
        return;
    // Judged at the place farthest from every corner among several along
    // the edge: a corner of another path that touches the edge, or one the
    // probing rays pass through, makes its sides hard to tell.
    vxCurve* curve = nullptr;
    double time = vxCurve::kNoTime;
    double best = -1;
    for (int k = 0; k < 15; ++k) {
        const double fraction = 0.5 + (k % 2 ? 1 : -1) * ((k + 1) / 2) / 16.0;
        double r = total * fraction;
        int i = 0;
        while (i < lengths.size() - 1 && lengths[i] < r) {
            r -= lengths[i];
            ++i;
        }
        vxCurve* c = edge.segments[i]->getCurve();
        const double t = c->getTimeAt(std::min(r, lengths[i]), vxCurve::kNoTime);
        if (t == vxCurve::kNoTime)
            continue;
        const vxPoint p = c->getPointAtTime(t);
        double nearest = std::numeric_limits<double>::infinity();
        for (const vxPoint& q : corners)
            nearest = std::min(nearest, (p - q).getLength());
        if (nearest > best) {
            best = nearest;
            curve = c;
            time = t;
        }
    }
    if (!curve)
        return;
    edge.sample = curve->getPointAtTime(time);
    const vxPoint tangent = curve->getTangentAtTime(time);
    if (tangent.isZero() || std::isnan(tangent.x) || std::isnan(tangent.y))
        return;
    const bool flat = std::abs(tangent.y) < std::abs(tangent.x);
    bool lowCovered = false, highCovered = false;
    covered(edge.sample, flat, lowCovered, highCovered);
    if (lowCovered == highCovered)
        return;
    // Clockwise on screen (y down) has the inside to the right of the way
    // the outline runs: at (-dy, dx).
    const bool insideIsLow = flat ? tangent.x < 0 : tangent.y > 0;
    edge.keep = true;
    edge.reversed = lowCovered != insideIsLow;
}

bool liesOn(const Edge& edge, const vxPoint& p)
{
    for (vxSegment* s : edge.segments) {
        if (s->getCurve()->getTimeOf(p) != vxCurve::kNoTime)
            return true;
    }
    return false;
}

// A stack of coincident edges is one stretch of outline: keep the first.
void dropCoincident(QVector<Edge>& edges)
{
    QHash<QPair<int, int>, QVector<int>> byEnds;
    for (int i = 0; i < edges.size(); ++i) {
        const Edge& e = edges[i];
        if (e.keep && e.from >= 0)
            byEnds[qMakePair(std::min(e.from, e.to), std::max(e.from, e.to))].append(i);
    }
    for (const QVector<int>& group : byEnds) {
        for (int a = 0; a < group.size(); ++a) {
            if (!edges[group[a]].keep)
                continue;
            for (int b = a + 1; b < group.size(); ++b) {
                Edge& other = edges[group[b]];
                if (other.keep && liesOn(edges[group[a]], other.sample))
                    other.keep = false;
            }
        }
    }
}

// The point at arc length r from the end where the edge, as it runs,
// leaves its start (leaving) or arrives at its end (otherwise), and that
// end itself.
vxPoint pointNear(const Edge& e, bool leaving, double r, vxPoint& end)
{
    const bool atFirst = leaving != e.reversed;
    vxCurve* curve = atFirst ? e.segments.first()->getCurve() : e.segments.last()->getCurve();
    end = curve->getPointAtTime(atFirst ? 0 : 1);
    const double length = curve->getLength();
    if (r >= length)
        return curve->getPointAtTime(atFirst ? 1 : 0);
    return curve->getPointAtTime(curve->getTimeAt(atFirst ? r : length - r, vxCurve::kNoTime));
}

// How far the outline turns, towards the inside, from coming back along
// the arriving edge to leaving along a candidate: the first way out met on
// that turn closes the covered corner the edge arrived along, so loops that
// only touch at a meeting place come out as separate paths. Directions are
// taken to where the edges cross a small circle round the meeting place,
// not from tangents, which tie where curves touch (an ellipse at the edge
// of the rectangle round it).
double turn(const Edge& in, const Edge& out, double r)
{
    vxPoint vertexIn, vertexOut;
    const vxPoint back = pointNear(in, false, r, vertexIn) - vertexIn;
    const vxPoint away = pointNear(out, true, r, vertexOut) - vertexOut;
    double delta = std::atan2(back.y, back.x) - std::atan2(away.y, away.x);
    delta = std::fmod(delta, kTwoPi);
    if (delta < 0)
        delta += kTwoPi;
    return delta == 0 ? kTwoPi : delta;
}

vxPath* buildPath(const QVector<Edge>& edges, const QVector<int>& loop)
{
    vxPath* path = new vxPath(nullptr, false);
    vxPoint carry(0, 0);
    for (int index : loop) {
        const Edge& e = edges[index];
        const int k = e.segments.size();
        if (!e.reversed) {
            for (int i = 0; i < k; ++i) {
                const vxSegment* s = e.segments[i];
                path->addSegment(new vxSegment(s->point, i == 0 ? carry : s->handleIn, s->handleOut));
            }
            carry = e.end->handleIn;
        } else {
            path->addSegment(new vxSegment(e.end->point, carry, e.end->handleIn));
            for (int i = k - 1; i >= 1; --i) {
                const vxSegment* s = e.segments[i];
                path->addSegment(new vxSegment(s->point, s->handleOut, s->handleIn));
            }
            carry = e.segments[0]->handleOut;
        }
    }
    path->getFirstSegment()->handleIn = carry;
    path->setClosed(true);
    path->_clearCaches();
    return path;
}

} // namespace

bool xpath_detail::meetAmbiguously(const QVector<vxPath*>& children)
{
    const QHash<vxSegment*, int> places = groupMeetingPlaces(children, QSet<vxSegment*>());
    QHash<int, int> count;
    QHash<int, vxPoint> where;
    for (auto it = places.constBegin(); it != places.constEnd(); ++it) {
        if (it.key()->intersection()->m_overlap || ++count[it.value()] > 2)
            return true;
        where.insert(it.value(), it.key()->point);
    }
    if (where.isEmpty())
        return false;
    // A corner of a third path at a meeting place takes part in it too,
    // though it only touches the others there and was not listed.
    QVector<vxPoint> corners;
    for (vxPath* child : children) {
        for (vxSegment* s : child->m_segments)
            corners.append(s->point);
    }
    std::sort(corners.begin(), corners.end(), [](const vxPoint& a, const vxPoint& b) { return a.x < b.x; });
    for (const vxPoint& p : where) {
        auto it = std::lower_bound(corners.begin(), corners.end(), p.x - kSamePlace,
            [](const vxPoint& a, double x) { return a.x < x; });
        int near = 0;
        for (; it != corners.end() && it->x <= p.x + kSamePlace; ++it) {
            if (std::abs(it->y - p.y) <= kSamePlace && ++near > 2)
                return true;
        }
    }
    return false;
}

QVector<vxPath*> xpath_detail::traceCoveredOutline(const QVector<vxPath*>& children, const Coverage& covered)
{
    QVector<Edge> edges = cutIntoEdges(children, groupMeetingPlaces(children, cornersOnCurves(children)));
    QVector<vxPoint> corners;
    for (vxPath* child : children) {
        for (vxSegment* s : child->m_segments)
            corners.append(s->point);
    }
    for (Edge& edge : edges)
        classify(edge, corners, covered);
    dropCoincident(edges);

    QHash<int, QVector<int>> leavingFrom;
    for (int i = 0; i < edges.size(); ++i) {
        if (edges[i].keep && edges[i].from >= 0)
            leavingFrom[edges[i].start()].append(i);
    }

    QVector<vxPath*> output;
    for (int first = 0; first < edges.size(); ++first) {
        Edge& start = edges[first];
        if (!start.keep || start.visited)
            continue;
        start.visited = true;
        QVector<int> loop { first };
        if (start.from >= 0) {
            int current = first;
            while (true) {
                QVector<int> candidates;
                double r = edges[current].length;
                for (int candidate : leavingFrom.value(edges[current].finish())) {
                    if (edges[candidate].visited && candidate != first)
                        continue;
                    candidates.append(candidate);
                    r = std::min(r, edges[candidate].length);
                }
                // Well inside every edge that meets here.
                r *= 0.01;
                int best = -1;
                double bestTurn = 0;
                for (int candidate : candidates) {
                    const double t = candidates.size() == 1 ? 0 : turn(edges[current], edges[candidate], r);
                    if (best < 0 || t < bestTurn) {
                        best = candidate;
                        bestTurn = t;
                    }
                }
                // Back at the start, or (on outlines that do not add up)
                // nowhere to go: the loop closes.
                if (best < 0 || best == first)
                    break;
                edges[best].visited = true;
                loop.append(best);
                current = best;
            }
        }
        vxPath* path = buildPath(edges, loop);
        const double area = path->getArea(true, false);
        if (path->m_segments.size() <= 8 && area >= -1e-12 && area <= 1e-12)
            path->release();
        else
            output.append(path);
    }
    return output;
}
