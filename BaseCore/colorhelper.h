#pragma once

#include "lmbase_global.h"

#include <QColor>

class LMBASE_EXPORT ColorHelper
{
public:
    ColorHelper() = delete;

    // How different two colours look (CIEDE2000 in CIELAB); 0 when either is
    // invalid. Alpha is ignored.
    static double colorDiff(const QColor& c1, const QColor& c2);
    // The BT.601 luma grey of the colour, alpha kept.
    static QColor toGray(const QColor& c);
};
