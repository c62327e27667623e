#include "documentfolder.h"
#include "lmzipex.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_ZipDocumentFolder30MB(benchmark::State& state)
{
    QTemporaryDir dir;
    tessaly::bench::makeDocumentFolder(dir.path() + QStringLiteral("/doc"));
    const QString archive = dir.path() + QStringLiteral("/doc.lmtx");
    for (auto _ : state) {
        if (!LMZipEx::zip(archive, dir.path() + QStringLiteral("/doc")))
            state.SkipWithError("zip failed");
    }
}
BENCHMARK(BM_ZipDocumentFolder30MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_UnzipDocument30MB(benchmark::State& state)
{
    QTemporaryDir dir;
    tessaly::bench::makeDocumentFolder(dir.path() + QStringLiteral("/doc"));
    const QString archive = dir.path() + QStringLiteral("/doc.lmtx");
    if (!LMZipEx::zip(archive, dir.path() + QStringLiteral("/doc")))
        state.SkipWithError("zip failed");
    int round = 0;
    for (auto _ : state) {
        QString destination = dir.path() + QStringLiteral("/out%1").arg(round++);
        if (!LMZipEx::unzip(archive, destination))
            state.SkipWithError("unzip failed");
    }
}
BENCHMARK(BM_UnzipDocument30MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
