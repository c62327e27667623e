#include "rainbowaction.h"

#include "lmdocument.h"
#include "lmpage.h"
#include "lmshape.h"
#include "lmview.h"
#include "themeeffect.h"
#include "themerainbow.h"
#include "undoitemdata.h"

RainbowAction::RainbowAction(LMPage* page)
    : LMOpeAction(page ? page->m_document : nullptr, 61)
{
    m_page = page;
    if (page)
        m_rainbow = int(page->m_theme.m_rainbow);
}

RainbowAction::~RainbowAction()
{
    qDeleteAll(m_items);
}

void RainbowAction::addChangedItem(LMItem* item, unsigned int mask)
{
    if (!item)
        return;
    UndoItemData* record = new UndoItemData();
    record->mask = mask;
    item->getUndoVals(record);
    m_items.append(record);
}

bool RainbowAction::exchange()
{
    LMView* view = m_document ? m_document->view() : nullptr;
    if (!m_page || !view)
        return false;
    const int current = int(m_page->m_theme.m_rainbow);
    m_page->m_theme.m_rainbow = unsigned(m_rainbow);
    m_rainbow = current;
    if (ThemeEffect* effect = m_page->m_theme.effectTheme())
        effect->rainbow()->setRainbow(int(m_page->m_theme.m_rainbow));
    for (UndoItemData* record : m_items) {
        LMItem* item = m_page->getItemByID(record->id);
        if (!item)
            continue;
        m_page->updateRect(item->getOutline2(15));
        UndoItemData fresh;
        fresh.mask = record->mask;
        item->getUndoVals(&fresh);
        if (item->setUndoVals2(record)) {
            if (LMShape* shape = item->objToShape())
                shape->updateHandDrawnPic();
            *record = fresh;
        }
        m_page->updateRect(item->getOutline2(15));
    }
    view->viewEventsProc(LMView::EventBranchFormatChanged, LMView::kNoValue, LMView::kNoValue, false);
    return true;
}
