// Helpers for numbered lines: marker detection, stripping, roman numerals,
// letters and styled numbers.
#include "lmtext.h"

#include "lmitem.h"
#include "lmtsshape.h"

#include <QBrush>

#include <gtest/gtest.h>

TEST(TextNumbering, DetectsThePrevailingMarkerStyle)
{
    struct Case
    {
        QString text;
        bool numbered;
        unsigned int style;
    };
    const Case cases[] = {
        { QStringLiteral("1. one\n2) two\nIII. three"), true, 1 },
        { QStringLiteral("I. one\nII. two"), true, 2 },
        { QStringLiteral("i) one\nii) two"), true, 3 },
        { QStringLiteral("A. one\nB. two"), true, 4 },
        { QStringLiteral("a. one\nb. two"), true, 5 },
        { QStringLiteral("\u2022 one\n\u2022 two"), true, 10 },
        // A one-letter marker made of a roman-numeral letter counts as roman.
        { QStringLiteral("D. one\nC. two\nA. three"), true, 2 },
        { QStringLiteral("1. one\nI. two"), true, 1 },
        { QStringLiteral("  \n\n "), false, 99 },
        { QStringLiteral("no markers here"), false, 99 },
        { QString(), false, 99 },
    };
    LMText text(nullptr);
    for (const Case& c : cases) {
        unsigned int style = 99;
        EXPECT_EQ(text.detectExistingNumberingInText(c.text, style), c.numbered) << c.text.toStdString();
        EXPECT_EQ(style, c.style) << c.text.toStdString();
    }
}

TEST(TextNumbering, HighestExistingNumber)
{
    LMText text(nullptr);
    EXPECT_EQ(
        text.findMaxExistingNumber(QStringLiteral("<p>3. three</p><p><b>7)</b> seven</p><p>&nbsp;</p>")), 7);
    EXPECT_EQ(text.findMaxExistingNumber(QStringLiteral("2. two\n10. ten\nplain")), 10);
    // HTML paragraphs without numbers: the lines are not looked at.
    EXPECT_EQ(text.findMaxExistingNumber(QStringLiteral("<p>none</p>\n5. five")), 0);
    // A number too large for an int counts as none.
    EXPECT_EQ(text.findMaxExistingNumber(QStringLiteral("99999999999999999999. big\n4. four")), 4);
}

TEST(TextNumbering, RomanNumeralsAndLetters)
{
    LMText text(nullptr);
    struct Roman
    {
        int number;
        bool upper;
        const char* expected;
    };
    const Roman romans[]
        = { { 1994, true, "MCMXCIV" }, { 4000, true, "4000" }, { 0, false, "0" }, { -7, true, "-7" },
              { 3999, true, "MMMCMXCIX" }, { 4, false, "iv" }, { 1, true, "I" }, { 49, false, "xlix" } };
    for (const Roman& r : romans)
        EXPECT_EQ(text.toRomanNumeral(r.number, r.upper), QLatin1String(r.expected)) << r.number;

    struct Letters
    {
        int number;
        bool upper;
        const char* expected;
    };
    const Letters letters[] = { { 1, true, "A" }, { 26, true, "Z" }, { 27, true, "AA" }, { 52, true, "AZ" },
        { 53, true, "BA" }, { 702, true, "ZZ" }, { 703, true, "AAA" }, { 28, false, "ab" },
        { -3, true, "-3" }, { 0, false, "0" } };
    for (const Letters& l : letters)
        EXPECT_EQ(text.toAlphabetLetter(l.number, l.upper), QLatin1String(l.expected)) << l.number;
}

TEST(TextNumbering, StrippingMarkers)
{
    LMText text(nullptr);
    EXPECT_EQ(text.removeExistingNumberFromContent(QStringLiteral("<span>12. word</span>")),
        QStringLiteral("<span>word</span>"));
    EXPECT_EQ(text.removeExistingNumberFromContent(QStringLiteral("  3) word")), QStringLiteral("word"));
    EXPECT_EQ(text.removeExistingNumberFromContent(QStringLiteral("word 3.")), QStringLiteral("word 3."));

    EXPECT_EQ(text.processPlainTextNumbering(QStringLiteral("1. a\n\n  2) b\nc"), false),
        QStringLiteral("a\n\nb\nc"));
    EXPECT_EQ(text.processPlainTextNumbering(QStringLiteral("1. a\n  c  "), true), QStringLiteral("1. a\nc"));
    EXPECT_EQ(text.processPlainTextWithNumbering(QStringLiteral("1. a\nIV) b\nx. c\n\u2022 d\n  e \n"), true),
        QStringLiteral("a\nb\nc\nd\ne\n"));
    EXPECT_EQ(text.processPlainTextWithNumbering(QStringLiteral("1. a"), false), QStringLiteral("1. a"));
}

