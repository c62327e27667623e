// The content of a text's "Text" element. Documents carry the run encoding;
// the clipboard carries the base format and the whole HTML, so that a paste
// keeps everything the HTML can say.

#include "lmtext.h"

#include "lmdocument.h"
#include "lmflags.h"
#include "lmitem.h"
#include "lmpage.h"
#include "xmlparser.h"
#include "xmlsanitizer.h"

#include <QDomDocument>
#include <QDomElement>
#include "lmtextdocument.h"
#include <QTextDocument>
#include <QXmlStreamReader>

#include <memory>

LMDocument* LMText::ownerDocument() const
{
    const LMPage* page = m_owner ? m_owner->page() : nullptr;
    return page ? page->document() : nullptr;
}

namespace {
// The text as a document for the run writer, made from the HTML, which is
// what the text holds; the cached layout document may lag behind it.
std::unique_ptr<QTextDocument> sourceDocument(const QString& html)
{
    auto document = std::make_unique<LMTextDocument>();
    document->setIndentWidth(40);
    document->setHtml(html);
    return document;
}
} // namespace

void LMText::saveContent(QDomElement& element, unsigned int flags)
{
    QDomDocument owner = element.ownerDocument();
    if (flags & ClipboardCopyFlag) {
        QDomElement textBlock = owner.createElement(QStringLiteral("TextBlock"));
        element.appendChild(textBlock);
        m_textFormat.saveTo(textBlock, ownerDocument());
        if (!m_html.isEmpty()) {
            QDomElement html = owner.createElement(QStringLiteral("HtmlText"));
            html.appendChild(owner.createTextNode(XmlSanitizer::clean(m_html)));
            element.appendChild(html);
        }
        return;
    }
    LMDocument* document = ownerDocument();
    if (!document)
        return;
    const auto source = sourceDocument(m_html);
    saveText(element, m_textFormat, source.get(), m_html, false, document);
}

void LMText::saveContent(XmlStreamWriter& writer, unsigned int flags)
{
    if (flags & ClipboardCopyFlag) {
        writer.writeStartElement(QStringLiteral("TextBlock"));
        m_textFormat.saveTo(writer, ownerDocument());
        writer.writeEndElement();
        if (!m_html.isEmpty())
            writer.writeTextElement(QStringLiteral("HtmlText"), m_html);
        return;
    }
    LMDocument* document = ownerDocument();
    if (!document)
        return;
    const auto source = sourceDocument(m_html);
    saveText(writer, m_textFormat, source.get(), m_html, false, document);
}

void LMText::parseContent(const QDomElement& element, unsigned int flags)
{
    LMDocument* document = ownerDocument();
    const QDomElement textBlock = element.firstChildElement(QStringLiteral("TextBlock"));
    if (flags & ClipboardPasteFlag) {
        m_textFormat.parse(textBlock, flags, document);
    } else {
        QString html = m_html;
        parseText(textBlock, m_textFormat, html, flags, 1.0, document);
        setHtml(html);
    }
    const QDomElement htmlText = element.firstChildElement(QStringLiteral("HtmlText"));
    if (!htmlText.isNull() && htmlText.firstChild().isText())
        setHtml(htmlText.firstChild().nodeValue());
    calcEditSize(true);
}

void LMText::parseContent(QXmlStreamReader& reader, unsigned int flags)
{
    if ((flags & ClipboardPasteFlag) && m_owner) {
        m_textFormat.parse(reader, flags, ownerDocument());
        return;
    }
    QString html = m_html;
    parseText(reader, m_textFormat, html, flags, 1.0, nullptr);
    setHtml(html);
}
