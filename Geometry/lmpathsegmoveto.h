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
    void saveTo(QDomElement& parent) const override;
    void saveTo(XmlStreamWriter& writer) const override;
    bool parse(const QDomElement& element, unsigned int version) override;
    bool parse(QXmlStreamReader& reader, unsigned int version) override;
    LMPathSeg* clone() const override;
    void addToPath(LMPath& path) const override;

private:
    // The coordinate children in their written order.
    static constexpr int kChildCount = 2;
    void children(Child* out) const;
};
