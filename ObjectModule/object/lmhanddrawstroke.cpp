#include "lmhanddrawstroke.h"

#include "lmpage.h"
#include "lmtsshape.h"

#include "xmlparser.h"

#include <QDomDocument>
#include <QDomElement>
#include <QPainter>
#include <QPainterPathStroker>
#include <QStringList>
#include <QXmlStreamReader>

#include <cmath>

namespace {
const QString kGraffiti = QStringLiteral("Graffiti");

QPainterPath outlineOf(const QPainterPath& path, double width, Qt::PenJoinStyle join)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(join);
    return stroker.createStroke(path);
}

QString pointsText(const QVector<QPointF>& points)
{
    QStringList parts;
    parts.reserve(points.size());
    for (const QPointF& p : points)
        parts.append(QString::number(p.x(), 'g', 12) + QLatin1Char(',') + QString::number(p.y(), 'g', 12));
    return parts.join(QLatin1Char(';'));
}

void appendValue(QDomElement& parent, const QString& name, const QString& value)
{
    QDomElement child = parent.ownerDocument().createElement(name);
    child.setAttribute(QStringLiteral("V"), value);
    parent.appendChild(child);
}
} // namespace

LMHandDrawStroke::LMHandDrawStroke()
    : LMShape(kTypeHandDrawStroke)
{
}

LMHandDrawStroke::~LMHandDrawStroke() = default;

LMObject* LMHandDrawStroke::clone(int flags)
{
    LMHandDrawStroke* copy = new LMHandDrawStroke();
    copy->assign(*this, unsigned(flags));
    return copy;
}

void LMHandDrawStroke::assign(const LMObject& other, unsigned int flags)
{
    LMShape::assign(other, flags);
    const LMHandDrawStroke* stroke = other.objToHandDrawStroke();
    if (!stroke || stroke == this)
        return;
    m_graffitiPoints = stroke->m_graffitiPoints;
    m_graffitiColor = stroke->m_graffitiColor;
    m_graffitiWidth = stroke->m_graffitiWidth;
    m_graffitiType = stroke->m_graffitiType;
    updateTracePath();
}

// ---------------------------------------------------------------------------
// XML: the stroke's own values go into one "Graffiti" element after the
// shape's, so that a stroke copied to the clipboard or saved as text keeps
// its ink.

void LMHandDrawStroke::saveTo(QDomElement& element, unsigned int flags)
{
    LMShape::saveTo(element, flags);
    QDomElement graffiti = element.ownerDocument().createElement(kGraffiti);
    appendValue(graffiti, QStringLiteral("GraffitiType"), QString::number(m_graffitiType));
    appendValue(graffiti, QStringLiteral("GraffitiWidth"), QString::number(m_graffitiWidth, 'g', 12));
    appendValue(graffiti, QStringLiteral("GraffitiColor"), m_graffitiColor.name(QColor::HexArgb));
    if (!m_graffitiPoints.isEmpty())
        appendValue(graffiti, QStringLiteral("GraffitiPoints"), pointsText(m_graffitiPoints));
    element.appendChild(graffiti);
}

void LMHandDrawStroke::saveTo(XmlStreamWriter& writer, unsigned int flags)
{
    LMShape::saveTo(writer, flags);
    writer.writeStartElement(kGraffiti);
    writer.writeSimNodeAttribute(QStringLiteral("GraffitiType"), m_graffitiType);
    writer.writeSimNodeAttribute(QStringLiteral("GraffitiWidth"), QString::number(m_graffitiWidth, 'g', 12));
    writer.writeSimNodeAttribute(QStringLiteral("GraffitiColor"), m_graffitiColor.name(QColor::HexArgb));
    if (!m_graffitiPoints.isEmpty())
        writer.writeSimNodeAttribute(QStringLiteral("GraffitiPoints"), pointsText(m_graffitiPoints));
    writer.writeEndElement();
}

bool LMHandDrawStroke::readGraffiti(
    const QString& type, const QString& width, const QString& color, const QString& points)
{
    bool ok = true;
    if (!type.isEmpty()) {
        const int value = type.toInt(&ok);
        if (ok)
            m_graffitiType = value;
    }
    if (!width.isEmpty()) {
        const double value = width.toDouble(&ok);
        if (ok && std::isfinite(value) && value >= 0)
            m_graffitiWidth = value;
    }
    if (!color.isEmpty()) {
        const QColor value(color);
        if (value.isValid())
            m_graffitiColor = value;
    }
    if (points.isEmpty())
        return true;
    const QVector<QStringRef> parts = points.splitRef(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (parts.size() > kMaxPoints)
        return false;
    QVector<QPointF> read;
    read.reserve(parts.size());
    for (const QStringRef& part : parts) {
        const QVector<QStringRef> xy = part.split(QLatin1Char(','));
        if (xy.size() != 2)
            return false;
        bool okX = false;
        bool okY = false;
        const double x = xy[0].toDouble(&okX);
        const double y = xy[1].toDouble(&okY);
        if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y))
            return false;
        read.append(QPointF(x, y));
    }
    m_graffitiPoints = read;
    updateTracePath();
    return true;
}

