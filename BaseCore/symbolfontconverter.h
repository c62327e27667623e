#pragma once

#include "lmbase_global.h"

#include <QMap>
#include <QString>

// Runs of rich text set in the font "Symbol" show typed Latin letters as
// Greek ones; when such text leaves the program as plain text, this turns
// those runs into the Greek letters the user saw.
class LMBASE_EXPORT SymbolFontConverter
{
public:
    static SymbolFontConverter* getIns();

    // Same length as the input: table letters become Greek, all else stays.
    QString convert(const QString& text) const;
    // The plain text of the HTML with its "Symbol" runs converted.
    QString processRichText(const QString& html) const;

private:
    SymbolFontConverter();
    void initSymbolMap();

    QMap<ushort, QChar> m_symbolMap;
};
