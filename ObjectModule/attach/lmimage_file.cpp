// Reading and writing picture files with bounded decoding.
#include "lmimage.h"

#include "runinglog.h"
#include "savefile.h"
#include "unitutil.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace {

void logRefusal(const QString& what, const QString& why)
{
    RuningLog::warning(RuningLog::formatLogMsg(QString(), QStringLiteral("LMImage::loadPixmap"), QString(),
        QStringLiteral("picture %1 not read: %2").arg(what, why)));
}

// The size that holds at most `budget` pixels with the proportions of
// `size`; `size` itself when it fits.
QSize budgetSize(const QSize& size, double budget)
{
    const double area = double(size.width()) * double(size.height());
    if (area <= budget)
        return size;
    const double ratio = double(size.width()) / double(size.height());
    const int height = std::max(1, int(std::lround(std::sqrt(budget / ratio))));
    const int width = std::max(1, int(std::lround(ratio * height)));
    return QSize(width, height);
}

// Decodes through `reader` once its header is known to fit: a picture whose
// size cannot be told before decoding, or that declares more than the
// decode ceiling, is refused, since decoding it could claim gigabytes.
QImage readBounded(QImageReader& reader, double budget, const QString& what)
{
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.isEmpty()) {
        if (reader.canRead())
            logRefusal(what, QStringLiteral("its size is not declared"));
        return QImage();
    }
    if (double(declared.width()) * double(declared.height()) > double(LMImage::kMaxDecodePixels)) {
        logRefusal(
            what, QStringLiteral("it declares %1 x %2 pixels").arg(declared.width()).arg(declared.height()));
        return QImage();
    }
    const QSize target = budgetSize(declared, budget);
    if (target != declared)
        reader.setScaledSize(target);
    QImage image;
    if (!reader.read(&image))
        return QImage();
    // A reader that ignored the scaled size hands back the full picture.
    const QSize fitted = budgetSize(image.size(), budget);
    if (fitted != image.size())
        image = image.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

double budgetOf(qint64 maxPixels, double scale)
{
    const double budget = double(maxPixels) * scale * scale;
    return std::isfinite(budget) ? std::max(1.0, budget) : double(LMImage::kMaxDecodePixels);
}

QPixmap toPixmap(const QImage& image)
{
    if (image.isNull())
        return QPixmap();
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(UnitUtil::s_pixelRatio);
    return pixmap;
}

} // namespace

QPixmap LMImage::loadPixmapFromFile(const QString& path, qint64 maxPixels, double scale)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return QPixmap();
    const double budget = budgetOf(maxPixels, scale);
    {
        QImageReader reader(path);
        const QImage image = readBounded(reader, budget, path);
        if (!image.isNull())
            return toPixmap(image);
    }
    // A file whose suffix does not match its content is decoded by content.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QPixmap();
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    return toPixmap(readBounded(reader, budget, path));
}

QPixmap LMImage::loadPixmapFromData(const QByteArray& bytes, qint64 maxPixels, double scale)
{
    if (bytes.isEmpty())
        return QPixmap();
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly))
        return QPixmap();
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return toPixmap(readBounded(reader, budgetOf(maxPixels, scale), QStringLiteral("data")));
}

bool LMImage::savePixmapToFile(const QPixmap& pixmap, const QString& path)
{
    if (pixmap.isNull() || path.isEmpty())
        return false;
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!pixmap.save(&buffer, format.isEmpty() ? "png" : format.constData()))
        return false;
    buffer.close();
    return saveWholeFile(path, bytes);
}

QPixmap LMImage::scalePixmap(const QPixmap& pixmap, qint64 maxArea)
{
    if (pixmap.isNull() || maxArea <= 0)
        return pixmap;
    const double area = double(pixmap.width()) * double(pixmap.height());
    if (area <= double(maxArea))
        return pixmap;
    const double ratio = double(pixmap.width()) / double(pixmap.height());
    const int height = std::max(1, int(std::sqrt(double(maxArea) / ratio)));
    const int width = std::max(1, int(ratio * height));
    QPixmap scaled = pixmap.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(pixmap.devicePixelRatio());
    return scaled;
}

QString LMImage::suffixToFormat(const QString& suffix)
{
    const QString lower = suffix.toLower();
    if (lower.isEmpty())
        return QStringLiteral("PNG");
    if (lower == QLatin1String("jpeg") || lower == QLatin1String("jpg"))
        return QStringLiteral("JPG");
    return lower.toUpper();
}
