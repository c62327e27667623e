#pragma once

#include "lmgraphics_global.h"
#include "vxpoint.h"

class XPath;
class vxPath;
class vxSegment;

// What a hit test looks for.
struct LMGRAPHICS_EXPORT vxHitOpt
{
    double tolerance = 0; // distance within which a point hits
    bool fill = false; // the inside of the path
    bool stroke = false; // the stroke: half the pen width round the outline, with joins and caps
    bool curves = false; // the outline itself
};

// What a hit test found. None of the pointers is owned.
class LMGRAPHICS_EXPORT vxHitResult
{
public:
    enum Type { None = 0, Stroke = 1, Fill = 2, Curves = 3 };

    qint32 type = None;
    XPath* item = nullptr; // the compound path that was hit, or the hit path's parent
    vxPath* path = nullptr; // the path that was hit
    vxSegment* segment = nullptr; // set only by the constructor
    vxPoint point; // the nearest outline point, for stroke and outline hits

    vxHitResult() = default;
    // Takes `item` from the path's parent.
    vxHitResult(int type, vxPath* path, vxSegment* segment, vxPoint point);

    bool isHit() const { return type != None; }
};
