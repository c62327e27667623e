#pragma once

#include "lmobjectmodule_global.h"

#include "lmlrucache.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QVector>

class LMPath;
class LMShape;
class QThreadPool;

// The options of the shape model's hand-drawn requests; the generator reads
// only the resolved options below.
struct LMOBJECTMODULE_EXPORT Options
{
};

// The options of one hand-drawn computation; the shape sets the fill
// style, the hatch angle and the hatch gap and leaves the rest as built.
struct LMOBJECTMODULE_EXPORT ResolvedOptions : Options
{
    float jitterLimit = 2;
    float jitterScale = 1;
    float bowScale = 1;
    QString strokeColor = QStringLiteral("#000000");
    float strokeWidth = 1;
    float ellipseFit = 0.95f;
    float curveTension = 0;
    int ellipseSteps = 9;
    QString fillPattern = QStringLiteral("hachure");
    float fillMarkWidth = -1;
    int hatchAngle = 0;
    float hatchGap = -1;
    float unusedReal1 = -1;
    float unusedReal2 = -1;
    float zigzagWidth = -1;
    int unusedInt = 0;
    bool singleStroke = false;
    bool singleFillStroke = false;
    bool exactVertices = false;
    bool unusedFlag = true;
};

// One drawing operation: a move to a point, or a cubic curve (two control
// points and the end point) from the current point.
struct LMOBJECTMODULE_EXPORT Op
{
    enum Kind : int { OpMove = 0, OpCurve = 1 };
    int kind = OpMove;
    QVector<QPointF> points;
};

struct LMOBJECTMODULE_EXPORT OpSet
{
    enum Kind : int { OpSetOutline = 0, OpSetFill = 2 };
    int kind = OpSetOutline;
    QVector<Op> ops;
};

struct LMOBJECTMODULE_EXPORT EllipseParams
{
    float radiusX = 0;
    float radiusY = 0;
    float angleStep = 0;
};

struct LMOBJECTMODULE_EXPORT normalLine
{
    QPointF start;
    QPointF end;
};

// One non-horizontal polygon edge of the hachure scan.
struct LMOBJECTMODULE_EXPORT HandWriteEdge
{
    double yMin = 0;
    double yMax = 0;
    double x = 0;
    double xStep = 0;
};

// Computes the sketched fill patterns of the hand-drawn look: hachure,
// zigzag, cross-hatch, dots and zigzag lines, each stroke drawn once or
// twice with random displacement. The results depend only on the arguments
// and on the one random source of the process.
class LMOBJECTMODULE_EXPORT RoughGenerator
{
public:
    RoughGenerator();
    RoughGenerator(const RoughGenerator&) = delete;
    RoughGenerator& operator=(const RoughGenerator&) = delete;

    // The fill of `path` in the options' fill style; empty for an unknown
    // style name.
    QPainterPath getHandDrawnFillPath(LMPath& path, ResolvedOptions& options);

    // The one random source: a Park-Miller generator shared by all threads.
    static float testRandomZeroToOne();
    static void resetRandomForTest();

    // Stroke primitives.
    QVector<Op> _line(double x1, double y1, double x2, double y2, const ResolvedOptions& o, bool moveFirst,
        bool narrow) const;
    void _lineToPath(QPainterPath& path, double x1, double y1, double x2, double y2, const ResolvedOptions& o,
        bool moveFirst, bool narrow) const;
    QVector<Op> _doubleLine(
        double x1, double y1, double x2, double y2, const ResolvedOptions& o, bool asFill) const;
    QVector<Op> _curve(const QVector<QPointF>& points, QPointF, const ResolvedOptions& o) const;
    OpSet ellipse(float x, float y, float width, float height, const ResolvedOptions& o) const;

    // Paths and polygons.
    void getPointsFromLMPath(QVector<QPointF>& out, LMPath& path, bool enabled) const;
    QPainterPath getPathFromLMPath(LMPath& path, ResolvedOptions& o) const;
    QPainterPath getPathFromLMPath_zig(LMPath& path, ResolvedOptions& o) const;
    QPainterPath getPathFormLines(const QVector<normalLine>& lines, const ResolvedOptions& o) const;
    static QPainterPath getPathFromOpset(const OpSet& set);

    // Hachure.
    static QVector<HandWriteEdge> createEdgeTable(const QVector<QPointF>& polygon);
    QVector<normalLine> straightHachureLines(QVector<QPointF> polygon, float gap) const;
    QPainterPath straightHachureLinesToPath(
        QVector<QPointF> polygon, float gap, const ResolvedOptions& o) const;
    QPainterPath straightHachureLinesToPathAngle(
        QVector<QPointF> polygon, float gap, const ResolvedOptions& o, int angle) const;
    QVector<normalLine> polygonHachurelins(QVector<QPointF> polygon, const ResolvedOptions& o) const;
    static void rotatePoints(QVector<QPointF>& points, QPointF centre, float angle);
    static void rotateLines(QVector<normalLine>& lines, QPointF centre, float angle);
    QPainterPath getCrossHatchFillPath(LMPath& path, ResolvedOptions& o, bool) const;

    // Zigzag lines and dots.
    QPainterPath getZigLineFillPath(LMPath& path, ResolvedOptions& o, bool flag) const;
    OpSet zigzagLineFill(QVector<QPointF>& polygon, ResolvedOptions& o) const;
    QVector<Op> zigzagLines(const QVector<normalLine>& lines, float z, const ResolvedOptions& o) const;
    QPainterPath getDotFillPath(LMPath& path, ResolvedOptions& o, bool flag) const;
    OpSet dotOnLine(const QVector<normalLine>& lines, const ResolvedOptions& o) const;

    // Starts the computation of the queued shapes on the pool and returns.
    void doThread(bool);
    // Waits for the pool (tests and shutdown).
    void waitForDone();

    // The one generator, made by its first user under the hand-drawn cache
    // mutex and kept for the life of the process.
    static RoughGenerator* instance();
    static RoughGenerator* s_roughGenerator;
    // Computed hatch paths by key; every access holds the hand-drawn cache
    // mutex of the shapes. Bounded: the least recently used paths go first.
    static LMLruCache<unsigned int, QPainterPath> s_RoughPathCache;
    // Shapes whose path was not in the cache during the current batch; GUI
    // thread only.
    static QList<LMShape*> s_needRoughShape;

    // The scan of one polygon stops after this many lines: a shape made huge
    // by a damaged file must not stall the drawing.
    static constexpr int kMaxScanLines = 200000;

private:
    QThreadPool* m_pool;
};
