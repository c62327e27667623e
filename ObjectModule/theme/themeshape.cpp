#include "themeshape.h"

#include "runinglog.h"
#include "themefile.h"
#include "themegeometry.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

unsigned int ThemeShapes::s_shpThemeMaxID = 0;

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

namespace {
// What a fishbone style reads back as: styles below the fishbone heads are
// written as the first head.
int writtenFish(int style)
{
    return style < 400 ? 401 : style;
}

int writtenFloatingFish(int style)
{
    return style <= 0 ? 401 : style;
}

template <typename T, int N> bool sameArray(const T (&a)[N], const T (&b)[N])
{
    return std::equal(std::begin(a), std::end(a), std::begin(b));
}
} // namespace

int ThemeShape::styleIndex(unsigned int style)
{
    switch (style) {
    case 3:
    case 303:
        return 1;
    case 4:
    case 304:
        return 2;
    case 5:
        return 3;
    case 6:
        return 4;
    case 7:
    case 305:
        return 5;
    case 8:
        return 6;
    case 9:
    case 306:
        return 7;
    case 10:
    case 307:
        return 8;
    case 11:
    case 308:
        return 9;
    case 12:
        return 10;
    case 13:
    case 310:
        return 11;
    case 14:
        return 12;
    case 15:
    case 311:
        return 13;
    case 16:
    case 312:
        return 14;
    case 17:
        return 15;
    case 18:
        return 16;
    case 19:
        return 17;
    case 20:
        return 18;
    case 313:
        return 19;
    case 309:
        return 20;
    case 314:
        return 21;
    case 315:
        return 22;
    default:
        if (style >= 21 && style <= 32)
            return int(style) + 2;
        return 0;
    }
}

// Every style is written whatever its value, and the spacing of all four
// levels, so that a scheme reads back as it was; files written without
// them read as before.
void ThemeShape::saveTo(QDomElement& parent) const
{
    QDomDocument document = parent.ownerDocument();
    QDomElement element = document.createElement(QStringLiteral("ThemeShape"));
    element.setAttribute(QStringLiteral("ID"), m_id);
    if (!m_name.isEmpty())
        themefile::setText(element, QStringLiteral("Name"), m_name);

    QDomElement connectors = document.createElement(QStringLiteral("ConntScheme"));
    for (int n = 0; n < 3; ++n) {
        QDomElement connector = document.createElement(QStringLiteral("Connector"));
        connector.setAttribute(QStringLiteral("Style"), m_connStyle[n]);
        connector.setAttribute(QStringLiteral("Thickness"), m_connThickness[n]);
        connectors.appendChild(connector);
    }
    element.appendChild(connectors);

    QDomElement shapes = document.createElement(QStringLiteral("ShapeScheme"));
    for (int i = 0; i < 4; ++i) {
        QDomElement topic = document.createElement(QStringLiteral("Topic"));
        topic.setAttribute(QStringLiteral("Style"), m_topicStyle[i]);
        topic.setAttribute(QStringLiteral("Fish"), writtenFish(m_fishStyle[i]));
        topic.setAttribute(QStringLiteral("Org"), m_orgStyle[i]);
        topic.setAttribute(QStringLiteral("Time"), m_timeStyle[i]);
        if (m_hSpace[i] > 0)
            topic.setAttribute(QStringLiteral("HSpace"), m_hSpace[i]);
        if (m_vSpace[i] > 0)
            topic.setAttribute(QStringLiteral("VSpace"), m_vSpace[i]);
        shapes.appendChild(topic);
    }
    QDomElement relationship = document.createElement(QStringLiteral("Relationship"));
    relationship.setAttribute(QStringLiteral("Style"), m_relationStyle);
    relationship.setAttribute(QStringLiteral("PathText"), m_pathText);
    shapes.appendChild(relationship);
    const std::pair<const char*, int> singles[]
        = { { "Boundary", m_boundaryStyle }, { "Summary", m_summaryStyle }, { "Callout", m_calloutStyle } };
    for (const auto& single : singles) {
        QDomElement entry = document.createElement(QLatin1String(single.first));
        entry.setAttribute(QStringLiteral("Style"), single.second);
        shapes.appendChild(entry);
    }
    QDomElement floating = document.createElement(QStringLiteral("Floating"));
    floating.setAttribute(QStringLiteral("Style"), m_floatingStyle);
    floating.setAttribute(QStringLiteral("Fish"), writtenFloatingFish(m_floatingFishStyle));
    floating.setAttribute(QStringLiteral("Time"), m_floatingTimeStyle);
    shapes.appendChild(floating);
    QDomElement summaryTopic = document.createElement(QStringLiteral("SummaryTopic"));
    summaryTopic.setAttribute(QStringLiteral("Style"), m_summaryTopicStyle);
    shapes.appendChild(summaryTopic);
    element.appendChild(shapes);
    parent.appendChild(element);
}

