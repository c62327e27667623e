// Content from outside: foreign HTML, font sizes and default fonts in it,
// pictures it names, plain text appended or replacing the text, fragments
// and symbol characters.
#include "../object/modeltesting.h"

#include "actionmanager.h"
#include "lmdocument.h"
#include "lmopeaction.h"
#include "lmpage.h"
#include "lmtext.h"
#include "lmtsshape.h"
#include "lmview.h"
#include "newtextedit.h"
#include "unitutil.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

namespace {

class ContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("res"));
        m_document.setTempResourceDir(m_dir.path() + QStringLiteral("/res/"));
        m_page = new LMPage(&m_document);
        m_document.setView(&m_view);
        m_document.addPage(m_page);
        m_view.setActivePage(m_page);
        LMPage::clearIDMaps();
        m_view.m_textItem = &m_editor;
        m_topic = modeltest::addTopic(m_page, nullptr, kTypeMainTopic);
        modeltest::place(m_topic, 500, 400, 120, 40);
        m_text = m_topic->ensureText();
    }
    void TearDown() override
    {
        ActionManager::clearUndoAction();
        m_document.m_actionManager.clearLists();
        m_document.clearPages();
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.path() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QByteArray png(int w, int h)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    QStringList resourceFiles() const
    {
        return QDir(m_dir.path() + QStringLiteral("/res")).entryList(QDir::Files);
    }

    QTemporaryDir m_dir;
    LMView m_view;
    LMDocument m_document;
    NewTextEdit m_editor;
    LMPage* m_page = nullptr;
    LMTSShape* m_topic = nullptr;
    LMText* m_text = nullptr;
};

QString plainOf(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

} // namespace

TEST(TextContentHtml, FontSizesBecomePointsAndScale)
{
    struct Case
    {
        const char* input;
        double zoom;
        QString expected;
    };
    const Case cases[] = {
        { "font-size:10.5pt;", 2.0, QStringLiteral("font-size:21pt;") },
        { "font-size:12pt;", 1.0, QStringLiteral("font-size:12pt;") },
        { "font-size: 16px;", 1.0,
            QStringLiteral("font-size: %1pt;").arg(QString::number(UnitUtil::fontPixelToPoint(16), 'g', 6)) },
        { "font-size:14px;", 2.0,
            QStringLiteral("font-size:%1pt;")
                .arg(QString::number(UnitUtil::fontPixelToPoint(14) * 2, 'g', 6)) },
        { "a font-size:8pt; b font-size:9pt;", 2.0, QStringLiteral("a font-size:16pt; b font-size:18pt;") },
        { "font-size:em;", 2.0, QStringLiteral("font-size:em;") },
    };
    for (const Case& c : cases) {
        QString html = QLatin1String(c.input);
        LMText::fontSizeToPtAndZoomInHtml(c.zoom, html);
        EXPECT_EQ(html, c.expected) << c.input;
    }
}

TEST(TextContentHtml, PicturePathsOfForeignHtml)
{
    const QString html
        = QStringLiteral("<img src=\"file:///C:/tmp/a.png\"><IMG src=\"file:///C:\\dir\\b.jpg\">"
                         "<img src=\"http://example.com/c.png\">"
                         "<img alt=\"msohtmlclip\" src=\"/tmp/msohtmlclip1/d.png\">"
                         "<img src=\"file:///broken>");
    EXPECT_EQ(LMText::getFilePathFromHtmlText(html),
        QStringList({ QStringLiteral("C:/tmp/a.png"), QStringLiteral("C:/dir/b.jpg"),
            QStringLiteral("/tmp/msohtmlclip1/d.png") }));
}

TEST_F(ContentTest, QtHtmlKeepsBackgroundsAndForeignHtmlLosesShortOnes)
{
    m_text->createTextFromHtml(QStringLiteral(
        "<html><body><p><span style=\"background-color:#ffff00;\">marked</span> text</p></body></html>"));
    EXPECT_FALSE(m_text->html().contains(QStringLiteral("background-color:#ffff00")));
    EXPECT_EQ(m_text->plainText(), QStringLiteral("marked text"));
    EXPECT_TRUE(m_text->m_textFormat.m_mask & 0x400);

    QTextDocument own;
    own.setHtml(QStringLiteral("<p><span style=\"background-color:#ffff00;\">marked</span></p>"));
    m_text->createTextFromHtml(own.toHtml());
    EXPECT_TRUE(m_text->html().contains(QStringLiteral("background-color:#ffff00")));
}

