// Pictures keep display copies sized to the page, not to their files: a
// page of 100 photos of 12 megapixels each stays within 600 MB.
#include "lmdocument.h"
#include "lmimage.h"
#include "lmpage.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

double residentMB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0)
                             : 0;
}

// A 4000 x 3000 photo-like JPEG (gradients compress like a photo).
QString writePhoto(const QTemporaryDir& dir)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 4000, 3000);
    gradient.setColorAt(0, Qt::darkGreen);
    gradient.setColorAt(0.5, Qt::yellow);
    gradient.setColorAt(1, Qt::darkBlue);
    painter.fillRect(image.rect(), gradient);
    painter.end();
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    image.save(path, "JPG", 85);
    return path;
}

void BM_HundredTwelveMegapixelPhotos(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString photo = writePhoto(dir);
    for (auto _ : state) {
        const double before = residentMB();
        LMDocument document;
        LMPage* page = new LMPage(&document);
        document.addPage(page);
        double displayMB = 0;
        for (int i = 0; i < 100; ++i) {
            LMImage* picture = new LMImage();
            picture->setPage(page);
            picture->setID(page->uniqueID(false));
            page->addShape(picture);
            // Inserting a photo: decoded within the insert budget, then
            // given to the picture, which keeps its file and a display copy.
            QPixmap pixmap = LMImage::loadPixmapFromFile(photo, 4000000, 1.0);
            picture->setBitmap(pixmap, QStringLiteral("jpg"), photo, false);
            picture->reload(false);
            displayMB
                += double(picture->m_pixmap.width()) * picture->m_pixmap.height() * 4 / (1024.0 * 1024.0);
        }
        const double grown = residentMB() - before;
        state.counters["display_MB"] = displayMB;
        state.counters["resident_growth_MB"] = grown;
        if (grown > 600)
            state.SkipWithError("100 photos of 12 Mpx took more than 600 MB");
    }
}
BENCHMARK(BM_HundredTwelveMegapixelPhotos)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
