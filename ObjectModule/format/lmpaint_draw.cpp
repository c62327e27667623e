// Turning a fill into paint: brushes for every fill type, filling a path or
// a rectangle, the four-triangle rectangle gradient and fitted background
// pictures.
#include "lmpaint.h"

#include "lmpath.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <cmath>

namespace {
constexpr double kRadToDeg = 57.29577951308232;
constexpr unsigned int kHalfOpacity = 0x400000;
// The largest texture a picture fill makes for one paint.
constexpr double kMaxTexturePixels = 16777216.0;

bool nearlyEqual12(double a, double b)
{
    return std::fabs(a - b) * 1e12 <= std::min(std::fabs(a), std::fabs(b));
}

void paintWith(QPainter& painter, const QPainterPath& path, const QBrush& brush, unsigned int drawFlags)
{
    if (drawFlags & kHalfOpacity) {
        painter.save();
        painter.setOpacity(0.5);
        painter.fillPath(path, brush);
        painter.restore();
    } else {
        painter.fillPath(path, brush);
    }
}

QGradientStops toQtStops(const QVector<LMPaint::ColorStop>& stops)
{
    QVector<QPair<double, QColor>> list;
    LMPaint::toGradientStops(stops, list);
    QGradientStops result;
    result.reserve(list.size());
    for (const auto& stop : list)
        result.append(QGradientStop(stop.first, stop.second));
    return result;
}
} // namespace

void LMPaint::toGradientStops(const QVector<ColorStop>& stops, QVector<QPair<double, QColor>>& out)
{
    if (stops.isEmpty())
        return;
    if (stops.first().first > 0)
        out.append(qMakePair(0.0, stops.first().second.color()));
    double previous = 0;
    for (const ColorStop& stop : stops) {
        const double p = stop.first;
        if (std::fabs(p - previous) < 0.0001)
            out.append(qMakePair(double(float(previous + 0.001)), stop.second.color()));
        else
            out.append(qMakePair(p, stop.second.color()));
        previous = p;
    }
    if (stops.last().first < 1)
        out.append(qMakePair(1.0, stops.last().second.color()));
}

void LMPaint::getBrush(QBrush& brush, QRectF rect, const QTransform* transform) const
{
    const double x = rect.x();
    const double y = rect.y();
    const double w = std::max(rect.width(), 1.0);
    const double h = std::max(rect.height(), 1.0);
    switch (fillType) {
    case PT_None:
        brush.setStyle(Qt::NoBrush);
        return;
    case PT_Solid:
        brush.setStyle(Qt::SolidPattern);
        break;
    case PT_Linear: {
        const QPointF c(x + w / 2, y + h / 2);
        const QPointF tl(-w / 2, -h / 2), tr(w / 2, -h / 2), br(w / 2, h / 2), bl(-w / 2, h / 2);
        const int d = direction;
        const unsigned int a = quint16(direction);
        QPointF start, end;
        if (a <= 90) {
            start = tl;
            end = br;
        } else if (a <= 180) {
            start = tr;
            end = bl;
        } else if (a <= 270) {
            start = br;
            end = tl;
        } else {
            start = bl;
            end = tr;
        }
        QTransform back;
        back.rotate(-d);
        start = QPointF(back.map(start).x(), 0);
        end = QPointF(back.map(end).x(), 0);
        QTransform place;
        place.translate(c.x(), c.y());
        place.rotate(d);
        QLinearGradient gradient(place.map(start), place.map(end));
        gradient.setStops(toQtStops(stops));
        brush = QBrush(gradient);
        if (transform)
            brush.setTransform(*transform);
        return;
    }
    case PT_Radial:
    case PT_Rectangle:
        getRadialGradientBrush(brush, QRectF(x, y, w, h), transform);
        return;
    case PT_Hatch:
        if (patternIndex >= 1 && patternIndex <= 14)
            brush.setStyle(Qt::BrushStyle(patternIndex));
        break;
    case PT_Texture: {
        const QPixmap* picture = activePicture();
        if (picture) {
            if (focusY == 1)
                brush.setTexture(
                    picture->scaled(int(w), int(h), Qt::IgnoreAspectRatio, Qt::FastTransformation));
            else
                brush.setTexture(*picture);
            if (transform)
                brush.setTransform(*transform);
        }
        return;
    }
    default:
        return;
    }
    if (!stops.isEmpty())
        brush.setColor(stops.first().second.color());
}

void LMPaint::getRadialGradientBrush(QBrush& brush, QRectF rect, const QTransform* transform) const
{
    if (stops.size() < 2)
        return;
    const double x = rect.x();
    const double y = rect.y();
    const double w = rect.width();
    const double h = rect.height();
    const double fx = focusX / 100.0;
    const double fy = focusY / 100.0;
    const QPointF focus(x + w * fx, y + h * fy);
    const double diagonal = std::sqrt(w * w + h * h);
    const double radius = diagonal / 2 + std::sqrt(std::pow((fx - 0.5) * w, 2) + std::pow((fy - 0.5) * h, 2));
    QRadialGradient gradient(rect.center(), radius);
    gradient.setStops(toQtStops(stops));
    gradient.setFocalRadius(0);
    gradient.setCenter(focus);
    gradient.setFocalPoint(focus);
    brush = QBrush(gradient);
    if (transform)
        brush.setTransform(*transform);
}

