#include "hand_drawn.h"

#include "justrun.h"
#include "lmpage.h"
#include "lmshape.h"
#include "lmview.h"

#include "lmpath.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QSet>
#include <QSize>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

RoughGenerator* RoughGenerator::s_roughGenerator = nullptr;
QList<LMShape*> RoughGenerator::s_needRoughShape;
QMap<unsigned int, QPixmap> RoughGenerator::s_RoughImgCache;
QMap<unsigned int, QPixmap> RoughGenerator::s_RoughHDImgCache;

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = 0.017453292519943295;
// Bounds for outlines made huge by a damaged file: samples of one flattened
// curve, and zigzag teeth or dots of one fill. Ordinary shapes stay far
// below both.
constexpr double kMaxCurveSamples = 100000;
constexpr double kMaxFillMarks = 250000;

// The cost of a cached path: its elements, roughly as the path stores them.
std::size_t pathCost(const QPainterPath& path)
{
    return std::size_t(path.elementCount()) * 24 + 64;
}

std::atomic<quint32> s_randomState { 1 };

quint32 nextState(quint32 state)
{
    // Schrage's method for 48271 * state mod (2^31 - 1) without overflow.
    const qint64 next = qint64(48271) * qint64(state % 44488) - qint64(3399) * qint64(state / 44488);
    return quint32(next < 0 ? next + 2147483647 : next);
}

float randomDraw()
{
    quint32 state = s_randomState.load();
    quint32 next = nextState(state);
    while (!s_randomState.compare_exchange_weak(state, next))
        next = nextState(state);
    return float(next - 1) * (1.0f / 2147483648.0f);
}

float jitter(const ResolvedOptions& o, float m, float g = 1.0f)
{
    const float r = randomDraw();
    return o.jitterScale * g * (r * (m + m) - m);
}

double roundHalfUp(double value)
{
    return std::floor(value + 0.5);
}

