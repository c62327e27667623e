// Editing a text in place through the view's editor item.
#include "lmtext.h"

#include "lmitem.h"
#include "lmmultisel.h"
#include "lmpage.h"
#include "lmrelatconnector.h"
#include "lmtool.h"
#include "lmtsshape.h"
#include "lmview.h"
#include "newtextedit.h"

#include "unitutil.h"

#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include "lmtextdocument.h"
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kNoPoint = 2100000000;
constexpr unsigned int kEditingBit = 0x200;
constexpr unsigned int kOpeEditing = 8;

// The paragraph defaults of the text, keeping what each paragraph of a
// loaded document had: its alignment, and the size of a list paragraph's
// own text so that its bullet keeps that size.
QTextCursor reapplyParagraphDefaults(QTextDocument* document, const LMTextFormat& format)
{
    struct Paragraph
    {
        int alignment;
        double size;
    };
    QVector<Paragraph> paragraphs;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        int alignment = int(block.blockFormat().alignment());
        if (alignment == 0)
            alignment = Qt::AlignLeft;
        const double size
            = block.textList() ? block.charFormat().fontPointSize() : format.m_charFmt.fontPointSize();
        paragraphs.append({ alignment, size });
    }

    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    QTextBlockFormat merged = format.m_blockFmt;
    merged.setObjectIndex(cursor.blockFormat().objectIndex());
    cursor.mergeBlockFormat(merged);
    const int defaultVertical = int(merged.alignment()) & 0x1e0;

    int index = 0;
    for (QTextBlock block = document->begin(); block.isValid() && index < paragraphs.size();
         block = block.next(), ++index) {
        const Paragraph& paragraph = paragraphs.at(index);
        const int vertical = paragraph.alignment & 0x1e0;
        QTextBlockFormat alignment;
        alignment.setAlignment(
            Qt::Alignment((paragraph.alignment & 0x1f) | (vertical ? vertical : defaultVertical)));
        QTextCursor blockCursor(block);
        blockCursor.mergeBlockFormat(alignment);
        QTextCharFormat charFormat = format.m_charFmt;
        if (paragraph.size > 0)
            charFormat.setFontPointSize(paragraph.size);
        blockCursor.setBlockCharFormat(charFormat);
    }
    cursor.endEditBlock();
    return cursor;
}

int roundHalfUp(double value)
{
    return int(std::floor(value + 0.5));
}
} // namespace

void LMText::startEdit(QPointF point)
{
    LMView* view = getView();
    if (!view || !view->activePage())
        return;
    view->disableOrEnableSomeShortcuts(true);
    NewTextEdit* editor = view->inPlaceEditor();
    if (!editor || editor->m_isEditing)
        return;
    LMTSShape* topic = m_owner->objToTSShape();
    if (topic && topic->m_hideContent && topic->m_layout == 32)
        return;
    if (LMMultiSel* multi = view->m_curSelObj ? view->m_curSelObj->objToMultiSel() : nullptr) {
        LMItem* single = topic ? topic : multi->refItem();
        if (single && view->m_activeTool)
            view->m_activeTool->selectObject(single, true);
    }

    m_editStartHtml = m_html;
    const bool empty = plainText().isEmpty();
    QTextDocument* document = editor->document();
    QTextCursor cursor;
    {
        const QSignalBlocker blocker(document);
        if (m_isExistImg) {
            document->setDefaultFont(m_textFormat.m_charFmt.font());
            editor->setHtml(m_editStartHtml);
            document->setTextWidth(UnitUtil::dpiScale() * m_editSize.width());
            document->setDocumentMargin(2.0);
        } else {
            if (!m_textDocument)
                initTempDocument();
            editor->copyDocumentProperties(m_textDocument);
            document->setDefaultFont(m_textFormat.m_charFmt.font());
            editor->copyDocumentHtml(m_textDocument);
        }
        if (!empty) {
            cursor = reapplyParagraphDefaults(document, m_textFormat);
        } else {
            cursor = QTextCursor(document);
            QTextCharFormat charFormat = m_textFormat.m_charFmt;
            charFormat.setFontPointSize(m_textFormat.m_charFmt.fontPointSize());
            cursor.setBlockCharFormat(charFormat);
            cursor.setCharFormat(charFormat);
            QTextBlockFormat merged = m_textFormat.m_blockFmt;
            merged.setObjectIndex(cursor.blockFormat().objectIndex());
            cursor.mergeBlockFormat(merged);
            // Typing into an empty bulleted text starts in its list.
            if (m_textFormat.m_bullet != 0)
                cursor.createList(m_textFormat.toListFormat());
        }
        setDocumentLineHeightAndLetterSpace(document, m_lineHeight, m_letterSpacing);
        if (!empty)
            editor->setTextCursor(cursor);
    }

    m_textFlags |= kEditingBit;
    const double dpi = UnitUtil::dpiScale();
    const double screen = UnitUtil::primaryScreenDpi();
    const double ratio = qFuzzyCompare(dpi, screen) ? 1.0 : dpi / screen;
    m_editSize = document->size() / UnitUtil::dpiScale96() * ratio;

    const bool noPoint = std::fabs(point.x()) <= 1e-12 && std::fabs(point.y()) <= 1e-12;
    view->viewEventsProc(LMView::EventTextEditStart, noPoint ? kNoPoint : int(point.x()),
        noPoint ? kNoPoint : int(point.y()), false);
    m_owner->addOpeFlag(kOpeEditing, false);
    LMView::s_textOpeDataRecord = true;
}

