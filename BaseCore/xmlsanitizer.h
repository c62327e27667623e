#pragma once

#include "lmbase_global.h"

#include <QString>

// XML 1.0 forbids most control characters, lone surrogates and U+FFFE and
// U+FFFF; one such character (a vertical tab pasted from a word processor)
// makes a whole document part unreadable. Every XML writer of the program
// passes its text through here.
class LMBASE_EXPORT XmlSanitizer
{
public:
    XmlSanitizer() = delete;

    static bool isClean(const QString& text);
    // The text without the characters XML 1.0 cannot carry.
    static QString clean(const QString& text);
    // How many UTF-16 units starting at `index` form one character XML 1.0
    // allows (2 for a valid surrogate pair); 0 when the unit there must go.
    static int legalLength(const QString& text, int index);
};
