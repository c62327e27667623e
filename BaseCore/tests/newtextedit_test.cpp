#include "newtextedit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QAbstractTextDocumentLayout>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <climits>

namespace {
// Reaches the protected handlers the scene would call.
class Editor : public NewTextEdit
{
public:
    using NewTextEdit::NewTextEdit;
    using NewTextEdit::focusInEvent;
    using NewTextEdit::keyPressEvent;
    using NewTextEdit::keyReleaseEvent;
    using NewTextEdit::mouseMoveEvent;
    using NewTextEdit::mousePressEvent;
    using NewTextEdit::mouseReleaseEvent;
};

void pressAndRelease(Editor& editor, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, modifiers);
    editor.keyPressEvent(&press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Backspace, modifiers);
    editor.keyReleaseEvent(&release);
}

// Records the painter's transform at every text or shape it is asked to
// draw, so that where the text lands can be checked without comparing
// anti-aliased pixels.
class TransformRecorder : public QPaintEngine
{
public:
    TransformRecorder()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            m_current = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { m_textTransforms << m_current; }
    void drawTextItem(const QPointF&, const QTextItem&) override { m_textTransforms << m_current; }
    void drawPath(const QPainterPath&) override { m_textTransforms << m_current; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { m_textTransforms << m_current; }
    Type type() const override { return QPaintEngine::User; }

    QTransform m_current;
    QVector<QTransform> m_textTransforms;
};

class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
        case PdmWidthMM:
        case PdmHeightMM:
            return 200;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

    mutable TransformRecorder m_engine;
};

void waitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
} // namespace

TEST(NewTextEdit, WithoutAViewStillAnswersCursorRectangles)
{
    Editor editor;
    EXPECT_EQ(editor.getView(), nullptr);
    EXPECT_EQ(editor.m_bgColor, QColor(QStringLiteral("#f9f9f9")));
    EXPECT_EQ(editor.textInteractionFlags(), Qt::TextInteractionFlags(31));
    editor.setNewFocus();
    EXPECT_EQ(editor.geometry(), QRect());
    EXPECT_EQ(editor.posInView(), QPoint(0, 0));
    EXPECT_EQ(editor.mapToGlobal(QPoint(5, 5)), QPoint(0, 0));
    EXPECT_GE(editor.boundingRect().width(), 16.0);

    editor.setText(QStringLiteral("hello"));
    QTextCursor cursor(editor.document());
    cursor.setPosition(0);
    const QRectF start = editor.cursorRect(cursor);
    cursor.setPosition(5);
    const QRectF end = editor.cursorRect(cursor);
    EXPECT_EQ(start.width(), 1.0);
    EXPECT_GT(start.height(), 0.0);
    EXPECT_GT(end.x(), start.x());
    EXPECT_EQ(end.y(), start.y());
}

TEST(NewTextEdit, EmptyTextKeepsACaretsRoom)
{
    Editor editor;
    EXPECT_EQ(editor.boundingRect().width(), 16.0);

    // While editing, the rounded background fills the widened rectangle less
    // two pixels on each side.
    editor.m_isEditing = true;
    editor.m_bgColor = Qt::red;
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    editor.paint(&painter, &option, nullptr);
    painter.end();
    const int midY = int(editor.boundingRect().height() / 2);
    EXPECT_EQ(image.pixelColor(8, midY), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(0, midY), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(15, midY), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(20, midY), QColor(Qt::white));
}

TEST(NewTextEdit, NoBackgroundUnlessEditing)
{
    Editor editor;
    editor.m_bgColor = Qt::red;
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    editor.paint(&painter, &option, nullptr);
    painter.end();
    EXPECT_EQ(image.pixelColor(8, 8), QColor(Qt::white));
}

