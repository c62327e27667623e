// Sizing and wrapping a text, applying formats to it and placing its edit
// box.
#include "../object/drawtesting.h"
#include "../object/modeltesting.h"

#include "lmtext.h"

#include "unitutil.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QProcess>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {
const QString kFamily = QStringLiteral("DejaVu Sans");

QString paragraph(const QString& text, int pointSize = 12)
{
    return QStringLiteral("<p style=\"font-family:'%1'; font-size:%2pt\">%3</p>")
        .arg(kFamily)
        .arg(pointSize)
        .arg(text.toHtmlEscaped());
}

// A topic on a page whose text has a pinned font.
struct TopicText
{
    explicit TopicText(unsigned int layout = 8)
    {
        topic = modeltest::addTopic(scene.page(), nullptr, kTypeMainTopic);
        topic->m_layout = layout;
        modeltest::place(topic, 200, 100, 120, 40);
        text = topic->text();
        text->m_textFormat.reset();
        text->m_textFormat.m_charFmt.setFontFamily(kFamily);
        text->m_textFormat.m_charFmt.setFontPointSize(12);
        text->m_boxWidth.m_value = 120;
        text->m_boxHeight.m_value = 40;
    }

    drawtest::Scene scene;
    LMTSShape* topic = nullptr;
    LMText* text = nullptr;
};

// The width of a document laid out the way texts are, without wrapping.
double naturalWidth(const QString& html)
{
    QTextDocument document;
    document.setDocumentMargin(2);
    document.setIndentWidth(40);
    document.setHtml(html);
    return document.size().width();
}

int lines(const QTextDocument* document)
{
    document->size();
    int count = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        count += block.layout()->lineCount();
    return count;
}

const QString kLongText = QStringLiteral(
    "the quick brown fox jumps over the lazy dog and keeps running far beyond every fence in sight");
} // namespace

TEST(TextSize, AnEmptyAutoExtendingTextIsOneEmptyLine)
{
    TopicText t;
    t.text->m_html.clear();
    t.text->initTempDocument();
    t.text->m_textDocument->setHtml(paragraph(QStringLiteral("left over")));
    t.text->m_plainText = QStringLiteral("left over");
    t.text->calcEditSize(true);

    QFont font(kFamily);
    font.setPointSize(12);
    const int line = std::max(QFontMetrics(UnitUtil::pixelFont(font)).height(), 15);
    EXPECT_EQ(t.text->m_editSize, QSizeF(12, line + 4.5));
    EXPECT_GE(t.text->m_editSize.height(), 19.5);
    EXPECT_TRUE(t.text->m_textDocument->toPlainText().isEmpty());
    EXPECT_EQ(t.text->m_textDocument->textWidth(), -1);
    EXPECT_TRUE(t.text->m_plainText.isEmpty());
}

TEST(TextSize, AnEmptyFixedTextIsAsWideAsItsBox)
{
    TopicText t;
    t.text->m_textFlags &= ~0x1u;
    t.text->m_boxWidth.m_value = 87;
    t.text->calcEditSize(false);
    EXPECT_EQ(t.text->m_editSize.width(), 87);
}

TEST(TextSize, OneWordGetsItsNaturalWidthOnOneLine)
{
    TopicText t;
    const QString html = paragraph(QStringLiteral("Word"));
    t.text->setHtml(html);
    t.text->calcEditSize(true);
    EXPECT_DOUBLE_EQ(t.text->m_editSize.width(), std::max(12.0, naturalWidth(html)));
    EXPECT_EQ(lines(t.text->m_textDocument), 1);
    EXPECT_EQ(t.text->m_plainText, QStringLiteral("Word"));

    // Measuring aside gives the same size and leaves the working document.
    const QSizeF size = t.text->m_editSize;
    t.text->m_textDocument->setHtml(QStringLiteral("untouched"));
    t.text->calcEditSize(false);
    EXPECT_EQ(t.text->m_editSize, size);
    EXPECT_EQ(t.text->m_textDocument->toPlainText(), QStringLiteral("untouched"));
}

TEST(TextSize, ALongTextWrapsAtTheLimitAndIsDrawnAsWideAsItsWidestLine)
{
    TopicText t;
    t.text->m_wrapWidth = 150;
    t.text->setHtml(paragraph(kLongText));
    t.text->calcEditSize(true);
    const QTextDocument* working = t.text->m_textDocument;
    EXPECT_GT(lines(working), 2);
    EXPECT_LE(t.text->m_editSize.width(), 150);
    EXPECT_GT(t.text->m_editSize.width(), 100);
    EXPECT_DOUBLE_EQ(working->textWidth(), t.text->m_editSize.width());
    EXPECT_DOUBLE_EQ(t.text->m_editSize.height(), working->size().height() + 2)
        << "two more on this platform";
}

