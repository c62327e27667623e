#include "lmnote.h"

#include "dataformat.h"
#include "lmdocument.h"
#include "lmtext.h"
#include "lmtextformat.h"
#include "unitutil.h"
#include "xmlparser.h"

#include <QDomDocument>
#include <QDomElement>
#include <QRegularExpression>
#include "lmtextdocument.h"
#include <QTextDocument>
#include <QXmlStreamReader>

#include <cmath>

namespace {
// A layout of the note's HTML; the measured width and height are the two
// components of the document's size.
struct NoteLayout {
    explicit NoteLayout(const QString& html)
    {
        doc.setIndentWidth(40);
        doc.setHtml(html);
    }
    QSizeF size() const { return doc.size(); }
    LMTextDocument doc;
};

int truncated(double value)
{
    if (!std::isfinite(value))
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return int(value);
}

// The "Width" attribute: an empty one fixes the width at 0, a non-zero whole
// number fixes it (403 and more at the limit), anything else leaves it to
// the text's own width.
void readWidth(const QString& text, int& width, bool& fixed)
{
    if (text.isEmpty()) {
        width = 0;
        fixed = true;
        return;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value == 0) {
        fixed = false;
        return;
    }
    fixed = true;
    width = value >= 403 ? LMNote::kMaxWidth : value;
}

double readScale(LMDocument* document)
{
    if (document && document->isLowVersionDoc(6, 3))
        return 1.0;
    const double scale = UnitUtil::dpiScale();
    return scale > 0 ? scale : 1.0;
}

// The note's text body is written with the note's alignment over a 9 pt
// base, the format the note window shows it in.
LMTextFormat bodyFormat(int hAlignFlag)
{
    LMTextFormat format;
    format.m_blockFmt.setProperty(QTextFormat::BlockAlignment, hAlignFlag);
    format.m_charFmt.setProperty(QTextFormat::FontPointSize, 9.0);
    return format;
}

const QLatin1String kTableStyle(
    "<style>table{border-collapse:collapse;display:block;width:100%;word-break:keep-all; "
    "font-size:10pt;font-family: \"Microsoft YaHei\",\"Meiryo UI\",\"Malgun Gothic\",\"Segoe UI\";}"
    "table th{font-weight:bold;}table th,table td{padding:6px 13px;border:1px solid #ddd;}"
    "table tr{background-color:#fff;border-top:1px solid #ccc;}"
    "table thead tr{background-color:#F8F8F8;text-align:left;}</style>");
const QLatin1String kPreStyle("<style>pre{font-size:10pt; font-family: \"Microsoft YaHei\","
                              "\"Meiryo UI\",\"Malgun Gothic\",\"Segoe UI\";}</style>");
} // namespace

LMNote& LMNote::operator=(const LMNote& other)
{
    m_isLocked = other.m_isLocked;
    m_hAlignFlag = other.m_hAlignFlag;
    m_width = other.m_width;
    m_height = other.m_height;
    m_htmlText = other.m_htmlText;
    m_pos = other.m_pos;
    m_iconPos = other.m_iconPos;
    m_isDragWidth = other.m_isDragWidth;
    return *this;
}

bool LMNote::parse(const QDomElement& element, unsigned int flags, LMDocument* document)
{
    auto text = [&](const char* name) { return element.attribute(QLatin1String(name)); };
    if (!text("Lock").isEmpty())
        m_isLocked = DataFormat::stringToBool(text("Lock"));
    if (!text("X").isEmpty())
        m_pos.setX(text("X").toDouble());
    if (!text("Y").isEmpty())
        m_pos.setY(text("Y").toDouble());
    bool fixed = false;
    readWidth(text("Width"), m_width, fixed);
    if (!text("Height").isEmpty())
        m_height = truncated(text("Height").toDouble());
    if (!text("ICX").isEmpty())
        m_iconPos.setX(text("ICX").toDouble());
    if (!text("ICY").isEmpty())
        m_iconPos.setY(text("ICY").toDouble());

    // Older notes carry their text only as runs; the HTML, when present, wins.
    const QDomElement body = element.firstChildElement();
    if (!body.isNull()) {
        LMTextFormat format;
        LMText::parseText(body, format, m_htmlText, flags, readScale(document), document);
    }
    const QDomElement html = element.firstChildElement(QStringLiteral("HtmlText"));
    if (!html.isNull() && html.firstChild().isText())
        m_htmlText = html.firstChild().nodeValue();

    NoteLayout layout(m_htmlText);
    if (fixed)
        layout.doc.setTextWidth(m_width);
    m_width = truncated(layout.size().width());
    m_height = truncated(layout.size().height());
    if (m_width > kMaxWidth) {
        m_width = kMaxWidth;
        layout.doc.setTextWidth(kMaxWidth);
        m_height = truncated(layout.size().height());
    }
    return true;
}

