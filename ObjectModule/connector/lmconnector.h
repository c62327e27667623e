#pragma once

#include "lmshape.h"

#include <QPointF>

// The base of the line objects of a page: plain connectors, the branch
// connector between a topic and its parent, and relationship lines. Adds a
// begin and an end point in page coordinates.
class LMOBJECTMODULE_EXPORT LMConnector : public LMShape
{
public:
    LMConnector();
    explicit LMConnector(unsigned int type);

    LMConnector* objToConnector() override { return this; }
    const LMConnector* objToConnector() const override { return this; }

    LMObject* clone(int flags) override;
    void assign(const LMObject& other, unsigned int flags) override;
    void getUndoVals(UndoItemData* data) override;
    void setUndoVals(
        UndoItemData* data, int& intIndex, int& realIndex, int& stringIndex, int& variantIndex) override;
    bool isCanAddTopic() override { return false; }
    bool canMove() const override { return false; }

    // Moves the end of the line that meets `shape` to the shape's position;
    // the plain connector keeps its ends.
    virtual void updateBeginEndPt(LMShape* shape, bool isBegin, bool flag);

    QPointF beginPt;
    QPointF endPt;
};
