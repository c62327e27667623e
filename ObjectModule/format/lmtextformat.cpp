#include "lmtextformat.h"

#include "undoitemdata.h"

#include <QTextListFormat>

namespace {
int packColor(const QColor& color)
{
    return int((quint32(color.red()) << 24) | (quint32(color.green()) << 16) | (quint32(color.blue()) << 8)
        | quint32(color.alpha()));
}

QColor unpackColor(int value)
{
    const quint32 v = quint32(value);
    return QColor(int((v >> 24) & 0xFF), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF));
}

int weightOf(const QTextCharFormat& format)
{
    return format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() : 50;
}

int alignmentOf(const QTextBlockFormat& format)
{
    const int value = int(format.alignment());
    return value == 0 ? 1 : value;
}

QColor foregroundOf(const QTextCharFormat& format)
{
    return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor(Qt::black);
}
} // namespace

LMTextFormat::LMTextFormat()
    : m_color(QColor(0, 0, 0))
{
}

void LMTextFormat::reset()
{
    m_prevFlags = 0;
    m_mask = 0;
    m_bullet = 0;
    m_buIndent = 1;
    m_color = LMColor(QColor(0, 0, 0));
    m_charFmt.setFontFamily(QStringLiteral("Arial"));
    m_charFmt.setFontPointSize(10.0);
    m_blockFmt.setAlignment(Qt::AlignLeft);
    m_blockFmt.setLineHeight(100.0, QTextBlockFormat::ProportionalHeight);
}

void LMTextFormat::assign(const LMTextFormat& other)
{
    if (this == &other)
        return;
    m_mask = other.m_mask;
    m_bullet = other.m_bullet;
    m_buIndent = other.m_buIndent;
    m_color = other.m_color;
    m_charFmt = other.m_charFmt;
    m_blockFmt = other.m_blockFmt;
}

bool LMTextFormat::operator==(const LMTextFormat& other) const
{
    return eqCharFormat(m_charFmt, other.m_charFmt) && eqCharFormat(m_blockFmt, other.m_blockFmt)
        && m_bullet == other.m_bullet && m_buIndent == other.m_buIndent && m_color == other.m_color;
}

bool LMTextFormat::eqCharFormat(const QTextFormat& a, const QTextFormat& b)
{
    if (a.type() != b.type())
        return false;
    if (a.isCharFormat()) {
        const QTextCharFormat x = a.toCharFormat();
        const QTextCharFormat y = b.toCharFormat();
        const bool xb = x.hasProperty(QTextFormat::BackgroundBrush);
        const bool yb = y.hasProperty(QTextFormat::BackgroundBrush);
        if (xb != yb || (xb && x.background().color() != y.background().color()))
            return false;
        return x.fontFamily() == y.fontFamily() && x.fontPointSize() == y.fontPointSize()
            && weightOf(x) == weightOf(y) && x.fontItalic() == y.fontItalic()
            && (x.underlineStyle() == QTextCharFormat::SingleUnderline)
            == (y.underlineStyle() == QTextCharFormat::SingleUnderline)
            && x.fontStrikeOut() == y.fontStrikeOut() && x.verticalAlignment() == y.verticalAlignment()
            && foregroundOf(x) == foregroundOf(y);
    }
    if (a.isBlockFormat()) {
        const QTextBlockFormat x = a.toBlockFormat();
        const QTextBlockFormat y = b.toBlockFormat();
        return x.textIndent() == y.textIndent() && x.leftMargin() == y.leftMargin()
            && x.lineHeight() == y.lineHeight() && x.rightMargin() == y.rightMargin()
            && alignmentOf(x) == alignmentOf(y);
    }
    if (a.isListFormat()) {
        const QTextListFormat x = a.toListFormat();
        const QTextListFormat y = b.toListFormat();
        return x.style() == y.style() && x.indent() == y.indent() && x.numberPrefix() == y.numberPrefix()
            && x.numberSuffix() == y.numberSuffix();
    }
    return false;
}

