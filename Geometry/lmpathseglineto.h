#pragma once

#include "lmpathseg.h"

// A straight line to its end point. XML: "LineTo" with "X" and "Y".
class LMGEOMETRY_EXPORT LMPathSegLineTo : public LMPathSeg
{
public:
    // The list argument only names the owner; it does not add the segment.
    LMPathSegLineTo(const QPointF& point, LMPathSegList* list);
    LMPathSegLineTo(const LMPoint& point, LMPathSegList* list);

    using LMPathSeg::parse;
    bool parse(const QDomElement& element, unsigned int version) override;
    LMPathSeg* clone() const override;
    void addToPath(LMPath& path) const override;

private:
    static constexpr int kChildCount = 2;
    const char* elementName() const override;
    int children(Child* out) const override;
};
