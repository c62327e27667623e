#pragma once

#include "lmtext.h"

// The text of a text box.
class LMOBJECTMODULE_EXPORT TextBoxText : public LMText
{
public:
    explicit TextBoxText(LMItem* owner)
        : LMText(owner)
    {
    }
    TextBoxText(LMText* source, LMItem* owner)
        : LMText(source, owner)
    {
    }
};
