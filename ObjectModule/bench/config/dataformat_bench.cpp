#include "dataformat.h"

#include <benchmark/benchmark.h>

// One million numbers per iteration, as the Gantt chart and the SVG export
// format them: grouped with two decimals, plain with one, and rounded whole.
static void BM_FormatOneMillionNumbers(benchmark::State& state)
{
    for (auto _ : state) {
        qint64 length = 0;
        for (int i = 0; i < 1000000; ++i) {
            const double value = (i - 500000) * 37.0625;
            const int kind = i % 3;
            const QString text = kind == 0 ? DataFormat::formatNumber(value, 3, 2, 1)
                : kind == 1                ? DataFormat::formatNumber(value, 0, 1, 1)
                                           : DataFormat::formatNumber(value, 3, 0, 3);
            length += text.size();
        }
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_FormatOneMillionNumbers)->Unit(benchmark::kMillisecond);

static void BM_NumberToStringByPicture(benchmark::State& state)
{
    const QString picture = QStringLiteral("\"$\" #,###0.00");
    double value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DataFormat::numberToString(value, picture, DataFormat::dtCurrency));
        value += 1.25;
    }
}
BENCHMARK(BM_NumberToStringByPicture);

static void BM_ParseLength(benchmark::State& state)
{
    const QString text = QStringLiteral("5' 3 1/2\"");
    for (auto _ : state)
        benchmark::DoNotOptimize(DataFormat::numberFromString(text, QString(), DataFormat::dtFraction));
}
BENCHMARK(BM_ParseLength);
