#include "lmpath.h"
#include "vxcurve.h"
#include "vxcurvelocation.h"
#include "vxpath.h"
#include "xpath.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A wavy closed outline of `curves` cubic curves around a circle.
LMPath wavyOutline(int curves)
{
    LMPath path;
    const double r = 400;
    path.moveTo(QPointF(r, 0));
    for (int i = 0; i < curves; ++i) {
        const double a0 = 2 * M_PI * i / curves;
        const double a1 = 2 * M_PI * (i + 1) / curves;
        const double bulge = (i % 2 ? 1.05 : 0.95) * r;
        path.cubicTo(QPointF(bulge * std::cos(a0 + (a1 - a0) / 3), bulge * std::sin(a0 + (a1 - a0) / 3)),
                     QPointF(bulge * std::cos(a1 - (a1 - a0) / 3), bulge * std::sin(a1 - (a1 - a0) / 3)),
                     QPointF(r * std::cos(a1), r * std::sin(a1)));
    }
    path.closeSubpath();
    return path;
}

void BM_LMPathBuild500(benchmark::State& state)
{
    for (auto _ : state) {
        LMPath p = wavyOutline(500);
        benchmark::DoNotOptimize(p.m_elements.data());
    }
}
BENCHMARK(BM_LMPathBuild500);

void BM_LMPathToPainterPath500(benchmark::State& state)
{
    const LMPath p = wavyOutline(500);
    QPainterPath out;
    for (auto _ : state) {
        p.toPainterPath(out);
        benchmark::DoNotOptimize(out.elementCount());
    }
}
BENCHMARK(BM_LMPathToPainterPath500);

void BM_LMPathReverse500(benchmark::State& state)
{
    LMPath p = wavyOutline(500);
    for (auto _ : state) {
        p.reverse();
        benchmark::DoNotOptimize(p.m_elements.data());
    }
}
BENCHMARK(BM_LMPathReverse500);

// Measuring the 500-curve outline from scratch: every cached length is
// dropped before each measurement.
void BM_PathLength500(benchmark::State& state)
{
    LMPath outline = wavyOutline(500);
    XPath compound;
    outline.toXPath(compound, 0);
    vxPath* path = compound.getFirstChild();
    const QList<vxCurve*> curves = path->getCurves();
    for (auto _ : state) {
        path->_clearCaches();
        for (vxCurve* curve : curves)
            curve->_changed();
        benchmark::DoNotOptimize(path->getLength());
    }
}
BENCHMARK(BM_PathLength500);

// One location per character of a long text along the outline: the path's
// length is cached, every call walks the curves and solves for a time.
void BM_PathLocationAt500(benchmark::State& state)
{
    LMPath outline = wavyOutline(500);
    XPath compound;
    outline.toXPath(compound, 0);
    vxPath* path = compound.getFirstChild();
    const double length = path->getLength();
    const int samples = 200;
    for (auto _ : state) {
        for (int i = 0; i < samples; ++i) {
            vxCurveLocation* location = path->getLocationAt(length * (i + 0.5) / samples);
            benchmark::DoNotOptimize(location->getPoint());
            location->release();
        }
    }
    state.SetItemsProcessed(state.iterations() * samples);
}
BENCHMARK(BM_PathLocationAt500);

void BM_PathStrokeBounds500(benchmark::State& state)
{
    LMPath outline = wavyOutline(500);
    XPath compound;
    outline.toXPath(compound, 0);
    vxPath* path = compound.getFirstChild();
    vxBoundOpt options;
    options.stroke = true;
    vxStyle style;
    style.strokeWidth = 3;
    style.join = vxJoinMiter;
    for (auto _ : state)
        benchmark::DoNotOptimize(path->getBounds(options, style, nullptr));
}
BENCHMARK(BM_PathStrokeBounds500);

void BM_LMPathToXPathRoundTrip500(benchmark::State& state)
{
    const LMPath outline = wavyOutline(500);
    for (auto _ : state) {
        LMPath copy = outline;
        XPath compound;
        copy.toXPath(compound, 0);
        copy.m_elements.resize(0);
        copy.fromXPath(compound, 0, -1);
        benchmark::DoNotOptimize(copy.m_elements.data());
    }
}
BENCHMARK(BM_LMPathToXPathRoundTrip500);

