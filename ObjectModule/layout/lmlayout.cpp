#include "lmlayout.h"

namespace lxq {

void LMLayout::updateShapeBound(LMTSShape* topic, double dx, double dy)
{
    auto it = m_shapeBounds.find(topic);
    if (it != m_shapeBounds.end())
        it.value().translate(dx, dy);
}

} // namespace lxq
