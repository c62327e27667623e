#pragma once

#include "lmgraphics_global.h"

#include <functional>

class vxCurveLocation;

// The settings of one curve-against-curve intersection search.
struct LMGRAPHICS_EXPORT opParam
{
    // Curve 2 is the curve before curve 1 on one path: curve 1's start and
    // curve 2's end are one joint, not a meeting place. In the search of a
    // single curve against itself: the curve's start and end coincide.
    bool excludeStart = false;
    // Curve 2 is the curve after curve 1: curve 1's end and curve 2's start
    // are one joint.
    bool excludeEnd = false;
    // The two values arrays are the parts of one curve before and after
    // splitTime; times found on them are mapped back onto the whole curve.
    bool renormalize = false;
    double splitTime = 0;
    // Asked for every new location before it is listed; empty accepts all.
    std::function<bool(vxCurveLocation*)> include;
};
