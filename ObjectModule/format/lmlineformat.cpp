#include "lmlineformat.h"

#include "xmlparser.h"

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamReader>

#include <cmath>

namespace {
const double kDashPatterns[24][6] = { { 0, 0, 0, 0, 0, 0 }, { 1, 0, 0, 0, 0, 0 }, { 11, 5, 0, 0, 0, 0 },
    { 2, 5, 0, 0, 0, 0 }, { 11, 5, 2.5, 5, 0, 0 }, { 11, 5, 2.5, 5, 2.5, 5 }, { 11, 5, 11, 5, 2.5, 5 },
    { 25, 5, 6, 5, 0, 0 }, { 25, 5, 6, 5, 6, 5 }, { 6, 4, 0, 0, 0, 0 }, { 2.5, 2.5, 0, 0, 0, 0 },
    { 6, 2.5, 2.5, 2.5, 0, 0 }, { 6, 2.5, 2.5, 2.5, 2.5, 2.5 }, { 6, 2.5, 6, 2.5, 2.5, 2.5 },
    { 12, 3, 4, 3, 0, 0 }, { 12, 3, 4, 3, 4, 3 }, { 21, 10, 0, 0, 0, 0 }, { 2.5, 10, 0, 0, 0, 0 },
    { 21, 10, 2.5, 10, 0, 0 }, { 21, 10, 2.5, 10, 2.5, 10 }, { 21, 10, 21, 10, 2.5, 10 },
    { 52, 10, 10, 10, 0, 0 }, { 52, 10, 10, 10, 10, 10 }, { 3.8, 1.2, 0, 0, 0, 0 } };

bool fuzzyEqual(double a, double b)
{
    return std::fabs(a - b) * 100000.0 <= std::min(std::fabs(a), std::fabs(b));
}

LMPaint solidBlack()
{
    LMPaint paint;
    paint.setSolidColor(LMColor(QColor(0, 0, 0)));
    return paint;
}
} // namespace

void LMLineDash::applyToPen(QPen& pen) const
{
    if (pattern < 2 || pattern > 23)
        return;
    QVector<qreal> dashes;
    for (double value : kDashPatterns[pattern]) {
        if (value <= 0)
            break;
        dashes.append(value);
    }
    pen.setStyle(Qt::CustomDashLine);
    pen.setDashPattern(dashes);
}

void LMLineDash::getDashArray(QVector<double>& out) const
{
    out.resize(0);
    if (pattern < 0 || pattern > 23)
        return;
    for (double value : kDashPatterns[pattern]) {
        if (value <= 0)
            break;
        out.append(value);
    }
}

LMLineFormat::LMLineFormat()
    : lineFill(solidBlack())
{
}

LMLineFormat::LMLineFormat(const LMLineFormat& other)
    : LMLineFormat()
{
    assign(other);
}

LMLineFormat& LMLineFormat::operator=(const LMLineFormat& other)
{
    assign(other);
    return *this;
}

void LMLineFormat::clear()
{
    lineFill = solidBlack();
    weight = 1.0f;
    rounding = 0.0f;
    cap = 0x20;
    dash = LMLineDash();
    beginArrow = LMArrowHead();
    endArrow = LMArrowHead();
    workPen = QPen();
}

void LMLineFormat::assign(const LMLineFormat& other)
{
    if (this == &other)
        return;
    lineFill.assign(other.lineFill);
    weight = other.weight;
    cap = other.cap;
    rounding = other.rounding;
    dash = other.dash;
    beginArrow = other.beginArrow;
    endArrow = other.endArrow;
}

void LMLineFormat::assignLineFromMask(const LMLineFormat& from, unsigned int mask)
{
    if (!(mask & 0x1020))
        weight = from.weight;
    if (!(mask & 0x100))
        cap = from.cap;
    if (!(mask & 0x200))
        rounding = from.rounding;
    if (!(mask & 0x20040))
        dash = from.dash;
    if (!(mask & 0x10080)) {
        beginArrow = from.beginArrow;
        endArrow = from.endArrow;
    }
}

bool LMLineFormat::compare(const LMLineFormat& other, bool inTheme) const
{
    if (!fuzzyEqual(weight, other.weight) || cap != other.cap || !fuzzyEqual(rounding, other.rounding)
        || dash.pattern != other.dash.pattern)
        return false;
    if (beginArrow.type != other.beginArrow.type || !(beginArrow.size == other.beginArrow.size))
        return false;
    if (endArrow.type != other.endArrow.type || !(endArrow.size == other.endArrow.size))
        return false;
    return inTheme ? lineFill.isSameInTheme(other.lineFill) : lineFill == other.lineFill;
}

