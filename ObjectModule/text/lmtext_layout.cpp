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
#include "lmtextdocument.h"
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace {
constexpr unsigned int kAutoExtend = 0x1;
constexpr double kMinWidth = 12.0;
constexpr double kMinHeight = 14.0;
// Above this wrap limit the circular layouts cap it.
constexpr double kCircularLimit = 180.0;

double uiScale()
{
    return UnitUtil::dpiScale();
}

void setUpDocument(QTextDocument& document, double indent = 40.0)
{
    // Nobody undoes a measuring document; recording its edits only costs.
    document.setUndoRedoEnabled(false);
    document.setIndentWidth(indent);
    document.setDocumentMargin(2 * uiScale());
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
}

// The width a document takes when nothing wraps it.
double unwrappedWidth(QTextDocument& document)
{
    document.setTextWidth(-1);
    return document.size().width();
}

// The number of laid-out lines; QTextDocument::lineCount counts paragraphs
// under the rich-text layout.
int laidOutLines(QTextDocument& document)
{
    document.size(); // lays the document out
    int lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines += block.layout() ? block.layout()->lineCount() : 0;
    return lines;
}

// Gives every paragraph the text's default paragraph and character formats
// while keeping what each paragraph had of its own: its alignment and, for
// list paragraphs, the size of its bullet.
void normaliseParagraphs(QTextDocument& document, const LMTextFormat& format)
{
    struct Kept
    {
        int alignment;
        double pointSize;
    };
    QVector<Kept> kept;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        int alignment = block.blockFormat().intProperty(QTextFormat::BlockAlignment);
        if (alignment == 0)
            alignment = Qt::AlignLeft;
        const double size
            = block.textList() ? block.charFormat().fontPointSize() : format.m_charFmt.fontPointSize();
        kept.append({ alignment, size });
    }

    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    QTextBlockFormat merged = format.m_blockFmt;
    // The last paragraph's list membership goes with the merge.
    merged.setObjectIndex(cursor.blockFormat().objectIndex());
    cursor.mergeBlockFormat(merged);
    const int defaultVertical = int(cursor.blockFormat().alignment()) & 0x1e0;

    int index = 0;
    for (QTextBlock block = document.begin(); block.isValid() && index < kept.size();
         block = block.next(), ++index) {
        QTextCursor at(block);
        QTextBlockFormat blockFormat = block.blockFormat();
        const int own = kept[index].alignment;
        const int vertical = (own & 0x1e0) ? (own & 0x1e0) : defaultVertical;
        blockFormat.setAlignment(Qt::Alignment((own & 0x1f) | vertical));
        at.setBlockFormat(blockFormat);
        QTextCharFormat charFormat = format.m_charFmt;
        // A size of 0 is no size: Qt refuses it and would warn on every use.
        if (kept[index].pointSize > 0)
            charFormat.setFontPointSize(kept[index].pointSize);
        else
            charFormat.clearProperty(QTextFormat::FontPointSize);
        at.setBlockCharFormat(charFormat);
    }
    cursor.endEditBlock();
}
// The working document rebuilt from the HTML. The edits after the HTML go in
// one edit block, so that the document is laid out once for all of them.
void prepareWorkingDocument(QTextDocument& document, const QString& html, const LMTextFormat& format,
    double lineHeight, double letterSpacing)
{
    // Without a layout the document is not laid out after every step of the
    // rebuild; it gets a fresh one when it is measured.
    document.setDocumentLayout(nullptr);
    document.setHtml(html);
    QTextCursor batch(&document);
    batch.beginEditBlock();
    normaliseParagraphs(document, format);
    LMText::setDocumentLineHeightAndLetterSpace(&document, lineHeight, letterSpacing);
    batch.endEditBlock();
    // The working document is drawn on every repaint: keep the shaped
    // glyphs of its lines instead of shaping them again for each draw.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
}
} // namespace

void LMText::initTempDocument()
{
    if (m_textDocument)
        return;
    m_textDocument = new LMTextDocument([this] { return ownerDocument(); });
    setUpDocument(*m_textDocument);
    m_sizeMemo.valid = false;
    QObject::connect(m_textDocument, &QTextDocument::contentsChanged, m_textDocument,
        [this] { ++m_documentGeneration; });
}

bool LMText::sizeMemoMatches(bool useWorkingDocument, double scale) const
{
    const SizeMemo& memo = m_sizeMemo;
    // Formats compare by every property: equal-looking formats that differ
    // in a property the measurement reads must not share a size.
    return memo.valid && memo.useWorkingDocument == useWorkingDocument && memo.scale == scale
        && memo.flags == m_textFlags && memo.boxWidth == m_boxWidth.m_value
        && memo.wrapLimit == tempWrapWidth() && memo.lineHeight == m_lineHeight
        && memo.letterSpacing == m_letterSpacing && memo.document == m_textDocument
        && memo.documentGeneration == m_documentGeneration
        && memo.documentTextWidth == m_textDocument->textWidth()
        && memo.charFormat == m_textFormat.m_charFmt && memo.blockFormat == m_textFormat.m_blockFmt
        && memo.html == m_html;
}

