#pragma once

#include "lmgraphics_global.h"
#include "vxpoint.h"

#include <QString>

// A width and a height; the size argument of the arc commands of vxPath.
struct LMGRAPHICS_EXPORT vxSize
{
    double width = 0;
    double height = 0;

    vxSize() = default;
    vxSize(double w, double h)
        : width(w)
        , height(h)
    {
    }
};

// An axis-parallel rectangle by its top-left corner and its size. The size
// may be zero or negative; only the two-point constructor normalises.
class LMGRAPHICS_EXPORT vxRect
{
public:
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    vxRect() = default;
    vxRect(const vxRect& other) = default;
    vxRect& operator=(const vxRect& other) = default;
    vxRect(const vxPoint& p1, const vxPoint& p2);
    vxRect(double px, double py, double w, double h)
        : x(px)
        , y(py)
        , width(w)
        , height(h)
    {
    }

    void set(double px, double py, double w, double h);
    void reset() { set(0, 0, 0, 0); }
    QString toString() const;

    bool isEmpty() const;
    double getArea() const { return width * height; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    vxPoint center() const { return vxPoint(x + width * 0.5, y + height * 0.5); }
    vxPoint topLeft() const { return vxPoint(x, y); }
    vxPoint topRight() const { return vxPoint(x + width, y); }
    vxPoint bottomLeft() const { return vxPoint(x, y + height); }
    vxPoint bottomRight() const { return vxPoint(x + width, y + height); }
    vxSize size() const { return vxSize(width, height); }
    vxRect setCenter(const vxPoint& c) const;

    bool containsPt(const vxPoint& p) const { return p.isInside(*this); }
    bool containsRect(const vxRect& r) const;
    bool intersects(const vxRect& r) const;
    bool touches(const vxRect& r) const;
    vxRect intersect(const vxRect& r) const;
    vxRect unite(const vxRect& r) const;
    vxRect include(const vxPoint& p) const;

    void expand(double dw, double dh);
    void adjust(double dx1, double dy1, double dx2, double dy2);
    void translate(double dx, double dy);
};