// A text measured once and changed afterwards measures as a text that had
// the changed state from the start, whichever input changed.
TEST(TextSize, MeasuringAgainAfterAChangeMatchesAFreshText)
{
    struct Change
    {
        const char* name;
        std::function<void(LMText*)> apply;
    };
    const std::vector<Change> changes = {
        { "html", [](LMText* x) { x->setHtml(paragraph(QStringLiteral("another text entirely"))); } },
        { "wrap limit", [](LMText* x) { x->m_wrapWidth = 90; } },
        { "box width", [](LMText* x) { x->m_boxWidth.m_value = 70; } },
        { "fixed width", [](LMText* x) { x->m_textFlags &= ~0x1u; } },
        { "line height", [](LMText* x) { x->m_lineHeight = 1.7; } },
        { "letter spacing", [](LMText* x) { x->m_letterSpacing = 1.4; } },
        { "default font", [](LMText* x) { x->m_textFormat.m_charFmt.setFontPointSize(20); } },
        { "alignment", [](LMText* x) { x->m_textFormat.m_blockFmt.setAlignment(Qt::AlignRight); } },
        { "nothing", [](LMText*) {} },
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        TopicText measured;
        measured.text->setHtml(paragraph(kLongText));
        measured.text->calcEditSize(true);
        change.apply(measured.text);
        measured.text->calcEditSize(true);

        TopicText fresh;
        fresh.text->setHtml(paragraph(kLongText));
        change.apply(fresh.text);
        fresh.text->calcEditSize(true);

        EXPECT_EQ(measured.text->m_editSize, fresh.text->m_editSize);
        EXPECT_EQ(measured.text->m_plainText, fresh.text->m_plainText);
        EXPECT_EQ(measured.text->m_textDocument->textWidth(), fresh.text->m_textDocument->textWidth());
        EXPECT_EQ(measured.text->m_textDocument->toHtml(), fresh.text->m_textDocument->toHtml());
    }
}

// Whoever changed the working document since the last measurement, the
// next one rebuilds it from the text's HTML.
TEST(TextSize, MeasuringAgainRebuildsAWorkingDocumentChangedElsewhere)
{
    TopicText t;
    t.text->setHtml(paragraph(kLongText));
    t.text->calcEditSize(true);
    const QSizeF size = t.text->m_editSize;
    const double width = t.text->m_textDocument->textWidth();

    t.text->m_textDocument->setHtml(QStringLiteral("stray"));
    t.text->calcEditSize(true);
    EXPECT_EQ(t.text->m_textDocument->toPlainText(), kLongText);
    EXPECT_EQ(t.text->m_editSize, size);

    t.text->m_textDocument->setTextWidth(33);
    t.text->calcEditSize(true);
    EXPECT_EQ(t.text->m_textDocument->textWidth(), width);
    EXPECT_EQ(t.text->m_editSize, size);
}

TEST(TextSize, AFixedTextWrapsAtItsBox)
{
    TopicText t;
    t.text->m_textFlags &= ~0x1u;
    t.text->m_boxWidth.m_value = 90;
    t.text->setHtml(paragraph(kLongText));
    t.text->calcEditSize(true);
    EXPECT_EQ(t.text->m_editSize.width(), 90);
    EXPECT_EQ(t.text->m_textDocument->textWidth(), 90);
}

TEST(TextSize, TheLayoutCapsTheWrapLimit)
{
    struct Case
    {
        unsigned int layout;
        double wrapWidth;
        bool adjusted;
        double limit;
    };
    const Case cases[] = {
        { 32, 300, false, 180 }, // circle
        { 31, 300, false, 180 }, // bubble
        { 31, 300, true, 300 }, // bubble with a width set by hand
        { 30, 300, false, 250 }, // sector: the sector width
        { 8, 300, false, 300 },
        { 32, 150, false, 150 }, // a limit of 180 or less stays
        { 31, 150, false, 150 },
        { 30, 150, false, 150 },
    };
    for (const Case& c : cases) {
        TopicText t(c.layout);
        t.text->m_wrapWidth = c.wrapWidth;
        t.text->m_isWidthAdjusted = c.adjusted;
        EXPECT_EQ(t.text->tempWrapWidth(), c.limit) << "layout " << c.layout << " width " << c.wrapWidth;

        t.text->setHtml(paragraph(kLongText));
        t.text->calcEditSize(true);
        EXPECT_LE(t.text->m_editSize.width(), c.limit) << "layout " << c.layout;
        EXPECT_GT(t.text->m_editSize.width(), c.limit - 60) << "layout " << c.layout;
    }

    // Not a topic: the wrap width as it is.
    LMText loose(nullptr);
    loose.m_wrapWidth = 300;
    EXPECT_EQ(loose.tempWrapWidth(), 300);
}

