#include "lmhanddrawnstyle.h"

#include "kiwi.h"
#include "saveparse.h"
#include "xmlparser.h"

#include <QDomElement>
#include <QXmlStreamReader>

namespace {
const char* const kNames[4] = { "HandDrawnStyle", "HandDrawnGap", "HandDrawnWidth", "HandDrawnAngle" };
}

void LMHandDrawnStyle::saveTo(XmlStreamWriter& writer) const
{
    if (m_style == 0)
        return;
    writer.writeStartElement(QStringLiteral("HandDrawn"));
    writer.writeAttribute(QLatin1String(kNames[0]), m_style);
    writer.writeAttribute(QLatin1String(kNames[1]), m_gap);
    writer.writeAttribute(QLatin1String(kNames[2]), m_width);
    writer.writeAttribute(QLatin1String(kNames[3]), m_angle);
    writer.writeEndElement();
}

bool LMHandDrawnStyle::parse(const QDomElement& element)
{
    if (element.isNull())
        return false;
    int* fields[4] = { &m_style, &m_gap, &m_width, &m_angle };
    for (int i = 0; i < 4; ++i) {
        const QString text = element.attribute(QLatin1String(kNames[i]));
        if (!text.isEmpty())
            *fields[i] = text.toInt();
    }
    return true;
}

bool LMHandDrawnStyle::parse(QXmlStreamReader& reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    if (attributes.isEmpty())
        return false;
    int* fields[4] = { &m_style, &m_gap, &m_width, &m_angle };
    for (int i = 0; i < 4; ++i) {
        if (attributes.hasAttribute(QLatin1String(kNames[i])))
            *fields[i] = attributes.value(QLatin1String(kNames[i])).toInt();
    }
    return true;
}

void LMHandDrawnStyle::saveTo(
    ts::KWShapeFormat* record, LMDocument*, kiwi::MemoryPool* pool, unsigned int) const
{
    if (m_style == 0 || !record || !pool)
        return;
    ts::KWHandDrawn* hand = pool->allocate<ts::KWHandDrawn>();
    if (!hand)
        return;
    hand->set_type(uint32_t(m_style));
    hand->set_angle(m_angle);
    hand->set_gap(m_gap);
    hand->set_width(m_width);
    record->set_hdStyle(hand);
}

bool LMHandDrawnStyle::parse(ts::KWShapeFormat* record)
{
    const ts::KWHandDrawn* hand = record ? record->hdStyle() : nullptr;
    if (!hand)
        return false;
    if (const uint32_t* type = hand->type())
        m_style = int(*type);
    if (const int32_t* width = hand->width())
        m_width = *width;
    if (const int32_t* gap = hand->gap())
        m_gap = *gap;
    if (const int32_t* angle = hand->angle())
        m_angle = *angle;
    return true;
}

void LMHandDrawnStyle::toUndoVals(QVector<int>& ints) const
{
    ints << m_style << m_gap << m_width << m_angle;
}

bool LMHandDrawnStyle::fromUndoVals(QVector<int>& ints, int& index)
{
    if (index < 0 || index + 4 > ints.size())
        return false;
    m_style = ints.at(index);
    m_gap = ints.at(index + 1);
    m_width = ints.at(index + 2);
    m_angle = ints.at(index + 3);
    index += 4;
    return true;
}

void LMHandDrawnStyle::setMagicHandDrawn(int preset)
{
    static const int styleList[8][4] = { { 0, 0, 0, 0 }, { 0, 0, 0, 0 }, { 2, 2, 2, 170 }, { 1, 2, 2, 148 },
        { 1, 1, 1, 135 }, { 1, 4, 3, 160 }, { 2, 11, 9, 150 }, { 1, 4, 3, 160 } };
    if (preset < 0 || preset > 7)
        return;
    m_style = styleList[preset][0];
    m_gap = styleList[preset][1];
    m_width = styleList[preset][2];
    m_angle = styleList[preset][3];
}
