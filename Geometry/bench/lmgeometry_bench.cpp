#include "colorutil.h"
#include "gaussianblur.h"
#include "lmcolor.h"
#include "lmpathseglist.h"
#include "md5.h"

#include <lmpath.h>
#include <xmlparser.h>

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <vector>

// The blur's cost must not grow with the radius: a shadow of radius 250
// costs what one of radius 5 does.
static void BM_BlurImage_1024(benchmark::State& state)
{
    QImage image(1024, 1024, QImage::Format_ARGB32);
    QRandomGenerator random(1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate());
    const unsigned radius = unsigned(state.range(0));
    for (auto _ : state) {
        QImage copy = image.copy();
        GaussianBlur::blurImage(copy, radius, 5);
        benchmark::DoNotOptimize(copy.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 1024 * 1024);
}
BENCHMARK(BM_BlurImage_1024)->Arg(5)->Arg(50)->Arg(250)->Unit(benchmark::kMillisecond);

namespace {
// An outline of many segments, as a large imported drawing has.
void fillOutline(LMPathSegList& list, int segments)
{
    list.moveTo(QPointF(0, 0));
    for (int i = 1; i < segments; ++i) {
        const double t = i * 0.01;
        if (i % 3 == 0)
            list.curveTo(QPointF(t, t + 1), QPointF(t + 2, t), QPointF(t + 3, t + 3));
        else
            list.lineTo(QPointF(t * 7, t * 3));
    }
    list.m_closed = true;
}

QByteArray streamed(const LMPathSegList& list)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    XmlStreamWriter writer(&buffer);
    list.saveTo(writer);
    return bytes;
}
} // namespace

static void BM_GeometrySave_10k(benchmark::State& state)
{
    LMPathSegList list;
    fillOutline(list, 10000);
    for (auto _ : state)
        benchmark::DoNotOptimize(streamed(list).size());
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_GeometrySave_10k)->Unit(benchmark::kMillisecond);

static void BM_GeometryParse_10k(benchmark::State& state)
{
    LMPathSegList source;
    fillOutline(source, 10000);
    const QByteArray bytes = streamed(source);
    for (auto _ : state) {
        LMPathSegList list;
        QXmlStreamReader reader(bytes);
        reader.readNextStartElement();
        list.parse(reader, 1);
        benchmark::DoNotOptimize(list.m_pathSegs.size());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_GeometryParse_10k)->Unit(benchmark::kMillisecond);

static void BM_GeometryResolveAndPath_10k(benchmark::State& state)
{
    LMPathSegList list;
    fillOutline(list, 10000);
    for (auto _ : state) {
        list.updateValue(640, 480);
        LMPath path;
        list.toPath(path);
        benchmark::DoNotOptimize(path.m_elements.size());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_GeometryResolveAndPath_10k)->Unit(benchmark::kMillisecond);

static void BM_GeometryUndoRoundTrip_10k(benchmark::State& state)
{
    LMPathSegList list;
    fillOutline(list, 10000);
    for (auto _ : state) {
        QVector<int> ints;
        QVector<double> doubles;
        list.toUndoValue(ints, doubles);
        LMPathSegList restored;
        int intPos = 0;
        int doublePos = 0;
        restored.fromUndoValue(ints, doubles, intPos, doublePos, list.m_pathSegs.size());
        benchmark::DoNotOptimize(restored.m_pathSegs.size());
    }
}
BENCHMARK(BM_GeometryUndoRoundTrip_10k)->Unit(benchmark::kMillisecond);

// A theme switch re-derives every themed colour of a large map.
static void BM_ColourTintShade_100k(benchmark::State& state)
{
    std::vector<LMColor> colours(100000);
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i].setTint(int(i % 200) - 100);
    for (auto _ : state) {
        for (LMColor& c : colours)
            c.setRefColor(QColor(40, 120, 200), -1);
        benchmark::DoNotOptimize(colours.back().m_color.rgba());
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_ColourTintShade_100k)->Unit(benchmark::kMillisecond);

static void BM_MD5_16MiB(benchmark::State& state)
{
    const std::vector<unsigned char> data(16 << 20, 0x5A);
    for (auto _ : state) {
        MD5 md5(data.data(), data.size());
        benchmark::DoNotOptimize(md5.digest());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(data.size()));
}
BENCHMARK(BM_MD5_16MiB)->Unit(benchmark::kMillisecond);
