#pragma once

#include "lmpathseg.h"

// Starts a subpath at its end point. XML: "MoveTo" with "X" and "Y".
class LMGEOMETRY_EXPORT LMPathSegMoveTo : public LMPathSeg
{
public:
    // The list argument only names the owner; it does not add the segment.
    LMPathSegMoveTo(const QPointF& point, LMPathSegList* list);
    LMPathSegMoveTo(const LMPoint& point, LMPathSegList* list);

    QPointF startPt() const override;
    void setStartPt(QPointF point) override;
    using LMPathSeg::parse;
    bool parse(const QDomElement& element, unsigned int version) override;
    LMPathSeg* clone() const override;
    void addToPath(LMPath& path) const override;

private:
    static constexpr int kChildCount = 2;
    const char* elementName() const override;
    int children(Child* out) const override;
};
