#include "lmpath.h"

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

} // namespace
