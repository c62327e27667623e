#pragma once

#include "lmpathseg.h"

// A whole ellipse around its centre (m_endPt), a closed subpath of its own.
// XML: "Ellipse" with "X", "Y" (centre), "A" (horizontal radius) and "B"
// (vertical radius). The radii follow the box's width and height: their
// bases are 1 and 2 whenever a segment is made or copied.
class LMGEOMETRY_EXPORT LMPathSegEllipse : public LMPathSeg
{
public:
    // The list argument only names the owner; it does not add the segment.
    LMPathSegEllipse(const QPointF& centre, double rx, double ry, LMPathSegList* list);
    LMPathSegEllipse(const LMPoint& centre, const LMReal& rx, const LMReal& ry, LMPathSegList* list);

    using LMPathSeg::parse;
    bool parse(const QDomElement& element, unsigned int version) override;
    LMPathSeg* clone() const override;
    // Nothing when a radius is 0 or less.
    void addToPath(LMPath& path) const override;
    void updateValue(double width, double height) override;
    void updateRate(double width, double height) override;
    LMPathSegEllipse* toEllipse() override;

    LMReal m_radiusX;
    LMReal m_radiusY;

private:
    static constexpr int kChildCount = 4;
    const char* elementName() const override;
    int children(Child* out) const override;
};
