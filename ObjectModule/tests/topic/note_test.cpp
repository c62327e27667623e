#include "../object/modeltesting.h"
#include "lmnote.h"
#include "lmtsshape.h"
#include "undoitemdata.h"
#include "xmlparser.h"

#include <QDomDocument>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextStream>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

const QString kShortHtml = QStringLiteral("<p>short</p>");
const QString kLongHtml = QStringLiteral("<p>") + QString(QStringLiteral("word ")).repeated(200)
    + QStringLiteral("</p>");

QString plainText(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

QSizeF measure(const QString& html, double textWidth = -1)
{
    QTextDocument doc;
    doc.setIndentWidth(40);
    doc.setHtml(html);
    if (textWidth >= 0)
        doc.setTextWidth(textWidth);
    return doc.size();
}

LMNote readDom(const QString& xml)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(xml));
    LMNote note;
    note.parse(document.documentElement(), 0, nullptr);
    return note;
}

LMNote readStreamed(const QString& xml, bool* result = nullptr)
{
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    LMNote note;
    const bool ok = note.parse(reader, 0, nullptr);
    if (result)
        *result = ok;
    return note;
}

QString noteXml(const QString& widthAttribute, const QString& html)
{
    return QStringLiteral("<Note Lock=\"1\" X=\"5\" Y=\"6\" %1 Height=\"999\" ICX=\"1\" ICY=\"2\">"
                          "<HtmlText>%2</HtmlText></Note>")
        .arg(widthAttribute, html.toHtmlEscaped());
}

} // namespace

TEST(Note, WidthRulesOfBothReaders)
{
    struct Case {
        const char* width;
        QString html;
        double textWidth; // -1: laid out without a width
    };
    const Case cases[] = {
        { "Width=\"0\"", kShortHtml, -1 },
        { "Width=\"250.5\"", kShortHtml, -1 },
        { "Width=\"120\"", kShortHtml, 120 },
        { "", kShortHtml, 0 },
        { "Width=\"402\"", kShortHtml, 402 },
        { "Width=\"403\"", kShortHtml, 400 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const QSizeF size = measure(c.html, c.textWidth);
        const LMNote dom = readDom(noteXml(QLatin1String(c.width), c.html));
        const int expectedWidth = std::min(int(size.width()), 400);
        EXPECT_EQ(dom.m_width, expectedWidth);
        EXPECT_EQ(dom.m_height, int(expectedWidth == int(size.width()) ? size.height() : measure(c.html, 400).height()));
        EXPECT_TRUE(dom.m_isLocked);
        EXPECT_EQ(dom.m_pos, QPointF(5, 6));
        EXPECT_EQ(dom.m_iconPos, QPointF(1, 2));
        EXPECT_EQ(dom.m_htmlText, c.html);

        const LMNote streamed = readStreamed(noteXml(QLatin1String(c.width), c.html));
        EXPECT_EQ(streamed.m_width, int(size.width()) > 400 ? int(measure(c.html, 400).width()) : int(size.width()));
        EXPECT_EQ(streamed.m_htmlText, c.html);
    }
    // A long text: the DOM reader ends at the limit, the streamed reader at
    // the width measured at the limit; the stored height never survives.
    const LMNote dom = readDom(noteXml(QStringLiteral("Width=\"0\""), kLongHtml));
    EXPECT_EQ(dom.m_width, 400);
    EXPECT_EQ(dom.m_height, int(measure(kLongHtml, 400).height()));
    const LMNote streamed = readStreamed(noteXml(QStringLiteral("Width=\"0\""), kLongHtml));
    EXPECT_EQ(streamed.m_width, int(measure(kLongHtml, 400).width()));
    EXPECT_LE(streamed.m_width, 400);
    EXPECT_NE(streamed.m_height, 999);
}

TEST(Note, EmptyNotesWriteNothingAndBothFormsReadBack)
{
    LMNote empty;
    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("Shape"));
    document.appendChild(parent);
    empty.saveTo(parent, 0, nullptr);
    EXPECT_TRUE(parent.firstChildElement().isNull());
    QString streamedEmpty;
    {
        XmlStreamWriter writer(&streamedEmpty);
        empty.saveTo(writer, 0, nullptr);
    }
    EXPECT_TRUE(streamedEmpty.isEmpty());

    LMNote note;
    note.m_htmlText = QStringLiteral("<p>a \x0b<b>note</b> &amp; more</p>");
    note.m_isLocked = true;
    note.m_pos = QPointF(12.5, -4);
    note.m_iconPos = QPointF(3, 4);
    note.m_width = 150;
    note.m_isDragWidth = true;
    note.saveTo(parent, 0, nullptr);
    const QDomElement element = parent.firstChildElement(QStringLiteral("Note"));
    ASSERT_FALSE(element.isNull());
    EXPECT_EQ(element.attribute(QStringLiteral("Width")), QStringLiteral("150"));
    LMNote fromDom;
    fromDom.parse(element, 0, nullptr);
    // A plain note travels as runs only; its text comes back through them.
    EXPECT_EQ(plainText(fromDom.m_htmlText), QStringLiteral("a note & more"));
    EXPECT_EQ(fromDom.m_pos, note.m_pos);
    EXPECT_EQ(fromDom.m_width, int(measure(note.m_htmlText, 150).width()));

    QString streamed;
    {
        XmlStreamWriter writer(&streamed);
        note.saveTo(writer, LMNote::kClipboardFlag, nullptr);
    }
    // The writer drops the vertical tab XML cannot carry.
    EXPECT_FALSE(streamed.contains(QChar(0x0b)));
    QXmlStreamReader reader(streamed + QStringLiteral("<After/>"));
    reader.readNextStartElement();
    LMNote fromStream;
    ASSERT_TRUE(fromStream.parse(reader, 0, nullptr));
    EXPECT_TRUE(reader.isEndElement());
    EXPECT_EQ(reader.name(), QLatin1String("Note"));
    EXPECT_EQ(fromStream.m_iconPos, note.m_iconPos);
    EXPECT_TRUE(fromStream.m_isLocked);
    EXPECT_EQ(fromStream.m_htmlText, QStringLiteral("<p>a <b>note</b> &amp; more</p>"));

    bool ok = true;
    readStreamed(QStringLiteral("<Note><HtmlText>x</HtmlText></Note>"), &ok);
    EXPECT_FALSE(ok);
}

