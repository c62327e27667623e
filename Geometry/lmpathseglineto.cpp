#include "lmpathseglineto.h"

#include <lmpath.h>

#include <QDomElement>

namespace {
constexpr const char* kName = "LineTo";
}

LMPathSegLineTo::LMPathSegLineTo(const QPointF& point, LMPathSegList* list)
    : LMPathSeg(SegLineTo, list)
{
    m_endPt.setValues(point);
}

LMPathSegLineTo::LMPathSegLineTo(const LMPoint& point, LMPathSegList* list)
    : LMPathSeg(SegLineTo, list)
{
    m_endPt = point;
}

const char* LMPathSegLineTo::elementName() const
{
    return kName;
}

int LMPathSegLineTo::children(Child* out) const
{
    auto* self = const_cast<LMPathSegLineTo*>(this);
    out[0] = { "X", &self->m_endPt.m_x };
    out[1] = { "Y", &self->m_endPt.m_y };
    return kChildCount;
}

bool LMPathSegLineTo::parse(const QDomElement& element, unsigned int)
{
    return parseEndPoint(element);
}

LMPathSeg* LMPathSegLineTo::clone() const
{
    return new LMPathSegLineTo(m_endPt, nullptr);
}

// The path drops a point closer than 1 unit to where it stands.
void LMPathSegLineTo::addToPath(LMPath& path) const
{
    path.lineTo(m_endPt.toPointF());
}
