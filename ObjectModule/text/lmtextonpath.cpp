// Text along a path: each paragraph becomes one row of glyphs that follow
// the path's tangent, aligned and elided along the path.

#include "lmtext.h"

#include "lmitem.h"
#include "lmpage.h"
#include "lmpath.h"
#include "lmrelatconnector.h"
#include "lmtsshape.h"
#include "lmview.h"
#include "newtextedit.h"
#include "unitutil.h"
#include "vxcurve.h"
#include "vxcurvelocation.h"
#include "vxpath.h"
#include "xpath.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include "lmtextdocument.h"
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>
#include <limits>

namespace {
constexpr unsigned int kLayoutStale = 0x100;
constexpr unsigned int kEditingBit = 0x200;
constexpr unsigned int kSectorLayout = 30;

bool isCjk(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 0x3040 && u <= 0x30FF) || (u >= 0x31F0 && u <= 0x31FF) || (u >= 0x4E00 && u <= 0xA000)
        || (u >= 0xAC00 && u <= 0xD7AF);
}

bool isGapSpace(QChar c)
{
    return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char(' ');
}

struct Paragraph
{
    QSizeF size;
    double descent = 0;
    QString text;
};

QFont drawFont(const QTextCharFormat& format)
{
    QFont font = format.font();
    if (format.fontPointSize() > 0)
        font.setPixelSize(std::max(1, UnitUtil::fontPixel(format.fontPointSize())));
    return font;
}
} // namespace

QVector<bool> LMText::justifyGaps(const QString& text, int& gapCount)
{
    QVector<bool> gaps;
    gapCount = 0;
    bool space = false;
    auto setLast = [&](bool value) {
        if (gaps.isEmpty() || gaps.last() == value)
            return;
        gaps.last() = value;
        gapCount += value ? 1 : -1;
    };
    for (const QChar c : text) {
        if (isGapSpace(c)) {
            gaps.append(false);
            space = true;
        } else if (isCjk(c)) {
            setLast(true);
            gaps.append(true);
            ++gapCount;
            space = false;
        } else {
            if (space)
                setLast(true);
            gaps.append(false);
            space = false;
        }
    }
    setLast(false);
    if (gapCount > 0)
        return gaps;

    gaps.clear();
    gapCount = 0;
    space = false;
    for (const QChar c : text) {
        if (isGapSpace(c)) {
            if (!space)
                setLast(false);
            gaps.append(false);
            space = true;
        } else {
            if (space)
                setLast(true);
            gaps.append(true);
            ++gapCount;
            space = false;
        }
    }
    setLast(false);
    return gaps;
}

