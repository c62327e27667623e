#include "kiwiadapter.h"

bool KiwiAdapter::s_isParsing = false;
