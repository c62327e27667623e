// A topic's pictures: finding, removing and unloading them, and where a
// picture that the user dragged ends up.
#include "lmitem.h"

#include "actionmanager.h"
#include "lmdocument.h"
#include "lmfloat.h"
#include "lmgroup.h"
#include "lmimage.h"
#include "lmpage.h"
#include "lmtsshape.h"
#include "lmview.h"

#include "lmversion.h"

#include <QDomDocument>
#include <QFile>

namespace {
// The image-position value of the zone of a target topic that holds
// `point`, or -1 when none does.
int dropZone(LMTSShape* target, const QRectF& r, QPointF point)
{
    const bool twoZones = target->m_layout == 30 && !target->isLayoutTop(false);
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    if (twoZones) {
        if (QRectF(x, y, 0.5 * w, h).contains(point))
            return 1;
        if (QRectF(x + 0.5 * w, y, 0.5 * w, h).contains(point))
            return 3;
        return -1;
    }
    if (QRectF(x, y, 0.3 * w, h).contains(point))
        return 1;
    if (QRectF(x + w - 0.3 * w, y, 0.3 * w, h).contains(point))
        return 3;
    if (QRectF(x + 0.3 * w, y, 0.4 * w, 0.5 * h).contains(point))
        return 0;
    if (QRectF(x + 0.3 * w, y + 0.5 * h, 0.4 * w, 0.5 * h).contains(point))
        return 2;
    return -1;
}

// A picture proper: a picture item of type 25, not a mark or an animation.
LMImage* properPicture(LMObject* object)
{
    LMImage* image = object ? object->objToImage() : nullptr;
    return image && image->type() == kTypeImage ? image : nullptr;
}

bool unload(LMImage* image, bool flag, bool force)
{
    if (image->m_filePath.isEmpty() || image->m_pixmap.isNull())
        return true;
    if (image->getTable() && !force)
        return false;
    QPixmap empty;
    image->setBitmapOnly(empty, flag);
    return true;
}
} // namespace

bool LMItem::hasPicture()
{
    for (LMObject* child : m_children) {
        LMItem* item = child ? child->objToItem() : nullptr;
        if (item && (item->isPicture() || item->isGif()))
            return true;
    }
    return false;
}

LMItem* LMItem::lastChildPicture() const
{
    for (int i = m_children.size() - 1; i >= 0; --i) {
        LMItem* item = m_children.at(i) ? m_children.at(i)->objToItem() : nullptr;
        if (item && item->isPicture())
            return item;
    }
    return nullptr;
}

void LMItem::removePictures()
{
    QVector<LMItem*> pictures;
    for (LMObject* child : m_children) {
        LMItem* item = child ? child->objToItem() : nullptr;
        if (item && item->isPicture())
            pictures.append(item);
    }
    for (LMItem* picture : pictures)
        ActionManager::addDeletedItem(picture);
}

bool LMItem::removeImageData(bool flag, bool force)
{
    if (LMImage* self = properPicture(this))
        return unload(self, flag, force);
    for (LMObject* child : m_children) {
        if (LMImage* image = properPicture(child))
            unload(image, flag, force);
    }
    return true;
}

bool LMItem::updatePixmapFromPath(bool flag)
{
    auto reload = [flag](LMImage* image) {
        if (!image->getTable() && !image->m_filePath.isEmpty())
            image->updatePixmap(flag);
    };
    if (LMImage* self = properPicture(this)) {
        reload(self);
        return true;
    }
    for (LMObject* child : m_children) {
        if (LMImage* image = properPicture(child))
            reload(image);
    }
    return true;
}

bool LMItem::changePicturePos(QPointF point, QPointF grabOffset)
{
    LMView* view = getView();
    if (!m_page || !view || !m_page->m_document)
        return false;
    LMTSShape* target = view->m_float ? view->m_float->hoverShape() : nullptr;
    LMObject* parent = m_parent;

    if (target) {
        ActionManager::addChangedItem(target, 0x2002);
        bool moved = false;
        if (parent && parent != target) {
            if (!parent->objToPage()) {
                if (LMItem* parentItem = parent->objToItem())
                    ActionManager::addChangedItem(parentItem, 0x2002);
            }
            ActionManager::addChangedItem(this, 2);
            parent->moveChildTo(this, target);
            ActionManager::updateBackupItemParent(this);
            if (LMTSShape* former = parent->objToTSShape())
                former->calcLayout();
            moved = true;
        }
        const unsigned int before = target->m_imagePos;
        const QRectF r = target->getOperateOutline(false);
        if (target->isImageBackMode()) {
            if (r.contains(point))
                target->setImagePos(4, false);
        } else {
            const int zone = dropZone(target, r, point);
            if (zone >= 0)
                target->setImagePos(unsigned(zone), false);
        }
        if (target->m_imagePos != before || moved) {
            target->calcLayout();
            m_page->m_layoutChanged = true;
            view->viewEventsProc(LMView::EventPictureMoved, LMView::kNoValue, LMView::kNoValue, false);
        }
        return true;
    }

    if (parent && !parent->objToPage()) {
        if (LMItem* parentItem = parent->objToItem())
            ActionManager::addChangedItem(parentItem, 0x2002);
        ActionManager::addChangedItem(this, 2);
        addRef();
        parent->removeChild(this, false);
        m_page->addShape(this, true);
        release();
        ActionManager::updateBackupItemParent(this);
        QPointF centre = point;
        if (!grabOffset.isNull())
            centre = QPointF(
                point.x() - grabOffset.x() + width() / 2, point.y() - grabOffset.y() + height() / 2);
        moveTo(centre);
        updateOutline(true);
        if (LMTSShape* former = parent->objToTSShape()) {
            former->calcLayout();
            m_page->m_layoutChanged = true;
        }
        return true;
    }
    return false;
}

LMItem* LMItem::fromSvgPath(LMPage* page, const QString& path, unsigned int flags, bool, QString typeName)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    file.close();
    const LMVersion version;
    if (!page)
        return nullptr;
    LMObject* object = page->createObject(typeName, true, -1);
    if (!object)
        return nullptr;
    LMGroup* group = object->objToGroup();
    if (!group) {
        object->release();
        return nullptr;
    }
    group->m_clipArtPath = path;
    if (!group->initSvg()) {
        object->release();
        return nullptr;
    }
    QDomDocument document;
    const QDomElement empty = document.createElement(QStringLiteral("Shape"));
    const unsigned int versionBits
        = unsigned(version.getMajor() * 256 + version.getMinor()) & kBuildVersionMask;
    group->build(empty, versionBits | flags | kBuildFromFragment);
    group->m_format.quickMask = 0;
    return group;
}