bool LMLineFormat::operator==(const LMLineFormat& other) const
{
    return compare(other, false);
}

bool LMLineFormat::isSameInTheme(const LMLineFormat& other) const
{
    return compare(other, true);
}

double LMLineFormat::lineFormatWidth() const
{
    double reach = 0;
    if (beginArrow.type > 0)
        reach = beginArrow.updateSize(weight);
    if (endArrow.type > 0)
        reach = std::max(reach, endArrow.updateSize(weight));
    return weight + reach;
}

void LMLineFormat::getPenNoHead(QPen& pen, QRectF area, QTransform* transform) const
{
    if (lineFill.fillType == LMPaint::PT_None) {
        pen.setStyle(Qt::NoPen);
        return;
    }
    if (unsigned(dash.pattern) >= 2)
        dash.applyToPen(pen);
    if (lineFill.fillType == LMPaint::PT_Solid) {
        pen.setColor(lineFill.stops.isEmpty() ? QColor(Qt::white) : lineFill.stops.first().second.color());
    } else {
        QBrush brush;
        lineFill.getBrush(brush, area, transform);
        pen.setBrush(brush);
    }
    pen.setWidthF(weight);
    pen.setCapStyle(Qt::PenCapStyle(cap));
    pen.setJoinStyle(Qt::RoundJoin);
}

// ---------------------------------------------------------------------------
// XML

namespace {
int capFromText(const QString& text, int current)
{
    if (text == QLatin1String("Flat"))
        return 0x00;
    if (text == QLatin1String("Round"))
        return 0x20;
    if (text == QLatin1String("Square"))
        return 0x10;
    return current;
}
} // namespace

bool LMLineFormat::parse(const QDomElement& element)
{
    if (element.isNull())
        return false;
    lineFill.clear();

    const QDomElement weightElement = element.firstChildElement(QStringLiteral("LineWeight"));
    if (!weightElement.isNull() && !weightElement.attribute(QStringLiteral("V")).isEmpty())
        weight = weightElement.attribute(QStringLiteral("V")).toFloat();

    const QDomElement capElement = element.firstChildElement(QStringLiteral("LineCap"));
    if (!capElement.isNull())
        cap = capFromText(capElement.attribute(QStringLiteral("V")), cap);

    rounding = 0.0f;
    const QDomElement roundElement = element.firstChildElement(QStringLiteral("Rounding"));
    if (!roundElement.isNull()) {
        const QString value = roundElement.attribute(QStringLiteral("V"));
        rounding = value.isEmpty() ? 0.0f : value.toFloat();
    }

    dash.pattern = 0;
    const QDomElement patternElement = element.firstChildElement(QStringLiteral("LinePattern"));
    if (!patternElement.isNull() && !patternElement.attribute(QStringLiteral("ID")).isEmpty())
        dash.pattern = patternElement.attribute(QStringLiteral("ID")).toInt();

    auto readHead = [](const QDomElement& head, LMArrowHead& arrow) {
        const int type = head.attribute(QStringLiteral("ID")).toInt();
        arrow.type = short(type > 0 ? type : 0);
        const double size = head.attribute(QStringLiteral("Size")).toDouble();
        if (size >= 0)
            arrow.size = size;
    };
    const QDomElement begin = element.firstChildElement(QStringLiteral("BeginArrow"));
    if (begin.isNull())
        beginArrow.size = 4;
    else
        readHead(begin, beginArrow);
    const QDomElement end = element.firstChildElement(QStringLiteral("EndArrow"));
    if (!end.isNull())
        readHead(end, endArrow);

    const QDomElement fill = element.firstChildElement(QStringLiteral("LineFill"));
    if (!fill.isNull())
        lineFill.parse(fill);
    return true;
}

