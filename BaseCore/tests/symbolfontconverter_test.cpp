#include "symbolfontconverter.h"

#include <gtest/gtest.h>

TEST(SymbolFontConverter, ConvertKeepsLengthAndMapsLettersOnly)
{
    const SymbolFontConverter* c = SymbolFontConverter::getIns();
    EXPECT_EQ(c, SymbolFontConverter::getIns());
    EXPECT_EQ(c->convert(QStringLiteral("ABC")), QString::fromUtf8("\xCE\xB1\xCE\xB2\xCF\x87"));
    EXPECT_EQ(c->convert(QStringLiteral("1+2=3")), QStringLiteral("1+2=3"));
    EXPECT_EQ(c->convert(QStringLiteral("Jj")), QString::fromUtf8("\xCF\x86\xCF\x95"));
    EXPECT_EQ(c->convert(QStringLiteral("VvNn")), QString::fromUtf8("\xCE\xBD\xCE\xBD\xCE\xBD\xCE\xBD"));
    EXPECT_EQ(c->convert(QString()), QString());
    const QString all = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QString greek = c->convert(all);
    ASSERT_EQ(greek.size(), all.size());
    for (const QChar ch : greek)
        EXPECT_TRUE(ch.unicode() >= 0x03B1 && ch.unicode() <= 0x03D5) << ch.unicode();
}

TEST(SymbolFontConverter, OnlyRunsInSymbolAreConverted)
{
    const SymbolFontConverter* c = SymbolFontConverter::getIns();
    EXPECT_EQ(c->processRichText(QStringLiteral("<p>abc</p>")), QStringLiteral("abc"));
    EXPECT_EQ(c->processRichText(QStringLiteral("<p></p>")), QString());
    EXPECT_EQ(c->processRichText(QStringLiteral("<p><span style=\"font-family:'symbol'\">ab</span></p>")),
              QStringLiteral("ab"));
    EXPECT_EQ(c->processRichText(QStringLiteral("<p><span style=\"font-family:'Symbol MT'\">ab</span></p>")),
              QStringLiteral("ab"));
    EXPECT_EQ(c->processRichText(QStringLiteral("<p>keep ab</p><p>x <span style=\"font-family:'Symbol'\">ab 1!</span> y</p>")),
              QString::fromUtf8("keep ab\nx \xCE\xB1\xCE\xB2 1! y"));
}
