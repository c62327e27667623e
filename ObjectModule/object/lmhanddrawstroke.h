#pragma once

#include "lmshape.h"

// A pen stroke drawn on the page (type 41).
class LMOBJECTMODULE_EXPORT LMHandDrawStroke : public LMShape
{
public:
    LMHandDrawStroke();

    LMHandDrawStroke* objToHandDrawStroke() override { return this; }
    const LMHandDrawStroke* objToHandDrawStroke() const override { return this; }

    LMObject* clone(int flags) override;
};
