#pragma once

#include "lmconnector.h"

// The branch between a topic and its parent: its parent ID is the topic it
// leaves, and the child topic holds its ID as the connector to its parent.
class LMOBJECTMODULE_EXPORT LMTSConnector : public LMConnector
{
public:
    LMTSConnector();

    LMTSConnector* objToTSConnector() override { return this; }
    const LMTSConnector* objToTSConnector() const override { return this; }

    LMObject* clone(int flags) override;
    // The position of the child this connector joins in its parent's list.
    int indexInSuper(LMShape* parent) override;
    // The topic this connector joins to its parent.
    LMShape* childShape(LMShape* parent) const;

    // The branch's thickness ("Thickness"), set from the parent topic's
    // branch format.
    float m_thickness = 0;
};
