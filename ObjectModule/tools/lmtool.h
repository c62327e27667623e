#pragma once

#include "lmobjectmodule_global.h"

#include <QString>
#include <QVector>

// The canvas tools. The localised texts shared by the model and the program
// live here: the program fills them once at start-up (0 "Page", 1 "Main
// Idea", 2 "Main Topic", 3 "Subtopic", 4 "Floating Topic", 5 "Summary",
// 6 "Topic", 7 "Label", 8 "Callout", then further texts).
class LMOBJECTMODULE_EXPORT LMTool
{
public:
    static QVector<QString> s_localString;
};