bool LMNote::parse(QXmlStreamReader& reader, unsigned int flags, LMDocument* document)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    if (attributes.isEmpty())
        return false;
    auto has = [&](const char* name) { return attributes.hasAttribute(QLatin1String(name)); };
    auto value = [&](const char* name) { return attributes.value(QLatin1String(name)).toString(); };
    if (has("Lock"))
        m_isLocked = DataFormat::stringToBool(value("Lock"));
    if (has("X"))
        m_pos.setX(value("X").toDouble());
    if (has("Y"))
        m_pos.setY(value("Y").toDouble());
    if (has("Height"))
        m_height = truncated(value("Height").toDouble());
    bool fixed = true;
    if (has("Width")) {
        const QString width = value("Width");
        // A present but empty width leaves the width to the text.
        if (width.isEmpty())
            fixed = false;
        else
            readWidth(width, m_width, fixed);
    } else {
        m_width = 0;
    }
    if (has("ICX"))
        m_iconPos.setX(value("ICX").toDouble());
    if (has("ICY"))
        m_iconPos.setY(value("ICY").toDouble());

    // Read to the note's own end element, so nothing inside it is taken for
    // the topic's next child.
    int depth = 1;
    while (depth > 0 && !reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (reader.name() == QLatin1String("HtmlText")) {
                m_htmlText = reader.readElementText(QXmlStreamReader::IncludeChildElements);
                continue;
            }
            if (reader.name() == QLatin1String("TextBlock")) {
                // Leaves the reader on the run block's own end element.
                LMTextFormat format;
                LMText::parseText(reader, format, m_htmlText, flags, readScale(document), document);
                continue;
            }
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }

    const double scale = readScale(document);
    NoteLayout layout(m_htmlText);
    if (fixed)
        layout.doc.setTextWidth(m_width * scale);
    m_width = truncated(layout.size().width() / scale);
    if (m_width > kMaxWidth) {
        layout.doc.setTextWidth(kMaxWidth * scale);
        m_width = truncated(layout.size().width() / scale);
    }
    m_height = truncated(layout.size().height() / scale);
    return true;
}

void LMNote::saveTo(QDomElement& parent, unsigned int, LMDocument* owningDocument) const
{
    if (m_htmlText.isEmpty())
        return;
    QDomDocument document = parent.ownerDocument();
    QDomElement element = document.createElement(QStringLiteral("Note"));
    element.setAttribute(QStringLiteral("Lock"), m_isLocked ? QStringLiteral("1") : QStringLiteral("0"));
    element.setAttribute(QStringLiteral("X"), m_pos.x());
    element.setAttribute(QStringLiteral("Y"), m_pos.y());
    element.setAttribute(QStringLiteral("Width"), m_isDragWidth ? m_width : 0);
    element.setAttribute(QStringLiteral("Height"), m_height);
    element.setAttribute(QStringLiteral("ICX"), QString::number(m_iconPos.x(), 'g', 6));
    element.setAttribute(QStringLiteral("ICY"), QString::number(m_iconPos.y(), 'g', 6));
    LMTextFormat format = bodyFormat(m_hAlignFlag);
    NoteLayout layout(m_htmlText);
    LMText::saveText(element, format, &layout.doc, m_htmlText, true, owningDocument);
    parent.appendChild(element);
}

void LMNote::saveTo(XmlStreamWriter& writer, unsigned int flags, LMDocument* owningDocument) const
{
    if (m_htmlText.isEmpty())
        return;
    writer.writeStartElement(QStringLiteral("Note"));
    writer.writeAttribute(QStringLiteral("Lock"), m_isLocked ? "1" : "0");
    writer.writeAttribute(QStringLiteral("X"), QString::number(m_pos.x(), 'g', 6));
    writer.writeAttribute(QStringLiteral("Y"), QString::number(m_pos.y(), 'g', 6));
    writer.writeAttribute(QStringLiteral("Width"), m_isDragWidth ? m_width : 0);
    writer.writeAttribute(QStringLiteral("Height"), m_height);
    writer.writeAttribute(QStringLiteral("ICX"), QString::number(m_iconPos.x(), 'g', 6));
    writer.writeAttribute(QStringLiteral("ICY"), QString::number(m_iconPos.y(), 'g', 6));
    if (flags & kClipboardFlag) {
        writer.writeTextElement(QStringLiteral("HtmlText"), m_htmlText);
    } else {
        LMTextFormat format = bodyFormat(m_hAlignFlag);
        NoteLayout layout(m_htmlText);
        LMText::saveText(writer, format, &layout.doc, m_htmlText, true, owningDocument);
    }
    writer.writeEndElement();
}

