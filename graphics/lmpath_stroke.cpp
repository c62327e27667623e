// Tapered stroke outlines: the closed band around a line whose half-width
// runs linearly from the start to the end, with rounded caps.

#include "lmpath.h"

#include "vxcurve.h"
#include "vxcurvelocation.h"
#include "vxpath.h"
#include "xpath.h"

#include <QTransform>

#include <cmath>
#include <limits>

namespace {

// The most samples one curve of the line is cut into; smaller steps (from
// a tiny scale) are widened to fit.
const double kMaxSamples = 100000;

// Thinning of the samples far from a curve's end on long lines: the first
// row whose span and remaining length are both exceeded gives the number
// of samples skipped between two emitted ones.
struct ThinningRow
{
    double span;
    double rem;
    int skip; // -1: R140, -2: R100 (the values that depend on the density)
};
const ThinningRow kThinning[] = {
    { 50000, 3000, 800 },
    { 30000, 2200, 400 },
    { 15000, 1500, 200 },
    { 8000, 900, 120 },
    { 5000, 600, 80 },
    { 3000, 390, 50 },
    { 2000, 320, 40 },
    { 1500, 250, 30 },
    { 1000, 200, 20 },
    { 800, 170, 16 },
    { 600, 140, -1 },
    { 300, 100, -2 },
};

struct Thinning
{
    int near, def, mid, r100, r140;

    explicit Thinning(bool dense)
        : near(dense ? 0 : 1)
        , def(dense ? 1 : 2)
        , mid(dense ? 2 : 3)
        , r100(dense ? 4 : 5)
        , r140(dense ? 9 : 10)
    {
    }

    int forRemaining(double span, double rem) const
    {
        if (rem < 80)
            return near;
        if (!(span > 200))
            return def;
        for (const ThinningRow& row : kThinning) {
            if (span > row.span && rem > row.rem)
                return row.skip == -1 ? r140 : row.skip == -2 ? r100 : row.skip;
        }
        return rem > 80 ? mid : def;
    }
};

class Sampler
{
public:
    Sampler(vxPath* path, double length, double startWidth, double endWidth)
        : m_path(path)
        , m_length(length)
        , m_startWidth(startWidth)
        , m_endWidth(endWidth)
    {
    }

    // Samples at pos (pulled back to the end when it ran past it) and
    // updates the two side points.
    void sample(double& pos)
    {
        const double requested = pos;
        if (pos > m_length)
            pos = m_length;
        vxCurveLocation* location = m_path->getLocationAt(pos);
        if (!location)
            return;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        vxCurve* curve = location->getCurve();
        const double t = location->getTime();
        const vxPoint tangent
            = curve && t != vxCurve::kNoTime ? curve->getTangentAt(t, true) : vxPoint(nan, nan);
        const vxPoint p = location->getPoint();
        location->release();
        const double w = m_startWidth - requested * (m_startWidth - m_endWidth) / m_length;
        left = QPointF(p.x - w * tangent.y, p.y + w * tangent.x);
        right = QPointF(p.x + w * tangent.y, p.y - w * tangent.x);
    }

    QPointF left;
    QPointF right;

private:
    vxPath* m_path;
    double m_length;
    double m_startWidth;
    double m_endWidth;
};

QPointF elementPoint(const LMPath& path, int i)
{
    const LMPath::LMElement& e = path.m_elements[i];
    return QPointF(e.x, e.y);
}

// p0 pushed further out by `f`, away from p1.
QPointF extend(const QPointF& p0, const QPointF& p1, double f)
{
    const double d = std::hypot(p0.x() - p1.x(), p0.y() - p1.y());
    if (d == 0)
        return p0;
    const double a = f / (d + f);
    return (p0 - a * p1) / (1 - a);
}

// The unit tangent's angle in degrees at an offset, or false when the path
// has no location there.
bool angleAt(vxPath* path, double offset, double& angle)
{
    vxCurveLocation* location = path->getLocationAt(offset);
    if (!location)
        return false;
    vxCurve* curve = location->getCurve();
    const double t = location->getTime();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const vxPoint tangent = curve && t != vxCurve::kNoTime ? curve->getTangentAt(t, true) : vxPoint(nan, nan);
    location->release();
    angle = tangent.getAngle(nullptr);
    return true;
}

QPointF rotatedAbout(const QPointF& p, const QPointF& centre, double angle)
{
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.rotate(angle);
    transform.translate(-centre.x(), -centre.y());
    return transform.map(p);
}

} // namespace

