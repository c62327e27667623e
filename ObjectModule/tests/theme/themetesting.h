#pragma once

#include "themecolor.h"

#include <QColor>

namespace themetest {

// A colour scheme with recognisable base colours: accent k (1 to 10) is
// (10 k, 20 + k, 200 - 10 k).
ThemeColor makeScheme(short id);
QColor accent(int k);

} // namespace themetest
