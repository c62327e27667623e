#include "lmshadow.h"

#include "lmitem.h"

#include "unitutil.h"
#include "xmlparser.h"

#include <QDataStream>
#include <QDomDocument>
#include <QDomElement>
#include <QTransform>
#include <QXmlStreamReader>

#include <cmath>

namespace {
struct Preset
{
    int mode;
    short scale;
    short angle;
    double blur;
    double offsetX;
    double offsetY;
    int alpha;
};

// Index n - 1 holds preset n.
const Preset kPresets[23] = { { 1, 100, 0, 5, 3, 4, 102 }, { 1, 100, 0, 4, 0, 4, 102 },
    { 1, 100, 0, 5, -3, 4, 102 }, { 1, 100, 0, 4, 3, 0, 102 }, { 1, 103, 0, 5, 0, 0, 102 },
    { 1, 100, 0, 4, -3, 0, 102 }, { 1, 100, 0, 5, 3, -4, 102 }, { 1, 100, 0, 4, 0, -4, 102 },
    { 1, 100, 0, 5, -3, -4, 102 }, { 2, 100, 0, 7, 3, 3, 102 }, { 2, 100, 0, 7, 0, 4, 102 },
    { 2, 100, 0, 7, -3, 3, 102 }, { 2, 100, 0, 7, 4, 0, 102 }, { 2, 100, 0, 7, 0, 0, 102 },
    { 2, 100, 0, 7, -4, 0, 102 }, { 2, 100, 0, 7, 3, -3, 102 }, { 2, 100, 0, 7, 0, -4, 102 },
    { 2, 100, 0, 7, -3, -3, 102 }, { 3, 60, 315, 4, 0, 0, 64 }, { 3, 60, 45, 4, 0, 0, 64 },
    { 3, 50, 180, 4, 0, 12, 51 }, { 3, 60, 225, 4, 0, 0, 51 }, { 3, 60, 135, 4, 0, 0, 51 } };

bool offsetEqual(double a, double b)
{
    if (a == 0.0 || b == 0.0)
        return std::fabs(a - b) <= 1e-12;
    return std::fabs(a - b) * 1e12 <= std::min(std::fabs(a), std::fabs(b));
}

constexpr unsigned int kPoints = 10;
} // namespace

LMShadow::LMShadow()
{
    QColor black(0, 0, 0, 33);
    m_color = LMColor(black);
}

void LMShadow::assignEffect(const LMShadow& other)
{
    m_mode = other.m_mode;
    m_scale = other.m_scale;
    m_angle = other.m_angle;
    m_blur = other.m_blur;
    m_offset = other.m_offset;
}

bool LMShadow::operator==(const LMShadow& other) const
{
    return m_mode == other.m_mode && m_blur == other.m_blur && offsetEqual(m_offset.x(), other.m_offset.x())
        && offsetEqual(m_offset.y(), other.m_offset.y()) && m_scale == other.m_scale
        && m_angle == other.m_angle && m_color == other.m_color;
}

void LMShadow::setPreShadow(int preset)
{
    QColor color = m_color.m_color;
    color.setAlpha(102);
    m_color.m_color = color;
    if (preset == 0) {
        m_mode = 0;
        return;
    }
    if (preset < 1 || preset > 23)
        return;
    const Preset& p = kPresets[preset - 1];
    m_mode = p.mode;
    m_scale = p.scale;
    m_angle = p.angle;
    m_blur = p.blur;
    m_offset = QPointF(p.offsetX, p.offsetY);
    color.setAlpha(p.alpha);
    m_color.m_color = color;
}

