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
