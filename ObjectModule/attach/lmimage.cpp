#include "lmimage.h"

LMImage::LMImage()
    : LMImage(kTypeImage)
{
}

LMImage::LMImage(unsigned int type)
    : LMItem(type)
{
}

LMImage::~LMImage() = default;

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
    m_imagePath = image->m_imagePath;
    m_pixFormat = image->m_pixFormat;
    m_bitmap = image->m_bitmap;
}

void LMImage::setBitmap(QPixmap& pixmap, const QString& suffix, const QString& path, bool)
{
    m_bitmap = pixmap;
    if (!suffix.isEmpty())
        m_pixFormat = suffix.toLower();
    if (!path.isEmpty())
        m_imagePath = path;
}

void LMImage::setBitmapOnly(QPixmap& pixmap, bool)
{
    m_bitmap = pixmap;
}

void LMImage::updatePixmap(bool)
{
    if (m_imagePath.isEmpty())
        return;
    QPixmap pixmap;
    if (pixmap.load(m_imagePath))
        m_bitmap = pixmap;
}
