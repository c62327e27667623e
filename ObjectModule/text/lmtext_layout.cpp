// Sizing a text, applying formats to it and placing its edit box.
#include "lmtext.h"

#include "lmitem.h"
#include "lmpage.h"
#include "lmtsshape.h"

#include "unitutil.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace {
constexpr unsigned int kAutoExtend = 0x1;

double uiScale()
{
    return UnitUtil::dpiScale();
}

void setUpDocument(QTextDocument& document, double indent = 40.0)
{
    document.setIndentWidth(indent);
    document.setDocumentMargin(2 * uiScale());
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
}

// The widest the text may grow before it wraps: the sector width inside a
// sector layout, else the wrap width.
double wrapLimit(const LMText& text)
{
    return text.isInSector() ? text.m_sectorWrapWidth : text.m_wrapWidth;
}
} // namespace

void LMText::initTempDocument()
{
    if (m_textDocument)
        return;
    m_textDocument = new QTextDocument();
    setUpDocument(*m_textDocument);
}

double LMText::tempWrapWidth() const
{
    return wrapLimit(*this);
}

void LMText::calcEditSize(bool useWorkingDocument)
{
    initTempDocument();
    m_isExistImg = false;
    const double s = uiScale();
    if (m_html.isEmpty()) {
        QFont font(m_textFormat.m_charFmt.fontFamily());
        font.setPointSize(std::max(1, int(m_textFormat.m_charFmt.fontPointSize())));
        font.setWeight(m_textFormat.m_charFmt.fontWeight() == 75 ? 75 : 50);
        font.setItalic(m_textFormat.m_charFmt.fontItalic());
        const int lineHeight
            = std::max(QFontMetrics(UnitUtil::pixelFont(font)).height(), int(std::lround(15 * s)));
        const double w = (m_textFlags & kAutoExtend) ? 12.0 : m_boxWidth.m_value;
        double h = lineHeight;
        if (s != 1.0)
            h /= s;
        m_editSize = QSizeF(w, h + 4.5);
        m_textDocument->setHtml(QString());
        m_textDocument->setTextWidth(-1);
        m_plainText.clear();
        return;
    }

    const double limit = wrapLimit(*this) * s;
    QTextDocument scratch;
    QTextDocument* measured = nullptr;
    if (!useWorkingDocument) {
        setUpDocument(scratch);
        scratch.setHtml(m_html);
        setDocumentLineHeightAndLetterSpace(&scratch, m_lineHeight, m_letterSpacing);
        if (m_textFlags & kAutoExtend)
            scratch.setTextWidth(std::min(scratch.idealWidth(), limit));
        else
            scratch.setTextWidth(m_boxWidth.m_value * s);
        measured = &scratch;
    } else {
        m_isExistImg = (m_textFlags & kAutoExtend) && m_html.contains(QLatin1String("<img src="));
        if (m_isExistImg) {
            setUpDocument(scratch, 160);
            scratch.setHtml(m_html);
            setDocumentLineHeightAndLetterSpace(&scratch, m_lineHeight, m_letterSpacing);
            scratch.setTextWidth(-1);
            if (scratch.idealWidth() > limit)
                scratch.setTextWidth(limit);
            measured = &scratch;
        } else {
            m_textDocument->setHtml(m_html);
            setDocumentLineHeightAndLetterSpace(m_textDocument, m_lineHeight, m_letterSpacing);
            if (m_textFlags & kAutoExtend) {
                m_textDocument->setTextWidth(-1);
                m_textDocument->setTextWidth(std::min(m_textDocument->idealWidth(), limit));
            } else {
                m_textDocument->setTextWidth(m_boxWidth.m_value * s);
            }
            measured = m_textDocument;
        }
    }
    QSizeF size = measured->size();
    if (UnitUtil::isMac())
        size.setHeight(size.height() + 2);
    m_plainText = measured->toPlainText();
    if (!qFuzzyCompare(s, 1.0))
        size /= s;
    size.setWidth(std::max(size.width(), 12.0));
    size.setHeight(std::max(size.height(), 14.0));
    m_editSize = size;

    if (useWorkingDocument && (m_textFlags & kAutoExtend) && !m_isExistImg
        && m_textDocument->documentLayout()->documentSize().height() > 0 && m_textDocument->lineCount() > 1) {
        if (std::fabs(m_textDocument->textWidth() - m_editSize.width() * s) > 1)
            m_textDocument->setTextWidth(m_editSize.width() * s);
    }
}

