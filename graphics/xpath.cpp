#include "xpath.h"
#include "xpath_p.h"

#include "vxcurve.h"
#include "vxcurvelocation.h"
#include "vxpath.h"
#include "vxsegment.h"

#include <QtGlobal>

#include <limits>

XPath::~XPath()
{
    try {
        clearPath();
    } catch (...) {
        qWarning("xpath destructor error");
        m_children.clear();
    }
    for (vxCurve* curve : m_retainedCurves)
        curve->release();
    for (vxSegment* segment : m_retainedSegments)
        segment->release();
}

void XPath::clearPath()
{
    const QVector<vxPath*> children = m_children;
    m_children.clear();
    for (vxPath* child : children) {
        if (child->m_parent == this)
            child->m_parent = nullptr;
        child->release();
    }
}

void XPath::assign(const XPath& other)
{
    m_isEvenOdd = other.m_isEvenOdd;
    for (int i = 0; i < other.m_children.size(); ++i) {
        vxPath* copy = other.m_children[i]->clone();
        copy->m_parent = this;
        copy->m_childIndex = i;
        copy->addRef();
        m_children.append(copy);
    }
}

XPath* XPath::clone() const
{
    XPath* copy = new XPath();
    copy->assign(*this);
    return copy;
}

vxPath* XPath::getFirstChild() const
{
    return m_children.isEmpty() ? nullptr : m_children.first();
}

vxPath* XPath::getLastChild() const
{
    return m_children.isEmpty() ? nullptr : m_children.last();
}

void XPath::_renumber()
{
    for (int i = 0; i < m_children.size(); ++i)
        m_children[i]->m_childIndex = i;
}

// Canonical orientation for a child at an index, with vxPath::setClockwise.
void XPath::_orient(vxPath* path, int index)
{
    if (path->m_closed)
        path->setClockwise(index == 0);
}

void XPath::_reorientAll()
{
    for (int i = 0; i < m_children.size(); ++i) {
        vxPath* child = m_children[i];
        if (!child->m_closed)
            continue;
        const bool wanted = i == 0;
        const bool recorded = child->isFlags(vxPath::FlagClockwise | vxPath::FlagCounterClockwise);
        if (recorded && child->isFlags(vxPath::FlagClockwise) == wanted)
            continue;
        child->setClockwise(wanted);
    }
}

void XPath::addChild(vxPath* path, int index)
{
    if (!path)
        return;
    if (index < 0 || index > m_children.size())
        index = m_children.size();
    path->m_parent = this;
    path->addRef();
    m_children.insert(index, path);
    _renumber();
    if (path->m_closed && !path->isFlags(vxPath::FlagClockwise | vxPath::FlagCounterClockwise))
        _orient(path, index);
}

void XPath::addChildren(QVector<vxPath*> paths, int index)
{
    if (index < 0 || index > m_children.size())
        index = m_children.size();
    int at = index;
    for (vxPath* path : paths) {
        if (!path)
            continue;
        path->addRef();
        m_children.insert(at++, path);
    }
    _renumber();
    for (vxPath* path : paths) {
        if (path && path->m_closed && !path->isFlags(vxPath::FlagClockwise | vxPath::FlagCounterClockwise))
            _orient(path, path->m_childIndex);
    }
}

void XPath::setChildren(QVector<vxPath*> paths)
{
    // The new list may repeat current children: hold them across the removal.
    for (vxPath* path : paths) {
        if (path)
            path->addRef();
    }
    removeChildren(0, -1);
    addChildren(paths, -1);
    for (vxPath* path : paths) {
        if (path)
            path->release();
    }
}

void XPath::removeChild(vxPath* path)
{
    if (!path)
        return;
    const int index = m_children.indexOf(path);
    if (index < 0)
        return;
    m_children.remove(index);
    if (path->m_parent == this)
        path->m_parent = nullptr;
    path->release();
    _renumber();
    _reorientAll();
}

void XPath::removeChildren(int from, int to)
{
    if (to == -1 || to > m_children.size())
        to = m_children.size();
    if (from < 0)
        from = 0;
    if (from < to) {
        const QVector<vxPath*> removed = m_children.mid(from, to - from);
        m_children.remove(from, to - from);
        for (vxPath* path : removed) {
            if (path->m_parent == this)
                path->m_parent = nullptr;
            path->release();
        }
    }
    _renumber();
    _reorientAll();
}

QList<vxCurve*> XPath::getCurves() const
{
    QList<vxCurve*> curves;
    for (vxPath* child : m_children)
        curves.append(child->_curves());
    return curves;
}

XPath* XPath::reduce(bool simplify)
{
    for (int i = m_children.size() - 1; i >= 0; --i) {
        vxPath* child = m_children[i];
        child->reduce(simplify);
        if (child->m_segments.isEmpty() && child->m_parent)
            child->m_parent->removeChild(child);
    }
    return this;
}

void XPath::reverse()
{
    for (vxPath* child : m_children)
        child->reverse();
}

bool XPath::isClockwise() const
{
    vxPath* first = getFirstChild();
    return first ? first->isClockwise() : false;
}

void XPath::setClockwise(bool clockwise)
{
    if (isClockwise() != clockwise)
        reverse();
}

vxRect XPath::getBounds(const vxBoundOpt& options, const vxStyle& style, const vxMatrix* matrix) const
{
    vxRect bounds;
    for (vxPath* child : m_children)
        bounds = bounds.unite(child->getBounds(options, style, matrix));
    return bounds;
}

void XPath::interpolate(XPath* from, XPath* to, double factor)
{
    if (!from || !to || from->m_children.isEmpty() || from->m_children.size() != to->m_children.size())
        return;
    const int count = from->m_children.size();
    while (m_children.size() < count)
        addChild(new vxPath());
    if (m_children.size() > count)
        removeChildren(count, m_children.size());
    for (int i = 0; i < count; ++i)
        m_children[i]->interpolate(from->m_children[i], to->m_children[i], factor);
}

vxCurveLocation* XPath::getNearestLocation(const vxPoint& point) const
{
    return xpath_detail::nearestLocationOn(getCurves(), point);
}

vxPoint XPath::getNearestPoint(const vxPoint& point) const
{
    vxCurveLocation* location = getNearestLocation(point);
    if (!location) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return vxPoint(nan, nan);
    }
    const vxPoint result = location->getPoint();
    location->release();
    return result;
}

vxPath* XPath::splitAt(double offset)
{
    vxPath* child = nullptr;
    double local = 0;
    double total = 0;
    if (offset >= 0) {
        for (vxPath* c : m_children) {
            const double length = c->getLength();
            if (total + length > offset) {
                child = c;
                local = offset - total;
                break;
            }
            total += length;
        }
    } else {
        for (int i = m_children.size() - 1; i >= 0; --i) {
            total += m_children[i]->getLength();
            if (total > -offset) {
                child = m_children[i];
                local = total + offset;
                break;
            }
        }
    }
    if (!child)
        return nullptr;
    vxCurveLocation* location = child->getLocationAt(local);
    if (!location)
        return nullptr;
    vxPath* result = child->splitAt(location);
    location->release();
    return result;
}

bool PathSort(const vxPath* a, const vxPath* b)
{
    const vxBoundOpt plain;
    const vxStyle style;
    return a->getBounds(plain, style, nullptr).getArea() > b->getBounds(plain, style, nullptr).getArea();
}