// Text lands on whole device pixels: the translation is rounded as qRound
// does (halves upwards), the other terms stay.
TEST(NewTextEdit, TextIsPaintedAtWholePixelOffsets)
{
    struct Case
    {
        QPointF translation;
        QPointF painted;
    } cases[] = {
        { QPointF(10.5, -3.5), QPointF(11, -3) },
        { QPointF(2.4, -2.6), QPointF(2, -3) },
        { QPointF(7, 8), QPointF(7, 8) },
    };
    for (const Case& c : cases) {
        Editor editor;
        editor.setText(QStringLiteral("text"));
        RecordingDevice device;
        QPainter painter(&device);
        painter.setTransform(QTransform(2, 0, 0, 3, c.translation.x(), c.translation.y()));
        QStyleOptionGraphicsItem option;
        editor.paint(&painter, &option, nullptr);
        const QTransform after = painter.transform();
        painter.end();

        const QVector<QTransform>& drawn = device.m_engine.m_textTransforms;
        ASSERT_FALSE(drawn.isEmpty()) << "nothing was drawn";
        for (const QTransform& t : drawn) {
            EXPECT_EQ(QPointF(t.dx(), t.dy()), c.painted) << c.translation.x() << "," << c.translation.y();
            EXPECT_EQ(t.m11(), 2.0);
            EXPECT_EQ(t.m22(), 3.0);
        }
        EXPECT_EQ(QPointF(after.dx(), after.dy()), c.translation) << "the painter is restored";
    }
}

struct BackspaceCase
{
    Qt::KeyboardModifiers modifiers;
    const char* expected;
};

class NewTextEditBackspace : public ::testing::TestWithParam<BackspaceCase>
{
};

void PrintTo(const BackspaceCase& c, std::ostream* os)
{
    *os << "modifiers " << int(c.modifiers);
}

// Qt's own bindings act on press; the editor's action must happen once.
TEST_P(NewTextEditBackspace, ActsOnce)
{
    Editor editor;
    editor.setText(QStringLiteral("first line\nalpha beta"));
    editor.moveCursor(QTextCursor::End);
    // Typed, so that an undo bound to the same keys would show.
    QTextCursor typing = editor.textCursor();
    typing.insertText(QStringLiteral(" gamma"));
    editor.setTextCursor(typing);
    pressAndRelease(editor, GetParam().modifiers);
    EXPECT_EQ(editor.document()->toPlainText(), QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Modifiers, NewTextEditBackspace,
    ::testing::Values(BackspaceCase{Qt::AltModifier, "first line\nalpha beta "},
                      BackspaceCase{Qt::ControlModifier, "first line\n"},
                      BackspaceCase{Qt::AltModifier | Qt::ControlModifier, "first line\nalpha beta "},
                      BackspaceCase{Qt::NoModifier, "first line\nalpha beta gamm"}));

// The canvas follows the caret and the selection through these signals.
TEST(NewTextEdit, MouseAndKeyReleaseReportCaretAndSelection)
{
    Editor editor;
    editor.setText(QStringLiteral("some text"));
    QStringList order;
    QObject::connect(&editor, &NewTextEdit::cursorPositionChanged, [&] { order << QStringLiteral("cursor"); });
    QObject::connect(&editor, &NewTextEdit::selectionChanged, [&] { order << QStringLiteral("selection"); });

    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);
    press.setPos(QPointF(2, 2));
    editor.mousePressEvent(&press);
    EXPECT_EQ(order, QStringList { QStringLiteral("cursor") });

    order.clear();
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    move.setButtons(Qt::LeftButton);
    move.setPos(QPointF(30, 2));
    editor.mouseMoveEvent(&move);
    EXPECT_TRUE(move.isAccepted());
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setButton(Qt::LeftButton);
    release.setPos(QPointF(30, 2));
    editor.mouseReleaseEvent(&release);
    EXPECT_EQ(order, (QStringList { QStringLiteral("selection"), QStringLiteral("selection") }));

    order.clear();
    QKeyEvent key(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    editor.keyReleaseEvent(&key);
    EXPECT_EQ(order, (QStringList { QStringLiteral("cursor"), QStringLiteral("selection") }));
}

// The caret is as wide as the document layout says.
TEST(NewTextEdit, CursorRectangleTakesTheLayoutsCaretWidth)
{
    Editor editor;
    editor.setText(QStringLiteral("ab\ncd"));
    QTextCursor cursor(editor.document());
    cursor.setPosition(4); // between c and d, on the second line
    const QRectF thin = editor.cursorRect(cursor);
    EXPECT_EQ(thin.width(), 1.0);
    const QTextBlock second = editor.document()->findBlock(4);
    const QRectF block = editor.document()->documentLayout()->blockBoundingRect(second);
    EXPECT_EQ(thin.y(), block.y() + second.layout()->lineAt(0).y());
    EXPECT_EQ(thin.height(), second.layout()->lineAt(0).height());
    EXPECT_GT(thin.x(), block.x());

    editor.document()->documentLayout()->setProperty("cursorWidth", 3);
    EXPECT_EQ(editor.cursorRect(cursor).width(), 3.0);
}

TEST(NewTextEdit, FocusInSelectsAllOnceWhenAsked)
{
    Editor editor;
    editor.setText(QStringLiteral("select me"));
    editor.m_selectAllOnFocusIn = true;
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    editor.focusInEvent(&in);
    EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("select me"));
    EXPECT_FALSE(editor.m_selectAllOnFocusIn);

    editor.moveCursor(QTextCursor::Start);
    editor.focusInEvent(&in);
    EXPECT_TRUE(editor.textCursor().selectedText().isEmpty());
}

