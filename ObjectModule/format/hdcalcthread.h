#pragma once

#include "lmobjectmodule_global.h"

#include "hand_drawn.h"

#include <QList>
#include <QThread>
#include <QVector>

class LMShape;

// A thread of its own that computes the hand-drawn paths of a list of
// shapes, as one task of the batch pool does.
class LMOBJECTMODULE_EXPORT hdCalcThread : public QThread
{
    Q_OBJECT

public:
    explicit hdCalcThread(QObject* parent = nullptr);

    // Takes, on the GUI thread, copies of all each shape's path needs; the
    // thread names the shapes only by page and ID, so a shape deleted before
    // or while it runs is never touched. Shapes without a hand-drawn fill or
    // a page, and repeats, are left out. False, changing nothing, while the
    // thread runs.
    bool setShapes(const QList<LMShape*>& shapes);

    // The copies the thread works on, in the order given.
    QVector<HandDrawnJob> m_shapes;

protected:
    void run() override;
};