void LMText::endEdit()
{
    LMView* view = getView();
    if (!view)
        return;
    m_textFlags &= ~kEditingBit;
    NewTextEdit* editor = view->inPlaceEditor();
    if (!editor)
        return;
    view->disableOrEnableSomeShortcuts(false);
    if (m_owner->page() && m_textDocument) {
        const QString newPlain = editor->document()->toPlainText();
        m_html = editor->document()->toHtml();
        m_textDocument->setDefaultFont(m_textFormat.m_charFmt.font());
        m_textDocument->setHtml(m_html);
        m_plainText.clear();

        editor->hide();
        {
            const QSignalBlocker blocker(editor->document());
            editor->setPlainText(QString());
        }
        editor->clearFocus();
        editor->m_isEditing = false;

        calcEditSize(true);

        if (LMRelatConnector* relation = m_owner->objToRelatConnector()) {
            const QString label = LMTool::s_localString.size() > 7 ? LMTool::s_localString.at(7) : QString();
            if (newPlain.isEmpty())
                relation->textChanged = false;
            else if (newPlain != label)
                relation->textChanged = true;
        } else if (LMTSShape* topic = m_owner->objToTSShape()) {
            topic->m_communityMark = 0;
        }

        m_owner->layoutForShapeChanged();
        view->viewEventsProc(LMView::EventTextEditEnd, 1, kNoPoint, false);
        m_owner->removeOpeFlag(kOpeEditing, false);
    }
    m_editEndMark = true;
}

QRect LMText::editOutline(bool forPath)
{
    double x0 = m_boxCenterX.m_value;
    double y0 = m_boxCenterY.m_value;
    if (m_owner) {
        const QPointF centre = m_owner->globalTransformWithoutScale().map(QPointF(x0, y0));
        x0 = centre.x() - m_boxWidth.m_value / 2;
        y0 = centre.y() - m_boxHeight.m_value / 2;
    }
    const double width = std::max(m_editSize.width(), 12.0);
    const int left = roundHalfUp(x0 + (m_boxWidth.m_value - width) / 2);
    const int boxHeight = roundHalfUp(m_boxHeight.m_value);
    if ((forPath && (m_textFlags & 0xe)) || boxHeight > m_editSize.height())
        return QRect(left, roundHalfUp(y0), roundHalfUp(width), boxHeight);
    const double top = y0 - (m_editSize.height() - m_boxHeight.m_value) / 2;
    return QRect(left, roundHalfUp(top), roundHalfUp(width), roundHalfUp(m_editSize.height()));
}

void LMText::editingTextFormat(LMTextFormat& format)
{
    LMView* view = getView();
    QTextEdit* widget = view ? view->m_textEdit : nullptr;
    if (!widget)
        return;
    const QTextCursor cursor = widget->textCursor();
    if (cursor.selectionStart() == 0 && cursor.selectionEnd() == widget->document()->characterCount() - 1) {
        format.assign(m_textFormat);
        return;
    }
    format.m_charFmt = cursor.charFormat();
    format.m_blockFmt = cursor.blockFormat();
    if (const QTextList* list = cursor.currentList())
        format.fromListFormat(list->format());
}

void LMText::updateTextCursor(QTextCursor& cursor)
{
    m_textFormat.m_blockFmt = cursor.blockFormat();
    if (const QTextList* list = cursor.currentList())
        m_textFormat.fromListFormat(list->format());
}

bool LMText::setTextCursorFormat(NewTextEdit* editor, QTextCursor&, LMText* text, QString family)
{
    const bool symbol = family == QLatin1String("Symbol") || family == QLatin1String("Webdings")
        || family.contains(QLatin1String("Wingdings"));
    if (!symbol || !text)
        return false;
    const QString own = text->m_textFormat.m_charFmt.fontFamily();
    if (own.isEmpty() || own == family)
        return false;
    if (editor)
        editor->setCurrentCharFormat(text->m_textFormat.m_charFmt);
    return true;
}

