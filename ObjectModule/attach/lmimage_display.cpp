// Sizing, loading and drawing the display copy of a picture.
#include "lmimage.h"

#include "lmdocument.h"
#include "lmpage.h"
#include "lmpath.h"
#include "lmtable.h"
#include "lmtsshape.h"
#include "unitutil.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Pixel counts from a picture's box or budget. A damaged file can give a box
// that is not finite or beyond int; such values round to 0 or to a large
// bound instead of overflowing.
int toPixels(double v)
{
    return std::isfinite(v) ? qRound(std::clamp(v, -1.0e9, 1.0e9)) : 0;
}

// Widths times heights of picture headers overflow 32 bits (a 50,000 x
// 50,000 header is 2.5e9), so every area here is 64-bit.
qint64 areaOf(const QSize& size)
{
    return qint64(size.width()) * qint64(size.height());
}

QSize reduceToArea(const QSize& size, double area)
{
    if (size.width() <= 0 || size.height() <= 0)
        return QSize(0, 0);
    const double ratio = double(size.width()) / double(size.height());
    const double h = std::sqrt(area / ratio);
    return QSize(qRound(ratio * h), qRound(h));
}

double zoomOf(const LMPage* page)
{
    return page ? page->m_zoom : 1.0;
}

double drawingScaleOf(const LMPage* page)
{
    return page ? page->drawScale : 1.0;
}

QPixmap scaledCopy(const QPixmap& pixmap, const QSize& size)
{
    if (pixmap.isNull() || size.isEmpty() || pixmap.size() == size)
        return pixmap;
    QPixmap scaled = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(pixmap.devicePixelRatio());
    return scaled;
}

} // namespace

QSize LMImage::fitToMaxDimensions(const QSize& size, qint64 budget, double scale)
{
    if (size.width() <= 0 || size.height() <= 0)
        return QSize(0, 0);
    const double w = size.width();
    const double h = size.height();
    if (qint64(w * h / (scale * scale)) >= budget) {
        const double ratio = w / h;
        const double fitted = scale * std::sqrt(double(budget) / ratio);
        return QSize(qRound(ratio * fitted), qRound(fitted));
    }
    return size;
}

QSize LMImage::calculateDisplaySize(const QSize& size, qint64 budget)
{
    return fitToMaxDimensions(size, budget, UnitUtil::dpiAndPixel());
}

QSize LMImage::calibrateBigImageSize(const QSize& size, int bigCount, bool* big)
{
    const qint64 area = areaOf(size);
    qint64 bigFrom = 1000001;
    qint64 reduceFrom = -1;
    double reduceTo = 0;
    if (bigCount >= 250) {
        bigFrom = 320001;
        reduceFrom = 320001;
        reduceTo = 320000;
    } else if (bigCount >= 100) {
        bigFrom = 240001;
        reduceFrom = 600001;
        reduceTo = 600000;
    } else if (bigCount >= 10) {
        bigFrom = 500001;
        reduceFrom = 1000001;
        reduceTo = 1000000;
    }
    if (big)
        *big = area >= bigFrom;
    if (reduceFrom > 0 && area >= reduceFrom)
        return reduceToArea(size, reduceTo);
    return size;
}

QSize LMImage::calculateOptimalDisplayPixmapSize(const QSize& fileSize, const QSize& displaySize)
{
    const qint64 a = areaOf(fileSize);
    const qint64 e = areaOf(displaySize);
    if (a < 200000 || 1.44 * double(e) > double(a))
        return fileSize;
    if (double(a) > 400.0 * double(e))
        return displaySize;
    double factor = 2.0;
    if (e >= 250000 && a <= 100 * e)
        factor = e < 640000 ? 1.5 : (e < 1440000 ? 1.2 : 1.0);
    const QSize c(qRound(displaySize.width() * factor), qRound(displaySize.height() * factor));
    return areaOf(c) <= a ? c : fileSize;
}

