// Drawing a text and hit-testing it.
#include "lmtext.h"

#include "lmflags.h"
#include "lmitem.h"
#include "lmpage.h"
#include "lmrelatconnector.h"
#include "lmtsshape.h"
#include "lmview.h"

#include "newtextedit.h"
#include "unitutil.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include "lmtextdocument.h"
#include <QTextDocument>
#include <QTextLayout>
#include <QTransform>

#include <cmath>

namespace {
constexpr unsigned int kPathBits = 0x2 | 0x4 | 0x8;
constexpr unsigned int kEditingBit = 0x200;
constexpr unsigned int kLayoutStale = 0x100;
// Below this many device pixels a text is drawn as a bar.
constexpr double kSmallTextPixels = 2.5;
constexpr int kTranslucentAlpha = 80;

void setUpFresh(QTextDocument& document, const QString& html)
{
    document.setDocumentMargin(2 * UnitUtil::dpiScale());
    document.setIndentWidth(40);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setHtml(html);
}

// The angle by which a topic's text turns with its topic, and the direction
// of the topic's sector (0 outside the sector layout).
double textAngle(LMTSShape* topic, unsigned int flags, double& direction)
{
    double angle = 0;
    direction = topic ? topic->angleFromDiffShape(angle, flags & kDrawSlide, QPointF(0, 0)) : 0.0;
    return angle;
}

// The in-place editor shows the text while it holds an edit, so the text
// is drawn only while an existing editor is idle.
bool editorIsIdle(const LMItem* owner)
{
    const LMView* view = owner ? owner->getView() : nullptr;
    const NewTextEdit* editor = view ? view->inPlaceEditor() : nullptr;
    return editor && !editor->m_isEditing;
}
} // namespace

QTransform LMText::getDrawMat(LMTSShape* topic, int, unsigned int flags) const
{
    const double s = UnitUtil::dpiScale();
    QPointF origin = editBoxTopLeftF();
    if (s != 1.0)
        origin *= s;
    QTransform transform;
    transform.translate(std::round(origin.x()), std::round(origin.y()));
    if (!topic)
        return transform;
    double direction = 0;
    const double angle = textAngle(topic, flags, direction);
    if (std::fabs(angle) <= 0.01)
        return transform;
    transform.translate(m_editSize.width() * s / 2, m_editSize.height() * s / 2);
    transform.rotate(angle);
    transform.translate(-m_editSize.width() * s / 2, -m_editSize.height() * s / 2);

    // The numbering label stands before the text; on the far side of the
    // circle the turned text starts after it.
    if (!topic->m_numberingText.isEmpty()) {
        const QFont font = UnitUtil::pixelFont(m_textFormat.m_charFmt.font());
        const double labelWidth = QFontMetricsF(font).horizontalAdvance(topic->m_numberingText);
        const int mode = topic->getSectorTextMode(false);
        if ((mode == 0 && direction > 180 && direction < 360)
            || (mode != 0 && (direction <= 90 || direction >= 270)))
            transform.translate(labelWidth + 3, 0);
    }
    return transform;
}

QRectF LMText::getOutline() const
{
    if ((m_textFlags & kPathBits) && m_pathOutline.width() > 0 && m_pathOutline.height() > 0)
        return m_pathOutline;
    return QRectF(editBoxTopLeftF(), QSizeF(std::max(12.0, m_editSize.width()), m_editSize.height()));
}

bool LMText::isPtOnObj(QPointF point) const
{
    if (m_plainText.isEmpty())
        return false;
    if (m_pathOutline.width() > 0 && m_pathOutline.height() > 0 && m_pathOutline.contains(point))
        return true;
    return getOutline().contains(point);
}

