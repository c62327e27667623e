// Item texts: made from plain text and HTML with the bold notation, found
// under a point, searched, replaced and spell-checked.
#include "drawtesting.h"

#include "lmgroup.h"
#include "qtextdocumentprocessor.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

using drawtest::Scene;

namespace {
// The text of a document and, per character, whether it is bold.
struct Runs
{
    QString text;
    QString bold; // 'B' or '.' per character
};

Runs runsOf(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    Runs runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            runs.text += fragment.text();
            const bool bold = fragment.charFormat().fontWeight() >= QFont::Bold;
            runs.bold += QString(fragment.length(), bold ? QLatin1Char('B') : QLatin1Char('.'));
        }
    }
    return runs;
}

Runs processed(const QString& text)
{
    QTextDocument document;
    document.setPlainText(text);
    QTextDocumentProcessor::processBoldMarkers(&document);
    return runsOf(document.toHtml());
}
} // namespace

TEST(ItemText, PlainTextReplacesTheTextWithAFreshOne)
{
    LMItem item(kTypeMainTopic);
    item.ensureText()->setHtml(QStringLiteral("<p>old</p>"));
    LMText* text = item.createText(QString(), nullptr);
    EXPECT_EQ(item.text(), text);
    EXPECT_EQ(text->owner(), &item);
    EXPECT_TRUE(text->html().isEmpty());
    EXPECT_TRUE(text->m_textFlags & 0x1);

    LMItem other(kTypeMainTopic);
    text = item.createText(QStringLiteral("hello"), &other);
    EXPECT_EQ(text->owner(), &other);
    EXPECT_EQ(text->plainText(), QStringLiteral("hello"));
}

TEST(ItemText, HtmlTablesAndPreformattedBlocksGetTheirStyleSheet)
{
    struct Case
    {
        QString html;
        bool table;
        bool pre;
    };
    const Case cases[] = {
        { QStringLiteral("<table><tr><td>a</td></tr></table>"), true, false },
        { QStringLiteral("<TABLE><TR><TD>a</TD></TR></TABLE>"), false, false },
        { QStringLiteral("<table><tr><td><pre>a</pre></td></tr></table>"), true, false },
        { QStringLiteral("<pre>code</pre>"), false, true },
        { QStringLiteral("<p>plain</p>"), false, false },
    };
    for (const Case& c : cases) {
        LMItem item(kTypeMainTopic);
        LMText* text = item.createTextFromHtml(c.html);
        EXPECT_EQ(text->html().startsWith(QStringLiteral("<style>table{")), c.table) << c.html.toStdString();
        EXPECT_EQ(text->html().startsWith(QStringLiteral("<style>pre{")), c.pre) << c.html.toStdString();
        EXPECT_EQ((text->m_textFormat.m_mask & 0xF000) == 0xF000, c.table);
        EXPECT_EQ((text->m_textFormat.m_mask & 0x2020) == 0x2020, c.pre && !c.table);
    }
    LMItem empty(kTypeMainTopic);
    EXPECT_TRUE(empty.createTextFromHtml(QString())->html().isEmpty());
}

TEST(ItemText, BoldNotationBecomesBoldWithoutStyleSheet)
{
    LMItem item(kTypeMainTopic);
    LMText* text = item.createTextFromHtml(QStringLiteral("<p>x b_bold_b y</p>"));
    EXPECT_EQ(text->m_textFormat.m_mask, 0x40u);
    EXPECT_FALSE(text->html().startsWith(QStringLiteral("<style>")));
    const Runs runs = runsOf(text->html());
    EXPECT_EQ(runs.text, QStringLiteral("x bold y"));
    EXPECT_EQ(runs.bold, QStringLiteral("..BBBB.."));
}

TEST(ItemText, BoldMarkerProcessing)
{
    struct Case
    {
        QString input;
        QString text;
        QString bold;
    };
    const Case cases[] = {
        { QStringLiteral("b_one b_two_b three_b"), QStringLiteral("one two three"),
            QStringLiteral("BBBBBBBBBBBBB") },
        { QStringLiteral("ab_c_b"), QStringLiteral("ac"), QStringLiteral(".B") },
        { QStringLiteral("\\b_x_b"), QStringLiteral("b_x_b"), QStringLiteral(".....") },
        { QStringLiteral("b_open"), QStringLiteral("b_open"), QStringLiteral("......") },
        { QStringLiteral("close_b"), QStringLiteral("close_b"), QStringLiteral(".......") },
        { QStringLiteral("b__b"), QString(), QString() },
    };
    for (const Case& c : cases) {
        const Runs runs = processed(c.input);
        EXPECT_EQ(runs.text, c.text) << c.input.toStdString();
        EXPECT_EQ(runs.bold, c.bold) << c.input.toStdString();
    }
    QTextDocumentProcessor::processBoldMarkers(nullptr);
}