TEST(Note, AssignmentKeepsRunTimeStates)
{
    LMNote source;
    source.m_htmlText = kShortHtml;
    source.m_width = 77;
    source.m_mask = 5;
    source.m_isMove = true;
    LMNote target;
    target.m_isReadyMove = true;
    target = source;
    EXPECT_EQ(target.m_htmlText, kShortHtml);
    EXPECT_EQ(target.m_width, 77);
    EXPECT_EQ(target.m_mask, 0u);
    EXPECT_FALSE(target.m_isMove);
    EXPECT_TRUE(target.m_isReadyMove);
    const LMNote copy(source);
    EXPECT_TRUE(copy.m_isMove);
    EXPECT_EQ(copy.m_mask, 5u);
}

TEST(Note, ExportResizesOnlyThePictureTag)
{
    struct Case {
        int noteWidth;
        const char* html;
        const char* expected;
    };
    const Case cases[] = {
        { 400, "<img width=\"100\" height=\"50\">", "<img width=\"100\" height=\"50\">" },
        { 401, "<img width=\"100\" height=\"50\">", "<img width=\"400\" height=\"200\">" },
        // A width of 0 gives no factor: the height stays.
        { 401, "<img width=\"0\" height=\"50\">", "<img width=\"400\" height=\"50\">" },
        // Text after the tag is no picture attribute.
        { 401, "<img src=\"a.png\"><p width=\"7\" height=\"9\">", "<img src=\"a.png\"><p width=\"7\" height=\"9\">" },
        { 401, "<img src=\"a\" width=\"200\" height=\"30\"> <img width=\"50\" height=\"10\">",
            "<img src=\"a\" width=\"400\" height=\"60\"> <img width=\"400\" height=\"80\">" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        LMNote note;
        note.m_htmlText = QLatin1String(c.html);
        note.m_width = c.noteWidth;
        EXPECT_EQ(note.htmlTextForExport(), QLatin1String(c.expected));
    }
}

TEST(Note, AppendingHtml)
{
    LMNote note;
    EXPECT_FALSE(note.parseNoteFromHtml(QStringLiteral("<table>")));
    EXPECT_FALSE(note.parseNoteFromHtml(QStringLiteral("<img src=\"nothing.png\">")));
    EXPECT_TRUE(note.m_htmlText.isEmpty());

    note.m_hAlignFlag = 4;
    ASSERT_TRUE(note.parseNoteFromHtml(QStringLiteral("<b>x</b>")));
    EXPECT_EQ(note.m_htmlText, QStringLiteral("<p><b>x</b></p>"));
    EXPECT_EQ(note.m_hAlignFlag, 1);
    const QSizeF first = measure(QStringLiteral("<b>x</b>"));
    EXPECT_EQ(note.m_width, int(first.width()));
    EXPECT_EQ(note.m_height, int(first.height()));

    ASSERT_TRUE(note.parseNoteFromHtml(QStringLiteral("<pre>wider text here</pre>")));
    EXPECT_TRUE(note.m_htmlText.contains(QLatin1String("<style>pre{")));
    EXPECT_GT(note.m_width, int(first.width()));
    EXPECT_GT(note.m_height, int(first.height()));

    LMNote reset = note;
    reset.resetNoteSize(0);
    EXPECT_EQ(reset.m_width, note.m_width);
    LMNote blank;
    blank.m_width = 9;
    blank.resetNoteSize(2);
    EXPECT_EQ(blank.m_width, 9);
}

TEST(Note, TopicsCarryTheirNoteThroughXmlCopiesAndUndo)
{
    modeltest::PageHolder page;
    LMTSShape* topic = modeltest::addTopic(page.page(), nullptr, kTypeMainTopic);
    topic->m_note.m_htmlText = kShortHtml;
    topic->m_note.m_pos = QPointF(7, 8);
    topic->m_note.m_iconPos = QPointF(1, 2);

    LMObject* copy = topic->clone(0);
    EXPECT_EQ(copy->objToTSShape()->m_note.m_htmlText, kShortHtml);
    copy->release();

    const QVector<LMObject*> made = modeltest::readStream(
        page.page(), QStringLiteral("<Root>") + modeltest::streamXml(topic) + QStringLiteral("</Root>"));
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(plainText(made[0]->objToTSShape()->m_note.m_htmlText), QStringLiteral("short"));
    EXPECT_EQ(made[0]->objToTSShape()->m_note.m_pos, QPointF(7, 8));

    UndoItemData record;
    record.mask = 0x2000 | 0x2;
    topic->getUndoVals(&record);
    topic->m_note.m_pos = QPointF(70, 80);
    topic->m_note.m_iconPos = QPointF(10, 20);
    ASSERT_TRUE(topic->setUndoVals2(&record));
    EXPECT_EQ(topic->m_note.m_pos, QPointF(7, 8));
    EXPECT_EQ(topic->m_note.m_iconPos, QPointF(1, 2));
}

namespace {
enum class Form { Dom, Streamed };

// Writes the note in one XML form and reads it back from that form.
LMNote roundTrip(const LMNote& note, Form form, QString* xml)
{
    if (form == Form::Dom) {
        QDomDocument document;
        QDomElement parent = document.createElement(QStringLiteral("Shape"));
        document.appendChild(parent);
        note.saveTo(parent, 0, nullptr);
        QString text;
        QTextStream stream(&text);
        parent.firstChildElement().save(stream, -1);
        *xml = text;
        LMNote back;
        back.parse(parent.firstChildElement(QStringLiteral("Note")), 0, nullptr);
        return back;
    }
    QString streamed;
    {
        XmlStreamWriter writer(&streamed);
        note.saveTo(writer, 0, nullptr);
    }
    *xml = streamed;
    QXmlStreamReader reader(streamed + QStringLiteral("<After/>"));
    reader.readNextStartElement();
    LMNote back;
    EXPECT_TRUE(back.parse(reader, 0, nullptr));
    EXPECT_TRUE(reader.isEndElement() && reader.name() == QLatin1String("Note"));
    return back;
}

struct BodyRuns {
    QString text;
    bool boldWord = false;
    double plainPointSize = 0;
};

BodyRuns runsOf(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    BodyRuns runs;
    runs.text = doc.toPlainText();
    for (auto it = doc.begin().begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.text() == QLatin1String("bold"))
            runs.boldWord = fragment.charFormat().fontWeight() == QFont::Bold;
        else
            runs.plainPointSize = fragment.charFormat().fontPointSize();
    }
    return runs;
}
} // namespace

