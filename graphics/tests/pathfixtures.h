#pragma once

#include "vxcurve.h"
#include "vxpath.h"
#include "vxsegment.h"

#include <QVector>

#include <initializer_list>
#include <memory>

namespace graphics_test {

// A path held by one reference, released when the holder goes.
struct PathDeleter
{
    void operator()(vxPath* p) const { p->release(); }
};
using PathPtr = std::unique_ptr<vxPath, PathDeleter>;

inline PathPtr makePath(std::initializer_list<vxPoint> points, bool closed = false)
{
    PathPtr path(new vxPath(nullptr, closed));
    path->addRef();
    for (const vxPoint& p : points)
        path->addSegment(new vxSegment(p.x, p.y));
    return path;
}

inline QVector<double> linearValues()
{
    // Handles at the thirds: time is proportional to length.
    return { 0, 0, 10.0 / 3, 0, 20.0 / 3, 0, 10, 0 };
}

inline QVector<double> straightValues()
{
    // Straight, but not linear: both handles zero.
    return { 0, 0, 0, 0, 10, 0, 10, 0 };
}

} // namespace graphics_test
