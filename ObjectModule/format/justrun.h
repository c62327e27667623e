#pragma once

#include "lmobjectmodule_global.h"

#include <QObject>

#include <atomic>

class RoughGenerator;
class hdCalcThread;

// A worker the generator can watch: owns one calculation thread and keeps a
// running flag that its slots set and clear.
class LMOBJECTMODULE_EXPORT justRun : public QObject
{
    Q_OBJECT

public:
    explicit justRun(RoughGenerator* generator);
    ~justRun() override;
    justRun(const justRun&) = delete;
    justRun& operator=(const justRun&) = delete;

    hdCalcThread* calcThread() const { return m_thread; }
    bool running() const { return m_running.load(); }

public slots:
    void onThreadStart();
    // Clears the flag and has the generator look at its workers again.
    void onThreadEnd1();

private:
    RoughGenerator* m_generator;
    hdCalcThread* m_thread;
    // Read by the generator's checkThread() on whichever thread calls it.
    std::atomic<bool> m_running { false };
};
