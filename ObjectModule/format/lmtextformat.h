#pragma once

#include "lmobjectmodule_global.h"

#include "lmcolor.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextListFormat>

class UndoItemData;

// The look of a text as a whole: default character and paragraph formats,
// bullet list, the text colour as a theme reference, and the mask of the
// fields that the user set by hand.
class LMOBJECTMODULE_EXPORT LMTextFormat
{
public:
    LMTextFormat();

    void reset();
    void assign(const LMTextFormat& other);
    bool operator==(const LMTextFormat& other) const;
    bool operator!=(const LMTextFormat& other) const { return !(*this == other); }

    static bool eqCharFormat(const QTextFormat& a, const QTextFormat& b);
    static void setCharFormat(QTextCharFormat& target, const QTextCharFormat& source, unsigned int mask);
    static void setBlockFormat(QTextBlockFormat& target, const QTextBlockFormat& source, unsigned int mask);

    void toUndoVals(UndoItemData* data) const;
    void fromUndoVals(UndoItemData* data, int& intIndex, int& doubleIndex, int& stringIndex);

    // Bullets. A text names its list style by one small number, 0 (no list)
    // to 18; these convert between that number and Qt's list formats.
    static void listFormatFromBullet(QTextListFormat& format, int bullet);
    static int bulletFromListFormat(QTextListFormat format);
    QTextListFormat toListFormat() const;
    void fromListFormat(const QTextListFormat& format);

    unsigned int m_prevFlags = 0;
    unsigned int m_mask = 0;
    int m_bullet = 0;
    int m_buIndent = 1;
    LMColor m_color;
    QTextCharFormat m_charFmt;
    QTextBlockFormat m_blockFmt;
};