TEST_F(ContentTest, DefaultFontFillsWhatForeignHtmlLacks)
{
    m_text->m_textFormat.m_charFmt.setFontFamily(QStringLiteral("DejaVu Serif"));
    m_text->m_textFormat.m_charFmt.setForeground(QBrush(QColor(0x12, 0x34, 0x56)));
    QString html = QStringLiteral("<p>no font</p>");
    LMText::useDefaultFontIfNoFontInHtml(m_text, html);
    EXPECT_TRUE(html.contains(QStringLiteral("font-family:'DejaVu Serif'")));

    QString marked = QStringLiteral("<p><span style=\"font-family:'InValid';\">x</span></p>");
    LMText::useDefaultFontIfNoFontInHtml(m_text, marked);
    EXPECT_FALSE(marked.contains(QStringLiteral("InValid")));
    EXPECT_TRUE(marked.contains(QStringLiteral("#123456")));

    QString untouched;
    LMText::useDefaultFontIfNoFontInHtml(m_text, untouched);
    EXPECT_TRUE(untouched.isEmpty());
}

TEST_F(ContentTest, PastedHtmlTakesOnlyRealPicturesIntoTheDocument)
{
    const QString picture = writeFile(QStringLiteral("pic.png"), png(4, 3));
    const QString secret = writeFile(QStringLiteral("secret.png"), QByteArray("password=hunter2\n"));
    const QString link = m_dir.path() + QStringLiteral("/link.png");
    ASSERT_TRUE(QFile::link(picture, link));
    const QString missing = m_dir.path() + QStringLiteral("/missing.png");

    m_text->createTextFromHtml(QStringLiteral("<p>x<img src=\"file:///%1\"><img src=\"file:///%2\">"
                                              "<img src=\"file:///%3\"><img src=\"file:///%4\"></p>")
                                   .arg(picture, secret, link, missing));
    const QStringList copied = resourceFiles();
    ASSERT_EQ(copied.size(), 1);
    EXPECT_TRUE(copied.first().endsWith(QStringLiteral("pic.png")));
    const QString stored = m_dir.path() + QStringLiteral("/res/") + copied.first();
    EXPECT_TRUE(m_text->html().contains(stored));
    EXPECT_TRUE(LMDocument::templateFileNames().contains(stored));
    // What is not a picture keeps its reference and is not read into the
    // document.
    EXPECT_TRUE(m_text->html().contains(secret));
    EXPECT_TRUE(m_text->html().contains(link));
}

TEST_F(ContentTest, ImportedHtmlReadsNoLocalPicture)
{
    const QString picture = writeFile(QStringLiteral("pic.png"), png(4, 3));
    m_text->createTextFromHtml(QStringLiteral("<p>x<img src=\"file:///%1\"></p>").arg(picture), false);
    EXPECT_TRUE(resourceFiles().isEmpty());
    EXPECT_TRUE(m_text->html().contains(picture));
}

TEST_F(ContentTest, PicturesBeyondTheSizeCapAreRefused)
{
    // A bitmap header claiming 20000 x 20000 pixels.
    QByteArray bmp(54, '\0');
    auto put32 = [&bmp](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = char((v >> (8 * i)) & 0xff);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, 54 + 64);
    put32(10, 54);
    put32(14, 40);
    put32(18, 20000);
    put32(22, 20000);
    bmp[26] = 1;
    bmp[28] = 24;
    bmp.append(QByteArray(64, '\x7f'));
    const QString huge = writeFile(QStringLiteral("huge.bmp"), bmp);
    EXPECT_FALSE(LMText::isAcceptablePastedPicture(huge));
    EXPECT_TRUE(LMText::isAcceptablePastedPicture(writeFile(QStringLiteral("ok.png"), png(2, 2))));
    EXPECT_FALSE(LMText::isAcceptablePastedPicture(m_dir.path()));
}

TEST_F(ContentTest, AppendingPlainTextReplacesThePlaceholder)
{
    struct Case
    {
        QString before;
        QString appended;
        QString expected;
    };
    const Case cases[] = {
        { m_topic->typeNameU(), QStringLiteral("Hello"), QStringLiteral("Hello") },
        { m_topic->typeNameU(), QStringLiteral(":Hello"), QStringLiteral("Hello") },
        { m_topic->typeNameU(), QStringLiteral("\nHello"), QStringLiteral("Hello") },
        { QStringLiteral("Mine"), QStringLiteral(" Hello"), QStringLiteral("Mine Hello") },
    };
    for (const Case& c : cases) {
        m_document.m_actionManager.clearLists();
        m_text->createTextFromPlainText(c.before);
        m_text->appendPlainText(c.appended, false);
        EXPECT_EQ(m_text->plainText(), c.expected) << c.appended.toStdString();
        ASSERT_EQ(m_document.m_actionManager.undoList().size(), 1);
        EXPECT_EQ(m_document.m_actionManager.undoList().first()->type(), 9);
        EXPECT_EQ(ActionManager::pendingAction(), nullptr);
        ASSERT_TRUE(m_document.m_actionManager.undo(1));
        EXPECT_EQ(m_text->plainText(), c.before);
    }
    // Without undo the text is appended and no step is made.
    m_document.m_actionManager.clearLists();
    m_text->createTextFromPlainText(QStringLiteral("a"));
    m_text->appendPlainText(QStringLiteral("b"), true);
    EXPECT_EQ(m_text->plainText(), QStringLiteral("ab"));
    EXPECT_TRUE(m_document.m_actionManager.undoList().isEmpty());
}

