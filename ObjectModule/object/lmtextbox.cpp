#include "lmtextbox.h"

#include "textboxtext.h"

LMTextBox::LMTextBox()
    : LMShape(kTypeTextBox)
{
    m_text = new TextBoxText(this);
}

LMObject* LMTextBox::clone(int flags)
{
    LMTextBox* copy = new LMTextBox();
    copy->assign(*this, unsigned(flags));
    return copy;
}
