#pragma once

#include "lmobjectmodule_global.h"

#include <QString>

class LMDocument;
class LMPage;

// The base of every undo step: its type (which names it in the undo list),
// its document and its page. `execute` makes the change again, `unExecute`
// takes it back; an action that fails either is dropped by the manager.
class LMOBJECTMODULE_EXPORT LMOpeAction
{
public:
    LMOpeAction(LMDocument* document, int type);
    LMOpeAction(const LMOpeAction&) = delete;
    LMOpeAction& operator=(const LMOpeAction&) = delete;
    virtual ~LMOpeAction();

    virtual bool execute() = 0;
    virtual bool unExecute() = 0;
    virtual bool isTypingAction() const { return false; }
    virtual bool isSlideAction() const { return false; }

    int type() const { return m_type; }
    LMDocument* document() const { return m_document; }
    LMPage* page() const { return m_page; }

protected:
    QString m_name;
    int m_type;
    LMDocument* m_document;
    LMPage* m_page;
};

// An undo step bound to one page. Both directions end in `inExecute`, which
// tells the view that the page changed.
class LMOBJECTMODULE_EXPORT PageAction : public LMOpeAction
{
public:
    PageAction(LMPage* page, int type);

    bool execute() override { return inExecute(); }
    bool unExecute() override { return inExecute(); }
    virtual bool inExecute();
};