// Topic outlines on a large map: 10,000 rectangles rounded one by one
// (aim: under 150 ms for all of them).
void BM_CornerRound10000Rects(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            LMPath p;
            p.addRect(QRectF(i % 100 * 130, i / 100 * 60, 120, 50));
            p.setCornerRound(10);
            benchmark::DoNotOptimize(p.m_elements.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_CornerRound10000Rects)->Unit(benchmark::kMillisecond);

// A relationship line with heads at both ends, on the copy that is drawn
// (aim: 20 µs each).
void BM_SetLineHeadCubic(benchmark::State& state)
{
    LMPath connector;
    connector.moveTo(QPointF(0, 0));
    connector.cubicTo(QPointF(120, -40), QPointF(180, 160), QPointF(300, 100));
    for (auto _ : state) {
        LMPath copy = connector;
        benchmark::DoNotOptimize(copy.setLineHead(12, 12));
        benchmark::DoNotOptimize(copy.m_elements.data());
    }
}
BENCHMARK(BM_SetLineHeadCubic)->Unit(benchmark::kMicrosecond);

// Hit testing a rounded topic outline with 100,000 points spread over and
// around it (aim: under 200 ms).
void BM_Contains100000(benchmark::State& state)
{
    LMPath outline;
    outline.addRect(QRectF(0, 0, 200, 100));
    outline.setCornerRound(20);
    XPath compound;
    outline.toXPath(compound, 0);
    const vxStyle style;
    QVector<vxPoint> points;
    points.reserve(100000);
    for (qint64 i = 0; i < 100000; ++i)
        points.append(vxPoint(-20 + double(i * 7919 % 24000) / 100.0,
                              -20 + double(i * 104729 % 14000) / 100.0));
    for (auto _ : state) {
        int inside = 0;
        for (const vxPoint& p : points)
            inside += compound.contains(p, style);
        benchmark::DoNotOptimize(inside);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_Contains100000)->Unit(benchmark::kMillisecond);

LMPath roundedRect(double x, double y, double w, double h, double r)
{
    LMPath p;
    p.addRect(QRectF(x, y, w, h));
    p.setCornerRound(r);
    return p;
}

// A connector meeting a rounded topic outline (aim: 30 µs).
void BM_CrossPointsConnectorRoundedRect(benchmark::State& state)
{
    LMPath shape = roundedRect(0, 0, 200, 100, 20);
    LMPath connector;
    connector.moveTo(QPointF(100, 50));
    connector.cubicTo(QPointF(200, 50), QPointF(250, 150), QPointF(350, 150));
    for (auto _ : state) {
        LMPath copy = connector;
        benchmark::DoNotOptimize(copy.crossPoints(shape));
    }
}
BENCHMARK(BM_CrossPointsConnectorRoundedRect)->Unit(benchmark::kMicrosecond);

// Two overlapping rounded topic outlines merged into one (aim: 300 µs).
void BM_UniteRoundedRects(benchmark::State& state)
{
    const LMPath a = roundedRect(0, 0, 200, 100, 20);
    LMPath b = roundedRect(120, 60, 200, 100, 20);
    for (auto _ : state) {
        LMPath copy = a;
        copy.unite(b);
        benchmark::DoNotOptimize(copy.m_elements.data());
    }
}
BENCHMARK(BM_UniteRoundedRects)->Unit(benchmark::kMicrosecond);

// One self-crossing curve outline drawn seven times over (112 elements on a
// 25-unit grid): dozens of locations meet at every crossing, and each is
// linked into the chain of its place.
LMPath outlineDrawnSevenTimes()
{
    static const double once[][3] = { { 0, 80.641217044356608, -191.85358000511783 },
        { 2, -193.27020502622514, -108.39508118800289 }, { 3, 150, 50 }, { 3, 197.8408797583931, 51.062998223634935 },
        { 2, 125, 175 }, { 3, 100, 85.771722637645325 }, { 3, 25, 25 }, { 2, -34.181440117328805, 125 },
        { 3, 200, -35.089799717999313 }, { 3, -68.842207398553768, 50 }, { 1, 150, 75 },
        { 2, 139.58542091989858, -17.395939982680488 }, { 3, 179.40710712314569, 149.10255393973415 },
        { 3, 50, 50 }, { 1, 80.641217044356608, -191.85358000511783 }, { 4, 80.641217044356608, -191.85358000511783 } };
    LMPath outline;
    for (int copy = 0; copy < 7; ++copy) {
        for (const auto& row : once) {
            LMPath::LMElement e;
            e.type = int(row[0]);
            e.x = row[1];
            e.y = row[2];
            outline.m_elements.append(e);
        }
    }
    return outline;
}

void BM_ResolveCrossingsOutlineDrawnSevenTimes(benchmark::State& state)
{
    const LMPath outline = outlineDrawnSevenTimes();
    for (auto _ : state) {
        XPath compound;
        LMPath copy = outline;
        copy.toXPath(compound, 0);
        compound.resolveCrossings();
        benchmark::DoNotOptimize(compound.m_children.size());
    }
}
BENCHMARK(BM_ResolveCrossingsOutlineDrawnSevenTimes)->Unit(benchmark::kMillisecond);

void BM_UniteOutlineDrawnSevenTimes(benchmark::State& state)
{
    const LMPath outline = outlineDrawnSevenTimes();
    LMPath square;
    square.addRect(QRectF(0, 0, 100, 100));
    for (auto _ : state) {
        LMPath copy = outline;
        copy.unite(square);
        benchmark::DoNotOptimize(copy.m_elements.data());
    }
}
BENCHMARK(BM_UniteOutlineDrawnSevenTimes)->Unit(benchmark::kMillisecond);

} // namespace
