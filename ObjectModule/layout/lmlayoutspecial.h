#pragma once

#include "lmobjectmodule_global.h"

// The relayout entry's special layouts (free, sector, bubble, circle, slide).
class LMOBJECTMODULE_EXPORT LMLayoutSpecial
{
public:
    // True while the slide layout is active.
    static bool s_isSildeLayout;
};
