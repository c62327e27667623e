#include "themegeometry.h"

#include "lmpath.h"
#include "lmpathseglist.h"

#include <QDomElement>

#include <algorithm>
#include <cmath>

namespace {
// A damaged catalogue can carry values such as "nan" or "inf"; the path
// kernel must never see them.
bool allFinite(const LMPathSegList& list)
{
    QVector<int> ints;
    QVector<double> doubles;
    list.toUndoValue(ints, doubles);
    return std::all_of(doubles.cbegin(), doubles.cend(), [](double v) { return std::isfinite(v); });
}
} // namespace

ThemeGeometry::ThemeGeometry(const ThemeGeometry& other)
    : m_id(other.m_id)
    , m_mode(other.m_mode)
    , m_left(other.m_left)
    , m_right(other.m_right)
    , m_top(other.m_top)
    , m_bottom(other.m_bottom)
    , m_width(other.m_width)
    , m_height(other.m_height)
    , m_tailWidth(other.m_tailWidth)
    , m_tailHeight(other.m_tailHeight)
    , m_miter(other.m_miter)
{
    m_segLists.reserve(other.m_segLists.size());
    for (const LMPathSegList* list : other.m_segLists)
        m_segLists.append(list ? list->clone() : nullptr);
}

ThemeGeometry& ThemeGeometry::operator=(const ThemeGeometry& other)
{
    if (this != &other)
        assign(other);
    return *this;
}

ThemeGeometry::~ThemeGeometry()
{
    clear(true);
}

void ThemeGeometry::clear(bool deleteLists)
{
    if (deleteLists)
        qDeleteAll(m_segLists);
    m_segLists.clear();
}

void ThemeGeometry::assign(const ThemeGeometry& other)
{
    if (this == &other)
        return;
    clear(true);
    for (const LMPathSegList* list : other.m_segLists) {
        if (list)
            m_segLists.append(list->clone());
    }
    m_id = other.m_id;
    m_mode = other.m_mode;
    m_left = other.m_left;
    m_right = other.m_right;
    m_top = other.m_top;
    m_bottom = other.m_bottom;
    m_width = other.m_width;
    m_height = other.m_height;
    m_tailWidth = other.m_tailWidth;
    m_tailHeight = other.m_tailHeight;
    m_miter = other.m_miter;
}

void ThemeGeometry::updateValue(double width, double height)
{
    for (LMPathSegList* list : m_segLists) {
        if (list)
            list->updateValue(width, height);
    }
}

bool ThemeGeometry::getFillPath(LMPath& path) const
{
    bool sameAsLine = true;
    for (const LMPathSegList* list : m_segLists) {
        if (!list)
            continue;
        if (list->getNoFill() != list->getNoLine())
            sameAsLine = false;
        if (!list->getNoFill())
            list->toPath(path);
    }
    return sameAsLine;
}

void ThemeGeometry::getLinePath(LMPath& path) const
{
    for (const LMPathSegList* list : m_segLists) {
        if (list && !list->getNoLine())
            list->toPath(path);
    }
}

void ThemeGeometry::parse(const QDomElement& element)
{
    if (element.isNull())
        return;
    auto readInt = [&](const char* name, int& target) {
        const QString text = element.attribute(QLatin1String(name));
        if (!text.isEmpty())
            target = text.toInt();
    };
    auto readReal = [&](const char* name, double& target) {
        const QString text = element.attribute(QLatin1String(name));
        if (!text.isEmpty())
            target = text.toDouble();
    };
    readInt("ID", m_id);
    readInt("Mode", m_mode);
    readReal("Left", m_left);
    readReal("Right", m_right);
    readReal("Top", m_top);
    readReal("Bottom", m_bottom);
    readReal("Width", m_width);
    readReal("Height", m_height);
    readReal("TailWidth", m_tailWidth);
    readReal("TailHeight", m_tailHeight);
    readReal("Miter", m_miter);
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        auto* list = new LMPathSegList();
        list->parse(child, 0);
        if (allFinite(*list)) {
            m_segLists.append(list);
        } else {
            delete list;
        }
    }
}
