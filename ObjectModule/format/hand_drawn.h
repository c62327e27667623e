#pragma once

#include "lmobjectmodule_global.h"

#include "lmlrucache.h"
#include "lmobjectobserver.h"
#include "lmpath.h"

#include <QList>
#include <QMap>
#include <QPainterPath>
#include <QPair>
#include <QPixmap>
#include <QPointF>
#include <QString>
#include <QVector>

class LMShape;
class QPainter;
class QPen;
class QSize;
class QThreadPool;
class justRun;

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

    // A hook for stepping through the points in a debugger; writes nothing.
    void print() const;
};

// The operations of one drawing, in order.
struct LMOBJECTMODULE_EXPORT OpSet
{
    enum Kind : int { OpSetOutline = 0, OpSetFill = 2 };
    int kind = OpSetOutline;
    QVector<Op> ops;

    void print() const;
};

struct LMOBJECTMODULE_EXPORT EllipseParams
{
    float radiusX = 0;
    float radiusY = 0;
    float angleStep = 0;
};

// An ellipse's strokes, and its points that lie on the ellipse proper
// (without the lead-in and the overlap at the end).
struct LMOBJECTMODULE_EXPORT EllipseResult
{
    OpSet opSet;
    QVector<QPointF> corePoints;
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

// One shape's share of a batch: copies of its fill outline and options, the
// cache key, and where the result goes back to. The shape is named by its
// page and ID, never by address: it may be deleted, or its document closed,
// while the task runs.
struct LMOBJECTMODULE_EXPORT HandDrawnJob
{
    LMObjectHandle page;
    unsigned int shapeID = 0;
    LMPath source;
    ResolvedOptions options;
    unsigned int key = 0;
};

// Computes the sketched fill patterns of the hand-drawn look: hachure,
// zigzag, cross-hatch, dots and zigzag lines, each stroke drawn once or
// twice with random displacement. The results depend only on the arguments
// and on the one random source of the process.
class LMOBJECTMODULE_EXPORT RoughGenerator
{
public:
    RoughGenerator();
    ~RoughGenerator();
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
    void _doubleLineToPath(QPainterPath& path, double x1, double y1, double x2, double y2,
        const ResolvedOptions& o, bool asFill) const;
    OpSet linearPath(const QVector<QPointF>& points, bool closed, const ResolvedOptions& o) const;
    QVector<Op> _bezierTo(float x1, float y1, float x2, float y2, float x, float y, QPointF from,
        const ResolvedOptions& o) const;
    QVector<Op> _curve(const QVector<QPointF>& points, QPointF, const ResolvedOptions& o) const;
    OpSet ellipse(float x, float y, float width, float height, const ResolvedOptions& o) const;
    EllipseParams generateEllipseParams(float width, float height, const ResolvedOptions& o) const;
    EllipseResult ellipseWithParams(float x, float y, const ResolvedOptions& o, EllipseParams& params) const;
    void _computeEllipsePoints(float angleStep, float cx, float cy, float rx, float ry, float spread,
        float tail, const ResolvedOptions& o, QVector<QPointF>& core, QVector<QPointF>& all) const;
    OpSet arc(float x, float y, float width, float height, float start, float stop, bool closed,
        bool roughClosure, const ResolvedOptions& o) const;
    QVector<Op> _arc(float angleStep, float cx, float cy, float rx, float ry, float start, float stop,
        float spread, const ResolvedOptions& o) const;

    // Paths and polygons.
    void getPointsFromLMPath(QVector<QPointF>& out, LMPath& path, bool enabled) const;
    QPainterPath getPathFromLMPath(LMPath& path, ResolvedOptions& o) const;
    QPainterPath getPathFromLMPath_zig(LMPath& path, ResolvedOptions& o) const;
    QPainterPath getPathFormLines(const QVector<normalLine>& lines, const ResolvedOptions& o) const;
    static QPainterPath getPathFromOpset(const OpSet& set);
    OpSet LMPathToOpSet(LMPath& path, const ResolvedOptions& o) const;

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
    static void rotateLine(normalLine& line, QPointF centre, float angle);
    static void rotatePoint(QPointF& point, QPointF centre, float angle);
    void getPathFormLine(const normalLine& line, const ResolvedOptions& o, QPainterPath& path) const;
    QPainterPath getHatchFillPath(LMPath& path, ResolvedOptions& o, bool) const;
    QPainterPath getCrossHatchFillPath(LMPath& path, ResolvedOptions& o, bool) const;

