// Finding and replacing in rich text: case, whole words, first only, line
// breaks, the n-th occurrence, and formats kept around replacements.
#include "lmtext.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {
QString htmlOf(const QString& plain)
{
    QTextDocument document;
    document.setPlainText(plain);
    return document.toHtml();
}

QString plainOf(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}
} // namespace

TEST(TextFindReplace, ReplaceTable)
{
    struct Case
    {
        const char* name;
        QString text;
        QString find;
        QString replace;
        bool matchCase;
        bool wholeWords;
        bool firstOnly;
        bool replaced;
        QString expected;
    };
    const Case cases[] = {
        { "any case", QStringLiteral("a A b"), QStringLiteral("a"), QStringLiteral("b"), false, false, false,
            true, QStringLiteral("b b b") },
        { "match case", QStringLiteral("a A b"), QStringLiteral("a"), QStringLiteral("b"), true, false, false,
            true, QStringLiteral("b A b") },
        { "whole words", QStringLiteral("cat concatenate cat"), QStringLiteral("cat"), QStringLiteral("dog"),
            false, true, false, true, QStringLiteral("dog concatenate dog") },
        { "inside words", QStringLiteral("concatenate"), QStringLiteral("cat"), QStringLiteral("dog"), false,
            false, false, true, QStringLiteral("condogenate") },
        { "whole word only inside", QStringLiteral("concatenate"), QStringLiteral("cat"),
            QStringLiteral("dog"), false, true, false, false, QStringLiteral("concatenate") },
        { "first only", QStringLiteral("x x x"), QStringLiteral("x"), QStringLiteral("y"), false, false, true,
            true, QStringLiteral("y x x") },
        { "replacement holds the find text", QStringLiteral("ab ab"), QStringLiteral("ab"),
            QStringLiteral("abab"), false, false, false, true, QStringLiteral("abab abab") },
        { "line breaks joined", QStringLiteral("one\ntwo\nthree"), QStringLiteral("\\n"), QStringLiteral(" "),
            false, false, false, true, QStringLiteral("one two three") },
        { "first line break", QStringLiteral("one\ntwo\nthree"), QStringLiteral("\\n"), QStringLiteral(" "),
            false, false, true, true, QStringLiteral("one two\nthree") },
        { "windows token", QStringLiteral("one\ntwo"), QStringLiteral("\\r\n"), QStringLiteral("+"), false,
            false, false, true, QStringLiteral("one+two") },
        { "no line break", QStringLiteral("one"), QStringLiteral("\\n"), QStringLiteral(" "), false, false,
            false, false, QStringLiteral("one") },
        { "nothing found", QStringLiteral("abc"), QStringLiteral("z"), QStringLiteral("y"), false, false,
            false, false, QStringLiteral("abc") },
        { "empty find", QStringLiteral("abc"), QString(), QStringLiteral("y"), false, false, false, false,
            QStringLiteral("abc") },
    };
    for (const Case& c : cases) {
        QString html = htmlOf(c.text);
        const QString before = html;
        EXPECT_EQ(LMText::replaceTextStr(html, c.find, c.replace, c.matchCase, c.wholeWords, c.firstOnly),
            c.replaced)
            << c.name;
        EXPECT_EQ(plainOf(html), c.expected) << c.name;
        if (!c.replaced) {
            EXPECT_EQ(html, before) << c.name;
        }
    }
}

TEST(TextFindReplace, LineBreakTokenInATableEnds)
{
    // Cell boundaries read as line feeds but cannot be joined.
    QString html = QStringLiteral("<table><tr><td>a</td><td>b</td></tr></table><p>c</p><p>d</p>");
    LMText::replaceTextStr(html, QStringLiteral("\\n"), QStringLiteral(" "), false, false, false);
    EXPECT_TRUE(plainOf(html).contains(QStringLiteral("c d")));
}

TEST(TextFindReplace, ReplacingByItselfLeavesTheHtmlByteForByte)
{
    QString html = htmlOf(QStringLiteral("same same"));
    const QString before = html;
    EXPECT_FALSE(
        LMText::replaceTextStr(html, QStringLiteral("same"), QStringLiteral("same"), false, false, false));
    EXPECT_EQ(html, before);
    QString empty;
    EXPECT_FALSE(
        LMText::replaceTextStr(empty, QStringLiteral("a"), QStringLiteral("b"), false, false, false));
}

TEST(TextFindReplace, ReplacementInsideABoldRunIsBold)
{
    QString html = QStringLiteral("<p>plain <b>bold word</b> end</p>");
    ASSERT_TRUE(
        LMText::replaceTextStr(html, QStringLiteral("word"), QStringLiteral("text"), false, false, false));
    QTextDocument document;
    document.setHtml(html);
    const QTextCursor found = document.find(QStringLiteral("text"));
    ASSERT_FALSE(found.isNull());
    EXPECT_GE(found.charFormat().fontWeight(), QFont::Bold);
}

TEST(TextFindReplace, ReplaceTheNthOccurrence)
{
    struct Case
    {
        int index;
        bool firstOnly;
        bool replaced;
        const char* expected;
    };
    const Case cases[] = { { 2, false, true, "a b a" }, { 1, false, true, "b a a" },
        { 3, false, true, "a a b" }, { 4, false, false, "a a a" }, { 0, false, false, "a a a" },
        { 2, true, false, "a a a" }, { 1, true, true, "b a a" } };
    for (const Case& c : cases) {
        QString html = htmlOf(QStringLiteral("a a a"));
        EXPECT_EQ(LMText::replaceTextStrByIndex(
                      html, QStringLiteral("a"), QStringLiteral("b"), false, false, c.firstOnly, c.index),
            c.replaced)
            << c.index;
        EXPECT_EQ(plainOf(html), QLatin1String(c.expected)) << c.index;
    }
}

TEST(TextFindReplace, FindTreatsLineBreakTokensByForm)
{
    const QString html = htmlOf(QStringLiteral("first\nsecond"));
    // Static form without a document: the token is literal text.
    EXPECT_FALSE(LMText::findTextStr(html, QStringLiteral("\\n"), false, false, nullptr));
    EXPECT_TRUE(
        LMText::findTextStr(htmlOf(QStringLiteral("a\\nb")), QStringLiteral("\\n"), false, false, nullptr));
    // With a document: a paragraph break.
    QTextDocument document;
    document.setHtml(html);
    EXPECT_TRUE(LMText::findTextStr(QString(), QStringLiteral("\\n"), false, false, &document));
    EXPECT_TRUE(LMText::findTextStr(QString(), QStringLiteral("SECOND"), false, false, &document));
    EXPECT_FALSE(LMText::findTextStr(QString(), QStringLiteral("SECOND"), true, false, &document));
    EXPECT_FALSE(LMText::findTextStr(QString(), QStringLiteral("sec"), false, true, &document));
}

TEST(TextFindReplace, MemberFormsWorkOnTheTextAndItsCaches)
{
    LMText text(nullptr);
    text.createTextFromPlainText(QStringLiteral("red green\nblue"));
    EXPECT_TRUE(text.findTextStr(QStringLiteral("GREEN"), false, false));
    EXPECT_TRUE(text.findTextStr(QStringLiteral("\\n"), false, false));
    EXPECT_TRUE(text.replaceTextStr(QStringLiteral("green"), QStringLiteral("yellow"), true, false, false));
    EXPECT_EQ(text.plainText(), QStringLiteral("red yellow\nblue"));
    EXPECT_FALSE(text.replaceTextStr(QStringLiteral("purple"), QStringLiteral("x"), false, false, false));
}