int LMShadow::shadowIndex() const
{
    const int alpha = m_color.m_color.alpha();
    switch (m_mode) {
    case 1:
        if (m_angle != 0 || (m_blur != 4 && m_blur != 5) || alpha != 102)
            return -1;
        for (int i = 0; i < 9; ++i) {
            const Preset& p = kPresets[i];
            if (p.offsetX == m_offset.x() && p.offsetY == m_offset.y() && p.blur == m_blur
                && (i == 0 || p.scale == m_scale))
                return i;
        }
        return -1;
    case 2:
        if (m_angle != 0 || m_blur != 7 || m_scale != 100 || alpha != 102)
            return -1;
        for (int i = 9; i < 18; ++i) {
            const Preset& p = kPresets[i];
            if (p.offsetX == m_offset.x() && p.offsetY == m_offset.y())
                return i;
        }
        return -1;
    case 3:
        if (m_angle == 0 || m_blur != 4 || m_offset.x() != 0 || (alpha != 64 && alpha != 51))
            return -1;
        for (int i = 18; i < 23; ++i) {
            const Preset& p = kPresets[i];
            if (p.angle == m_angle)
                return p.scale == m_scale && p.offsetY == m_offset.y() && p.alpha == alpha ? i : -1;
        }
        return -1;
    default:
        return -1;
    }
}

bool LMShadow::parse(const QDomElement& element)
{
    if (element.isNull())
        return false;
    auto text = [&](const char* name) { return element.attribute(QLatin1String(name)); };
    if (!text("Mode").isEmpty())
        m_mode = text("Mode").toInt();
    if (!text("Scale").isEmpty())
        m_scale = short(text("Scale").toInt());
    if (!text("Angle").isEmpty())
        m_angle = short(text("Angle").toInt());
    if (!text("OffsetX").isEmpty())
        m_offset.setX(UnitUtil::unitToPixel(text("OffsetX").toDouble(), kPoints));
    if (!text("OffsetY").isEmpty())
        m_offset.setY(UnitUtil::unitToPixel(text("OffsetY").toDouble(), kPoints));
    if (!text("Blur").isEmpty())
        m_blur = UnitUtil::unitToPixel(text("Blur").toDouble(), kPoints);
    const QDomElement color = element.firstChildElement(QStringLiteral("Color"));
    if (!color.isNull())
        m_color.parse(color);
    return true;
}

bool LMShadow::parse(QXmlStreamReader& reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    auto has = [&](const char* name) { return attributes.hasAttribute(QLatin1String(name)); };
    auto value = [&](const char* name) { return attributes.value(QLatin1String(name)); };
    if (has("Mode"))
        m_mode = value("Mode").toInt();
    if (has("Scale"))
        m_scale = short(value("Scale").toInt());
    if (has("Angle"))
        m_angle = short(value("Angle").toInt());
    if (has("OffsetX"))
        m_offset.setX(UnitUtil::unitToPixel(value("OffsetX").toDouble(), kPoints));
    if (has("OffsetY"))
        m_offset.setY(UnitUtil::unitToPixel(value("OffsetY").toDouble(), kPoints));
    if (has("Blur"))
        m_blur = UnitUtil::unitToPixel(value("Blur").toDouble(), kPoints);
    const bool any = !attributes.isEmpty();
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("Color"))
            m_color.parse(reader);
        reader.skipCurrentElement();
    }
    return any;
}

void LMShadow::saveTo(QDomElement& parent) const
{
    if (m_mode == 0)
        return;
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("Shadow"));
    parent.appendChild(element);
    element.setAttribute(QStringLiteral("Mode"), m_mode);
    element.setAttribute(QStringLiteral("Scale"), int(m_scale));
    element.setAttribute(
        QStringLiteral("OffsetX"), XmlValueText::text(UnitUtil::pixelToUnit(m_offset.x(), kPoints)));
    element.setAttribute(
        QStringLiteral("OffsetY"), XmlValueText::text(UnitUtil::pixelToUnit(m_offset.y(), kPoints)));
    element.setAttribute(QStringLiteral("Angle"), int(m_angle));
    element.setAttribute(QStringLiteral("Blur"), XmlValueText::text(UnitUtil::pixelToUnit(m_blur, kPoints)));
    m_color.saveTo(element, QString());
}

