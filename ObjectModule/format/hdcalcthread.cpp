#include "hdcalcthread.h"

#include "lmshape.h"

#include <QSet>

hdCalcThread::hdCalcThread(QObject* parent)
    : QThread(parent)
{
}

bool hdCalcThread::setShapes(const QList<LMShape*>& shapes)
{
    if (isRunning())
        return false;
    m_shapes.clear();
    m_shapes.reserve(shapes.size());
    QSet<const LMShape*> seen;
    for (LMShape* shape : shapes) {
        if (!shape || seen.contains(shape))
            continue;
        seen.insert(shape);
        m_shapes.append(HandDrawnJob());
        if (!shape->prepareHandDrawnJob(m_shapes.last()))
            m_shapes.removeLast();
    }
    return true;
}

void hdCalcThread::run()
{
    // The fills change the options they are given; a second run starts again
    // from the copies as taken.
    QVector<HandDrawnJob> jobs = m_shapes;
    realCal(jobs);
    quit();
}
