#pragma once

#include "lmgraphics_global.h"

#include <QVector>

// One y-monotone cubic piece of an outline, the unit of the winding
// computation. Pieces are built anew for every query; whoever asks for
// them owns them and deletes them (qDeleteAll).
struct LMGRAPHICS_EXPORT vxMono
{
    // x0 y0 x1 y1 x2 y2 x3 y3, absolute, as vxCurve::getValues lays them out.
    QVector<double> values;
    // +1 running downwards (y0 <= y3), -1 upwards, 0 when it counts as
    // horizontal (chord slope below 2e-7).
    int winding = 0;
    // Only on the first piece of each path's list: the last piece of that
    // path that is not horizontal (null when there is none).
    vxMono* link = nullptr;
};

// The winding of a point with respect to an outline, and whether the point
// separates an inside region from an outside one (exactly one of the two
// side counts used is zero).
struct LMGRAPHICS_EXPORT vxWinding
{
    int winding = 0;
    bool contour = false;
};
