#include "lmrelatconnector.h"

LMRelatConnector::LMRelatConnector()
    : LMConnector(kTypeRelatConnector)
{
    m_shapeStyle = 101;
}

LMObject* LMRelatConnector::clone(int flags)
{
    LMRelatConnector* copy = new LMRelatConnector();
    copy->assign(*this, unsigned(flags));
    return copy;
}

void LMRelatConnector::assign(const LMObject& other, unsigned int flags)
{
    LMConnector::assign(other, flags);
    const LMRelatConnector* line = other.objToRelatConnector();
    if (!line || line == this)
        return;
    textChanged = line->textChanged;
    ctrlPtChanged = line->ctrlPtChanged;
    fromShapeID = line->fromShapeID;
    toShapeID = line->toShapeID;
    textAlongPathMode = line->textAlongPathMode;
    textPercent = line->textPercent;
}

IntelligentConnector::IntelligentConnector()
{
    m_shapeStyle = 105;
}

LMObject* IntelligentConnector::clone(int flags)
{
    IntelligentConnector* copy = new IntelligentConnector();
    copy->assign(*this, unsigned(flags));
    return copy;
}
