#include "lmitemchangeaction.h"

#include "lmboundary.h"
#include "lmcallout.h"
#include "lmdocument.h"
#include "lmmultisel.h"
#include "lmpage.h"
#include "lmrelatconnector.h"
#include "lmtsshape.h"
#include "lmview.h"
#include "undoitemdata.h"

LMItemChangeAction::LMItemChangeAction(LMPage* page, int type)
    : PageAction(page, type)
{
}

LMItemChangeAction::~LMItemChangeAction()
{
    dataClear();
}

void LMItemChangeAction::dataClear()
{
    qDeleteAll(m_changedItems);
    m_changedItems.clear();
    const QVector<UndoBpShape> entries = m_bpList;
    m_bpList.clear();
    for (const UndoBpShape& entry : entries) {
        if (entry.item)
            entry.item->release();
    }
}

unsigned int LMItemChangeAction::getItemDataMask(unsigned int id) const
{
    unsigned int mask = 0;
    for (const UndoItemData* record : m_changedItems) {
        if (record->id == id)
            mask |= record->mask;
    }
    return mask;
}

UndoItemData* LMItemChangeAction::getItemData(unsigned int id) const
{
    for (int i = m_changedItems.size() - 1; i >= 0; --i) {
        if (m_changedItems.at(i)->id == id)
            return m_changedItems.at(i);
    }
    return nullptr;
}

bool LMItemChangeAction::isShapeInBpList(unsigned int id) const
{
    for (const UndoBpShape& entry : m_bpList) {
        if (entry.id == id)
            return true;
    }
    return false;
}

void LMItemChangeAction::recordItem(LMItem* item, unsigned int mask)
{
    UndoItemData* record = new UndoItemData();
    record->mask = mask;
    item->getUndoVals(record);
    m_changedItems.append(record);
}

void LMItemChangeAction::recordRelated(LMItem* item)
{
    if (item && !(getItemDataMask(item->getID()) & kUndoType))
        recordItem(item, kUndoType);
}

void LMItemChangeAction::addChangedItem(LMItem* item, unsigned int mask)
{
    if (!item)
        return;
    QVector<LMItem*> items;
    if (item->objToMultiSel())
        item->getObjectVector(items, false);
    else
        items.append(item);
    addChangedItems(items, mask);
}

void LMItemChangeAction::addChangedItems(const QVector<LMItem*>& items, unsigned int mask)
{
    for (LMItem* item : items) {
        if (!item)
            continue;
        const unsigned int id = item->getID();
        if (!(mask & 0x1000000) && isShapeInBpList(id))
            continue;
        if (!(mask & ~getItemDataMask(id)))
            continue;
        recordItem(item, mask);
    }
}

void LMItemChangeAction::addAddedItem(LMItem* item)
{
    QVector<LMItem*> items;
    if (item)
        items.append(item);
    addAddedItems(items);
}

void LMItemChangeAction::addAddedItems(const QVector<LMItem*>& items)
{
    if (!m_document || !m_page || items.isEmpty())
        return;
    bool allMarks = true;
    unsigned int parentTopic = 0;
    for (LMItem* item : items) {
        if (!item)
            continue;
        for (int i = 0; i < m_changedItems.size(); ++i) {
            if (m_changedItems.at(i)->id == item->getID()) {
                delete m_changedItems.takeAt(i);
                break;
            }
        }
        if (isShapeInBpList(item->getID()))
            continue;
        if (!item->parent())
            m_page->addShape(item, true);
        if (item->type() != kTypeMark)
            allMarks = false;
        UndoBpShape entry;
        entry.kind = UndoBpShape::Added;
        entry.parentId = item->parent() ? item->parent()->getID() : 0;
        const LMObject* previous = item->getPrev();
        entry.prevId = previous ? previous->getID() : 0;
        entry.id = item->getID();
        m_bpList.append(entry);
        if (LMTSShape* topic = item->objToTSShape())
            parentTopic = topic->m_superID;
    }
    LMView* view = m_document->view();
    if (view && !allMarks)
        view->viewEventsProc(LMView::EventItemsAdded, int(parentTopic), LMView::kNoValue, false);
}

