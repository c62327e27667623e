#include "lmpath.h"

#include "vxbezier.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool samePoint(double x1, double y1, double x2, double y2)
{
    return std::abs(x1 - x2) < 1 && std::abs(y1 - y2) < 1;
}

LMPath::LMElement element(double x, double y, int type)
{
    LMPath::LMElement e;
    e.x = x;
    e.y = y;
    e.type = type;
    return e;
}

double roundHalfUp(double v)
{
    return std::floor(v + 0.5);
}

} // namespace

LMPath::LMPath()
{
    m_elements.reserve(10);
}

void LMPath::moveTo(QPointF p)
{
    m_elements.append(element(p.x(), p.y(), MoveToElement));
}

void LMPath::lineTo(QPointF p)
{
    if (!m_elements.isEmpty()) {
        const LMElement& last = m_elements.constLast();
        if (samePoint(last.x, last.y, p.x(), p.y()))
            return;
    }
    m_elements.append(element(p.x(), p.y(), LineToElement));
}

void LMPath::cubicTo(const QPointF& c1, const QPointF& c2, const QPointF& end)
{
    m_elements.append(element(c1.x(), c1.y(), CurveToElement));
    m_elements.append(element(c2.x(), c2.y(), CurveToDataElement));
    m_elements.append(element(end.x(), end.y(), CurveToDataElement));
}

void LMPath::closeSubpath()
{
    const int n = m_elements.size();
    if (n < 2 || m_elements[n - 1].type == CloseSubpathElement)
        return;
    double sx = 0, sy = 0;
    for (int i = n - 1; i >= 0; --i) {
        if (m_elements[i].type == MoveToElement) {
            sx = m_elements[i].x;
            sy = m_elements[i].y;
            break;
        }
    }
    LMElement& last = m_elements[n - 1];
    if (samePoint(last.x, last.y, sx, sy)) {
        last.x = sx;
        last.y = sy;
    } else {
        lineTo(QPointF(sx, sy));
    }
    m_elements.append(element(sx, sy, CloseSubpathElement));
}

void LMPath::arcTo(const QRectF& rect, double startAngle, double sweepLength)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    QVector<QPointF> points;
    const QPointF start = vxBezier::arcToBezier(rect, -startAngle, -sweepLength, points);
    if (!m_elements.isEmpty() && m_elements.constLast().type != CloseSubpathElement)
        lineTo(start);
    else
        moveTo(start);
    for (int k = 0; k + 2 < points.size(); k += 3)
        cubicTo(points[k], points[k + 1], points[k + 2]);
}

void LMPath::arcTo(double x, double y, double w, double h, double startAngle, double sweepLength)
{
    arcTo(QRectF(x, y, w, h), startAngle, sweepLength);
}

void LMPath::ellipse(const QRectF& rect)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    QVector<QPointF> points;
    const QPointF start = vxBezier::arcToBezier(rect, 0, -360, points);
    if (!m_elements.isEmpty() && m_elements.constLast().type == MoveToElement)
        m_elements.removeLast();
    moveTo(start);
    for (int k = 0; k + 2 < points.size(); k += 3)
        cubicTo(points[k], points[k + 1], points[k + 2]);
    m_elements.append(element(start.x(), start.y(), CloseSubpathElement));
}

// The first point of the joining operations: a new subpath after nothing
// or after a close marker, a line (or nothing, for the same point) otherwise.
void LMPath::joinPoint(QPointF p)
{
    if (m_elements.isEmpty() || m_elements.constLast().type == CloseSubpathElement)
        moveTo(p);
    else
        lineTo(p);
}

void LMPath::addLine(double x1, double y1, double x2, double y2)
{
    addLine(QPointF(x1, y1), QPointF(x2, y2));
}

void LMPath::addLine(QPointF p1, QPointF p2)
{
    joinPoint(p1);
    lineTo(p2);
}

void LMPath::addLines(const QPointF* points, int count)
{
    // The count bounds every read: nothing is read when it is below 1.
    if (!points || count < 1)
        return;
    joinPoint(points[0]);
    for (int i = 1; i < count; ++i)
        lineTo(points[i]);
}

void LMPath::addLines(const QPoint* points, int count)
{
    if (!points || count < 1)
        return;
    joinPoint(QPointF(points[0]));
    for (int i = 1; i < count; ++i)
        lineTo(QPointF(points[i]));
}

void LMPath::addBezier(QPointF p0, QPointF c1, QPointF c2, QPointF p3)
{
    joinPoint(p0);
    cubicTo(c1, c2, p3);
}

void LMPath::addBeziers(const QPointF* points, int count)
{
    if (!points || count < 1)
        return;
    joinPoint(points[0]);
    for (int k = 3; k < count; k += 3)
        cubicTo(points[k - 2], points[k - 1], points[k]);
}

void LMPath::addRect(const QRectF& r)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    moveTo(QPointF(x, y));
    lineTo(QPointF(x + w, y));
    lineTo(QPointF(x + w, y + h));
    lineTo(QPointF(x, y + h));
    closeSubpath();
}

void LMPath::addPolygon(const QPolygonF& polygon)
{
    if (polygon.isEmpty())
        return;
    m_elements.reserve(m_elements.size() + polygon.size());
    int i = 0;
    if (m_elements.isEmpty() || m_elements.constLast().type != MoveToElement) {
        m_elements.append(element(polygon[0].x(), polygon[0].y(), MoveToElement));
        i = 1;
    }
    for (; i < polygon.size(); ++i)
        m_elements.append(element(polygon[i].x(), polygon[i].y(), LineToElement));
}