void LMHandDrawStroke::parseChildNode(const QDomElement& child, unsigned int flags, unsigned int number)
{
    if (child.isNull() || child.tagName() != kGraffiti) {
        LMShape::parseChildNode(child, flags, number);
        return;
    }
    auto value = [&](const char* name) {
        return child.firstChildElement(QLatin1String(name)).attribute(QStringLiteral("V"));
    };
    readGraffiti(
        value("GraffitiType"), value("GraffitiWidth"), value("GraffitiColor"), value("GraffitiPoints"));
}

void LMHandDrawStroke::parseChildNode(QXmlStreamReader& reader, unsigned int flags, unsigned int number)
{
    if (reader.name() != kGraffiti) {
        LMShape::parseChildNode(reader, flags, number);
        return;
    }
    QString type, width, color, points;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == kGraffiti)
            break;
        if (!reader.isStartElement())
            continue;
        const QString v = reader.attributes().value(QLatin1String("V")).toString();
        if (reader.name() == QLatin1String("GraffitiType"))
            type = v;
        else if (reader.name() == QLatin1String("GraffitiWidth"))
            width = v;
        else if (reader.name() == QLatin1String("GraffitiColor"))
            color = v;
        else if (reader.name() == QLatin1String("GraffitiPoints"))
            points = v;
        reader.skipCurrentElement();
    }
    readGraffiti(type, width, color, points);
}

// ---------------------------------------------------------------------------
// Points and paths

void LMHandDrawStroke::appendPoint(const QPointF& pagePoint)
{
    LMTSShape* central = m_page ? m_page->centerTopic(false) : nullptr;
    if (!central)
        return;
    QPointF local = pagePoint;
    central->toLocal(local);
    const bool figure
        = m_graffitiType != GraffitiHandDrawTrace && m_graffitiType != GraffitiEraser && m_graffitiType != 3;
    if (figure && m_graffitiPoints.size() >= 2)
        m_graffitiPoints.removeLast();
    m_graffitiPoints.append(local);
    updateTracePath();
}

void LMHandDrawStroke::updateTracePath()
{
    switch (m_graffitiType) {
    case GraffitiHandDrawTrace:
        updateLinePath();
        break;
    case GraffitiEraser:
        updateEraserPath();
        break;
    case GraffitiDrawRect:
        updateRectPath();
        break;
    case GraffitiDrawEllipse:
        updateEllipsePath();
        break;
    case GraffitiDrawArrow:
        updateArrowPath();
        break;
    case GraffitiDrawStraightLine:
        updateStraightLine();
        break;
    default:
        break;
    }
    updateOutline(false);
}

void LMHandDrawStroke::updateLinePath()
{
    if (m_graffitiPoints.isEmpty()) {
        m_cachedPath = QPainterPath();
        return;
    }
    QPainterPath path(m_graffitiPoints.first());
    for (int i = 1; i < m_graffitiPoints.size(); ++i) {
        const QPointF& previous = m_graffitiPoints[i - 1];
        path.quadTo(previous, (previous + m_graffitiPoints[i]) / 2);
    }
    m_cachedPath = outlineOf(path, m_graffitiWidth, Qt::RoundJoin);
}

void LMHandDrawStroke::updateRectPath()
{
    updateBoxPath(false);
}

void LMHandDrawStroke::updateEllipsePath()
{
    updateBoxPath(true);
}

// A rectangle or ellipse spans the box from the first point to the last.
void LMHandDrawStroke::updateBoxPath(bool ellipse)
{
    if (m_graffitiPoints.isEmpty()) {
        m_cachedPath = QPainterPath();
        return;
    }
    const QPointF first = m_graffitiPoints.first();
    const QPointF last = m_graffitiPoints.last();
    const QRectF box(first, QSizeF(last.x() - first.x(), last.y() - first.y()));
    QPainterPath path;
    if (ellipse)
        path.addEllipse(box);
    else
        path.addRect(box);
    m_cachedPath = outlineOf(path, m_graffitiWidth, Qt::RoundJoin);
}

void LMHandDrawStroke::updateStraightLine()
{
    if (m_graffitiPoints.isEmpty()) {
        m_cachedPath = QPainterPath();
        return;
    }
    QPainterPath path(m_graffitiPoints.first());
    path.lineTo(m_graffitiPoints.last());
    m_cachedPath = outlineOf(path, m_graffitiWidth, Qt::MiterJoin);
}

