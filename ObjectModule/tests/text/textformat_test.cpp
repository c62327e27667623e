// The text format value: defaults and reset, copies, comparison of Qt
// formats on the properties the program uses, masked application and undo
// values.
#include "lmtextformat.h"
#include "undoitemdata.h"

#include <QTextListFormat>

#include <gtest/gtest.h>

TEST(TextFormatValue, ResetSetsTheBaseValuesAndKeepsTheRest)
{
    LMTextFormat format;
    EXPECT_FALSE(format.m_charFmt.hasProperty(QTextFormat::FontFamily));
    EXPECT_FALSE(format.m_charFmt.hasProperty(QTextFormat::FontPointSize));
    EXPECT_EQ(format.m_buIndent, 1);
    EXPECT_EQ(format.m_color.color(), QColor(0, 0, 0));

    format.m_mask = 0x30;
    format.m_prevFlags = 16;
    format.m_bullet = 5;
    format.m_charFmt.setFontItalic(true);
    format.reset();
    EXPECT_EQ(format.m_charFmt.fontFamily(), QStringLiteral("Arial"));
    EXPECT_EQ(format.m_charFmt.fontPointSize(), 10.0);
    EXPECT_EQ(format.m_blockFmt.alignment(), Qt::AlignLeft);
    EXPECT_EQ(format.m_blockFmt.lineHeight(), 100.0);
    EXPECT_EQ(format.m_blockFmt.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    EXPECT_TRUE(format.m_charFmt.fontItalic()) << "reset does not clear the formats";
    EXPECT_EQ(format.m_mask, 0u);
    EXPECT_EQ(format.m_prevFlags, 0u);
    EXPECT_EQ(format.m_bullet, 0);
}

TEST(TextFormatValue, CopiesAndEqualityIgnoreTheMasks)
{
    LMTextFormat source;
    source.reset();
    source.m_mask = 0x400;
    source.m_prevFlags = 32;
    source.m_bullet = 3;
    source.m_color = LMColor(QColor(1, 2, 3));
    LMTextFormat target;
    target.m_prevFlags = 16;
    target.assign(source);
    EXPECT_EQ(target.m_prevFlags, 16u) << "a preview stays with its format";
    EXPECT_EQ(target.m_mask, 0x400u);
    EXPECT_TRUE(target == source);

    target.m_mask = 0;
    target.m_prevFlags = 0;
    EXPECT_TRUE(target == source);
    target.m_buIndent = 2;
    EXPECT_FALSE(target == source);
}

TEST(TextFormatValue, QtFormatsCompareOnTheUsedProperties)
{
    auto chars = [](auto change) {
        QTextCharFormat format;
        format.setFontFamily(QStringLiteral("Arial"));
        change(format);
        return format;
    };
    auto block = [](auto change) {
        QTextBlockFormat format;
        change(format);
        return format;
    };
    struct Case
    {
        const char* name;
        QTextFormat a;
        QTextFormat b;
        bool equal;
    };
    const QTextCharFormat base = chars([](QTextCharFormat&) {});
    const Case cases[] = {
        { "transparent background", base,
            chars([](QTextCharFormat& f) { f.setBackground(QColor(0, 0, 0, 0)); }), false },
        { "weight 50 is no weight", base, chars([](QTextCharFormat& f) { f.setFontWeight(50); }), true },
        { "black is no colour", base, chars([](QTextCharFormat& f) { f.setForeground(QColor(0, 0, 0)); }),
            true },
        { "another colour", base, chars([](QTextCharFormat& f) { f.setForeground(QColor(0, 0, 1)); }),
            false },
        { "double underline is no underline", base,
            chars([](QTextCharFormat& f) { f.setUnderlineStyle(QTextCharFormat::DashUnderline); }), true },
        { "anchors are ignored", base,
            chars([](QTextCharFormat& f) { f.setAnchorHref(QStringLiteral("x")); }), true },
        { "superscript", base,
            chars([](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); }),
            false },
        { "space before and after", QTextBlockFormat(), block([](QTextBlockFormat& f) {
             f.setTopMargin(5);
             f.setBottomMargin(7);
         }),
            true },
        { "alignment 0 is left", QTextBlockFormat(),
            block([](QTextBlockFormat& f) { f.setAlignment(Qt::AlignLeft); }), true },
        { "first-line indent", QTextBlockFormat(), block([](QTextBlockFormat& f) { f.setTextIndent(3); }),
            false },
        { "kinds differ", base, QTextBlockFormat(), false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LMTextFormat::eqCharFormat(c.a, c.b), c.equal) << c.name;
        EXPECT_EQ(LMTextFormat::eqCharFormat(c.b, c.a), c.equal) << c.name << " (swapped)";
    }

    QTextListFormat list;
    list.setStyle(QTextListFormat::ListDecimal);
    list.setNumberSuffix(QStringLiteral(")"));
    QTextListFormat other = list;
    EXPECT_TRUE(LMTextFormat::eqCharFormat(list, other));
    other.setNumberPrefix(QStringLiteral("("));
    EXPECT_FALSE(LMTextFormat::eqCharFormat(list, other));
    EXPECT_FALSE(LMTextFormat::eqCharFormat(QTextFrameFormat(), QTextFrameFormat()));
}

