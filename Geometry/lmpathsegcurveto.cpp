#include "lmpathsegcurveto.h"

#include <lmpath.h>

#include <QDomElement>

#include <algorithm>

namespace {
constexpr const char* kName = "CurveTo";
}

LMPathSegCurveTo::LMPathSegCurveTo(
    const QPointF& ctrl1, const QPointF& ctrl2, const QPointF& end, LMPathSegList* list)
    : LMPathSeg(SegCurveTo, list)
    , m_firstCtrlPt(LMReal(ctrl1.x(), LMReal::BaseWidth), LMReal(ctrl1.y(), LMReal::BaseHeight))
    , m_secondCtrlPt(LMReal(ctrl2.x(), LMReal::BaseWidth), LMReal(ctrl2.y(), LMReal::BaseHeight))
{
    m_endPt.setValues(end);
}

LMPathSegCurveTo::LMPathSegCurveTo(
    const LMPoint& ctrl1, const LMPoint& ctrl2, const LMPoint& end, LMPathSegList* list)
    : LMPathSeg(SegCurveTo, list)
    , m_firstCtrlPt(ctrl1)
    , m_secondCtrlPt(ctrl2)
{
    m_endPt = end;
}

const char* LMPathSegCurveTo::elementName() const
{
    return kName;
}

int LMPathSegCurveTo::children(Child* out) const
{
    auto* self = const_cast<LMPathSegCurveTo*>(this);
    const Child all[kChildCount] = { { "X", &self->m_endPt.m_x }, { "Y", &self->m_endPt.m_y },
        { "A", &self->m_firstCtrlPt.m_x }, { "B", &self->m_firstCtrlPt.m_y },
        { "C", &self->m_secondCtrlPt.m_x }, { "D", &self->m_secondCtrlPt.m_y } };
    std::copy(all, all + kChildCount, out);
    return kChildCount;
}

bool LMPathSegCurveTo::parse(const QDomElement& element, unsigned int)
{
    Child list[kChildCount];
    children(list);
    parseChildrenByName(element, list, kChildCount);
    return true;
}

LMPathSeg* LMPathSegCurveTo::clone() const
{
    return new LMPathSegCurveTo(m_firstCtrlPt, m_secondCtrlPt, m_endPt, nullptr);
}

void LMPathSegCurveTo::addToPath(LMPath& path) const
{
    path.cubicTo(m_firstCtrlPt.toPointF(), m_secondCtrlPt.toPointF(), m_endPt.toPointF());
}

void LMPathSegCurveTo::updateValue(double width, double height)
{
    LMPathSeg::updateValue(width, height);
    m_firstCtrlPt.updateValue(width, height);
    m_secondCtrlPt.updateValue(width, height);
}

void LMPathSegCurveTo::updateRate(double width, double height)
{
    LMPathSeg::updateRate(width, height);
    m_firstCtrlPt.updateRate(width, height);
    m_secondCtrlPt.updateRate(width, height);
}

void LMPathSegCurveTo::applyTransform(QMatrix matrix)
{
    LMPathSeg::applyTransform(matrix);
    m_firstCtrlPt.setValues(matrix.map(m_firstCtrlPt.toPointF()));
    m_secondCtrlPt.setValues(matrix.map(m_secondCtrlPt.toPointF()));
}

void LMPathSegCurveTo::translate(double dx, double dy)
{
    LMPathSeg::translate(dx, dy);
    for (LMPoint* point : { &m_firstCtrlPt, &m_secondCtrlPt }) {
        point->m_x.m_value += dx;
        point->m_y.m_value += dy;
    }
}

LMPathSegCurveTo* LMPathSegCurveTo::toCurveTo()
{
    return this;
}