    // Zigzag lines and dots.
    QPainterPath getZigLineFillPath(LMPath& path, ResolvedOptions& o, bool flag) const;
    OpSet zigzagLineFill(QVector<QPointF>& polygon, ResolvedOptions& o) const;
    QVector<Op> zigzagLines(const QVector<normalLine>& lines, float z, const ResolvedOptions& o) const;
    QPainterPath getDotFillPath(LMPath& path, ResolvedOptions& o, bool flag) const;
    OpSet dotOnLine(const QVector<normalLine>& lines, const ResolvedOptions& o) const;
    OpSet zigzagFill(const QVector<QPointF>& polygon, const ResolvedOptions& o) const;
    OpSet getOpSetFromNormalline(const QVector<normalLine>& lines, const ResolvedOptions& o) const;
    static float lineLength(const normalLine& line);
    QPainterPath getZigFillPath(LMPath& path, ResolvedOptions& o, bool) const;

    // Starts the computation of the queued shapes on the pool and returns.
    // Each task works on copies taken here and hands its results back to
    // the GUI thread by page and shape ID, so a shape deleted or a document
    // closed while the batch runs is never touched.
    void doThread(bool);
    // Waits for the pool (tests and shutdown).
    void waitForDone();
    // Threads of the pool at work now.
    int activeTasks() const;
    // Waits for the shared generator's pool when there is one, and for the
    // picture pool; a closing document calls it so that no task outlives
    // what it was started for.
    static void waitForPool();
    // Waits for the picture pool of getPic when it was ever made.
    static void waitForPictures();

    // The watched workers: checkThread() records whether any of them is
    // running. A worker leaves the list as it is destroyed.
    void checkThread();
    bool anyWorkerRunning() const;
    void addWorker(justRun* worker);
    void removeWorker(justRun* worker);

    // Renders the shape's hand-drawn path, scaled by `scale`, into a picture
    // on a pool of its own (4 threads) and files it in the page's second
    // picture cache under `key`, while the shape's picture key still equals
    // `key`. Call on the GUI thread: the shape is read here, and the task
    // gets copies; the result finds its shape again by page and ID.
    void getPic(LMShape* shape, QPen pen, QSize size, unsigned int key, double scale);

    // Direct drawing of single strokes; the hand-drawn look draws through
    // paths instead, so these draw nothing.
    void drawLine(QPointF, QPointF, ResolvedOptions&, QPainter*);
    void drawRec(QPointF, float, float, ResolvedOptions&, QPainter*);

    // How a batch of n queued shapes is split over the pool: [begin, end)
    // ranges of queue positions, one per task.
    static QVector<QPair<int, int>> splitBatch(int n);
    // Drops a shape from the queue; a shape calls it as it is destroyed.
    static void forgetShape(LMShape* shape);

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
    // Picture caches kept beside the path cache; the pictures themselves
    // live in the pages' caches.
    static QMap<unsigned int, QPixmap> s_RoughImgCache;
    static QMap<unsigned int, QPixmap> s_RoughHDImgCache;

    // The scan of one polygon stops after this many lines: a shape made huge
    // by a damaged file must not stall the drawing.
    static constexpr int kMaxScanLines = 200000;

private:
    // Both guarded by mutexCheck of the generator's unit.
    bool m_anyWorkerRunning;
    QList<justRun*> m_workers;
    QThreadPool* m_pool;
};

// The body of one pool task: computes (or takes from the cache) the path of
// each job in order and hands it back to the GUI thread.
LMOBJECTMODULE_EXPORT void realCal(QVector<HandDrawnJob>& jobs);
