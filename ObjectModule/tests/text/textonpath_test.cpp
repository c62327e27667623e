// Text laid glyph by glyph along a path: alignment offsets, elision near
// the path's end, reversal of right-to-left labels and justification gaps.

#include "../object/modeltesting.h"
#include "lmflags.h"
#include "lmpath.h"
#include "lmrelatconnector.h"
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
        LMPath path;
        return layOn(text, align, body, from, to, path);
    }

    // Lays `body` as `target`'s text along `path`, built as a straight line.
    static QRectF layOn(
        LMText* target, const QString& align, const QString& body, QPointF from, QPointF to, LMPath& path)
    {
        LMText* text = target;
        text->setHtml(
            QStringLiteral("<p align=\"%1\"><span style=\"font-family:'DejaVu Sans'; font-size:12pt;\">%2"
                           "</span></p>")
                .arg(align, body));
        text->calcEditSize(true);
        text->m_plainText = body;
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
    const QRectF outline = lay(QStringLiteral("center"), body, { 0, 50 }, { 300, 50 });
    const double start = (300 - width(body)) / 2;
    EXPECT_NEAR(outline.left(), start + width(QStringLiteral("C")) / 2 - 10, 1.0);
    EXPECT_GT(outline.width(), width(body) - width(QStringLiteral("C")));
}

TEST_F(TextOnPath, LeftAlignedLabelStartsSevenAlong)
{
    const QRectF outline = lay(QStringLiteral("left"), QStringLiteral("Left"), { 0, 50 }, { 300, 50 });
    EXPECT_NEAR(outline.left(), 7 + width(QStringLiteral("L")) / 2 - 10, 0.5);
    // The label stands on the path: its glyphs lie above it.
    EXPECT_LT(outline.top(), 50 - 10);
    EXPECT_NEAR(outline.bottom(), 50 + 10, 5);
}

TEST_F(TextOnPath, RightToLeftLabelIsReversedToReadLeftToRight)
{
    const QRectF forward = lay(QStringLiteral("left"), QStringLiteral("Left"), { 0, 50 }, { 300, 50 });
    const QRectF backward = lay(QStringLiteral("left"), QStringLiteral("Left"), { 300, 50 }, { 0, 50 });
    EXPECT_NEAR(backward.left(), forward.left(), 0.5);
    EXPECT_NEAR(backward.top(), forward.top(), 0.5);
}

TEST_F(TextOnPath, LongLabelIsElidedBeforeThePathEnd)
{
    const QString body = QStringLiteral("A label that is far longer than its short path");
    const QRectF outline = lay(QStringLiteral("left"), body, { 0, 50 }, { 120, 50 });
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
        { "ab cd", { false, false, true, false, false }, 1 },
        { "ab  cd", { false, false, false, true, false, false }, 1 },
        { "abc", { true, true, false }, 2 },
        { "\xE4\xB8\xAD\xE6\x96\x87", { true, false }, 1 },
        { "", {}, 0 },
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
    const QRectF before = lay(QStringLiteral("left"), QStringLiteral("Left"), { 0, 50 }, { 300, 50 });
    text->m_textFlags |= 0x200;
    const QRectF after = lay(QStringLiteral("left"), QStringLiteral("Moved"), { 0, 150 }, { 300, 150 });
    EXPECT_EQ(after, before);
}

namespace {
// A topic below a central topic, laid out in a sector.
LMTSShape* sectorTopic(LMPage* page, double start, double sweep)
{
    LMTSShape* centre = modeltest::addTopic(page, nullptr, kTypeMainTopic);
    modeltest::place(centre, 300, 200, 120, 40);
    LMTSShape* topic = modeltest::addTopic(page, centre, kTypeMainTopic);
    modeltest::place(topic, 500, 300, 120, 40);
    topic->m_layout = 30;
    topic->m_sectorStartAngle = start;
    topic->m_sectorAngle = sweep;
    topic->m_sectorMinRadius = 100;
    topic->m_sectorMaxRadius = 200;
    return topic;
}
} // namespace

TEST_F(TextOnPath, SectorArcIsReversedOnTheLowerPartOfTheRing)
{
    struct Case
    {
        double start;
        double sweep;
        unsigned int layout;
        bool reversed;
    } cases[] = {
        { 30, 40, 30, false }, { 170, 40, 30, true }, { -170, 40, 30, true }, // the start counts by its size
        { 160, 40, 30, false }, // exactly 180 is not above it
        { 181, 0, 30, true }, { 170, 40, 8, false }, // other layouts keep their path
    };
    for (const Case& c : cases) {
        LMTSShape* topic = sectorTopic(holder.page(), c.start, c.sweep);
        topic->m_layout = c.layout;
        LMPath path;
        layOn(topic->text(), QStringLiteral("center"), QStringLiteral("Arc"), { 0, 50 }, { 300, 50 }, path);
        ASSERT_EQ(path.m_elements.size(), 2) << c.start;
        EXPECT_EQ(path.m_elements.first().x, c.reversed ? 300 : 0) << c.start << " sweep " << c.sweep;
    }
}

TEST_F(TextOnPath, RelationshipLabelShowsOnlyOnceTheUserChangedIt)
{
    LMRelatConnector* line = holder->createObjectByType(kTypeRelatConnector, -1, true)->objToRelatConnector();
    ASSERT_TRUE(line);
    holder->addShape(line);
    modeltest::place(line, 150, 50, 300, 20);
    LMText* label = line->ensureText();
    const QRectF untouched(1, 2, 3, 4);
    label->m_pathOutline = untouched;
    LMPath path;
    layOn(label, QStringLiteral("center"), QStringLiteral("Label"), { 300, 50 }, { 0, 50 }, path);
    EXPECT_EQ(label->m_pathOutline, untouched);
    EXPECT_EQ(path.m_elements.first().x, 300) << "an unshown label leaves the line alone";

    line->textChanged = true;
    LMPath shown;
    const QRectF outline
        = layOn(label, QStringLiteral("center"), QStringLiteral("Label"), { 300, 50 }, { 0, 50 }, shown);
    EXPECT_NE(outline, untouched);
    EXPECT_NEAR(outline.left(),
        (300 - width(QStringLiteral("Label"))) / 2 + width(QStringLiteral("L")) / 2 - 10, 1.0);
}

TEST_F(TextOnPath, NumberedSectorTextStartsAtTheArcAndEndsWithin)
{
    const QString body = QStringLiteral("Words far longer than their narrow arc");
    const double arc = 80;
    ASSERT_LT((arc - width(body)) / 2, -6);
    const double half = width(QStringLiteral("W")) / 2;

    LMTSShape* plain = sectorTopic(holder.page(), 30, 40);
    LMPath path;
    const QRectF free = layOn(plain->text(), QStringLiteral("left"), body, { 0, 50 }, { arc, 50 }, path);
    // Without a label the text may start 4 before the arc.
    EXPECT_NEAR(free.left(), -4 + half - 10, 0.5);

    LMTSShape* numbered = sectorTopic(holder.page(), 30, 40);
    numbered->m_numberingText = QStringLiteral("1.2");
    LMPath numberedPath;
    const QRectF held
        = layOn(numbered->text(), QStringLiteral("left"), body, { 0, 50 }, { arc, 50 }, numberedPath);
    EXPECT_NEAR(held.left(), half - 10, 0.5);
    EXPECT_LE(held.right(), arc + 10);
    EXPECT_GT(held.width(), arc / 2);
}
