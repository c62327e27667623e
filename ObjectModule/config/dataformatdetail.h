#pragma once

#include <QString>

// Shared inside the value formatting: the typed date conversions, used by
// both the writer and the reader of typed values.
namespace dataformatdetail {

// Days since 1970 UTC written by a date picture in local time; empty for a
// value no calendar can show.
QString dateValueToString(double value, const QString& picture);
// A date text read by the picture as days since 1970 UTC; NaN when unreadable.
double dateValueFromString(const QString& text, const QString& picture);

} // namespace dataformatdetail