void LMText::calcEditSizeForDraw(QTextDocument& document)
{
    if (m_html.isEmpty())
        return;
    const double s = uiScale();
    if (m_textFlags & kAutoExtend) {
        document.setTextWidth(-1);
        document.setTextWidth(std::min(document.idealWidth(), wrapLimit(*this) * s));
    } else {
        document.setTextWidth(m_boxWidth.m_value);
    }
    m_editSize.setWidth(std::max(m_editSize.width(), 12.0));
    m_editSize.setHeight(std::max(m_editSize.height(), 14.0));
    if (document.lineCount() > 1 && (m_textFlags & kAutoExtend))
        document.setTextWidth(s * m_editSize.width());
}

void LMText::setDocumentLineHeightAndLetterSpace(
    QTextDocument* document, double lineHeight, double letterSpacing)
{
    if (!document)
        return;
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setLineHeight(lineHeight * 100, QTextBlockFormat::ProportionalHeight);
    cursor.mergeBlockFormat(block);

    struct Span
    {
        int position;
        int length;
    };
    QVector<Span> spans;
    const double wanted = letterSpacing * 100;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QFont font = fragment.charFormat().font();
            const double spacing
                = font.letterSpacingType() == QFont::PercentageSpacing ? font.letterSpacing() : 100.0;
            if (std::fabs(spacing - wanted) > 0.01)
                spans.append({ fragment.position(), fragment.length() });
        }
    }
    for (int i = spans.size() - 1; i >= 0; --i) {
        QTextCursor c(document);
        c.setPosition(spans[i].position);
        c.setPosition(spans[i].position + spans[i].length, QTextCursor::KeepAnchor);
        QTextCharFormat format = c.charFormat();
        QFont font = format.font();
        font.setLetterSpacing(QFont::PercentageSpacing, wanted);
        format.setFont(font);
        c.mergeCharFormat(format);
    }
}

