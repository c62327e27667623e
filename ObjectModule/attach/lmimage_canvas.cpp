// The picture on the canvas: a table picture is outlined, hit and resized
// by its table (with the table's row and column bars); dragging a picture
// may attach it to a topic; find looks into a table picture's cells.
#include "lmimage.h"

#include "actionmanager.h"
#include "lmpage.h"
#include "lmtable.h"
#include "lmtext.h"
#include "tableuihandler.h"

QPointF LMImage::position() const
{
    QTransform transform = globalTransformWithoutScale();
    if (m_page && !m_page->deviceTransform.isIdentity())
        transform = transform * m_page->deviceTransform;
    return QPointF(transform.dx() / transform.m11(), transform.dy() / transform.m22());
}

QRectF LMImage::getOutline2(unsigned int flags)
{
    const QRectF r = LMItem::getOutline2(flags);
    if (!getTable())
        return r;
    const double e = m_table->getOutlineExt() + 5;
    return QRectF(r.x() - e, r.y() - e, r.width() + e + 4, r.height() + e + 4);
}

bool LMImage::isPtOnObj(QPointF point)
{
    if (!getTable())
        return LMItem::isPtOnObj(point);
    if (!m_page || isHidden(false))
        return false;
    return getOutline2(15).contains(point);
}

void LMImage::scaleOffset(double dx, double dy, unsigned int handle)
{
    if (!getTable()) {
        LMItem::scaleOffset(dx, dy, handle);
        return;
    }
    m_table->uiHandler()->adjustSize(dx, dy, handle);
    LMItem::scaleOffset(m_table->width() - width(), m_table->height() - height(), 14);
}

void LMImage::postMoveEvent(QPointF point, QPointF delta)
{
    if (!m_page)
        return;
    const QPointF tl = topLeft();
    const bool moved = changePicturePos(point, (point - delta) - tl);
    if (!moved && m_parent == m_page) {
        ActionManager::addChangedItem(this, 2);
        LMItem::postMoveEvent(point, delta);
    }
}

void LMImage::setLocked(bool locked)
{
    if (locked && isTable() && m_table->uiHandler()->isEditing())
        m_table->uiHandler()->endEdit(true);
    LMItem::setLocked(locked);
}

bool LMImage::findFromRichTexts(const QString& text, QVector<TextFindResult>& results, unsigned int flags)
{
    if (text.isEmpty() || !isTable() || !(flags & 0x40))
        return false;
    const unsigned int pageID = m_page ? m_page->getID() : 0;
    for (const QVariant& match : m_table->find(text)) {
        TextFindResult result;
        result.kind = 3;
        result.itemID = m_id;
        result.pageID = pageID;
        result.data = match;
        results.append(result);
    }
    return false;
}
