#include "lmimage.h"

#include "lmdocument.h"
#include "lmobjectobserver.h"
#include "lmpage.h"
#include "lmtable.h"

LMImage::LMImage()
    : LMImage(kTypeImage)
{
}

LMImage::LMImage(unsigned int type)
    : LMItem(type)
{
    setWidth(24);
    setHeight(24);
    LMOpeObject::m_format.fill.setNone();
    LMOpeObject::m_format.line.lineFill.setNone();
    LMOpeObject::m_format.shadow.m_mode = 0;
}

LMImage::~LMImage()
{
    delete m_table;
    m_table = nullptr;
    // A picture held by an undo step or the clipboard may outlive its page.
    if (m_page && LMObjectObserver::instance()->contains(m_page)) {
        m_page->m_bigImages.remove(this);
        m_page->m_loadedImages.remove(this);
    }
    if (!m_filePath.isEmpty())
        LMDocument::addTemplateFileName(m_filePath);
}

LMObject* LMImage::clone(int flags)
{
    LMImage* copy = new LMImage(m_type);
    copy->assign(*this, unsigned(flags));
    return copy;
}

void LMImage::assign(const LMObject& other, unsigned int flags)
{
    LMItem::assign(other, flags);
    const LMImage* image = other.objToImage();
    if (!image || image == this)
        return;
    m_mathMml = image->m_mathMml;
    if (image->m_table) {
        if (!m_table)
            m_table = new LMTable(this);
        m_table->assign(*image->m_table);
        m_table->setHolder(this);
    } else {
        clearTable();
    }
    m_format = image->m_format;
    m_filePath = image->m_filePath;
    m_croppingRectRatio = image->m_croppingRectRatio;
    m_croppingOriginalBitmap = image->m_croppingOriginalBitmap;
    m_croppingOriginalPath = image->m_croppingOriginalPath;
    m_croppingOriginalSize = image->m_croppingOriginalSize;
    m_duplicateNameFlag = image->m_duplicateNameFlag;
    // A picture with a file draws from it and loads its own display copy.
    if (m_filePath.isEmpty() || image->m_table) {
        m_pixmap = image->m_pixmap;
        compressImageForced();
    }
}

void LMImage::getUndoVals(UndoItemData* data)
{
    LMItem::getUndoVals(data);
}

void LMImage::setUndoVals(
    UndoItemData* data, int& intIndex, int& realIndex, int& stringIndex, int& variantIndex)
{
    LMItem::setUndoVals(data, intIndex, realIndex, stringIndex, variantIndex);
    if (!m_filePath.isEmpty())
        updatePixmap(false);
}

bool LMImage::isPurePicture() const
{
    if (objToMark())
        return false;
    return m_mathMml.isEmpty() && !isTable();
}

bool LMImage::isTable() const
{
    return m_table && m_table->rowCount() > 0 && m_table->columnCount() > 0;
}

LMTable* LMImage::getTable()
{
    if (m_table && (m_table->rowCount() < 1 || m_table->columnCount() < 1))
        clearTable();
    return m_table;
}

void LMImage::setTableData(LMTable* table)
{
    if (!table)
        return;
    if (!m_table)
        m_table = new LMTable(this);
    m_table->assign(*table);
    m_table->setHolder(this);
    setWidth(m_table->width());
    setHeight(m_table->height());
}

void LMImage::clearTable()
{
    delete m_table;
    m_table = nullptr;
}

void LMImage::clearCroppingContext()
{
    m_croppingRectRatio = QRectF(0, 0, 1, 1);
    m_croppingOriginalBitmap = QPixmap();
    m_croppingOriginalPath.clear();
    m_croppingOriginalSize = QSizeF(-1, -1);
}
