#pragma once

#include "lmobjectmodule_global.h"

#include <QList>
#include <QVector>

class LMDocument;
class LMItem;
class LMItemChangeAction;
class LMOpeAction;
class LMPage;
class RainbowAction;

// The undo and redo lists of one document, and the one pending step of the
// whole program into which an edit command records its changes between
// `preUndoAction` and `addUndoAction()`.
class LMOBJECTMODULE_EXPORT ActionManager
{
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    virtual ~ActionManager();

    // Adds a finished step; the oldest step goes when the list is longer
    // than the setting "UndoLevel".
    void addUndoAction(LMOpeAction* action, bool clearRedo);
    bool undo(int steps);
    bool redo(int steps);
    static void emptyActionStack(QList<LMOpeAction*>& list);
    void clearLists();
    const QList<LMOpeAction*>& undoList() const { return m_undoList; }
    const QList<LMOpeAction*>& redoList() const { return m_redoList; }

    // The pending step.
    static void preUndoAction(LMPage* page, int type);
    static void addUndoAction();
    static void clearUndoAction();
    static LMItemChangeAction* pendingAction() { return s_pending; }

    // Forwarders to the pending step; without one they do nothing.
    static void addChangedItem(LMItem* item, unsigned int mask);
    static void addChangedItems(const QVector<LMItem*>& items, unsigned int mask);
    static void addAddedItem(LMItem* item);
    static void addDeletedItem(LMItem* item);
    static void addDeletedItems(const QVector<LMItem*>& items);
    static void updateBackupItemParent(LMItem* item);

    static int getUndoLevel();

    // The rainbow step being recorded by the view's rainbow command.
    static RainbowAction* s_rainbowAction;
    static bool s_isUndoRedo;

    LMDocument* m_document = nullptr;

private:
    QList<LMOpeAction*> m_undoList;
    QList<LMOpeAction*> m_redoList;

    static LMItemChangeAction* s_pending;
};
