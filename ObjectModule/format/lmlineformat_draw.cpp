// Stroking a path with a line format: the pen, the pixel snapping of the
// line, and the heads at every open end with the line pulled back behind
// them.
#include "lmlineformat.h"

#include "lmpath.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cmath>

namespace {
constexpr unsigned int kHalfOpacity = 0x400000;
constexpr double kRadToDeg = 57.29577951308232;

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

bool isFinite(const QRectF& r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width())
        && std::isfinite(r.height());
}

// One head placed on a line: which end, and the transform that takes the
// head's frame to the line's (tip on the end, +x pointing out of the line).
struct HeadPlacement
{
    bool begin;
    QTransform frame;
};

QTransform frameAt(const QPointF& tip, double angle)
{
    QTransform frame;
    frame.translate(tip.x(), tip.y());
    frame.rotate(angle);
    return frame;
}

// Where the heads of every open subpath of `shortened` go. A head with a
// set-back sits on the unshortened end the path kept, pointing along the
// cut-off piece; a head without one sits on the end itself along the
// path's tangent there.
QVector<HeadPlacement> placeHeads(
    const LMPath& shortened, bool hasBegin, bool hasEnd, double beginSetBack, double endSetBack)
{
    QVector<HeadPlacement> placements;
    // The tangent query cleans a path up, so it works on a copy and the
    // element indexes of the walk stay valid.
    auto tangent = [&shortened](int index, bool atStart) {
        LMPath scratch = shortened;
        return scratch.getTangent(index, atStart);
    };
    const QVector<LMPath::LMElement>& elements = shortened.m_elements;
    if (hasBegin) {
        QPointF start, next;
        int pos = 0;
        for (int index; (index = shortened.getOpenedStart(start, next, pos)) != -1;) {
            QPointF tip = start;
            double angle;
            if (beginSetBack == 0) {
                angle = tangent(index, true);
                angle += angle < 0 ? 180 : -180;
            } else {
                tip = QPointF(elements[index].headX, elements[index].headY);
                angle = std::atan2(tip.y() - start.y(), tip.x() - start.x()) * kRadToDeg;
            }
            placements.append({ true, frameAt(tip, angle) });
        }
    }
    if (hasEnd) {
        QPointF before, last;
        int pos = 0;
        int move = -1;
        for (int index; (index = shortened.getOpenedEnd(before, last, pos, move)) != -1;) {
            QPointF tip = last;
            double angle;
            if (endSetBack == 0) {
                // The tangent of this subpath, found from its own start.
                angle = tangent(move, false);
            } else {
                tip = QPointF(elements[index].headX, elements[index].headY);
                angle = std::atan2(tip.y() - last.y(), tip.x() - last.x()) * kRadToDeg;
            }
            placements.append({ false, frameAt(tip, angle) });
        }
    }
    return placements;
}

void applyDash(const LMLineDash& dash, QPen& pen)
{
    if (dash.pattern >= 2 && dash.pattern <= 23)
        dash.applyToPen(pen);
    else
        pen.setStyle(Qt::SolidLine);
}
} // namespace

void LMLineFormat::drawHeads(const LMPath& shortened, QPainter& painter, QPen& pen, const QBrush& headBrush,
    double widthScale, double headScale, double beginSetBack, double endSetBack)
{
    const bool hasBegin = beginArrow.type != 0;
    const bool hasEnd = endArrow.type != 0;
    if (!hasBegin && !hasEnd)
        return;
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::RoundCap);
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    bool endsStarted = false;
    for (const HeadPlacement& placement : placeHeads(shortened, hasBegin, hasEnd, beginSetBack, endSetBack)) {
        if (!placement.begin && !endsStarted) {
            endsStarted = true;
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
        }
        const LMArrowHead& head = placement.begin ? beginArrow : endArrow;
        QPainterPath outline;
        bool stroked = true;
        head.headPath(outline, stroked, weight, headScale);
        outline = placement.frame.map(outline);
        if (outline.isEmpty() || !isFinite(outline.controlPointRect()))
            continue;
        if (stroked) {
            pen.setJoinStyle(Qt::RoundJoin);
            pen.setWidth(int(weight * widthScale));
            painter.setPen(pen);
            painter.drawPath(outline);
        } else {
            pen.setWidth(1);
            painter.setPen(pen);
            painter.fillPath(outline, headBrush);
            painter.drawPath(outline);
        }
    }
}

