#pragma once

#include "lmbase_global.h"

#include <ostream>

// The CIEDE2000 colour difference (CIE 142-2001, weights 1, 1, 1).
namespace CIEDE2000 {

struct LAB
{
    double l;
    double a;
    double b;
};

LMBASE_EXPORT double CIEDE2000(const LAB& lab1, const LAB& lab2);

} // namespace CIEDE2000

LMBASE_EXPORT std::ostream& operator<<(std::ostream& s, const CIEDE2000::LAB& labColor);
