#include "lmgifitem.h"

LMGifItem::LMGifItem()
    : LMImage(kTypeGifItem)
{
    m_pixFormat = QStringLiteral("gif");
}

LMObject* LMGifItem::clone(int flags)
{
    LMGifItem* copy = new LMGifItem();
    copy->assign(*this, unsigned(flags));
    return copy;
}
