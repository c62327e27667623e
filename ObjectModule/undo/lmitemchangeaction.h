#pragma once

#include "lmopeaction.h"

#include <QVector>

class LMItem;
class LMObject;
class UndoItemData;

// One entry of the list of items that a step adds or deletes: where the
// item sits in the object tree and, while it is out of the tree, the item
// itself with one reference held.
struct UndoBpShape
{
    enum Kind : int { Added = 0, Deleted = 1, Backup = 2, Switch = 3 };

    int kind = Added;
    unsigned int parentId = 0;
    unsigned int prevId = 0;
    unsigned int id = 0;
    LMObject* item = nullptr;
};

// The generic undo step of the map editor: the saved values of the items a
// command changes (taken before the change) and the items it adds or
// deletes. Undo and redo exchange the present state with the recorded one,
// so the step can be undone and redone any number of times.
class LMOBJECTMODULE_EXPORT LMItemChangeAction : public PageAction
{
public:
    LMItemChangeAction(LMPage* page, int type);
    ~LMItemChangeAction() override;

    bool execute() override;
    bool unExecute() override;
    virtual bool isEmpty() const { return m_changedItems.isEmpty() && m_bpList.isEmpty(); }

    void dataClear();

    void addChangedItem(LMItem* item, unsigned int mask);
    void addChangedItems(const QVector<LMItem*>& items, unsigned int mask);
    void addAddedItem(LMItem* item);
    void addAddedItems(const QVector<LMItem*>& items);
    void addDeleteItem(LMItem* item);
    void addDeleteItems(const QVector<LMItem*>& items);
    void updateBackupItemParent(LMItem* item);

    unsigned int getItemDataMask(unsigned int id) const;
    UndoItemData* getItemData(unsigned int id) const;
    bool isShapeInBpList(unsigned int id) const;
    const QVector<UndoItemData*>& changedItems() const { return m_changedItems; }
    const QVector<UndoBpShape>& bpList() const { return m_bpList; }

private:
    void recordItem(LMItem* item, unsigned int mask);
    void recordRelated(LMItem* item);
    void restoreRecord(UndoItemData* record);
    LMObject* parentOf(const UndoBpShape& entry) const;
    void putBack(UndoBpShape& entry);
    void takeOut(UndoBpShape& entry, LMObject* object);

    QVector<UndoItemData*> m_changedItems;
    QVector<UndoBpShape> m_bpList;
};