// The arithmetic of one pass of a rough line; `sink` receives the move
// (when asked for) and the curve.
template <typename Sink>
void roughLine(double x1, double y1, double x2, double y2, const ResolvedOptions& o, bool moveFirst,
    bool narrow, Sink sink)
{
    const float lengthSq = float((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
    const float length = std::sqrt(lengthSq);
    float g = 1.0f;
    if (length < 200)
        g = 1.0f;
    else if (length > 500)
        g = 0.4f;
    else
        g = float(double(length) * -0.0016668 + 1.233334);
    float offset = o.jitterLimit;
    if (offset * offset * 100 > lengthSq)
        offset = length / 10;
    const float half = 0.5f * offset;
    const float w = narrow ? half : offset;
    const float d = float(double(randomDraw()) * 0.2 + 0.2);
    const float bow = o.bowScale * o.jitterLimit;
    const float mx = float(bow * (y2 - y1) / 200);
    const float my = float(bow * (x2 - x1) / 200);
    const float midX = jitter(o, mx, g);
    const float midY = jitter(o, my, g);
    if (moveFirst) {
        if (o.exactVertices) {
            sink(Op::OpMove, QPointF(x1, y1), QPointF(), QPointF());
        } else {
            const double mxp = x1 + jitter(o, w, g);
            const double myp = y1 + jitter(o, w, g);
            sink(Op::OpMove, QPointF(mxp, myp), QPointF(), QPointF());
        }
    }
    const double c1x = x1 + midX + (x2 - x1) * d + jitter(o, w, g);
    const double c1y = y1 + midY + (y2 - y1) * d + jitter(o, w, g);
    const double c2x = x1 + midX + 2 * (x2 - x1) * d + jitter(o, w, g);
    const double c2y = y1 + midY + 2 * (y2 - y1) * d + jitter(o, w, g);
    QPointF end(x2, y2);
    if (!o.exactVertices) {
        const double ex = x2 + jitter(o, w, g);
        const double ey = y2 + jitter(o, w, g);
        end = QPointF(ex, ey);
    }
    sink(Op::OpCurve, QPointF(c1x, c1y), QPointF(c2x, c2y), end);
}

QPointF ellipsePoint(float cx, float cy, float rx, float ry, double angle, double factor)
{
    return QPointF(cx + factor * rx * std::cos(angle), cy + factor * ry * std::sin(angle));
}

std::mutex s_instanceMutex;

// Guards the workers list and the flag checkThread() sets from it.
std::mutex mutexCheck;

// The pool of getPic, made on its first use and kept for the life of the
// process like the batch pool; waitForPictures() finds it here.
std::atomic<QThreadPool*> s_picturePool { nullptr };

QThreadPool* picturePool()
{
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool();
        s_picturePool.store(made);
        return made;
    }();
    if (pool->maxThreadCount() != 4)
        pool->setMaxThreadCount(4);
    return pool;
}

// Outlines above this area get no picture.
constexpr double kMaxPictureArea = 1000000;
// The side a picture may have; beyond it a scale is refused rather than
// rounded into an integer that cannot hold it.
constexpr double kMaxPictureSide = 32767;

// What one picture task draws, copied from the shape on the GUI thread.
struct PictureJob
{
    LMObjectHandle page;
    unsigned int shapeID = 0;
    unsigned int key = 0;
    QPainterPath path;
    QPen pen;
    QSize size;
    double scale = 1;
};

void renderPicture(const PictureJob& job)
{
    // A QImage, not a QPixmap: pixmaps belong to the GUI thread, which
    // converts the finished image below.
    QImage image(job.size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(job.pen);
    painter.translate(30, 30);
    painter.drawPath(QTransform::fromScale(job.scale, job.scale).map(job.path));
    painter.end();

    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    const LMObjectHandle page = job.page;
    const unsigned int id = job.shapeID;
    const unsigned int key = job.key;
    QMetaObject::invokeMethod(
        application,
        [page, id, key, image]() {
            LMObject* pageObject = LMObjectObserver::instance()->resolve(page);
            LMPage* livePage = pageObject ? pageObject->objToPage() : nullptr;
            LMObject* object = livePage ? livePage->getObjectByID(id) : nullptr;
            LMShape* shape = object ? object->objToShape() : nullptr;
            // A shape deleted, or given another look, meanwhile wants no
            // picture of its old path.
            if (!shape || shape->m_handDrawnHash != key)
                return;
            if (key != 0)
                livePage->topicPixmaps[1].insert(key, QPixmap::fromImage(image));
            livePage->updateRect(shape->getOutline2(15));
            if (LMView* view = livePage->getView())
                view->viewInvalidate();
        },
        Qt::QueuedConnection);
}
} // namespace

LMLruCache<unsigned int, QPainterPath> RoughGenerator::s_RoughPathCache(std::size_t(64) << 20, &pathCost);

void Op::print() const
{
    for (const QPointF& point : points)
        Q_UNUSED(point);
}

void OpSet::print() const
{
    for (const Op& op : ops)
        op.print();
}

RoughGenerator::RoughGenerator()
    : m_anyWorkerRunning(false)
    , m_pool(new QThreadPool())
{
    m_pool->setMaxThreadCount(6);
}

// A generator made for one job (not the process's instance) took its own
// pool of threads; it ends them when it goes.
RoughGenerator::~RoughGenerator()
{
    m_pool->waitForDone();
    delete m_pool;
}

RoughGenerator* RoughGenerator::instance()
{
    // A lock of its own: the fills ask for the generator while they run, and
    // the cache mutex may be held by whoever asked for the fill.
    const std::lock_guard<std::mutex> lock(s_instanceMutex);
    if (!s_roughGenerator)
        s_roughGenerator = new RoughGenerator();
    return s_roughGenerator;
}

float RoughGenerator::testRandomZeroToOne()
{
    return randomDraw();
}

void RoughGenerator::resetRandomForTest()
{
    s_randomState.store(1);
}

// ---------------------------------------------------------------------------
// Stroke primitives

QVector<Op> RoughGenerator::_line(
    double x1, double y1, double x2, double y2, const ResolvedOptions& o, bool moveFirst, bool narrow) const
{
    QVector<Op> ops;
    roughLine(x1, y1, x2, y2, o, moveFirst, narrow, [&](int kind, QPointF a, QPointF b, QPointF c) {
        Op op;
        op.kind = kind;
        if (kind == Op::OpMove)
            op.points << a;
        else
            op.points << a << b << c;
        ops.append(op);
    });
    return ops;
}

void RoughGenerator::_lineToPath(QPainterPath& path, double x1, double y1, double x2, double y2,
    const ResolvedOptions& o, bool moveFirst, bool narrow) const
{
    roughLine(x1, y1, x2, y2, o, moveFirst, narrow, [&](int kind, QPointF a, QPointF b, QPointF c) {
        if (kind == Op::OpMove)
            path.moveTo(a);
        else
            path.cubicTo(a, b, c);
    });
}

QVector<Op> RoughGenerator::_doubleLine(
    double x1, double y1, double x2, double y2, const ResolvedOptions& o, bool asFill) const
{
    const bool single = asFill ? o.singleFillStroke : o.singleStroke;
    QVector<Op> ops = _line(x1, y1, x2, y2, o, true, false);
    if (!single)
        ops += _line(x1, y1, x2, y2, o, true, true);
    return ops;
}

void RoughGenerator::_doubleLineToPath(QPainterPath& path, double x1, double y1, double x2, double y2,
    const ResolvedOptions& o, bool asFill) const
{
    const bool single = asFill ? o.singleFillStroke : o.singleStroke;
    _lineToPath(path, x1, y1, x2, y2, o, true, false);
    if (!single)
        _lineToPath(path, x1, y1, x2, y2, o, true, true);
}

OpSet RoughGenerator::linearPath(const QVector<QPointF>& points, bool closed, const ResolvedOptions& o) const
{
    OpSet set;
    const int n = points.size();
    if (n >= 3) {
        for (int i = 0; i + 1 < n; ++i)
            set.ops
                += _doubleLine(points[i].x(), points[i].y(), points[i + 1].x(), points[i + 1].y(), o, false);
        if (closed)
            set.ops
                += _doubleLine(points[n - 1].x(), points[n - 1].y(), points[0].x(), points[0].y(), o, false);
        set.print();
    } else if (n == 2) {
        set.ops = _doubleLine(points[0].x(), points[0].y(), points[1].x(), points[1].y(), o, false);
    }
    return set;
}

QVector<Op> RoughGenerator::_bezierTo(
    float x1, float y1, float x2, float y2, float x, float y, QPointF from, const ResolvedOptions& o) const
{
    QVector<Op> ops;
    const int passes = o.singleStroke ? 1 : 2;
    const float m0 = o.jitterLimit;
    const float m1 = float(double(o.jitterLimit) + 0.3);
    for (int pass = 0; pass < passes; ++pass) {
        Op move;
        if (pass == 0 || o.exactVertices) {
            move.points << from;
        } else {
            const double fx = from.x() + jitter(o, m0);
            const double fy = from.y() + jitter(o, m0);
            move.points << QPointF(fx, fy);
        }
        ops.append(move);
        const float m = pass == 0 ? m0 : m1;
        QPointF end(x, y);
        if (!o.exactVertices) {
            const float ex = x + jitter(o, m);
            const float ey = y + jitter(o, m);
            end = QPointF(ex, ey);
        }
        const float c1x = x1 + jitter(o, m);
        const float c1y = y1 + jitter(o, m);
        const float c2x = x2 + jitter(o, m);
        const float c2y = y2 + jitter(o, m);
        Op curve;
        curve.kind = Op::OpCurve;
        curve.points << QPointF(c1x, c1y) << QPointF(c2x, c2y) << end;
        ops.append(curve);
    }
    return ops;
}

QVector<Op> RoughGenerator::_curve(const QVector<QPointF>& points, QPointF, const ResolvedOptions& o) const
{
    QVector<Op> ops;
    const int n = points.size();
    if (n >= 4) {
        const double s = 1 - o.curveTension;
        Op move;
        move.points << points[1];
        ops.append(move);
        for (int i = 1; i + 2 < n; ++i) {
            Op curve;
            curve.kind = Op::OpCurve;
            curve.points << points[i] + (s * points[i + 1] - s * points[i - 1]) / 6
                         << points[i + 1] + (s * points[i] - s * points[i + 2]) / 6 << points[i + 1];
            ops.append(curve);
        }
    } else if (n == 3) {
        Op move;
        move.points << points[1];
        Op curve;
        curve.kind = Op::OpCurve;
        curve.points << points[1] << points[2] << points[2];
        ops << move << curve;
    } else if (n == 2) {
        ops = _doubleLine(points[0].x(), points[0].y(), points[1].x(), points[1].y(), o, false);
    }
    return ops;
}

OpSet RoughGenerator::ellipse(float x, float y, float width, float height, const ResolvedOptions& o) const
{
    EllipseParams params = generateEllipseParams(width, height, o);
    return ellipseWithParams(x, y, o, params).opSet;
}

EllipseParams RoughGenerator::generateEllipseParams(float width, float height, const ResolvedOptions& o) const
{
    const float hw = width / 2;
    const float hh = height / 2;
    const float p = float(std::sqrt(2 * kPi * std::sqrt((double(hw) * hw + double(hh) * hh) / 2)));
    const int steps
        = int(std::ceil(std::max(double(o.ellipseSteps), o.ellipseSteps / 14.142135623730951 * p)));
    EllipseParams params;
    params.angleStep = float(4 * kPi / steps);
    const float rx = std::fabs(hw);
    const float ry = std::fabs(hh);
    const float k = 1 - o.ellipseFit;
    params.radiusX = rx + jitter(o, rx * k);
    params.radiusY = ry + jitter(o, ry * k);
    return params;
}

EllipseResult RoughGenerator::ellipseWithParams(
    float x, float y, const ResolvedOptions& o, EllipseParams& params) const
{
    EllipseResult result;
    QVector<QPointF> all;
    _computeEllipsePoints(
        params.angleStep, x, y, params.radiusX, params.radiusY, 1.5f, 0, o, result.corePoints, all);
    result.opSet.ops = _curve(all, QPointF(), o);
    return result;
}

void RoughGenerator::_computeEllipsePoints(float step, float cx, float cy, float rx, float ry, float spread,
    float tail, const ResolvedOptions& o, QVector<QPointF>& core, QVector<QPointF>& all) const
{
    if (o.jitterScale == 0) {
        const float i = step / 4;
        all.append(ellipsePoint(cx, cy, rx, ry, -i, 1));
        for (float angle = 0; angle <= 2 * kPi; angle += i) {
            const QPointF p = ellipsePoint(cx, cy, rx, ry, angle, 1);
            core.append(p);
            all.append(p);
        }
        all.append(ellipsePoint(cx, cy, rx, ry, 0, 1));
        all.append(ellipsePoint(cx, cy, rx, ry, i, 1));
        return;
    }
    const float start = float(double(o.jitterScale * (randomDraw() - 0.5f)) - kPi / 2);
    {
        const double jx = jitter(o, spread);
        const double jy = jitter(o, spread);
        const double lead = start - step;
        all.append(QPointF(cx + jx + 0.9 * rx * std::cos(lead), cy + jy + 0.9 * ry * std::sin(lead)));
    }
    const float end = float(start + 2 * kPi - 0.01);
    for (float angle = start; angle < end; angle += step) {
        const double jx = jitter(o, spread);
        const double jy = jitter(o, spread);
        const QPointF p(cx + jx + rx * std::cos(double(angle)), cy + jy + ry * std::sin(double(angle)));
        core.append(p);
        all.append(p);
    }
    const double angles[3] = { start + 2 * kPi + tail * 0.5, double(start + tail), start + tail * 0.5 };
    const double factors[3] = { 1, 0.98, 0.9 };
    for (int k = 0; k < 3; ++k) {
        const QPointF p = ellipsePoint(cx, cy, rx, ry, angles[k], factors[k]);
        const double jx = jitter(o, spread);
        const double jy = jitter(o, spread);
        all.append(p + QPointF(jx, jy));
    }
}

OpSet RoughGenerator::arc(float, float, float, float, float, float, bool, bool, const ResolvedOptions&) const
{
    // The arc draws nothing, but its two draws move the shared source on.
    randomDraw();
    randomDraw();
    return OpSet();
}

QVector<Op> RoughGenerator::_arc(float step, float cx, float cy, float rx, float ry, float start, float stop,
    float spread, const ResolvedOptions& o) const
{
    const float r1 = randomDraw();
    const double leadX = jitter(o, spread);
    const double leadY = jitter(o, spread);
    const float a0 = start + o.jitterScale * (r1 * 0.2f - 0.1f);
    QVector<QPointF> points;
    const double lead = a0 - step;
    points.append(QPointF(cx + leadX + 0.9 * rx * std::cos(lead), cy + leadY + 0.9 * ry * std::sin(lead)));
    auto reachesStop = [stop](float angle) {
        return angle < stop
            || std::fabs(angle - stop) * 100000.0f <= std::min(std::fabs(angle), std::fabs(stop));
    };
    // A step that is not positive, or one that no longer moves a float this
    // large, would never reach the stop.
    for (float angle = a0, previous = a0 - 1; step > 0 && reachesStop(angle) && angle != previous;
         previous = angle, angle += step) {
        const double jx = jitter(o, spread);
        const double jy = jitter(o, spread);
        points.append(QPointF(
            cx + jx + 0.9 * rx * std::cos(double(angle)), cy + jy + 0.9 * ry * std::sin(double(angle))));
    }
    const QPointF last(cx + rx * std::cos(double(stop)), cy + ry * std::sin(double(stop)));
    points << last << last;
    return _curve(points, QPointF(), o);
}

// ---------------------------------------------------------------------------
// Paths and polygons

void RoughGenerator::getPointsFromLMPath(QVector<QPointF>& out, LMPath& path, bool enabled) const
{
    if (!enabled)
        return;
    const QVector<LMPath::LMElement>& elements = path.m_elements;
    const int n = elements.size();
    for (int i = 0; i < n; ++i) {
        const LMPath::LMElement& e = elements[i];
        if (e.type == LMPath::MoveToElement || e.type == LMPath::LineToElement) {
            out.append(QPointF(e.x, e.y));
        } else if (e.type == LMPath::CurveToElement) {
            if (i == 0)
                continue;
            QPainterPath segment;
            segment.moveTo(elements[i - 1].x, elements[i - 1].y);
            if (i < n - 2) {
                segment.cubicTo(QPointF(e.x, e.y), QPointF(elements[i + 1].x, elements[i + 1].y),
                    QPointF(elements[i + 2].x, elements[i + 2].y));
                i += 2;
            }
            const double length = segment.length();
            out.append(segment.pointAtPercent(0));
            if (!std::isfinite(length))
                continue;
            // Every 3 units; a curve made enormous by a damaged file gets no
            // more samples than a very long ordinary one.
            const double step = length / 3 > kMaxCurveSamples ? length / kMaxCurveSamples : 3;
            double previous = 0;
            while (length > previous) {
                const double d = previous + step;
                out.append(segment.pointAtPercent(length > d ? d / length : 1.0));
                previous = d;
            }
        }
    }
}

namespace {
double hachureGap(const ResolvedOptions& o)
{
    double gap = o.hatchGap < 0 ? o.strokeWidth * 4 : o.hatchGap;
    return gap < 0.1 ? 0.1 : gap;
}

void rotateForHachure(QVector<QPointF>& points, int a)
{
    if (a == 0)
        return;
    const float t = float(a * kPi / 180);
    const double c = float(std::cos(double(t)));
    const double s = float(std::sin(double(t)));
    for (QPointF& p : points)
        p = QPointF(p.x() * c - p.y() * s, p.x() * s + p.y() * c);
}
} // namespace

QPainterPath RoughGenerator::getPathFromLMPath(LMPath& path, ResolvedOptions& o) const
{
    const int a = o.hatchAngle + 90;
    const float gap = float(hachureGap(o));
    QVector<QPointF> points;
    getPointsFromLMPath(points, path, true);
    rotateForHachure(points, a);
    if (a == 0)
        return straightHachureLinesToPath(points, gap, o);
    return straightHachureLinesToPathAngle(points, gap, o, -a);
}

QPainterPath RoughGenerator::getPathFromLMPath_zig(LMPath& path, ResolvedOptions& o) const
{
    const int a = o.hatchAngle + 90;
    const float gap = float(hachureGap(o));
    QVector<QPointF> points;
    getPointsFromLMPath(points, path, true);
    rotateForHachure(points, a);
    QVector<normalLine> lines = straightHachureLines(points, gap);
    if (a != 0)
        rotateLines(lines, QPointF(0, 0), float(-a));
    const float z = float(o.hatchAngle * kPi / 180);
    const float dx = float(0.5 * gap * std::cos(z));
    const float dy = float(0.5 * gap * std::sin(z));
    QVector<normalLine> zig;
    zig.reserve(lines.size() * 2);
    for (const normalLine& line : lines) {
        zig.append({ QPointF(line.start.x() - dx, line.start.y() + dy), line.end });
        zig.append({ QPointF(line.start.x() + dx, line.start.y() - dy), line.end });
    }
    return getPathFormLines(zig, o);
}

QPainterPath RoughGenerator::getPathFormLines(
    const QVector<normalLine>& lines, const ResolvedOptions& o) const
{
    QPainterPath path;
    for (const normalLine& line : lines) {
        _lineToPath(path, line.start.x(), line.start.y(), line.end.x(), line.end.y(), o, true, false);
        if (!o.singleStroke)
            _lineToPath(path, line.start.x(), line.start.y(), line.end.x(), line.end.y(), o, true, true);
    }
    return path;
}

QPainterPath RoughGenerator::getPathFromOpset(const OpSet& set)
{
    QPainterPath path;
    for (const Op& op : set.ops) {
        if (op.kind == Op::OpMove && !op.points.isEmpty())
            path.moveTo(op.points[0]);
        else if (op.kind == Op::OpCurve && op.points.size() >= 3)
            path.cubicTo(op.points[0], op.points[1], op.points[2]);
    }
    return path;
}

OpSet RoughGenerator::LMPathToOpSet(LMPath& path, const ResolvedOptions& o) const
{
    OpSet set;
    const QVector<LMPath::LMElement>& elements = path.m_elements;
    const int n = elements.size();
    QPointF current(0, 0);
    QPointF start(0, 0);
    for (int i = 0; i < n; ++i) {
        const LMPath::LMElement& e = elements[i];
        const QPointF point(e.x, e.y);
        switch (e.type) {
        case LMPath::MoveToElement: {
            Op move;
            move.points << point;
            set.ops.append(move);
            current = start = point;
            break;
        }
        case LMPath::LineToElement:
            set.ops += _doubleLine(current.x(), current.y(), point.x(), point.y(), o, false);
            current = point;
            break;
        case LMPath::CurveToElement:
            if (i < n - 2) {
                const LMPath::LMElement& c2 = elements[i + 1];
                const LMPath::LMElement& end = elements[i + 2];
                set.ops += _bezierTo(
                    float(e.x), float(e.y), float(c2.x), float(c2.y), float(end.x), float(end.y), current, o);
                current = QPointF(end.x, end.y);
                i += 2;
            }
            break;
        case LMPath::CloseSubpathElement:
            set.ops += _doubleLine(current.x(), current.y(), start.x(), start.y(), o, false);
            break;
        default:
            break;
        }
    }
    return set;
}

// ---------------------------------------------------------------------------
// Hachure

QVector<HandWriteEdge> RoughGenerator::createEdgeTable(const QVector<QPointF>& polygon)
{
    QVector<HandWriteEdge> edges;
    const int n = polygon.size();
    for (int i = 0; i < n; ++i) {
        const QPointF& p = polygon[i];
        const QPointF& q = polygon[(i + 1) % n];
        if (p.y() == q.y())
            continue;
        HandWriteEdge edge;
        edge.yMin = std::min(p.y(), q.y());
        edge.yMax = std::max(p.y(), q.y());
        edge.x = p.y() == edge.yMin ? p.x() : q.x();
        edge.xStep = (q.x() - p.x()) / (q.y() - p.y());
        edges.append(edge);
    }
    std::sort(edges.begin(), edges.end(), [](const HandWriteEdge& a, const HandWriteEdge& b) {
        if (a.yMin != b.yMin)
            return a.yMin < b.yMin;
        if (a.x != b.x)
            return a.x < b.x;
        return a.yMax < b.yMax;
    });
    return edges;
}

namespace {
// The scan-line loop shared by the three output forms.
template <typename Sink> void scanHachure(const QVector<QPointF>& polygon, float gap, Sink sink)
{
    if (polygon.size() < 3)
        return;
    QVector<HandWriteEdge> table = RoughGenerator::createEdgeTable(polygon);
    if (table.isEmpty())
        return;
    for (const QPointF& p : polygon) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return;
    }
    double y = table.first().yMin;
    QVector<HandWriteEdge> active;
    int next = 0;
    int lines = 0;
    while ((next < table.size() || !active.isEmpty()) && lines < RoughGenerator::kMaxScanLines) {
        // An edge that begins between two scan lines joins at this line's
        // height, not at its own lowest point: taking the x of its start would
        // push the hatch ends out of the shape by up to a gap along the edge.
        while (next < table.size() && table[next].yMin <= y) {
            HandWriteEdge edge = table[next++];
            edge.x += (y - edge.yMin) * edge.xStep;
            active.append(edge);
        }
        active.erase(std::remove_if(active.begin(), active.end(),
                         [y](const HandWriteEdge& edge) { return edge.yMax <= y; }),
            active.end());
        std::sort(active.begin(), active.end(),
            [](const HandWriteEdge& a, const HandWriteEdge& b) { return a.x > b.x; });
        for (int i = 0; i + 1 < active.size(); i += 2) {
            const double x1 = roundHalfUp(active[i].x);
            const double x2 = roundHalfUp(active[i + 1].x);
            sink(QPointF(x1, double(float(y))), QPointF(x2, double(float(y))));
            ++lines;
        }
        for (HandWriteEdge& edge : active)
            edge.x += edge.xStep * gap;
        y += double(gap);
    }
}

void drawHachureLine(
    const RoughGenerator& generator, QPainterPath& path, QPointF a, QPointF b, const ResolvedOptions& o)
{
    generator._lineToPath(path, a.x(), a.y(), b.x(), b.y(), o, true, false);
    if (!o.singleStroke)
        generator._lineToPath(path, a.x(), a.y(), b.x(), b.y(), o, true, true);
}
} // namespace