QSize LMImage::calculateDisplayPixmapSize(
    LMPage* page, const QSize& displaySize, const QString& path, bool* big)
{
    const double s = UnitUtil::dpiAndPixel();
    QSize size(qRound(displaySize.width() * s), qRound(displaySize.height() * s));
    if (!path.isEmpty()) {
        const QSize fileSize = getImageOriginalSize(path);
        if (fileSize.width() >= 0 && fileSize.height() >= 0)
            size = calculateOptimalDisplayPixmapSize(fileSize, size);
    }
    return calibrateBigImageSize(size, page ? page->m_bigImages.size() : 0, big);
}

void LMImage::noteLoaded(bool big)
{
    if (!m_page)
        return;
    m_page->m_loadedImages.insert(this);
    if (big)
        m_page->m_bigImages.insert(this);
}

void LMImage::compressImageForced()
{
    if (!m_page || m_pixmap.isNull())
        return;
    bool big = false;
    const QSize size = calibrateBigImageSize(m_pixmap.size(), m_page->m_bigImages.size(), &big);
    m_pixmap = scaledCopy(m_pixmap, size);
    noteLoaded(big);
}

void LMImage::setBitmap(QPixmap& pixmap, const QString& suffix, const QString& sourcePath, bool keepArea)
{
    if (!m_page)
        return;
    if (areaOf(pixmap.size()) > 1000000)
        m_page->m_bigImages.insert(this);
    m_format = suffixToFormat(suffix);
    if (!sourcePath.isEmpty())
        m_filePath = newImagePathAndSave(m_page, pixmap, sourcePath);
    m_pixmap = pixmap;
    if (m_pixmap.isNull())
        return;
    m_page->m_loadedImages.insert(this);
    if (m_table) {
        setWidth(m_table->width());
        setHeight(m_table->height());
    } else {
        const double z = zoomOf(m_page);
        const qint64 budget = keepArea ? qint64(width() * height() * z) : 40000;
        const QSize d = fitToMaxDimensions(m_pixmap.size(), budget, UnitUtil::dpiAndPixel());
        bool big = false;
        const QSize t = calculateDisplayPixmapSize(m_page, d, m_filePath, &big);
        m_pixmap = scaledCopy(m_pixmap, t);
        if (big)
            m_page->m_bigImages.insert(this);
        setWidth(d.width());
        setHeight(d.height());
    }
    updateTransform();
    updateOutline(false);
}

void LMImage::changeBitmap(QPixmap& pixmap, const QString& suffix, const QString& sourcePath, bool force)
{
    if (isPurePicture())
        clearCroppingContext();
    if (pixmap.isNull() || !m_page)
        return;
    const double r = std::max(width() / pixmap.width(), height() / pixmap.height());
    const double z = zoomOf(m_page);
    if (r > 1 || force) {
        m_loadScale = z - 0.2;
        setBitmap(pixmap, suffix, sourcePath, true);
        return;
    }
    m_format = suffixToFormat(suffix);
    if (!sourcePath.isEmpty())
        m_filePath = newImagePathAndSave(m_page, pixmap, sourcePath);
    m_pixmap = pixmap;
    const qint64 budget = qint64(width() * height() * z);
    const QSize d = fitToMaxDimensions(pixmap.size(), budget, UnitUtil::dpiAndPixel());
    bool big = false;
    const QSize t = calculateDisplayPixmapSize(m_page, d, m_filePath, &big);
    m_pixmap = scaledCopy(m_pixmap, t);
    if (big)
        m_page->m_bigImages.insert(this);
    setWidth(d.width());
    setHeight(d.height());
    updateTransform();
    updateOutline(false);
}

void LMImage::setBitmapOnly(QPixmap& pixmap, bool forget)
{
    m_pixmap = pixmap;
    if (!m_pixmap.isNull()) {
        compressImageForced();
    } else if (forget && m_page) {
        m_page->m_loadedImages.remove(this);
        m_page->m_bigImages.remove(this);
    }
}

void LMImage::setBitmapSimply(QPixmap& pixmap, const QString& suffix)
{
    m_format = suffixToFormat(suffix);
    m_pixmap = pixmap;
    const double s = UnitUtil::dpiAndPixel();
    setWidth(qRound(pixmap.width() / s));
    setHeight(qRound(pixmap.height() / s));
    updateTransform();
    updateOutline(false);
}

