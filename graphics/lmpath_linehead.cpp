// Open ends of lines: finding them, shortening them to make room for line
// heads, and keeping where each end lay so that the head is drawn there.

#include "lmpath.h"

#include "vxcurve.h"
#include "vxpath.h"
#include "vxpoint.h"
#include "xpath.h"

#include <cmath>

namespace {

QPointF pointAt(const QVector<LMPath::LMElement>& elements, int i)
{
    return QPointF(elements[i].x, elements[i].y);
}

double distance(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// A step of `length` from `from` towards `to`; components too small to
// matter are dropped so that nearly axis-parallel lines stay exact.
QPointF stepTowards(const QPointF& from, const QPointF& to, double length)
{
    const double a = std::atan2(to.y() - from.y(), to.x() - from.x());
    double dx = length * std::cos(a);
    double dy = length * std::sin(a);
    if (std::abs(dx) < 0.01)
        dx = 0;
    if (std::abs(dy) < 0.01)
        dy = 0;
    return QPointF(from.x() + dx, from.y() + dy);
}

double curveLength(vxCurve* curve)
{
    return curve ? curve->getLength() : 0;
}

// Where the search for the next subpath continues after the subpath that
// starts at `move`: the next move, or the end of the list.
int nextMove(const QVector<LMPath::LMElement>& elements, int move)
{
    for (int i = move + 1; i < elements.size(); ++i) {
        if (elements[i].type == LMPath::MoveToElement)
            return i;
    }
    return elements.size();
}

} // namespace

int LMPath::getOpenedStart(QPointF& start, QPointF& next, int& pos) const
{
    const int n = m_elements.size();
    if (pos < 0 || pos >= n)
        return -1;
    int c = -1;
    for (int i = pos; i < n; ++i) {
        const int type = m_elements[i].type;
        if (type == CloseSubpathElement) {
            c = -1;
        } else if (type == MoveToElement) {
            if (c != -1) {
                next = pointAt(m_elements, c + 1);
                pos = i;
                return c;
            }
            start = pointAt(m_elements, i);
            c = i;
        }
    }
    if (c == -1 || c == n - 1)
        return -1;
    next = pointAt(m_elements, c + 1);
    pos = n;
    return c;
}

int LMPath::getOpenedEnd(QPointF& prev, QPointF& last, int& pos, int& movePos) const
{
    const int n = m_elements.size();
    if (pos < 0 || pos >= n)
        return -1;
    movePos = -1;
    for (int i = pos; i < n; ++i) {
        const int type = m_elements[i].type;
        if (type == CloseSubpathElement) {
            movePos = -1;
        } else if (type == MoveToElement) {
            if (movePos != -1) {
                if (i > 1) {
                    prev = pointAt(m_elements, i - 2);
                    last = pointAt(m_elements, i - 1);
                }
                pos = i;
                return i - 1;
            }
            movePos = i;
        }
    }
    if (movePos == -1 || n < 2)
        return -1;
    prev = pointAt(m_elements, n - 2);
    last = pointAt(m_elements, n - 1);
    pos = n;
    return n - 1;
}

double LMPath::getTangent(int index, bool atStart)
{
    XPath compound;
    toXPath(compound, index);
    vxPath* child = compound.getFirstChild();
    if (!child)
        return 0;
    const double offset = atStart ? 0 : child->getLength();
    return child->getTangentAt(offset).getAngle(nullptr);
}

bool LMPath::setLineHead(double startLength, double endLength)
{
    QVector<QPointF> startHeads;
    QVector<QPointF> endHeads;
    bool found = false;

    if (startLength > 0) {
        QPointF start, next;
        int pos = 0;
        for (int g; (g = getOpenedStart(start, next, pos)) != -1;) {
            found = true;
            const int count = m_elements.size();
            const int type = m_elements[g + 1].type;
            if (type == LineToElement) {
                startHeads.append(start);
                if (distance(start, next) <= startLength) {
                    if (g + 2 == count || m_elements[g + 2].type == MoveToElement) {
                        m_elements.remove(g, 2);
                        pos -= 2;
                    } else {
                        m_elements[g + 1].type = MoveToElement;
                        m_elements.remove(g);
                        pos -= 1;
                    }
                } else {
                    const QPointF moved = stepTowards(start, next, startLength);
                    m_elements[g].x = moved.x();
                    m_elements[g].y = moved.y();
                }
            } else if (type == CurveToElement) {
                XPath compound;
                toXPath(compound, g);
                vxPath* child = compound.getFirstChild();
                vxCurve* first = child ? child->getFirstCurve() : nullptr;
                // The conversion cleans the list up; a list that was not
                // clean may have moved under the index.
                if (!first || g + 3 >= m_elements.size() || m_elements[g + 1].type != CurveToElement)
                    continue;
                startHeads.append(start);
                if (curveLength(first) <= startLength) {
                    if (g + 4 == m_elements.size() || m_elements[g + 4].type == MoveToElement) {
                        m_elements.remove(g, 4);
                        pos -= 4;
                    } else {
                        m_elements[g + 3].type = MoveToElement;
                        m_elements.remove(g, 3);
                        pos -= 3;
                    }
                } else {
                    compound.splitAt(startLength);
                    m_elements.resize(g);
                    fromXPath(compound, 1, -1);
                    // The rebuilt subpath need not keep its element count.
                    pos = nextMove(m_elements, g);
                }
            }
        }
    }

    if (endLength > 0) {
        QPointF prev, last;
        int pos = 0;
        int move = -1;
        for (int g; (g = getOpenedEnd(prev, last, pos, move)) != -1;) {
            found = true;
            if (g <= 0)
                continue;
            const int type = m_elements[g].type;
            if (type == LineToElement) {
                endHeads.append(last);
                if (distance(prev, last) <= endLength) {
                    if (m_elements[g - 1].type == MoveToElement) {
                        m_elements.remove(g - 1, 2);
                        pos -= 2;
                    } else {
                        m_elements.remove(g);
                        pos -= 1;
                    }
                } else {
                    const QPointF moved = stepTowards(last, prev, endLength);
                    m_elements[g].x = moved.x();
                    m_elements[g].y = moved.y();
                }
            } else if (type == CurveToDataElement && g > 2) {
                XPath compound;
                toXPath(compound, move);
                vxPath* child = compound.getFirstChild();
                vxCurve* tail = child ? child->getLastCurve() : nullptr;
                if (!tail || g >= m_elements.size() || m_elements[g].type != CurveToDataElement)
                    continue;
                endHeads.append(last);
                if (curveLength(tail) <= endLength) {
                    if (m_elements[g - 3].type == MoveToElement) {
                        m_elements.remove(g - 3, 4);
                        pos -= 4;
                    } else {
                        m_elements.remove(g - 2, 3);
                        pos -= 3;
                    }
                } else {
                    if (vxPath* cut = child->splitAt(-endLength); cut && cut != child)
                        compound.removeChild(cut);
                    m_elements.resize(move);
                    fromXPath(compound, 0, -1);
                    pos = nextMove(m_elements, move);
                }
            }
        }
    }

    // The head points go on last: rebuilding through the compound paths
    // above drops those of the elements it rebuilt.
    if (!startHeads.isEmpty()) {
        QPointF start, next;
        int pos = 0;
        for (const QPointF& head : startHeads) {
            const int g = getOpenedStart(start, next, pos);
            if (g == -1)
                break;
            m_elements[g].headX = head.x();
            m_elements[g].headY = head.y();
        }
    }
    if (!endHeads.isEmpty()) {
        QPointF prev, last;
        int pos = 0;
        int move = -1;
        for (const QPointF& head : endHeads) {
            const int g = getOpenedEnd(prev, last, pos, move);
            if (g == -1)
                break;
            m_elements[g].headX = head.x();
            m_elements[g].headY = head.y();
        }
    }
    return found;
}
