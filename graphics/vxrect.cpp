#include "vxrect.h"

#include "vxnumeric.h"

#include <algorithm>

vxRect::vxRect(const vxPoint& p1, const vxPoint& p2)
{
    x = std::min(p1.x, p2.x);
    y = std::min(p1.y, p2.y);
    width = std::max(p1.x, p2.x) - x;
    height = std::max(p1.y, p2.y) - y;
}

void vxRect::set(double px, double py, double w, double h)
{
    x = px;
    y = py;
    width = w;
    height = h;
}

QString vxRect::toString() const
{
    return QStringLiteral("x: %1, y: %2, width: %3, height: %4").arg(x).arg(y).arg(width).arg(height);
}

bool vxRect::isEmpty() const
{
    return width < vxNumeric::kZeroTolerance || height < vxNumeric::kZeroTolerance;
}

vxRect vxRect::setCenter(const vxPoint& c) const
{
    return vxRect(c.x - 0.5 * width, c.y - 0.5 * height, width, height);
}

bool vxRect::containsRect(const vxRect& r) const
{
    return r.x >= x && r.y >= y && x + width >= r.x + r.width && y + height >= r.y + r.height;
}

bool vxRect::intersects(const vxRect& r) const
{
    return x < r.x + r.width && y < r.y + r.height && r.x < x + width && r.y < y + height;
}

bool vxRect::touches(const vxRect& r) const
{
    return x <= r.x + r.width && y <= r.y + r.height && r.x <= x + width && r.y <= y + height;
}

vxRect vxRect::intersect(const vxRect& r) const
{
    const double left = std::max(x, r.x);
    const double top = std::max(y, r.y);
    return vxRect(left, top, std::min(x + width, r.x + r.width) - left,
                  std::min(y + height, r.y + r.height) - top);
}

vxRect vxRect::unite(const vxRect& r) const
{
    if (r.width <= 0 || r.height <= 0)
        return *this;
    if (width <= 0 || height <= 0)
        return r;
    const double left = std::min(x, r.x);
    const double top = std::min(y, r.y);
    return vxRect(left, top, std::max(x + width, r.x + r.width) - left,
                  std::max(y + height, r.y + r.height) - top);
}

vxRect vxRect::include(const vxPoint& p) const
{
    const double left = std::min(x, p.x);
    const double top = std::min(y, p.y);
    return vxRect(left, top, std::max(p.x, x + width) - left, std::max(p.y, y + height) - top);
}

void vxRect::expand(double dw, double dh)
{
    x -= dw / 2;
    y -= dh / 2;
    width += dw;
    height += dh;
}

void vxRect::adjust(double dx1, double dy1, double dx2, double dy2)
{
    x += dx1;
    y += dy1;
    width += dx2 - dx1;
    height += dy2 - dy1;
}

void vxRect::translate(double dx, double dy)
{
    x += dx;
    y += dy;
}