void LMImage::updatePixmap(bool registerLoaded)
{
    if (m_table) {
        m_pixmap = m_table->toPixmap();
        return;
    }
    if (m_filePath.isEmpty())
        return;
    if (registerLoaded && m_page) {
        m_page->m_loadedImages.insert(this);
        if (areaOf(getImageOriginalSize(m_filePath)) > 1000000)
            m_page->m_bigImages.insert(this);
    }
    const QSize t = calculateDisplayPixmapSize(m_page, QSize(toPixels(width()), toPixels(height())), m_filePath);
    m_pixmap = loadPixmapFromFile(m_filePath, t);
    if (!m_pixmap.isNull())
        compressImageForced();
    m_loadScale = 1.0;
}

void LMImage::reload(bool full)
{
    if (m_reloadFailures > 3)
        return;
    const bool wasNull = m_pixmap.isNull();
    const QSize file = getImageOriginalSize(m_filePath);
    const double z = zoomOf(m_page);
    const double dScale = drawingScaleOf(m_page);
    const double s = UnitUtil::dpiAndPixel();
    bool zoomedOut = false;
    if (file.width() == -1 || file.height() == -1) {
        m_pixmap = loadPixmapFromFile(m_filePath, qint64(width() * height()), s);
    } else if (file.width() > 0 && file.height() > 0) {
        const double area = width() * height();
        const qint64 orig = areaOf(file);
        const qint64 bZ = qint64(z * area * z);
        const qint64 bD = qint64(area * dScale * dScale);
        qint64 budget = std::abs(dScale - 1) <= 0.01 ? bZ : bD;
        if (z < 1 && !qFuzzyCompare(z, 1.0)) {
            zoomedOut = true;
            budget = budget < bZ ? bZ : qint64(area);
            m_loadScale = 1.0;
        }
        budget = std::min(budget, orig);
        const double ratio = double(file.width()) / double(file.height());
        int h = toPixels(std::sqrt(double(budget) * s * s / ratio));
        int w = toPixels(ratio * h);
        const qint64 current = areaOf(m_pixmap.size());
        if (!wasNull && !full && orig >= 8 && std::abs(current - qint64(w) * h) < 36)
            return;
        w = std::min(w, file.width());
        h = std::min(h, file.height());
        m_pixmap = full ? loadPixmapFromFile(m_filePath, file) : loadPixmapFromFile(m_filePath, QSize(w, h));
        if (m_pixmap.isNull())
            m_pixmap = loadPixmapFromFile(m_filePath, qint64(w) * h, 1.0);
    } else {
        m_pixmap = QPixmap();
    }
    if (m_pixmap.isNull())
        ++m_reloadFailures;
    if (!zoomedOut)
        m_loadScale = std::abs(dScale - 1) > 0.01 ? dScale : z;
}

void LMImage::draw(QPainter& painter, unsigned int flags)
{
    if (!m_page || !LMDocument::s_config.m_showImage || isHidden(flags & 0x4000))
        return;
    if ((flags & 0x100000) && !(flags & 0x40000)) {
        if (!m_pixmap.isNull())
            drawReal(painter, flags);
        return;
    }
    const double z = zoomOf(m_page);
    const double dScale = drawingScaleOf(m_page);
    if (!m_filePath.isEmpty()) {
        const bool current = !m_pixmap.isNull() && !(flags & 0x40000)
            && (m_loadScale >= z || qFuzzyCompare(m_loadScale, z)) && std::abs(dScale - 1) <= 0.01;
        if (!current) {
            if (flags & (0x40000 | 0x40 | 0x10)) {
                reload(flags & 0x40000);
            } else if (!m_page->m_deferredReloadIDs.contains(m_id)) {
                m_page->m_deferredReloadIDs.append(m_id);
            }
        }
    }
    if (m_pixmap.isNull() && (flags & 0x40000)) {
        if (m_table) {
            m_pixmap = m_table->toPixmap();
        } else if (height() > 0) {
            const qint64 budget = qint64(width() * height() * z * z);
            const double ratio = width() / height();
            const double s = UnitUtil::dpiAndPixel();
            const int h = toPixels(std::sqrt(double(budget) * s * s / ratio));
            const int w = toPixels(ratio * h);
            m_pixmap = loadPixmapFromFile(m_filePath, qint64(w) * h, 1.0);
        }
        if (m_pixmap.isNull()) {
            ++m_page->m_failedImageCount;
            return;
        }
    }
    drawReal(painter, flags);
    // Exports drop their full-quality copy at once.
    if (flags & 0x40000)
        m_pixmap = QPixmap();
}