QVector<normalLine> RoughGenerator::straightHachureLines(QVector<QPointF> polygon, float gap) const
{
    QVector<normalLine> lines;
    scanHachure(polygon, gap, [&](QPointF a, QPointF b) { lines.append({ a, b }); });
    return lines;
}

QPainterPath RoughGenerator::straightHachureLinesToPath(
    QVector<QPointF> polygon, float gap, const ResolvedOptions& o) const
{
    QPainterPath path;
    scanHachure(polygon, gap, [&](QPointF a, QPointF b) { drawHachureLine(*this, path, a, b, o); });
    return path;
}

QPainterPath RoughGenerator::straightHachureLinesToPathAngle(
    QVector<QPointF> polygon, float gap, const ResolvedOptions& o, int angle) const
{
    const double radians = angle * kDegToRad;
    const double c = float(std::cos(radians));
    const double s = float(std::sin(radians));
    auto turn = [c, s](QPointF p) { return QPointF(p.x() * c - p.y() * s, p.x() * s + p.y() * c); };
    QPainterPath path;
    scanHachure(
        polygon, gap, [&](QPointF a, QPointF b) { drawHachureLine(*this, path, turn(a), turn(b), o); });
    return path;
}

void RoughGenerator::rotatePoints(QVector<QPointF>& points, QPointF centre, float angle)
{
    const float radians = float(angle * kDegToRad);
    const double c = float(std::cos(double(radians)));
    const double s = float(std::sin(double(radians)));
    const double cx = float(centre.x());
    const double cy = float(centre.y());
    for (QPointF& p : points) {
        const double dx = p.x() - cx;
        const double dy = p.y() - cy;
        p = QPointF(cx + dx * c - dy * s, cy + dx * s + dy * c);
    }
}

