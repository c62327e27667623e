#include "layoutnormal.h"

QVector<unsigned int> LayoutNormal::s_reBalanceIDs;
