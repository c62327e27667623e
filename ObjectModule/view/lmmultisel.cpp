#include "lmmultisel.h"

#include "lmshape.h"

LMMultiSel::LMMultiSel(LMPage* page, bool flag)
    : LMItem(kTypeMulti)
    , m_flag(flag)
{
    m_page = page;
}

LMMultiSel::~LMMultiSel()
{
    clearSubObjs();
}

LMObject* LMMultiSel::clone(int)
{
    LMMultiSel* copy = new LMMultiSel(m_page, m_flag);
    copy->addSubObjs(m_subObjs, nullptr);
    return copy;
}

void LMMultiSel::addSubObjs(const QVector<LMItem*>& items, LMItem*)
{
    for (LMItem* item : items) {
        if (!item || m_subObjs.contains(item))
            continue;
        item->addRef();
        m_subObjs.append(item);
    }
}

void LMMultiSel::clearSubObjs()
{
    const QVector<LMItem*> items = m_subObjs;
    m_subObjs.clear();
    for (LMItem* item : items)
        item->release();
}

void LMMultiSel::allShapes(QVector<LMShape*>& out) const
{
    for (LMItem* item : m_subObjs) {
        if (LMShape* shape = item->objToShape())
            out.append(shape);
    }
}

LMItem* LMMultiSel::refItem() const
{
    for (LMItem* item : m_subObjs) {
        if (item && item->objToTSShape())
            return item;
    }
    return nullptr;
}