void LMTextFormat::setCharFormat(QTextCharFormat& target, const QTextCharFormat& source, unsigned int mask)
{
    if (mask & 0x40)
        target.setFontWeight(weightOf(source));
    if (mask & 0x80)
        target.setFontItalic(source.fontItalic());
    if (mask & 0x100)
        target.setUnderlineStyle(source.underlineStyle() == QTextCharFormat::SingleUnderline
                ? QTextCharFormat::SingleUnderline
                : QTextCharFormat::NoUnderline);
    if (mask & 0x20)
        target.setFontFamily(source.fontFamily());
    if (mask & 0x10)
        target.setFontPointSize(source.fontPointSize());
    if (mask & 0x400)
        target.setForeground(source.foreground());
    if (mask & 0x200)
        target.setFontStrikeOut(source.fontStrikeOut());
    if (mask & 0x10000)
        target.setVerticalAlignment(source.verticalAlignment());
    if (mask & 0x800) {
        if (source.hasProperty(QTextFormat::BackgroundBrush))
            target.setBackground(source.background());
        else
            target.clearBackground();
    }
}

void LMTextFormat::setBlockFormat(QTextBlockFormat& target, const QTextBlockFormat& source, unsigned int mask)
{
    if (mask & 0x2000)
        target.setAlignment(Qt::Alignment(alignmentOf(source)));
}

void LMTextFormat::toUndoVals(UndoItemData* data) const
{
    if (!data)
        return;
    data->ints.append(int(m_mask));
    data->strings.append(m_charFmt.fontFamily());
    data->reals.append(m_charFmt.fontPointSize());
    data->ints.append(alignmentOf(m_blockFmt));
    m_color.toUndoValue(data->ints);
    data->ints.append(packColor(foregroundOf(m_charFmt)));
    int style = 0;
    if (m_charFmt.hasProperty(QTextFormat::FontWeight) && m_charFmt.fontWeight() == 75)
        style |= 1;
    if (m_charFmt.fontItalic())
        style |= 2;
    if (m_charFmt.underlineStyle() == QTextCharFormat::SingleUnderline)
        style |= 4;
    if (m_charFmt.fontStrikeOut())
        style |= 8;
    if (m_charFmt.hasProperty(QTextFormat::BackgroundBrush) && m_charFmt.background().color().alpha() != 0)
        style |= 16;
    data->ints.append(style);
    if (style & 16)
        data->ints.append(packColor(m_charFmt.background().color()));
    const int vertical = int(m_charFmt.verticalAlignment());
    data->ints.append(vertical == 1 ? 1 : vertical == 2 ? 2 : 0);
}

void LMTextFormat::fromUndoVals(UndoItemData* data, int& intIndex, int& doubleIndex, int& stringIndex)
{
    if (!data)
        return;
    // The mask, alignment, four colour values, foreground, style and vertical code.
    if (!data->needInts(intIndex, 9) || !data->needReals(doubleIndex, 1)
        || stringIndex >= data->strings.size()) {
        data->markDamaged();
        return;
    }
    m_mask = unsigned(data->takeInt(intIndex));
    m_charFmt.setFontFamily(data->takeString(stringIndex));
    m_charFmt.setFontPointSize(data->takeReal(doubleIndex));
    m_blockFmt.setAlignment(Qt::Alignment(data->takeInt(intIndex)));
    m_color.fromUndoValue(data->ints, intIndex);
    m_charFmt.setForeground(QBrush(unpackColor(data->takeInt(intIndex))));
    const int style = data->takeInt(intIndex);
    m_charFmt.setFontItalic(style & 2);
    m_charFmt.setFontWeight(style & 1 ? 75 : 50);
    m_charFmt.setUnderlineStyle(style & 4 ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
    m_charFmt.setFontStrikeOut(style & 8);
    if (style & 16)
        m_charFmt.setBackground(QBrush(unpackColor(data->takeInt(intIndex))));
    else if (m_charFmt.hasProperty(QTextFormat::BackgroundBrush))
        m_charFmt.setBackground(QBrush(QColor(255, 255, 255, 0)));
    const int vertical = data->takeInt(intIndex);
    m_charFmt.setVerticalAlignment(vertical == 0 ? QTextCharFormat::AlignNormal
            : vertical == 1                      ? QTextCharFormat::AlignSuperScript
                                                 : QTextCharFormat::AlignSubScript);
}
