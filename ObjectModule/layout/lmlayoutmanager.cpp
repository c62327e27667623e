#include "lmlayoutmanager.h"

#include "lmlayout.h"
#include "lmpage.h"
#include "lmtsshape.h"

namespace lxq {

QHash<LMPage*, LMLayoutManager*> LMLayoutManager::s_manager;

LMLayoutManager* LMLayoutManager::instance(LMPage* page)
{
    if (!page)
        return nullptr;
    auto it = s_manager.constFind(page);
    if (it != s_manager.constEnd())
        return it.value();
    LMLayoutManager* manager = new LMLayoutManager(page);
    s_manager.insert(page, manager);
    return manager;
}

int LMLayoutManager::getLayoutCategory(int layout)
{
    // Index = layout id - 1.
    static const unsigned char kCategories[44] = {
        4, 4, 3, 3, 3, 2, 2, 2, 2, 255, // 1..10
        2, 3, 3, 3, 255, 255, 5, 5, 5, 3, // 11..20
        3, 4, 6, 6, 6, 6, 6, 6, 255, 10, // 21..30
        8, 9, 255, 255, 255, 5, 5, 255, 7, 7, // 31..40
        11, 11, 12, 12, // 41..44
    };
    if (layout < 1 || layout > 44)
        return 255;
    return kCategories[layout - 1];
}

void LMLayoutManager::destory(LMPage* page)
{
    delete s_manager.take(page);
}

LMLayout* LMLayoutManager::getLayout(LMTSShape* topic) const
{
    return topic ? m_shapeLayouts.value(topic) : nullptr;
}

bool LMLayoutManager::isMatrixItem(LMTSShape* topic, LMItem* item) const
{
    // Matrix cells are items that the matrix layout made under its title.
    return topic && item && item->parent() == topic && item->hasOpeFlag(kOpeMatrixCell)
        && topic->isMatrixTitle();
}

LMTSShape* LMLayoutManager::getTableTitle(LMTSShape* topic) const
{
    if (!topic || topic->page() != m_page)
        return nullptr;
    LMTSShape* current = topic;
    const int limit = m_page ? m_page->objectCount() + 1 : 0;
    for (int step = 0; step < limit; ++step) {
        LMTSShape* parent = current->superTSShape();
        if (!parent || (parent->m_layout != 39 && parent->m_layout != 40))
            break;
        current = parent;
    }
    return current->m_layout == 39 || current->m_layout == 40 ? current : nullptr;
}

void LMLayoutManager::setTableitemRect(LMTSShape* topic, const QRectF& rect)
{
    if (!topic)
        return;
    if (rect.isEmpty())
        m_tableItemRects.remove(topic);
    else
        m_tableItemRects.insert(topic, rect);
}

} // namespace lxq