void LMPath::thickPath(LMPath& source, double startWidth, unsigned int type, double endWidth, double scale)
{
    XPath compound;
    source.toXPath(compound, 0);
    vxPath* line = compound.getFirstChild();
    if (!line)
        return;
    const double L = line->getLength();
    // A line of no length, or sizes no outline can have (they come from
    // document data), give an empty outline rather than NaN points or a
    // walk that never ends.
    if (!(L > 0) || !std::isfinite(L) || !(scale > 0) || !std::isfinite(scale) || !std::isfinite(startWidth)
        || !std::isfinite(endWidth)) {
        m_elements.resize(0);
        return;
    }

    double span = 0;
    if (source.m_elements.size() >= 2) {
        const QPointF a = elementPoint(source, 0);
        const QPointF b = elementPoint(source, source.m_elements.size() - 1);
        span = std::hypot(a.x() - b.x(), a.y() - b.y()) / scale;
    }

    Sampler sampler(line, L, startWidth, endWidth);
    double pos = 0;
    sampler.sample(pos);
    LMPath leftSide;
    LMPath rightSide;
    leftSide.moveTo(sampler.left);
    rightSide.moveTo(sampler.right);

    const QList<vxCurve*> curves = line->getCurves();
    const double stepBase = 7 * scale;
    const Thinning thinning((type & ~8u) == 2);
    int skipped = 0;
    bool emitNext = false;
    for (vxCurve* curve : curves) {
        const double len = curve->getLength();
        if (curve->isStraight()) {
            pos += len;
            sampler.sample(pos);
            leftSide.lineTo(sampler.left);
            rightSide.lineTo(sampler.right);
            continue;
        }
        LMPath leftPiece;
        LMPath rightPiece;
        leftPiece.moveTo(sampler.left);
        rightPiece.moveTo(sampler.right);
        double step = stepBase;
        while (step >= 2 && len / step < 4)
            step /= 2;
        step = std::max(step, len / kMaxSamples);
        const double end = pos + len;
        sampler.sample(pos);
        while (pos < end - 0.1 && pos < L - 0.1) {
            double next = pos + step;
            // Far from the origin a step can vanish in the sum.
            if (!(next > pos))
                next = end;
            pos = next;
            bool emitSample = false;
            if (pos > end) {
                pos = end;
                emitSample = true;
            } else {
                const double rem = end - pos;
                if (rem < 30) {
                    emitSample = true;
                } else {
                    const int r = thinning.forRemaining(span, rem);
                    if (!emitNext && r > 0) {
                        if (++skipped >= r) {
                            skipped = 0;
                            emitNext = true;
                        }
                    } else {
                        emitSample = true;
                    }
                }
            }
            if (emitSample) {
                sampler.sample(pos);
                leftPiece.lineTo(sampler.left);
                rightPiece.lineTo(sampler.right);
                emitNext = false;
            }
        }
        leftPiece.smooth(4);
        rightPiece.smooth(4);
        leftSide.addPath(leftPiece, true);
        rightSide.addPath(rightPiece, true);
    }

    const int nl = leftSide.m_elements.size();
    const int nr = rightSide.m_elements.size();
    LMPath startCap;
    LMPath endCap;
    double angle = 0;
    if (nl >= 2 && nr >= 2 && angleAt(line, 0, angle)) {
        const double f = 0.6 * 1.2 * startWidth;
        const QPointF l0 = elementPoint(leftSide, 0), r0 = elementPoint(rightSide, 0);
        const QPointF lext = extend(l0, elementPoint(leftSide, 1), f);
        const QPointF rext = extend(r0, elementPoint(rightSide, 1), f);
        const QPointF s0 = elementPoint(source, 0);
        const double back = 1.2 * startWidth, off = 0.55 * startWidth;
        const QPointF q1 = rotatedAbout(QPointF(s0.x() - back, s0.y() - off), s0, angle);
        const QPointF q2 = rotatedAbout(QPointF(s0.x() - back, s0.y()), s0, angle);
        const QPointF q3 = rotatedAbout(QPointF(s0.x() - back, s0.y() + off), s0, angle);
        startCap.moveTo(r0);
        startCap.cubicTo(rext, q1, q2);
        startCap.cubicTo(q3, lext, l0);
    }
    if (endWidth > 0 && nl >= 2 && nr >= 2 && angleAt(line, L, angle)) {
        const double f = 0.6 * 1.2 * endWidth;
        const QPointF ln = elementPoint(leftSide, nl - 1), rn = elementPoint(rightSide, nr - 1);
        const QPointF lext = extend(ln, elementPoint(leftSide, nl - 2), f);
        const QPointF rext = extend(rn, elementPoint(rightSide, nr - 2), f);
        const QPointF s1 = elementPoint(source, source.m_elements.size() - 1);
        const double ahead = 1.2 * endWidth, off = 0.55 * endWidth;
        const QPointF e1 = rotatedAbout(QPointF(s1.x() + ahead, s1.y() + off), s1, angle);
        const QPointF e2 = rotatedAbout(QPointF(s1.x() + ahead, s1.y()), s1, angle);
        const QPointF e3 = rotatedAbout(QPointF(s1.x() + ahead, s1.y() - off), s1, angle);
        endCap.moveTo(ln);
        endCap.cubicTo(lext, e1, e2);
        endCap.cubicTo(e3, rext, rn);
    }

    m_elements.resize(0);
    addPath(startCap, false);
    addPath(leftSide, true);
    addPath(endCap, true);
    rightSide.reverse();
    addPath(rightSide, true);
    closeSubpath();
}

void LMPath::thickPath(
    LMPath path, QVector<LMPath>& out, double startWidth, unsigned int type, double endWidth, double scale)
{
    LMPath current;
    bool started = false;
    auto flush = [&]() {
        if (!started)
            return;
        LMPath outline;
        outline.thickPath(current, startWidth, type, endWidth, scale);
        out.append(outline);
    };
    for (const LMElement& e : path.m_elements) {
        if (e.type == MoveToElement) {
            flush();
            current = LMPath();
            started = true;
        }
        if (started)
            current.m_elements.append(e);
    }
    flush();
}