TEST(TextSize, SectorWrappingIsMeasuredWithoutDefaultMargins)
{
    TopicText t(30);
    t.text->m_wrapWidth = 500;
    t.text->m_sectorWrapWidth = 100;
    t.text->setHtml(paragraph(QStringLiteral("wide enough to pass a hundred units")));
    EXPECT_TRUE(t.text->isWrapedByWidth());
    t.text->m_sectorWrapWidth = 1000;
    EXPECT_FALSE(t.text->isWrapedByWidth());
}

TEST(TextSize, AnInlinePictureIsMeasuredApart)
{
    TopicText t;
    t.text->initTempDocument();
    t.text->m_textDocument->setHtml(QStringLiteral("before"));
    t.text->setHtml(QStringLiteral("<p>x<img src=\"missing.png\" width=\"30\" height=\"20\"/></p>"));
    t.text->calcEditSize(true);
    EXPECT_TRUE(t.text->m_isExistImg);
    EXPECT_EQ(t.text->m_textDocument->toPlainText(), QStringLiteral("before"));
    EXPECT_GE(t.text->m_editSize.height(), 20);

    t.text->calcEditSize(false);
    EXPECT_FALSE(t.text->m_isExistImg) << "measuring aside does not look for pictures";
}

TEST(TextSize, ParagraphsKeepTheirAlignmentAndTakeTheBaseFormat)
{
    TopicText t;
    t.text->m_textFormat.m_charFmt.setFontItalic(true);
    t.text->setHtml(QStringLiteral(
        "<p align=\"center\">one</p><p>two</p><ul><li style=\"font-size:20pt\">three</li></ul>"));
    t.text->calcEditSize(true);
    const QTextDocument* working = t.text->m_textDocument;
    ASSERT_EQ(working->blockCount(), 3);
    const QTextBlock one = working->begin();
    const QTextBlock two = one.next();
    const QTextBlock three = two.next();
    EXPECT_EQ(one.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(two.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_TRUE(one.charFormat().fontItalic());
    EXPECT_EQ(one.charFormat().fontFamily(), kFamily);
    EXPECT_EQ(two.charFormat().fontPointSize(), 12);
    ASSERT_NE(three.textList(), nullptr);
    EXPECT_EQ(three.charFormat().fontPointSize(), 20) << "a bullet keeps its size";
    EXPECT_EQ(t.text->m_plainText, QStringLiteral("one\ntwo\nthree"));
}

TEST(TextFormatApply, AColourOnlyChangeKeepsTheSize)
{
    TopicText t;
    t.text->setHtml(paragraph(QStringLiteral("colour me")));
    t.text->calcEditSize(true);
    const QSizeF size = t.text->m_editSize;
    t.text->m_editSize = QSizeF(size.width() + 33, size.height());

    LMTextFormat red;
    red.m_color = LMColor(QColor(200, 0, 0));
    red.m_charFmt.setForeground(QBrush(QColor(200, 0, 0)));
    red.m_charFmt.setFontPointSize(40);
    t.text->setTextFormat(red, 0x401, nullptr);
    EXPECT_EQ(t.text->m_editSize.width(), size.width() + 33) << "no size recomputation";
    EXPECT_EQ(t.text->m_textFormat.m_mask, 0u) << "modifier 0x1 marks nothing";
    EXPECT_EQ(t.text->m_textFormat.m_color.color(), QColor(200, 0, 0));
    EXPECT_EQ(t.text->m_textFormat.m_charFmt.fontPointSize(), 12) << "only the colour";

    QTextDocument check;
    check.setHtml(t.text->m_html);
    EXPECT_EQ(check.begin().begin().fragment().charFormat().foreground().color(), QColor(200, 0, 0));
}

TEST(TextFormatApply, ASizeChangeResizesMarksAndCarriesTheBullets)
{
    TopicText t;
    t.text->setHtml(QStringLiteral("<ul><li>alpha</li><li>beta</li></ul><p>gamma</p>"));
    t.text->calcEditSize(true);
    const QSizeF before = t.text->m_editSize;

    LMTextFormat big;
    big.m_charFmt.setFontPointSize(30);
    t.text->setTextFormat(big, 0x10, nullptr);
    EXPECT_EQ(t.text->m_textFormat.m_mask, 0x10u);
    EXPECT_EQ(t.text->m_textFormat.m_charFmt.fontPointSize(), 30);
    EXPECT_GT(t.text->m_editSize.height(), before.height() * 1.5);

    QTextDocument check;
    check.setHtml(t.text->m_html);
    int bullets = 0;
    for (QTextBlock block = check.begin(); block.isValid(); block = block.next()) {
        if (!block.textList())
            continue;
        ++bullets;
        EXPECT_EQ(block.charFormat().fontPointSize(), 30) << qPrintable(block.text());
    }
    EXPECT_EQ(bullets, 2);
}

TEST(TextFormatApply, ModifiersKeepTheMaskAndTheZoomScalesTheStoredSize)
{
    LMTextFormat target;
    LMTextFormat source;
    source.m_charFmt.setFontPointSize(24);
    source.m_charFmt.setFontWeight(75);
    QTextDocument document;
    document.setPlainText(QStringLiteral("abc"));
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);

    LMText::textFormatChanged(target, source, cursor, 0x10 | 0x40 | 0x1, 2.0);
    EXPECT_EQ(target.m_mask, 0u);
    EXPECT_EQ(target.m_charFmt.fontPointSize(), 12) << "the target holds the unzoomed size";
    EXPECT_EQ(target.m_charFmt.fontWeight(), 75);
    const QTextCharFormat applied = document.begin().begin().fragment().charFormat();
    EXPECT_EQ(applied.fontPointSize(), 24) << "the document shows the zoomed size";
    EXPECT_EQ(applied.fontWeight(), 75);

    // Without a highlight in the source, modifier 0x2 clears the target's.
    target.m_charFmt.setBackground(QBrush(Qt::yellow));
    QTextCursor none;
    LMText::textFormatChanged(target, source, none, 0x800 | 0x2, 1.0);
    EXPECT_EQ(target.m_charFmt.background().style(), Qt::NoBrush);
    EXPECT_EQ(target.m_mask & 0x800, 0u);
    LMText::textFormatChanged(target, source, none, 0x2000, 1.0);
    EXPECT_EQ(target.m_blockFmt.alignment(), Qt::AlignLeft) << "no alignment counts as left";
    EXPECT_EQ(target.m_mask, 0x2000u);
}

TEST(TextFormatApply, WithoutPageNothingIsApplied)
{
    LMText text(nullptr);
    text.setHtml(paragraph(QStringLiteral("x")));
    LMTextFormat big;
    big.m_charFmt.setFontPointSize(30);
    text.setTextFormat(big, 0x10, nullptr);
    EXPECT_EQ(text.m_textFormat.m_mask, 0u);
    EXPECT_EQ(text.m_html, paragraph(QStringLiteral("x")));
}

TEST(TextFormatApply, LetterSpacingWidensTheTextAndLeavesNormalRunsAlone)
{
    TopicText t;
    t.text->setHtml(paragraph(QStringLiteral("spaced letters")));
    t.text->calcEditSize(true);
    const double normal = t.text->m_editSize.width();
    for (QTextBlock::iterator it = t.text->m_textDocument->begin().begin(); !it.atEnd(); ++it)
        EXPECT_FALSE(it.fragment().charFormat().hasProperty(QTextFormat::FontLetterSpacing))
            << "100 % needs no spacing of its own";

    t.text->m_letterSpacing = 1.5;
    t.text->calcEditSize(true);
    EXPECT_GT(t.text->m_editSize.width(), normal * 1.2);
    for (QTextBlock::iterator it = t.text->m_textDocument->begin().begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        EXPECT_EQ(format.fontLetterSpacingType(), QFont::PercentageSpacing);
        EXPECT_DOUBLE_EQ(format.fontLetterSpacing(), 150.0);
    }
    EXPECT_EQ(
        t.text->m_textDocument->begin().blockFormat().lineHeightType(), QTextBlockFormat::ProportionalHeight);

    t.text->m_lineHeight = 2.0;
    const double oneLine = t.text->m_editSize.height();
    t.text->calcEditSize(true);
    EXPECT_GT(t.text->m_editSize.height(), oneLine * 1.5);
    EXPECT_DOUBLE_EQ(t.text->m_textDocument->begin().blockFormat().lineHeight(), 200.0);

    LMText::setDocumentLineHeightAndLetterSpace(nullptr, 2.0, 2.0); // ignored
}

TEST(TextFormatApply, LatinLettersTakeTheLatinFamily)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("ab cd 12 éx"));
    LMText::setDocumentLatinFontFamily(&document, QStringLiteral("Liberation Serif"));
    const QString text = document.toPlainText();
    QTextCursor cursor(&document);
    for (int i = 0; i < text.size(); ++i) {
        cursor.setPosition(i + 1);
        const bool latin = text[i].unicode() < 128 && text[i].isLetter();
        EXPECT_EQ(cursor.charFormat().fontFamily() == QStringLiteral("Liberation Serif"), latin)
            << "character " << i;
    }

    QTextDocument untouched;
    untouched.setPlainText(QStringLiteral("ab"));
    const QString before = untouched.toHtml();
    LMText::setDocumentLatinFontFamily(&untouched, QString());
    EXPECT_EQ(untouched.toHtml(), before);
}