void LMShadow::saveTo(XmlStreamWriter& writer) const
{
    if (m_mode == 0)
        return;
    writer.writeStartElement(QStringLiteral("Shadow"));
    writer.writeAttribute(QStringLiteral("Mode"), m_mode);
    writer.writeAttribute(QStringLiteral("Scale"), int(m_scale));
    writer.writeAttribute(QStringLiteral("OffsetX"), UnitUtil::pixelToUnit(m_offset.x(), kPoints));
    writer.writeAttribute(QStringLiteral("OffsetY"), UnitUtil::pixelToUnit(m_offset.y(), kPoints));
    writer.writeAttribute(QStringLiteral("Angle"), int(m_angle));
    writer.writeAttribute(QStringLiteral("Blur"), UnitUtil::pixelToUnit(m_blur, kPoints));
    m_color.saveTo(writer, QString());
    writer.writeEndElement();
}

void LMShadow::write(QDataStream& stream) const
{
    stream << qint32(m_mode) << qint16(m_scale) << qint16(m_angle) << m_blur << m_offset;
    m_color.write(stream);
}

void LMShadow::read(QDataStream& stream)
{
    qint32 mode = 0;
    qint16 scale = 0;
    qint16 angle = 0;
    stream >> mode >> scale >> angle >> m_blur >> m_offset;
    m_mode = mode;
    m_scale = scale;
    m_angle = angle;
    m_color.read(stream);
}

void LMShadow::toUndoVals(QVector<int>& ints, QVector<double>& reals) const
{
    ints.append(m_mode);
    if (m_mode == 0)
        return;
    ints.append(m_scale);
    ints.append(m_angle);
    m_color.toUndoValue(ints);
    reals << m_blur << m_offset.x() << m_offset.y();
}

bool LMShadow::fromUndoVals(QVector<int>& ints, QVector<double>& reals, int& intIndex, int& realIndex)
{
    if (intIndex < 0 || intIndex >= ints.size())
        return false;
    const int mode = ints.at(intIndex);
    if (mode != 0 && (intIndex + 7 > ints.size() || realIndex < 0 || realIndex + 3 > reals.size()))
        return false;
    ++intIndex;
    m_mode = mode;
    if (mode == 0)
        return true;
    m_scale = short(ints.at(intIndex++));
    m_angle = short(ints.at(intIndex++));
    m_color.fromUndoValue(ints, intIndex);
    m_blur = reals.at(realIndex++);
    const double x = reals.at(realIndex++);
    const double y = reals.at(realIndex++);
    m_offset = QPointF(x, y);
    return true;
}

QRectF LMShadow::getOutline(LMItem* item) const
{
    if (m_mode == 0 || !item)
        return QRectF();
    if (m_mode == 2)
        return item->getOutline(false, false);

    const LMLineFormat* line = item->getLineFormat();
    const double lineWidth = line ? line->weight : 0.0;
    double heads = 0;
    if (line) {
        if (line->beginArrow.type >= 1)
            heads = line->beginArrow.updateSize(lineWidth);
        if (line->endArrow.type >= 1)
            heads = std::max(heads, line->endArrow.updateSize(lineWidth));
    }
    const double pad = std::max(1.0, lineWidth) + heads + m_blur;

    const QRectF outline = item->getOutline(false, false);
    return shadowTransform(outline).mapRect(outline).adjusted(-pad, -pad, pad, pad);
}

QTransform LMShadow::shadowTransform(const QRectF& outline) const
{
    const QPointF pivot = m_mode == 3 ? QPointF(outline.center().x(), outline.bottom()) : outline.center();
    const double s = m_scale / 100.0;
    QTransform transform;
    transform.translate(m_offset.x() + pivot.x(), m_offset.y() + pivot.y());
    if (m_mode == 3) {
        const double radians = m_angle * 3.1415926536 / 180.0;
        transform.scale(1, std::cos(radians));
        transform.shear(-std::sin(radians), 0);
        transform.scale(1, s);
    } else {
        transform.scale(s, s);
    }
    transform.translate(-pivot.x(), -pivot.y());
    return transform;
}
