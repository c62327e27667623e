#include "vxpath.h"

#include "vxcurve.h"
#include "vxmatrix.h"
#include "vxsegment.h"
#include "xpath.h"

#include <QtGlobal>

#include <algorithm>
#include <exception>

std::atomic<int> vxPath::s_maxID { 0 };
std::atomic<bool> vxPath::m_isClloutOpt { false };

vxPath::vxPath(XPath* parent, bool closed)
    : m_closed(closed)
    , m_id(++s_maxID)
    , m_parent(parent)
{
}

vxPath::~vxPath()
{
    _destroy();
}

void vxPath::_destroy()
{
    m_parent = nullptr;
    try {
        clearCurves();
        clearSegments();
    } catch (...) {
        qWarning("vxpath destructor error");
        m_curves.clear();
        m_segments.clear();
    }
}

void vxPath::release()
{
    const quint32 before = quint32(m_refCount);
    --m_refCount;
    if (before <= 1) {
        m_refCount = -2;
        delete this;
    }
}

vxPath* vxPath::clone() const
{
    vxPath* path = new vxPath(nullptr, m_closed);
    QList<vxSegment*> copies;
    copies.reserve(m_segments.size());
    for (const vxSegment* s : m_segments)
        copies.append(s->clone());
    path->addSegments(copies, -1);
    return path;
}

void vxPath::assign(const vxPath& other)
{
    QList<vxSegment*> copies;
    copies.reserve(other.m_segments.size());
    for (const vxSegment* s : other.m_segments)
        copies.append(s->clone());
    // Appended after what this path holds, numbered by their real place.
    addSegments(copies, -1);
    setClosed(other.m_closed);
}

bool vxPath::equals(const vxPath& other) const
{
    return m_closed == other.m_closed && vxSegment::segsEquals(m_segments, other.m_segments);
}

vxSegment* vxPath::getFirstSegment() const
{
    return m_segments.isEmpty() ? nullptr : m_segments.first();
}

vxSegment* vxPath::getLastSegment() const
{
    return m_segments.isEmpty() ? nullptr : m_segments.last();
}

vxSegment* vxPath::addSegment(vxSegment* segment)
{
    return insertSegment(-1, segment);
}

// One segment: the same steps as addSegments, without its lists.
vxSegment* vxPath::insertSegment(int index, vxSegment* segment)
{
    if (!segment)
        return nullptr;
    if (segment->m_path)
        segment = segment->clone();
    const bool append = index == -1 || index >= m_segments.size();
    if (append)
        index = m_segments.size();
    else if (index < 0)
        index = 0;
    segment->m_path = this;
    segment->m_index = index;
    segment->addRef();
    _clearCaches();
    if (append) {
        m_segments.append(segment);
    } else {
        m_segments.insert(index, segment);
        for (int i = index + 1; i < m_segments.size(); ++i)
            m_segments[i]->m_index = i;
    }
    if (!m_curves.isEmpty()) {
        const int c = _countCurves();
        int start = index;
        if (start > 0 && start == c)
            start -= 1; // the former last segment of an open path now starts a curve
        const int end = std::min(start + 1, c);
        int k = start;
        while (k < end && m_curves.size() < c) {
            vxCurve* curve = new vxCurve(this, nullptr, nullptr);
            curve->addRef();
            m_curves.insert(k++, curve);
        }
        _adjustCurves(start, end);
    }
    return segment;
}

