#pragma once

#include "lmobjectmodule_global.h"

#include <QHash>
#include <QRectF>

class LMItem;
class LMPage;
class LMTSShape;

namespace lxq {

class LMLayout;

// The layout engine of one page. Each page has at most one manager, made on
// first use and kept in a process-wide table until the page goes. Between
// relayouts other code reads the layout tree it built through the queries
// below; until a relayout has run they find nothing.
class LMOBJECTMODULE_EXPORT LMLayoutManager
{
public:
    static LMLayoutManager* instance(LMPage* page);
    static void destory(LMPage* page);

    LMPage* getPage() const { return m_page; }

    // The category of a layout id (the family that lays it out); 255 for
    // ids outside 1..44 and for layouts without a family.
    static int getLayoutCategory(int layout);

    // The layout that a topic heads, or null.
    LMLayout* getLayout(LMTSShape* topic) const;
    // Whether the item is a cell item of the topic's matrix.
    bool isMatrixItem(LMTSShape* topic, LMItem* item) const;
    // The title topic of the table tree that holds the topic, or null.
    LMTSShape* getTableTitle(LMTSShape* topic) const;
    // The cell rectangle of a topic laid out as a table-tree cell (page
    // coordinates); empty when the layout made none.
    QRectF getTableitemRect(LMTSShape* topic) const { return m_tableItemRects.value(topic); }
    void setTableitemRect(LMTSShape* topic, const QRectF& rect);

private:
    explicit LMLayoutManager(LMPage* page)
        : m_page(page)
    {
    }

    LMPage* m_page;
    QHash<LMTSShape*, LMLayout*> m_shapeLayouts;
    QHash<LMTSShape*, QRectF> m_tableItemRects;

    static QHash<LMPage*, LMLayoutManager*> s_manager;
};

} // namespace lxq
