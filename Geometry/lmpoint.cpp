#include "lmpoint.h"

#include <xmlparser.h>

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamReader>

#include <algorithm>

namespace {
const QString kValue = QStringLiteral("V");
const QString kBase = QStringLiteral("B");
const QString kRate = QStringLiteral("P");
} // namespace

void LMReal::updateValue(double width, double height, QTransform)
{
    const double minSide = std::min(width, height);
    switch (m_base) {
    case BaseWidth:
        m_value = width * m_rate;
        break;
    case BaseHeight:
        m_value = height * m_rate;
        break;
    case BaseWidthMinus:
        m_value = width - m_rate;
        break;
    case BaseHeightMinus:
        m_value = height - m_rate;
        break;
    case BaseMinSide:
        m_value = minSide * m_rate;
        break;
    case BaseWidthMinusMinSide:
        m_value = width - minSide * m_rate;
        break;
    case BaseHeightMinusMinSide:
        m_value = height - minSide * m_rate;
        break;
    default:
        break;
    }
}

void LMReal::updateRate(double width, double height)
{
    if (m_base == BaseWidth && width > 0.001)
        m_rate = m_value / width;
    else if (m_base == BaseHeight && height > 0.001)
        m_rate = m_value / height;
}

void LMReal::saveTo(QDomElement& parent, const QString& name) const
{
    QDomElement element = parent.ownerDocument().createElement(name);
    element.setAttribute(kValue, XmlValueText::text(m_value));
    if (m_base != 0) {
        element.setAttribute(kBase, XmlValueText::text(int(m_base)));
        element.setAttribute(kRate, XmlValueText::text(m_rate));
    }
    parent.appendChild(element);
}

void LMReal::saveTo(XmlStreamWriter& writer, const QString& name) const
{
    writer.writeStartElement(name);
    writer.writeAttribute(kValue, m_value);
    if (m_base != 0) {
        writer.writeAttribute(kBase, int(m_base));
        writer.writeAttribute(kRate, m_rate);
    }
    writer.writeEndElement();
}

void LMReal::parse(const QDomElement& element)
{
    const QString value = element.attribute(kValue);
    if (!value.isEmpty())
        m_value = value.toDouble();
    const QString base = element.attribute(kBase);
    if (!base.isEmpty())
        m_base = qint16(base.toInt());
    const QString rate = element.attribute(kRate);
    if (!rate.isEmpty())
        m_rate = rate.toDouble();
}

void LMReal::parse(QXmlStreamReader& reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    if (attributes.hasAttribute(kValue))
        m_value = attributes.value(kValue).toDouble();
    if (attributes.hasAttribute(kBase))
        m_base = qint16(attributes.value(kBase).toInt());
    if (attributes.hasAttribute(kRate))
        m_rate = attributes.value(kRate).toDouble();
}

void LMReal::toUndoValue(QVector<int>& ints, QVector<double>& doubles) const
{
    ints.append(m_base);
    doubles.append(m_value);
    doubles.append(m_rate);
}

bool LMReal::fromUndoValue(
    const QVector<int>& ints, const QVector<double>& doubles, int& intPos, int& doublePos)
{
    if (intPos < 0 || doublePos < 0 || intPos >= ints.size() || doublePos > doubles.size() - 2)
        return false;
    m_base = qint16(ints.at(intPos));
    m_value = doubles.at(doublePos);
    m_rate = doubles.at(doublePos + 1);
    intPos += 1;
    doublePos += 2;
    return true;
}

void LMPoint::updateValue(double width, double height)
{
    m_x.updateValue(width, height);
    m_y.updateValue(width, height);
}

void LMPoint::updateRate(double width, double height)
{
    m_x.updateRate(width, height);
    m_y.updateRate(width, height);
}

void LMPoint::toUndoValue(QVector<int>& ints, QVector<double>& doubles) const
{
    m_x.toUndoValue(ints, doubles);
    m_y.toUndoValue(ints, doubles);
}

bool LMPoint::fromUndoValue(
    const QVector<int>& ints, const QVector<double>& doubles, int& intPos, int& doublePos)
{
    if (intPos < 0 || doublePos < 0 || intPos > ints.size() - 2 || doublePos > doubles.size() - 4)
        return false;
    m_x.fromUndoValue(ints, doubles, intPos, doublePos);
    m_y.fromUndoValue(ints, doubles, intPos, doublePos);
    return true;
}
