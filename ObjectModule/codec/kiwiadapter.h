#pragma once

#include "lmobjectmodule_global.h"

// The bridge between the model and the binary page codec.
class LMOBJECTMODULE_EXPORT KiwiAdapter
{
public:
    // True while a binary page file is being read.
    static bool s_isParsing;
};
