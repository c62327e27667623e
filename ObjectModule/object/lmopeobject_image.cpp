// Rendering an object into a raster picture: a page, a multi-selection, a
// branch or one item, fitted to a size within a pixel budget.
#include "lmopeobject.h"

#include "lmfloat.h"
#include "lmitem.h"
#include "lmmultisel.h"
#include "lmpage.h"
#include "lmshape.h"
#include "lmtsshape.h"
#include "lmview.h"

#include "unitutil.h"

#include <QPainter>

#include <cmath>

qint64 LMOpeObject::s_imageByteBudget = qint64(512) << 20;

namespace {
double rnd(double value)
{
    return std::floor(value + 0.5);
}

bool nearlyOne(double s)
{
    return std::fabs(s - 1) * 1e12 <= std::min(std::fabs(s), 1.0);
}

LMFloat* floatOf(const LMOpeObject* object)
{
    LMView* view = object->getView();
    return view ? view->m_float : nullptr;
}

QRectF noteTip(LMFloat* overlay, LMObject* object)
{
    LMTSShape* topic = object ? object->objToTSShape() : nullptr;
    return overlay && topic ? overlay->extraNoteOutline(topic) : QRectF();
}

void uniteShapes(QRectF& r, const QVector<LMShape*>& shapes, LMFloat* overlay)
{
    for (LMShape* shape : shapes) {
        if (!shape || shape->isHidden(false))
            continue;
        const QRectF outline = shape->getOutline2(15);
        if (outline.width() <= 0 || outline.height() <= 0)
            continue;
        r = r.isNull() ? outline : r.united(outline);
        const QRectF tip = noteTip(overlay, shape);
        if (!tip.isEmpty())
            r = r.united(tip);
    }
}

// The branch shapes that a picture of a branch draws, in their paint order.
QVector<LMShape*> branchShapes(LMOpeObject* object, bool forImage)
{
    QVector<LMShape*> shapes;
    LMPage* page = object->page();
    if (LMTSShape* topic = object->objToTSShape()) {
        if (forImage) {
            topic->allBranchShapes(shapes, true, false);
        } else if (page) {
            QList<LMObject*> list;
            page->reorderForPaint(topic, list);
            for (LMObject* member : list) {
                if (LMShape* shape = member ? member->objToShape() : nullptr)
                    shapes.append(shape);
            }
        }
    } else if (!forImage) {
        if (LMItem* item = object->objToItem())
            item->allBranchShapes(shapes, true, false);
    }
    return shapes;
}
} // namespace

QRectF LMOpeObject::pictureArea(unsigned int flags, bool forImage)
{
    LMFloat* overlay = floatOf(this);
    QRectF r;
    if (flags & kDrawWholeBranch) {
        if (objToPage())
            return QRectF();
        uniteShapes(r, branchShapes(this, forImage), overlay);
        return r;
    }
    if (objToPage())
        return getOutline2(79);
    r = getOutline2(15);
    const QRectF tip = noteTip(overlay, this);
    if (!tip.isEmpty())
        r = r.united(tip);
    return r;
}

void LMOpeObject::drawPictureContent(QPainter& painter, LMPage* page, QPaintDevice& device,
    unsigned int flags, unsigned int drawFlags, double scale, int margin, bool forImage)
{
    LMFloat* overlay = floatOf(this);
    const bool buttons = (flags & kDrawButtonsAndTips) && (forImage || page->getView());
    auto fillBackground = [&]() {
        if (flags & kDrawNoPageBackground)
            return;
        const LMPaint* fill = page->getFillFormat();
        if (fill && fill->fillType != LMPaint::PT_None) {
            const QRectF area(0, 0, page->width() * page->deviceTransform.m11(),
                page->height() * page->deviceTransform.m22());
            fill->fillRect(area, painter, &page->zoomTransform);
        }
    };

    if (LMPage* self = objToPage()) {
        self->m_drawingScaleX = scale;
        self->m_drawingScaleY = scale;
        self->updateDZMat(drawFlags);
        if (!(flags & kDrawNoPageBackground)) {
            LMPaint* fill = self->getFillFormat();
            if (fill && fill->isPicFitToView()) {
                painter.save();
                painter.resetTransform();
                fill->drawBg(QRectF(0, 0, device.width(), device.height()), painter);
                painter.restore();
            } else {
                fillBackground();
            }
        }
        self->drawShapes(painter, drawFlags, margin);
        if (overlay && buttons)
            overlay->drawToggleBtn(painter, self, QVector<LMShape*>(), !(flags & kDrawNoPageBackground));
        if (overlay && !(forImage && (flags & kDrawLastPictureOnly)))
            overlay->drawStaticNoteTips(painter, self, drawFlags, QVector<LMShape*>());
        return;
    }

    if (!nearlyOne(scale)) {
        page->m_drawingScaleX = scale;
        page->m_drawingScaleY = scale;
    }
    page->updateDZMat(drawFlags);
    fillBackground();
    if (flags & kDrawWholeBranch) {
        page->drawWatermarkNotTopping(painter, flags);
        const QVector<LMShape*> shapes = branchShapes(this, forImage);
        for (LMShape* shape : shapes)
            shape->draw(painter, drawFlags);
        if (overlay && buttons)
            overlay->drawToggleBtn(painter, page, shapes, !(flags & kDrawNoPageBackground));
        if (overlay)
            overlay->drawStaticNoteTips(painter, page, drawFlags, shapes);
        page->drawWatermarkTopping(painter, flags);
        return;
    }
    draw(painter, drawFlags);
    if (overlay && buttons) {
        QVector<LMShape*> shapes;
        if (LMMultiSel* selection = objToMultiSel())
            selection->allShapes(shapes);
        else if (LMShape* shape = objToShape())
            shapes.append(shape);
        overlay->drawToggleBtn(painter, page, shapes, !(flags & kDrawNoPageBackground));
        overlay->drawStaticNoteTips(painter, page, drawFlags, forImage ? QVector<LMShape*>() : shapes);
    } else if (overlay && forImage) {
        overlay->drawStaticNoteTips(painter, page, drawFlags, QVector<LMShape*>());
    }
}

