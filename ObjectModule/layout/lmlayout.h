#pragma once

#include "lmobjectmodule_global.h"

#include <QHash>
#include <QRectF>

class LMTSShape;

namespace lxq {

// One node of a page's layout tree: the branch that a topic heads.
class LMOBJECTMODULE_EXPORT LMLayout
{
public:
    explicit LMLayout(LMTSShape* topic = nullptr)
        : m_topic(topic)
    {
    }
    virtual ~LMLayout() = default;

    LMTSShape* topic() const { return m_topic; }

    // The frame of the layout (matrix and table layouts).
    virtual QRectF layoutFrame() const { return m_frame; }
    void setLayoutFrame(const QRectF& frame) { m_frame = frame; }

    // Moves the recorded bound of a topic of the layout by (dx, dy).
    virtual void updateShapeBound(LMTSShape* topic, double dx, double dy);
    QRectF shapeBound(LMTSShape* topic) const { return m_shapeBounds.value(topic); }
    void setShapeBound(LMTSShape* topic, const QRectF& bound) { m_shapeBounds.insert(topic, bound); }

private:
    LMTSShape* m_topic;
    QRectF m_frame;
    QHash<LMTSShape*, QRectF> m_shapeBounds;
};

} // namespace lxq
