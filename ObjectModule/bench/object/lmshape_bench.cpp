#include "lmpage.h"
#include "lmtsconnector.h"
#include "lmtsshape.h"

#include "xmlparser.h"

#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

namespace {

// A map of about `shapes` shapes: topics in a tree five levels deep, each
// joined to its parent by a branch connector.
LMTSShape* buildMap(LMPage* page, int shapes)
{
    LMTSShape* central = page->addMainIdea();
    QVector<LMTSShape*> level { central };
    int made = 1;
    while (made < shapes) {
        QVector<LMTSShape*> next;
        for (LMTSShape* parent : level) {
            for (int i = 0; i < 4 && made < shapes; ++i) {
                LMTSShape* topic = page->createObjectByType(kTypeSubTopic, -1, true)->objToTSShape();
                page->addShape(topic);
                LMTSConnector* connector
                    = page->createObjectByType(kTypeTSConnector, -1, true)->objToTSConnector();
                page->addShape(connector);
                parent->addSubShape(topic, -1, true);
                topic->m_toSuperID = connector->getID();
                connector->m_superID = parent->getID();
                made += 2;
                next.append(topic);
            }
        }
        level = next;
    }
    return central;
}

QString savePage(LMPage* page)
{
    QString text;
    XmlStreamWriter writer(&text);
    writer.writeStartElement(QStringLiteral("Page"));
    page->saveTo(writer, 0);
    writer.writeEndElement();
    return text;
}

void BM_StreamSave5000Shapes(benchmark::State& state)
{
    LMPage* page = new LMPage(nullptr);
    page->addRef();
    buildMap(page, 5000);
    for (auto _ : state) {
        QString text = savePage(page);
        benchmark::DoNotOptimize(text);
    }
    page->release();
}
BENCHMARK(BM_StreamSave5000Shapes)->Unit(benchmark::kMillisecond);

void BM_StreamLoad5000Shapes(benchmark::State& state)
{
    LMPage* source = new LMPage(nullptr);
    source->addRef();
    buildMap(source, 5000);
    const QString text = savePage(source);
    source->release();
    for (auto _ : state) {
        LMPage* page = new LMPage(nullptr);
        page->addRef();
        LMPage::clearIDMaps();
        QXmlStreamReader reader(text);
        reader.readNextStartElement();
        page->build(reader, 0, QString());
        benchmark::DoNotOptimize(page->childCount());
        state.PauseTiming();
        page->release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StreamLoad5000Shapes)->Unit(benchmark::kMillisecond);

void BM_AllBranchShapesFromTheRoot(benchmark::State& state)
{
    LMPage* page = new LMPage(nullptr);
    page->addRef();
    LMTSShape* central = buildMap(page, 5000);
    for (auto _ : state) {
        QVector<LMShape*> branch;
        central->allBranchShapes(branch, false, false);
        benchmark::DoNotOptimize(branch.size());
    }
    page->release();
}
BENCHMARK(BM_AllBranchShapesFromTheRoot)->Unit(benchmark::kMillisecond);

} // namespace