QPixmap LMOpeObject::toBitmap(
    const QColor& background, double scaleX, double scaleY, unsigned int flags, int margin, bool frame)
{
    QRectF r0 = getOutline2(79);
    if ((flags & kDrawWholeBranch) && objToItem()) {
        QVector<LMShape*> shapes;
        objToItem()->allBranchShapes(shapes, true, false);
        uniteShapes(r0, shapes, floatOf(this));
    }
    return toBitmap(
        background, QSizeF(rnd(scaleX * r0.width()), rnd(scaleY * r0.height())), flags, margin, frame);
}

QPixmap LMOpeObject::toBitmap(
    const QColor& background, const QSizeF& size, unsigned int flags, int margin, bool frame)
{
    LMPage* page = objToPage() ? objToPage() : m_page;
    if (!floatOf(this) || !page)
        return QPixmap();
    const QRectF r = pictureArea(flags, false);
    if (r.width() <= 0 || r.height() <= 0)
        return QPixmap();
    const double d = (flags & kDrawScaleOne) ? 1.0 : UnitUtil::dpiScale();
    double sx = (size.width() - margin) / r.width();
    double sy = (size.height() - margin) / r.height();
    double w = rnd(r.width() * sx * d);
    double h = rnd(r.height() * sy * d);
    const double budget = std::trunc(std::pow(7000 - margin * d, 2));
    if (w * h > budget && h > 0) {
        const double q = w / h;
        h = std::trunc(std::sqrt(budget / q));
        w = std::trunc(h * q);
        sx = sy = w / (r.width() * d);
    }
    const double m = rnd(margin * d);
    double bigW = w + m;
    double bigH = (flags & kDrawShadowBeforeFill) ? 165 : h + m;
    const double p = UnitUtil::s_pixelRatio > 0 ? UnitUtil::s_pixelRatio : 1.0;
    const double side = 32767 / p - 1000;
    if (bigW > side || bigH > side) {
        if (bigW > bigH) {
            bigH = std::trunc(bigH * side / bigW);
            bigW = std::trunc(side);
        } else {
            bigW = std::trunc(bigW * side / bigH);
            bigH = std::trunc(side);
        }
        sx = sy = bigW / (r.width() * d);
    }
    QPixmap pixmap(int(bigW * p), int(bigH * p));
    if (pixmap.isNull())
        return QPixmap();
    pixmap.fill(background);
    QPainter painter(&pixmap);
    if (frame) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(230, 230, 230, 255), 1));
        painter.drawRect(QRectF(0, 0, std::trunc(pixmap.width() - p), std::trunc(pixmap.height() - p)));
        painter.setPen(Qt::NoPen);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const double s = std::min(sx, sy) * p;
    const double x = rnd(r.x() * s * d - (bigW * p - r.width() * s * d) / 2);
    const double y = rnd(r.y() * s * d - (bigH * p - r.height() * s * d) / 2);
    painter.translate(0.5 - x, 0.5 - y);
    unsigned int drawFlags = flags | kDrawWithoutViewZoom;
    if (!nearlyOne(s))
        drawFlags |= kDrawExportZoom;
    if (background.alpha() == 0)
        drawFlags |= kDrawTransparent;
    drawPictureContent(painter, page, pixmap, flags, drawFlags, s, margin, false);
    page->m_drawingScaleX = 1;
    page->m_drawingScaleY = 1;
    page->updateDZMat(0);
    painter.end();
    pixmap.setDevicePixelRatio(p);
    return pixmap;
}