void LMPath::addPath(const LMPath& other, bool connect)
{
    if (other.m_elements.isEmpty())
        return;
    // Read from a copy: other may be this very path.
    const QVector<LMElement> source = other.m_elements;
    m_elements.reserve(m_elements.size() + source.size());
    LMElement first = source[0];
    if (!m_elements.isEmpty() && connect) {
        const LMElement& last = m_elements.constLast();
        if (!samePoint(last.x, last.y, first.x, first.y)) {
            first.type = LineToElement;
            m_elements.append(first);
        }
    } else {
        m_elements.append(first);
    }
    for (int i = 1; i < source.size(); ++i)
        m_elements.append(source[i]);
}

void LMPath::toPainterPath(QPainterPath& out) const
{
    out = QPainterPath();
    const int n = m_elements.size();
    for (int i = 0; i < n; ++i) {
        const LMElement& e = m_elements[i];
        switch (e.type) {
        case MoveToElement:
            out.moveTo(e.x, e.y);
            break;
        case LineToElement:
            out.lineTo(e.x, e.y);
            break;
        case CurveToElement:
            if (i < n - 2) {
                const LMElement& c2 = m_elements[i + 1];
                const LMElement& end = m_elements[i + 2];
                out.cubicTo(e.x, e.y, c2.x, c2.y, end.x, end.y);
                i += 2;
            }
            break;
        case CloseSubpathElement:
            out.closeSubpath();
            break;
        default:
            break;
        }
    }
}

void LMPath::toPainterPathWithRoundValue(QPainterPath& out) const
{
    out = QPainterPath();
    const int n = m_elements.size();
    QVector<QPointF> points;
    points.reserve(n);
    for (const LMElement& e : m_elements) {
        if (e.type != CloseSubpathElement)
            points.append(QPointF(roundHalfUp(e.x), roundHalfUp(e.y)));
    }
    int k = 0;
    for (int i = 0; i < n; ++i) {
        const LMElement& e = m_elements[i];
        switch (e.type) {
        case MoveToElement:
            if (k < points.size())
                out.moveTo(points[k]);
            ++k;
            break;
        case LineToElement:
            if (k < points.size())
                out.lineTo(points[k]);
            ++k;
            break;
        case CurveToElement:
            // A close marker inside a malformed triple leaves fewer points
            // than the walk expects; never read past the list.
            if (i < n - 2) {
                if (k + 2 < points.size())
                    out.cubicTo(points[k], points[k + 1], points[k + 2]);
                i += 2;
            }
            k += 3;
            break;
        case CloseSubpathElement:
            out.closeSubpath();
            break;
        default:
            break;
        }
    }
}

void LMPath::fromPainterPath(const QPainterPath& in)
{
    const int n = in.elementCount();
    m_elements.reserve(m_elements.size() + n);
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element& e = in.elementAt(i);
        m_elements.append(element(e.x, e.y, int(e.type)));
    }
}

void LMPath::roundData()
{
    for (LMElement& e : m_elements) {
        if (e.type == CloseSubpathElement)
            continue;
        e.x = roundHalfUp(e.x);
        e.y = roundHalfUp(e.y);
    }
}

void LMPath::cleanUp()
{
    if (m_elements.isEmpty())
        return;
    if (m_elements[0].type != MoveToElement)
        m_elements[0].type = MoveToElement;
    // Of a run of moves only the last one stays: mark the earlier ones,
    // then compact in one pass.
    const int n = m_elements.size();
    const int removed = -1;
    bool any = false;
    for (int i = 0; i + 1 < n; ++i) {
        if (m_elements[i].type == MoveToElement && m_elements[i + 1].type == MoveToElement) {
            m_elements[i].type = removed;
            any = true;
        }
    }
    if (any) {
        auto end = std::remove_if(m_elements.begin(), m_elements.end(),
                                  [](const LMElement& e) { return e.type == removed; });
        m_elements.erase(end, m_elements.end());
    }
}

void LMPath::reverse()
{
    const int n = m_elements.size();
    if (n < 2)
        return;
    int s = 0;
    while (s + 1 < n) {
        int e = s + 1;
        while (e < n && m_elements[e].type != MoveToElement && m_elements[e].type != CloseSubpathElement)
            ++e;
        const int h = e - 1;
        for (int i = s, j = h; i < j; ++i, --j) {
            std::swap(m_elements[i].x, m_elements[j].x);
            std::swap(m_elements[i].y, m_elements[j].y);
        }
        for (int i = s + 1, j = h; i < j; ++i, --j)
            std::swap(m_elements[i].type, m_elements[j].type);
        if (e >= n)
            break;
        s = m_elements[e].type == MoveToElement ? e : e + 1;
    }
    // Each reversed triple reads (data, data, curve); make it a curve again.
    for (int i = 0; i < n;) {
        if (m_elements[i].type == CurveToDataElement && i < n - 2) {
            m_elements[i].type = CurveToElement;
            m_elements[i + 1].type = CurveToDataElement;
            m_elements[i + 2].type = CurveToDataElement;
            i += 3;
        } else {
            ++i;
        }
    }
}

void LMPath::setBackX(double x)
{
    if (!m_elements.isEmpty())
        m_elements.last().x = x;
}

void LMPath::setBackY(double y)
{
    if (!m_elements.isEmpty())
        m_elements.last().y = y;
}
