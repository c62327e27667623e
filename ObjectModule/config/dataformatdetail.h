#pragma once

#include "lmobjectmodule_global.h"

#include <QString>

class QDomDocument;

// Shared inside the value formatting: the typed date conversions, used by
// both the writer and the reader of typed values.
namespace dataformatdetail {

// Days since 1970 UTC written by a date picture in local time; empty for a
// value no calendar can show.
QString dateValueToString(double value, const QString& picture);
// A date text read by the picture as days since 1970 UTC; NaN when unreadable.
double dateValueFromString(const QString& text, const QString& picture);

// Fills the tables from a format file: the user's choices (mask bit 0 date,
// bit 1 currency, bit 2 time) pick the default positions they name. Used by
// the loader and by the tests with files of their own.
LMOBJECTMODULE_EXPORT void loadTables(const QDomDocument& doc, quint32 userSetMask, const QString& dateFormat,
    const QString& timeFormat, const QString& currencyUnit);

} // namespace dataformatdetail
