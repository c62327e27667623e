#include "lmcallout.h"

#include "lmpage.h"

LMCallout::LMCallout()
    : LMCallout(kTypeCallout)
{
}

LMCallout::LMCallout(unsigned int type)
    : LMTSShape(type)
{
    m_shapeStyle = 301;
    m_layout = 6;
}

LMObject* LMCallout::clone(int flags)
{
    LMCallout* copy = new LMCallout(m_type);
    copy->assign(*this, unsigned(flags));
    return copy;
}

void LMCallout::assign(const LMObject& other, unsigned int flags)
{
    LMTSShape::assign(other, flags);
    const LMCallout* callout = other.objToCallout();
    if (!callout || callout == this)
        return;
    m_refLayout = callout->m_refLayout;
    m_fromLayout = callout->m_fromLayout;
    m_fromID = callout->m_fromID;
    m_isLineMode = callout->m_isLineMode;
    m_relatPosDir = callout->m_relatPosDir;
}

LMShape* LMCallout::fromShape() const
{
    if (!m_page)
        return nullptr;
    const unsigned int id = m_fromID != 0 ? m_fromID : m_superID;
    return id != 0 ? m_page->getShapeByID(id) : nullptr;
}

void LMCallout::setFromShape(LMShape* shape)
{
    m_fromID = shape ? shape->getID() : 0;
    if (LMTSShape* topic = shape ? shape->objToTSShape() : nullptr)
        m_fromLayout = topic->m_layout;
}

void LMCallout::getHandDrawnFillPath(LMPath& path)
{
    getFillPath(path);
}
