// Flattening: curves halved until their pieces are flat enough to be
// replaced by straight lines.

#include "vxpathit.h"

#include "vxcurve.h"
#include "vxpath.h"
#include "vxsegment.h"
#include "xpath.h"

#include <cmath>

vxPathIt::vxPathIt(vxPath* path, double flatness, int maxRecursion, bool ignoreStraight, vxMatrix* matrix)
{
    // Without a positive bound every piece would be split for ever.
    const double minSpan = maxRecursion > 0 ? 1.0 / maxRecursion : 1.0;
    if (!path)
        return;
    const QList<vxSegment*>& segments = path->m_segments;
    const int count = segments.size();
    auto add = [&](const vxSegment* s1, const vxSegment* s2) {
        const QVector<double> values = vxCurve::getValues(s1, s2, matrix);
        curves.append(values);
        if (s1 && s2)
            computeParts(values, s1->m_index, 0, 1, flatness, minSpan, ignoreStraight);
    };
    for (int k = 0; k + 1 < count; ++k)
        add(segments[k], segments[k + 1]);
    if (path->isClosed() && count > 0)
        add(count > 1 ? segments[count - 1] : nullptr, segments[0]);
    index = 0;
}

vxPathIt::~vxPathIt() = default;

void vxPathIt::computeParts(QVector<double> values, int curveIndex, double minT, double maxT, double flatness,
    double minSpan, bool ignoreStraight)
{
    if (values.size() < 8)
        return;
    if (maxT - minT > minSpan
        && !((ignoreStraight && vxCurve::isStraight(values)) || vxCurve::isFlatEnough(values, flatness))) {
        const QVector<QVector<double>> halves = vxCurve::subdivide(values, 0.5);
        const double mid = (minT + maxT) * 0.5;
        computeParts(halves[0], curveIndex, minT, mid, flatness, minSpan, ignoreStraight);
        computeParts(halves[1], curveIndex, mid, maxT, flatness, minSpan, ignoreStraight);
        return;
    }
    const double dx = values[6] - values[0], dy = values[7] - values[1];
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d > 0) {
        length += d;
        part p;
        p.offset = length;
        p.curve = values;
        p.index = curveIndex;
        p.time = maxT;
        parts.append(p);
    }
}

void vxPath::flatten(double flatness)
{
    const vxPathIt it(this, flatness, 256, true, nullptr);
    QList<vxSegment*> segments;
    for (const vxPathIt::part& p : it.parts)
        segments.append(new vxSegment(p.curve[0], p.curve[1]));
    if (!m_closed && !it.parts.isEmpty()) {
        const QVector<double>& last = it.parts.last().curve;
        segments.append(new vxSegment(last[6], last[7]));
    }
    setSegments(segments);
}

void XPath::flatten(double flatness)
{
    for (vxPath* child : m_children)
        child->flatten(flatness);
}