void LMText::rememberSize(bool useWorkingDocument, double scale)
{
    SizeMemo& memo = m_sizeMemo;
    memo.valid = true;
    memo.useWorkingDocument = useWorkingDocument;
    memo.html = m_html;
    memo.charFormat = m_textFormat.m_charFmt;
    memo.blockFormat = m_textFormat.m_blockFmt;
    memo.flags = m_textFlags;
    memo.boxWidth = m_boxWidth.m_value;
    memo.wrapLimit = tempWrapWidth();
    memo.lineHeight = m_lineHeight;
    memo.letterSpacing = m_letterSpacing;
    memo.scale = scale;
    memo.document = m_textDocument;
    memo.documentGeneration = m_documentGeneration;
    memo.documentTextWidth = m_textDocument->textWidth();
    memo.editSize = m_editSize;
    memo.plainText = m_plainText;
    memo.existImg = m_isExistImg;
}

double LMText::tempWrapWidth() const
{
    const double limit = m_wrapWidth;
    const LMTSShape* topic = m_owner ? m_owner->objToTSShape() : nullptr;
    if (!topic || limit <= kCircularLimit)
        return limit;
    switch (topic->m_layout) {
    case 32: // circle
        return kCircularLimit;
    case 31: // bubble
        return m_isWidthAdjusted ? m_wrapWidth : kCircularLimit;
    case 30: // sector
        return m_sectorWrapWidth;
    default:
        return limit;
    }
}

void LMText::calcEditSize(bool useWorkingDocument)
{
    initTempDocument();
    m_isExistImg = false;
    const double s = uiScale();
    if (m_html.isEmpty()) {
        const QTextCharFormat& base = m_textFormat.m_charFmt;
        QFont font(base.fontFamily());
        // Qt refuses sizes below 1; such a text is measured at 1.
        font.setPointSize(std::max(1, int(base.fontPointSize())));
        font.setWeight(base.hasProperty(QTextFormat::FontWeight) && base.fontWeight() == 75 ? 75 : 50);
        font.setItalic(base.fontItalic());
        const int lineHeight
            = std::max(QFontMetrics(UnitUtil::pixelFont(font)).height(), int(std::lround(15 * s)));
        const double w = (m_textFlags & kAutoExtend) ? kMinWidth : m_boxWidth.m_value;
        double h = lineHeight;
        if (s != 1.0)
            h /= s;
        m_editSize = QSizeF(w, h + 4.5);
        m_textDocument->setHtml(QString());
        m_textDocument->setTextWidth(-1);
        m_plainText.clear();
        return;
    }

    if (sizeMemoMatches(useWorkingDocument, s)) {
        m_editSize = m_sizeMemo.editSize;
        m_plainText = m_sizeMemo.plainText;
        m_isExistImg = m_sizeMemo.existImg;
        return;
    }

    const bool autoExtend = m_textFlags & kAutoExtend;
    LMTextDocument scratch;
    QTextDocument* measured = nullptr;
    if (!useWorkingDocument) {
        setUpDocument(scratch);
        scratch.setHtml(m_html);
        setDocumentLineHeightAndLetterSpace(&scratch, m_lineHeight, m_letterSpacing);
        if (autoExtend)
            scratch.setTextWidth(std::min(unwrappedWidth(scratch), tempWrapWidth() * s));
        else
            scratch.setTextWidth(m_boxWidth.m_value * s);
        measured = &scratch;
    } else if (!autoExtend) {
        prepareWorkingDocument(*m_textDocument, m_html, m_textFormat, m_lineHeight, m_letterSpacing);
        m_textDocument->setTextWidth(m_boxWidth.m_value * s);
        measured = m_textDocument;
    } else {
        const double limit = tempWrapWidth() * s;
        m_isExistImg = m_html.contains(QLatin1String("<img src="));
        if (m_isExistImg) {
            setUpDocument(scratch, 160);
            scratch.setHtml(m_html);
            setDocumentLineHeightAndLetterSpace(&scratch, m_lineHeight, m_letterSpacing);
            if (unwrappedWidth(scratch) > limit)
                scratch.setTextWidth(limit);
            measured = &scratch;
        } else {
            prepareWorkingDocument(*m_textDocument, m_html, m_textFormat, m_lineHeight, m_letterSpacing);
            m_textDocument->setTextWidth(std::min(unwrappedWidth(*m_textDocument), limit));
            measured = m_textDocument;
        }
    }
    QSizeF size = measured->size();
    if (UnitUtil::isMac())
        size.setHeight(size.height() + 2);
    m_plainText = measured->toPlainText();
    if (!qFuzzyCompare(s, 1.0))
        size /= s;
    size.setWidth(std::max(size.width(), kMinWidth));
    size.setHeight(std::max(size.height(), kMinHeight));
    m_editSize = size;

    // A wrapped text is drawn exactly as wide as its widest line.
    if (useWorkingDocument && autoExtend && laidOutLines(*m_textDocument) > 1
        && std::fabs(m_textDocument->textWidth() - m_editSize.width() * s) > 1)
        m_textDocument->setTextWidth(m_editSize.width() * s);
    rememberSize(useWorkingDocument, s);
}