void RoughGenerator::rotateLines(QVector<normalLine>& lines, QPointF centre, float angle)
{
    if (lines.isEmpty())
        return;
    QVector<QPointF> points;
    points.reserve(lines.size() * 2);
    for (const normalLine& line : lines)
        points << line.start << line.end;
    rotatePoints(points, centre, angle);
    for (int i = 0; i < lines.size(); ++i) {
        lines[i].start = points[2 * i];
        lines[i].end = points[2 * i + 1];
    }
}

void RoughGenerator::rotateLine(normalLine& line, QPointF centre, float angle)
{
    QVector<normalLine> lines { line };
    rotateLines(lines, centre, angle);
    line = lines.first();
}

void RoughGenerator::rotatePoint(QPointF& point, QPointF centre, float angle)
{
    QVector<QPointF> points { point };
    rotatePoints(points, centre, angle);
    point = points.first();
}

void RoughGenerator::getPathFormLine(
    const normalLine& line, const ResolvedOptions& o, QPainterPath& path) const
{
    drawHachureLine(*this, path, line.start, line.end, o);
}

QPainterPath RoughGenerator::getHatchFillPath(LMPath& path, ResolvedOptions& o, bool) const
{
    return getPathFromLMPath(path, o);
}

QVector<normalLine> RoughGenerator::polygonHachurelins(
    QVector<QPointF> polygon, const ResolvedOptions& o) const
{
    const int a = o.hatchAngle;
    const float gap = float(hachureGap(o));
    const float r = float(a + 90);
    if (a != -90)
        rotatePoints(polygon, QPointF(0, 0), r);
    QVector<normalLine> lines = straightHachureLines(polygon, gap);
    if (a != -90)
        rotateLines(lines, QPointF(0, 0), -r);
    return lines;
}

