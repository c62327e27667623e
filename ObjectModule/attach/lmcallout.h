#pragma once

#include "lmtsshape.h"

// A topic that hangs off another object and points at it: a topic callout
// (its host in m_fromID, parent ID 0) or the title box of a boundary (the
// boundary both host and parent).
class LMOBJECTMODULE_EXPORT LMCallout : public LMTSShape
{
public:
    LMCallout();
    explicit LMCallout(unsigned int type);

    LMCallout* objToCallout() override { return this; }
    const LMCallout* objToCallout() const override { return this; }

    LMObject* clone(int flags) override;
    void assign(const LMObject& other, unsigned int flags) override;

    // The source path of the callout's hand-drawn fill: its fill outline.
    void getHandDrawnFillPath(LMPath& path);

    // The shape the callout points at: its host, else its parent.
    LMShape* fromShape() const;
    void setFromShape(LMShape* shape);

    bool m_isNotMove = false;
    unsigned int m_refLayout = 0;
    unsigned int m_fromLayout = 0;
    unsigned int m_fromID = 0;
    bool m_isLineMode = false;
    unsigned int m_relatPosDir = 2;
};