void LMPaint::fillPath(
    QPainterPath& path, QPainter& painter, QRectF rect, QTransform* transform, unsigned int drawFlags) const
{
    switch (fillType) {
    case PT_Solid:
        paintWith(painter, path, QBrush(stops.isEmpty() ? QColor(Qt::black) : stops.first().second.color()),
            drawFlags);
        return;
    case PT_Linear: {
        QBrush brush;
        getBrush(brush, rect, transform);
        paintWith(painter, path, brush, drawFlags);
        return;
    }
    case PT_Radial: {
        QBrush brush;
        getRadialGradientBrush(brush, rect, transform);
        paintWith(painter, path, brush, drawFlags);
        return;
    }
    case PT_Rectangle:
        rectFillPath(path, painter, rect, transform, drawFlags);
        return;
    case PT_Hatch: {
        if (stops.size() >= 2)
            paintWith(painter, path, QBrush(stops.at(1).second.color()), drawFlags);
        QBrush brush;
        getBrush(brush, rect, transform);
        paintWith(painter, path, brush, drawFlags);
        return;
    }
    case PT_Texture: {
        const QPixmap* picture = activePicture();
        if (!picture || path.isEmpty())
            return;
        int o = opacity;
        if (drawFlags & kHalfOpacity)
            o /= 2;
        QBrush brush;
        if (o == 255) {
            brush = pictureBrush(*picture, rect.width(), rect.height(), transform);
        } else {
            QPixmap faded(picture->size());
            faded.fill(QColor(255, 255, 255, 0));
            {
                QPainter fader(&faded);
                fader.setOpacity(o / 255.0);
                fader.drawPixmap(QRectF(faded.rect()), *picture, QRectF(picture->rect()));
            }
            faded.setDevicePixelRatio(picture->devicePixelRatio());
            brush = pictureBrush(faded, rect.width(), rect.height(), transform);
        }
        painter.fillPath(path, brush);
        return;
    }
    default:
        return;
    }
}