TEST(TextNumbering, StyledNumberFollowsTheDefaultFormat)
{
    LMItem item(kTypeMainTopic);
    LMText* text = item.ensureText();
    QTextCharFormat format;
    format.setFontFamily(QStringLiteral("Arial"));
    format.setFontPointSize(10);
    format.setForeground(QBrush(Qt::black));
    format.setFontWeight(50);
    text->m_textFormat.m_charFmt = format;
    EXPECT_EQ(text->createStyledNumberText(QStringLiteral("1.")),
        QStringLiteral("<span style=\"font-size:10pt;\">1.</span>"));

    format.setFontFamily(QStringLiteral("DejaVu Sans"));
    format.setForeground(QBrush(QColor(0xff, 0, 0)));
    format.setFontWeight(75);
    format.setFontItalic(true);
    text->m_textFormat.m_charFmt = format;
    EXPECT_EQ(text->createStyledNumberText(QStringLiteral("2.")),
        QStringLiteral("<span style=\"font-family:'DejaVu Sans';font-size:10pt;color:#ff0000;"
                       "font-weight:bold;font-style:italic;\">2.</span>"));

    text->m_textFormat.m_charFmt = QTextCharFormat();
    EXPECT_EQ(text->createStyledNumberText(QStringLiteral("3.")), QStringLiteral("3."));
}

TEST(TextNumbering, FirstStyleAndNewLines)
{
    LMText text(nullptr);
    EXPECT_EQ(text.extractAndApplyFirstStyle(QStringLiteral("  <b class=\"x\">bold"), QStringLiteral("1.")),
        QStringLiteral("  <b class=\"x\">1.</b>"));
    EXPECT_EQ(text.extractAndApplyFirstStyle(QStringLiteral("<span style=\"a\">t"), QStringLiteral("1.")),
        QStringLiteral("<span style=\"a\">1.</span>"));
    EXPECT_EQ(text.extractAndApplyFirstStyle(QStringLiteral(" plain"), QStringLiteral("1.")),
        QStringLiteral(" 1."));
    EXPECT_EQ(
        text.extractAndApplyFirstStyle(QStringLiteral("a\nb"), QStringLiteral("1.")), QStringLiteral("1."));

    const QString html = QStringLiteral("<p>a</p><p align=\"left\"> </p>");
    EXPECT_EQ(text.addNumberingToNewLine(html, 0, QString()), html);
    EXPECT_EQ(text.addNumberingToNewLine(html, 2, QStringLiteral("color:red;")),
        QStringLiteral("<p>a</p><p align=\"left\"><span style=\"color:red;\"></span></p>"));

    EXPECT_EQ(text.calculateCursorAdjustment(QStringLiteral("abc"), QStringLiteral("abcdefghij")), 3);
    EXPECT_EQ(text.calculateCursorAdjustment(QStringLiteral("abcdef"), QStringLiteral("a")), 0);
    EXPECT_TRUE(text.isLineBreakRelatedChange(QStringLiteral("a\nb"), 2));
    EXPECT_FALSE(text.isLineBreakRelatedChange(QStringLiteral("a\nb"), 4));
    EXPECT_FALSE(text.isLineBreakRelatedChange(QStringLiteral("a\nb"), 0));
}

TEST(TextNumbering, LineNumberSwitchFollowsTheTopic)
{
    LMTSShape topic(kTypeMainTopic);
    LMText* text = topic.ensureText();
    EXPECT_FALSE(text->shouldShowLineNumbers());
    LMText::toggleLineNumberingForShapes({ &topic, nullptr }, true);
    EXPECT_TRUE(text->shouldShowLineNumbers());
    LMText orphan(nullptr);
    EXPECT_FALSE(orphan.shouldShowLineNumbers());
}