QPainterPath RoughGenerator::getCrossHatchFillPath(LMPath& path, ResolvedOptions& o, bool) const
{
    QPainterPath result = getPathFromLMPath(path, o);
    o.hatchAngle += 90;
    result.addPath(getPathFromLMPath(path, o));
    return result;
}

// ---------------------------------------------------------------------------
// Zigzag lines and dots

QPainterPath RoughGenerator::getZigLineFillPath(LMPath& path, ResolvedOptions& o, bool flag) const
{
    o.hatchAngle = 0;
    QVector<QPointF> points;
    getPointsFromLMPath(points, path, flag);
    const OpSet set = zigzagLineFill(points, o);
    instance();
    return getPathFromOpset(set);
}

OpSet RoughGenerator::zigzagLineFill(QVector<QPointF>& polygon, ResolvedOptions& o) const
{
    const float g = o.hatchGap < 0 ? 4 * o.strokeWidth : o.hatchGap;
    const float z = o.zigzagWidth < 0 ? g : o.zigzagWidth;
    o.hatchGap = g + z;
    const QVector<normalLine> lines = polygonHachurelins(polygon, o);
    OpSet set;
    set.kind = OpSet::OpSetFill;
    set.ops = zigzagLines(lines, z, o);
    return set;
}

QVector<Op> RoughGenerator::zigzagLines(
    const QVector<normalLine>& lines, float z, const ResolvedOptions& o) const
{
    QVector<Op> ops;
    const float w = 2 * z;
    double budget = kMaxFillMarks;
    const float d = float(std::sqrt(2.0 * z * z));
    for (const normalLine& line : lines) {
        const QPointF a = line.start;
        const QPointF b = line.end;
        const float length = float(std::hypot(a.x() - b.x(), a.y() - b.y()));
        if (!(w > 0))
            continue;
        const double wanted = roundHalfUp(length / w);
        if (!std::isfinite(length) || !(wanted > 0) || budget < 1)
            continue;
        const int n = int(std::min(wanted, budget));
        budget -= n;
        const QPointF delta = a.x() > b.x() ? a - b : b - a;
        const float alpha = float(std::atan(delta.y() / delta.x()));
        const double ca = std::cos(double(alpha));
        const double sa = std::sin(double(alpha));
        const double ca45 = std::cos(alpha + 0.7853981633974483);
        const double sa45 = std::sin(alpha + 0.7853981633974483);
        const QPointF s = a.x() <= b.x() ? a : b;
        for (int i = 0; i < n; ++i) {
            const float t = float(2 * i) * z;
            const QPointF p = s + t * QPointF(ca, sa);
            const QPointF m = p + d * QPointF(ca45, sa45);
            const float t2 = float(2 * i + 2) * z;
            const QPointF q = s + t2 * QPointF(ca, sa);
            ops += _doubleLine(p.x(), p.y(), m.x(), m.y(), o, false);
            ops += _doubleLine(m.x(), m.y(), q.x(), q.y(), o, false);
        }
    }
    return ops;
}

