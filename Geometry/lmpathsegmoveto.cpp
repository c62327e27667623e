#include "lmpathsegmoveto.h"

#include <lmpath.h>

#include <QDomElement>

namespace {
constexpr const char* kName = "MoveTo";
}

LMPathSegMoveTo::LMPathSegMoveTo(const QPointF& point, LMPathSegList* list)
    : LMPathSeg(SegMoveTo, list)
{
    m_endPt.setValues(point);
}

LMPathSegMoveTo::LMPathSegMoveTo(const LMPoint& point, LMPathSegList* list)
    : LMPathSeg(SegMoveTo, list)
{
    m_endPt = point;
}

QPointF LMPathSegMoveTo::startPt() const
{
    return m_endPt.toPointF();
}

void LMPathSegMoveTo::setStartPt(QPointF point)
{
    m_endPt.setValues(point);
}

const char* LMPathSegMoveTo::elementName() const
{
    return kName;
}

int LMPathSegMoveTo::children(Child* out) const
{
    auto* self = const_cast<LMPathSegMoveTo*>(this);
    out[0] = { "X", &self->m_endPt.m_x };
    out[1] = { "Y", &self->m_endPt.m_y };
    return kChildCount;
}

bool LMPathSegMoveTo::parse(const QDomElement& element, unsigned int)
{
    return parseEndPoint(element);
}

LMPathSeg* LMPathSegMoveTo::clone() const
{
    return new LMPathSegMoveTo(m_endPt, nullptr);
}

// Always a new subpath, even at the point where the path already stands.
void LMPathSegMoveTo::addToPath(LMPath& path) const
{
    path.moveTo(m_endPt.toPointF());
}
