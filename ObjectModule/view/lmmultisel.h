#pragma once

#include "lmitem.h"

#include <QVector>

// The view's multi-selection: an item that stands for several items of a
// page and keeps each of them alive with a reference of its own.
class LMOBJECTMODULE_EXPORT LMMultiSel : public LMItem
{
public:
    LMMultiSel(LMPage* page, bool flag);
    ~LMMultiSel() override;

    LMMultiSel* objToMultiSel() override { return this; }
    const LMMultiSel* objToMultiSel() const override { return this; }

    LMObject* clone(int flags) override;

    void addSubObjs(const QVector<LMItem*>& items, LMItem* focus);
    void clearSubObjs();
    void allShapes(QVector<LMShape*>& out) const;
    const QVector<LMItem*>& subObjs() const { return m_subObjs; }
    // The first topic of the selection, or null.
    LMItem* refItem() const;

private:
    QVector<LMItem*> m_subObjs;
    bool m_flag;
};