QBrush LMPaint::pictureBrush(const QPixmap& picture, double w, double h, const QTransform* transform) const
{
    QBrush brush(Qt::white);
    if (picture.isNull())
        return brush;
    if (fitTo == FitToView) {
        const double pw = picture.width();
        const double ph = picture.height();
        const double tw = std::max(w, 1.0);
        const double th = std::max(h, 1.0);
        if (tw / pw < 1) {
            brush.setTexture(picture.scaled(QSize(int(std::ceil(tw)), int(std::ceil(th))),
                Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        } else {
            // A picture smaller than its box is shown enlarged through its
            // pixel ratio, so that one copy covers the box without making
            // pixels for the enlargement.
            QPixmap copy = picture;
            copy.setDevicePixelRatio(std::min(pw / tw, ph / th));
            brush.setTexture(copy);
        }
        return brush;
    }
    if (!transform) {
        brush.setTexture(picture);
        return brush;
    }
    // The texture is made at the size it is shown at, so that it stays
    // sharp under the transform's scale; the brush keeps only the rotation.
    const double sx = std::sqrt(transform->m11() * transform->m11() + transform->m12() * transform->m12());
    const double sy = std::sqrt(transform->m21() * transform->m21() + transform->m22() * transform->m22());
    const double width = std::min(picture.width() * sx, 1e9);
    const double height = std::min(picture.height() * sy, 1e9);
    // A large picture under a strong zoom would need a texture of hundreds
    // of megabytes; past the budget the texture is made smaller and the
    // brush enlarges it the rest of the way.
    const double area = width * height;
    const double extra = area > kMaxTexturePixels ? std::sqrt(area / kMaxTexturePixels) : 1.0;
    const QSize size(std::max(1, int(width / extra)), std::max(1, int(height / extra)));
    brush.setTexture(picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    QTransform rotation;
    rotation.rotate(std::atan2(transform->m12(), transform->m11()) * kRadToDeg);
    rotation.scale(extra, extra);
    brush.setTransform(rotation);
    return brush;
}

void LMPaint::fillPath(
    LMPath& path, QPainter& painter, QRectF rect, QTransform* transform, unsigned int drawFlags) const
{
    if (fillType == PT_None)
        return;
    QPainterPath painterPath;
    path.toPainterPath(painterPath);
    fillPath(painterPath, painter, rect, transform, drawFlags);
}

void LMPaint::fillRect(QRectF rect, QPainter& painter, QTransform* transform) const
{
    if (fillType == PT_None)
        return;
    // The path is painted as it is; the transform places the brush.
    QPainterPath path;
    path.addRect(rect);
    fillPath(path, painter, rect, transform, 0);
}

void LMPaint::rectFillPath(
    QPainterPath& path, QPainter& painter, QRectF rect, QTransform* transform, unsigned int drawFlags) const
{
    painter.save();
    painter.setClipPath(path, Qt::IntersectClip);
    painter.setClipping(true);
    const int k = radialIndex();
    const QGradientStops gradientStops = toQtStops(stops);
    if (drawFlags & kHalfOpacity) {
        painter.save();
        painter.setOpacity(0.5);
    }
    const double x = rect.x();
    const double y = rect.y();
    const double w = rect.width();
    const double h = rect.height();
    const QPointF tl(x, y), tr(x + w, y), br(x + w, y + h), bl(x, y + h);

    auto makeBrush = [&](QPointF from, QPointF to) {
        QLinearGradient gradient(from, to);
        gradient.setStops(gradientStops);
        QBrush brush(gradient);
        if (transform)
            brush.setTransform(*transform);
        return brush;
    };
    auto triangle = [&](QPointF a, QPointF b, QPointF c, const QBrush& brush) {
        QPainterPath t;
        t.moveTo(a);
        t.lineTo(b);
        t.lineTo(c);
        t.closeSubpath();
        if (transform)
            t = transform->map(t);
        painter.fillPath(t, brush);
    };
    auto seam = [&](QPointF a, QPointF b, const QBrush& brush) {
        QPen pen(brush, 2);
        painter.setPen(pen);
        painter.drawLine(transform ? transform->map(a) : a, transform ? transform->map(b) : b);
    };

    switch (k) {
    case 0: {
        const QBrush b1 = makeBrush(QPointF(x, y + h), QPointF(x, y));
        const QBrush b2 = makeBrush(QPointF(x + w, y + h), QPointF(x, y + h));
        triangle(tl, tr, br, b1);
        triangle(tl, bl, br, b2);
        seam(tl, br, b2);
        break;
    }
    case 1: {
        const QBrush b1 = makeBrush(QPointF(x, y + h), QPointF(x, y));
        const QBrush b2 = makeBrush(QPointF(x, y + h), QPointF(x + w, y + h));
        triangle(tl, tr, bl, b1);
        triangle(tr, br, bl, b2);
        seam(bl, tr, b2);
        break;
    }
    case 3: {
        const QBrush b1 = makeBrush(QPointF(x + w, y), QPointF(x, y));
        const QBrush b2 = makeBrush(QPointF(x, y), QPointF(x, y + h));
        triangle(tl, tr, bl, b1);
        triangle(tr, br, bl, b2);
        seam(bl, tr, b2);
        break;
    }
    case 4: {
        const QBrush b1 = makeBrush(QPointF(x, y), QPointF(x + w, y));
        const QBrush b2 = makeBrush(QPointF(x, y), QPointF(x, y + h));
        triangle(tl, tr, br, b1);
        triangle(tl, br, bl, b2);
        seam(tl, br, b2);
        break;
    }
    default: {
        const QPointF f(x + w * focusX / 100.0, y + h * focusY / 100.0);
        const QBrush top = makeBrush(QPointF(x, f.y()), QPointF(x, y));
        const QBrush right = makeBrush(QPointF(f.x(), y), QPointF(x + w, y));
        const QBrush bottom = makeBrush(QPointF(x, f.y()), QPointF(x, y + h));
        const QBrush left = makeBrush(QPointF(f.x(), y), QPointF(x, y));
        triangle(tl, tr, f, top);
        triangle(tr, br, f, right);
        triangle(br, bl, f, bottom);
        triangle(tl, bl, f, left);
        seam(tl, f, top);
        seam(tr, f, top);
        seam(bl, f, bottom);
        seam(br, f, bottom);
        break;
    }
    }
    if (drawFlags & kHalfOpacity)
        painter.restore();
    painter.restore();
}

void LMPaint::drawBg(const QRectF& rect, QPainter& painter)
{
    const QPixmap* picture = activePicture();
    if (!nearlyEqual12(rect.width(), lastBgRect.width())
        || !nearlyEqual12(rect.height(), lastBgRect.height()))
        lastBgRect = rect;
    if (!picture)
        return;
    const QSize size = picture->size().scaled(
        QSize(int(rect.width()), int(rect.height())), Qt::KeepAspectRatioByExpanding);
    painter.drawPixmap(QRectF(rect.topLeft(), QSizeF(size)), *picture, QRectF(picture->rect()));
}

void LMPaint::updateRadOffsets(double width, double height)
{
    if (fillType != PT_Radial || stops.isEmpty())
        return;
    const int n = stops.size();
    // The colours run the other way; the positions stay in their places.
    for (int i = 0; i < n / 2; ++i)
        std::swap(stops[i].second, stops[n - 1 - i].second);
    stops.append(stops.last());
    const double k = std::max(width, height) / (std::sqrt(width * width + height * height) + 0.5);
    for (ColorStop& stop : stops)
        stop.first = float(stop.first * k - k + 1);
    if (stops.first().first != 0) {
        for (int i = stops.size() - 1; i > 0; --i)
            stops[i] = stops[i - 1];
        stops[0] = ColorStop(0.0f, stops[1].second);
    }
    // The positions run the other way; the colours stay in their places.
    const int m = stops.size();
    for (int i = 0; i < m / 2; ++i)
        std::swap(stops[i].first, stops[m - 1 - i].first);
}
