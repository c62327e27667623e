#pragma once

#include "lmobjectmodule_global.h"

#include <QRectF>

// What a slide keeps of one shape: the topic's own collapsed flag, the
// shape's ID, its toggler ID and its outline on the slide.
struct LMSlideData
{
    quint8 toggler = 0;
    unsigned int id = 0;
    unsigned int togglerID = 0;
    QRectF outline;
};