TEST(NewTextEdit, CopiesAnotherDocument)
{
    QTextDocument source;
    source.setHtml(QStringLiteral("<p><b>bold</b> text</p>"));
    source.setDocumentMargin(7);
    source.setTextWidth(120);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(17);
    source.setDefaultFont(font);

    Editor editor;
    editor.setText(QStringLiteral("old"));
    editor.copyDocument(nullptr);
    EXPECT_EQ(editor.document()->toPlainText(), QStringLiteral("old"));

    QSignalSpy changed(&editor, &NewTextEdit::textChanged);
    editor.copyDocument(&source);
    EXPECT_EQ(editor.document()->toPlainText(), QStringLiteral("bold text"));
    EXPECT_EQ(editor.document()->documentMargin(), 7.0);
    EXPECT_EQ(editor.document()->textWidth(), 120.0);
    EXPECT_EQ(editor.document()->defaultFont().pointSize(), 17);
    EXPECT_GE(changed.count(), 1);
}

TEST(NewTextEdit, FormatsAndAlignment)
{
    Editor editor;
    editor.setText(QStringLiteral("abc"));
    editor.moveCursor(QTextCursor::End, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    editor.setCurrentCharFormat(bold);
    EXPECT_EQ(editor.currentCharFormat().fontWeight(), int(QFont::Bold));

    editor.setAlignment(Qt::AlignRight);
    EXPECT_EQ(editor.document()->begin().blockFormat().alignment(), Qt::AlignRight);

    editor.moveCursor(QTextCursor::End);
    editor.addNewLine();
    EXPECT_EQ(editor.document()->blockCount(), 2);
}

TEST(NewTextEdit, InAViewMapsIntoTheViewAndTakesFocusLater)
{
    QGraphicsScene scene;
    QGraphicsView view(&scene);
    view.resize(300, 200);
    view.show();
    QApplication::setActiveWindow(&view);
    auto* editor = new Editor(&view);
    scene.addItem(editor);
    editor->setPos(30, 40);
    EXPECT_EQ(editor->getView(), &view);
    EXPECT_EQ(editor->posInView(), view.mapFromScene(QPointF(30, 40)));
    EXPECT_EQ(editor->geometry().width(), view.mapFromScene(editor->mapToScene(editor->boundingRect()))
                                              .boundingRect()
                                              .width());

    editor->setNewFocus();
    waitFor([&] { return editor->hasFocus(); });
    EXPECT_TRUE(editor->hasFocus());

    // A pending focus change dies with the item.
    editor->clearFocus();
    editor->setNewFocus();
    delete editor;
    QCoreApplication::processEvents();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20)
        QCoreApplication::processEvents();
}