void LMText::calcEditSizeForDraw(QTextDocument& document)
{
    if (m_html.isEmpty())
        return;
    const double s = uiScale();
    if (m_textFlags & kAutoExtend)
        document.setTextWidth(std::min(unwrappedWidth(document), tempWrapWidth() * s));
    else
        document.setTextWidth(m_boxWidth.m_value);
    m_editSize.setWidth(std::max(m_editSize.width(), kMinWidth));
    m_editSize.setHeight(std::max(m_editSize.height(), kMinHeight));
    if ((m_textFlags & kAutoExtend) && laidOutLines(document) > 1)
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
            // A run without its own spacing has Qt's normal spacing, 100 %.
            const QTextCharFormat format = fragment.charFormat();
            const bool percentage = !format.hasProperty(QTextFormat::FontLetterSpacingType)
                || format.intProperty(QTextFormat::FontLetterSpacingType) == QFont::PercentageSpacing;
            const double spacing = !format.hasProperty(QTextFormat::FontLetterSpacing) ? 100.0
                : percentage ? format.fontLetterSpacing()
                             : -1.0;
            if (std::fabs(spacing - wanted) > 0.01)
                spans.append({ fragment.position(), fragment.length() });
        }
    }
    for (int i = spans.size() - 1; i >= 0; --i) {
        QTextCursor c(document);
        c.setPosition(spans[i].position);
        c.setPosition(spans[i].position + spans[i].length, QTextCursor::KeepAnchor);
        QTextCharFormat format = c.charFormat();
        format.setFontLetterSpacingType(QFont::PercentageSpacing);
        format.setFontLetterSpacing(wanted);
        c.mergeCharFormat(format);
    }
}

void LMText::textFormatChanged(
    LMTextFormat& target, const LMTextFormat& source, QTextCursor& cursor, unsigned int mask, double zoom)
{
    const bool markUserSet = !(mask & 0x1) && !(mask & 0x4);
    auto mergeChar = [&](const QTextCharFormat& part) {
        if (!cursor.isNull())
            cursor.mergeCharFormat(part);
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
        if (!cursor.isNull()) {
            // The bullets follow the size of their text.
            QTextDocument* document = cursor.document();
            QTextBlock first = document->findBlock(cursor.selectionStart());
            const QTextBlock last
                = cursor.hasSelection() ? document->findBlock(cursor.selectionEnd()) : first;
            for (QTextBlock block = first; block.isValid(); block = block.next()) {
                if (block.textList())
                    QTextCursor(block).mergeBlockCharFormat(part);
                if (block == last)
                    break;
            }
        }
        target.m_charFmt.setFontPointSize(zoom != 0 ? from.fontPointSize() / zoom : from.fontPointSize());
        mark(0x10);
    }
    if (mask & 0x2000) {
        const Qt::Alignment alignment
            = source.m_blockFmt.alignment() == 0 ? Qt::AlignLeft : source.m_blockFmt.alignment();
        if (!cursor.isNull()) {
            QTextBlockFormat part;
            part.setAlignment(alignment);
            cursor.mergeBlockFormat(part);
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
    const bool autoExtend = m_textFlags & kAutoExtend;
    if (!m_html.isEmpty()) {
        LMTextDocument scratch;
        QTextDocument* target = document;
        if (!target) {
            scratch.setDocumentMargin(2 * uiScale());
            scratch.setIndentWidth(40);
            if (!autoExtend)
                scratch.setTextWidth(m_editSize.width());
            scratch.setHtml(m_html);
            target = &scratch;
        } else if (!autoExtend) {
            target->setTextWidth(m_editSize.width());
        }
        QTextCursor cursor(target);
        cursor.select(QTextCursor::Document);
        textFormatChanged(m_textFormat, format, cursor, flags, zoom);
        m_html = target->toHtml();
    } else {
        QTextCursor none;
        textFormatChanged(m_textFormat, format, none, flags, zoom);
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
    LMTextDocument document;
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
