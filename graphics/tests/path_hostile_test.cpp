// Hostile outlines against the crossing, boolean and periphery operations.
//
// Outlines read from documents can hold anything: non-finite and huge
// coordinates, coincident points, zero-length and degenerate curves, long
// runs of tiny segments, repeated subpaths and element lists that do not
// follow the rules. Every operation must come back, in bounded time,
// without touching memory it does not own.
//
// The seeded driver runs PATH_HOSTILE_ROUNDS rounds (default a few dozen)
// from PATH_HOSTILE_SEED; PATH_HOSTILE_FROM starts at a later round and
// PATH_HOSTILE_TRACE=1 prints each round's outlines before it runs, so that
// a fault can be replayed alone. A call that takes longer than
// PATH_HOSTILE_LIMIT seconds (default 20) aborts the run, naming the round
// and the operation; one taking longer than PATH_HOSTILE_SLOW seconds is
// reported.

#include "lmpath.h"
#include "vxcurvelocation.h"
#include "vxpath.h"
#include "vxpathfitter.h"
#include "vxpathit.h"
#include "vxsegment.h"
#include "xpath.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

std::string dump(const LMPath& p)
{
    std::string text = "{ ";
    char buffer[96];
    for (const LMPath::LMElement& e : p.m_elements) {
        std::snprintf(buffer, sizeof buffer, "{ %d, %.17g, %.17g }, ", e.type, e.x, e.y);
        text += buffer;
    }
    return text + "}";
}

double envNumber(const char* name, double fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::strtod(value, nullptr) : fallback;
}

// Aborts the process when one call runs for longer than the limit.
class Watch
{
public:
    explicit Watch(double limitSeconds)
        : m_limit(limitSeconds)
        , m_thread([this] { run(); })
    {
    }
    ~Watch()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void start(long round, const char* operation)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_round = round;
        m_operation = operation;
        m_started = std::chrono::steady_clock::now();
        m_busy = true;
    }
    void stop()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_busy = false;
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            m_wake.wait_for(lock, std::chrono::milliseconds(200));
            if (!m_busy)
                continue;
            const double elapsed
                = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count();
            if (elapsed > m_limit) {
                std::fprintf(stderr, "hang: round %ld, %s ran for %.1f s\n", m_round, m_operation, elapsed);
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    double m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_busy = false;
    long m_round = 0;
    const char* m_operation = "";
    std::chrono::steady_clock::time_point m_started;
    std::thread m_thread;
};

