#include "documentfolder.h"
#include "lmzip.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// Saving a 30 MB document: the folder packed into the document file.
static void BM_LMZipZip_Document30MB(benchmark::State& state)
{
    QTemporaryDir dir;
    tessaly::bench::makeDocumentFolder(dir.path() + QStringLiteral("/doc"));
    const QString archive = dir.path() + QStringLiteral("/doc.lmtx");
    for (auto _ : state) {
        if (LMZip().zip(archive, QDir(dir.path() + QStringLiteral("/doc"))) != 0)
            state.SkipWithError("zip failed");
    }
}
BENCHMARK(BM_LMZipZip_Document30MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Opening it: the document file unpacked into a fresh folder.
static void BM_LMZipUnzip_Document30MB(benchmark::State& state)
{
    QTemporaryDir dir;
    tessaly::bench::makeDocumentFolder(dir.path() + QStringLiteral("/doc"));
    const QString archive = dir.path() + QStringLiteral("/doc.lmtx");
    if (LMZip().zip(archive, QDir(dir.path() + QStringLiteral("/doc"))) != 0)
        state.SkipWithError("zip failed");
    int round = 0;
    for (auto _ : state) {
        const QString destination = dir.path() + QStringLiteral("/open%1").arg(round++);
        if (!LMZip().unZip(archive, destination))
            state.SkipWithError("unzip failed");
    }
}
BENCHMARK(BM_LMZipUnzip_Document30MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
