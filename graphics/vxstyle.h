#pragma once

#include "lmgraphics_global.h"

// Stroke and fill style of the bounds and containment queries.
enum vxCap { vxCapButt = 0, vxCapSquare = 1, vxCapRound = 2 };
enum vxJoin { vxJoinBevel = 0, vxJoinMiter = 1, vxJoinRound = 2 };

struct LMGRAPHICS_EXPORT vxStyle
{
    bool hasStroke = true;
    bool evenOdd = true;
    double strokeWidth = 1;
    qint32 cap = vxCapButt;
    qint32 join = vxJoinBevel;
    double miterLimit = 10; // a multiple of half the pen width
};

// What a bounds query covers: anchors and handle tips, and/or the stroke.
struct LMGRAPHICS_EXPORT vxBoundOpt
{
    bool handle = false;
    bool stroke = false;
};
