// Bullet numbers and the Qt list formats they stand for, in memory and
// through the HTML that a text keeps.
#include "lmtextformat.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

namespace {
QTextListFormat listOf(QTextListFormat::Style style, const char* prefix, const char* suffix, int indent = 1)
{
    QTextListFormat format;
    format.setStyle(style);
    if (prefix)
        format.setNumberPrefix(QString::fromLatin1(prefix));
    if (suffix)
        format.setNumberSuffix(QString::fromLatin1(suffix));
    format.setIndent(indent);
    return format;
}
} // namespace

TEST(TextBullet, EveryBulletSurvivesTheListFormat)
{
    for (int bullet = 1; bullet <= 18; ++bullet) {
        QTextListFormat format;
        LMTextFormat::listFormatFromBullet(format, bullet);
        EXPECT_EQ(LMTextFormat::bulletFromListFormat(format), bullet) << "bullet " << bullet;
    }
}

TEST(TextBullet, NoListAndUnknownNumbersGiveNoBullet)
{
    for (int bullet : { 0, 19, -1, 1000 }) {
        QTextListFormat format;
        LMTextFormat::listFormatFromBullet(format, bullet);
        EXPECT_EQ(format.indent(), 0) << bullet;
        EXPECT_EQ(LMTextFormat::bulletFromListFormat(format), 0) << bullet;
    }
}

TEST(TextBullet, ListFormatsReadExactly)
{
    struct Case
    {
        QTextListFormat format;
        int bullet;
    };
    const Case cases[] = {
        { listOf(QTextListFormat::ListDecimal, "[", ")"), 5 },
        { listOf(QTextListFormat::ListDecimal, "(", nullptr), 4 },
        { listOf(QTextListFormat::ListDecimal, "(", "]"), 4 },
        { listOf(QTextListFormat::ListLowerAlpha, "(", ")"), 18 },
        { listOf(QTextListFormat::ListUpperRoman, nullptr, ")"), 8 },
        { listOf(QTextListFormat::ListLowerRoman, "(", ")", 5), 12 },
        { listOf(QTextListFormat::ListDisc, nullptr, nullptr, 0), 0 },
        { listOf(QTextListFormat::ListSquare, "(", ")"), 3 },
        { listOf(QTextListFormat::ListStyleUndefined, "(", ")"), 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(LMTextFormat::bulletFromListFormat(c.format), c.bullet)
            << c.format.style() << " " << qPrintable(c.format.numberPrefix()) << " "
            << qPrintable(c.format.numberSuffix());
}

TEST(TextBullet, OwnIndentReplacesTheDefault)
{
    LMTextFormat format;
    format.m_bullet = 9;
    format.m_buIndent = 3;
    const QTextListFormat list = format.toListFormat();
    EXPECT_EQ(list.style(), QTextListFormat::ListUpperRoman);
    EXPECT_EQ(list.numberPrefix(), QStringLiteral("("));
    EXPECT_EQ(list.numberSuffix(), QStringLiteral(")"));
    EXPECT_EQ(list.indent(), 3);

    LMTextFormat back;
    back.fromListFormat(list);
    EXPECT_EQ(back.m_bullet, 9);
    EXPECT_EQ(back.m_buIndent, 3);

    back.fromListFormat(listOf(QTextListFormat::ListDisc, nullptr, nullptr, 0));
    EXPECT_EQ(back.m_bullet, 0);
    EXPECT_EQ(back.m_buIndent, 0);
}

// A text keeps its lists only in its HTML: every bullet must come back from
// the HTML that Qt writes for it.
TEST(TextBullet, EveryBulletSurvivesTheHtml)
{
    for (int bullet = 1; bullet <= 18; ++bullet) {
        LMTextFormat format;
        format.m_bullet = bullet;
        format.m_buIndent = 2;
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("first"));
        cursor.createList(format.toListFormat());
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("second"));

        QTextDocument reread;
        reread.setHtml(document.toHtml());
        const QTextList* list = reread.begin().textList();
        ASSERT_NE(list, nullptr) << "bullet " << bullet;
        LMTextFormat back;
        back.fromListFormat(list->format());
        EXPECT_EQ(back.m_bullet, bullet);
        EXPECT_EQ(back.m_buIndent, 2) << "bullet " << bullet;
    }
}
