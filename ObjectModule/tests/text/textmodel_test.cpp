// The rich text of an item as a value: defaults, copies, caches, run records
// and the editing state.
#include "../object/drawtesting.h"
#include "../object/modeltesting.h"

#include "lmtext.h"
#include "newtextedit.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace {
// Restores the settings a test changes.
class ConfigGuard
{
public:
    ConfigGuard()
        : m_saved(LMDocument::s_config)
    {
    }
    ~ConfigGuard() { LMDocument::s_config = m_saved; }

private:
    LMConfig m_saved;
};
} // namespace

TEST(TextModel, AFreshTextHasTheDefaults)
{
    ConfigGuard guard;
    LMDocument::s_config.m_textAutoWrap = false;
    LMDocument::s_config.m_textWidthType = 0;
    LMText text(nullptr);
    EXPECT_EQ(text.m_textFlags, 0x101u);
    EXPECT_TRUE(text.m_html.isEmpty());
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(text.m_lineHeight, 1.0);
    EXPECT_EQ(text.m_letterSpacing, 1.0);
    EXPECT_EQ(text.m_sectorWrapWidth, 250.0);
    EXPECT_FALSE(text.LatinFontFamily().isNull());
    EXPECT_TRUE(text.LatinFontFamily().isEmpty());
    EXPECT_EQ(text.m_wrapWidth, 100000.0);
    EXPECT_EQ(text.m_boxCenterX.m_base, 1);
    EXPECT_EQ(text.m_boxCenterY.m_base, 2);
    EXPECT_EQ(text.m_textDocument, nullptr);
    EXPECT_TRUE(text.m_dLinkedNodes.isEmpty());
}

TEST(TextModel, TheWrapWidthComesFromTheSettings)
{
    struct Case
    {
        bool autoWrap;
        int warpWidth;
        int widthType;
        int custom;
        double expected;
    };
    const Case cases[] = {
        { false, 320, 0, 640, 100000.0 },
        { true, 320, 0, 640, 320.0 },
        { true, 320, 1, 640, 640.0 }, // a custom width wins even with wrapping on
        { false, 320, 2, 640, 640.0 },
    };
    for (const Case& c : cases) {
        ConfigGuard guard;
        LMDocument::s_config.m_textAutoWrap = c.autoWrap;
        LMDocument::s_config.m_warpWidth = c.warpWidth;
        LMDocument::s_config.m_textWidthType = c.widthType;
        LMDocument::s_config.m_customTextWidth = c.custom;
        LMText text(nullptr);
        EXPECT_EQ(text.m_wrapWidth, c.expected) << c.autoWrap << " " << c.widthType;
    }
}

TEST(TextModel, ACopyForANewOwnerKeepsTheContentButNotTheWorkingState)
{
    drawtest::Scene scene;
    LMTSShape* first = modeltest::addTopic(scene.page(), nullptr, kTypeMainTopic);
    LMTSShape* second = modeltest::addTopic(scene.page(), nullptr, kTypeMainTopic);
    LMText source(first);
    source.m_html = QStringLiteral("<p>one <img src=\"x.png\"/></p>");
    source.m_plainText = QStringLiteral("one");
    source.m_editSize = QSizeF(40, 20);
    source.m_boxWidth.m_value = 60;
    source.m_boxCenterX.m_value = 30;
    source.m_wrapWidth = 222;
    source.m_textFlags = 0x301;
    source.m_textFormat.m_prevFlags = 16;
    source.m_textFormat.m_bullet = 4;
    source.calcEditSize(true);
    ASSERT_TRUE(source.m_isExistImg);
    ASSERT_NE(source.m_textDocument, nullptr);

    LMText copy(&source, second);
    EXPECT_EQ(copy.owner(), second);
    EXPECT_EQ(copy.m_html, source.m_html);
    EXPECT_EQ(copy.m_plainText, source.m_plainText);
    EXPECT_EQ(copy.m_editSize, source.m_editSize);
    EXPECT_EQ(copy.m_boxWidth.m_value, 60);
    EXPECT_EQ(copy.m_boxCenterX.m_value, 30);
    EXPECT_EQ(copy.m_boxCenterX.m_base, 1);
    EXPECT_EQ(copy.m_wrapWidth, 222);
    EXPECT_EQ(copy.m_textFlags, 0x301u);
    EXPECT_EQ(copy.m_textFormat.m_bullet, 4);
    EXPECT_EQ(copy.m_textFormat.m_prevFlags, 0u) << "a preview is not copied";
    EXPECT_EQ(copy.m_textDocument, nullptr);
    EXPECT_FALSE(copy.m_isExistImg);

    // Assigning keeps the target's owner and working document.
    LMText target(first);
    target.initTempDocument();
    QTextDocument* working = target.m_textDocument;
    target.assign(copy);
    EXPECT_EQ(target.owner(), first);
    EXPECT_EQ(target.m_textDocument, working);
    EXPECT_EQ(target.m_html, copy.m_html);
}