TEST(TextFormatApply, SettingTheLatinFamilyRewritesTheHtml)
{
    TopicText t;
    t.text->setLatinFontFamily(QStringLiteral("Liberation Serif"));
    EXPECT_EQ(t.text->LatinFontFamily(), QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(t.text->m_html.isEmpty()) << "without a working document only the field changes";

    t.text->setHtml(paragraph(QStringLiteral("Ab 1")));
    t.text->calcEditSize(true);
    t.text->setLatinFontFamily(QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(t.text->m_html.contains(QStringLiteral("Liberation Serif")));
    EXPECT_EQ(t.text->m_plainText, QStringLiteral("Ab 1"));
}

TEST(TextSize, TheEditBoxIsTheTextCentredInItsBox)
{
    TopicText t;
    t.text->m_boxCenterX.m_value = 0;
    t.text->m_boxCenterY.m_value = 0;
    t.text->m_boxWidth.m_value = 100;
    t.text->m_boxHeight.m_value = 40;
    t.text->m_editSize = QSizeF(5, 20);
    EXPECT_EQ(t.text->editBoxLocalTopLeft(), QPointF(47.5, 10));
    // The topic's transform puts its local origin at the page point (140, 80).
    const QPointF origin = t.topic->globalTransformWithoutScale().map(QPointF(0, 0));
    EXPECT_EQ(t.text->editBoxTopLeftF(), origin + QPointF(-50 + 44, -20 + 10)) << "counted 12 wide";
}

// Text metrics follow 1 pt = 1 px on every platform the program runs on:
// the child measures on the X server, the parent offscreen.
namespace {
const char* const kMetricsChild = "TESSALY_TEXT_METRICS_CHILD";

QSizeF twelvePointSize()
{
    TopicText t;
    t.text->setHtml(paragraph(QStringLiteral("Twelve point text")));
    t.text->calcEditSize(true);
    return t.text->m_editSize;
}
} // namespace

TEST(TextMetricsXvfb, TwelvePointsMeasureTheSameOffscreenAndOnXvfb)
{
    if (qEnvironmentVariableIsSet(kMetricsChild))
        GTEST_SKIP() << "the child only measures";
    QFont font(kFamily);
    font.setPointSize(12);
    EXPECT_EQ(QFontMetrics(font).height(), 15) << "a 12 pt DejaVu Sans line at 72 dpi";
    const QSizeF here = twelvePointSize();
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X server (the test command runs under xvfb-run)";

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QString::fromLatin1(kMetricsChild), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(
        QCoreApplication::applicationFilePath(), { QStringLiteral("--gtest_filter=TextMetricsXvfb.Child*") });
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromUtf8(child.readAll());
    ASSERT_EQ(child.exitCode(), 0) << output.toStdString();
    const QString expected = QStringLiteral("MEASURED %1 x %2").arg(here.width()).arg(here.height());
    EXPECT_TRUE(output.contains(expected)) << expected.toStdString() << "\n" << output.toStdString();
}

TEST(TextMetricsXvfb, ChildMeasures)
{
    if (!qEnvironmentVariableIsSet(kMetricsChild))
        GTEST_SKIP() << "runs in the child of TwelvePointsMeasureTheSameOffscreenAndOnXvfb";
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QFont font(kFamily);
    font.setPointSize(12);
    EXPECT_EQ(QFontMetrics(font).height(), 15);
    const QSizeF size = twelvePointSize();
    printf("MEASURED %s x %s\n", qPrintable(QString::number(size.width())),
        qPrintable(QString::number(size.height())));
    fflush(stdout);
}
