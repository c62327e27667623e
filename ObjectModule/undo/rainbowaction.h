#pragma once

#include "lmopeaction.h"

#include <QVector>

class LMItem;
class UndoItemData;

// The undo step of a change of the page's rainbow kind: the former kind and
// the values of every item that the recolouring changed.
class LMOBJECTMODULE_EXPORT RainbowAction : public LMOpeAction
{
public:
    explicit RainbowAction(LMPage* page);
    ~RainbowAction() override;

    bool execute() override { return exchange(); }
    bool unExecute() override { return exchange(); }

    // Records an item before the recolouring changes it (mask 0x180, or
    // 0x1a0 when its text colour changes).
    void addChangedItem(LMItem* item, unsigned int mask);
    const QVector<UndoItemData*>& items() const { return m_items; }

private:
    bool exchange();

    int m_rainbow = 0;
    QVector<UndoItemData*> m_items;
};
