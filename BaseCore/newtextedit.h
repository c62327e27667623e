#pragma once

#include "lmbase_global.h"

#include <QColor>
#include <QGraphicsTextItem>
#include <QTextCursor>

class QGraphicsView;
class QTextDocument;

// The rich-text editor lying on the canvas while a topic's text is edited in
// place. It knows the view that shows it, draws a light rounded background
// while editing, paints text on whole pixels and answers cursor rectangles
// in item, view and screen coordinates.
class LMBASE_EXPORT NewTextEdit : public QGraphicsTextItem
{
    Q_OBJECT

public:
    explicit NewTextEdit(QGraphicsView* view = nullptr, QGraphicsItem* parent = nullptr);

    QGraphicsView* getView() const { return m_view; }

    void copyDocument(QTextDocument* doc);
    void copyDocumentProperties(QTextDocument* doc);
    void copyDocumentHtml(QTextDocument* doc);

    // Gives the view, then this item, the keyboard focus one timer turn later.
    void setNewFocus();
    QTextCursor cursorForPosition(const QPointF& point);

    QRect geometry() const;
    // Deliberately not the base's virtual (note: not const): the scene keeps
    // using the text item's own rectangle, while callers asking this class
    // directly get at least a caret's room.
    QRectF boundingRect();
    QPoint mapToGlobal(const QPoint& point) const;
    QPoint posInView() const;

    QTextCharFormat currentCharFormat() const;
    void setCurrentCharFormat(const QTextCharFormat& format);
    void setAlignment(Qt::Alignment alignment);
    void moveCursor(QTextCursor::MoveOperation operation, QTextCursor::MoveMode mode = QTextCursor::MoveAnchor);
    void setText(const QString& text);
    void addNewLine();

    QRectF cursorRect() const;
    QRectF cursorRect(QTextCursor& cursor) const;
    void setRotate(double angle);

    // The canvas's editor inserts an image here.
    virtual void insertPixToText(QPixmap& pixmap, QString& name);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    QWidget* m_imgScaleWidget = nullptr;
    bool m_isEditing = false;
    QColor m_bgColor;
    QGraphicsView* m_view = nullptr;
    bool m_selectAllOnFocusIn = false;

signals:
    void textChanged();
    void cursorPositionChanged();
    void selectionChanged();

public slots:
    void itemTextChangedSlot();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    QRectF widenedRect() const;
};