QList<vxSegment*> vxPath::addSegments(QList<vxSegment*>& segments, int index, const QList<vxCurve*>& curves)
{
    const int n = segments.size();
    const bool append = index == -1 || index >= m_segments.size();
    if (append)
        index = m_segments.size();
    else if (index < 0)
        index = 0;

    for (int i = 0; i < n; ++i) {
        vxSegment* s = segments[i];
        if (s->m_path) {
            s = s->clone();
            segments[i] = s;
        }
        s->m_path = this;
        s->m_index = index + i;
        s->addRef();
    }
    if (n > 0) {
        _clearCaches();
        if (append) {
            m_segments.append(segments);
        } else {
            for (int i = n - 1; i >= 0; --i)
                m_segments.insert(index, segments[i]);
            for (int i = index + n; i < m_segments.size(); ++i)
                m_segments[i]->m_index = i;
        }
    }

    if (!m_curves.isEmpty() && n > 0) {
        const int c = _countCurves();
        int start = index;
        if (start > 0 && start + n == c + 1)
            start -= 1; // the former last segment of an open path now starts a curve
        const int end = std::min(start + n, c);
        int k = start;
        for (vxCurve* curve : curves) {
            curve->addRef();
            curve->m_path = this;
            m_curves.insert(k++, curve);
        }
        while (k < end && m_curves.size() < c) {
            vxCurve* curve = new vxCurve(this, nullptr, nullptr);
            curve->addRef();
            m_curves.insert(k++, curve);
        }
        _adjustCurves(start, end);
    }
    // The path keeps the reference it took; the caller's is consumed.
    for (vxCurve* curve : curves)
        curve->release();
    return segments;
}

// One segment: the same steps as removeSegments, without its lists.
bool vxPath::removeSegment(int index)
{
    const int count = m_segments.size();
    if (index < 0 || index >= count)
        return false;
    vxSegment* segment = m_segments.takeAt(index);
    _clearCaches();
    segment->m_index = 0;
    segment->m_path = nullptr;
    for (int i = index; i < m_segments.size(); ++i)
        m_segments[i]->m_index = i;

    int result = 1;
    if (!m_curves.isEmpty()) {
        const int d = m_closed ? index : (index > 0 && index + 1 == count ? index - 1 : index);
        const int nc = (!m_closed && index == 0 && count == 1) ? 0 : 1;
        if (nc > 0 && d < m_curves.size()) {
            vxCurve* curve = m_curves.takeAt(d);
            curve->m_path = nullptr;
            curve->release();
        }
        _adjustCurves(d, d);
        result = nc;
    }
    segment->release();
    return result > 0;
}

bool vxPath::removeSegments(int from, int to)
{
    QList<vxSegment*> removed;
    QList<vxCurve*> curves;
    return removeSegments(removed, curves, from, to, true) > 0;
}

int vxPath::removeSegments(QList<vxSegment*>& removed, QList<vxCurve*>& removedCurves, int from, int to,
                           bool release)
{
    const int count = m_segments.size();
    if (to == -1 || to > count)
        to = count;
    if (from < 0)
        from = 0;
    const int before = removed.size();
    if (from < to) {
        for (int i = from; i < to; ++i)
            removed.append(m_segments[i]);
        m_segments.erase(m_segments.begin() + from, m_segments.begin() + to);
    }
    const int n = removed.size() - before;
    if (n <= 0)
        return 0;
    _clearCaches();
    for (int i = before; i < removed.size(); ++i) {
        removed[i]->m_index = 0;
        removed[i]->m_path = nullptr;
    }
    for (int i = from; i < m_segments.size(); ++i)
        m_segments[i]->m_index = i;

    int result = n;
    if (!m_curves.isEmpty()) {
        const int d = m_closed ? from : (from > 0 && to == count ? from - 1 : from);
        const int m = (!m_closed && from == 0 && to == count) ? 1 : 0;
        const int nc = n - m;
        const int last = std::min(d + nc, int(m_curves.size()));
        const int curvesBefore = removedCurves.size();
        for (int i = d; i < last; ++i) {
            vxCurve* curve = m_curves[i];
            curve->m_path = nullptr;
            removedCurves.append(curve);
        }
        if (d < last)
            m_curves.erase(m_curves.begin() + d, m_curves.begin() + last);
        if (release) {
            for (int i = curvesBefore; i < removedCurves.size(); ++i)
                removedCurves[i]->release();
            removedCurves.erase(removedCurves.begin() + curvesBefore, removedCurves.end());
        }
        _adjustCurves(d, d);
        result = nc;
    }
    if (release) {
        for (int i = before; i < removed.size(); ++i)
            removed[i]->release();
        removed.erase(removed.begin() + before, removed.end());
    }
    return result;
}

