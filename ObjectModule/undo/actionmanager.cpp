#include "actionmanager.h"

#include "lmdocument.h"
#include "lmitemchangeaction.h"
#include "lmview.h"
#include "rainbowaction.h"

RainbowAction* ActionManager::s_rainbowAction = nullptr;
bool ActionManager::s_isUndoRedo = false;
LMItemChangeAction* ActionManager::s_pending = nullptr;

ActionManager::~ActionManager()
{
    clearLists();
}

void ActionManager::clearLists()
{
    emptyActionStack(m_undoList);
    emptyActionStack(m_redoList);
}

void ActionManager::emptyActionStack(QList<LMOpeAction*>& list)
{
    const QList<LMOpeAction*> actions = list;
    list.clear();
    qDeleteAll(actions);
}

int ActionManager::getUndoLevel()
{
    return LMDocument::s_config.m_undoLevel;
}

void ActionManager::addUndoAction(LMOpeAction* action, bool clearRedo)
{
    if (!action)
        return;
    if (clearRedo)
        emptyActionStack(m_redoList);
    m_undoList.append(action);
    const int level = std::max(getUndoLevel(), 0);
    if (m_undoList.size() > level)
        delete m_undoList.takeFirst();
    if (m_document) {
        if (LMView* view = m_document->view())
            view->viewEventsProc(LMView::EventUndoChanged, clearRedo ? LMView::kNoValue : 0,
                action->isSlideAction() ? 1 : 0, false);
        m_document->m_modified = true;
    }
}

bool ActionManager::undo(int steps)
{
    if (!m_document || !m_document->view())
        return false;
    s_isUndoRedo = true;
    for (int i = 0; i < steps && !m_undoList.isEmpty(); ++i) {
        LMOpeAction* action = m_undoList.takeLast();
        if (action->unExecute())
            m_redoList.append(action);
        else
            delete action;
    }
    s_isUndoRedo = false;
    m_document->view()->viewInvalidate();
    return true;
}

bool ActionManager::redo(int steps)
{
    if (!m_document || !m_document->view())
        return false;
    s_isUndoRedo = true;
    for (int i = 0; i < steps && !m_redoList.isEmpty(); ++i) {
        LMOpeAction* action = m_redoList.takeLast();
        if (action->execute())
            addUndoAction(action, false);
        else
            delete action;
    }
    s_isUndoRedo = false;
    m_document->view()->viewInvalidate();
    return true;
}

void ActionManager::preUndoAction(LMPage* page, int type)
{
    if (s_pending || !page || type < 0)
        return;
    s_pending = new LMItemChangeAction(page, type);
}

void ActionManager::addUndoAction()
{
    LMItemChangeAction* step = s_pending;
    s_pending = nullptr;
    if (!step)
        return;
    if (step->isEmpty() || !step->document()) {
        delete step;
        return;
    }
    step->document()->m_actionManager.addUndoAction(step, true);
}

void ActionManager::clearUndoAction()
{
    delete s_pending;
    s_pending = nullptr;
}

void ActionManager::addChangedItem(LMItem* item, unsigned int mask)
{
    if (s_pending)
        s_pending->addChangedItem(item, mask);
}

void ActionManager::addChangedItems(const QVector<LMItem*>& items, unsigned int mask)
{
    if (s_pending)
        s_pending->addChangedItems(items, mask);
}

void ActionManager::addAddedItem(LMItem* item)
{
    if (s_pending)
        s_pending->addAddedItem(item);
}

void ActionManager::addDeletedItem(LMItem* item)
{
    if (s_pending)
        s_pending->addDeleteItem(item);
}

void ActionManager::addDeletedItems(const QVector<LMItem*>& items)
{
    if (s_pending)
        s_pending->addDeleteItems(items);
}

void ActionManager::updateBackupItemParent(LMItem* item)
{
    if (s_pending)
        s_pending->updateBackupItemParent(item);
}