// Fishbone styles compare as they are written, so that a scheme equals the
// one it reads back as.
bool ThemeShape::isSame(const ThemeShape& other) const
{
    for (int i = 0; i < 4; ++i) {
        if (writtenFish(m_fishStyle[i]) != writtenFish(other.m_fishStyle[i]))
            return false;
    }
    return sameArray(m_connStyle, other.m_connStyle) && sameArray(m_connThickness, other.m_connThickness)
        && sameArray(m_topicStyle, other.m_topicStyle) && sameArray(m_timeStyle, other.m_timeStyle)
        && sameArray(m_orgStyle, other.m_orgStyle) && sameArray(m_hSpace, other.m_hSpace)
        && sameArray(m_vSpace, other.m_vSpace) && m_relationStyle == other.m_relationStyle
        && m_boundaryStyle == other.m_boundaryStyle && m_summaryStyle == other.m_summaryStyle
        && m_calloutStyle == other.m_calloutStyle && m_floatingStyle == other.m_floatingStyle
        && writtenFloatingFish(m_floatingFishStyle) == writtenFloatingFish(other.m_floatingFishStyle)
        && m_floatingTimeStyle == other.m_floatingTimeStyle && m_pathText == other.m_pathText
        && m_summaryTopicStyle == other.m_summaryTopicStyle;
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

namespace {
void deleteGeometries(QList<ThemeGeometry*>& list)
{
    qDeleteAll(list);
    list.clear();
}

void copyGeometries(QList<ThemeGeometry*>& target, const QList<ThemeGeometry*>& source)
{
    deleteGeometries(target);
    for (const ThemeGeometry* geometry : source)
        target.append(new ThemeGeometry(*geometry));
}

bool loadGeometries(const QString& path, QList<ThemeGeometry*>& target, QString* error = nullptr)
{
    QDomDocument document;
    if (!themefile::read(path, document, error))
        return false;
    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        auto* geometry = new ThemeGeometry;
        geometry->parse(child);
        target.append(geometry);
    }
    return true;
}
} // namespace

ThemeShapes::~ThemeShapes()
{
    qDeleteAll(m_shpThemes);
    deleteGeometries(m_shapeStyles);
    deleteGeometries(m_summaries);
    deleteGeometries(m_fishBones);
    deleteGeometries(m_textBoxShapes);
}

bool ThemeShapes::parse(const QString& path)
{
    QDomDocument document;
    if (!themefile::read(path, document))
        return false;
    unsigned int largest = 0;
    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        auto* scheme = new ThemeShape;
        scheme->parse(child);
        m_shpThemes.append(scheme);
        largest = std::max(largest, scheme->m_id);
    }
    s_shpThemeMaxID = std::max(s_shpThemeMaxID, largest);
    return true;
}

bool ThemeShapes::saveTo(const QString& path) const
{
    QDomElement root;
    QDomDocument document = themefile::create(QStringLiteral("ThemeShapes"), root);
    for (const ThemeShape* scheme : m_shpThemes)
        scheme->saveTo(root);
    return themefile::write(path, document);
}

bool ThemeShapes::loadShapeStyles(const QString& path)
{
    return loadGeometries(path, m_shapeStyles);
}

bool ThemeShapes::loadSummaries(const QString& path)
{
    return loadGeometries(path, m_summaries);
}

bool ThemeShapes::loadFishBone(const QString& path)
{
    return loadGeometries(path, m_fishBones);
}

bool ThemeShapes::loadTextBoxShapes(const QString& path)
{
    RuningLog::log(QStringLiteral("ready to read, %1").arg(path));
    if (!QFile(path).open(QIODevice::ReadOnly | QIODevice::Text)) {
        RuningLog::log(QStringLiteral("read fail, %1").arg(path));
        if (!QFileInfo::exists(path))
            RuningLog::log(QStringLiteral("not exist file, %1").arg(path));
        return false;
    }
    QDomDocument document;
    QString error;
    if (!themefile::read(path, document, &error)) {
        RuningLog::log(QStringLiteral("%1 set content fail, %2").arg(path, error));
        return false;
    }
    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        auto* geometry = new ThemeGeometry;
        geometry->parse(child);
        m_textBoxShapes.append(geometry);
    }
    RuningLog::log(
        QStringLiteral("after read %1, m_textBoxShapes size %2").arg(path).arg(m_textBoxShapes.size()));
    return true;
}