TEST(Note, TheTextBodyTravelsAsRunsInBothForms)
{
    for (const Form form : { Form::Dom, Form::Streamed }) {
        LMNote note;
        note.m_htmlText = QStringLiteral("<p>a <b>bold</b> note</p>");
        note.m_hAlignFlag = Qt::AlignHCenter;
        QString xml;
        const LMNote back = roundTrip(note, form, &xml);
        const int formIx = int(form);
        // The note's alignment is the body's base paragraph; plain HTML needs no copy beside the runs.
        EXPECT_TRUE(xml.contains(QStringLiteral("<TextBlock"))) << formIx;
        EXPECT_FALSE(xml.contains(QStringLiteral("<HtmlText"))) << formIx;
        QDomDocument parsed;
        ASSERT_TRUE(parsed.setContent(xml)) << formIx;
        const QDomElement block = parsed.documentElement().firstChildElement(QStringLiteral("TextBlock"));
        bool baseParagraphFound = false;
        for (QDomElement p = block.firstChildElement(QStringLiteral("Paragraph")); !p.isNull();
             p = p.nextSiblingElement(QStringLiteral("Paragraph"))) {
            if (p.attribute(QStringLiteral("IX")) == QLatin1String("0")) {
                baseParagraphFound = true;
                EXPECT_EQ(p.attribute(QStringLiteral("Align")).toInt(), int(Qt::AlignHCenter)) << formIx;
            }
        }
        EXPECT_TRUE(baseParagraphFound) << formIx;

        const BodyRuns runs = runsOf(back.m_htmlText);
        EXPECT_EQ(runs.text, QStringLiteral("a bold note")) << formIx;
        EXPECT_TRUE(runs.boldWord) << formIx;
        EXPECT_DOUBLE_EQ(runs.plainPointSize, 9) << formIx; // the note's body size
        EXPECT_EQ(back.m_width, int(measure(back.m_htmlText).width())) << formIx;

        // A table cannot be rebuilt from runs: its HTML goes along and wins.
        note.m_htmlText = QStringLiteral("<table><tr><td>cell</td></tr></table>");
        const LMNote table = roundTrip(note, form, &xml);
        EXPECT_TRUE(xml.contains(QStringLiteral("<HtmlText"))) << formIx;
        EXPECT_EQ(table.m_htmlText, note.m_htmlText) << formIx;
    }
}

