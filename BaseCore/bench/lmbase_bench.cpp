#include "lmfilepathmanager.h"
#include "lmquarkmanager.h"
#include "xmlparser.h"

#include <QBuffer>
#include <QFile>
#include <QStringList>

#include <benchmark/benchmark.h>

// One million name-to-number lookups over the whole table, as the model's
// readers do for every element they meet.
static void BM_QuarkFromString_1M(benchmark::State& state)
{
    QStringList names;
    for (int i = 1; i <= 530; ++i)
        names << QuarkManager::quarkToString(i);
    names << QStringLiteral("NotAName") << QStringLiteral("page");
    for (auto _ : state) {
        unsigned sum = 0;
        for (int i = 0; i < 1000000; ++i)
            sum += QuarkManager::quarkFromString(names.at(i % names.size()));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_QuarkFromString_1M)->Unit(benchmark::kMillisecond);

namespace {
void writeValues(QIODevice* device)
{
    XmlStreamWriter writer(device);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("Page"));
    const QString width = QStringLiteral("Width");
    for (int i = 0; i < 200000; ++i) {
        switch (i % 4) {
        case 0: writer.writeSimNodeAttribute(width, i * 0.37); break;
        case 1: writer.writeSimNodeAttribute(width, i); break;
        case 2: writer.writeSimNodeAttribute(width, (i & 8) != 0); break;
        default: writer.writeSimNodeAttribute(width, QStringLiteral("value text")); break;
        }
    }
    writer.writeEndElement();
    writer.writeEndDocument();
}
} // namespace

// 200,000 value elements through the streaming writer into a file, as a
// large page save does.
static void BM_XmlStreamWriter_200kValues(benchmark::State& state)
{
    const QString path = LMFilePathManager::templatePathName(QStringLiteral(".xml"));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        writeValues(&file);
        file.close();
    }
    QFile::remove(path);
}
BENCHMARK(BM_XmlStreamWriter_200kValues)->Unit(benchmark::kMillisecond);

// The same into memory, as the clipboard copy does.
static void BM_XmlStreamWriter_200kValuesToBuffer(benchmark::State& state)
{
    for (auto _ : state) {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        writeValues(&buffer);
        benchmark::DoNotOptimize(out.size());
    }
}
BENCHMARK(BM_XmlStreamWriter_200kValuesToBuffer)->Unit(benchmark::kMillisecond);