void ThemeShapes::assign(const ThemeShapes& other)
{
    if (this == &other)
        return;
    clear();
    for (const ThemeShape* scheme : other.m_shpThemes)
        m_shpThemes.append(new ThemeShape(*scheme));
    copyGeometries(m_shapeStyles, other.m_shapeStyles);
    copyGeometries(m_summaries, other.m_summaries);
    copyGeometries(m_fishBones, other.m_fishBones);
}

void ThemeShapes::append(ThemeShape* scheme)
{
    if (!scheme)
        return;
    m_shpThemes.append(scheme);
    s_shpThemeMaxID = std::max(s_shpThemeMaxID, scheme->m_id);
}

unsigned int ThemeShapes::apendThemeShape(ThemeShape* scheme, bool custom)
{
    if (!scheme)
        return 0xFFFFFFFFu;
    for (const ThemeShape* held : qAsConst(m_shpThemes)) {
        if (held->isSame(*scheme))
            return held->m_id;
    }
    scheme->m_id = uqShpThemeID(custom);
    m_shpThemes.append(scheme);
    return 0;
}

unsigned int ThemeShapes::uqShpThemeID(bool custom)
{
    unsigned int candidate = s_shpThemeMaxID;
    if (custom && candidate < 10000)
        candidate += 10000;
    ++candidate;
    s_shpThemeMaxID = candidate;
    while (shpThemeByID(candidate)) {
        ++candidate;
        s_shpThemeMaxID = candidate + 1;
    }
    return candidate;
}

void ThemeShapes::remove(int id)
{
    ThemeShape* scheme = shpThemeByID(unsigned(id));
    if (!scheme || scheme->m_id <= 10000)
        return;
    m_shpThemes.removeAll(scheme);
    delete scheme;
}

void ThemeShapes::clear()
{
    for (int i = m_shpThemes.size() - 1; i >= 0; --i) {
        if (i < m_shpThemes.size())
            remove(int(m_shpThemes.at(i)->m_id));
    }
    m_shpThemes.clear();
}

ThemeShape* ThemeShapes::shpThemeAt(int index) const
{
    return index >= 0 && index < m_shpThemes.size() ? m_shpThemes.at(index) : nullptr;
}

ThemeShape* ThemeShapes::operator[](int index) const
{
    if (m_shpThemes.isEmpty())
        return nullptr;
    return index >= 0 && index < m_shpThemes.size() ? m_shpThemes.at(index) : m_shpThemes.first();
}

ThemeShape* ThemeShapes::shpThemeByName(const QString& name) const
{
    for (ThemeShape* scheme : m_shpThemes) {
        if (scheme->m_name == name)
            return scheme;
    }
    return nullptr;
}

ThemeShape* ThemeShapes::shpThemeByID(unsigned int id) const
{
    for (ThemeShape* scheme : m_shpThemes) {
        if (scheme->m_id == id)
            return scheme;
    }
    return nullptr;
}

int ThemeShapes::shpIndex(unsigned int id) const
{
    for (int i = 0; i < m_shpThemes.size(); ++i) {
        if (m_shpThemes.at(i)->m_id == id)
            return i;
    }
    return -1;
}

const ThemeGeometry* ThemeShapes::catalogueGeometry(
    unsigned int style, bool summaries, bool textBoxFallback) const
{
    if (summaries && style >= 251 && style - 251 < unsigned(m_summaries.size()))
        return m_summaries.at(int(style - 251));
    if (style >= 401 && style - 401 < unsigned(m_fishBones.size()))
        return m_fishBones.at(int(style - 401));
    if (style >= 414 && style <= 444) {
        if (style - 414 < unsigned(m_textBoxShapes.size()))
            return m_textBoxShapes.at(int(style - 414));
        if (!textBoxFallback)
            return nullptr;
    }
    const int position = ThemeShape::styleIndex(style);
    return position < m_shapeStyles.size() ? m_shapeStyles.at(position) : nullptr;
}

void ThemeShapes::shapeStyles(unsigned int style, ThemeGeometry& geometry) const
{
    if (const ThemeGeometry* found = catalogueGeometry(style, true, true))
        geometry.assign(*found);
}

int ThemeShapes::styleInfo(unsigned int style, QSizeF& size, QMarginsF& margins) const
{
    const ThemeGeometry* found = catalogueGeometry(style, false, false);
    if (!found)
        return 0;
    size = QSizeF(found->m_width, found->m_height);
    margins = QMarginsF(found->m_left, found->m_top, found->m_right, found->m_bottom);
    return found->m_mode;
}