namespace {
double pageZoom(const LMPage* page)
{
    return std::min(std::max(page->m_zoom, 0.1), 4.0);
}

double pageViewScale(const LMPage* page)
{
    return pageZoom(page) * UnitUtil::dpiScale();
}
} // namespace

void LMText::updateZoomEditSize()
{
    LMPage* page = m_owner ? m_owner->page() : nullptr;
    if (!page)
        return;
    const double scale = pageViewScale(page);
    if (m_textFlags & 0x1) {
        LMView* view = getView();
        QTextEdit* widget = view ? view->m_textEdit : nullptr;
        if (widget && widget->document()) {
            const QString html = widget->document()->toHtml();
            LMTextDocument natural;
            natural.setDocumentMargin(2 * UnitUtil::dpiScale());
            natural.setIndentWidth(40);
            natural.setHtml(html);
            const double w0 = natural.idealWidth() + 2 * natural.documentMargin();

            LMTextDocument wrapped;
            wrapped.setDocumentMargin(2 * UnitUtil::dpiScale());
            wrapped.setIndentWidth(40);
            wrapped.setTextWidth(std::min(w0, m_wrapWidth * scale));
            QTextOption option = wrapped.defaultTextOption();
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            wrapped.setDefaultTextOption(option);
            wrapped.setHtml(html);
            QSizeF size(wrapped.size().width() + 2 * UnitUtil::dpiScale(), wrapped.size().height() + 2);
            if (scale > 1.0)
                size /= scale;
            m_editSize = size;
        }
    }
    m_editSize = QSizeF(std::max(m_editSize.width(), 12.0), std::max(m_editSize.height(), 14.0));
}

void LMText::notifyTextChanged2(QTextDocument* doc, bool keepHeight)
{
    LMPage* page = m_owner ? m_owner->page() : nullptr;
    if (!page)
        return;
    const bool sameDpi = qFuzzyCompare(UnitUtil::dpiScale(), UnitUtil::primaryScreenDpi());
    const double scale = sameDpi ? pageViewScale(page) : pageZoom(page);
    double w = -1;
    double h = -1;
    if ((m_textFlags & 0x1) && doc) {
        w = doc->size().width();
        h = doc->size().height();
        if (!qFuzzyCompare(scale, 1.0)) {
            w /= scale;
            h /= scale;
        }
    } else {
        LMView* view = getView();
        QTextEdit* widget = view ? view->m_textEdit : nullptr;
        if (widget && widget->document()) {
            w = widget->document()->size().width();
            h = widget->document()->size().height() + (UnitUtil::isMac() ? 2 : 0);
        }
        if (scale > 1.001) {
            w /= scale;
            h /= scale;
        }
        w = std::max(w, m_editSize.width());
    }
    const double oldWidth = m_editSize.width();
    const double oldHeight = m_editSize.height();
    const double newWidth = std::max(w, 12.0);
    const double newHeight = std::max(h, scale < 1 ? 14.0 * scale : 14.0);
    m_editSize = QSizeF(newWidth, keepHeight ? oldHeight : newHeight);
    if (s_isTextZooming) {
        s_isTextZooming = false;
        return;
    }
    if (std::fabs(newWidth - oldWidth) > 1.0 || std::fabs(newHeight - oldHeight) > 1.0) {
        LMTSShape* topic = m_owner->objToTSShape();
        if (!topic || !topic->isFishVertical())
            m_boxCenterX.m_value += (newWidth - oldWidth) / 2;
    }
}

double LMText::textChangedDis(QString& plainText)
{
    LMPage* page = m_owner ? m_owner->page() : nullptr;
    if (!page)
        return 0;
    const double scale = pageViewScale(page);
    LMTextDocument scratch;
    scratch.setDocumentMargin(scale < 0.7 ? 0 : 2 * scale);
    scratch.setIndentWidth(40);
    QTextOption option = scratch.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    scratch.setDefaultTextOption(option);
    scratch.setPlainText(plainText);
    double limit = m_wrapWidth;
    if (limit > 180.0) {
        if (const LMTSShape* topic = m_owner->objToTSShape()) {
            if (topic->m_layout == 32)
                limit = 180.0;
            else if (topic->m_layout == 31 && !m_isWidthAdjusted)
                limit = 180.0;
            else if (topic->m_layout == 30)
                limit = m_sectorWrapWidth;
        }
    }
    const double natural = scratch.idealWidth() + 2 * scratch.documentMargin();
    double width = std::min(natural, limit * scale);
    if (std::fabs(pageZoom(page) - 1.25) <= 0.06)
        width += 2 * scale;
    scratch.setTextWidth(width);
    double result = scratch.size().width();
    if (scale > 1.001)
        result /= scale;
    return std::max(result, 12.0);
}
