// Painting a shadow: blurred through an off-screen image, or filled
// directly when it has no blur.
#include "lmshadow.h"

#include "lmpage.h"
#include "lmshape.h"

#include "gaussianblur.h"
#include "lmpath.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <limits>

namespace {
double roundAway(double value)
{
    return value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5);
}

// Off-screen shadow images stay within these sides; the large limits hold
// for export at a high resolution.
QSize imageLimit(unsigned int flags)
{
    return (flags & 0x40000) ? QSize(8000, 4000) : QSize(2000, 1000);
}

// The blur caps its radius far below the unsigned range itself; a radius
// from a damaged file that the unsigned range does not hold is passed as its
// largest value instead of converting out of range.
unsigned int blurRadius(double radius)
{
    if (!(radius > 0))
        return 0;
    if (radius >= double(std::numeric_limits<unsigned int>::max()))
        return std::numeric_limits<unsigned int>::max();
    return unsigned(radius);
}

QImage transparentImage(double w, double h, unsigned int flags)
{
    // No image for an empty extent, nor for one that is no number at all.
    if (!(w > 0) || !(h > 0))
        return QImage();
    const QSize limit = imageLimit(flags);
    const int iw = int(roundAway(std::min(w, double(limit.width()))));
    const int ih = int(roundAway(std::min(h, double(limit.height()))));
    if (iw <= 0 || ih <= 0)
        return QImage();
    QImage image(iw, ih, QImage::Format_ARGB32);
    if (!image.isNull())
        image.fill(Qt::transparent);
    return image;
}
} // namespace

