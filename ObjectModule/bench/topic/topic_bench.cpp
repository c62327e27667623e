// Laying out topics: a map of 5,000 topics sizes every topic around its
// measured text when it opens and after a theme change.
#include "lmdocument.h"
#include "lmflags.h"
#include "lmpage.h"
#include "lmtext.h"
#include "lmtsshape.h"
#include "lmview.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int kTopics = 5000;

const char* const kLabels[] = { "plan", "budget review", "launch the design", "market", "team schedule",
    "risk and goal", "customer research", "release quality support" };

struct Map
{
    Map()
        : page(new LMPage(&document))
    {
        document.setView(&view);
        document.addPage(page);
        view.setActivePage(page);
        for (int i = 0; i < kTopics; ++i) {
            LMTSShape* topic = page->createObjectByType(kTypeFloating, -1, true)->objToTSShape();
            page->addShape(topic);
            topic->setLocPin(QPointF(80 + (i % 50) * 160, 40 + (i / 50) * 80));
            topic->updateTransform();
            LMText* text = topic->text();
            text->setHtml(QStringLiteral("<p><span style=\"font-family:'DejaVu Sans'; font-size:12pt;\">%1</span></p>")
                              .arg(QLatin1String(kLabels[i % 8])));
            text->calcEditSize(true);
            topics.append(topic);
        }
    }
    ~Map() { document.clearPages(); }

    LMView view;
    LMDocument document;
    LMPage* page;
    QVector<LMTSShape*> topics;
};
} // namespace

static void BM_LayOutFiveThousandTopics(benchmark::State& state)
{
    Map map;
    for (auto _ : state) {
        for (LMTSShape* topic : map.topics)
            topic->calcLayout();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_LayOutFiveThousandTopics)->Unit(benchmark::kMillisecond);