void LMImage::drawReal(QPainter& painter, unsigned int flags)
{
    QTransform transform = globalTransformWithoutScale();
    if (m_page && !m_page->deviceTransform.isIdentity())
        transform = transform * m_page->deviceTransform;
    // A picture of a topic in the sector layout turns with its place on the
    // topic's ring.
    LMTSShape* topic = m_parent ? m_parent->objToTSShape() : nullptr;
    if (topic && topic->m_layout == 30) {
        double angle = 0;
        topic->angleFromDiffShape(angle, (flags & 0x4000) != 0, pin());
        if (std::abs(angle) > 1) {
            const QPointF center = locPin();
            transform.translate(center.x(), center.y());
            transform.rotate(angle);
            transform.translate(-center.x(), -center.y());
        }
    }
    painter.save();
    if (m_table) {
        // The table's own drawing belongs to the table code; until then the
        // rendered table is drawn like any picture.
        if (m_pixmap.isNull())
            m_pixmap = m_table->toPixmap();
    }
    painter.setTransform(transform, true);
    if (LMOpeObject::m_format.shadow.m_mode != 0 && !(flags & 0x2))
        LMOpeObject::m_format.shadow.draw(this, painter, flags | 0x80);
    QPixmap source = (flags & 0x400) ? loadPixmapFromFile(m_filePath, 10000000, 1.0) : m_pixmap;
    if (m_tempTrans)
        source = pixmapToTranslucent(source);
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, (flags & 0xc0050) != 0);
    if (!source.isNull()) {
        painter.drawPixmap(QRectF(0, 0, toPixels(width()), toPixels(height())), source,
            QRectF(QPointF(0, 0), QSizeF(source.width(), source.height())));
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter.restore();
}

void LMImage::drawSimplified(QPainter& painter)
{
    LMPath path;
    getPath(path, false);
    QPainterPath painterPath;
    path.toPainterPath(painterPath);
    if (painterPath.isEmpty())
        return;
    QTransform transform = globalTransformWithoutScale();
    if (m_page && !m_page->deviceTransform.isIdentity())
        transform = transform * m_page->deviceTransform;
    painterPath = transform.map(painterPath);
    for (int i = 0; i < painterPath.elementCount(); ++i) {
        const QPainterPath::Element e = painterPath.elementAt(i);
        painterPath.setElementPositionAt(i, std::round(e.x), std::round(e.y));
    }
    painter.fillPath(painterPath, QColor(226, 226, 226));
}

QPixmap LMImage::pixmapToTranslucent(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return pixmap;
    QPixmap result(pixmap.size());
    result.setDevicePixelRatio(UnitUtil::s_pixelRatio);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRectF whole(QPointF(0, 0), QSizeF(result.width(), result.height()) / result.devicePixelRatio());
    painter.drawPixmap(whole, pixmap, QRectF(pixmap.rect()));
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.fillRect(whole, QColor(0, 0, 0, 100));
    painter.end();
    return result;
}

QPixmap LMImage::scalePixmap(QPixmap& pixmap, int width, int height, bool keepRatio)
{
    if (!pixmap.isNull() && pixmap.size() != QSize(width, height)) {
        QSize target(width, height);
        if (keepRatio) {
            const double r = double(pixmap.height()) / double(pixmap.width());
            target = pixmap.width() > pixmap.height() ? QSize(width, int(r * width))
                                                      : QSize(int(height / r), height);
        }
        pixmap = pixmap.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return pixmap;
}

QPixmap LMImage::scalePixmap(QPixmap& pixmap, qint64 budget)
{
    if (budget > 0 && areaOf(pixmap.size()) > budget && pixmap.height() > 0) {
        const double ratio = double(pixmap.width()) / double(pixmap.height());
        const int h = std::max(1, int(std::sqrt(double(budget) / ratio)));
        const int w = std::max(1, int(h * ratio));
        pixmap = pixmap.scaled(QSize(w, h), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return pixmap;
}