void LMItemChangeAction::addDeleteItem(LMItem* item)
{
    if (!item)
        return;
    addDeleteItems(QVector<LMItem*>() << item);
}

void LMItemChangeAction::addDeleteItems(const QVector<LMItem*>& items)
{
    LMView* view = m_document ? m_document->view() : nullptr;
    if (items.isEmpty() || !view)
        return;
    const int first = m_bpList.size();
    QVector<LMItem*> deleted;
    for (LMItem* item : items) {
        if (!item || isShapeInBpList(item->getID()))
            continue;
        UndoBpShape entry;
        entry.kind = UndoBpShape::Deleted;
        entry.parentId = item->parent() ? item->parent()->getID() : 0;
        entry.id = item->getID();
        entry.item = item;
        m_bpList.append(entry);
        deleted.append(item);
        item->removeImageData(true, true);
    }

    // The objects that refer to a deleted shape forget it, each recorded
    // before it changes.
    for (LMItem* item : deleted) {
        LMShape* shape = item->objToShape();
        if (!shape)
            continue;
        if (shape->m_superID != 0) {
            if (LMShape* superior = shape->superShape()) {
                if (!isShapeInBpList(superior->getID())) {
                    recordRelated(superior);
                    superior->removeSubShape(shape);
                }
            }
        }
        if (LMTSShape* topic = shape->objToTSShape()) {
            if (topic->m_boundaryId != 0) {
                QVector<LMBoundary*> boundaries;
                topic->allBoundaries(boundaries);
                for (LMBoundary* boundary : boundaries) {
                    recordRelated(boundary);
                    boundary->removeShape(topic, false);
                }
            }
            topic->m_slideIds.clear();
        }
        if (LMRelatConnector* line = shape->objToRelatConnector()) {
            LMShape* to = m_page ? m_page->getShapeByID(line->toShapeID) : nullptr;
            if (to && !isShapeInBpList(to->getID())) {
                recordRelated(to);
                to->removeRelatFrom(line->getID());
            }
            LMShape* from = m_page ? m_page->getShapeByID(line->fromShapeID) : nullptr;
            if (from && !isShapeInBpList(from->getID())) {
                recordRelated(from);
                from->removeRelatTo(line->getID());
            }
        }
        if (LMCallout* callout = shape->objToCallout()) {
            LMShape* host = callout->fromShape();
            LMTSShape* hostTopic = host ? host->objToTSShape() : nullptr;
            if (hostTopic && !isShapeInBpList(hostTopic->getID())) {
                recordRelated(hostTopic);
                hostTopic->m_calloutIds.removeAll(callout->getID());
            }
        }
        if (LMBoundary* boundary = shape->objToBoundary()) {
            for (unsigned int id : boundary->m_shapeIDs) {
                LMTSShape* member = m_page ? m_page->getTSShapeByID(id) : nullptr;
                if (member && !isShapeInBpList(id) && member->m_boundaryId == boundary->getID())
                    member->m_boundaryId = 0;
            }
        }
    }

    bool removed = false;
    for (int i = first; i < m_bpList.size(); ++i) {
        UndoBpShape& entry = m_bpList[i];
        LMObject* object = entry.item;
        const LMObject* previous = object->getPrev();
        entry.prevId = previous ? previous->getID() : 0;
        if (LMObject* parent = object->parent()) {
            object->addRef();
            parent->removeChild(object, false);
            removed = true;
        }
    }
    if (removed)
        view->viewEventsProc(LMView::EventItemsDeleted, LMView::kNoValue, LMView::kNoValue, false);
}

void LMItemChangeAction::updateBackupItemParent(LMItem* item)
{
    if (!item)
        return;
    for (UndoBpShape& entry : m_bpList) {
        if (entry.id != item->getID())
            continue;
        entry.parentId = item->parent() ? item->parent()->getID() : 0;
        const LMObject* previous = item->getPrev();
        entry.prevId = previous ? previous->getID() : 0;
        return;
    }
}

// ---------------------------------------------------------------------------
// Undo and redo