void LMText::drawOnPath(QPainter& painter, LMPath& path, unsigned int)
{
    LMPage* page = m_owner ? m_owner->page() : nullptr;
    if (!page || m_plainText.isEmpty()) {
        m_textFlags &= ~kLayoutStale;
        return;
    }
    // While the text is edited in place the editor shows it; only an idle
    // editor leaves the drawing to the text.
    if (m_textFlags & kEditingBit) {
        const LMView* view = m_owner->getView();
        const NewTextEdit* editor = view ? view->inPlaceEditor() : nullptr;
        if (!editor || editor->m_isEditing)
            return;
    }
    const double s = UnitUtil::dpiScale();
    LMTSShape* topic = m_owner->objToTSShape();
    const bool sector = topic && topic->m_layout == kSectorLayout;
    const bool label = !topic;
    // Glyphs on the lower part of the ring would stand on their heads when
    // laid along the arc as built: turn the arc around there.
    if (sector && topic->m_sectorAngle / 2 + std::fabs(topic->m_sectorStartAngle) > 180)
        path.reverse();
    // A relationship line carries its default label only once the user set it.
    if (const LMRelatConnector* line = label ? m_owner->objToRelatConnector() : nullptr) {
        if (!line->textChanged)
            return;
    }
    if (label && path.m_elements.size() > 1) {
        const auto& first = path.m_elements.first();
        const auto& last = path.m_elements.last();
        const double angle = QLineF(first.x, first.y, last.x, last.y).angle();
        if (angle > 90 && angle < 270)
            path.reverse();
    }
    if (m_textFlags & kLayoutStale) {
        calcEditSize(true);
        m_textFlags &= ~kLayoutStale;
    }

    const LMTextFormat savedFormat = m_textFormat;
    const QSizeF savedSize = m_editSize;
    const QRectF savedOutline = m_pathOutline;
    const QString savedHtml = m_html;
    const bool preview = page->setPreTextFmt(m_textFormat, m_owner);
    LMTextDocument fresh;
    QTextDocument* source = m_textDocument;
    if (preview || m_isExistImg || !source) {
        fresh.setDocumentMargin(2 * s);
        fresh.setIndentWidth(40);
        fresh.setHtml(savedHtml);
        if (preview)
            setTextFormat(m_textFormat, m_textFormat.m_prevFlags | 1, &fresh);
        calcEditSizeForDraw(fresh);
        m_textFlags &= ~kLayoutStale;
        source = &fresh;
    }
    if (s != 1.0) {
        for (auto& element : path.m_elements) {
            element.x *= s;
            element.y *= s;
        }
    }

    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = -minX, maxY = -minX;
    XPath compound;
    path.toXPath(compound);
    vxPath* child = compound.getFirstChild();
    if (child) {
        // First pass: the size of every paragraph.
        QVector<Paragraph> paragraphs;
        double totalHeight = 0;
        int mode = 0;
        for (QTextBlock block = source->begin(); block.isValid(); block = block.next()) {
            if (paragraphs.isEmpty()) {
                const Qt::Alignment align = block.blockFormat().alignment();
                mode = (align & Qt::AlignHCenter) ? 1
                    : (align & Qt::AlignRight)    ? 2
                    : (align & Qt::AlignJustify)  ? 3
                                                  : 0;
            }
            Paragraph paragraph;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QFontMetricsF metrics(UnitUtil::pixelFont(it.fragment().charFormat().font()));
                paragraph.size.rwidth() += metrics.horizontalAdvance(it.fragment().text());
                paragraph.size.setHeight(std::max(paragraph.size.height(), metrics.height()));
                paragraph.descent = std::max(paragraph.descent, metrics.descent());
                paragraph.text += it.fragment().text();
            }
            totalHeight += paragraph.size.height();
            paragraphs.append(paragraph);
        }
        const double length = (mode != 0 || sector || label) ? child->getLength() : 0.0;
        if (length == 0)
            mode = 0;
        const int kind = (m_textFlags & 0x2) ? 1 : (m_textFlags & 0x4) ? 2 : (m_textFlags & 0x8) ? 3 : 1;
        double baseline = kind == 1 ? -totalHeight : kind == 2 ? -totalHeight / 2 : 0;

        int k = 0;
        for (QTextBlock block = source->begin(); block.isValid() && k < paragraphs.size();
             block = block.next(), ++k) {
            const Paragraph& paragraph = paragraphs.at(k);
            const double offset = (mode == 1 || sector) ? (length - paragraph.size.width()) / 2
                : mode == 2                             ? length - paragraph.size.width()
                                                        : 0.0;
            baseline += paragraph.size.height();
            const double lineOffset = baseline - paragraph.descent;
            const double topOffset = lineOffset - paragraph.size.height();
            int gapCount = 0;
            QVector<bool> gaps;
            double extra = 0;
            if (mode == 3) {
                gaps = justifyGaps(paragraph.text, gapCount);
                if (gapCount > 0)
                    extra = std::max(0.0, (length - paragraph.size.width()) / gapCount);
            }
            double pos = offset;
            double done = 0;
            int index = 0;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const QTextCharFormat format = fragment.charFormat();
                painter.setFont(drawFont(format));
                painter.setPen(format.foreground().color());
                const QFontMetricsF metrics(UnitUtil::pixelFont(format.font()));
                // The numbering label stands in front of the text, so the
                // text may neither start before the arc nor give room back.
                const bool numbered = topic && !topic->m_numberingText.isEmpty();
                if (sector && pos < 0) {
                    pos = std::max(pos, -4 * s);
                    if (numbered)
                        pos = std::max(pos, 0.0);
                } else if (!sector && pos < 8 * s) {
                    pos = std::max(pos, 7 * s);
                }
                const double end = done + metrics.horizontalAdvance(fragment.text());
                QString text = fragment.text();
                const bool overflow = end > length;
                if (overflow && !(!sector && offset >= 8 * s)) {
                    const double room = numbered ? 0.0
                        : sector                 ? (offset < 0 ? (offset < -6 * s ? 8 * s : 4 * s) : 0.0)
                                                 : -10 * s;
                    const QString elided
                        = metrics.elidedText(text, Qt::ElideRight, int(length - done + room));
                    if (elided != text && elided.size() <= 1 && !text.isEmpty())
                        text = text.left(1) + elided;
                    else
                        text = elided;
                }
                for (const QChar c : text) {
                    const double w = metrics.horizontalAdvance(c);
                    vxCurveLocation* location = child->getLocationAt(pos + w / 2);
                    vxPoint tangent(std::nan(""), std::nan(""));
                    vxPoint p;
                    if (location) {
                        p = location->getPoint();
                        vxCurve* curve = location->getCurve();
                        const double time = location->getTime();
                        if (curve && time != -100)
                            tangent = curve->getTangentAt(time, true);
                        location->release();
                        const double norm = std::hypot(tangent.x, tangent.y);
                        if (norm > 0)
                            tangent = vxPoint(tangent.x / norm, tangent.y / norm);
                    }
                    // Without a tangent the glyph has no direction: it is
                    // not drawn and takes no part in the outline.
                    if (location && std::isfinite(tangent.x) && std::isfinite(tangent.y)
                        && tangent.x * tangent.x + tangent.y * tangent.y > 0) {
                        const double angle = tangent.getAngle();
                        const QPointF t(tangent.x, tangent.y);
                        const QPointF n(-t.y(), t.x());
                        const QPointF point(p.x, p.y);
                        const QPointF b = lineOffset != 0 ? point + lineOffset * n : point;
                        const QPointF top = topOffset != 0 ? point + topOffset * n : point;
                        const QPointF origin = b - (w / 2) * t;
                        painter.save();
                        painter.translate(origin);
                        painter.rotate(angle);
                        painter.drawText(QPointF(0, 0), QString(c));
                        painter.restore();
                        for (const QPointF& q : { b, top }) {
                            minX = std::min(minX, q.x());
                            minY = std::min(minY, q.y());
                            maxX = std::max(maxX, q.x());
                            maxY = std::max(maxY, q.y());
                        }
                    }
                    if (index < gaps.size() && gaps.at(index))
                        pos += extra;
                    pos += w;
                    ++index;
                }
                if (overflow)
                    break;
                done = end;
            }
        }
    }
    // Without a placed glyph the bounds never moved; an outline built from
    // them would be normalised by QRectF into one that covers the whole
    // plane, so the text would catch every hit. Such a text has no outline.
    if (maxX >= minX)
        m_pathOutline = QRectF(minX / s - 10, minY / s - 10, (maxX - minX) / s + 20, (maxY - minY) / s + 20);
    else
        m_pathOutline = QRectF();
    if (preview) {
        m_textFormat = savedFormat;
        m_editSize = savedSize;
        m_pathOutline = savedOutline;
        m_textFormat.m_prevFlags = 0;
    }
    m_html = savedHtml;
}