TEST(ItemText, BothMarkersInOrder)
{
    EXPECT_FALSE(QTextDocumentProcessor::containsBothMarkers(QStringLiteral("_b b_")));
    EXPECT_TRUE(QTextDocumentProcessor::containsBothMarkers(QStringLiteral("b__b")));
    EXPECT_FALSE(QTextDocumentProcessor::containsBothMarkers(QStringLiteral("b_b")));
    EXPECT_FALSE(QTextDocumentProcessor::containsBothMarkers(QString()));
}

TEST(ItemText, PlainSearchJoinsLinesAndHonoursScopesAndHiding)
{
    Scene scene;
    LMItem* item = new LMItem(kTypeMainTopic);
    drawtest::adopt(scene.page(), nullptr, item);
    item->createText(QStringLiteral("a\nb"), nullptr);
    QVector<TextFindResult> results;
    EXPECT_TRUE(item->findFromPlainTexts(QStringLiteral("ab"), results, 0));
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results.first().itemID, item->getID());
    EXPECT_FALSE(item->findFromPlainTexts(QStringLiteral("ab"), results, 0x4));
    EXPECT_FALSE(item->findFromPlainTexts(QStringLiteral("AB"), results, 0x2));
    EXPECT_TRUE(item->findFromPlainTexts(QStringLiteral("AB"), results, 0));

    item->addOpeFlag(kOpeHidden, false);
    results.clear();
    EXPECT_FALSE(item->findFromPlainTexts(QStringLiteral("ab"), results, 0));
    EXPECT_TRUE(item->findFromPlainTexts(QStringLiteral("ab"), results, 0x10));
    EXPECT_EQ(results.size(), 1);
}

TEST(ItemText, SpellCheckSkipsHiddenItemsAndTheirChildren)
{
    Scene scene;
    LMItem* parent = new LMItem(kTypeMainTopic);
    drawtest::adopt(scene.page(), nullptr, parent);
    parent->createText(QStringLiteral("parent"), nullptr);
    LMItem* child = new LMItem(kTypeSubTopic);
    drawtest::adopt(scene.page(), parent, child);
    child->createText(QStringLiteral("child"), nullptr);

    QVector<LMText::SpellCheckItem> entries;
    parent->getSpellCheckTexts(entries);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(unsigned(entries[0].id), parent->getID());
    EXPECT_EQ(unsigned(entries[1].id), child->getID());

    entries.clear();
    parent->addOpeFlag(kOpeHidden, false);
    parent->getSpellCheckTexts(entries);
    EXPECT_TRUE(entries.isEmpty());
}

TEST(ItemText, ReplaceTouchesOnlyTheItemItself)
{
    Scene scene;
    LMGroup* group = new LMGroup();
    drawtest::adopt(scene.page(), nullptr, group);
    LMItem* child = new LMItem(kTypeShape);
    drawtest::adopt(scene.page(), group, child);
    child->createText(QStringLiteral("cat"), nullptr);
    QVector<LMItem*> changed;
    group->replaceTextStr(QStringLiteral("cat"), QStringLiteral("dog"), changed, 0);
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_EQ(child->text()->plainText(), QStringLiteral("cat"));

    child->replaceTextStr(QStringLiteral("CAT"), QStringLiteral("dog"), changed, 0x2);
    EXPECT_TRUE(changed.isEmpty());
    child->replaceTextStr(QStringLiteral("CAT"), QStringLiteral("dog"), changed, 0);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(child->text()->plainText(), QStringLiteral("dog"));
}

TEST(ItemText, RichSearchAppendsOneResultPerItem)
{
    Scene scene;
    LMItem* item = new LMItem(kTypeMainTopic);
    drawtest::adopt(scene.page(), nullptr, item);
    item->createText(QStringLiteral("needle in haystack"), nullptr);
    QVector<TextFindResult> results;
    EXPECT_FALSE(item->findFromRichTexts(QStringLiteral("needle"), results, 0));
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0].kind, 0);
    EXPECT_EQ(results[0].pageID, scene.page()->getID());
    results.clear();
    item->findFromRichTexts(QStringLiteral("need"), results, 0x1); // whole words
    EXPECT_TRUE(results.isEmpty());
}

TEST(ItemText, TextUnderAPoint)
{
    Scene scene;
    LMItem* item = new LMItem(kTypeMainTopic);
    drawtest::adopt(scene.page(), nullptr, item);
    item->setWidth(100);
    item->setHeight(40);
    item->setLocPin(QPointF(200, 100));
    item->updateTransform();
    LMText* text = item->createText(QStringLiteral("label"), nullptr);
    text->m_boxWidth.m_value = 100;
    text->m_boxHeight.m_value = 40;
    text->m_boxCenterX.m_value = 50;
    text->m_boxCenterY.m_value = 20;
    text->calcEditSize(true);
    EXPECT_EQ(item->textAt(QPointF(200, 100)), text);
    EXPECT_EQ(item->textAt(QPointF(20, 20)), nullptr);
    LMItem bare(kTypeShape);
    EXPECT_EQ(bare.textAt(QPointF(0, 0)), nullptr);
}
