#include "lmslideidsheet.h"

#include "lmslideshow.h"

#include "lmflags.h"
#include "xmlparser.h"

#include <QDomDocument>
#include <QDomElement>
#include <QStringList>
#include <QXmlStreamReader>

namespace {
QString joinIDs(const QVector<unsigned int>& ids)
{
    QStringList parts;
    for (unsigned int id : ids)
        parts.append(QString::number(id));
    return parts.join(QLatin1Char(';'));
}

QVector<unsigned int> splitIDs(QString text)
{
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    QVector<unsigned int> ids;
    for (const QString& part : text.split(QLatin1Char(';')))
        ids.append(part.toUInt());
    return ids;
}

QString gText(double value)
{
    return QString::number(value, 'g', 6);
}
} // namespace

void LMSlideIDSheet::delSlideID(unsigned int id)
{
    const int index = m_slideIDs.indexOf(id);
    if (index >= 0)
        m_slideIDs.remove(index);
}

unsigned int LMSlideIDSheet::slideIDByIndex(int index) const
{
    return index >= 0 && index < m_slideIDs.size() ? m_slideIDs.at(index) : 0;
}

bool LMSlideIDSheet::parse(const QDomElement& element, unsigned int)
{
    const QString x = element.attribute(QStringLiteral("ICX"));
    if (!x.isEmpty())
        m_iconPos.setX(x.toDouble());
    const QString y = element.attribute(QStringLiteral("ICY"));
    if (!y.isEmpty())
        m_iconPos.setY(y.toDouble());
    const QString value = element.attribute(QStringLiteral("V"));
    if (!value.isEmpty())
        m_slideIDs = splitIDs(value);
    return true;
}

bool LMSlideIDSheet::parse(QXmlStreamReader& reader, unsigned int)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    if (attributes.isEmpty())
        return false;
    if (attributes.hasAttribute(QLatin1String("ICX")))
        m_iconPos.setX(attributes.value(QLatin1String("ICX")).toDouble());
    if (attributes.hasAttribute(QLatin1String("ICY")))
        m_iconPos.setY(attributes.value(QLatin1String("ICY")).toDouble());
    if (attributes.hasAttribute(QLatin1String("V")))
        m_slideIDs = splitIDs(attributes.value(QLatin1String("V")).toString());
    return true;
}

void LMSlideIDSheet::saveTo(QDomElement& parent, unsigned int flags) const
{
    if (m_slideIDs.isEmpty() || (flags & kSaveForClipboard))
        return;
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("Slide"));
    element.setAttribute(QStringLiteral("ICX"), gText(m_iconPos.x()));
    element.setAttribute(QStringLiteral("ICY"), gText(m_iconPos.y()));
    const QString ids = joinIDs(m_slideIDs);
    if (!ids.isEmpty())
        element.setAttribute(QStringLiteral("V"), ids);
    parent.appendChild(element);
}

void LMSlideIDSheet::saveTo(XmlStreamWriter& writer, unsigned int flags) const
{
    if (m_slideIDs.isEmpty() || (flags & kSaveForClipboard))
        return;
    writer.writeStartElement(QStringLiteral("Slide"));
    writer.writeAttribute(QStringLiteral("ICX"), gText(m_iconPos.x()));
    writer.writeAttribute(QStringLiteral("ICY"), gText(m_iconPos.y()));
    const QString ids = joinIDs(m_slideIDs);
    if (!ids.isEmpty())
        writer.writeAttribute(QStringLiteral("V"), ids);
    writer.writeEndElement();
}

bool LMSlideIDSheet::isExistSlide(const LMSlideShow* show) const
{
    return show && m_slideIDs.contains(show->id);
}