LMObject* LMItemChangeAction::parentOf(const UndoBpShape& entry) const
{
    if (!m_page)
        return nullptr;
    // A page that was never given an ID records its children under 0.
    if (entry.parentId == m_page->getID())
        return m_page;
    return entry.parentId != 0 ? m_page->getObjectByID(entry.parentId) : nullptr;
}

void LMItemChangeAction::putBack(UndoBpShape& entry)
{
    LMObject* parent = parentOf(entry);
    if (!parent || !entry.item)
        return;
    LMObject* after = entry.prevId != 0 ? parent->childByID(entry.prevId, false) : nullptr;
    if (after == parent)
        after = nullptr;
    LMObject* object = entry.item;
    parent->addChild(object, after, true);
    if (LMItem* item = object->objToItem()) {
        item->updatePixmapFromPath(true);
        item->changeDependents(true);
    }
    object->release();
    entry.item = nullptr;
}

void LMItemChangeAction::takeOut(UndoBpShape& entry, LMObject* object)
{
    LMObject* parent = object->parent();
    if (!parent)
        return;
    if (LMItem* item = object->objToItem())
        item->changeDependents(false);
    object->addRef();
    parent->removeChild(object, false);
    entry.item = object;
    if (LMItem* item = object->objToItem())
        item->removeImageData(true, true);
}

void LMItemChangeAction::restoreRecord(UndoItemData* record)
{
    LMItem* item = m_page ? m_page->getItemByID(record->id) : nullptr;
    if (!item)
        return;
    m_page->updateRect(item->getOutline2(15));
    UndoItemData fresh;
    fresh.mask = record->mask;
    item->getUndoVals(&fresh);
    if (item->setUndoVals2(record))
        *record = fresh;
    m_page->updateRect(item->getOutline2(15));
}

bool LMItemChangeAction::unExecute()
{
    LMView* view = m_document ? m_document->view() : nullptr;
    if (!m_page || !view)
        return false;
    bool structure = false;
    for (int i = m_bpList.size() - 1; i >= 0; --i) {
        UndoBpShape& entry = m_bpList[i];
        if (entry.kind != UndoBpShape::Added)
            continue;
        LMItem* item = m_page->getItemByID(entry.id);
        if (item && parentOf(entry)) {
            if (LMTSShape* topic = item->objToTSShape())
                topic->m_slideIds.clear();
            takeOut(entry, item);
            structure = true;
        }
    }
    for (int i = m_bpList.size() - 1; i >= 0; --i) {
        UndoBpShape& entry = m_bpList[i];
        if (entry.kind == UndoBpShape::Deleted && entry.item && parentOf(entry)) {
            putBack(entry);
            structure = true;
        }
    }
    for (int i = m_changedItems.size() - 1; i >= 0; --i)
        restoreRecord(m_changedItems.at(i));
    view->viewEventsProc(LMView::EventUndoRestored, LMView::kNoValue, LMView::kNoValue, false);
    if (structure)
        view->viewEventsProc(LMView::EventStructureChanged, LMView::kNoValue, LMView::kNoValue, false);
    return inExecute();
}

bool LMItemChangeAction::execute()
{
    LMView* view = m_document ? m_document->view() : nullptr;
    if (!m_page || !view)
        return false;
    bool structure = false;
    for (UndoItemData* record : m_changedItems)
        restoreRecord(record);
    for (int i = m_bpList.size() - 1; i >= 0; --i) {
        UndoBpShape& entry = m_bpList[i];
        if (entry.kind != UndoBpShape::Deleted)
            continue;
        LMItem* item = m_page->getItemByID(entry.id);
        if (item && parentOf(entry)) {
            takeOut(entry, item);
            structure = true;
        }
    }
    for (UndoBpShape& entry : m_bpList) {
        if (entry.kind == UndoBpShape::Added && entry.item && parentOf(entry)) {
            putBack(entry);
            structure = true;
        }
    }
    view->viewEventsProc(LMView::EventUndoRestored, LMView::kNoValue, LMView::kNoValue, false);
    if (structure)
        view->viewEventsProc(LMView::EventStructureChanged, LMView::kNoValue, LMView::kNoValue, false);
    return inExecute();
}