void LMNote::resetNoteSize(double savedScale)
{
    if (m_htmlText.isEmpty() || !(savedScale > 0))
        return;
    const double s = UnitUtil::dpiScale() > 0 ? UnitUtil::dpiScale() : 1.0;
    NoteLayout layout(m_htmlText);
    const double natural = layout.size().width();
    double w = 0;
    if (natural > kMaxWidth * s) {
        layout.doc.setTextWidth(kMaxWidth * s);
        w = layout.size().width() / s;
    } else {
        w = std::min(m_width / savedScale + (s < savedScale ? 2 : 0), natural / s);
    }
    m_width = truncated(w);
    layout.doc.setTextWidth(w * s);
    m_height = truncated(std::min(m_height / savedScale, layout.size().height() / s));
}

QString LMNote::htmlTextForExport() const
{
    QString result = m_htmlText;
    if (result.isEmpty() || m_width <= kMaxWidth)
        return result;
    // Only the picture's own tag is rewritten: its width becomes the note's
    // limit and its height keeps the picture's proportions.
    static const QRegularExpression imgTag(QStringLiteral("<img\\b[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression widthAttr(QStringLiteral("(\\swidth\\s*=\\s*\")([^\"]*)(\")"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression heightAttr(QStringLiteral("(\\sheight\\s*=\\s*\")([^\"]*)(\")"),
        QRegularExpression::CaseInsensitiveOption);
    int from = 0;
    for (;;) {
        const QRegularExpressionMatch tagMatch = imgTag.match(result, from);
        if (!tagMatch.hasMatch())
            break;
        QString tag = tagMatch.captured(0);
        const QRegularExpressionMatch w = widthAttr.match(tag);
        double factor = 0;
        if (w.hasMatch()) {
            bool ok = false;
            const int oldWidth = w.captured(2).trimmed().toInt(&ok);
            if (ok && oldWidth > 0)
                factor = double(kMaxWidth) / oldWidth;
            tag.replace(w.capturedStart(2), w.capturedLength(2), QString::number(kMaxWidth));
        }
        const QRegularExpressionMatch h = heightAttr.match(tag);
        if (h.hasMatch() && factor > 0) {
            bool ok = false;
            const int oldHeight = h.captured(2).trimmed().toInt(&ok);
            if (ok && oldHeight > 0)
                tag.replace(h.capturedStart(2), h.capturedLength(2), QString::number(factor * oldHeight, 'g', 6));
        }
        result.replace(tagMatch.capturedStart(0), tagMatch.capturedLength(0), tag);
        from = tagMatch.capturedStart(0) + tag.size();
    }
    return result;
}

bool LMNote::parseNoteFromHtml(const QString& html)
{
    if (html == QLatin1String("<Pre>") || html == QLatin1String("<pre>") || html == QLatin1String("<Table>")
        || html == QLatin1String("<table>"))
        return false;
    QString content = html;
    if (content.contains(QLatin1String("<table")))
        content.prepend(kTableStyle);
    else if (content.contains(QLatin1String("<pre")))
        content.prepend(kPreStyle);
    const double s = UnitUtil::dpiScale() > 0 ? UnitUtil::dpiScale() : 1.0;
    NoteLayout layout(content);
    double w = layout.size().width();
    double h = layout.size().height();
    if (w > kMaxWidth * s) {
        w = kMaxWidth * s;
        layout.doc.setTextWidth(w);
        h = layout.size().height();
    }
    // A picture alone lays out as an object character: no text either.
    if (layout.doc.toPlainText().remove(QChar::ObjectReplacementCharacter).isEmpty())
        return false;
    m_hAlignFlag = 1;
    m_width = std::max(m_width, truncated(w / s));
    m_height = truncated(m_height + h / s);
    m_htmlText += QStringLiteral("<p>") + content + QStringLiteral("</p>");
    return true;
}
