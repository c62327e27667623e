#include "lmlayoutspecial.h"

bool LMLayoutSpecial::s_isSildeLayout = false;
