#pragma once

#include "lmshape.h"

// A free text box on the page (type 43). Its text is a TextBoxText.
class LMOBJECTMODULE_EXPORT LMTextBox : public LMShape
{
public:
    LMTextBox();

    LMTextBox* objToTextBox() override { return this; }
    const LMTextBox* objToTextBox() const override { return this; }

    LMObject* clone(int flags) override;
};
