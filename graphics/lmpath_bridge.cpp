// Conversion between the element list and the compound paths of the
// Bézier layer, and the operations that rest only on it.

#include "lmpath.h"

#include "vxpath.h"
#include "vxsegment.h"
#include "xpath.h"

namespace {

vxPoint pointOf(const LMPath::LMElement& e)
{
    return vxPoint(e.x, e.y);
}

// Adds the element at index i to path; returns the index of the last
// element consumed. Moves are the caller's business.
int addElement(const QVector<LMPath::LMElement>& elements, int i, vxPath* path)
{
    const LMPath::LMElement& e = elements[i];
    switch (e.type) {
    case LMPath::LineToElement:
        path->lineToPt(pointOf(e));
        break;
    case LMPath::CurveToElement:
        if (i < elements.size() - 2) {
            path->cubicCurveTo(pointOf(e), pointOf(elements[i + 1]), pointOf(elements[i + 2]));
            return i + 2;
        }
        break;
    case LMPath::CloseSubpathElement:
        // closeSubpath ends on the start point: the join drops that duplicate.
        path->setClosed(true);
        path->join(path, 1);
        break;
    default:
        break;
    }
    return i;
}

} // namespace

void LMPath::toXPath(XPath& compound, int from)
{
    cleanUp();
    QVector<vxPath*> children;
    vxPath* current = nullptr;
    const int n = m_elements.size();
    for (int i = from < 0 ? 0 : from; i < n; ++i) {
        const LMElement& e = m_elements[i];
        if (e.type == MoveToElement) {
            current = new vxPath(&compound, false);
            children.append(current);
            current->moveToPt(pointOf(e));
        } else if (current) {
            i = addElement(m_elements, i, current);
        }
    }
    compound.setChildren(children);
}

void LMPath::fromXPath(XPath& compound, int first, int end)
{
    const int count = compound.m_children.size();
    if (end == -1 || end > count)
        end = count;
    if (first < 0)
        first = 0;
    for (int c = first; c < end; ++c) {
        const vxPath* child = compound.m_children[c];
        if (!child || child->m_segments.size() < 2)
            continue;
        const QList<vxSegment*>& segments = child->m_segments;
        auto join = [this](const vxSegment* p, const vxSegment* s) {
            if (p->handleOut.x != 0 || p->handleOut.y != 0 || s->handleIn.x != 0 || s->handleIn.y != 0)
                cubicTo((p->point + p->handleOut).toPt(), (s->point + s->handleIn).toPt(), s->point.toPt());
            else
                lineTo(s->point.toPt());
        };
        for (int j = 1; j < segments.size(); ++j) {
            const vxSegment* p = segments[j - 1];
            if (j == 1)
                moveTo(p->point.toPt());
            join(p, segments[j]);
        }
        if (child->m_closed) {
            join(segments.last(), segments.first());
            closeSubpath();
        }
    }
}

bool LMPath::isClockWise() const
{
    vxPath* path = new vxPath(nullptr, false);
    const int n = m_elements.size();
    for (int i = 0; i < n; ++i) {
        const LMElement& e = m_elements[i];
        if (e.type == MoveToElement) {
            if (i > 0)
                break;
            path->moveToPt(pointOf(e));
        } else {
            i = addElement(m_elements, i, path);
        }
    }
    const bool clockwise = path->isClockwise();
    path->release();
    return clockwise;
}

void LMPath::evenOdd()
{
    XPath compound;
    toXPath(compound, 0);
    m_elements.resize(0);
    fromXPath(compound, 0, -1);
}