TEST_F(ContentTest, ReplaceWholeTextKeepsTheCallersStepOpen)
{
    m_text->createTextFromPlainText(QStringLiteral("old"));
    ActionManager::preUndoAction(m_page, 40);
    m_text->replaceWholeTxt(QStringLiteral("new"));
    EXPECT_EQ(m_text->plainText(), QStringLiteral("new"));
    ASSERT_NE(ActionManager::pendingAction(), nullptr);
    ActionManager::addUndoAction();
    ASSERT_EQ(m_document.m_actionManager.undoList().size(), 1);
    EXPECT_EQ(m_document.m_actionManager.undoList().first()->type(), 40);

    m_text->replaceWholeTxt(QStringLiteral("newer"));
    EXPECT_EQ(ActionManager::pendingAction(), nullptr);
    ASSERT_EQ(m_document.m_actionManager.undoList().size(), 2);
    EXPECT_EQ(m_document.m_actionManager.undoList().last()->type(), 9);
}

TEST_F(ContentTest, AppendedHtmlFragmentEndsTheText)
{
    m_text->createTextFromPlainText(QStringLiteral("start"));
    m_text->appendHtml(QStringLiteral("<b>bold</b>"));
    EXPECT_EQ(m_text->plainText(), QStringLiteral("startbold"));
    EXPECT_TRUE(m_text->m_editSize.width() > 0);
}

TEST_F(ContentTest, SymbolInAnEmptyTopicKeepsTheDefaultFamily)
{
    m_text->m_textFormat.m_charFmt.setFontFamily(QStringLiteral("DejaVu Sans"));
    m_text->createTextFromPlainText(QString());
    m_text->appendSymbolText(QStringLiteral("Symbol"), 0x41);
    EXPECT_EQ(m_text->plainText(), QStringLiteral("A"));
    EXPECT_EQ(m_text->m_textFormat.m_charFmt.fontFamily(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(m_document.m_actionManager.undoList().size(), 1);

    m_text->appendSymbolText(QStringLiteral("Symbol"), 0x42);
    EXPECT_EQ(m_text->plainText(), QStringLiteral("AB"));
    EXPECT_TRUE(m_text->m_textFormat.m_mask & 0x20);
    QTextDocument document;
    document.setHtml(m_text->html());
    const QTextCursor found = document.find(QStringLiteral("B"));
    ASSERT_FALSE(found.isNull());
    EXPECT_EQ(found.charFormat().fontFamily(), QStringLiteral("Symbol"));
    EXPECT_EQ(plainOf(m_text->html()), QStringLiteral("AB"));

    // Out-of-range character codes are ignored.
    m_text->appendSymbolText(QStringLiteral("Symbol"), -1);
    m_text->appendSymbolText(QStringLiteral("Symbol"), 0x110000);
    EXPECT_EQ(m_text->plainText(), QStringLiteral("AB"));
}

TEST_F(ContentTest, SymbolWhileEditingGoesIntoTheEditorWithoutAStep)
{
    m_text->createTextFromPlainText(QStringLiteral("ab"));
    m_text->m_textFlags |= 0x200;
    m_editor.m_isEditing = true;
    m_editor.setPlainText(QStringLiteral("typed"));
    QTextCursor cursor(m_editor.document());
    cursor.movePosition(QTextCursor::End);
    m_editor.setTextCursor(cursor);
    m_text->m_textFormat.m_mask = 0;

    m_text->appendSymbolText(QStringLiteral("Webdings"), 0x61);
    EXPECT_EQ(m_editor.document()->toPlainText(), QStringLiteral("typeda"));
    EXPECT_EQ(m_text->plainText(), QStringLiteral("ab"));
    EXPECT_TRUE(m_text->m_textFormat.m_mask & 0x20);
    EXPECT_TRUE(m_document.m_actionManager.undoList().isEmpty());
    const QTextCursor found = m_editor.document()->find(QStringLiteral("a"));
    ASSERT_FALSE(found.isNull());
    EXPECT_EQ(found.charFormat().fontFamily(), QStringLiteral("Webdings"));
    // Typing after the symbol does not continue in the symbol font.
    EXPECT_NE(m_editor.currentCharFormat().fontFamily(), QStringLiteral("Webdings"));
    m_editor.m_isEditing = false;
}
