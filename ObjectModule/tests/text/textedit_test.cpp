// Editing a text in place: what starting and ending an edit do to the text,
// the editor, the owner and the view, and the one typing step a host makes
// of an edit.
#include "../object/modeltesting.h"

#include "actionmanager.h"
#include "lmdocument.h"
#include "lmopeaction.h"
#include "lmpage.h"
#include "lmrelatconnector.h"
#include "lmtext.h"
#include "lmtool.h"
#include "lmtsshape.h"
#include "lmview.h"
#include "newtextedit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

#include <gtest/gtest.h>

namespace {

// A host like the canvas: it shows the editor on event 33 (setting its
// active flag) and, like its typing undo, records the edited item when the
// edit starts and commits the step when the edit ends.
class HostView : public LMView
{
public:
    bool viewEventsProc(eViewEventType event, int a, int b, bool flag) override
    {
        events.append({ int(event), a, b, flag });
        if (event == EventTextEditStart && inPlaceEditor()) {
            inPlaceEditor()->m_isEditing = true;
            if (recordTyping && m_activeText && m_activeText->owner()) {
                ActionManager::preUndoAction(activePage(), 9);
                ActionManager::addChangedItem(m_activeText->owner(), 0x10);
            }
        } else if (event == EventTextEditEnd && recordTyping) {
            ActionManager::addUndoAction();
        }
        return true;
    }
    void disableOrEnableSomeShortcuts(bool disable) override { shortcutCalls.append(disable); }

    struct Event
    {
        int event;
        int a;
        int b;
        bool flag;
    };
    int count(int event) const
    {
        int n = 0;
        for (const Event& e : events)
            n += e.event == event ? 1 : 0;
        return n;
    }
    QVector<Event> events;
    QVector<bool> shortcutCalls;
    bool recordTyping = false;
};

class TextEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_page = new LMPage(&m_document);
        m_document.setView(&m_view);
        m_document.addPage(m_page);
        m_view.setActivePage(m_page);
        LMPage::clearIDMaps();
        m_view.m_textItem = &m_editor;
        m_view.m_textEdit = &m_richEdit;
        m_topic = modeltest::addTopic(m_page, nullptr, kTypeMainTopic);
        modeltest::place(m_topic, 200, 100, 120, 40);
        m_text = m_topic->ensureText();
        m_text->createTextFromPlainText(QStringLiteral("Hello"));
        m_view.setActiveText(m_text);
    }
    void TearDown() override
    {
        ActionManager::clearUndoAction();
        m_document.m_actionManager.clearLists();
        m_document.clearPages();
    }

    void type(const QString& text)
    {
        QTextCursor cursor(m_editor.document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
    }

    HostView m_view;
    LMDocument m_document;
    NewTextEdit m_editor;
    QTextEdit m_richEdit;
    LMPage* m_page = nullptr;
    LMTSShape* m_topic = nullptr;
    LMText* m_text = nullptr;
};

} // namespace

