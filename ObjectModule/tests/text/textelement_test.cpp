// The "Text" element of an item: run form for documents, base format plus
// HTML for the clipboard, in the DOM and the streamed form.

#include "../object/modeltesting.h"
#include "lmdocument.h"
#include "lmflags.h"
#include "lmtext.h"
#include "xmlparser.h"

#include <QBuffer>
#include <QDomDocument>
#include <QTextDocument>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {
constexpr unsigned int kVersion130 = 13u << 8;

class TextElement : public ::testing::Test
{
protected:
    void SetUp() override
    {
        page = new LMPage(nullptr);
        page->addRef();
        LMPage::clearIDMaps();
        document.addPage(page);
        topic = modeltest::addTopic(page, nullptr, kTypeMainTopic);
        text = topic->ensureText();
        text->setHtml(QStringLiteral("<p><b>Bold</b> and <span style=\"color:#c80000;\">red</span></p>"
                                     "<ul><li>one</li><li>two</li></ul>"));
        text->m_textFormat.m_charFmt.setFontPointSize(16);
    }
    void TearDown() override
    {
        document.clearPages();
        page->release();
    }

    QDomElement dom(unsigned int flags, QDomDocument& doc)
    {
        QDomElement root = doc.createElement(QStringLiteral("Topic"));
        doc.appendChild(root);
        text->saveTo(root, flags);
        return root.firstChildElement(QStringLiteral("Text"));
    }
    QByteArray streamed(unsigned int flags)
    {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        XmlStreamWriter writer(&buffer);
        text->saveTo(writer, flags);
        return out;
    }
    // A fresh text of another topic reads `xml` in the streamed form.
    LMText* readStreamed(const QByteArray& xml, unsigned int flags)
    {
        LMText* other = modeltest::addTopic(page, nullptr, kTypeMainTopic)->ensureText();
        QXmlStreamReader reader(xml);
        while (!reader.atEnd() && !reader.isStartElement())
            reader.readNext();
        other->parse(reader, flags);
        EXPECT_TRUE(reader.isEndElement());
        EXPECT_EQ(reader.name(), QLatin1String("Text"));
        return other;
    }
    LMText* readDom(const QDomElement& element, unsigned int flags)
    {
        LMText* other = modeltest::addTopic(page, nullptr, kTypeMainTopic)->ensureText();
        EXPECT_TRUE(other->parse(element, flags));
        return other;
    }

    LMDocument document;
    LMPage* page = nullptr;
    LMTSShape* topic = nullptr;
    LMText* text = nullptr;
};

QString plain(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}
} // namespace

TEST_F(TextElement, RunFormRoundTripsInBothForms)
{
    QDomDocument doc;
    const QDomElement element = dom(0, doc);
    EXPECT_TRUE(element.firstChildElement(QStringLiteral("HtmlText")).isNull());
    ASSERT_FALSE(element.firstChildElement(QStringLiteral("TextBlock")).firstChildElement(QStringLiteral("Text")).isNull());

    LMText* fromDom = readDom(element, kVersion130);
    LMText* fromStream = readStreamed(streamed(0), kVersion130);
    EXPECT_EQ(plain(fromDom->html()), plain(text->html()));
    EXPECT_EQ(plain(fromStream->html()), plain(text->html()));
    EXPECT_EQ(fromDom->html(), fromStream->html());
    EXPECT_DOUBLE_EQ(fromDom->m_textFormat.m_charFmt.fontPointSize(), 16);
    EXPECT_TRUE(fromDom->html().contains(QStringLiteral("font-weight:600")) || fromDom->html().contains("font-weight:700"));
}

TEST_F(TextElement, ClipboardFormCarriesBaseFormatAndHtml)
{
    const QByteArray xml = streamed(ClipboardCopyFlag);
    EXPECT_TRUE(xml.contains("<HtmlText>"));
    EXPECT_FALSE(xml.contains("<pp"));
    LMText* pasted = readStreamed(xml, ClipboardPasteFlag | kVersion130);
    EXPECT_EQ(pasted->html(), text->html());
    EXPECT_DOUBLE_EQ(pasted->m_textFormat.m_charFmt.fontPointSize(), 16);

    // The same element read without the paste flag also ends with the HTML.
    QDomDocument doc;
    LMText* read = readDom(dom(ClipboardCopyFlag, doc), kVersion130);
    EXPECT_EQ(read->html(), text->html());

    // An empty text's clipboard copy has the base format and no HTML.
    text->setHtml(QString());
    QDomDocument empty;
    const QDomElement element = dom(ClipboardCopyFlag, empty);
    EXPECT_FALSE(element.firstChildElement(QStringLiteral("TextBlock")).isNull());
    EXPECT_TRUE(element.firstChildElement(QStringLiteral("HtmlText")).isNull());
}

TEST_F(TextElement, TextOnNoPageWritesAttributesAndTransformOnly)
{
    LMText* loose = modeltest::addTopic(page, nullptr, kTypeMainTopic)->ensureText();
    loose->setHtml(QStringLiteral("<p>x</p>"));
    loose->m_owner = nullptr;
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("Topic"));
    loose->saveTo(root, 0);
    QStringList children;
    for (QDomElement e = root.firstChildElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        children << e.tagName();
    EXPECT_EQ(children, QStringList {QStringLiteral("Transform")});
}

TEST_F(TextElement, TablesTravelAsHtmlBesideTheRuns)
{
    text->setHtml(QStringLiteral("<table><tr><td>cell</td></tr></table>"));
    QDomDocument doc;
    const QDomElement element = dom(0, doc);
    EXPECT_FALSE(element.firstChildElement(QStringLiteral("HtmlText")).isNull());
    EXPECT_EQ(readDom(element, kVersion130)->html(), text->html());
    EXPECT_EQ(readStreamed(streamed(0), kVersion130)->html(), text->html());
}