void LMText::draw(QPainter& painter, unsigned int flags)
{
    if (!m_owner || !m_owner->page() || m_plainText.isEmpty()) {
        m_textFlags &= ~kLayoutStale;
        return;
    }
    if (const LMRelatConnector* line = m_owner->objToRelatConnector()) {
        if (!line->textChanged)
            return;
    }
    if ((m_textFlags & kEditingBit) && !editorIsIdle(m_owner))
        return;

    LMPage* page = m_owner->page();
    const double zoom = page->m_zoom;
    const double s = UnitUtil::dpiScale();
    const QString savedHtml = m_html;
    if (!m_textDocument) {
        initTempDocument();
        m_textDocument->setHtml(m_html);
        m_textDocument->setTextWidth(m_boxWidth.m_value * s);
    }
    const double savedSectorWidth = m_sectorWrapWidth;
    const LMTextFormat savedFormat = m_textFormat;
    const QSizeF savedSize = m_editSize;

    LMTSShape* topic = m_owner->objToTSShape();
    if (topic && topic->m_layout == 30)
        m_sectorWrapWidth = topic->m_sectorTextMode != 0 ? 350 : 250;
    if (topic && (topic->m_layout == 30 || topic->m_layout == 31 || topic->m_layout == 32))
        calcEditSize(true);
    m_drawZoom = zoom;
    double direction = 0;
    const double angle = topic ? textAngle(topic, flags, direction) : 0.0;

    // Unreadably small text on screen: one bar of the text's colour.
    if (std::fabs(angle) <= 1e-12 && !m_isExistImg && (flags & kDrawOnScreen)
        && (savedSize.width() * zoom < kSmallTextPixels || savedSize.height() * zoom < kSmallTextPixels)) {
        painter.save();
        const QRectF bar(2 * s, 2 * s, savedSize.width() - 4 * s, m_textFormat.m_charFmt.fontPointSize());
        QRectF mapped = getDrawMat(topic, 0, flags).mapRect(bar);
        const double top = mapped.top();
        mapped.moveTop(top - (zoom * top - std::floor(zoom * top)) / zoom);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(m_textFormat.m_charFmt.foreground().color()));
        painter.drawRects(&mapped, 1);
        painter.restore();
        // Put back the sector width as a normal draw does, so that a bar
        // drawn once does not leave the text measured at the wider limit.
        if (std::fabs(m_sectorWrapWidth - savedSectorWidth) > 1) {
            m_sectorWrapWidth = savedSectorWidth;
            calcEditSize(true);
        }
        return;
    }

    painter.save();
    painter.translate(-0.5, -0.5);
    painter.setTransform(getDrawMat(topic, 0, flags), true);
    LMView* view = m_owner->getView();
    if (topic && std::fabs(angle) <= 0.01 && (flags & kDrawOnScreen) && view) {
        // Snap the origin to a whole device pixel so that glyphs are not
        // resampled.
        const QPointF topLeft = editBoxTopLeftF();
        const QPointF whole(std::round(topLeft.x()), std::round(topLeft.y()));
        const QPoint device = view->mapFromScenePt(view->pageToScene(whole));
        const QTransform current = painter.transform();
        painter.setTransform(QTransform(current.m11(), current.m12(), current.m13(), current.m21(),
            current.m22(), current.m23(), device.x(), device.y(), current.m33()));
    }

    // The page writes a previewed format straight into this text's format;
    // whether drawn or not, the preview must not stay there.
    const bool preview = page->setPreTextFmt(m_textFormat, m_owner);
    bool restoreFormat = preview;
    LMView* pageView = page->getView();
    const bool skipPreview = preview && m_owner->text() != this && pageView && pageView->m_prevType == 16;
    if (preview && !skipPreview) {
        LMTextDocument fresh;
        setUpFresh(fresh, savedHtml);
        setTextFormat(m_textFormat, m_textFormat.m_prevFlags | 1, &fresh);
        calcEditSizeForDraw(fresh);
        fresh.drawContents(&painter);
        restoreFormat = true;
    } else if (m_owner->m_tempTrans) {
        QColor color = m_textFormat.m_color.color();
        color.setAlpha(kTranslucentAlpha);
        m_textFormat.m_color.setColor(color);
        m_textFormat.m_charFmt.setForeground(QBrush(color));
        LMTextDocument fresh;
        setUpFresh(fresh, savedHtml);
        setTextFormat(m_textFormat, 0x401, &fresh);
        calcEditSizeForDraw(fresh);
        fresh.drawContents(&painter);
        restoreFormat = true;
    } else if (!m_isExistImg) {
        m_textDocument->drawContents(&painter);
    } else {
        LMTextDocument fresh;
        setUpFresh(fresh, savedHtml);
        setDocumentLineHeightAndLetterSpace(&fresh, m_lineHeight, m_letterSpacing);
        fresh.setTextWidth(s * m_editSize.width());
        fresh.drawContents(&painter);
    }
    painter.restore();

    if (restoreFormat) {
        m_textFormat = savedFormat;
        m_editSize = savedSize;
        m_textFormat.m_prevFlags = 0;
    }
    m_html = savedHtml;
    if (std::fabs(m_sectorWrapWidth - savedSectorWidth) > 1) {
        m_sectorWrapWidth = savedSectorWidth;
        calcEditSize(true);
    }
}

void LMText::drawCustomUnderlines(QPainter* painter, QTextDocument& document, double)
{
    if (!painter)
        return;
    painter->save();
    painter->translate(2, 0);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (!lines)
            continue;
        const int blockTop = int(layout->blockBoundingRect(block).top());
        for (int l = 0; l < lines->lineCount(); ++l) {
            const QTextLine line = lines->lineAt(l);
            const int lineStart = block.position() + line.textStart();
            const int lineEnd = lineStart + line.textLength();
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid())
                    continue;
                const QTextCharFormat format = fragment.charFormat();
                if (format.underlineStyle() != QTextCharFormat::SingleUnderline)
                    continue;
                QPen pen(
                    QBrush(format.foreground().color()), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
                painter->setPen(pen);
                const double underlineY
                    = line.y() + blockTop + line.ascent() + format.fontPointSize() * 0.2 + 1;
                const int from = std::max(fragment.position(), lineStart);
                const int to = std::min(fragment.position() + fragment.length(), lineEnd);
                bool open = false;
                double segStart = 0;
                double segEnd = 0;
                double segY = 0;
                for (int p = from; p < to; ++p) {
                    const double left = std::ceil(line.cursorToX(p - block.position()));
                    const double right = std::ceil(line.cursorToX(p + 1 - block.position()));
                    const double y = std::round(underlineY);
                    if (open && left == segEnd) {
                        segEnd = right;
                        segY = std::max(segY, y);
                        continue;
                    }
                    if (open && segEnd > segStart)
                        painter->drawLine(QPointF(segStart, segY), QPointF(segEnd, segY));
                    open = true;
                    segStart = left;
                    segEnd = right;
                    segY = y;
                }
                if (open && segEnd > segStart)
                    painter->drawLine(QPointF(segStart, segY), QPointF(segEnd, segY));
            }
        }
    }
    painter->restore();
}
