#pragma once

#include "lmobjectmodule_global.h"

class LMPage;

// The model side of a canvas. The canvas widget derives from it and answers
// its host hooks; the model reaches the window only through it.
class LMOBJECTMODULE_EXPORT LMView
{
public:
    LMView() = default;
    LMView(const LMView&) = delete;
    LMView& operator=(const LMView&) = delete;
    virtual ~LMView();

    // The page the last copy to the clipboard was taken from; null when
    // nothing was copied in this run.
    static LMPage* s_copiedPage;
};
