#include "lmpathsegellipse.h"

#include <lmpath.h>

#include <QDomElement>
#include <QRectF>

namespace {
constexpr const char* kName = "Ellipse";
}

LMPathSegEllipse::LMPathSegEllipse(const QPointF& centre, double rx, double ry, LMPathSegList* list)
    : LMPathSeg(SegEllipse, list)
    , m_radiusX(rx, LMReal::BaseWidth)
    , m_radiusY(ry, LMReal::BaseHeight)
{
    m_endPt.setValues(centre);
}

LMPathSegEllipse::LMPathSegEllipse(
    const LMPoint& centre, const LMReal& rx, const LMReal& ry, LMPathSegList* list)
    : LMPathSeg(SegEllipse, list)
    , m_radiusX(rx.m_value, LMReal::BaseWidth, rx.m_rate)
    , m_radiusY(ry.m_value, LMReal::BaseHeight, ry.m_rate)
{
    m_endPt = centre;
}

const char* LMPathSegEllipse::elementName() const
{
    return kName;
}

int LMPathSegEllipse::children(Child* out) const
{
    auto* self = const_cast<LMPathSegEllipse*>(this);
    out[0] = { "X", &self->m_endPt.m_x };
    out[1] = { "Y", &self->m_endPt.m_y };
    out[2] = { "A", &self->m_radiusX };
    out[3] = { "B", &self->m_radiusY };
    return kChildCount;
}

bool LMPathSegEllipse::parse(const QDomElement& element, unsigned int)
{
    Child list[kChildCount];
    children(list);
    parseChildrenByName(element, list, kChildCount);
    return true;
}

LMPathSeg* LMPathSegEllipse::clone() const
{
    return new LMPathSegEllipse(m_endPt, m_radiusX, m_radiusY, nullptr);
}

// A closed subpath of its own, never joined to what precedes it.
void LMPathSegEllipse::addToPath(LMPath& path) const
{
    const double cx = m_endPt.m_x.m_value;
    const double cy = m_endPt.m_y.m_value;
    const double rx = m_radiusX.m_value;
    const double ry = m_radiusY.m_value;
    LMPath outline;
    outline.ellipse(QRectF(cx - rx, cy - ry, 2 * rx, 2 * ry));
    path.addPath(outline, false);
}

void LMPathSegEllipse::updateValue(double width, double height)
{
    LMPathSeg::updateValue(width, height);
    m_radiusX.updateValue(width, height);
    m_radiusY.updateValue(width, height);
}

void LMPathSegEllipse::updateRate(double width, double height)
{
    LMPathSeg::updateRate(width, height);
    m_radiusX.updateRate(width, height);
    m_radiusY.updateRate(width, height);
}

LMPathSegEllipse* LMPathSegEllipse::toEllipse()
{
    return this;
}