TEST(Note, AnOldNoteWithRunsAloneReadsBackItsText)
{
    const QString xml = QStringLiteral(
        "<Note Lock=\"0\" X=\"0\" Y=\"0\" Width=\"0\" Height=\"40\" ICX=\"0\" ICY=\"0\">"
        "<TextBlock TextFormatMask=\"0\"><Character IX=\"0\" Family=\"Arial\" Size=\"9\"/>"
        "<Character IX=\"1\" Family=\"Arial\" Size=\"9\" Style=\"1\"/><Paragraph IX=\"0\" Align=\"1\"/>"
        "<Text><pp PX=\"0\"><tp CX=\"0\">an old </tp><tp CX=\"1\">bold</tp></pp>"
        "<pp PX=\"0\"><tp CX=\"0\">second line</tp></pp></Text></TextBlock></Note>");
    const QString expected = QStringLiteral("an old bold\nsecond line");

    const LMNote fromDom = readDom(xml);
    EXPECT_EQ(runsOf(fromDom.m_htmlText).text, expected);
    EXPECT_TRUE(runsOf(fromDom.m_htmlText).boldWord);
    EXPECT_TRUE(fromDom.hasNote());

    bool ok = false;
    QXmlStreamReader reader(xml + QStringLiteral("<After/>"));
    reader.readNextStartElement();
    LMNote fromStream;
    ok = fromStream.parse(reader, 0, nullptr);
    EXPECT_TRUE(ok);
    EXPECT_EQ(runsOf(fromStream.m_htmlText).text, expected);
    EXPECT_TRUE(reader.isEndElement() && reader.name() == QLatin1String("Note"));
    EXPECT_EQ(fromStream.m_height, int(measure(fromStream.m_htmlText).height()));
}
