#pragma once

#include "lmimage.h"

// An animated picture (type 42).
class LMOBJECTMODULE_EXPORT LMGifItem : public LMImage
{
public:
    LMGifItem();

    LMGifItem* objToGifItem() override { return this; }
    const LMGifItem* objToGifItem() const override { return this; }

    LMObject* clone(int flags) override;
};
