#include "lmtsconnector.h"

#include "lmpage.h"

LMTSConnector::LMTSConnector()
    : LMConnector(kTypeTSConnector)
{
}

LMObject* LMTSConnector::clone(int flags)
{
    LMTSConnector* copy = new LMTSConnector();
    copy->assign(*this, unsigned(flags));
    return copy;
}

LMShape* LMTSConnector::childShape(LMShape* parent) const
{
    if (!m_page)
        return nullptr;
    if (!parent)
        parent = superShape();
    if (!parent)
        return nullptr;
    for (unsigned int id : parent->m_subShapeIDs) {
        LMShape* child = id ? m_page->getShapeByID(id) : nullptr;
        if (child && child->m_toSuperID == m_id)
            return child;
    }
    return nullptr;
}

int LMTSConnector::indexInSuper(LMShape* parent)
{
    if (!m_page)
        return -1;
    if (!parent)
        parent = superShape();
    if (!parent)
        return -1;
    LMShape* child = childShape(parent);
    return child ? parent->m_subShapeIDs.indexOf(child->getID()) : -1;
}
