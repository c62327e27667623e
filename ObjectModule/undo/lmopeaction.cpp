#include "lmopeaction.h"

#include "lmdocument.h"
#include "lmpage.h"
#include "lmview.h"

LMOpeAction::LMOpeAction(LMDocument* document, int type)
    : m_type(type)
    , m_document(document)
    , m_page(document && !document->pages().isEmpty() ? document->pages().first() : nullptr)
{
}

LMOpeAction::~LMOpeAction() = default;

PageAction::PageAction(LMPage* page, int type)
    : LMOpeAction(page ? page->m_document : nullptr, type)
{
    m_page = page;
}

bool PageAction::inExecute()
{
    LMView* view = m_document ? m_document->view() : nullptr;
    if (!view)
        return false;
    if (m_page)
        m_page->paintList.clear();
    view->viewEventsProc(LMView::EventMapChanged, LMView::kNoValue, LMView::kNoValue, false);
    return true;
}
