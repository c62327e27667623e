// Stroking a path with a line format.
#include "lmlineformat.h"

#include "lmpath.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cmath>

namespace {
constexpr unsigned int kHalfOpacity = 0x400000;

double roundHalfAway(double value)
{
    return value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5);
}

// How far the painter must move so that the device origin falls on a
// whole pixel, for one coordinate of its translation.
double pixelOffset(double d)
{
    const double f = std::fabs(double(float(d - std::trunc(d))));
    if (d >= 0)
        return f;
    return f > 0.4999 ? 1 - f : -f;
}
} // namespace

void LMLineFormat::drawPath(LMPath& path, QPainter& painter, QRectF area, double widthScale, double,
    QTransform* brushTransform, bool handDrawnPath, unsigned int drawFlags)
{
    if (lineFill.fillType == LMPaint::PT_None)
        return;
    LMPath copy = path;

    workPen = QPen();
    workPen.setCapStyle(Qt::PenCapStyle(cap));
    workPen.setJoinStyle(handDrawnPath ? Qt::BevelJoin : Qt::RoundJoin);
    workPen.setStyle(Qt::SolidLine);
    dash.applyToPen(workPen);

    const double n = roundHalfAway(weight * widthScale);
    workPen.setWidthF(n >= 1 ? n : 0.5);

    if (lineFill.fillType == LMPaint::PT_Solid) {
        workPen.setColor(
            lineFill.stops.isEmpty() ? QColor(Qt::white) : lineFill.stops.first().second.color());
    } else {
        QBrush brush;
        lineFill.getBrush(brush, area, brushTransform);
        workPen.setBrush(brush);
    }
    painter.setPen(workPen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath painterPath;
    copy.toPainterPath(painterPath);
    if (drawFlags & kHalfOpacity)
        painter.setOpacity(0.5);

    if (handDrawnPath) {
        painter.drawPath(painterPath);
    } else if (n <= 0 || std::fmod(n, 2.0) != 0) {
        painter.translate(-0.5, -0.5);
        painter.drawPath(painterPath);
        painter.translate(0.5, 0.5);
    } else {
        const QTransform current = painter.transform();
        const double ox = pixelOffset(current.dx());
        const double oy = pixelOffset(current.dy());
        painter.translate(-ox, -oy);
        painter.drawPath(painterPath);
        painter.translate(ox, oy);
    }
}

void LMLineFormat::drawSimplifiedPath(LMPath& path, QPainter& painter, const QRectF& area, double widthScale,
    double, QTransform* brushTransform)
{
    if (lineFill.fillType == LMPaint::PT_None)
        return;
    QPen pen;
    pen.setCapStyle(Qt::PenCapStyle(cap));
    pen.setJoinStyle(Qt::RoundJoin);
    const double width = weight * widthScale;
    pen.setWidthF(width < 0 ? 0.5 : width);
    dash.applyToPen(pen);
    if (lineFill.fillType == LMPaint::PT_Solid) {
        pen.setColor(lineFill.stops.isEmpty() ? QColor(Qt::white) : lineFill.stops.first().second.color());
    } else {
        QBrush brush;
        lineFill.getBrush(brush, area, brushTransform);
        pen.setBrush(brush);
    }
    QPainterPath painterPath;
    path.toPainterPath(painterPath);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(painterPath);
}

void LMLineFormat::drawLine(
    QPainter& painter, QPointF from, QPointF to, QRectF area, double scale, QTransform* brushTransform)
{
    LMPath path;
    path.moveTo(from);
    path.lineTo(to);
    drawPath(path, painter, area, scale, scale, brushTransform, false, 0);
}

void LMLineFormat::drawRect(QRectF rect, QPainter& painter, double scale, QTransform* brushTransform)
{
    LMPath path;
    path.addRect(rect);
    drawPath(path, painter, rect, scale, scale, brushTransform, false, 0);
}
