#include "newtextedit.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QtDebug>

#include <cmath>

namespace {
constexpr qreal kMinWidth = 16.0;

void logFocus(const char* event, int line)
{
    qInfo().noquote() << "[Tessaly]" << "BaseCore/newtextedit" << QStringLiteral("%1(%2)").arg(QLatin1String(event)).arg(line);
}

// Alt deletes the previous word, Control (Command on a Mac) everything back
// to the start of the line; Alt wins when both are held.
bool deleteBackwards(QGraphicsTextItem* item, Qt::KeyboardModifiers modifiers)
{
    QTextCursor::MoveOperation operation;
    if (modifiers & Qt::AltModifier)
        operation = QTextCursor::PreviousWord;
    else if (modifiers & Qt::ControlModifier)
        operation = QTextCursor::StartOfLine;
    else
        return false;
    QTextCursor cursor = item->textCursor();
    cursor.movePosition(operation, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    return true;
}
} // namespace

NewTextEdit::NewTextEdit(QGraphicsView* view, QGraphicsItem* /*parent*/)
    : QGraphicsTextItem(nullptr)
    , m_bgColor(QStringLiteral("#f9f9f9"))
    , m_view(view)
{
    setAcceptHoverEvents(true);
    setAcceptDrops(true);
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setFlag(QGraphicsItem::ItemIsFocusable, true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::LinksAccessibleByMouse
                            | Qt::LinksAccessibleByKeyboard | Qt::TextEditable);
    connect(document(), &QTextDocument::contentsChange, this, &NewTextEdit::itemTextChangedSlot);
}

void NewTextEdit::itemTextChangedSlot()
{
    emit textChanged();
}

void NewTextEdit::copyDocument(QTextDocument* doc)
{
    if (!doc)
        return;
    copyDocumentProperties(doc);
    document()->setHtml(doc->toHtml(QByteArray()));
}

void NewTextEdit::copyDocumentProperties(QTextDocument* doc)
{
    if (!doc)
        return;
    QTextDocument* own = document();
    own->setDefaultFont(doc->defaultFont());
    own->setDocumentMargin(doc->documentMargin());
    own->setIndentWidth(doc->indentWidth());
    own->setUseDesignMetrics(doc->useDesignMetrics());
    own->setDefaultTextOption(doc->defaultTextOption());
    own->setTextWidth(doc->textWidth());
}

void NewTextEdit::copyDocumentHtml(QTextDocument* doc)
{
    if (!doc)
        return;
    document()->setHtml(doc->toHtml(QByteArray()));
}

void NewTextEdit::setNewFocus()
{
    if (!m_view)
        return;
    clearFocus();
    // Bound to this item: a pending focus change dies with it.
    QTimer::singleShot(1, Qt::PreciseTimer, this, [this] {
        if (m_view)
            m_view->setFocus(Qt::OtherFocusReason);
        setFocus(Qt::OtherFocusReason);
    });
}

QTextCursor NewTextEdit::cursorForPosition(const QPointF& point)
{
    const int position = document()->documentLayout()->hitTest(point, Qt::FuzzyHit);
    QTextCursor cursor = textCursor();
    if (position >= 0)
        cursor.setPosition(position);
    else
        cursor.clearSelection();
    setTextCursor(cursor);
    return cursor;
}

QRectF NewTextEdit::widenedRect() const
{
    QRectF rect = QGraphicsTextItem::boundingRect();
    if (rect.width() < kMinWidth)
        rect.setWidth(kMinWidth);
    return rect;
}

QRect NewTextEdit::geometry() const
{
    if (!m_view)
        return QRect();
    return m_view->mapFromScene(mapToScene(widenedRect())).boundingRect();
}

QRectF NewTextEdit::boundingRect()
{
    return widenedRect();
}

QPoint NewTextEdit::mapToGlobal(const QPoint& point) const
{
    return m_view ? m_view->mapToGlobal(point) : QPoint(0, 0);
}

QPoint NewTextEdit::posInView() const
{
    return m_view ? m_view->mapFromScene(pos()) : QPoint(0, 0);
}

QTextCharFormat NewTextEdit::currentCharFormat() const
{
    return textCursor().charFormat();
}

void NewTextEdit::setCurrentCharFormat(const QTextCharFormat& format)
{
    QTextCursor cursor = textCursor();
    cursor.setCharFormat(format);
    setTextCursor(cursor);
}

void NewTextEdit::setAlignment(Qt::Alignment alignment)
{
    QTextBlockFormat format;
    format.setAlignment(alignment);
    QTextCursor cursor = textCursor();
    cursor.setBlockFormat(format);
}

void NewTextEdit::moveCursor(QTextCursor::MoveOperation operation, QTextCursor::MoveMode mode)
{
    QTextCursor cursor = textCursor();
    cursor.movePosition(operation, mode);
    setTextCursor(cursor);
}

void NewTextEdit::setText(const QString& text)
{
    document()->setPlainText(text);
}

void NewTextEdit::addNewLine()
{
    QTextCursor cursor = textCursor();
    cursor.insertBlock();
}

QRectF NewTextEdit::cursorRect() const
{
    QTextCursor cursor = textCursor();
    return cursorRect(cursor);
}

QRectF NewTextEdit::cursorRect(QTextCursor& cursor) const
{
    QTextDocument* doc = document();
    const int position = cursor.position();
    if (!doc)
        return QRectF();
    const QTextBlock block = doc->findBlock(position);
    if (!block.isValid())
        return QRectF();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    const QRectF blockRect = layout->blockBoundingRect(block);
    QPointF point = blockRect.topLeft();

    bool ok = false;
    int width = layout->property("cursorWidth").toInt(&ok);
    if (!ok)
        width = 1;

    qreal height = 10;
    const QTextLayout* textLayout = block.layout();
    const int relative = position - block.position();
    const QTextLine line = textLayout ? textLayout->lineForTextPosition(relative) : QTextLine();
    if (line.isValid()) {
        point += QPointF(line.cursorToX(relative), line.y());
        height = line.height();
    }
    return QRectF(point.x(), point.y(), width, height);
}

void NewTextEdit::setRotate(double angle)
{
    setRotation(angle);
}

void NewTextEdit::insertPixToText(QPixmap&, QString&)
{
}

void NewTextEdit::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (!option)
        return;
    QStyleOptionGraphicsItem plain(*option);
    plain.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);

    painter->save();
    if (m_isEditing) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        const QRectF rect = widenedRect().adjusted(2, 2, -2, -2);
        QPainterPath background;
        background.addRoundedRect(rect, 5, 5, Qt::AbsoluteSize);
        painter->fillPath(background, m_bgColor);
    }
    // Text on whole device pixels stays sharp while the canvas pans.
    const QTransform t = painter->transform();
    painter->setTransform(QTransform(t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), qRound(t.dx()),
                                     qRound(t.dy()), t.m33()));
    QGraphicsTextItem::paint(painter, &plain, widget);
    painter->restore();
}

