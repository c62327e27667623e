#pragma once

#include "themecolor.h"

#include "lmshapeformat.h"

#include <QColor>
#include <QString>

namespace themetest {

// A colour scheme with recognisable base colours: accent k (1 to 10) is
// (10 k, 20 + k, 200 - 10 k).
ThemeColor makeScheme(short id);
QColor accent(int k);
// A shape format whose fill, line and shadow are plain colours without a
// theme index: fill (1, 2, 3), line (4, 5, 6), shadow (7, 8, 9).
LMShapeFormat plainFormat();
// A colour on base colour `index` - 1 of the scheme.
LMColor themeColour(const ThemeColor& scheme, int index);

// A fresh folder for files a test writes; removed with the process.
QString tempFolder();
// The theme fixtures beside the tests.
QString dataPath(const QString& name);

// Empties the program's theme manager and forgets that it was loaded, so a
// case starts from nothing and leaves nothing behind.
void resetManager();
// Writes `xml` to `folder`/`name`, making the folder.
void writeData(const QString& folder, const QString& name, const QByteArray& xml);

} // namespace themetest
