// Text laid glyph by glyph along a path: alignment offsets, elision near
// the path's end, reversal of right-to-left labels and justification gaps.

#include "../object/modeltesting.h"
#include "lmflags.h"
#include "lmpath.h"
#include "lmtext.h"
#include "unitutil.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {
class TextOnPath : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LMObject* object = holder->createObjectByType(kTypeShape, -1, true);
        item = dynamic_cast<LMItem*>(object);
        ASSERT_TRUE(item);
        holder->addShape(item);
        text = item->ensureText();
    }

    // Lays `body` along a straight path and answers the outline.
    QRectF lay(const QString& align, const QString& body, QPointF from, QPointF to)
    {
        text->setHtml(QStringLiteral("<p align=\"%1\"><span style=\"font-family:'DejaVu Sans'; font-size:12pt;\">%2"
                                     "</span></p>")
                          .arg(align, body));
        text->calcEditSize(true);
        text->m_plainText = body;
        LMPath path;
        path.moveTo(from);
        path.lineTo(to);
        QImage image(400, 200, QImage::Format_ARGB32);
        QPainter painter(&image);
        text->drawOnPath(painter, path, 0);
        return text->m_pathOutline;
    }

    static double width(const QString& s)
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(12);
        return QFontMetricsF(UnitUtil::pixelFont(font)).horizontalAdvance(s);
    }

    modeltest::PageHolder holder;
    LMItem* item = nullptr;
    LMText* text = nullptr;
};
} // namespace

TEST_F(TextOnPath, CentredLabelStartsHalfTheSpareLengthAlong)
{
    const QString body = QStringLiteral("Centre");
    const QRectF outline = lay(QStringLiteral("center"), body, {0, 50}, {300, 50});
    const double start = (300 - width(body)) / 2;
    EXPECT_NEAR(outline.left(), start + width(QStringLiteral("C")) / 2 - 10, 1.0);
    EXPECT_GT(outline.width(), width(body) - width(QStringLiteral("C")));
}

TEST_F(TextOnPath, LeftAlignedLabelStartsSevenAlong)
{
    const QRectF outline = lay(QStringLiteral("left"), QStringLiteral("Left"), {0, 50}, {300, 50});
    EXPECT_NEAR(outline.left(), 7 + width(QStringLiteral("L")) / 2 - 10, 0.5);
    // The label stands on the path: its glyphs lie above it.
    EXPECT_LT(outline.top(), 50 - 10);
    EXPECT_NEAR(outline.bottom(), 50 + 10, 5);
}

TEST_F(TextOnPath, RightToLeftLabelIsReversedToReadLeftToRight)
{
    const QRectF forward = lay(QStringLiteral("left"), QStringLiteral("Left"), {0, 50}, {300, 50});
    const QRectF backward = lay(QStringLiteral("left"), QStringLiteral("Left"), {300, 50}, {0, 50});
    EXPECT_NEAR(backward.left(), forward.left(), 0.5);
    EXPECT_NEAR(backward.top(), forward.top(), 0.5);
}

TEST_F(TextOnPath, LongLabelIsElidedBeforeThePathEnd)
{
    const QString body = QStringLiteral("A label that is far longer than its short path");
    const QRectF outline = lay(QStringLiteral("left"), body, {0, 50}, {120, 50});
    EXPECT_GT(outline.width(), 20);
    // The last glyph's centre lies before 7 + (120 - 10): the outline's
    // margin of 10 puts its right edge at most there plus 10.
    EXPECT_LE(outline.right(), 7 + 110 + 10 + 0.5);
}

// Regression: bounds that never moved made an outline that QRectF
// normalised into one covering the whole plane.
TEST_F(TextOnPath, PathWithoutChildLeavesAnOutlineThatCatchesNoHit)
{
    text->setHtml(QStringLiteral("<p>x</p>"));
    text->m_plainText = QStringLiteral("x");
    LMPath path;
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    text->drawOnPath(painter, path, 0);
    EXPECT_TRUE(text->m_pathOutline.isEmpty());
    EXPECT_FALSE(text->m_pathOutline.contains(QPointF(1e6, -1e6)));
    EXPECT_FALSE(text->m_pathOutline.contains(QPointF(0, 0)));
}

TEST(TextJustifyGaps, WordsLettersAndCjk)
{
    struct Case
    {
        const char* text;
        std::vector<bool> gaps;
        int count;
    } cases[] = {
        {"ab cd", {false, false, true, false, false}, 1},
        {"ab  cd", {false, false, false, true, false, false}, 1},
        {"abc", {true, true, false}, 2},
        {"\xE4\xB8\xAD\xE6\x96\x87", {true, false}, 1},
        {"", {}, 0},
    };
    for (const Case& c : cases) {
        int count = -1;
        const QVector<bool> gaps = LMText::justifyGaps(QString::fromUtf8(c.text), count);
        EXPECT_EQ(std::vector<bool>(gaps.begin(), gaps.end()), c.gaps) << c.text;
        EXPECT_EQ(count, c.count) << c.text;
    }
}

TEST_F(TextOnPath, TextBeingEditedWithoutAnIdleEditorIsNotDrawn)
{
    const QRectF before = lay(QStringLiteral("left"), QStringLiteral("Left"), {0, 50}, {300, 50});
    text->m_textFlags |= 0x200;
    const QRectF after = lay(QStringLiteral("left"), QStringLiteral("Moved"), {0, 150}, {300, 150});
    EXPECT_EQ(after, before);
}
