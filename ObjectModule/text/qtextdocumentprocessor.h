#pragma once

#include "lmobjectmodule_global.h"

#include <QString>

class QTextDocument;

// A small bold notation for texts that come from outside: "b_" opens a bold
// run, "_b" closes the run opened last (and is plain text when none is
// open), "\b_" and "\_b" stand for the literal markers. Runs nest; an
// opening marker that is never closed stays in the text.
class LMOBJECTMODULE_EXPORT QTextDocumentProcessor
{
public:
    // True when `text` holds "b_" and, after it, "_b".
    static bool containsBothMarkers(const QString& text);
    // Turns the notation in `document` into bold and removes the markers.
    static void processBoldMarkers(QTextDocument* document);
};