TEST_F(TextEditTest, StartAndEndRaiseTheirEventsAndMakeOneTypingStep)
{
    m_view.recordTyping = true;
    m_topic->m_communityMark = 42;
    LMView::s_textOpeDataRecord = false;

    m_text->startEdit(QPointF(12.6, 30.2));
    ASSERT_EQ(m_view.count(LMView::EventTextEditStart), 1);
    EXPECT_EQ(m_view.events.last().a, 12);
    EXPECT_EQ(m_view.events.last().b, 30);
    EXPECT_TRUE((m_text->m_textFlags & 0x200));
    EXPECT_TRUE(m_topic->hasOpeFlag(8));
    EXPECT_TRUE(LMView::s_textOpeDataRecord);
    EXPECT_EQ(m_editor.document()->toPlainText(), QStringLiteral("Hello"));
    EXPECT_EQ(m_text->m_editStartHtml, m_text->html());
    EXPECT_GT(m_text->m_editSize.width(), 0);

    // The editor is authoritative while editing; the text keeps its HTML.
    type(QStringLiteral(" world"));
    EXPECT_EQ(m_text->plainText(), QStringLiteral("Hello"));

    m_text->endEdit();
    ASSERT_EQ(m_view.count(LMView::EventTextEditEnd), 1);
    for (const HostView::Event& event : m_view.events) {
        if (event.event == LMView::EventTextEditEnd) {
            EXPECT_EQ(event.a, 1);
            EXPECT_EQ(event.b, LMView::kNoValue);
        }
    }
    EXPECT_FALSE((m_text->m_textFlags & 0x200));
    EXPECT_FALSE(m_topic->hasOpeFlag(8));
    EXPECT_EQ(m_text->plainText(), QStringLiteral("Hello world"));
    EXPECT_TRUE(m_editor.document()->isEmpty());
    EXPECT_FALSE(m_editor.m_isEditing);
    EXPECT_EQ(m_topic->m_communityMark, 0u);
    EXPECT_TRUE(m_text->m_editEndMark);
    EXPECT_EQ(m_view.shortcutCalls, QVector<bool>({ true, false }));

    const QList<LMOpeAction*>& steps = m_document.m_actionManager.undoList();
    ASSERT_EQ(steps.size(), 1);
    EXPECT_EQ(steps.first()->type(), 9);

    ASSERT_TRUE(m_document.m_actionManager.undo(1));
    EXPECT_EQ(m_text->plainText(), QStringLiteral("Hello"));
    EXPECT_FALSE((m_text->m_textFlags & 0x200));
    ASSERT_TRUE(m_document.m_actionManager.redo(1));
    EXPECT_EQ(m_text->plainText(), QStringLiteral("Hello world"));
}

TEST_F(TextEditTest, KeyboardStartRaisesTheEventWithoutAPoint)
{
    m_text->startEdit(QPointF(0, 0));
    ASSERT_EQ(m_view.count(LMView::EventTextEditStart), 1);
    EXPECT_EQ(m_view.events.last().a, LMView::kNoValue);
    EXPECT_EQ(m_view.events.last().b, LMView::kNoValue);
    m_text->endEdit();
}

TEST_F(TextEditTest, RefusedStartsLeaveTextAndEditorAlone)
{
    // The editor already holds another edit.
    m_editor.m_isEditing = true;
    m_text->startEdit(QPointF(5, 5));
    EXPECT_EQ(m_view.count(LMView::EventTextEditStart), 0);
    EXPECT_FALSE((m_text->m_textFlags & 0x200));
    m_editor.m_isEditing = false;

    // Hidden content in a circle layout.
    m_topic->m_hideContent = true;
    m_topic->m_layout = 32;
    m_text->startEdit(QPointF(5, 5));
    EXPECT_EQ(m_view.count(LMView::EventTextEditStart), 0);
    m_topic->m_hideContent = false;

    // No editor at all.
    m_view.m_textItem = nullptr;
    m_text->startEdit(QPointF(5, 5));
    EXPECT_EQ(m_view.count(LMView::EventTextEditStart), 0);
    EXPECT_FALSE((m_text->m_textFlags & 0x200));
    EXPECT_TRUE(m_editor.document()->isEmpty());

    // A text without an owner has no view.
    LMText orphan(nullptr);
    orphan.startEdit(QPointF(1, 1));
    orphan.endEdit();
    EXPECT_FALSE((orphan.m_textFlags & 0x200));
}

TEST_F(TextEditTest, ParagraphsKeepTheirAlignment)
{
    m_text->setHtml(QStringLiteral("<p align=\"center\">one</p><p align=\"right\">two</p><p>three</p>"));
    m_text->calcEditSize(true);
    m_text->startEdit(QPointF(1, 1));
    QTextBlock block = m_editor.document()->begin();
    ASSERT_TRUE(block.isValid());
    EXPECT_EQ(
        block.blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute, Qt::AlignHCenter);
    block = block.next();
    EXPECT_EQ(
        block.blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute, Qt::AlignRight);
    block = block.next();
    EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute, Qt::AlignLeft);
    m_text->endEdit();
}

