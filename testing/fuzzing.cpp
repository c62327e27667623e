#include "fuzzing.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace tessaly::fuzz {

namespace {

QElapsedTimer& clock()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}

// One watchdog for the process: a call that runs far beyond its slow limit
// is a hang, and a hang never returns to fail the test by itself.
struct Watchdog
{
    std::mutex mutex;
    QByteArray input;
    const char* what = nullptr;
    std::atomic<qint64> start { -1 };
    std::atomic<qint64> hangMs { 20000 };

    Watchdog()
    {
        std::thread([this] {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                const qint64 began = start.load();
                if (began >= 0 && clock().elapsed() - began > hangMs.load()) {
                    std::lock_guard<std::mutex> lock(mutex);
                    const QString file = keep(what ? what : "hang", input);
                    std::fprintf(stderr, "fuzz: %s has not returned after %lld ms; input kept in %s\n",
                        what ? what : "call", static_cast<long long>(hangMs.load()), qPrintable(file));
                    std::fflush(stderr);
                    std::abort();
                }
            }
        }).detach();
    }
};

Watchdog& watchdog()
{
    // Never destroyed: its thread runs until the process ends.
    static Watchdog* dog = new Watchdog();
    return *dog;
}

} // namespace

int rounds(int fallback)
{
    if (!qEnvironmentVariableIsEmpty("TESSALY_FUZZ_REPLAY"))
        return 1;
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("TESSALY_FUZZ_ROUNDS", &ok);
    return ok && value > 0 ? value : std::max(1, fallback);
}

quint64 baseSeed(quint64 fallback)
{
    bool ok = false;
    const quint64 value = qgetenv("TESSALY_FUZZ_SEED").toULongLong(&ok);
    return ok ? value : fallback;
}

QByteArray replayInput()
{
    QFile file(QString::fromLocal8Bit(qgetenv("TESSALY_FUZZ_REPLAY")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint64 slowMs(qint64 fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("TESSALY_FUZZ_SLOW_MS", &ok);
    return ok && value > 0 ? value : fallback;
}

QString keep(const char* what, const QByteArray& input)
{
    const QString folder = QDir::temp().filePath(QStringLiteral("tessaly-fuzz"));
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(
        QStringLiteral("%1-%2.bin")
            .arg(QString::fromLatin1(what).replace(QLatin1Char(' '), QLatin1Char('-')))
            .arg(QDateTime::currentMSecsSinceEpoch()));
    QFile out(file);
    if (out.open(QIODevice::WriteOnly))
        out.write(input);
    return file;
}

Watch::Watch(const char* what, const QByteArray& input, qint64 slowLimitMs, qint64 hangMs)
    : m_what(what)
    , m_input(input)
    , m_slowMs(slowLimitMs)
{
    static const QByteArray dump = qgetenv("TESSALY_FUZZ_DUMP");
    if (!dump.isEmpty()) {
        QFile file(QString::fromLocal8Bit(dump));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(QByteArray(what) + '\n' + input);
    }
    Watchdog& dog = watchdog();
    {
        std::lock_guard<std::mutex> lock(dog.mutex);
        dog.input = input;
        dog.what = what;
    }
    dog.hangMs.store(hangMs > 0 ? hangMs : std::max<qint64>(20000, 10 * slowLimitMs));
    m_start = clock().elapsed();
    dog.start.store(m_start);
}

Watch::~Watch()
{
    watchdog().start.store(-1);
    const qint64 took = clock().elapsed() - m_start;
    if (took > m_slowMs)
        ADD_FAILURE() << m_what << " took " << took << " ms on " << m_input.size() << " bytes; input kept in "
                      << qPrintable(keep(m_what, m_input));
}

} // namespace tessaly::fuzz