class Generator
{
public:
    explicit Generator(unsigned long seed)
        : m_random(seed)
    {
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_random) < p; }
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(m_random); }

    // A coordinate: mostly ordinary, sometimes on a coarse grid (so that
    // points and edges coincide), now and then hostile.
    double coordinate(double hostile)
    {
        if (chance(hostile)) {
            static const double special[] = { kNaN, kInf, -kInf, 1e300, -1e300, 1e-300, -1e-300, 1e15, -1e15,
                1e154, std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(), 0 };
            return special[pick(int(sizeof special / sizeof special[0]))];
        }
        if (chance(0.4))
            return 25.0 * pick(9);
        return uniform(-200, 200);
    }

    double scalar()
    {
        static const double special[]
            = { kNaN, kInf, -kInf, 0, -0.0, 1e-300, 1e300, -1e300, 1e-9, 1, 0.5, 3, 10, 60, 500, -7 };
        return chance(0.5) ? special[pick(int(sizeof special / sizeof special[0]))] : uniform(-100, 100);
    }

    LMPath outline()
    {
        LMPath p;
        switch (pick(9)) {
        case 0: // ordinary lines and curves, open and closed subpaths
            mixed(p, 0, 1 + pick(3), 2 + pick(6));
            break;
        case 1: // the same with hostile coordinates sprinkled in
            mixed(p, 0.15, 1 + pick(3), 2 + pick(6));
            break;
        case 2: { // thousands of tiny segments round a circle
            const int n = 500 + pick(2500);
            const double r = chance(0.5) ? uniform(1e-3, 1) : uniform(10, 100);
            const double cx = uniform(-50, 50), cy = uniform(-50, 50);
            p.moveTo(cx + r, cy);
            for (int i = 1; i < n; ++i) {
                const double a = 6.283185307179586 * i / n + uniform(-1e-4, 1e-4);
                p.lineTo(cx + r * std::cos(a), cy + r * std::sin(a));
            }
            if (chance(0.7))
                p.closeSubpath();
            break;
        }
        case 3: { // one subpath repeated, exactly or nearly
            LMPath one;
            mixed(one, 0, 1, 2 + pick(4));
            const int n = 2 + pick(6);
            for (int i = 0; i < n; ++i)
                p.m_elements += one.m_elements;
            break;
        }
        case 4: { // degenerate cubics: collapsed, collinear, cusps and loops
            const double x = coordinate(0), y = coordinate(0);
            p.moveTo(x, y);
            const int n = 1 + pick(5);
            for (int i = 0; i < n; ++i) {
                switch (pick(4)) {
                case 0:
                    p.cubicTo(QPointF(x, y), QPointF(x, y), QPointF(x, y));
                    break;
                case 1:
                    p.cubicTo(QPointF(x + 10, y), QPointF(x - 10, y), QPointF(x + 20, y));
                    break;
                case 2:
                    p.cubicTo(QPointF(x + 100, y + 100), QPointF(x - 100, y + 100), QPointF(x, y));
                    break;
                default:
                    p.cubicTo(QPointF(x + 100, y), QPointF(x, y + 100), QPointF(x + 100, y + 100));
                    break;
                }
            }
            if (chance(0.5))
                p.closeSubpath();
            break;
        }
        case 5: { // raw element lists that break the rules
            const int n = pick(14);
            for (int i = 0; i < n; ++i) {
                LMPath::LMElement e;
                e.type = chance(0.05) ? pick(20) - 5 : pick(5);
                e.x = coordinate(0.1);
                e.y = coordinate(0.1);
                p.m_elements.append(e);
            }
            break;
        }
        case 6: { // everything huge or tiny
            const double scale = chance(0.5) ? 1e300 : 1e-300;
            mixed(p, 0, 1 + pick(2), 2 + pick(5));
            for (LMPath::LMElement& e : p.m_elements) {
                e.x *= scale;
                e.y *= scale;
            }
            break;
        }
        case 7: { // coincident points and edges on a small grid
            const int subpaths = 1 + pick(3);
            for (int s = 0; s < subpaths; ++s) {
                p.moveTo(10.0 * pick(4), 10.0 * pick(4));
                const int n = 2 + pick(6);
                for (int i = 0; i < n; ++i) {
                    if (chance(0.2))
                        p.cubicTo(QPointF(10.0 * pick(4), 10.0 * pick(4)),
                            QPointF(10.0 * pick(4), 10.0 * pick(4)), QPointF(10.0 * pick(4), 10.0 * pick(4)));
                    else
                        p.lineTo(10.0 * pick(4), 10.0 * pick(4));
                }
                if (chance(0.7))
                    p.closeSubpath();
            }
            break;
        }
        default: { // rectangles and ellipses, overlapping, touching or nested
            const int n = 1 + pick(4);
            for (int i = 0; i < n; ++i) {
                const QRectF r(25.0 * pick(6), 25.0 * pick(6), 25.0 * (1 + pick(4)), 25.0 * (1 + pick(4)));
                if (chance(0.5))
                    p.addRect(r);
                else
                    p.ellipse(r);
            }
            break;
        }
        }
        return p;
    }

private:
    void mixed(LMPath& p, double hostile, int subpaths, int edges)
    {
        for (int s = 0; s < subpaths; ++s) {
            p.moveTo(coordinate(hostile), coordinate(hostile));
            for (int i = 0; i < edges; ++i) {
                if (chance(0.4))
                    p.cubicTo(QPointF(coordinate(hostile), coordinate(hostile)),
                        QPointF(coordinate(hostile), coordinate(hostile)),
                        QPointF(coordinate(hostile), coordinate(hostile)));
                else
                    p.lineTo(coordinate(hostile), coordinate(hostile));
            }
            if (chance(0.6))
                p.closeSubpath();
        }
    }

    std::mt19937_64 m_random;
};

