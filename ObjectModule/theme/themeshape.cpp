#include "themeshape.h"

#include <QDomElement>

#include <algorithm>

namespace {
bool inTimeLine(unsigned int layout)
{
    return layout == 17 || layout == 18 || layout == 19 || layout == 36 || layout == 37;
}

bool inOrgChart(unsigned int layout)
{
    return layout == 1 || layout == 2 || layout == 22;
}

bool inFishbone(unsigned int layout)
{
    return layout >= 23 && layout <= 28;
}

bool inFishHead(unsigned int layout)
{
    return layout == 23 || layout == 24;
}

bool inGroupB(unsigned int layout)
{
    return layout == 41 || layout == 42;
}

void readInt(const QDomElement& element, const char* name, int& target)
{
    const QString text = element.attribute(QLatin1String(name));
    if (!text.isEmpty())
        target = text.toInt();
}
} // namespace

bool ThemeShape::parse(const QDomElement& element)
{
    if (element.isNull())
        return false;
    m_name = element.attribute(QStringLiteral("Name"));
    m_id = element.attribute(QStringLiteral("ID")).toUInt();
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("ConntScheme")) {
            int n = 0;
            for (QDomElement c = child.firstChildElement(); !c.isNull() && n < 3;
                 c = c.nextSiblingElement(), ++n) {
                readInt(c, "Style", m_connStyle[n]);
                const QString thickness = c.attribute(QStringLiteral("Thickness"));
                if (!thickness.isEmpty())
                    m_connThickness[n] = thickness.toFloat();
            }
        } else if (child.tagName() == QLatin1String("ShapeScheme")) {
            int topic = 0;
            for (QDomElement c = child.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
                const QString tag = c.tagName();
                if (tag == QLatin1String("Topic")) {
                    if (topic < 4) {
                        readInt(c, "Style", m_topicStyle[topic]);
                        readInt(c, "Fish", m_fishStyle[topic]);
                        readInt(c, "Org", m_orgStyle[topic]);
                        if (c.attribute(QStringLiteral("Time")).isEmpty()) {
                            if (topic <= 1)
                                m_timeStyle[topic] = m_topicStyle[topic];
                        } else {
                            readInt(c, "Time", m_timeStyle[topic]);
                        }
                        readInt(c, "HSpace", m_hSpace[topic]);
                        readInt(c, "VSpace", m_vSpace[topic]);
                    }
                    ++topic;
                } else if (tag == QLatin1String("Relationship")) {
                    readInt(c, "Style", m_relationStyle);
                    const QString pathText = c.attribute(QStringLiteral("PathText"));
                    if (!pathText.isEmpty())
                        m_pathText = pathText.toUInt();
                } else if (tag == QLatin1String("Boundary")) {
                    readInt(c, "Style", m_boundaryStyle);
                } else if (tag == QLatin1String("Summary")) {
                    readInt(c, "Style", m_summaryStyle);
                } else if (tag == QLatin1String("Callout")) {
                    readInt(c, "Style", m_calloutStyle);
                } else if (tag == QLatin1String("SummaryTopic")) {
                    readInt(c, "Style", m_summaryTopicStyle);
                } else if (tag == QLatin1String("Floating")) {
                    readInt(c, "Style", m_floatingStyle);
                    if (c.attribute(QStringLiteral("Fish")).isEmpty())
                        m_floatingFishStyle = m_fishStyle[0];
                    else
                        readInt(c, "Fish", m_floatingFishStyle);
                    if (c.attribute(QStringLiteral("Time")).isEmpty())
                        m_floatingTimeStyle = m_timeStyle[0];
                    else
                        readInt(c, "Time", m_floatingTimeStyle);
                }
            }
        }
    }
    return true;
}

bool ThemeShape::applyShapeTheme(
    ShapeStyle& style, unsigned int type, unsigned int layout, unsigned int level) const
{
    const int lv = std::max(int(level), 0);
    const int k = type == 36 ? std::min(lv, 3) - 1 : lv;
    const int j = std::max(k, 0);
    style.connStyle = m_connStyle[std::min(j, 2)];
    if (inTimeLine(layout))
        style.connStyle = k > 0 ? 4 : 0;
    else if (inOrgChart(layout))
        style.connStyle = 4;
    else if (inFishbone(layout))
        style.connStyle = 0;
    else if (inGroupB(layout))
        style.connStyle = 13;

    const int i = std::min(j, 3);
    switch (type) {
    case 36:
        style.thickness = (inTimeLine(layout) || inGroupB(layout)) ? 0 : m_connThickness[std::min(j, 2)];
        break;
    case 27:
    case 28:
    case 29:
        if (inFishHead(layout))
            style.shapeStyle = m_fishStyle[i];
        else if (inTimeLine(layout))
            style.shapeStyle = m_timeStyle[i];
        else if (inOrgChart(layout))
            style.shapeStyle = m_orgStyle[i];
        else
            style.shapeStyle = m_topicStyle[i];
        break;
    case 30:
        if (inTimeLine(layout))
            style.shapeStyle = m_floatingTimeStyle;
        else if (inFishHead(layout))
            style.shapeStyle = m_floatingFishStyle;
        else
            style.shapeStyle = m_floatingStyle;
        break;
    case 31:
        style.shapeStyle = m_summaryTopicStyle;
        break;
    case 32:
        style.shapeStyle = m_calloutStyle;
        break;
    case 33:
        style.shapeStyle = m_boundaryStyle;
        break;
    case 34:
        style.shapeStyle = m_summaryStyle;
        break;
    case 37:
        style.shapeStyle = m_relationStyle;
        style.pathText = m_pathText;
        break;
    default:
        break;
    }
    return true;
}

ThemeShapes::~ThemeShapes()
{
    qDeleteAll(m_list);
}

void ThemeShapes::append(ThemeShape* scheme)
{
    if (scheme)
        m_list.append(scheme);
}

ThemeShape* ThemeShapes::shpThemeAt(int index) const
{
    return index >= 0 && index < m_list.size() ? m_list.at(index) : nullptr;
}

ThemeShape* ThemeShapes::shpThemeByID(unsigned int id) const
{
    for (ThemeShape* scheme : m_list) {
        if (scheme->m_id == id)
            return scheme;
    }
    return nullptr;
}
