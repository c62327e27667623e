#pragma once

#include "lmobjectmodule_global.h"

#include <QPointF>
#include <QVector>

// The slide shows a topic belongs to, and where its slide icon sits.
class LMOBJECTMODULE_EXPORT LMSlideIDSheet
{
public:
    void addSlideID(unsigned int id)
    {
        if (!m_slideIDs.contains(id))
            m_slideIDs.append(id);
    }
    void clear() { m_slideIDs.clear(); }
    bool isEmpty() const { return m_slideIDs.isEmpty(); }

    QVector<unsigned int> m_slideIDs;
    QPointF m_iconPos;
};
