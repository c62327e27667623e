#include "lmhanddrawstroke.h"

LMHandDrawStroke::LMHandDrawStroke()
    : LMShape(kTypeHandDrawStroke)
{
}

LMObject* LMHandDrawStroke::clone(int flags)
{
    LMHandDrawStroke* copy = new LMHandDrawStroke();
    copy->assign(*this, unsigned(flags));
    return copy;
}