TEST_F(TextEditTest, EmptyBulletedTextStartsInItsList)
{
    m_text->createTextFromPlainText(QString());
    m_text->m_textFormat.m_bullet = 1;
    m_text->m_textFormat.m_charFmt.setFontFamily(QStringLiteral("DejaVu Sans"));
    m_text->m_textFormat.m_charFmt.setFontPointSize(17);
    m_text->startEdit(QPointF(2, 2));
    const QTextBlock block = m_editor.document()->begin();
    ASSERT_TRUE(block.isValid());
    ASSERT_NE(block.textList(), nullptr);
    EXPECT_EQ(block.textList()->format().style(), m_text->m_textFormat.toListFormat().style());
    EXPECT_EQ(block.charFormat().fontFamily(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(block.charFormat().fontPointSize(), 17);

    // The bullet commands copy the list back into the text.
    QTextCursor cursor(m_editor.document());
    m_text->m_textFormat.m_bullet = 0;
    m_text->updateTextCursor(cursor);
    EXPECT_NE(m_text->m_textFormat.m_bullet, 0);
    m_text->endEdit();
}

TEST_F(TextEditTest, RelationshipLabelChangeMark)
{
    LMTool::s_localString = { QStringLiteral("Page"), QStringLiteral("Main Idea"),
        QStringLiteral("Main Topic"), QStringLiteral("Subtopic"), QStringLiteral("Floating Topic"),
        QStringLiteral("Summary"), QStringLiteral("Topic"), QStringLiteral("Label") };
    auto* relation = m_page->createObjectByType(kTypeRelatConnector, -1, true)->objToRelatConnector();
    m_page->addShape(relation);
    LMText* label = relation->ensureText();
    label->createTextFromPlainText(QStringLiteral("Label"));

    struct Case
    {
        const char* typed; // replaces the whole label
        bool before;
        bool after;
    };
    const Case cases[] = { { "Label", false, false }, { "Label", true, true }, { "", true, false },
        { "causes", false, true } };
    for (const Case& c : cases) {
        relation->textChanged = c.before;
        m_view.setActiveText(label);
        label->startEdit(QPointF(3, 3));
        m_editor.setPlainText(QString::fromUtf8(c.typed));
        label->endEdit();
        EXPECT_EQ(relation->textChanged, c.after) << c.typed << " " << c.before;
    }
    LMTool::s_localString.clear();
}

TEST(TextEditFormat, SymbolFontGuard)
{
    LMText text(nullptr);
    text.m_textFormat.m_charFmt.setFontFamily(QStringLiteral("Arial"));
    QTextCursor unused;
    NewTextEdit editor;
    struct Case
    {
        const char* family;
        bool reset;
    };
    const Case cases[] = { { "Wingdings 3", true }, { "Symbol", true }, { "Webdings", true },
        { "Arial", false }, { "wingdings", false }, { "DejaVu Sans", false } };
    for (const Case& c : cases)
        EXPECT_EQ(LMText::setTextCursorFormat(&editor, unused, &text, QLatin1String(c.family)), c.reset)
            << c.family;
    EXPECT_EQ(editor.currentCharFormat().fontFamily(), QStringLiteral("Arial"));
    EXPECT_FALSE(LMText::setTextCursorFormat(&editor, unused, nullptr, QStringLiteral("Symbol")));
    text.m_textFormat.m_charFmt.setFontFamily(QStringLiteral("Symbol"));
    EXPECT_FALSE(LMText::setTextCursorFormat(&editor, unused, &text, QStringLiteral("Symbol")));
}

TEST(TextEditFormat, EditOutlineUsesTheTallerOfBoxAndEditHeight)
{
    LMText text(nullptr);
    text.m_boxCenterX.m_value = 100;
    text.m_boxCenterY.m_value = 50;
    text.m_boxWidth.m_value = 80;
    text.m_boxHeight.m_value = 40;
    text.m_editSize = QSizeF(60, 20);
    EXPECT_EQ(text.editOutline(false), QRect(110, 50, 60, 40));
    text.m_editSize = QSizeF(6, 60);
    // The width is at least 12; the edit height is centred on the box.
    EXPECT_EQ(text.editOutline(false), QRect(134, 40, 12, 60));
    text.m_textFlags |= 0x2;
    EXPECT_EQ(text.editOutline(true), QRect(134, 50, 12, 40));
}

TEST_F(TextEditTest, FormatAtTheWidgetCursor)
{
    m_text->m_textFormat.m_mask = 0x410;
    m_richEdit.setHtml(QStringLiteral("<p>ab<b>cd</b></p>"));
    QTextCursor cursor(m_richEdit.document());
    cursor.select(QTextCursor::Document);
    m_richEdit.setTextCursor(cursor);
    LMTextFormat format;
    m_text->editingTextFormat(format);
    EXPECT_EQ(format.m_mask, 0x410u);

    cursor.setPosition(4);
    m_richEdit.setTextCursor(cursor);
    LMTextFormat atCursor;
    m_text->editingTextFormat(atCursor);
    EXPECT_EQ(atCursor.m_mask, 0u);
    EXPECT_GE(atCursor.m_charFmt.fontWeight(), QFont::Bold);
}

TEST_F(TextEditTest, DocumentChangeGrowsTheBoxFromItsLeftEdge)
{
    m_text->m_textFlags |= 0x1;
    m_text->m_editSize = QSizeF(40, 20);
    m_text->m_boxCenterX.m_value = 100;
    QTextDocument wide;
    wide.setPlainText(QStringLiteral("a much wider line of text than before"));
    const double width = wide.size().width();

    LMText::s_isTextZooming = true;
    m_text->notifyTextChanged2(&wide, false);
    EXPECT_FALSE(LMText::s_isTextZooming);
    EXPECT_DOUBLE_EQ(m_text->m_editSize.width(), width);
    EXPECT_DOUBLE_EQ(m_text->m_boxCenterX.m_value, 100); // a zoom moves nothing

    m_text->m_editSize = QSizeF(40, 20);
    m_text->notifyTextChanged2(&wide, true);
    EXPECT_DOUBLE_EQ(m_text->m_editSize.height(), 20);
    EXPECT_DOUBLE_EQ(m_text->m_boxCenterX.m_value, 100 + (width - 40) / 2);

    // Never below the minimum edit box.
    QTextDocument empty;
    empty.setDocumentMargin(0);
    m_text->notifyTextChanged2(&empty, false);
    EXPECT_GE(m_text->m_editSize.width(), 12.0);
    EXPECT_GE(m_text->m_editSize.height(), 14.0);
}

TEST_F(TextEditTest, PlainTextWidthFollowsTheLayoutLimit)
{
    QString text = QString(QStringLiteral("word ")).repeated(80);
    m_text->m_wrapWidth = 600;
    struct Case
    {
        unsigned int layout;
        bool adjusted;
        double limit;
    };
    const Case cases[] = { { 32, false, 180 }, { 31, false, 180 }, { 31, true, 600 }, { 8, false, 600 } };
    for (const Case& c : cases) {
        m_topic->m_layout = c.layout;
        m_text->m_isWidthAdjusted = c.adjusted;
        const double width = m_text->textChangedDis(text);
        EXPECT_LE(width, c.limit + 1) << c.layout;
        EXPECT_GT(width, c.limit - 60) << c.layout;
    }
    QString empty;
    EXPECT_GE(m_text->textChangedDis(empty), 12.0);
    LMText orphan(nullptr);
    EXPECT_EQ(orphan.textChangedDis(text), 0.0);
}

TEST_F(TextEditTest, ListParagraphsKeepTheirOwnSizeOthersTakeTheDefault)
{
    m_text->m_textFormat.m_charFmt.setFontPointSize(12);
    QTextDocument source;
    QTextCursor cursor(&source);
    QTextCharFormat large;
    large.setFontPointSize(30);
    cursor.insertText(QStringLiteral("plain"), large);
    cursor.insertBlock();
    cursor.createList(QTextListFormat::ListDisc);
    cursor.setBlockCharFormat(large);
    cursor.insertText(QStringLiteral("item"), large);
    m_text->setHtml(source.toHtml());
    m_text->calcEditSize(true);

    m_text->startEdit(QPointF(1, 1));
    QTextBlock block = m_editor.document()->begin();
    ASSERT_TRUE(block.isValid() && block.next().isValid());
    EXPECT_EQ(block.charFormat().fontPointSize(), 12);
    ASSERT_NE(block.next().textList(), nullptr);
    EXPECT_EQ(block.next().charFormat().fontPointSize(), 30);
    m_text->endEdit();
    EXPECT_EQ(m_text->plainText(), QStringLiteral("plain\nitem"));
}
