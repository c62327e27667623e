#include "lmshapeformat.h"

#include "lmflags.h"
#include "undoitemdata.h"

#include "xmlparser.h"

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamReader>

LMShapeFormat::LMShapeFormat(const LMShapeFormat& other)
{
    assign(other);
}

LMShapeFormat& LMShapeFormat::operator=(const LMShapeFormat& other)
{
    assign(other);
    return *this;
}

void LMShapeFormat::assign(const LMShapeFormat& other)
{
    if (this == &other)
        return;
    fill.assign(other.fill);
    shadow = other.shadow;
    line.assign(other.line);
    handDrawn = other.handDrawn;
    quickMask = other.quickMask;
}

bool LMShapeFormat::operator==(const LMShapeFormat& other) const
{
    return shadow == other.shadow && fill == other.fill && line == other.line && quickMask == other.quickMask;
}

bool LMShapeFormat::isSameInTheme(const LMShapeFormat& other) const
{
    return fill.isSameInTheme(other.fill) && line.isSameInTheme(other.line);
}

bool LMShapeFormat::parse(const QDomElement& element)
{
    if (element.isNull())
        return false;
    const QString mask = element.attribute(QStringLiteral("QuickMask"));
    if (!mask.isEmpty())
        quickMask = unsigned(mask.toInt());
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("LineFormat"))
            line.parse(child);
        else if (name == QLatin1String("FillFormat"))
            fill.parse(child);
        else if (name == QLatin1String("Shadow"))
            shadow.parse(child);
        else if (name == QLatin1String("HandDrawn"))
            handDrawn.parse(child);
    }
    return true;
}

bool LMShapeFormat::parse(QXmlStreamReader& reader)
{
    if (reader.attributes().hasAttribute(QLatin1String("QuickMask")))
        quickMask = unsigned(reader.attributes().value(QLatin1String("QuickMask")).toInt());
    while (reader.readNextStartElement()) {
        const QStringRef name = reader.name();
        if (name == QLatin1String("FillFormat")) {
            fill.parse(reader);
        } else if (name == QLatin1String("LineFormat")) {
            line.parse(reader);
        } else if (name == QLatin1String("Shadow")) {
            shadow.parse(reader);
        } else if (name == QLatin1String("HandDrawn")) {
            handDrawn.parse(reader);
            reader.skipCurrentElement();
        } else {
            reader.skipCurrentElement();
        }
    }
    return true;
}

void LMShapeFormat::saveTo(QDomElement& parent, LMDocument* document) const
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("ShapeFormat"));
    parent.appendChild(element);
    element.setAttribute(QStringLiteral("QuickMask"), int(quickMask));
    fill.saveTo(element, QStringLiteral("FillFormat"), document);
    line.saveTo(element, document);
    shadow.saveTo(element);
    // The same element the streamed form writes, so that copies made through
    // the DOM form keep their sketched look.
    if (handDrawn.m_style != 0) {
        QDomElement sketch = parent.ownerDocument().createElement(QStringLiteral("HandDrawn"));
        sketch.setAttribute(QStringLiteral("HandDrawnStyle"), handDrawn.m_style);
        sketch.setAttribute(QStringLiteral("HandDrawnGap"), handDrawn.m_gap);
        sketch.setAttribute(QStringLiteral("HandDrawnWidth"), handDrawn.m_width);
        sketch.setAttribute(QStringLiteral("HandDrawnAngle"), handDrawn.m_angle);
        element.appendChild(sketch);
    }
}

void LMShapeFormat::saveTo(XmlStreamWriter& writer, LMDocument* document) const
{
    writer.writeStartElement(QStringLiteral("ShapeFormat"));
    writer.writeAttribute(QStringLiteral("QuickMask"), int(quickMask));
    fill.saveTo(writer, QStringLiteral("FillFormat"), document);
    line.saveTo(writer, document);
    shadow.saveTo(writer);
    handDrawn.saveTo(writer);
    writer.writeEndElement();
}

void LMShapeFormat::toUndoVals(UndoItemData* data) const
{
    if (!data)
        return;
    const unsigned int mask = data->mask;
    if (mask & kUndoFormatMask)
        data->ints.append(int(quickMask));
    if (mask & kUndoFill)
        fill.toUndoVals(data);
    if (mask & kUndoLineFill)
        line.lineFill.toUndoVals(data);
    if (mask & kUndoLine) {
        data->reals << line.weight << line.rounding;
        data->ints << line.cap << line.dash.pattern << line.beginArrow.type << line.endArrow.type;
        data->reals << line.beginArrow.size << line.endArrow.size;
    }
    if (mask & kUndoShadow)
        shadow.toUndoVals(data->ints, data->reals);
    if (mask & kUndoHandDrawn)
        handDrawn.toUndoVals(data->ints);
}

void LMShapeFormat::fromUndoVals(UndoItemData* data, int& intIndex, int& realIndex, int& variantIndex)
{
    if (!data)
        return;
    const unsigned int mask = data->mask;
    if (mask & kUndoFormatMask)
        quickMask = unsigned(data->takeInt(intIndex));
    if (data->isDamaged())
        return;
    if (mask & kUndoFill)
        fill.fromUndoVals(data, intIndex, realIndex, variantIndex);
    if (mask & kUndoLineFill)
        line.lineFill.fromUndoVals(data, intIndex, realIndex, variantIndex);
    if (data->isDamaged())
        return;
    if (mask & kUndoLine) {
        if (!data->needInts(intIndex, 4) || !data->needReals(realIndex, 4))
            return;
        line.weight = float(data->takeReal(realIndex));
        line.rounding = float(data->takeReal(realIndex));
        line.cap = data->takeInt(intIndex);
        line.dash.pattern = data->takeInt(intIndex);
        line.beginArrow.type = short(data->takeInt(intIndex));
        line.endArrow.type = short(data->takeInt(intIndex));
        line.beginArrow.size = data->takeReal(realIndex);
        line.endArrow.size = data->takeReal(realIndex);
    }
    if ((mask & kUndoShadow) && !shadow.fromUndoVals(data->ints, data->reals, intIndex, realIndex)) {
        data->markDamaged();
        return;
    }
    if ((mask & kUndoHandDrawn) && !handDrawn.fromUndoVals(data->ints, intIndex))
        data->markDamaged();
}
