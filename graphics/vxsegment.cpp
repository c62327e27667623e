#include "vxsegment.h"

#include "vxcurve.h"
#include "vxcurvelocation.h"
#include "vxmatrix.h"
#include "vxpath.h"

#include <cmath>
#include <limits>

vxSegment::vxSegment(double x, double y)
    : point(x, y)
{
}

vxSegment::vxSegment(const vxPoint& p, const vxPoint& in, const vxPoint& out)
    : point(p)
    , handleIn(in)
    , handleOut(out)
{
}

vxSegment::vxSegment(const vxSegment& other)
    : point(other.point)
    , handleIn(other.handleIn)
    , handleOut(other.handleOut)
{
}

vxSegment::~vxSegment()
{
    m_path = nullptr;
    setIntersection(nullptr);
}

void vxSegment::release()
{
    const quint32 before = quint32(m_refCount);
    --m_refCount;
    if (before <= 1) {
        m_refCount = -2;
        delete this;
    }
}

vxSegment* vxSegment::clone() const
{
    return new vxSegment(point, handleIn, handleOut);
}

vxSegment vxSegment::reversed() const
{
    return vxSegment(point, handleOut, handleIn);
}

void vxSegment::_changed()
{
    if (m_path)
        m_path->_segmentChanged(m_index);
}

void vxSegment::setPoint(const vxPoint& p)
{
    point = p;
    _changed();
}

void vxSegment::setHandleIn(const vxPoint& h)
{
    handleIn = h;
    _changed();
}

void vxSegment::setHandleOut(const vxPoint& h)
{
    handleOut = h;
    _changed();
}

bool vxSegment::hasHandles() const
{
    return !handleIn.isZero() || !handleOut.isZero();
}

void vxSegment::clearHandles()
{
    handleIn = vxPoint(0, 0);
    handleOut = vxPoint(0, 0);
    _changed();
}

void vxSegment::reverse()
{
    std::swap(handleIn, handleOut);
    _changed();
}

void vxSegment::transformCoordinates(const vxMatrix* matrix, QVector<double>& coords, bool change)
{
    if (coords.size() < 6)
        coords.resize(6);
    transformCoordinates(matrix, coords.data(), change);
}

void vxSegment::transformCoordinates(const vxMatrix* matrix, double* coords, bool change)
{
    coords[0] = point.x;
    coords[1] = point.y;
    coords[2] = point.x + handleIn.x;
    coords[3] = point.y + handleIn.y;
    coords[4] = point.x + handleOut.x;
    coords[5] = point.y + handleOut.y;
    if (!matrix)
        return;
    matrix->transformCoords(coords, 3);
    if (change) {
        point = vxPoint(coords[0], coords[1]);
        handleIn = vxPoint(coords[2] - coords[0], coords[3] - coords[1]);
        handleOut = vxPoint(coords[4] - coords[0], coords[5] - coords[1]);
        _changed();
    }
}

void vxSegment::transform(const vxMatrix* matrix)
{
    double coords[6] = { 0, 0, 0, 0, 0, 0 };
    transformCoordinates(matrix, coords, true);
}

void vxSegment::interpolate(const vxSegment* from, const vxSegment* to, double factor)
{
    const double u = 1 - factor;
    point = from->point * u + to->point * factor;
    handleIn = from->handleIn * u + to->handleIn * factor;
    handleOut = from->handleOut * u + to->handleOut * factor;
    _changed();
}

bool vxSegment::segsEquals(const QList<vxSegment*>& a, const QList<vxSegment*>& b)
{
    if (a.size() != b.size())
        return false;
    auto near = [](double d) { return d >= -1e-12 && d <= 1e-12; };
    for (int i = 0; i < a.size(); ++i) {
        const vxSegment* s = a[i];
        const vxSegment* t = b[i];
        if (!near(s->point.x - t->point.x) || !near(s->point.y - t->point.y) || !near(s->handleIn.x - t->handleIn.x)
            || !near(s->handleIn.y - t->handleIn.y) || !near(s->handleOut.x - t->handleOut.x)
            || !near(s->handleOut.y - t->handleOut.y))
            return false;
    }
    return true;
}

QString vxSegment::toString() const
{
    QString text = QStringLiteral("point: ") + point.toString();
    if (!handleIn.isZero())
        text += QStringLiteral(", handleIn: ") + handleIn.toString();
    if (!handleOut.isZero())
        text += QStringLiteral(", handleOut: ") + handleOut.toString();
    text += QStringLiteral(", winding: %1").arg(winding);
    text += QStringLiteral(", contour: %1").arg(contour ? 1 : 0);
    text += QStringLiteral(", visited: %1 %2 %3").arg(visited ? 1 : 0).arg(m_index).arg(m_refCount);
    return text;
}

vxCurve* vxSegment::getCurve() const
{
    if (!m_path)
        return nullptr;
    const int count = m_path->m_segments.size();
    int i = m_index;
    if (!m_path->m_closed && i > 0 && i == count - 1)
        i = count - 2;
    if (i < 0)
        return nullptr;
    const QList<vxCurve*>& curves = m_path->_curves();
    return i < curves.size() ? curves[i] : nullptr;
}

vxCurve* vxSegment::getCurvePrev() const
{
    if (!m_path)
        return nullptr;
    const int count = m_path->m_segments.size();
    int i = m_index;
    if (!m_path->m_closed) {
        if (i > 0 && i < count)
            i = i - 1;
    } else if (i == 0) {
        i = count - 1;
    }
    if (i < 0)
        return nullptr;
    const QList<vxCurve*>& curves = m_path->_curves();
    return i < curves.size() ? curves[i] : nullptr;
}

vxSegment* vxSegment::getNext() const
{
    if (!m_path || m_path->m_segments.isEmpty())
        return nullptr;
    const QList<vxSegment*>& segments = m_path->m_segments;
    if (m_index + 1 < segments.size())
        return segments[m_index + 1];
    return m_path->m_closed ? segments.first() : nullptr;
}

vxSegment* vxSegment::getPrevious() const
{
    if (!m_path || m_path->m_segments.isEmpty())
        return nullptr;
    const QList<vxSegment*>& segments = m_path->m_segments;
    if (m_index > 0)
        return segments[m_index - 1];
    return m_path->m_closed ? segments.last() : nullptr;
}

bool vxSegment::isFirst() const
{
    return m_path && m_index == 0;
}

bool vxSegment::isLast() const
{
    return m_path && m_index == m_path->m_segments.size() - 1;
}

bool vxSegment::remove()
{
    if (!m_path)
        return false;
    return m_path->removeSegment(m_index);
}

vxCurveLocation* vxSegment::getLocation() const
{
    vxCurve* curve = getCurve();
    if (!curve)
        return nullptr;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return new vxCurveLocation(curve, curve->segment1() == this ? 0 : 1, vxPoint(nan, nan), false, 0);
}

void vxSegment::setIntersection(vxCurveLocation* location)
{
    // Take the new reference first, so that setting the same location
    // again never lets it die in between.
    if (location)
        location->addRef();
    vxCurveLocation* old = m_intersection;
    m_intersection = location;
    if (old)
        old->release();
}
