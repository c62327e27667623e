#pragma once

#include "lmpathseg.h"

// A cubic Bézier curve to its end point. XML: "CurveTo" with "X", "Y" (end
// point), "A", "B" (first control point) and "C", "D" (second).
class LMGEOMETRY_EXPORT LMPathSegCurveTo : public LMPathSeg
{
public:
    // The list argument only names the owner; it does not add the segment.
    LMPathSegCurveTo(const QPointF& ctrl1, const QPointF& ctrl2, const QPointF& end, LMPathSegList* list);
    LMPathSegCurveTo(const LMPoint& ctrl1, const LMPoint& ctrl2, const LMPoint& end, LMPathSegList* list);

    using LMPathSeg::parse;
    bool parse(const QDomElement& element, unsigned int version) override;
    LMPathSeg* clone() const override;
    void addToPath(LMPath& path) const override;
    void updateValue(double width, double height) override;
    void updateRate(double width, double height) override;
    void applyTransform(QMatrix matrix) override;
    void translate(double dx, double dy) override;
    LMPathSegCurveTo* toCurveTo() override;

    LMPoint m_firstCtrlPt;
    LMPoint m_secondCtrlPt;

private:
    static constexpr int kChildCount = 6;
    const char* elementName() const override;
    int children(Child* out) const override;
};