QPainterPath RoughGenerator::getDotFillPath(LMPath& path, ResolvedOptions& o, bool flag) const
{
    o.hatchAngle = 0;
    QVector<QPointF> points;
    getPointsFromLMPath(points, path, flag);
    instance();
    const QVector<normalLine> lines = polygonHachurelins(points, o);
    return getPathFromOpset(dotOnLine(lines, o));
}

OpSet RoughGenerator::dotOnLine(const QVector<normalLine>& lines, const ResolvedOptions& o) const
{
    OpSet set;
    double budget = kMaxFillMarks;
    const float r = o.fillMarkWidth < 0 ? 0.5f * o.strokeWidth : o.fillMarkWidth;
    for (const normalLine& line : lines) {
        const QPointF a = line.start;
        const QPointF b = line.end;
        const float length = float(std::hypot(a.x() - b.x(), a.y() - b.y()));
        const double wanted = std::ceil(length * 0.25f);
        if (!std::isfinite(length) || !(wanted >= 2) || budget < 1)
            continue;
        const int n = int(std::min(wanted, budget + 1));
        budget -= n - 1;
        const float cx = float((a.x() + b.x()) * 0.5 - 1) - 1;
        const float cy = float(std::min(a.y(), b.y())) + length - 4 * (n - 1);
        for (int i = 0; i < n - 1; ++i) {
            const float r1 = randomDraw();
            const float r2 = randomDraw();
            const float x = cx + 2 * r1;
            const float y = 4 * i + cy - 1 + 2 * r2;
            set.ops += ellipse(x, y, r, r, o).ops;
        }
    }
    return set;
}

