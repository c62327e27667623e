// Rounded corners: every sharp corner of an outline becomes one cubic arc
// whose ends lie a radius of arc length before and after the corner,
// measured along the outline itself.

#include "lmpath.h"

#include "vxcurve.h"
#include "vxpath.h"
#include "vxsegment.h"
#include "xpath.h"

#include <cmath>

namespace {

const double kAngleTolerance = 0.001;
const double kHandleSnap = 0.01;
// The arc's handle length per unit of radius; the first factor is kept
// at the precision it has always been stored with, so outlines stay
// identical to those drawn before.
const double kHandleScale = double(0.448f);
const double kHandleScale2 = 1.5;

bool isCorner(const vxSegment* s)
{
    if (s->handleIn.isZero() || s->handleOut.isZero())
        return true;
    const double in = std::atan2(s->handleIn.y, s->handleIn.x);
    const double out = std::atan2(s->handleOut.y, s->handleOut.x);
    const double d = std::abs(in - out);
    // Handles pointing the same way (a cusp) or opposite ways (a smooth
    // point) leave the point as it is.
    return !(d < kAngleTolerance || std::abs(d - M_PI) < kAngleTolerance);
}

vxPoint arcHandle(double radius, double angle)
{
    auto component = [radius](double v) {
        const double c = radius * v;
        return std::abs(c) < kHandleSnap ? 0.0 : c * kHandleScale * kHandleScale2;
    };
    return vxPoint(component(std::cos(angle)), component(std::sin(angle)));
}

double directionTo(const vxSegment* from, const vxPoint& handle, const vxPoint& target)
{
    if (!handle.isZero())
        return std::atan2(handle.y, handle.x);
    return std::atan2(target.y - from->point.y, target.x - from->point.x);
}

// Removes the segments strictly after `from` up to (not including) `to`,
// walking forwards (and round a closed path).
void removeBetween(vxSegment* from, vxSegment* to)
{
    if (!from || from == to)
        return;
    for (vxSegment* s = from->getNext(); s && s != to && s != from; s = from->getNext()) {
        if (!s->remove())
            break;
    }
}

// The curve from a to its successor b.
vxCurve* curveBetween(vxSegment* a, vxSegment* b)
{
    vxCurve* curve = a->getCurve();
    return curve && curve->segment1() == a && curve->segment2() == b ? curve : nullptr;
}

struct Split
{
    bool done = false;
    QVector<double> right; // the half that starts at the split point
};

// One walk away from the corner (backwards or forwards) until a radius of
// arc length is covered; divides the curve there and removes what lies
// between the new neighbour and the corner.
Split walk(vxPath* path, vxSegment* corner, vxSegment* firstNext, double radius, bool backward)
{
    Split split;
    double acc = 0;
    vxSegment* a = backward ? corner->getPrevious() : corner;
    vxSegment* b = backward ? corner : firstNext;
    while (a && b) {
        vxCurve* curve = curveBetween(a, b);
        if (!curve)
            break;
        const double length = curve->getLength();
        acc += length;
        if (acc >= radius) {
            const QVector<double> values = curve->getValues();
            // Backwards the offset is measured from a, forwards back from b.
            const double t
                = vxCurve::getTimeAt(values, backward ? acc - radius : radius - acc, vxCurve::kNoTime);
            split.done = true;
            split.right.resize(8);
            vxCurve::_subdivide(values.constData(), t, nullptr, split.right.data());
            curve->divideAtTime(t, false);
            if (backward)
                removeBetween(a->getNext(), corner);
            else
                removeBetween(corner, b->getPrevious());
            return split;
        }
        if (backward) {
            b = a;
            a = a->getPrevious();
        } else {
            a = b;
            b = b->getNext();
        }
        // Round a closed path once at most.
        if ((backward && b == corner) || (!backward && a == corner))
            break;
    }
    if (backward)
        removeBetween(path->getFirstSegment(), corner);
    else
        removeBetween(corner, path->getLastSegment());
    return split;
}

void roundSubpath(vxPath* path, double radius)
{
    // Every rounding removes one corner and adds at most two segments, and
    // the scan only moves on; the bound guards against outlines that fold
    // back on themselves so that the walks wrap round a closed path.
    int budget = 4 * path->m_segments.size() + 16;
    vxSegment* s = path->getFirstSegment();
    while (s && budget-- > 0) {
        if (s == path->getLastSegment())
            return;
        if (!s->getPrevious() || !s->getNext()) {
            s = s->getNext();
            continue;
        }
        if (!isCorner(s)) {
            s = s->getNext();
            continue;
        }
        vxSegment* corner = s;
        vxSegment* next = corner->getNext();
        // A backward walk round a closed path may take the old successor
        // away; hold it so that it can be checked afterwards.
        next->addRef();
        const Split back = walk(path, corner, nullptr, radius, true);
        vxSegment* forwardStart = next->m_path == path ? next : corner->getNext();
        next->release();
        if (!forwardStart)
            return;
        const Split forward = walk(path, corner, forwardStart, radius, false);

        vxSegment* n1 = corner->getPrevious();
        vxSegment* n2 = corner->getNext();
        if (!n1 || !n2 || n1 == corner || n2 == corner)
            return;
        const vxPoint c = corner->point;
        double a1;
        if (back.done) {
            const vxPoint t = vxCurve::getTangent(back.right, 0);
            a1 = std::atan2(t.y, t.x);
        } else {
            a1 = directionTo(n1, n1->handleOut, c);
        }
        double a2;
        if (forward.done) {
            const vxPoint t = vxCurve::getTangent(forward.right, 0);
            a2 = std::atan2(t.y, t.x) + M_PI;
        } else {
            a2 = directionTo(n2, n2->handleIn, c);
        }
        n1->setHandleOut(arcHandle(radius, a1));
        n2->setHandleIn(arcHandle(radius, a2));
        corner->remove();
        s = n2->getNext();
    }
}

} // namespace

void LMPath::setCornerRound(double radius)
{
    // Zero means no rounding; so do values no outline can be rounded by.
    if (radius == 0 || !(radius > 0) || !std::isfinite(radius))
        return;
    XPath compound;
    toXPath(compound, 0);
    for (vxPath* child : compound.m_children) {
        if (!child || child->m_segments.size() < 3 || !(child->getLength() > radius))
            continue;
        roundSubpath(child, radius);
    }
    m_elements.resize(0);
    fromXPath(compound, 0, -1);
}
