// Characters an XML document can hold, and sizes scaled inside HTML.
#include "lmtext.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {
QString units(std::initializer_list<ushort> list)
{
    QString s;
    for (ushort u : list)
        s.append(QChar(u));
    return s;
}
} // namespace

TEST(TextLegalChars, KeepsWhatXmlAllowsAndDropsTheRest)
{
    struct Case
    {
        const char* name;
        QString input;
        bool keepObject;
        bool space;
        QString expected;
        bool wasLegal;
    };
    const QString grin = QString::fromUcs4(U"\U0001F600");
    const QString ideograph = QString::fromUcs4(U"\U00020BB7");
    const QString newEmoji = QString::fromUcs4(U"\U0001FA70"); // outside the old emoji blocks
    const QString math = QString::fromUcs4(U"\U0001D400"); // mathematical bold A
    const QString privateUse = QString::fromUcs4(U"\U0010FFFD");
    const Case cases[] = {
        { "control dropped", units({ 'a', 0x1, 'b' }), false, false, QStringLiteral("ab"), false },
        { "control to space", units({ 'a', 0x1, 'b' }), false, true, QStringLiteral("a b"), false },
        { "legal unchanged", QStringLiteral("plain text \u00e9"), false, false,
            QStringLiteral("plain text \u00e9"), true },
        { "tab lf cr kept", QStringLiteral("a\tb\nc\rd"), false, false, QStringLiteral("a\tb\nc\rd"), true },
        { "form feed dropped", QStringLiteral("a\fb"), false, false, QStringLiteral("ab"), false },
        { "emoji kept", grin, false, false, grin, true },
        { "astral ideograph kept", ideograph, false, false, ideograph, true },
        { "newer emoji kept", newEmoji, false, false, newEmoji, true },
        { "math letter kept", math, false, false, math, true },
        { "last plane kept", privateUse, false, false, privateUse, true },
        { "lone high dropped", units({ 'x', 0xD83D, 'y' }), false, false, QStringLiteral("xy"), false },
        { "lone low dropped", units({ 'x', 0xDE00, 'y' }), false, false, QStringLiteral("xy"), false },
        { "lone high at end", units({ 'x', 0xD83D }), false, true, QStringLiteral("x "), false },
        { "reversed pair dropped", units({ 0xDE00, 0xD83D }), false, true, QStringLiteral("  "), false },
        { "high before pair", units({ 0xD83D, 0xD83D, 0xDE00 }), false, false, grin, false },
        { "fffe ffff dropped", units({ 'a', 0xFFFE, 0xFFFF, 'b' }), false, false, QStringLiteral("ab"),
            false },
        { "object char dropped", units({ 'a', 0xFFFC, 'b' }), false, false, QStringLiteral("ab"), false },
        { "object char kept", units({ 'a', 0xFFFC, 'b' }), true, false, units({ 'a', 0xFFFC, 'b' }), true },
        { "replacement char kept", units({ 0xFFFD }), false, false, units({ 0xFFFD }), true },
        { "empty", QString(), false, false, QString(), true },
    };
    for (const Case& c : cases) {
        QString text = c.input;
        EXPECT_EQ(LMText::calcLegalXmlChar(text, c.keepObject, c.space), c.wasLegal) << c.name;
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

TEST(TextLegalChars, CleanedTextAlwaysMakesReadableXml)
{
    QString text = units({ 'a', 0x0B, 0xD800, 0xDC00, 0xDFFF, 0x1F, 0xFFFF, 0xD83D, 0xDE00, 'z', 0xDBFF });
    LMText::calcLegalXmlChar(text, false, false);
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("T"));
    root.setAttribute(QStringLiteral("V"), text);
    document.appendChild(root);
    QDomDocument back;
    ASSERT_TRUE(back.setContent(document.toString()));
    EXPECT_EQ(back.documentElement().attribute(QStringLiteral("V")), text);
    EXPECT_EQ(text.size(), 6); // a, U+10000, U+1F600 and z
}

TEST(TextLegalChars, BytesOutsidePrintableAsciiBecomeSpaces)
{
    QByteArray bytes = QStringLiteral("caf\u00e9\t\x01").toUtf8();
    EXPECT_FALSE(LMText::calcLegalXmlChar(bytes));
    EXPECT_EQ(bytes, QByteArray("caf  \t "));
    QByteArray clean("ok\r\n");
    EXPECT_TRUE(LMText::calcLegalXmlChar(clean));
    EXPECT_EQ(clean, QByteArray("ok\r\n"));
}

TEST(TextZoomHtml, ScalesPointSizesAndPictures)
{
    QString html = QStringLiteral("<span style=\" font-size:10.5pt;\">a</span>"
                                  "<span style=\" font-size:20pt;\">b</span>\n"
                                  "<img src=\"x.png\" width=\"100\" height=\"50.4\" />\n"
                                  "<span style=\" font-size:12px;\">c</span>");
    LMText::zoomHtml(html, 2.0);
    EXPECT_TRUE(html.contains(QStringLiteral("font-size:21pt;")));
    // 10.5 becomes 21 and a later 20 becomes 40, not 80.
    EXPECT_TRUE(html.contains(QStringLiteral("font-size:40pt;")));
    EXPECT_FALSE(html.contains(QStringLiteral("font-size:80pt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("width=\"200\" height=\"100\"")));
    // Pixel sizes are not point sizes and stay.
    EXPECT_TRUE(html.contains(QStringLiteral("font-size:12px;")));
}

TEST(TextZoomHtml, HugePictureSizesDoNotOverflow)
{
    QString html = QStringLiteral("<img width=\"99999999999999999999\" height=\"...\" />");
    LMText::zoomHtml(html, 1e300);
    EXPECT_TRUE(html.startsWith(QStringLiteral("<img width=\"")));
}