// Every operation, each on fresh copies of the two outlines.
void runAll(const LMPath& a, const LMPath& b, Generator& g, Watch* watch, long round, bool trace)
{
    static const double slow = envNumber("PATH_HOSTILE_SLOW", 1000);
    auto time = [&](const char* name, auto&& call) {
        if (trace)
            std::fprintf(stderr, "  %s\n", name);
        if (watch)
            watch->start(round, name);
        const auto started = std::chrono::steady_clock::now();
        call();
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (watch)
            watch->stop();
        if (took > slow)
            std::fprintf(stderr, "slow: round %ld, %s took %.2f s\n", round, name, took);
    };
    const double s1 = g.scalar(), s2 = g.scalar(), s3 = g.scalar();
    const QPointF centre(g.scalar(), g.scalar());
    if (trace)
        std::fprintf(stderr, " s = %.17g %.17g %.17g, centre = %.17g %.17g\n", s1, s2, s3, centre.x(), centre.y());

    time("unite", [&] { LMPath x = a, y = b; x.unite(y); });
    time("intersect", [&] { LMPath x = a, y = b; x.intersect(y); });
    time("subtract", [&] { LMPath x = a, y = b; x.subtract(y); });
    time("subtract reversed", [&] { LMPath x = b, y = a; x.subtract(y); });
    time("crossPoints", [&] { LMPath x = a, y = b; x.crossPoints(y); });
    time("bestCrossPoint", [&] { LMPath x = a, y = b; x.bestCrossPoint(y); });
    time("dividePath", [&] {
        LMPath x = a, y = b;
        QPointF point;
        x.dividePath(y, point, true);
        LMPath z = a, w = b;
        z.dividePath(w, point, false);
    });
    time("splitAt", [&] { LMPath x = a; x.splitAt(s1, s2); });
    time("getIntersectionAtAngle", [&] { LMPath x = a; x.getIntersectionAtAngle(centre, s3); });
    time("setCornerRound2", [&] { LMPath x = a; x.setCornerRound2(s1); });
    time("parallelPath", [&] { LMPath out; a.parallelPath(out, s2, s3); });
    time("exclude", [&] {
        XPath x, y;
        LMPath p = a, q = b;
        p.toXPath(x, 0);
        q.toXPath(y, 0);
        delete x.exclude(&y);
    });
    time("divide", [&] {
        XPath x, y;
        LMPath p = a, q = b;
        p.toXPath(x, 0);
        q.toXPath(y, 0);
        for (XPath* part : x.divide(&y))
            delete part;
    });
    time("self intersections", [&] {
        XPath x;
        LMPath p = a;
        p.toXPath(x, 0);
        vxCurveLocation::releaseAll(x.getIntersections(nullptr, nullptr));
    });
    time("resolveCrossings", [&] {
        XPath x;
        LMPath p = a;
        p.toXPath(x, 0);
        x.resolveCrossings();
        LMPath back;
        back.fromXPath(x, 0, -1);
    });
    time("evenOdd", [&] { LMPath x = a; x.evenOdd(); });
    time("flatten", [&] {
        XPath x;
        LMPath p = a;
        p.toXPath(x, 0);
        x.flatten(s1);
    });
    time("vxPathIt", [&] {
        XPath x;
        LMPath p = a;
        p.toXPath(x, 0);
        for (vxPath* child : x.m_children)
            vxPathIt(child, s2, int(g.pick(600)) - 10, g.chance(0.5), nullptr);
    });
    time("simplify", [&] {
        XPath x;
        LMPath p = a;
        p.toXPath(x, 0);
        x.simplify(s3);
    });
    time("vxPathFitter", [&] {
        XPath x;
        LMPath p = a;
        p.toXPath(x, 0);
        for (vxPath* child : x.m_children) {
            vxPathFitter fitter(child);
            qDeleteAll(fitter.fit(s1));
        }
    });
}

TEST(PathHostile, SeededRoundsComeBackSound)
{
    const long rounds = long(envNumber("PATH_HOSTILE_ROUNDS", 8));
    const long from = long(envNumber("PATH_HOSTILE_FROM", 0));
    const unsigned long seed = static_cast<unsigned long>(envNumber("PATH_HOSTILE_SEED", 20261217));
    const bool trace = envNumber("PATH_HOSTILE_TRACE", 0) != 0;
    Watch watch(envNumber("PATH_HOSTILE_LIMIT", 20));
    for (long round = from; round < from + rounds; ++round) {
        Generator g(seed * 1000003ul + static_cast<unsigned long>(round));
        const LMPath a = g.outline();
        const LMPath b = g.outline();
        if (trace)
            std::fprintf(stderr, "round %ld\n a = %s\n b = %s\n", round, dump(a).c_str(), dump(b).c_str());
        runAll(a, b, g, &watch, round, trace);
    }
}

} // namespace
