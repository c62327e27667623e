#include "lmtool.h"

QVector<QString> LMTool::s_localString;
