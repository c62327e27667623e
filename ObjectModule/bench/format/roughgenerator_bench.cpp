// The hand-drawn batch: how long the GUI thread is held when 2,000 shapes
// are queued, how long until every path is ready, and what a cache hit costs.
#include "hand_drawn.h"
#include "lmdocument.h"
#include "lmpage.h"
#include "lmshape.h"
#include "lmtsshape.h"

#include "lmpathseglist.h"

#include <QCoreApplication>
#include <QThread>
#include <mutex>

#include <benchmark/benchmark.h>

namespace {

constexpr int kShapes = 2000;

LMPathSegList* box(double w, double h)
{
    LMPathSegList* list = new LMPathSegList();
    list->moveTo(QPointF(0, 0));
    list->lineTo(QPointF(w, 0));
    list->lineTo(QPointF(w, h));
    list->lineTo(QPointF(0, h));
    list->m_closed = true;
    return list;
}

// 2,000 topics of 40 different sizes in the five fill kinds, so that the
// batch computes many distinct paths.
struct SketchedPage
{
    SketchedPage()
        : page(new LMPage(&document))
    {
        document.addPage(page);
        for (int i = 0; i < kShapes; ++i) {
            LMTSShape* topic = page->createObjectByType(kTypeFloating, -1, true)->objToTSShape();
            page->addShape(topic);
            const double w = 60 + (i % 40) * 2;
            const double h = 30 + (i % 7);
            topic->setWidth(w);
            topic->setHeight(h);
            topic->setLocPin(QPointF(40 + (i % 50) * 120, 40 + (i / 50) * 60));
            topic->updateTransform();
            topic->appendGeometry(box(w, h));
            topic->updateOutline(false);
            topic->text()->setHtml(QString());
            topic->m_format.fill.setSolidColor(LMColor(QColor(80, 140, 220)));
            topic->m_format.handDrawn.m_style = 1 + i % 5;
            topic->m_format.handDrawn.m_gap = 4;
            topic->m_format.handDrawn.m_width = 2;
            topic->m_format.handDrawn.m_angle = 45;
            shapes.append(topic);
        }
    }
    ~SketchedPage()
    {
        RoughGenerator::waitForPool();
        document.clearPages();
    }

    // What the view's hand-drawn command does before it starts the batch.
    void queue()
    {
        RoughGenerator::s_needRoughShape.clear();
        for (LMShape* shape : qAsConst(shapes))
            shape->getHandDrawnPath();
    }

    LMDocument document;
    LMPage* page;
    QVector<LMShape*> shapes;
};

void clearPathCache()
{
    const std::lock_guard<std::mutex> lock(LMShape::s_handDrawnCacheMutex);
    RoughGenerator::s_RoughPathCache.clear();
}

// Waits for the batch without waitForDone(), which also ends the pool's
// threads: a running program keeps them between batches.
void finish()
{
    while (RoughGenerator::instance()->activeTasks() > 0)
        QThread::usleep(200);
    QCoreApplication::processEvents();
}

// Aim: under 5 ms from the command's start until the GUI thread is free.
void BM_QueueTwoThousandShapes(benchmark::State& state)
{
    SketchedPage scene;
    RoughGenerator* generator = RoughGenerator::instance();
    for (auto _ : state) {
        state.PauseTiming();
        finish();
        clearPathCache();
        state.ResumeTiming();
        scene.queue();
        generator->doThread(false);
    }
    finish();
    state.counters["queued"] = RoughGenerator::s_needRoughShape.size();
}
BENCHMARK(BM_QueueTwoThousandShapes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two halves of the above: the shapes looking themselves up and
// queueing, and the start of the batch with its copies.
void BM_QueueLookupsOnly(benchmark::State& state)
{
    SketchedPage scene;
    clearPathCache();
    for (auto _ : state)
        scene.queue();
}
BENCHMARK(BM_QueueLookupsOnly)->Unit(benchmark::kMillisecond);

void BM_StartBatchOnly(benchmark::State& state)
{
    SketchedPage scene;
    RoughGenerator* generator = RoughGenerator::instance();
    for (auto _ : state) {
        state.PauseTiming();
        finish();
        clearPathCache();
        scene.queue();
        state.ResumeTiming();
        generator->doThread(false);
    }
    finish();
}
BENCHMARK(BM_StartBatchOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// Aim: under 2 s until every one of the 2,000 paths is on its shape.
void BM_AllPathsReady(benchmark::State& state)
{
    SketchedPage scene;
    RoughGenerator* generator = RoughGenerator::instance();
    for (auto _ : state) {
        state.PauseTiming();
        finish();
        clearPathCache();
        for (LMShape* shape : qAsConst(scene.shapes))
            shape->setHandDrawnPath(QPainterPath());
        state.ResumeTiming();
        scene.queue();
        generator->doThread(false);
        finish();
    }
    int ready = 0;
    for (LMShape* shape : qAsConst(scene.shapes))
        ready += shape->handDrawnPath().isEmpty() ? 0 : 1;
    state.counters["ready"] = ready;
}
BENCHMARK(BM_AllPathsReady)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Aim: under 5 microseconds for a shape whose path is in the cache.
void BM_CacheHit(benchmark::State& state)
{
    SketchedPage scene;
    LMShape* shape = scene.shapes.first();
    shape->getHandDrawnPathRealTime();
    for (auto _ : state) {
        RoughGenerator::s_needRoughShape.clear();
        shape->getHandDrawnPath();
    }
    state.counters["missed"] = RoughGenerator::s_needRoughShape.size();
}
BENCHMARK(BM_CacheHit)->Unit(benchmark::kMicrosecond);

} // namespace
