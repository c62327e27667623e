#pragma once

// Library-internal steps of the path geometry and the compound-path
// booleans, shared between the files that implement them.

#include "vxmono.h"
#include "vxpoint.h"

#include <QList>
#include <QVector>

#include <functional>

class XPath;
class vxCurve;
class vxCurveLocation;
class vxPath;

namespace xpath_detail {

// The point at time t of the cubic with the eight values v (x0 y0 ... x3
// y3); handles within a rounding error of their anchor count as none.
vxPoint cubicPoint(const double* v, double t);

// The location on the curves nearest to the point (to be released), or
// null when there are none.
vxCurveLocation* nearestLocationOn(const QList<vxCurve*>& curves, const vxPoint& point);

// The winding numbers of the two regions that meet at a point on an
// outline. For a steep outline (flat false) these are the regions to the
// left and to the right of the point (smaller and larger x), for a flat one
// those above and below it (smaller and larger y). Curves that pass through
// the point itself count for neither side, so a stack of coincident curves
// is seen from outside.
struct SideWindings
{
    int low = 0;
    int high = 0;
};
SideWindings sideWindings(const vxPoint& point, const QList<vxMono*>& pieces, bool flat);

// Which of the two regions beside a point on an outline are covered, for
// the point and flat as sideWindings takes them.
using Coverage = std::function<void(const vxPoint& point, bool flat, bool& low, bool& high)>;

// The outline of the area that closed paths, already divided at every
// place where they cross or overlap each other or themselves, cover: only
// the stretches with the covered area on one side are kept, one of each
// stack of coincident stretches, each turned to run clockwise around the
// area, and they are joined into closed paths that do not cross. The paths
// are new, with count 0.
QVector<vxPath*> traceCoveredOutline(const QVector<vxPath*>& children, const Coverage& covered);

// Coordinates beyond this magnitude are refused by the intersection and
// boolean operations: their products overflow and their tolerances mean
// nothing, and no document places a point there.
constexpr double kMaxCoordinate = 1e15;

// Whether any anchor or handle of the path is not finite or lies beyond
// kMaxCoordinate; a null path has none.
bool hasUnusableCoordinates(const XPath* path);

// Whether divided closed paths meet in a way that tracing along the paths
// cannot follow: stretches that run along each other, or more than two
// curves through one meeting place.
bool meetAmbiguously(const QVector<vxPath*>& children);

} // namespace xpath_detail