void LMLineFormat::drawPath(LMPath& path, QPainter& painter, QRectF area, double widthScale, double headScale,
    QTransform* brushTransform, bool handDrawnPath, unsigned int drawFlags)
{
    if (lineFill.fillType == LMPaint::PT_None)
        return;
    LMPath copy = path;
    const bool hasHeads = beginArrow.type != 0 || endArrow.type != 0;
    const double beginSetBack = beginArrow.type != 0 ? beginArrow.headMiter(weight, headScale) : 0;
    const double endSetBack = endArrow.type != 0 ? endArrow.headMiter(weight, headScale) : 0;
    if (hasHeads)
        copy.setLineHead(beginSetBack, endSetBack);

    workPen = QPen();
    workPen.setCapStyle(Qt::PenCapStyle(cap));
    workPen.setJoinStyle(handDrawnPath ? Qt::BevelJoin : Qt::RoundJoin);
    applyDash(dash, workPen);

    const double n = roundHalfAway(weight * widthScale);
    workPen.setWidthF(n >= 1 ? n : 0.5);

    QBrush headBrush;
    if (lineFill.fillType == LMPaint::PT_Solid) {
        const QColor color
            = lineFill.stops.isEmpty() ? QColor(Qt::white) : lineFill.stops.first().second.color();
        workPen.setColor(color);
        headBrush = QBrush(color);
    } else {
        lineFill.getBrush(headBrush, area, brushTransform);
        workPen.setBrush(headBrush);
    }
    painter.setPen(workPen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath painterPath;
    copy.toPainterPath(painterPath);
    // Left for the caller to restore, so that the heads fade with the line.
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
    if (hasHeads)
        drawHeads(copy, painter, workPen, headBrush, widthScale, headScale, beginSetBack, endSetBack);
}

void LMLineFormat::drawSimplifiedPath(LMPath& path, QPainter& painter, const QRectF& area, double widthScale,
    double headScale, QTransform* brushTransform)
{
    if (lineFill.fillType == LMPaint::PT_None)
        return;
    const bool hasHeads = beginArrow.type != 0 || endArrow.type != 0;
    const double beginSetBack = beginArrow.type != 0 ? beginArrow.headMiter(weight, headScale) : 0;
    const double endSetBack = endArrow.type != 0 ? endArrow.headMiter(weight, headScale) : 0;
    if (hasHeads)
        path.setLineHead(beginSetBack, endSetBack);
    QPen pen;
    pen.setCapStyle(Qt::PenCapStyle(cap));
    pen.setJoinStyle(Qt::RoundJoin);
    const double width = weight * widthScale;
    pen.setWidthF(width < 0 ? 0.5 : width);
    applyDash(dash, pen);
    QBrush headBrush;
    if (lineFill.fillType == LMPaint::PT_Solid) {
        const QColor color
            = lineFill.stops.isEmpty() ? QColor(Qt::white) : lineFill.stops.first().second.color();
        pen.setColor(color);
        headBrush = QBrush(color);
    } else {
        lineFill.getBrush(headBrush, area, brushTransform);
        pen.setBrush(headBrush);
    }
    QPainterPath painterPath;
    path.toPainterPath(painterPath);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(painterPath);
    if (hasHeads)
        drawHeads(path, painter, pen, headBrush, widthScale, headScale, beginSetBack, endSetBack);
}

void LMLineFormat::addHeadPath(LMPath& path, double headScale)
{
    const bool hasBegin = beginArrow.type != 0;
    const bool hasEnd = endArrow.type != 0;
    if (!hasBegin && !hasEnd)
        return;
    LMPath copy = path;
    const double beginSetBack = hasBegin ? beginArrow.headMiter(weight, headScale) : 0;
    const double endSetBack = hasEnd ? endArrow.headMiter(weight, headScale) : 0;
    copy.setLineHead(beginSetBack, endSetBack);
    LMPath heads;
    for (const HeadPlacement& placement : placeHeads(copy, hasBegin, hasEnd, beginSetBack, endSetBack)) {
        QPainterPath outline;
        bool stroked = true;
        (placement.begin ? beginArrow : endArrow).headPath(outline, stroked, weight, headScale);
        LMPath placed;
        placed.fromPainterPath(placement.frame.map(outline));
        heads.addPath(placed, false);
    }
    path.addPath(heads, false);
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