OpSet RoughGenerator::zigzagFill(const QVector<QPointF>& polygon, const ResolvedOptions& o) const
{
    const QVector<normalLine> lines = polygonHachurelins(polygon, o);
    const double radians = o.hatchAngle * kDegToRad;
    const float c = float(std::cos(radians));
    const float s = float(std::sin(radians));
    const float gap = o.hatchGap < 0 ? 4 * o.strokeWidth : o.hatchGap;
    const float h = gap < 0.1f ? 0.05f : gap / 2;
    const float dx = c * h;
    const float dy = s * h;
    QVector<normalLine> zig;
    zig.reserve(lines.size() * 2);
    for (const normalLine& line : lines) {
        zig.append({ QPointF(line.start.x() - dx, line.start.y() + dy), line.end });
        zig.append({ QPointF(line.start.x() + dx, line.start.y() - dy), line.end });
    }
    return getOpSetFromNormalline(zig, o);
}

OpSet RoughGenerator::getOpSetFromNormalline(const QVector<normalLine>& lines, const ResolvedOptions& o) const
{
    OpSet set;
    for (const normalLine& line : lines)
        set.ops += _doubleLine(line.start.x(), line.start.y(), line.end.x(), line.end.y(), o, false);
    return set;
}

float RoughGenerator::lineLength(const normalLine& line)
{
    return float(std::hypot(line.start.x() - line.end.x(), line.start.y() - line.end.y()));
}

QPainterPath RoughGenerator::getZigFillPath(LMPath& path, ResolvedOptions& o, bool) const
{
    return getPathFromLMPath_zig(path, o);
}

// ---------------------------------------------------------------------------

