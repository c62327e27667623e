#pragma once

#include "lmgeometry_global.h"

#include <QString>
#include <QStringList>

// The one table through which font families that documents and the program
// name but this system lacks (Arial, Helvetica, Segoe UI, Microsoft YaHei
// and the other CJK families of Windows and macOS) fall back to the
// families Debian installs: Liberation Sans is metric-compatible with Arial
// and Helvetica, Noto Sans CJK covers the CJK families, DejaVu Sans stands
// in for Segoe UI.
class LMGEOMETRY_EXPORT LMFontFallback
{
public:
    LMFontFallback() = delete;

    // The family that stands in for `family`, empty when the table has
    // none. Names compare without regard to case.
    static QString substituteFor(const QString& family);

    // `family` when `installed` holds it (exact match), else its stand-in
    // when `installed` holds that, else an empty string.
    static QString installedFamily(const QString& family, const QStringList& installed);

    // Registers every stand-in with Qt's font substitution table, so that a
    // QFont of a missing family draws and measures with its stand-in.
    static void registerSubstitutions();
};
