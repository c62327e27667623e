#include "vxmatrix.h"

#include <cmath>

namespace {
const double kDegToRad = 0.017453292519943295;
}

QString vxMatrix::toString() const
{
    return QStringLiteral("a: %1, b: %2, c: %3, d: %4, tx: %5, ty: %6")
        .arg(a)
        .arg(b)
        .arg(c)
        .arg(d)
        .arg(tx)
        .arg(ty);
}

void vxMatrix::translate(double dx, double dy)
{
    tx += a * dx + c * dy;
    ty += b * dx + d * dy;
}

void vxMatrix::scale(double sx, double sy, const vxPoint* center)
{
    if (center)
        translate(center->x, center->y);
    a *= sx;
    b *= sx;
    c *= sy;
    d *= sy;
    if (center)
        translate(-center->x, -center->y);
}

void vxMatrix::rotate(double angle)
{
    const double r = angle * kDegToRad;
    const double s = std::sin(r);
    const double co = std::cos(r);
    const double na = co * a + s * c;
    const double nb = co * b + s * d;
    const double nc = co * c - s * a;
    const double nd = co * d - s * b;
    a = na;
    b = nb;
    c = nc;
    d = nd;
}

void vxMatrix::rotateAt(double angle, const vxPoint& center)
{
    const double oa = a, ob = b, oc = c, od = d;
    rotate(angle);
    tx = tx + center.x * oa + center.y * oc - center.x * a - center.y * c;
    ty = ty + center.x * ob + center.y * od - center.x * b - center.y * d;
}

void vxMatrix::shear(double shx, double shy, const vxPoint* center)
{
    if (center)
        translate(center->x, center->y);
    const double na = a + shy * c;
    const double nb = b + shy * d;
    const double nc = c + shx * a;
    const double nd = d + shx * b;
    a = na;
    b = nb;
    c = nc;
    d = nd;
    if (center)
        translate(-center->x, -center->y);
}

void vxMatrix::skew(double angleX, double angleY, const vxPoint* center)
{
    shear(std::tan(angleX * kDegToRad), std::tan(angleY * kDegToRad), center);
}

void vxMatrix::append(const vxMatrix& m)
{
    const double na = a * m.a + c * m.b;
    const double nb = b * m.a + d * m.b;
    const double nc = a * m.c + c * m.d;
    const double nd = b * m.c + d * m.d;
    const double ntx = a * m.tx + c * m.ty + tx;
    const double nty = b * m.tx + d * m.ty + ty;
    a = na;
    b = nb;
    c = nc;
    d = nd;
    tx = ntx;
    ty = nty;
}

void vxMatrix::prepend(const vxMatrix& m)
{
    const double na = m.a * a + m.c * b;
    const double nb = m.b * a + m.d * b;
    const double nc = m.a * c + m.c * d;
    const double nd = m.b * c + m.d * d;
    const double ntx = m.a * tx + m.c * ty + m.tx;
    const double nty = m.b * tx + m.d * ty + m.ty;
    a = na;
    b = nb;
    c = nc;
    d = nd;
    tx = ntx;
    ty = nty;
}

void vxMatrix::invert()
{
    const double det = a * d - b * c;
    if (std::isnan(det) || !std::isfinite(tx) || !std::isfinite(ty))
        return;
    const double na = d / det;
    const double nb = -b / det;
    const double nc = -c / det;
    const double nd = a / det;
    const double ntx = (c * ty - d * tx) / det;
    const double nty = (b * tx - a * ty) / det;
    a = na;
    b = nb;
    c = nc;
    d = nd;
    tx = ntx;
    ty = nty;
}

void vxMatrix::_shiftless()
{
    tx = 0;
    ty = 0;
}

bool vxMatrix::isIdentity() const
{
    return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0;
}

bool vxMatrix::isInvertible() const
{
    const double det = a * d - b * c;
    return det != 0 && !std::isnan(det) && std::isfinite(tx) && std::isfinite(ty);
}

vxPoint vxMatrix::transformPoint(const vxPoint& p) const
{
    return vxPoint(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty);
}

vxPoint vxMatrix::transformXY(double x, double y) const
{
    return vxPoint(a * x + c * y + tx, b * x + d * y + ty);
}

void vxMatrix::transformPoints(QVector<vxPoint>& points) const
{
    for (vxPoint& p : points)
        p = transformPoint(p);
}

void vxMatrix::transformCoords(QVector<double>& coords, int count) const
{
    if (count <= 0)
        return;
    // Never write past the array, whatever count the caller passes.
    if (count > coords.size() / 2)
        count = coords.size() / 2;
    transformCoords(coords.data(), count);
}

void vxMatrix::transformCoords(double* coords, int count) const
{
    for (int i = 0; i < count; ++i) {
        const double x = coords[2 * i];
        const double y = coords[2 * i + 1];
        coords[2 * i] = a * x + c * y + tx;
        coords[2 * i + 1] = b * x + d * y + ty;
    }
}

vxPoint vxMatrix::inverseTransform(const vxPoint& p) const
{
    const double det = a * d - c * b;
    if (std::isnan(det) || !std::isfinite(tx) || !std::isfinite(ty))
        return p;
    const double x = p.x - tx;
    const double y = p.y - ty;
    return vxPoint((d * x - c * y) / det, (a * y - b * x) / det);
}

void vxMatrix::transformCorners(const vxRect& rect, QVector<double>& coords) const
{
    coords.resize(0);
    const double x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    coords << x << y << x + w << y << x + w << y + h << x << y + h;
    transformCoords(coords, 4);
}

vxRect vxMatrix::transformBounds(const vxRect& rect) const
{
    QVector<double> coords;
    coords.reserve(8);
    transformCorners(rect, coords);
    double min[2] = { coords[0], coords[1] };
    double max[2] = { coords[0], coords[1] };
    for (int i = 2; i < 8; ++i) {
        const double v = coords[i];
        const int k = i % 2;
        if (v < min[k])
            min[k] = v;
        else if (v > max[k])
            max[k] = v;
    }
    return vxRect(min[0], min[1], max[0] - min[0], max[1] - min[1]);
}
