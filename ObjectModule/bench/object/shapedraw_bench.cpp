#include "lmdocument.h"
#include "lmpage.h"
#include "lmshape.h"
#include "lmtsshape.h"
#include "lmview.h"

#include "lmpathseglist.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

LMPathSegList* roundedBox(double w, double h)
{
    LMPathSegList* list = new LMPathSegList();
    list->moveTo(QPointF(0, 0));
    list->lineTo(QPointF(w, 0));
    list->lineTo(QPointF(w, h));
    list->lineTo(QPointF(0, h));
    list->m_closed = true;
    return list;
}

// 5,000 floating topics on a 100 x 50 grid over 4000 x 4000 page units,
// filled and outlined with rounded corners, no shadows.
void fillPage(LMPage* page, int count)
{
    for (int i = 0; i < count; ++i) {
        LMTSShape* topic = page->createObjectByType(kTypeFloating, -1, true)->objToTSShape();
        page->addShape(topic);
        const double w = 30;
        const double h = 20;
        topic->setWidth(w);
        topic->setHeight(h);
        topic->setLocPin(QPointF(20 + (i % 100) * 40, 20 + (i / 100) * 80));
        topic->updateTransform();
        topic->appendGeometry(roundedBox(w, h));
        topic->updateOutline(false);
        topic->text()->setHtml(QString());
        topic->m_format.fill.setSolidColor(LMColor(QColor(80 + i % 100, 140, 220)));
        topic->m_format.line.lineFill.setSolidColor(LMColor(QColor(40, 40, 40)));
        topic->m_format.line.weight = 1;
        topic->m_format.line.rounding = 4;
        topic->m_format.shadow.m_mode = 0;
    }
}

} // namespace

static void BM_DrawFiveThousandShapes(benchmark::State& state)
{
    LMView view;
    LMDocument document;
    document.setView(&view);
    LMPage* page = new LMPage(&document);
    document.addPage(page);
    fillPage(page, 5000);
    page->updateDZMat(kDrawScaleOne);
    QImage image(4000, 4000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        page->drawShapes(painter, kDrawScaleOne | kDrawNoShadow, 0);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 5000);
    document.clearPages();
}
BENCHMARK(BM_DrawFiveThousandShapes)->Unit(benchmark::kMillisecond);
