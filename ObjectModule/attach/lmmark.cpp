#include "lmmark.h"

LMMark::LMMark()
    : LMImage(kTypeMark)
{
}

LMObject* LMMark::clone(int flags)
{
    LMMark* copy = new LMMark();
    copy->assign(*this, unsigned(flags));
    copy->m_isTextGroup = m_isTextGroup;
    return copy;
}