void LMText::textFormatChanged(
    LMTextFormat& target, const LMTextFormat& source, QTextCursor* cursor, unsigned int mask, double zoom)
{
    const bool markUserSet = !(mask & 0x1) && !(mask & 0x4);
    auto mergeChar = [&](const QTextCharFormat& part) {
        if (cursor)
            cursor->mergeCharFormat(part);
    };
    auto mark = [&](unsigned int bit) {
        if (markUserSet)
            target.m_mask |= bit;
    };
    const QTextCharFormat& from = source.m_charFmt;
    if (mask & 0x40) {
        QTextCharFormat part;
        part.setFontWeight(from.hasProperty(QTextFormat::FontWeight) ? from.fontWeight() : 50);
        mergeChar(part);
        target.m_charFmt.setFontWeight(part.fontWeight());
        mark(0x40);
    }
    if (mask & 0x80) {
        QTextCharFormat part;
        part.setFontItalic(from.fontItalic());
        mergeChar(part);
        target.m_charFmt.setFontItalic(from.fontItalic());
        mark(0x80);
    }
    if (mask & 0x100) {
        QTextCharFormat part;
        const bool underline = from.underlineStyle() == QTextCharFormat::SingleUnderline;
        part.setUnderlineStyle(underline ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
        mergeChar(part);
        target.m_charFmt.setUnderlineStyle(part.underlineStyle());
        mark(0x100);
    }
    if (mask & 0x200) {
        QTextCharFormat part;
        part.setFontStrikeOut(from.fontStrikeOut());
        mergeChar(part);
        target.m_charFmt.setFontStrikeOut(from.fontStrikeOut());
        mark(0x200);
    }
    if (mask & 0x20) {
        QTextCharFormat part;
        part.setFontFamily(from.fontFamily());
        mergeChar(part);
        target.m_charFmt.setFontFamily(from.fontFamily());
        mark(0x20);
    }
    if (mask & 0x10) {
        QTextCharFormat part;
        part.setFontPointSize(from.fontPointSize());
        mergeChar(part);
        target.m_charFmt.setFontPointSize(zoom != 0 ? from.fontPointSize() / zoom : from.fontPointSize());
        mark(0x10);
    }
    if (mask & 0x2000) {
        const Qt::Alignment alignment
            = source.m_blockFmt.alignment() == 0 ? Qt::AlignLeft : source.m_blockFmt.alignment();
        if (cursor) {
            QTextBlockFormat part;
            part.setAlignment(alignment);
            cursor->mergeBlockFormat(part);
        }
        target.m_blockFmt.setAlignment(alignment);
        mark(0x2000);
    }
    if (mask & 0x400) {
        QTextCharFormat part;
        part.setForeground(from.foreground());
        mergeChar(part);
        target.m_charFmt.setForeground(QBrush(source.m_color.color()));
        target.m_color = source.m_color;
        mark(0x400);
    }
    if (mask & 0x800) {
        if (from.hasProperty(QTextFormat::BackgroundBrush)) {
            QTextCharFormat part;
            part.setBackground(from.background());
            mergeChar(part);
            target.m_charFmt.setBackground(from.background());
            mark(0x800);
        } else if (mask & 0x2) {
            QTextCharFormat part;
            part.setBackground(QBrush(Qt::NoBrush));
            mergeChar(part);
            target.m_charFmt.setBackground(QBrush(Qt::NoBrush));
        }
    }
    if (mask & 0x10000) {
        QTextCharFormat part;
        part.setVerticalAlignment(from.verticalAlignment());
        mergeChar(part);
        target.m_charFmt.setVerticalAlignment(from.verticalAlignment());
        mark(0x10000);
    }
}

void LMText::setTextFormat(const LMTextFormat& format, unsigned int flags, QTextDocument* document)
{
    if (!m_owner || !m_owner->page())
        return;
    const double zoom = (flags & 0x8) ? m_owner->page()->m_zoom : 1.0;
    if (!m_html.isEmpty()) {
        QTextDocument scratch;
        QTextDocument* target = document;
        if (!target) {
            scratch.setDocumentMargin(2 * uiScale());
            scratch.setIndentWidth(40);
            if (!(m_textFlags & kAutoExtend))
                scratch.setTextWidth(m_editSize.width());
            scratch.setHtml(m_html);
            target = &scratch;
        } else if (!(m_textFlags & kAutoExtend)) {
            target->setTextWidth(m_editSize.width());
        }
        QTextCursor cursor(target);
        cursor.select(QTextCursor::Document);
        textFormatChanged(m_textFormat, format, &cursor, flags, zoom);
        m_html = target->toHtml();
    } else {
        textFormatChanged(m_textFormat, format, nullptr, flags, zoom);
    }
    if (!(flags & 0x1))
        calcEditSize(true);
}

QPointF LMText::editBoxLocalTopLeft() const
{
    return QPointF(
        (m_boxWidth.m_value - m_editSize.width()) / 2, (m_boxHeight.m_value - m_editSize.height()) / 2);
}

QPointF LMText::editBoxTopLeftF() const
{
    const QPointF boxTopLeft = centerPt() - QPointF(m_boxWidth.m_value / 2, m_boxHeight.m_value / 2);
    return boxTopLeft
        + QPointF((m_boxWidth.m_value - std::max(12.0, m_editSize.width())) / 2,
            (m_boxHeight.m_value - m_editSize.height()) / 2);
}

bool LMText::isWrapedByWidth() const
{
    QTextDocument document;
    document.setIndentWidth(40);
    document.setHtml(m_html);
    const double limit = isInSector() ? m_sectorWrapWidth : m_wrapWidth;
    return document.size().width() > limit * uiScale();
}

void LMText::setDocumentLatinFontFamily(QTextDocument* document, const QString& family)
{
    if (!document || family.isEmpty())
        return;
    static const QRegularExpression latin(QStringLiteral("[a-zA-Z]"));
    QTextCharFormat format;
    format.setFontFamily(family);
    QTextCursor match = document->find(latin, 0);
    while (!match.isNull()) {
        match.mergeCharFormat(format);
        match = document->find(latin, match);
    }
}

void LMText::setLatinFontFamily(const QString& family)
{
    m_latinFontFamily = family;
    if (!m_textDocument)
        return;
    const QString applied = family.isEmpty() ? m_textFormat.m_charFmt.fontFamily() : family;
    if (applied.isEmpty())
        return;
    setDocumentLatinFontFamily(m_textDocument, applied);
    m_html = m_textDocument->toHtml();
    calcEditSize(true);
}
