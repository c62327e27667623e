// Drawing a text and hit-testing it.
#include "lmtext.h"

#include "lmitem.h"
#include "lmpage.h"
#include "lmtsshape.h"

#include "unitutil.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextDocument>
#include <QTransform>

#include <cmath>

namespace {
constexpr unsigned int kPathBits = 0x2 | 0x4 | 0x8;
constexpr unsigned int kScreenDrawing = 0x80000;

void setUpFresh(QTextDocument& document, const QString& html)
{
    document.setDocumentMargin(2 * UnitUtil::dpiScale());
    document.setIndentWidth(40);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setHtml(html);
}

// The angle by which a topic's text turns with its topic.
double topicAngle(const LMTSShape* topic)
{
    return topic ? topic->angle() : 0.0;
}
} // namespace

QTransform LMText::getDrawMat(LMTSShape* topic, int, unsigned int) const
{
    const double s = UnitUtil::dpiScale();
    QPointF origin = editBoxTopLeftF();
    if (s != 1.0)
        origin *= s;
    QTransform transform;
    transform.translate(std::round(origin.x()), std::round(origin.y()));
    const double angle = topicAngle(topic);
    if (!topic || std::fabs(angle) <= 0.01)
        return transform;
    transform.translate(m_editSize.width() * s / 2, m_editSize.height() * s / 2);
    transform.rotate(angle);
    transform.translate(-m_editSize.width() * s / 2, -m_editSize.height() * s / 2);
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
        m_textFlags &= ~0x100u;
        return;
    }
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
    const double angle = topicAngle(topic);

    if (std::fabs(angle) <= 1e-12 && !m_isExistImg && (flags & kScreenDrawing)
        && (savedSize.width() * zoom < 2.5 || savedSize.height() * zoom < 2.5)) {
        painter.save();
        const QRectF bar(2 * s, 2 * s, savedSize.width() - 4 * s, m_textFormat.m_charFmt.fontPointSize());
        QRectF mapped = getDrawMat(topic, 0, flags).mapRect(bar);
        const double top = mapped.top();
        mapped.moveTop(top - (zoom * top - std::floor(zoom * top)) / zoom);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(m_textFormat.m_charFmt.foreground().color()));
        painter.drawRects(&mapped, 1);
        painter.restore();
        return;
    }

    painter.save();
    painter.translate(-0.5, -0.5);
    painter.setTransform(getDrawMat(topic, 0, flags), true);

    bool restoreFormat = false;
    if (m_owner->m_tempTrans) {
        QColor color = m_textFormat.m_color.color();
        color.setAlpha(80);
        LMColor translucent = m_textFormat.m_color;
        translucent.setColor(color);
        LMTextFormat format = m_textFormat;
        format.m_color = translucent;
        format.m_charFmt.setForeground(QBrush(color));
        QTextDocument fresh;
        setUpFresh(fresh, savedHtml);
        setTextFormat(format, 0x401, &fresh);
        calcEditSizeForDraw(fresh);
        fresh.drawContents(&painter);
        restoreFormat = true;
    } else if (!m_isExistImg) {
        if (m_textDocument)
            m_textDocument->drawContents(&painter);
    } else {
        QTextDocument fresh;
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
                QPen pen(QBrush(format.foreground().color()), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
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
