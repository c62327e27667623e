// Sizing and painting topic texts: a map of 5,000 topics measures all its
// texts when it opens, and paints every label on each repaint.
#include "lmdocument.h"
#include "lmflags.h"
#include "lmpage.h"
#include "lmtext.h"
#include "lmtsshape.h"
#include "lmview.h"

#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {
constexpr int kTopics = 5000;

const char* const kWords[] = { "plan", "budget", "review", "launch", "design", "market", "team", "schedule",
    "risk", "goal", "research", "customer", "feedback", "release", "quality", "support" };

// The HTML of a label of one to three lines, as the text editor writes it.
QString labelHtml(int i)
{
    QString plain;
    const int lines = 1 + i % 3;
    for (int line = 0; line < lines; ++line) {
        if (line > 0)
            plain += QLatin1Char('\n');
        const int words = 1 + (i + line) % 4;
        for (int w = 0; w < words; ++w) {
            if (w > 0)
                plain += QLatin1Char(' ');
            plain += QLatin1String(kWords[(i * 7 + line * 3 + w) % 16]);
        }
    }
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    document.setPlainText(plain);
    return document.toHtml();
}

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
            topic->setWidth(140);
            topic->setHeight(60);
            topic->setLocPin(QPointF(80 + (i % 50) * 160, 40 + (i / 50) * 80));
            topic->updateTransform();
            LMText* text = topic->text();
            text->m_textFormat.reset();
            text->m_textFormat.m_charFmt.setFontFamily(QStringLiteral("DejaVu Sans"));
            text->m_textFormat.m_charFmt.setFontPointSize(12);
            text->m_boxWidth.m_value = 140;
            text->m_boxHeight.m_value = 60;
            text->setHtml(labelHtml(i));
            texts.append(text);
        }
    }
    ~Map() { document.clearPages(); }

    LMView view;
    LMDocument document;
    LMPage* page;
    QVector<LMText*> texts;
};
} // namespace

static void BM_SizeFiveThousandTopicTexts(benchmark::State& state)
{
    Map map;
    for (auto _ : state) {
        for (LMText* text : map.texts)
            text->calcEditSize(true);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_SizeFiveThousandTopicTexts)->Unit(benchmark::kMillisecond);

static void BM_PaintFiveThousandLabels(benchmark::State& state)
{
    Map map;
    for (LMText* text : map.texts)
        text->calcEditSize(true);
    // The whole map at zoom 1; the picture is drawn over and over, as
    // clearing it would cost more than the labels.
    QImage image(8000, 8000, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    for (auto _ : state) {
        QPainter painter(&image);
        for (LMText* text : map.texts)
            text->draw(painter, kDrawOnScreen);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_PaintFiveThousandLabels)->Unit(benchmark::kMillisecond);