bool LMLineFormat::parse(QXmlStreamReader& reader)
{
    lineFill.clear();
    dash.pattern = 0;
    rounding = 0.0f;
    while (reader.readNextStartElement()) {
        const QStringRef name = reader.name();
        const QXmlStreamAttributes attributes = reader.attributes();
        if (name == QLatin1String("LineWeight")) {
            if (!attributes.value(QLatin1String("V")).isEmpty())
                weight = attributes.value(QLatin1String("V")).toFloat();
            reader.skipCurrentElement();
        } else if (name == QLatin1String("LineCap")) {
            if (attributes.hasAttribute(QLatin1String("V")))
                cap = capFromText(attributes.value(QLatin1String("V")).toString(), cap);
            reader.skipCurrentElement();
        } else if (name == QLatin1String("Rounding")) {
            const QStringRef value = attributes.value(QLatin1String("V"));
            rounding = value.isEmpty() ? 0.0f : value.toFloat();
            reader.skipCurrentElement();
        } else if (name == QLatin1String("LinePattern")) {
            if (!attributes.value(QLatin1String("ID")).isEmpty())
                dash.pattern = attributes.value(QLatin1String("ID")).toInt();
            reader.skipCurrentElement();
        } else if (name == QLatin1String("BeginArrow") || name == QLatin1String("EndArrow")) {
            LMArrowHead& arrow = name == QLatin1String("BeginArrow") ? beginArrow : endArrow;
            if (attributes.hasAttribute(QLatin1String("ID"))) {
                const int type = attributes.value(QLatin1String("ID")).toInt();
                arrow.type = short(type < 1 ? 0 : type);
            }
            if (attributes.hasAttribute(QLatin1String("Size"))) {
                const double size = attributes.value(QLatin1String("Size")).toDouble();
                if (size >= 0)
                    arrow.size = size;
            }
            reader.skipCurrentElement();
        } else if (name == QLatin1String("LineFill")) {
            lineFill.parse(reader);
        } else {
            reader.skipCurrentElement();
        }
    }
    return true;
}

void LMLineFormat::saveTo(QDomElement& parent, LMDocument* document) const
{
    QDomDocument owner = parent.ownerDocument();
    QDomElement element = owner.createElement(QStringLiteral("LineFormat"));
    parent.appendChild(element);
    auto simple = [&](const QString& name, const QString& attribute, const QString& value) {
        QDomElement child = owner.createElement(name);
        child.setAttribute(attribute, value);
        element.appendChild(child);
        return child;
    };
    simple(QStringLiteral("LineWeight"), QStringLiteral("V"), XmlValueText::text(double(weight)));
    if (cap == 0x10 || cap == 0x20)
        simple(QStringLiteral("LineCap"), QStringLiteral("V"),
            cap == 0x10 ? QStringLiteral("Square") : QStringLiteral("Round"));
    else if (cap == 0x00)
        simple(QStringLiteral("LineCap"), QStringLiteral("V"), QStringLiteral("Flat"));
    if (rounding > 0)
        simple(QStringLiteral("Rounding"), QStringLiteral("V"), XmlValueText::text(double(rounding)));
    if (dash.pattern > 1)
        simple(QStringLiteral("LinePattern"), QStringLiteral("ID"), QString::number(unsigned(dash.pattern)));
    auto head = [&](const QString& name, const LMArrowHead& arrow) {
        if (arrow.type == 0)
            return;
        QDomElement child
            = simple(name, QStringLiteral("ID"), QString::number(arrow.type < 0 ? 0 : arrow.type));
        child.setAttribute(QStringLiteral("Size"), arrow.size);
    };
    head(QStringLiteral("BeginArrow"), beginArrow);
    head(QStringLiteral("EndArrow"), endArrow);
    lineFill.saveTo(element, QStringLiteral("LineFill"), document);
}

void LMLineFormat::saveTo(XmlStreamWriter& writer, LMDocument* document) const
{
    writer.writeStartElement(QStringLiteral("LineFormat"));
    writer.writeSimNodeAttribute(QStringLiteral("LineWeight"), double(weight));
    if (rounding > 0)
        writer.writeSimNodeAttribute(QStringLiteral("Rounding"), double(rounding));
    if (cap == 0x10)
        writer.writeSimNodeAttribute(QStringLiteral("LineCap"), "Square");
    else if (cap == 0x20)
        writer.writeSimNodeAttribute(QStringLiteral("LineCap"), "Round");
    else if (cap == 0x00)
        writer.writeSimNodeAttribute(QStringLiteral("LineCap"), "Flat");
    if (dash.pattern > 1) {
        writer.writeStartElement(QStringLiteral("LinePattern"));
        writer.writeAttribute(QStringLiteral("ID"), unsigned(dash.pattern));
        writer.writeEndElement();
    }
    auto head = [&](const QString& name, const LMArrowHead& arrow) {
        if (arrow.type == 0)
            return;
        writer.writeStartElement(name);
        writer.writeAttribute(QStringLiteral("ID"), int(arrow.type < 0 ? 0 : arrow.type));
        writer.writeAttribute(QStringLiteral("Size"), arrow.size);
        writer.writeEndElement();
    };
    head(QStringLiteral("BeginArrow"), beginArrow);
    head(QStringLiteral("EndArrow"), endArrow);
    lineFill.saveTo(writer, QStringLiteral("LineFill"), document);
    writer.writeEndElement();
}