void vxPath::setSegments(QList<vxSegment*>& segments)
{
    // The list may hold this path's own segments: keep them alive while
    // the old lists are let go.
    for (vxSegment* s : segments)
        s->addRef();
    clearSegments();
    clearCurves();
    _clearCaches();
    QList<vxSegment*> held = segments;
    if (!segments.isEmpty())
        addSegments(segments, -1);
    for (vxSegment* s : held)
        s->release();
}

void vxPath::clearSegments()
{
    const QList<vxSegment*> segments = m_segments;
    m_segments.clear();
    _clearCaches();
    for (vxSegment* s : segments) {
        // A segment that someone else keeps alive must not point here any more.
        if (s->m_path == this)
            s->m_path = nullptr;
        s->release();
    }
}

void vxPath::clearCurves()
{
    const QList<vxCurve*> curves = m_curves;
    m_curves.clear();
    for (vxCurve* c : curves) {
        if (c->m_path == this)
            c->m_path = nullptr;
        c->release();
    }
}

bool vxPath::hasHandles() const
{
    for (const vxSegment* s : m_segments) {
        if (s->hasHandles())
            return true;
    }
    return false;
}

void vxPath::clearHandles()
{
    for (vxSegment* s : m_segments) {
        s->handleIn = vxPoint(0, 0);
        s->handleOut = vxPoint(0, 0);
    }
    _clearCaches();
    for (vxCurve* c : m_curves)
        c->_changed();
}

bool vxPath::transformContent(const vxMatrix* matrix)
{
    double coords[6];
    for (vxSegment* s : m_segments) {
        coords[0] = coords[1] = coords[2] = coords[3] = coords[4] = coords[5] = 0;
        if (matrix) {
            s->transformCoordinates(matrix, coords, true);
        }
    }
    _clearCaches();
    for (vxCurve* c : m_curves)
        c->_changed();
    return true;
}

QList<vxCurve*> vxPath::getCurves()
{
    return _curves();
}

const QList<vxCurve*>& vxPath::_curves()
{
    if (m_curves.isEmpty()) {
        const int c = _countCurves();
        const int n = m_segments.size();
        m_curves.reserve(c);
        for (int i = 0; i < c; ++i) {
            vxCurve* curve = new vxCurve(this, m_segments[i], m_segments[i + 1 < n ? i + 1 : 0]);
            curve->addRef();
            m_curves.append(curve);
        }
    }
    return m_curves;
}

int vxPath::_countCurves() const
{
    const int n = m_segments.size();
    return m_closed ? n : (n > 0 ? n - 1 : 0);
}

vxCurve* vxPath::getFirstCurve()
{
    const QList<vxCurve*>& curves = _curves();
    return curves.isEmpty() ? nullptr : curves.first();
}

vxCurve* vxPath::getLastCurve()
{
    const QList<vxCurve*>& curves = _curves();
    return curves.isEmpty() ? nullptr : curves.last();
}

void vxPath::setClosed(bool closed)
{
    if (m_closed == closed)
        return;
    m_closed = closed;
    _clearCaches();
    if (m_curves.isEmpty())
        return;
    const int wanted = _countCurves();
    while (m_curves.size() > wanted) {
        vxCurve* curve = m_curves.takeLast();
        if (curve->m_path == this)
            curve->m_path = nullptr;
        curve->release();
    }
    if (closed && !m_segments.isEmpty()) {
        vxCurve* curve = new vxCurve(this, m_segments.last(), m_segments.first());
        curve->addRef();
        m_curves.append(curve);
    }
}

void vxPath::_adjustCurves(int from, int to)
{
    const int segCount = m_segments.size();
    const int curveCount = m_curves.size();
    if (segCount == 0)
        return;
    for (int i = std::max(from, 0); i < to && i < curveCount && i < segCount; ++i) {
        vxCurve* curve = m_curves[i];
        curve->m_path = this;
        curve->_setSegment1(m_segments[i]);
        curve->_setSegment2(m_segments[i + 1 < segCount ? i + 1 : 0]);
        curve->_changed();
    }
    const int k = (m_closed && from == 0) ? segCount : from;
    if (k > 0 && k <= curveCount) {
        vxCurve* curve = m_curves[k - 1];
        curve->_setSegment2(m_segments[from >= 0 && from < segCount ? from : 0]);
        curve->_changed();
    }
    if (to >= 0 && to < curveCount && to < segCount) {
        vxCurve* curve = m_curves[to];
        curve->_setSegment1(m_segments[to]);
        curve->_changed();
    }
}

