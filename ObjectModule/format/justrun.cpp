#include "justrun.h"

#include "hand_drawn.h"
#include "hdcalcthread.h"

justRun::justRun(RoughGenerator* generator)
    : m_generator(generator)
    , m_thread(new hdCalcThread())
{
}

justRun::~justRun()
{
    // The generator must not look at a worker that is gone.
    if (m_generator)
        m_generator->removeWorker(this);
    // A QThread destroyed while it runs ends the process.
    m_thread->wait();
    delete m_thread;
}

void justRun::onThreadStart()
{
    m_running.store(true);
}

void justRun::onThreadEnd1()
{
    m_running.store(false);
    if (m_generator)
        m_generator->checkThread();
}
