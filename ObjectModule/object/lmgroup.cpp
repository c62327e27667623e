#include "lmgroup.h"

LMGroup::LMGroup()
    : LMItem(kTypeClipArt)
{
}

LMObject* LMGroup::clone(int flags)
{
    LMGroup* copy = new LMGroup();
    copy->assign(*this, unsigned(flags));
    return copy;
}

void LMGroup::assign(const LMObject& other, unsigned int flags)
{
    LMItem::assign(other, flags);
    const LMGroup* group = other.objToGroup();
    if (group && group != this)
        m_svgPath = group->m_svgPath;
}