void LMHandDrawStroke::updateArrowPath()
{
    if (m_graffitiPoints.isEmpty()) {
        m_cachedPath = QPainterPath();
        return;
    }
    const QPointF p0 = m_graffitiPoints.first();
    const QPointF p1 = m_graffitiPoints.last();
    const double w = m_graffitiWidth;
    QPainterPath shaft(p0);
    shaft.lineTo(p1);
    m_cachedPath = outlineOf(shaft, w, Qt::MiterJoin);
    const double length = std::hypot(p1.x() - p0.x(), p1.y() - p0.y());
    // Without a direction (the first point of every arrow) there is no head
    // yet.
    if (length <= 0)
        return;
    const QPointF d((p1.x() - p0.x()) / length, (p1.y() - p0.y()) / length);
    const double headLength = 1.5 * w + 6;
    const QPointF tip = p1 + d * headLength;
    const double halfBase = (0.1 * w + 1) * 0.5 * headLength;
    const QPointF n(d.y() * halfBase, -d.x() * halfBase);
    QPolygonF head;
    head << tip << p1 + n << p1 - n << tip;
    m_cachedPath.addPolygon(head);
    m_cachedPath.closeSubpath();
}

void LMHandDrawStroke::updateOutline(bool)
{
    if (m_graffitiPoints.size() < 2) {
        m_outline = QRectF(m_pinX.m_value, m_pinY.m_value, 1, 1);
        return;
    }
    LMTSShape* central = m_page ? m_page->centerTopic(false) : nullptr;
    if (!central || m_cachedPath.isEmpty())
        return;
    const QRectF local = m_cachedPath.boundingRect();
    QPointF centre = local.center();
    central->toWorld(centre);
    m_outline = QRectF(
        centre.x() - local.width() / 2, centre.y() - local.height() / 2, local.width(), local.height());
}

QRectF LMHandDrawStroke::getOutline2(unsigned int)
{
    if (m_page && m_page->centerTopic(false))
        return m_outline;
    return QRectF(0, 0, 0, 0);
}

bool LMHandDrawStroke::isPtOnObj(QPointF pagePoint)
{
    LMTSShape* central = m_page ? m_page->centerTopic(false) : nullptr;
    if (!central || m_graffitiType == GraffitiEraser || m_cachedPath.isEmpty())
        return false;
    central->toLocal(pagePoint);
    return m_cachedPath.contains(pagePoint);
}

// ---------------------------------------------------------------------------
// Drawing

void LMHandDrawStroke::draw(QPainter& painter, unsigned int flags)
{
    LMTSShape* central = m_page ? m_page->centerTopic(false) : nullptr;
    if (!central || isHidden((flags & kDrawSlide) != 0) || m_graffitiPoints.size() < 2)
        return;
    painter.save();
    QTransform transform = central->globalTransformWithoutScale();
    if (!m_page->deviceTransform.isIdentity())
        transform = transform * m_page->deviceTransform;
    painter.setTransform(transform, true);
    switch (m_graffitiType) {
    case GraffitiHandDrawTrace:
        drawHandDrawLine(painter);
        break;
    case GraffitiEraser:
        drawEraser(painter);
        break;
    case GraffitiDrawRect:
        drawRect(painter);
        break;
    case GraffitiDrawEllipse:
        drawEllipse(painter);
        break;
    case GraffitiDrawArrow:
        drawArrow(painter);
        break;
    case GraffitiDrawStraightLine:
        drawStraightLine(painter);
        break;
    default:
        break;
    }
    painter.restore();
}

void LMHandDrawStroke::fillCachedPath(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(m_graffitiColor));
    painter.drawPath(m_cachedPath);
}

void LMHandDrawStroke::drawHandDrawLine(QPainter& painter)
{
    if (m_graffitiPoints.size() < 2)
        return;
    fillCachedPath(painter);
}

void LMHandDrawStroke::drawEraser(QPainter& painter)
{
    const QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    QPen pen(m_graffitiColor, 1.5 * m_graffitiWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(m_cachedPath);
    painter.setCompositionMode(mode);
}

void LMHandDrawStroke::drawRect(QPainter& painter)
{
    fillCachedPath(painter);
}

void LMHandDrawStroke::drawEllipse(QPainter& painter)
{
    fillCachedPath(painter);
}

void LMHandDrawStroke::drawArrow(QPainter& painter)
{
    fillCachedPath(painter);
}

void LMHandDrawStroke::drawStraightLine(QPainter& painter)
{
    fillCachedPath(painter);
}
