#pragma once

#include "lmgraphics_global.h"
#include "vxpoint.h"
#include "vxrect.h"

#include <QString>
#include <QVector>

// Affine transformation: (x, y) maps to (a·x + c·y + tx, b·x + d·y + ty).
// Every building step is composed so that it acts on a point before the
// transformation the matrix already holds.
class LMGRAPHICS_EXPORT vxMatrix
{
public:
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    vxMatrix() = default;
    vxMatrix(double pa, double pb, double pc, double pd, double ptx, double pty)
        : a(pa)
        , b(pb)
        , c(pc)
        , d(pd)
        , tx(ptx)
        , ty(pty)
    {
    }

    QString toString() const;

    void translate(double dx, double dy);
    void scale(double sx, double sy, const vxPoint* center = nullptr);
    void rotate(double angle);
    void rotateAt(double angle, const vxPoint& center);
    void shear(double shx, double shy, const vxPoint* center = nullptr);
    void skew(double angleX, double angleY, const vxPoint* center = nullptr);
    void append(const vxMatrix& m);
    void prepend(const vxMatrix& m);
    void invert();
    void _shiftless();

    bool isIdentity() const;
    bool _orNullIfIdentity() const { return !isIdentity(); }
    bool isInvertible() const;
    bool isSingular() const { return !isInvertible(); }

    vxPoint transformPoint(const vxPoint& p) const;
    vxPoint transformXY(double x, double y) const;
    void transformPoints(QVector<vxPoint>& points) const;
    void transformCoords(QVector<double>& coords, int count) const;
    void transformCoords(double* coords, int count) const;
    vxPoint inverseTransform(const vxPoint& p) const;
    void transformCorners(const vxRect& rect, QVector<double>& coords) const;
    vxRect transformBounds(const vxRect& rect) const;
};
