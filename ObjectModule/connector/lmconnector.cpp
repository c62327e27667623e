#include "lmconnector.h"

#include "undoitemdata.h"

LMConnector::LMConnector()
    : LMConnector(kTypeConnector)
{
}

LMConnector::LMConnector(unsigned int type)
    : LMShape(type)
{
    m_format.line.cap = 0x20;
}

LMObject* LMConnector::clone(int flags)
{
    LMConnector* copy = new LMConnector(m_type);
    copy->assign(*this, unsigned(flags));
    return copy;
}

void LMConnector::assign(const LMObject& other, unsigned int flags)
{
    LMShape::assign(other, flags);
    const LMConnector* connector = other.objToConnector();
    if (!connector || connector == this)
        return;
    beginPt = connector->beginPt;
    endPt = connector->endPt;
}

void LMConnector::updateBeginEndPt(LMShape*, bool, bool) { }

void LMConnector::getUndoVals(UndoItemData* data)
{
    if (!data)
        return;
    LMShape::getUndoVals(data);
    if (data->mask & kUndoGeometry)
        data->reals << beginPt.x() << beginPt.y() << endPt.x() << endPt.y();
}

void LMConnector::setUndoVals(
    UndoItemData* data, int& intIndex, int& realIndex, int& stringIndex, int& variantIndex)
{
    if (!data)
        return;
    LMShape::setUndoVals(data, intIndex, realIndex, stringIndex, variantIndex);
    if (data->isDamaged() || !(data->mask & kUndoGeometry) || !data->needReals(realIndex, 4))
        return;
    const double bx = data->takeReal(realIndex);
    const double by = data->takeReal(realIndex);
    const double ex = data->takeReal(realIndex);
    const double ey = data->takeReal(realIndex);
    beginPt = QPointF(bx, by);
    endPt = QPointF(ex, ey);
}
