#include "lmpathseg.h"

#include "lmpathseglist.h"

#include <xmlparser.h>

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamReader>

LMPathSeg::LMPathSeg(SegType type, LMPathSegList* list)
    : m_type(type)
    , m_list(list)
    , m_endPt(LMReal(0, LMReal::BaseWidth), LMReal(0, LMReal::BaseHeight))
{
}

LMPathSeg::~LMPathSeg() = default;

QPointF LMPathSeg::startPt() const
{
    if (!m_list)
        return QPointF(0, 0);
    const LMPathSeg* previous = m_list->getPrevSeg(const_cast<LMPathSeg*>(this));
    return previous ? previous->m_endPt.toPointF() : QPointF(0, 0);
}

void LMPathSeg::setStartPt(QPointF point)
{
    if (!m_list)
        return;
    if (LMPathSeg* previous = m_list->getPrevSeg(this))
        previous->m_endPt.setValues(point);
}

void LMPathSeg::updateValue(double width, double height)
{
    m_endPt.updateValue(width, height);
}

void LMPathSeg::updateRate(double width, double height)
{
    m_endPt.updateRate(width, height);
}

void LMPathSeg::applyTransform(QMatrix matrix)
{
    m_endPt.setValues(matrix.map(m_endPt.toPointF()));
}

void LMPathSeg::translate(double dx, double dy)
{
    m_endPt.m_x.m_value += dx;
    m_endPt.m_y.m_value += dy;
}

LMPathSegCurveTo* LMPathSeg::toCurveTo()
{
    return nullptr;
}

LMPathSegEllipse* LMPathSeg::toEllipse()
{
    return nullptr;
}

bool LMPathSeg::isLastSeg() const
{
    return m_list && !m_list->m_pathSegs.isEmpty() && m_list->m_pathSegs.constLast() == this;
}

void LMPathSeg::saveTo(QDomElement& parent) const
{
    Child list[kMaxChildren];
    const int count = children(list);
    saveElement(parent, elementName(), list, count);
}

void LMPathSeg::saveTo(XmlStreamWriter& writer) const
{
    Child list[kMaxChildren];
    const int count = children(list);
    saveElement(writer, elementName(), list, count);
}

bool LMPathSeg::parse(QXmlStreamReader& reader, unsigned int)
{
    Child list[kMaxChildren];
    const int count = children(list);
    parseChildren(reader, elementName(), list, count);
    return true;
}

void LMPathSeg::saveElement(QDomElement& parent, const char* name, const Child* children, int count)
{
    QDomElement element = parent.ownerDocument().createElement(QLatin1String(name));
    parent.appendChild(element);
    for (int i = 0; i < count; ++i)
        children[i].coordinate->saveTo(element, QLatin1String(children[i].name));
}

void LMPathSeg::saveElement(XmlStreamWriter& writer, const char* name, const Child* children, int count)
{
    writer.writeStartElement(QLatin1String(name));
    for (int i = 0; i < count; ++i)
        children[i].coordinate->saveTo(writer, QLatin1String(children[i].name));
    writer.writeEndElement();
}

void LMPathSeg::parseChildren(QXmlStreamReader& reader, const char* ownName, const Child* children, int count)
{
    reader.readNextStartElement();
    while (!reader.atEnd()) {
        if (reader.isStartElement()) {
            const QStringRef name = reader.name();
            for (int i = 0; i < count; ++i) {
                if (name == QLatin1String(children[i].name)) {
                    LMReal& coordinate = *children[i].coordinate;
                    if (reader.attributes().value(QLatin1String("B")).isEmpty())
                        coordinate.m_base = LMReal::BaseAbsolute;
                    coordinate.parse(reader);
                    break;
                }
            }
            reader.skipCurrentElement();
        } else if (reader.isEndElement() && reader.name() == QLatin1String(ownName)) {
            break;
        }
        reader.readNext();
    }
}

// The writers leave "B" out exactly for an absolute coordinate, while the
// segments that readers make start with proportional bases; a coordinate
// element without "B" therefore reads as absolute, or a saved absolute
// point would come back proportional with rate 0 and collapse to the
// box's edge at the next resize.
void LMPathSeg::parseCoordinate(LMReal& coordinate, const QDomElement& element)
{
    if (element.attribute(QStringLiteral("B")).isEmpty())
        coordinate.m_base = LMReal::BaseAbsolute;
    coordinate.parse(element);
}

bool LMPathSeg::parseEndPoint(const QDomElement& element)
{
    if (element.isNull())
        return false;
    const QDomElement x = element.firstChildElement(QStringLiteral("X"));
    if (!x.isNull())
        parseCoordinate(m_endPt.m_x, x);
    const QDomElement y = element.firstChildElement(QStringLiteral("Y"));
    if (!y.isNull())
        parseCoordinate(m_endPt.m_y, y);
    return true;
}

// The element name table numbers each name once, so matching the tag name
// is matching its number.
void LMPathSeg::parseChildrenByName(const QDomElement& element, const Child* children, int count)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        for (int i = 0; i < count; ++i) {
            if (tag == QLatin1String(children[i].name)) {
                parseCoordinate(*children[i].coordinate, child);
                break;
            }
        }
    }
}