void LMShadow::draw(LMItem* item, QPainter& painter, unsigned int flags) const
{
    if (m_mode == 0 || m_color.color().alpha() == 0 || (flags & 0x2) || !item)
        return;
    LMPage* page = item->page();
    const double v = page ? page->drawScale : 1.0;
    const double x = m_blur * v;

    LMPath itemPath;
    LMShape* shape = item->objToShape();
    if (shape && !shape->geometries().isEmpty()) {
        if (item->isPicture())
            shape->getPath(itemPath, false);
        else
            shape->getFillPath(itemPath);
    } else {
        itemPath.addRect(QRectF(0, 0, item->width(), item->height()));
    }
    const LMLineFormat* line = item->getLineFormat();
    const bool fillPass = (flags & 0x80) != 0;
    const bool innerPass = (flags & 0x100) != 0;
    if ((fillPass || innerPass) && line && line->rounding != 0)
        itemPath.setCornerRound(line->rounding);

    QTransform t = item->globalTransformWithoutScale();
    if (page && !page->deviceTransform.isIdentity())
        t = t * page->deviceTransform;
    const QBrush brush(m_color.color());

    QPainterPath p;
    itemPath.toPainterPath(p);

    if (innerPass) {
        const LMPaint* fill = item->getFillFormat();
        if (m_mode != 2 || p.isEmpty() || !fill || fill->fillType == LMPaint::PT_None)
            return;
        if (x > 0) {
            const QRectF b = p.boundingRect();
            if (b.width() <= 0 || b.height() <= 0)
                return;
            const QPointF c = b.center();
            const double fx = (b.width() + 2 * x) / b.width();
            const double fy = (b.height() + 2 * x) / b.height();
            QTransform grow;
            grow.translate(c.x(), c.y());
            grow.scale(fx, fy);
            grow.translate(-c.x(), -c.y());
            const QPainterPath enlarged = grow.map(p);
            QPainterPath hole;
            if (m_offset.x() != 0 || m_offset.y() != 0) {
                hole = p.translated(fx * m_offset.x(), fy * m_offset.y());
            } else {
                QTransform shrink;
                shrink.translate(c.x(), c.y());
                shrink.scale((b.width() - 2 * m_blur) / b.width(), (b.height() - 2 * m_blur) / b.height());
                shrink.translate(-c.x(), -c.y());
                hole = shrink.map(p);
            }
            const QPainterPath region = t.map(enlarged.subtracted(hole));
            const QPainterPath clip = t.map(p);
            const QRectF k = clip.boundingRect();
            QImage image = transparentImage(k.width(), k.height(), flags);
            if (image.isNull())
                return;
            {
                QPainter imagePainter(&image);
                imagePainter.setRenderHint(QPainter::Antialiasing, true);
                imagePainter.translate(-k.x(), -k.y());
                imagePainter.fillPath(region, brush);
            }
            const QPixmap blurred = GaussianBlur::blurBitmap(image, blurRadius(std::trunc(x)), 5);
            if (blurred.isNull())
                return;
            painter.save();
            painter.setClipPath(clip, Qt::IntersectClip);
            painter.setClipping(true);
            painter.drawPixmap(QPointF(roundAway(k.x() - 0.5), roundAway(k.y() - 0.5)), blurred);
            painter.restore();
        } else {
            const QPainterPath region = t.map(p.subtracted(p.translated(v * m_offset.x(), v * m_offset.y())));
            painter.save();
            painter.setPen(Qt::NoPen);
            painter.fillPath(region, brush);
            painter.restore();
        }
        return;
    }

    if (m_mode != 1 && m_mode != 3)
        return;
    const QPainterPath pagePath = item->globalTransformWithoutScale().map(p);
    QTransform s = shadowTransform(item->getOutline(false, false));
    if (page && !page->deviceTransform.isIdentity())
        s = s * page->deviceTransform;

    if (fillPass) {
        if (x > 0) {
            const QRectF b = s.map(pagePath).boundingRect();
            const double e = roundAway(b.x() - x);
            const double d = roundAway(b.y() - x);
            QImage image = transparentImage(b.width() + 2 * x, b.height() + 2 * x, flags);
            if (image.isNull())
                return;
            {
                QPainter imagePainter(&image);
                imagePainter.setRenderHint(QPainter::Antialiasing, true);
                imagePainter.setTransform(s * QTransform::fromTranslate(-e, -d));
                imagePainter.fillPath(pagePath, brush);
            }
            const QPixmap blurred = GaussianBlur::blurBitmap(image, blurRadius(roundAway(x)), 5);
            if (!blurred.isNull())
                painter.drawPixmap(QPointF(e, d), blurred);
        } else {
            painter.save();
            painter.setTransform(s * painter.transform());
            painter.fillPath(pagePath, brush);
            painter.restore();
        }
        return;
    }

    if (!line)
        return;
    LMLineFormat shadowLine(*line);
    if (shadowLine.lineFill.fillType != LMPaint::PT_None)
        shadowLine.lineFill.setSolidColor(m_color);
    LMPath linePath;
    linePath.fromPainterPath(pagePath);
    if (x > 0) {
        QRectF b = s.map(pagePath).boundingRect();
        b.setWidth(std::max(b.width(), 1.0));
        b.setHeight(std::max(b.height(), 1.0));
        if (item->isConnector())
            b.translate(1, 1);
        const double pad = v * 2 * line->weight + 2 * x;
        QImage image = transparentImage(b.width() + pad, b.height() + pad, flags);
        if (image.isNull())
            return;
        const double bx = roundAway(b.x() - pad / 2);
        const double ay = roundAway(b.y() - pad / 2);
        {
            QPainter imagePainter(&image);
            imagePainter.setRenderHint(QPainter::Antialiasing, true);
            imagePainter.setTransform(s * QTransform::fromTranslate(-bx, -ay));
            shadowLine.drawPath(linePath, imagePainter, QRectF(b.x(), b.y(), image.width(), image.height()),
                1, 1, nullptr, false, 0);
        }
        const QPixmap blurred = GaussianBlur::blurBitmap(image, blurRadius(roundAway(x)), 5);
        if (!blurred.isNull())
            painter.drawPixmap(QPointF(bx, ay), blurred);
    } else {
        painter.save();
        painter.setTransform(s * painter.transform());
        shadowLine.drawPath(linePath, painter, QRectF(), 1, 1, nullptr, false, 0);
        painter.restore();
    }
}
