#pragma once

#include "lmconnector.h"

// A relationship line between two shapes of the page.
class LMOBJECTMODULE_EXPORT LMRelatConnector : public LMConnector
{
public:
    LMRelatConnector();

    LMRelatConnector* objToRelatConnector() override { return this; }
    const LMRelatConnector* objToRelatConnector() const override { return this; }

    LMObject* clone(int flags) override;
    void assign(const LMObject& other, unsigned int flags) override;

    void setTextAlongPathMode(unsigned int mode) { textAlongPathMode = int(mode); }
    // Called once the page is built and every end shape exists: the plain
    // line keeps its geometry; routed lines lay their route out here.
    virtual void postBuildUpdateRelation(LMShape*, bool) { }

    bool textChanged = false;
    bool ctrlPtChanged = false;
    unsigned int fromShapeID = 0;
    unsigned int toShapeID = 0;
    int textAlongPathMode = 1;
    float textPercent = 0.5f;
};

// The routed relationship line (shape style 105).
class LMOBJECTMODULE_EXPORT IntelligentConnector : public LMRelatConnector
{
public:
    IntelligentConnector();
    LMObject* clone(int flags) override;
};