QImage LMOpeObject::toImage(const QColor& background, double scaleX, double scaleY, unsigned int flags,
    int dpiX, int dpiY, int margin)
{
    QRectF r0 = getOutline2(79);
    if ((flags & kDrawWholeBranch) && objToItem()) {
        QVector<LMShape*> shapes;
        objToItem()->allBranchShapes(shapes, true, false);
        uniteShapes(r0, shapes, floatOf(this));
    }
    return toImage(
        background, QSizeF(rnd(scaleX * r0.width()), rnd(scaleY * r0.height())), flags, dpiX, dpiY, margin);
}

QImage LMOpeObject::toImage(
    const QColor& background, const QSizeF& size, unsigned int flags, int dpiX, int dpiY, int margin)
{
    if (!floatOf(this) || dpiX <= 0 || dpiY <= 0)
        return QImage();
    const QRectF r = pictureArea(flags, true);
    if (r.width() <= 0 || r.height() <= 0)
        return QImage();
    const double d = (flags & kDrawScaleOne) ? 1.0 : UnitUtil::dpiScale();
    const double mx = rnd(margin * dpiX / 72.0 * d);
    const double my = rnd(margin * dpiY / 72.0 * d);
    double sx = size.width() / r.width() * dpiX / 72.0;
    double sy = size.height() / r.height() * dpiY / 72.0;
    double w = rnd(r.width() * sx * d);
    double h = rnd(r.height() * sy * d);
    if (h > 0) {
        const double budget = std::trunc((30000 - my) * (30000 - mx));
        if (w * h > budget) {
            const double q = w / h;
            h = std::trunc(std::sqrt(budget / q));
            w = std::trunc(h * q);
            sx = sy = w / (r.width() * d);
        }
    }
    const double p = UnitUtil::s_pixelRatio > 0 ? UnitUtil::s_pixelRatio : 1.0;
    const double side = 32767 / p - 1000;
    if (w > side || h > side) {
        if (w > h) {
            h = std::trunc(h * side / w);
            w = std::trunc(side);
            sx = sy = std::trunc(side) / (r.width() * d);
        } else {
            w = std::trunc(w * side / h);
            h = std::trunc(side);
            sx = sy = std::trunc(side) / (r.height() * d);
        }
    }
    // A 32-bit picture of 30000 by 30000 pixels would take 3.6 GB: the
    // content shrinks, its aspect kept, until the whole picture fits the
    // byte budget.
    const double bytes = (w + mx) * p * (h + my) * p * 4;
    if (bytes > double(s_imageByteBudget) && w > 0 && h > 0) {
        const double maxPixels = double(s_imageByteBudget) / (4 * p * p);
        const double q = w / h;
        double nh = std::trunc(std::sqrt(maxPixels / q)) - my;
        double nw = std::trunc(nh * q);
        while (nh > 1 && (nw + mx) * (nh + my) > maxPixels) {
            nh -= 1;
            nw = std::trunc(nh * q);
        }
        w = std::max(nw, 1.0);
        h = std::max(nh, 1.0);
        sx = sy = w / (r.width() * d);
    }
    const double bigW = w + mx;
    const double bigH = h + my;
    QImage image(int(bigW * p), int(bigH * p), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QImage();
    image.setDevicePixelRatio(p);
    image.setDotsPerMeterX(int(dpiX / 0.0254));
    image.setDotsPerMeterY(int(dpiY / 0.0254));
    image.fill(background);
    LMPage* page = objToPage() ? objToPage() : m_page;
    if (!page)
        return image;

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const double s = std::min(sx, sy);
    const double x = rnd(r.x() * s * d - (bigW - r.width() * s * d) / 2);
    const double y = rnd(r.y() * s * d - (bigH - r.height() * s * d) / 2);
    painter.translate(0.5 - x, 0.5 - y);
    unsigned int drawFlags = flags | kDrawWithoutViewZoom;
    if (!nearlyOne(s))
        drawFlags |= kDrawExportZoom;
    if (background.alpha() == 0)
        drawFlags |= kDrawTransparent;
    LMPage::s_exportDpi = std::min(dpiX / 72.0, dpiY / 72.0) / UnitUtil::dpiScale();
    drawPictureContent(painter, page, image, flags, drawFlags, s, margin, true);
    page->m_drawingScaleX = 1;
    page->m_drawingScaleY = 1;
    page->updateDZMat(0);
    LMPage::s_exportDpi = 1.0;
    painter.end();
    return image;
}