TEST(TextModel, IsEmptyReadsTheCacheOnly)
{
    LMText text(nullptr);
    text.setHtml(QStringLiteral("<p>hello</p>"));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(text.plainText(), QStringLiteral("hello"));
    EXPECT_FALSE(text.isEmpty());

    LMText empty(nullptr);
    EXPECT_TRUE(empty.plainText().isEmpty());
    EXPECT_TRUE(empty.m_plainText.isEmpty());
}

TEST(TextModel, RunRecordsJoinTheirTexts)
{
    LMText::TextBlocks blocks;
    LMText::TextBlock a;
    LMText::TextChar run;
    run.text = QStringLiteral("a");
    a.chars.append(run);
    LMText::TextBlock b;
    run.text = QStringLiteral("b");
    b.chars.append(run);
    run.text = QStringLiteral("c");
    b.chars.append(run);
    blocks << a << b;
    EXPECT_EQ(b.text(), QStringLiteral("bc"));
    EXPECT_EQ(blocks.text(), QStringLiteral("a\r\nbc\r\n"));

    LMText::TextBlock copy(b);
    b.chars.clear();
    EXPECT_EQ(copy.text(), QStringLiteral("bc")) << "a copy owns its runs";
    EXPECT_EQ(copy.charFormatIx, -1);
}

TEST(TextModel, EditingFollowsTheBitAndTheInPlaceEditor)
{
    struct Case
    {
        bool bit;
        int editor; // 0 none, 1 idle, 2 active
        bool consulting;
        bool notConsulting;
    };
    const Case cases[] = {
        { true, 0, true, true },
        { true, 1, true, false },
        { true, 2, true, true },
        { false, 2, true, false },
        { false, 1, false, false },
        { false, 0, false, false },
    };
    for (const Case& c : cases) {
        drawtest::Scene scene;
        LMTSShape* topic = modeltest::addTopic(scene.page(), nullptr, kTypeMainTopic);
        NewTextEdit editor;
        if (c.editor != 0) {
            editor.m_isEditing = c.editor == 2;
            scene.view().m_textItem = &editor;
        }
        LMText* text = topic->text();
        text->m_textFlags = c.bit ? 0x301 : 0x101;
        EXPECT_EQ(text->isEditing(true), c.consulting) << c.bit << " " << c.editor;
        EXPECT_EQ(text->isEditing(false), c.notConsulting) << c.bit << " " << c.editor;
        scene.view().m_textItem = nullptr;
    }
}

TEST(TextModel, WithoutOwnerTheOwnerQueriesAnswerNothing)
{
    LMText text(nullptr);
    text.m_boxCenterX.m_value = 50;
    text.m_boxCenterY.m_value = 20;
    text.m_boxWidth.m_value = 40;
    text.m_boxHeight.m_value = 10;
    EXPECT_EQ(text.getView(), nullptr);
    EXPECT_FALSE(text.isInSector());
    EXPECT_EQ(text.centerPt(), QPointF(50, 20));
    EXPECT_EQ(text.topLeftPt(), QPointF(30, 15));
    text.m_pathOutline = QRectF(1, 2, 3, 4);
    text.offsetOutline(10, -2);
    EXPECT_EQ(text.m_pathOutline, QRectF(11, 0, 3, 4));
}