void vxPath::_segmentChanged(int index)
{
    _clearCaches();
    if (m_curves.isEmpty())
        return;
    if (index >= 0 && index < m_curves.size())
        m_curves[index]->_changed();
    const int before = index > 0 ? index - 1 : (m_closed ? m_curves.size() - 1 : -1);
    if (before >= 0 && before < m_curves.size())
        m_curves[before]->_changed();
}

void vxPath::reverse()
{
    std::reverse(m_segments.begin(), m_segments.end());
    for (int i = 0; i < m_segments.size(); ++i) {
        vxSegment* s = m_segments[i];
        std::swap(s->handleIn, s->handleOut);
        s->m_index = i;
    }
    clearCurves();
    // The signed area changes its sign: nothing cached may survive.
    _clearCaches();
    if (m_flags & (FlagClockwise | FlagCounterClockwise)) {
        const bool wasClockwise = m_flags & FlagClockwise;
        m_flags &= ~quint32(FlagClockwise | FlagCounterClockwise);
        m_flags |= wasClockwise ? FlagCounterClockwise : FlagClockwise;
    }
}

void vxPath::interpolate(vxPath* from, vxPath* to, double factor)
{
    if (!from || !to || from->m_segments.isEmpty() || to->m_segments.isEmpty()
        || from->m_segments.size() != to->m_segments.size())
        return;
    const int count = from->m_segments.size();
    while (m_segments.size() < count)
        addSegment(new vxSegment());
    if (m_segments.size() > count)
        removeSegments(count, m_segments.size());
    for (int i = 0; i < count; ++i)
        m_segments[i]->interpolate(from->m_segments[i], to->m_segments[i], factor);
    setClosed(from->m_closed);
    _clearCaches();
}

double vxPath::getArea(bool useCache, bool closed)
{
    if (useCache && m_area != 0)
        return m_area;
    if (useCache)
        closed = m_closed;
    const int n = m_segments.size();
    const int k = closed ? n : n - 1;
    double area = 0;
    for (int i = 1; i <= k; ++i)
        area += vxCurve::getArea(vxCurve::getValues(m_segments[i - 1], m_segments[i < n ? i : 0], nullptr));
    if (useCache)
        m_area = area;
    return area;
}

bool vxPath::isClockwise()
{
    if (m_flags & (FlagClockwise | FlagCounterClockwise))
        return m_flags & FlagClockwise;
    return getArea(true, false) >= 0;
}

void vxPath::setClockwise(bool clockwise)
{
    if (!m_closed)
        return;
    if (isClockwise() != clockwise)
        reverse();
    m_flags &= ~quint32(FlagClockwise | FlagCounterClockwise);
    m_flags |= clockwise ? FlagClockwise : FlagCounterClockwise;
}

void vxPath::reorient()
{
    if (!m_closed)
        return;
    if (!isClockwise())
        reverse();
    m_flags &= ~quint32(FlagCounterClockwise);
    m_flags |= FlagClockwise;
}

vxPath* vxPath::reduce(bool simplify)
{
    const double tolerance = simplify ? 2e-7 : 0;
    if (!simplify)
        return this;
    QList<vxCurve*> curves = getCurves();
    for (int i = curves.size() - 1; i >= 0;) {
        vxCurve* curve = curves[i];
        bool removed = false;
        if (curve->isStraight()) {
            const double length = curve->getLength();
            if (length < tolerance || curve->isCollinear(curve->getNext()))
                removed = curve->remove();
        }
        if (removed) {
            curves = getCurves();
            i = curves.size() - 1;
        } else {
            --i;
        }
    }
    return this;
}