TEST(TextFormatValue, MaskedApplicationTouchesOnlyTheChosenFields)
{
    QTextCharFormat source;
    source.setFontFamily(QStringLiteral("Liberation Sans"));
    source.setFontItalic(true);
    QTextCharFormat target;
    target.setBackground(Qt::yellow);
    target.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    target.setFontPointSize(9);
    LMTextFormat::setCharFormat(target, source, 0x800 | 0x100 | 0x80);
    EXPECT_FALSE(target.hasProperty(QTextFormat::BackgroundBrush)) << "no highlight in the source removes it";
    EXPECT_TRUE(target.hasProperty(QTextFormat::TextUnderlineStyle));
    EXPECT_EQ(target.underlineStyle(), QTextCharFormat::NoUnderline);
    EXPECT_TRUE(target.fontItalic());
    EXPECT_EQ(target.fontPointSize(), 9) << "size not chosen";
    EXPECT_FALSE(target.hasProperty(QTextFormat::FontFamily));

    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextBlockFormat blockTarget;
    blockTarget.setAlignment(Qt::AlignRight);
    LMTextFormat::setBlockFormat(blockTarget, centred, 0xffffffff & ~0x2000u);
    EXPECT_EQ(blockTarget.alignment(), Qt::AlignRight);
    LMTextFormat::setBlockFormat(blockTarget, QTextBlockFormat(), 0x2000);
    EXPECT_EQ(blockTarget.alignment(), Qt::AlignLeft) << "no alignment counts as left";
}

TEST(TextFormatValue, UndoValuesComeBackAsStored)
{
    LMTextFormat format;
    format.reset();
    format.m_mask = 0x10430;
    format.m_charFmt.setFontFamily(QStringLiteral("DejaVu Sans"));
    format.m_charFmt.setFontPointSize(16);
    format.m_charFmt.setFontWeight(63);
    format.m_charFmt.setFontItalic(true);
    format.m_charFmt.setFontStrikeOut(true);
    format.m_charFmt.setVerticalAlignment(QTextCharFormat::AlignMiddle); // 3
    format.m_charFmt.setForeground(QColor(10, 20, 30, 40));
    format.m_charFmt.setBackground(QColor(200, 100, 50));
    format.m_blockFmt.setAlignment(Qt::AlignRight);
    format.m_color = LMColor(QColor(10, 20, 30));

    UndoItemData data;
    format.toUndoVals(&data);
    LMTextFormat back;
    int ints = 0;
    int reals = 0;
    int strings = 0;
    back.fromUndoVals(&data, ints, reals, strings);
    EXPECT_FALSE(data.isDamaged());
    EXPECT_EQ(ints, data.ints.size());
    EXPECT_EQ(reals, data.reals.size());
    EXPECT_EQ(strings, data.strings.size());
    EXPECT_EQ(back.m_mask, 0x10430u);
    EXPECT_EQ(back.m_charFmt.fontFamily(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(back.m_charFmt.fontPointSize(), 16);
    EXPECT_EQ(back.m_charFmt.fontWeight(), 50) << "only bold survives";
    EXPECT_TRUE(back.m_charFmt.fontItalic());
    EXPECT_TRUE(back.m_charFmt.fontStrikeOut());
    EXPECT_EQ(back.m_charFmt.verticalAlignment(), QTextCharFormat::AlignNormal);
    EXPECT_EQ(back.m_charFmt.foreground().color(), QColor(10, 20, 30, 40));
    EXPECT_EQ(back.m_charFmt.background().color(), QColor(200, 100, 50));
    EXPECT_EQ(back.m_blockFmt.alignment(), Qt::AlignRight);
    EXPECT_TRUE(back.m_color == format.m_color);
}

TEST(TextFormatValue, UndoValuesOfMissingColoursAndClearHighlights)
{
    LMTextFormat plain; // no foreground, no background
    plain.m_charFmt.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    UndoItemData data;
    plain.toUndoVals(&data);

    // A restored format that had a highlight gets a transparent one…
    LMTextFormat highlighted;
    highlighted.m_charFmt.setBackground(Qt::yellow);
    int i = 0;
    int r = 0;
    int s = 0;
    highlighted.fromUndoVals(&data, i, r, s);
    EXPECT_EQ(highlighted.m_charFmt.background().color(), QColor(255, 255, 255, 0));
    EXPECT_EQ(highlighted.m_charFmt.foreground().color(), QColor(0, 0, 0, 255));
    EXPECT_EQ(highlighted.m_charFmt.verticalAlignment(), QTextCharFormat::AlignSubScript);

    // …one without keeps having none.
    LMTextFormat bare;
    i = r = s = 0;
    bare.fromUndoVals(&data, i, r, s);
    EXPECT_FALSE(bare.m_charFmt.hasProperty(QTextFormat::BackgroundBrush));
}

TEST(TextFormatValue, AShortUndoRecordIsRefused)
{
    LMTextFormat format;
    format.m_charFmt.setBackground(Qt::yellow); // one more integer
    UndoItemData data;
    format.toUndoVals(&data);
    for (int keep = 0; keep < data.ints.size(); ++keep) {
        UndoItemData shorter = data;
        shorter.ints.resize(keep);
        LMTextFormat back;
        int i = 0;
        int r = 0;
        int s = 0;
        back.fromUndoVals(&shorter, i, r, s);
        EXPECT_TRUE(shorter.isDamaged()) << keep << " integers";
        EXPECT_LE(i, keep);
    }
}