QVariant NewTextEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const QVariant answer = QGraphicsTextItem::inputMethodQuery(query);
    if (query != Qt::ImCursorRectangle)
        return answer;
    QRect rect = answer.toRect();
    QTextDocument* doc = document();
    if (QGuiApplication::inputMethod()->locale().language() == QLocale::Japanese && doc && doc->documentLayout()) {
        const QTextCursor cursor = textCursor();
        const QTextBlock block = doc->findBlock(cursor.position());
        if (block.isValid() && block.layout()) {
            const QTextLine line = block.layout()->lineForTextPosition(cursor.position() - block.position());
            const qreal lineTop = doc->documentLayout()->blockBoundingRect(block).y() + (line.isValid() ? line.y() : 0);
            // The candidate window then sits against the whole line.
            if (rect.top() > lineTop)
                rect.setTop(int(lineTop));
        }
    }
    return rect;
}

void NewTextEdit::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsTextItem::mousePressEvent(event);
    emit cursorPositionChanged();
}

void NewTextEdit::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    QGraphicsTextItem::mouseMoveEvent(event);
    emit selectionChanged();
}

void NewTextEdit::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsTextItem::mouseReleaseEvent(event);
    emit selectionChanged();
}

void NewTextEdit::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsTextItem::mouseDoubleClickEvent(event);
}

void NewTextEdit::contextMenuEvent(QGraphicsSceneContextMenuEvent*)
{
    // The canvas's editor brings its own menu.
}

void NewTextEdit::keyPressEvent(QKeyEvent* event)
{
    // Qt's own bindings act on Alt/Control+Backspace on press (delete a word,
    // undo); ours must be the only action, and act once.
    if (event->key() == Qt::Key_Backspace && deleteBackwards(this, event->modifiers())) {
        event->accept();
        return;
    }
    QGraphicsTextItem::keyPressEvent(event);
}

void NewTextEdit::keyReleaseEvent(QKeyEvent* event)
{
    QGraphicsTextItem::keyReleaseEvent(event);
    emit cursorPositionChanged();
    emit selectionChanged();
    update();
}

void NewTextEdit::focusInEvent(QFocusEvent* event)
{
    logFocus("focusInEvent", __LINE__);
    if (m_selectAllOnFocusIn) {
        QTextCursor cursor = textCursor();
        cursor.select(QTextCursor::Document);
        setTextCursor(cursor);
        m_selectAllOnFocusIn = false;
    }
    QGraphicsTextItem::focusInEvent(event);
}

void NewTextEdit::focusOutEvent(QFocusEvent* event)
{
    logFocus("focusOutEvent", __LINE__);
    QGraphicsTextItem::focusOutEvent(event);
}

void NewTextEdit::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    QGraphicsTextItem::dragEnterEvent(event);
}

void NewTextEdit::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    QGraphicsTextItem::dragLeaveEvent(event);
}

void NewTextEdit::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    QGraphicsTextItem::dragMoveEvent(event);
}

void NewTextEdit::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    QGraphicsTextItem::dropEvent(event);
}

void NewTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    event->accept();
    QGraphicsTextItem::inputMethodEvent(event);
}

void NewTextEdit::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsTextItem::hoverEnterEvent(event);
}

void NewTextEdit::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsTextItem::hoverLeaveEvent(event);
}
