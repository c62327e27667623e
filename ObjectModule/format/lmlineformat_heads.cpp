// The 49 line heads: their outlines, how far a line is pulled back behind
// them and how far they reach beyond it. The factors are the decimal
// constants the heads have always been drawn with (1.732 rather than the
// square root of 3), so that documents look the same everywhere.
#include "lmlineformat.h"

#include "lmpath.h"

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <initializer_list>

namespace {

// The lengths every head is built from, for a line of `weight` drawn at
// `headScale`: u the head's unit, a the unit of the simple arrows, f the
// drawn line width when it is wide enough to matter.
struct HeadUnits
{
    double u;
    double a;
    double f;
};

HeadUnits unitsOf(double size, double weight, double headScale)
{
    HeadUnits units {};
    units.u = (weight > 1 ? size * std::sqrt(weight) : size) * headScale;
    units.a = units.u + headScale;
    const double c = weight * headScale;
    units.f = c >= 1.35 ? c : 0;
    return units;
}

void openLine(QPainterPath& path, std::initializer_list<QPointF> points)
{
    bool first = true;
    for (const QPointF& p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
}

void closedLine(QPainterPath& path, std::initializer_list<QPointF> points)
{
    openLine(path, points);
    path.closeSubpath();
}

void bar(QPainterPath& path, double x, double u)
{
    path.moveTo(x, u);
    path.lineTo(x, -u);
}

void circle(QPainterPath& path, double left, double u)
{
    path.addEllipse(QRectF(left, -u, 2 * u, 2 * u));
}

QRectF circleBox(QPointF centre, double radius)
{
    return QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
}

QPainterPath toPainter(const LMPath& path)
{
    QPainterPath out;
    path.toPainterPath(out);
    return out;
}

// A head whose back is an arc of radius 2u about (-3.464u, 0), curved
// towards the tip.
LMPath concaveHead(double u)
{
    LMPath path;
    path.moveTo(QPointF(0, 0));
    path.lineTo(QPointF(-1.732 * u, -u));
    path.arcTo(circleBox(QPointF(-3.464 * u, 0), 2 * u), -30, 60);
    path.closeSubpath();
    return path;
}

// A head whose back is an arc of radius 2u about the tip.
LMPath roundHead(double u)
{
    LMPath path;
    path.moveTo(QPointF(0, 0));
    path.lineTo(QPointF(-1.732 * u, -u));
    path.arcTo(circleBox(QPointF(0, 0), 2 * u), 210, -60);
    path.closeSubpath();
    return path;
}

// Two quarter ellipses from the tip back to (-2u, -u) and (-2u, u).
LMPath openCurves(double u)
{
    LMPath path;
    path.moveTo(QPointF(0, 0));
    path.arcTo(QRectF(-2 * u, -2 * u, 4 * u, 2 * u), 90, 90);
    path.moveTo(QPointF(0, 0));
    path.arcTo(QRectF(-2 * u, 0, 4 * u, 2 * u), 270, -90);
    return path;
}

// A triangle whose three sides are arcs of radius 2a curved inwards.
LMPath curvedTriangle(double a)
{
    LMPath path;
    path.moveTo(QPointF(0, 0));
    path.arcTo(circleBox(QPointF(0, -2 * a), 2 * a), 90, 60);
    path.arcTo(circleBox(QPointF(-3.464 * a, 0), 2 * a), -30, 60);
    path.arcTo(circleBox(QPointF(0, 2 * a), 2 * a), 210, 60);
    path.closeSubpath();
    return path;
}

} // namespace

void LMArrowHead::set(int headType, double headSize)
{
    if (headType != -1)
        type = short(headType);
    if (headSize >= 0)
        size = headSize;
}

void LMArrowHead::headPath(QPainterPath& outline, bool& stroked, double weight, double headScale) const
{
    outline = QPainterPath();
    stroked = true;
    const HeadUnits k = unitsOf(size, weight, headScale);
    const double u = k.u;
    const double a = k.a;
    QPainterPath& p = outline;
    switch (type) {
    case 1:
        openLine(p, { { -a, -a }, { 0, 0 }, { -a, a } });
        break;
    case 2:
        closedLine(p, { { -a, -a }, { 0, 0 }, { -a, a } });
        stroked = false;
        break;
    case 3:
        openLine(p, { { -2 * u, -u }, { 0, 0 }, { -2 * u, u } });
        break;
    case 4:
        closedLine(p, { { -2 * u, -u }, { 0, 0 }, { -2 * u, u } });
        stroked = false;
        break;
    case 5:
        p = toPainter(concaveHead(u));
        stroked = false;
        break;
    case 6:
        p = toPainter(roundHead(u));
        stroked = false;
        break;
    case 7:
        p = toPainter(openCurves(u));
        break;
    case 8:
        closedLine(p, { { 0, 0 }, { -3.464 * u, -u }, { -1.732 * u, 0 }, { -3.464 * u, u } });
        stroked = false;
        break;
    case 9:
        closedLine(p, { { 0, 0 }, { -2 * u, -u }, { -2 * u, u } });
        break;
    case 10:
        closedLine(p, { { 0, 0 }, { -a, -a }, { -a, a } });
        break;
    case 11:
        closedLine(p, { { 0, 0 }, { -1.732 * u, -u }, { -1.732 * u, u } });
        break;
    case 12:
        p = toPainter(concaveHead(u));
        break;
    case 13:
        p = toPainter(roundHead(u));
        break;
    case 14:
        p = toPainter(curvedTriangle(a));
        break;
    case 15:
    case 47:
        closedLine(p, { { 0, 0 }, { -1.732 * u, -u }, { -1.732 * u, u } });
        closedLine(p, { { -1.732 * u, 0 }, { -3.464 * u, -u }, { -3.464 * u, u } });
        stroked = type == 15;
        break;
    case 16:
        closedLine(p, { { 0, 0 }, { -2.6 * u, -0.65 * u }, { -2.6 * u, 0.65 * u } });
        stroked = false;
        break;
    case 17:
        closedLine(p, { { 0, 0 }, { -3.9 * u, -0.65 * u }, { -3.9 * u, 0.65 * u } });
        stroked = false;
        break;
    case 18:
    case 19:
        circle(p, -2 * u, u);
        stroked = type == 18;
        break;
    case 20:
    case 21:
        p.addRect(QRectF(-2 * u, -u, 2 * u, 2 * u));
        stroked = type == 20;
        break;
    case 22:
    case 30:
        closedLine(p, { { 0, 0 }, { -1.5588 * u, -0.9 * u }, { -3.1176 * u, 0 }, { -1.5588 * u, 0.9 * u } });
        stroked = type == 22;
        break;
    case 23:
        bar(p, -u, u);
        break;
    case 24:
        bar(p, -u, u);
        bar(p, -2 * u, u);
        break;
    case 25:
        bar(p, -u, u);
        bar(p, -2 * u, u);
        bar(p, -3 * u, u);
        break;
    case 26:
        bar(p, -3 * u, u);
        circle(p, -2 * u, u);
        break;
    case 27:
        bar(p, -3 * u, u);
        bar(p, -4 * u, u);
        circle(p, -2 * u, u);
        break;
    case 28:
        bar(p, -3 * u, u);
        bar(p, -4 * u, u);
        bar(p, -5 * u, u);
        circle(p, -2 * u, u);
        break;
    case 29:
        circle(p, -2 * u, u);
        closedLine(p, { { -2 * u, 0 }, { -3.732 * u, -u }, { -5.464 * u, 0 }, { -3.732 * u, u } });
        break;
    case 31:
        closedLine(p, { { 0, 0 }, { -1.8 * u, -0.9 * u }, { -2.7 * u, 0 }, { -1.8 * u, 0.9 * u } });
        stroked = false;
        break;
    case 32:
        openLine(p, { { -1.732 * u, -u }, { 0, 0 }, { -1.732 * u, u } });
        bar(p, -3 * u, -u);
        break;
    case 33:
    case 34:
        openLine(p, { { -1.732 * u, -u }, { 0, 0 }, { -1.732 * u, u } });
        openLine(p, { { -3.464 * u, -u }, { -1.732 * u, 0 }, { -3.464 * u, u } });
        if (type == 34)
            bar(p, -5.196 * u, -u);
        break;
    case 35:
    case 36:
    case 37:
        openLine(p, { { 0, -u }, { -2 * u, 0 }, { 0, u } });
        openLine(p, { { -2 * u, 0 }, { 0, 0 } });
        if (type == 36)
            bar(p, -3 * u, u);
        else if (type == 37)
            circle(p, -4 * u, u);
        break;
    case 38:
        bar(p, -u, u);
        openLine(p, { { -2 * u, 0 }, { 0, 0 } });
        circle(p, -4 * u, u);
        break;
    case 39:
        openLine(p, { { -u, u }, { u, -u } });
        break;
    case 40:
        openLine(p, { { -3 * u, u }, { -u, -u } });
        break;
    case 41:
        openLine(p, { { -a, a }, { 0, 0 }, { -a, 0 } });
        break;
    case 42:
        openLine(p, { { -2 * a, a }, { 0, 0 }, { -a, 0 } });
        break;
    case 43:
        openLine(p, { { -3.464 * u, u }, { 0, 0 }, { -u, 0 } });
        break;
    case 44:
        closedLine(p, { { 0, 0 }, { -a, a }, { -a, 0 } });
        break;
    case 45:
        closedLine(p, { { 0, 0 }, { -2 * a, a }, { -2 * a, 0 } });
        break;
    case 46:
        closedLine(p, { { 0, 0 }, { -3.464 * u, u }, { -3.464 * u, 0 } });
        break;
    case 48:
        openLine(p, { { 0, -1.5 * u }, { 0, 1.5 * u } });
        openLine(p, { { -3 * u, -u }, { -u, 0 }, { -3 * u, u } });
        break;
    case 49:
        openLine(p, { { 0, -u }, { -2 * u, 0 }, { 0, u } });
        break;
    default:
        break;
    }
}

double LMArrowHead::headMiter(double weight, double headScale) const
{
    const HeadUnits k = unitsOf(size, weight, headScale);
    const double u = k.u;
    switch (type) {
    case 1:
        return k.f / 2;
    case 2:
    case 10:
    case 41:
    case 42:
    case 44:
        return k.a;
    case 4:
    case 6:
    case 9:
    case 13:
    case 18:
    case 19:
    case 20:
    case 21:
    case 26:
    case 27:
    case 28:
    case 35:
    case 36:
        return 2 * u;
    case 5:
    case 12:
        return 2 * (1.732 * u) - 2 * u;
    case 8:
        return 2 * k.f;
    case 11:
        return 1.732 * u;
    case 14:
        return 1.464 * k.a;
    case 15:
    case 47:
    case 46:
        return 3.464 * u;
    case 16:
        return 2 * (1.3 * u);
    case 17:
        return 3 * (1.3 * u);
    case 22:
    case 30:
        return 2 * 1.732 * (0.9 * u);
    case 23:
    case 24:
    case 25:
    case 39:
    case 40:
        return 0;
    case 29:
        return 5.464 * u + 0.2 * k.f;
    case 31:
        return 3 * (0.9 * u);
    case 37:
    case 38:
        return 4 * u;
    case 43:
        return u;
    case 45:
        return 2 * k.a;
    case 48:
        return u + k.f / 2;
    case 49:
        return 2.5 * u;
    default:
        return k.f;
    }
}

double LMArrowHead::curveMiter(double weight, double headScale) const
{
    const HeadUnits k = unitsOf(size, weight, headScale);
    const double u = k.u;
    switch (type) {
    case 1:
        return u + headScale;
    case 3:
    case 7:
    case 24:
    case 39:
    case 40:
        return 2 * u;
    case 8:
    case 25:
    case 26:
    case 32:
        return 3 * u;
    case 23:
        return u;
    case 27:
        return 4 * u;
    case 28:
        return 5 * u;
    case 33:
        return 3.464 * u;
    case 34:
        return 3 * (1.732 * u);
    default:
        return weight * headScale;
    }
}

bool LMArrowHead::curveSpecial() const
{
    switch (type) {
    case 1:
    case 3:
    case 7:
    case 8:
    case 23:
    case 24:
    case 25:
    case 26:
    case 28:
    case 32:
    case 33:
    case 34:
    case 39:
    case 40:
        return true;
    default:
        return false;
    }
}

double LMArrowHead::updateSize(double weight) const
{
    const double s = weight > 1 ? size * std::sqrt(weight) : size;
    switch (type) {
    case 0:
        return 0;
    case 1:
    case 2:
    case 10:
    case 41:
    case 42:
    case 44:
    case 45:
        return 2 + s;
    case 14:
    case 48:
        return 1.5 * s;
    case 15:
    case 34:
        return 1.732 * s;
    case 16:
    case 17:
        return 0.75 * s;
    default:
        return 1 + s;
    }
}

int LMArrowHead::sizeIndex(int headSize)
{
    static const int kGallery[] = { 2, 3, 4, 6, 9, 12, 14 };
    for (int i = 0; i < 7; ++i) {
        if (kGallery[i] == headSize)
            return i;
    }
    return 7;
}