QPainterPath RoughGenerator::getHandDrawnFillPath(LMPath& path, ResolvedOptions& options)
{
    const QString& style = options.fillPattern;
    if (style == QLatin1String("dot"))
        return getDotFillPath(path, options, true);
    if (style == QLatin1String("hachure"))
        return getPathFromLMPath(path, options);
    if (style == QLatin1String("zig"))
        return getPathFromLMPath_zig(path, options);
    if (style == QLatin1String("zigLine"))
        return getZigLineFillPath(path, options, true);
    if (style == QLatin1String("crossHach"))
        return getCrossHatchFillPath(path, options, false);
    return QPainterPath();
}

QVector<QPair<int, int>> RoughGenerator::splitBatch(int n)
{
    QVector<QPair<int, int>> ranges;
    if (n <= 19) {
        ranges.append(qMakePair(0, qMax(n, 0)));
        return ranges;
    }
    // Five tasks of nearly equal size; the few left over go to the last.
    const int c = n / 5;
    for (int i = 0; i < 5; ++i)
        ranges.append(qMakePair(i * c, i == 4 ? n : (i + 1) * c));
    return ranges;
}

void realCal(QVector<HandDrawnJob>& jobs)
{
    for (HandDrawnJob& job : jobs)
        LMShape::runHandDrawnJob(job);
}

void RoughGenerator::doThread(bool)
{
    if (!m_pool)
        return;
    const int n = s_needRoughShape.size();
    const QVector<QPair<int, int>> ranges = splitBatch(n);
    // Everything the tasks need is copied here, on the GUI thread, before
    // the first task starts to compete with it for a processor.
    QVector<QVector<HandDrawnJob>> lists(ranges.size());
    QSet<const LMShape*> seen;
    seen.reserve(n);
    for (int t = 0; t < ranges.size(); ++t) {
        QVector<HandDrawnJob>& jobs = lists[t];
        jobs.reserve(ranges[t].second - ranges[t].first);
        for (int i = ranges[t].first; i < ranges[t].second; ++i) {
            LMShape* shape = s_needRoughShape.at(i);
            if (!shape || seen.contains(shape))
                continue;
            seen.insert(shape);
            jobs.append(HandDrawnJob());
            if (!shape->prepareHandDrawnJob(jobs.last()))
                jobs.removeLast();
        }
    }
    for (QVector<HandDrawnJob>& jobs : lists)
        m_pool->start([jobs = std::move(jobs)]() mutable { realCal(jobs); });
}

void RoughGenerator::waitForDone()
{
    if (m_pool)
        m_pool->waitForDone();
}

int RoughGenerator::activeTasks() const
{
    return m_pool ? m_pool->activeThreadCount() : 0;
}

void RoughGenerator::waitForPool()
{
    RoughGenerator* generator = nullptr;
    {
        const std::lock_guard<std::mutex> lock(s_instanceMutex);
        generator = s_roughGenerator;
    }
    if (generator)
        generator->waitForDone();
    waitForPictures();
}

void RoughGenerator::forgetShape(LMShape* shape)
{
    // The queue belongs to the GUI thread; a shape destroyed elsewhere (a
    // clone of a backup) was never queued.
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() != application->thread())
        return;
    s_needRoughShape.removeAll(shape);
}

void RoughGenerator::waitForPictures()
{
    if (QThreadPool* pool = s_picturePool.load())
        pool->waitForDone();
}

void RoughGenerator::checkThread()
{
    const std::lock_guard<std::mutex> lock(mutexCheck);
    bool any = false;
    for (const justRun* worker : qAsConst(m_workers))
        any = any || (worker && worker->running());
    m_anyWorkerRunning = any;
}

bool RoughGenerator::anyWorkerRunning() const
{
    const std::lock_guard<std::mutex> lock(mutexCheck);
    return m_anyWorkerRunning;
}

void RoughGenerator::addWorker(justRun* worker)
{
    const std::lock_guard<std::mutex> lock(mutexCheck);
    if (worker && !m_workers.contains(worker))
        m_workers.append(worker);
}

void RoughGenerator::removeWorker(justRun* worker)
{
    const std::lock_guard<std::mutex> lock(mutexCheck);
    m_workers.removeAll(worker);
}

void RoughGenerator::getPic(LMShape* shape, QPen pen, QSize, unsigned int key, double scale)
{
    if (!shape)
        return;
    const QRectF outline = shape->getOutline(true, false);
    if (outline.width() * outline.height() > kMaxPictureArea)
        return;
    LMPage* page = shape->page();
    if (!page || shape->m_handDrawnHash != key)
        return;
    const double width = outline.width() * scale + 60;
    const double height = outline.height() * scale + 60;
    if (!(width > 0 && width <= kMaxPictureSide && height > 0 && height <= kMaxPictureSide))
        return;

    PictureJob job;
    job.page = LMObjectObserver::handle(page);
    job.shapeID = shape->getID();
    job.key = key;
    job.path = shape->handDrawnPath();
    job.size = QSize(qRound(width), qRound(height));
    job.scale = scale;
    // A pattern brush may hold a pixmap; the task paints with its image.
    if (pen.brush().style() == Qt::TexturePattern) {
        QBrush brush = pen.brush();
        brush.setTextureImage(pen.brush().textureImage());
        pen.setBrush(brush);
    }
    job.pen = pen;
    picturePool()->start([job]() { renderPicture(job); });
}

void RoughGenerator::drawLine(QPointF, QPointF, ResolvedOptions&, QPainter*) { }

void RoughGenerator::drawRec(QPointF, float, float, ResolvedOptions&, QPainter*) { }
