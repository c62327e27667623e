// Booleans of operands that overlap themselves: compound paths made of
// rectangles, triangles and ellipses that overlap, share edges or touch at
// corners. Each result is checked against a raster oracle: both operands
// and the result are filled into bitmaps by QPainter (aliased, with each
// operand's own fill rule), the operands' masks are combined pixel by
// pixel, and the result's mask must agree with the combination everywhere
// except next to an outline, where rasterising the same edge twice may
// pick a pixel differently.

#include "lmpath.h"
#include "vxcurve.h"
#include "vxcurvelocation.h"
#include "vxpath.h"
#include "vxsegment.h"
#include "xpath.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

namespace {

using XPathPtr = std::unique_ptr<XPath>;

// ---------------------------------------------------------------------------
// Operands as lists of simple shapes, printable as the fixtures below.

struct Shape
{
    enum Kind { Rect, Triangle, Ellipse } kind;
    double v[6];
};

Shape R(double x, double y, double w, double h)
{
    return { Shape::Rect, { x, y, w, h, 0, 0 } };
}

Shape T(double x1, double y1, double x2, double y2, double x3, double y3)
{
    return { Shape::Triangle, { x1, y1, x2, y2, x3, y3 } };
}

Shape E(double x, double y, double w, double h)
{
    return { Shape::Ellipse, { x, y, w, h, 0, 0 } };
}

using Shapes = QVector<Shape>;

std::string describe(const Shapes& shapes)
{
    std::ostringstream out;
    out << "{ ";
    for (int i = 0; i < shapes.size(); ++i) {
        const Shape& s = shapes[i];
        const int n = s.kind == Shape::Triangle ? 6 : 4;
        out << (i ? ", " : "") << (s.kind == Shape::Rect ? "R(" : s.kind == Shape::Triangle ? "T(" : "E(");
        for (int k = 0; k < n; ++k)
            out << (k ? ", " : "") << s.v[k];
        out << ")";
    }
    out << " }";
    return out.str();
}

LMPath lmpathOf(const Shapes& shapes)
{
    LMPath path;
    for (const Shape& s : shapes) {
        switch (s.kind) {
        case Shape::Rect:
            path.addRect(QRectF(s.v[0], s.v[1], s.v[2], s.v[3]));
            break;
        case Shape::Triangle:
            path.moveTo(s.v[0], s.v[1]);
            path.lineTo(s.v[2], s.v[3]);
            path.lineTo(s.v[4], s.v[5]);
            path.closeSubpath();
            break;
        case Shape::Ellipse:
            path.ellipse(QRectF(s.v[0], s.v[1], s.v[2], s.v[3]));
            break;
        }
    }
    return path;
}

XPathPtr compoundOf(const Shapes& shapes, bool evenOdd)
{
    XPathPtr compound(new XPath());
    lmpathOf(shapes).toXPath(*compound, 0);
    compound->m_isEvenOdd = evenOdd;
    return compound;
}

// ---------------------------------------------------------------------------
// The raster oracle.

const double kScale = 5; // pixels per unit
const int kSize = 600;   // pixels; operands lie within 0..110 units
// Pixel centres off every grid line and diagonal of the fixtures.
const QPointF kOffset(0.1373, 0.2917);

QPainterPath painterOf(const XPath& compound)
{
    QPainterPath out;
    out.setFillRule(compound.m_isEvenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    for (const vxPath* child : compound.m_children) {
        const QList<vxSegment*>& segs = child->m_segments;
        if (segs.isEmpty())
            continue;
        out.moveTo(segs[0]->point.x, segs[0]->point.y);
        const int curves = child->m_closed ? segs.size() : segs.size() - 1;
        for (int i = 0; i < curves; ++i) {
            const vxSegment* a = segs[i];
            const vxSegment* b = segs[(i + 1) % segs.size()];
            out.cubicTo(a->point.x + a->handleOut.x, a->point.y + a->handleOut.y, b->point.x + b->handleIn.x,
                b->point.y + b->handleIn.y, b->point.x, b->point.y);
        }
        out.closeSubpath();
    }
    return out;
}

QImage maskOf(const XPath& compound)
{
    QImage image(kSize, kSize, QImage::Format_Grayscale8);
    image.fill(0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(kOffset);
    painter.scale(kScale, kScale);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(painterOf(compound));
    painter.end();
    return image;
}

enum Op { Intersect, Unite, Subtract, Exclude };
const char* const kOpNames[] = { "intersect", "unite", "subtract", "exclude" };

bool combine(Op op, bool a, bool b)
{
    switch (op) {
    case Intersect:
        return a && b;
    case Unite:
        return a || b;
    case Subtract:
        return a && !b;
    case Exclude:
        return a != b;
    }
    return false;
}

// Pixels where the result disagrees with the combined operands and that lie
// at least two pixels away from every edge of the expected shape.
struct Comparison
{
    long wrong = 0;          // disagreements away from edges
    long expectedPixels = 0; // area of the expected shape, in pixels
};

Comparison compare(const QImage& a, const QImage& b, const QImage& result, Op op)
{
    QImage expected(kSize, kSize, QImage::Format_Grayscale8);
    for (int y = 0; y < kSize; ++y) {
        const uchar* la = a.constScanLine(y);
        const uchar* lb = b.constScanLine(y);
        uchar* le = expected.scanLine(y);
        for (int x = 0; x < kSize; ++x)
            le[x] = combine(op, la[x] != 0, lb[x] != 0) ? 255 : 0;
    }
    Comparison c;
    for (int y = 0; y < kSize; ++y) {
        const uchar* le = expected.constScanLine(y);
        const uchar* lr = result.constScanLine(y);
        for (int x = 0; x < kSize; ++x) {
            c.expectedPixels += le[x] != 0;
            if ((le[x] != 0) == (lr[x] != 0))
                continue;
            // Both masks must be settled around the pixel: an edge of
            // either within two pixels may have been rasterised apart.
            bool nearEdge = false;
            for (int dy = -2; dy <= 2 && !nearEdge; ++dy) {
                const int yy = y + dy;
                if (yy < 0 || yy >= kSize)
                    continue;
                const uchar* rowE = expected.constScanLine(yy);
                const uchar* rowR = result.constScanLine(yy);
                for (int dx = -2; dx <= 2; ++dx) {
                    const int xx = x + dx;
                    if (xx >= 0 && xx < kSize
                        && ((rowE[xx] != 0) != (le[x] != 0) || (rowR[xx] != 0) != (lr[x] != 0))) {
                        nearEdge = true;
                        break;
                    }
                }
            }
            c.wrong += !nearEdge;
        }
    }
    return c;
}

long pixelArea(const QImage& mask)
{
    long n = 0;
    for (int y = 0; y < kSize; ++y) {
        const uchar* line = mask.constScanLine(y);
        for (int x = 0; x < kSize; ++x)
            n += line[x] != 0;
    }
    return n;
}

// A point just inside a child of a compound path, beside the place on its
// outline farthest from the other children (which may touch it).
vxPoint pointJustInside(XPath* compound, vxPath* path)
{
    vxPoint best;
    double bestDistance = -1;
    // Clockwise (positive area, y down) has the inside at (-dy, dx).
    const double side = path->getArea(false, true) > 0 ? 1e-3 : -1e-3;
    for (vxCurve* curve : path->_curves()) {
        for (double t : { 0.5, 0.3, 0.7 }) {
            const vxPoint p = curve->getPointAtTime(t);
            double distance = std::numeric_limits<double>::infinity();
            for (vxPath* other : compound->m_children) {
                if (other == path)
                    continue;
                if (vxCurveLocation* nearest = other->getNearestLocation(p)) {
                    distance = std::min(distance, nearest->m_distance);
                    nearest->release();
                }
            }
            if (distance > bestDistance) {
                const vxPoint d = curve->getTangentAtTime(t);
                const double length = std::hypot(d.x, d.y);
                bestDistance = distance;
                best = vxPoint(p.x - side * d.y / length, p.y + side * d.x / length);
            }
        }
    }
    return best;
}

// The area a boolean result covers: its children do not cross, so each
// counts positive or negative by how many others enclose it.
double resultArea(XPath* compound)
{
    double area = 0;
    const vxStyle evenOdd;
    for (vxPath* child : compound->m_children) {
        const vxPoint probe = pointJustInside(compound, child);
        int depth = 0;
        for (vxPath* other : compound->m_children) {
            if (other != child && other->contains(probe, evenOdd))
                ++depth;
        }
        const double a = std::abs(child->getArea(false, true));
        area += depth % 2 ? -a : a;
    }
    return area;
}

struct Verdict
{
    bool ok = true;
    std::string why;
};

// Runs the four operations and checks each against the oracle, and the
// area identities between them.
Verdict check(const Shapes& shapesA, const Shapes& shapesB, bool evenOdd)
{
    XPathPtr a = compoundOf(shapesA, evenOdd);
    XPathPtr b = compoundOf(shapesB, evenOdd);
    const QImage maskA = maskOf(*a), maskB = maskOf(*b);
    Verdict verdict;
    std::ostringstream why;
    double areas[4];
    const double pixel = 1 / (kScale * kScale);
    for (Op op : { Intersect, Unite, Subtract, Exclude }) {
        XPathPtr result;
        switch (op) {
        case Intersect:
            result.reset(a->intersect(b.get()));
            break;
        case Unite:
            result.reset(a->unite(b.get()));
            break;
        case Subtract:
            result.reset(a->subtract(b.get()));
            break;
        case Exclude:
            result.reset(a->exclude(b.get()));
            break;
        }
        if (!result) {
            verdict.ok = false;
            why << kOpNames[op] << ": no result; ";
            areas[op] = 0;
            continue;
        }
        areas[op] = resultArea(result.get());
        const Comparison c = compare(maskA, maskB, maskOf(*result), op);
        if (c.wrong > 0) {
            verdict.ok = false;
            why << kOpNames[op] << ": " << c.wrong << " px wrong (area " << areas[op] << " vs "
                << c.expectedPixels * pixel << "); ";
        }
    }
    // Identities, to a tolerance of the raster's resolution on the
    // operands' areas.
    const double areaA = pixelArea(maskA) * pixel, areaB = pixelArea(maskB) * pixel;
    const double tolerance = 0.02 * (areaA + areaB) + 1;
    if (std::abs(areas[Unite] + areas[Intersect] - areaA - areaB) > tolerance) {
        verdict.ok = false;
        why << "unite + intersect = " << areas[Unite] + areas[Intersect] << ", A + B = " << areaA + areaB
            << "; ";
    }
    if (std::abs(areas[Exclude] - (areas[Unite] - areas[Intersect])) > 1e-6 * (areaA + areaB) + 1e-9) {
        verdict.ok = false;
        why << "exclude = " << areas[Exclude] << ", unite - intersect = " << areas[Unite] - areas[Intersect]
            << "; ";
    }
    verdict.why = why.str();
    return verdict;
}

// ---------------------------------------------------------------------------
// Generators of self-overlapping operands.

Shapes gridRectangles(QRandomGenerator& random)
{
    Shapes shapes;
    const int n = 2 + int(random.bounded(3));
    for (int i = 0; i < n; ++i) {
        const int x = int(random.bounded(8)), y = int(random.bounded(8));
        const int w = 1 + int(random.bounded(std::min(5, 10 - x))), h = 1 + int(random.bounded(std::min(5, 10 - y)));
        shapes << R(10 * x, 10 * y, 10 * w, 10 * h);
    }
    return shapes;
}

Shapes cornerRectangles(QRandomGenerator& random)
{
    // Rectangles that meet or overlap at their corners.
    Shapes shapes;
    int x = 10 * int(random.bounded(4)), y = 10 * int(random.bounded(4));
    const int n = 2 + int(random.bounded(2));
    for (int i = 0; i < n; ++i) {
        const int w = 10 * (1 + int(random.bounded(3))), h = 10 * (1 + int(random.bounded(3)));
        shapes << R(x, y, w, h);
        const int back = 10 * int(random.bounded(2));
        x += w - back;
        y += random.bounded(2) ? h - back : -h + back;
        y = std::max(0, std::min(y, 70));
    }
    return shapes;
}

// A triangle on a coarse grid, so that triangles often share an edge,
// touch at a corner or lie one inside the other.
Shape gridTriangle(QRandomGenerator& random)
{
    double v[6];
    do {
        for (double& c : v)
            c = 20 * int(random.bounded(6));
    } while ((v[2] - v[0]) * (v[5] - v[1]) - (v[3] - v[1]) * (v[4] - v[0]) == 0);
    return T(v[0], v[1], v[2], v[3], v[4], v[5]);
}

Shapes gridTriangles(QRandomGenerator& random)
{
    Shapes shapes;
    const int n = 2 + int(random.bounded(2));
    for (int i = 0; i < n; ++i)
        shapes << gridTriangle(random);
    return shapes;
}

Shapes singleGridTriangle(QRandomGenerator& random)
{
    return { gridTriangle(random) };
}

Shapes mixed(QRandomGenerator& random)
{
    Shapes shapes;
    const int n = 2 + int(random.bounded(2));
    for (int i = 0; i < n; ++i) {
        const int x = int(random.bounded(7)), y = int(random.bounded(7));
        const int w = 1 + int(random.bounded(std::min(5, 10 - x))), h = 1 + int(random.bounded(std::min(5, 10 - y)));
        switch (random.bounded(3)) {
        case 0:
            shapes << E(10 * x, 10 * y, 10 * w, 10 * h);
            break;
        case 1:
            shapes << R(10 * x, 10 * y, 10 * w, 10 * h);
            break;
        default:
            shapes << T(10 * x, 10 * y, 10 * (x + w), 10 * y, 10 * x, 10 * (y + h));
            break;
        }
    }
    return shapes;
}

using Generator = Shapes (*)(QRandomGenerator&);

int fuzz(Generator generator, quint32 seed, int rounds, bool evenOdd)
{
    QRandomGenerator random(seed);
    int failures = 0;
    for (int round = 0; round < rounds; ++round) {
        const Shapes a = generator(random);
        const Shapes b = generator(random);
        const Verdict v = check(a, b, evenOdd);
        if (!v.ok) {
            ++failures;
            ADD_FAILURE() << "{ " << describe(a) << ", " << describe(b) << ", " << (evenOdd ? "true" : "false")
                          << " }, // " << v.why;
        }
    }
    return failures;
}

int roundsFromEnvironment(int fallback)
{
    const QByteArray value = qgetenv("TESSALY_BOOLEAN_FUZZ_ROUNDS");
    return value.isEmpty() ? fallback : value.toInt();
}

TEST(BooleanSelfOverlap, GridRectangles)
{
    for (bool evenOdd : { true, false })
        fuzz(gridRectangles, 11, roundsFromEnvironment(100), evenOdd);
}

TEST(BooleanSelfOverlap, CornerRectangles)
{
    for (bool evenOdd : { true, false })
        fuzz(cornerRectangles, 12, roundsFromEnvironment(100), evenOdd);
}

TEST(BooleanSelfOverlap, GridTriangles)
{
    for (bool evenOdd : { true, false })
        fuzz(gridTriangles, 13, roundsFromEnvironment(100), evenOdd);
}

TEST(BooleanSelfOverlap, Mixed)
{
    for (bool evenOdd : { true, false })
        fuzz(mixed, 14, roundsFromEnvironment(100), evenOdd);
}

} // namespace

namespace {

// The filled area of one operand, before and after its crossings and
// overlaps are resolved, under either fill rule of the resolved result
// (a resolved outline must not depend on the rule).
long resolutionMismatch(const Shapes& shapes, bool evenOdd)
{
    XPathPtr x = compoundOf(shapes, evenOdd);
    XPathPtr r(XPath::preparePath(x.get(), true));
    const QImage expected = maskOf(*x);
    QImage empty(kSize, kSize, QImage::Format_Grayscale8);
    empty.fill(0);
    long wrong = 0;
    for (bool resolvedEvenOdd : { true, false }) {
        r->m_isEvenOdd = resolvedEvenOdd;
        wrong += compare(expected, empty, maskOf(*r), Unite).wrong;
    }
    return wrong;
}

TEST(BooleanSelfOverlap, ResolvingKeepsTheFilledArea)
{
    const Generator generators[] = { gridRectangles, cornerRectangles, gridTriangles, mixed };
    QRandomGenerator random(21);
    for (const Generator& generator : generators) {
        for (bool evenOdd : { true, false }) {
            for (int round = 0; round < roundsFromEnvironment(100) / 2; ++round) {
                const Shapes shapes = generator(random);
                EXPECT_EQ(resolutionMismatch(shapes, evenOdd), 0) << describe(shapes) << " evenOdd " << evenOdd;
            }
        }
    }
}

TEST(BooleanSelfOverlap, TrianglesTouchingAtCornersAndEdges)
{
    fuzz(singleGridTriangle, 5, roundsFromEnvironment(100) * 5, true);
}

TEST(BooleanSelfOverlap, SquaresMeetingAlongEdgesAndAtCorners)
{
    const struct { Shapes a, b; } cases[] = {
        { { R(0, 0, 10, 10) }, { R(10, 0, 10, 10) } },
        { { R(0, 0, 10, 10) }, { R(10, 0, 10, 20) } },
        { { R(0, 0, 10, 10) }, { R(10, 5, 10, 20) } },
        { { R(0, 0, 20, 10) }, { R(10, 0, 10, 20) } },
        { { R(0, 0, 10, 10) }, { R(10, 10, 10, 10) } },
        { { R(0, 0, 20, 20) }, { R(0, 0, 10, 10) } },
        { { T(0, 0, 20, 0, 0, 20) }, { T(20, 0, 40, 0, 20, 20) } },
        { { T(0, 0, 20, 0, 0, 20) }, { T(20, 0, 20, 20, 0, 20) } },
    };
    for (const auto& c : cases) {
        for (bool evenOdd : { true, false }) {
            const Verdict v = check(c.a, c.b, evenOdd);
            EXPECT_TRUE(v.ok) << describe(c.a) << " " << describe(c.b) << ": " << v.why;
        }
    }
}

} // namespace
