#pragma once

#include "lmfloat.h"

#include <QList>

// One slide of a slide show: the controls the slide page shows over its
// topics.
class LMOBJECTMODULE_EXPORT LMSlidePage
{
public:
    QList<LMFloatButton> toggleButtons;
    QList<LMFloatNote> noteTips;
};
