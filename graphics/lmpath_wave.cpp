// Hand-drawn and wavy variants of an outline, both built by walking each
// subpath by arc length.

#include "lmpath.h"

#include "vxcurve.h"
#include "vxcurvelocation.h"
#include "vxnumeric.h"
#include "vxpath.h"
#include "vxsegment.h"
#include "xpath.h"

#include <cmath>
#include <limits>

namespace {

// No outline needs more samples than this per subpath; a step that would
// take more (a tiny step on a huge outline, from a damaged document) is
// widened to fit.
const double kMaxSamples = 100000;

struct Sample
{
    vxPoint point;
    vxPoint tangent; // unit tangent
    vxPoint normal() const { return vxPoint(tangent.y, -tangent.x); }
};

// The point and unit tangent at an offset along a path; false when the
// path has no location there. Offsets that a sum of steps carried a hair
// past the end are taken at the end.
bool sampleAt(vxPath* path, double length, double offset, Sample& sample)
{
    if (offset > length)
        offset = length;
    vxCurveLocation* location = path->getLocationAt(offset);
    if (!location)
        return false;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    vxCurve* curve = location->getCurve();
    const double t = location->getTime();
    sample.point = location->getPoint();
    sample.tangent = curve && t != vxCurve::kNoTime ? curve->getTangentAt(t, true) : vxPoint(nan, nan);
    location->release();
    return true;
}

QPointF pt(const vxPoint& p)
{
    return p.toPt();
}

} // namespace

void LMPath::manualPath(LMPath& source, double amplitude, double step)
{
    if (source.m_elements.isEmpty())
        return;
    // Steps and amplitudes come from document data; values that cannot
    // make a hand-drawn outline leave the outline plain.
    if (!(step > 0) || !std::isfinite(step) || !(amplitude > 0) || !std::isfinite(amplitude)) {
        if (&source != this)
            m_elements = source.m_elements;
        return;
    }
    XPath compound;
    source.toXPath(compound, 0);
    LMPath result;
    for (vxPath* child : compound.m_children) {
        if (child->m_segments.isEmpty())
            continue;
        const vxPoint S = child->getFirstSegment()->point;
        const vxPoint E = child->getLastSegment()->point;
        const double length = child->getLength();
        LMPath piece;
        piece.moveTo(pt(S));
        if (std::isfinite(length)) {
            const double stride = std::max(step, length / kMaxSamples);
            double offset = 0;
            while (length > offset + stride) {
                offset += stride;
                Sample s;
                if (!sampleAt(child, length, offset, s))
                    continue;
                const double n = vxNumeric::perlinNoise_1D(offset * 0.05);
                piece.lineTo(QPointF(
                    s.point.x + n * amplitude * s.tangent.y, s.point.y - n * amplitude * s.tangent.x));
            }
        }
        if (child->isClosed()) {
            piece.lineTo(pt(S));
            piece.closeSubpath();
        } else {
            piece.lineTo(pt(E));
        }
        result.addPath(piece, false);
    }
    m_elements = result.m_elements;
}

void LMPath::wavePath(LMPath& out, int type, double waveLength, double amplitude, double handleFactor)
{
    // -1 asks for half the wave length; anything else must be a real,
    // positive size. A wave that cannot be drawn leaves the plain outline.
    const bool badAmplitude = amplitude != -1 && (!(amplitude > 0) || !std::isfinite(amplitude));
    if (!(waveLength > 0) || !std::isfinite(waveLength) || badAmplitude || !std::isfinite(handleFactor)) {
        out.addPath(*this, false);
        return;
    }
    XPath compound;
    toXPath(compound, 0);
    const double amp = amplitude == -1 ? 0.5 * waveLength : amplitude;
    const double handle = amp * handleFactor;

    for (vxPath* child : compound.m_children) {
        if (child->m_segments.isEmpty())
            continue;
        const bool closed = child->isClosed();
        const vxPoint S = child->getFirstSegment()->point;
        const vxPoint E = child->getLastSegment()->point;
        const double L = child->getLength();
        double count = std::isfinite(L) ? std::floor(L / waveLength + 0.5) : 0;
        // Beyond the cap the steps grow; the cap is even so that the
        // alternating patterns still meet at a closing point.
        if (count > kMaxSamples)
            count = kMaxSamples;
        if (closed && (type == 0 || type == 3 || type == 6) && std::fmod(count, 2) == 1)
            count = L / waveLength > count ? count + 1 : count - 1;

        double pos = 0;
        double side = -1;
        vxPoint prevCtrl = S;
        vxPoint first = S;
        // A closed child with no step closes on its own start.
        vxPoint closeCtrl = S;
        out.moveTo(pt(S));
        const double step = count > 0 ? L / count : 0;
        const double half = step / 2;

        auto restartAt = [&out](const vxPoint& p) {
            out.m_elements.removeLast();
            out.moveTo(pt(p));
        };

        for (int k = 0; k < int(count); ++k) {
            Sample s;
            switch (type) {
            case 0:
            case 3: {
                const double advance = pos > 0 ? step : half;
                if (sampleAt(child, L, pos + advance, s)) {
                    const vxPoint W = s.point + s.normal() * (side * amp);
                    const vxPoint K = s.tangent * handle;
                    if (pos == 0 && closed) {
                        restartAt(W);
                        first = W;
                        if (type == 0)
                            closeCtrl = W - K;
                    } else if (type == 0) {
                        out.cubicTo(pt(prevCtrl), pt(W - K), pt(W));
                    } else {
                        out.lineTo(pt(W));
                    }
                    if (type == 0)
                        prevCtrl = W + K;
                }
                side = -side;
                pos += advance;
                break;
            }
            case 1:
            case 2:
            case 4:
            case 5: {
                Sample end;
                if (sampleAt(child, L, pos + half, s) && sampleAt(child, L, pos + step, end)) {
                    const double sign = (type == 1 || type == 4) ? 1 : -1;
                    const vxPoint W = s.point + s.normal() * (sign * amp);
                    const vxPoint Q = end.point;
                    if (type == 1 || type == 2) {
                        const vxPoint K = s.tangent * handle;
                        out.cubicTo(pt(prevCtrl), pt(W - K), pt(W));
                        out.cubicTo(pt(W + K), pt(Q), pt(Q));
                        prevCtrl = Q;
                    } else {
                        out.lineTo(pt(W));
                        out.lineTo(pt(Q));
                    }
                }
                pos += step;
                break;
            }
            case 6:
                if (sampleAt(child, L, pos, s)) {
                    const vxPoint A = s.point + s.normal() * (side * amp);
                    const vxPoint B = s.point - s.normal() * (side * amp);
                    if (pos != 0) {
                        out.lineTo(pt(A));
                        out.lineTo(pt(B));
                    } else if (closed) {
                        restartAt(A);
                        out.lineTo(pt(B));
                    } else {
                        out.lineTo(pt(B));
                    }
                }
                pos += step;
                side = -side;
                break;
            default:
                break;
            }
        }

        switch (type) {
        case 0:
            if (closed)
                out.cubicTo(pt(prevCtrl), pt(closeCtrl), pt(first));
            else
                out.cubicTo(pt(prevCtrl), pt(E), pt(E));
            break;
        case 3:
            out.lineTo(pt(closed ? first : E));
            break;
        case 6:
            if (!closed) {
                Sample s;
                if (sampleAt(child, L, L, s))
                    out.lineTo(pt(s.point + s.normal() * (side * amp)));
                out.lineTo(pt(E));
            }
            break;
        default:
            break;
        }
        if (closed)
            out.closeSubpath();
    }
}
