// The run encoding of texts: pooled formats and paragraphs of runs, in the
// DOM and the streamed form, and the pictures they carry.

#include "../object/fuzztesting.h"
#include "lmdocument.h"
#include "lmfilepathmanager.h"
#include "lmtext.h"
#include "xmlparser.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {
constexpr unsigned int kVersion130 = 13u << 8;

QString domRuns(QTextDocument& document, LMTextFormat& format, const QString& html = QString(),
    LMDocument* owner = nullptr)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("Root"));
    doc.appendChild(root);
    LMText::saveText(root, format, &document, html, false, owner);
    return doc.toString(-1);
}

QString streamedRuns(QTextDocument& document, LMTextFormat& format, const QString& html = QString(),
    LMDocument* owner = nullptr)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    XmlStreamWriter writer(&buffer);
    writer.writeStartElement(QStringLiteral("Root"));
    LMText::saveText(writer, format, &document, html, false, owner);
    writer.writeEndElement();
    buffer.close();
    return QString::fromUtf8(out);
}

// Reads the "TextBlock" of `xml` in the DOM form.
QString readDom(const QString& xml, LMTextFormat& format, QString html = QString(), LMDocument* owner = nullptr)
{
    QDomDocument doc;
    doc.setContent(xml);
    LMText::parseText(doc.documentElement().firstChildElement(QStringLiteral("TextBlock")), format, html,
        kVersion130, 1.0, owner);
    return html;
}

QString readStreamed(const QString& xml, LMTextFormat& format, QString html = QString(), LMDocument* owner = nullptr)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd() && !(reader.isStartElement() && reader.name() == QLatin1String("TextBlock")))
        reader.readNext();
    if (reader.isStartElement())
        LMText::parseText(reader, format, html, kVersion130, 1.0, owner);
    EXPECT_TRUE(reader.atEnd() || (reader.isEndElement() && reader.name() == QLatin1String("TextBlock")));
    return html;
}

// The fixture text: bold and coloured runs, a two-item list, super- and
// subscript and a run of spaces.
void fillFixture(QTextDocument& document)
{
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(75);
    bold.setFontPointSize(16);
    cursor.insertText(QStringLiteral("Bold"), bold);
    QTextCharFormat red;
    red.setForeground(QColor(200, 0, 0));
    cursor.insertText(QStringLiteral(" red"), red);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    cursor.insertText(QStringLiteral("   "), italic);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred);
    QTextCharFormat superscript;
    superscript.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    cursor.insertText(QStringLiteral("x"));
    cursor.insertText(QStringLiteral("2"), superscript);
    QTextCharFormat subscript;
    subscript.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    cursor.insertText(QStringLiteral("i"), subscript);
    cursor.insertBlock(QTextBlockFormat());
    QTextListFormat list;
    LMTextFormat::listFormatFromBullet(list, 1);
    cursor.createList(list);
    cursor.insertText(QStringLiteral("one"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("two"));
}

// What the rebuilt text holds, run by run, in a form two rebuilds compare.
QStringList describe(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    QStringList out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        out << QStringLiteral("P align=%1 list=%2")
                   .arg(int(block.blockFormat().alignment()))
                   .arg(block.textList() ? LMTextFormat::bulletFromListFormat(block.textList()->format()) : -1);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            out << QStringLiteral("  [%1] w=%2 v=%3 fg=%4 img=%5")
                       .arg(it.fragment().text())
                       .arg(f.fontWeight())
                       .arg(int(f.verticalAlignment()))
                       .arg(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : QString())
                       .arg(f.isImageFormat() ? f.toImageFormat().name() : QString());
        }
    }
    return out;
}
} // namespace

TEST(TextRuns, FixtureRoundTripsAlikeInBothForms)
{
    QTextDocument document;
    fillFixture(document);
    LMTextFormat format;
    const QString dom = domRuns(document, format);
    const QString streamed = streamedRuns(document, format);
    EXPECT_TRUE(dom.contains(QStringLiteral("SP=\"3\""))) << dom.toStdString();
    EXPECT_TRUE(streamed.contains(QStringLiteral("SP=\"3\""))) << streamed.toStdString();

    LMTextFormat fromDom;
    LMTextFormat fromStream;
    const QString domHtml = readDom(dom, fromDom);
    const QString streamedHtml = readStreamed(streamed, fromStream);
    const QStringList expected = describe(document.toHtml());
    EXPECT_EQ(describe(domHtml), expected);
    EXPECT_EQ(describe(streamedHtml), expected);
    EXPECT_DOUBLE_EQ(fromDom.m_blockFmt.lineHeight(), 100);
}

TEST(TextRuns, EmptyDocumentAndNullDocument)
{
    QTextDocument empty;
    LMTextFormat format;
    const QString xml = domRuns(empty, format);
    EXPECT_TRUE(xml.contains(QStringLiteral("<TextBlock")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<Text>")));

    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("Root"));
    LMText::saveText(root, format, nullptr, QString(), false, nullptr);
    EXPECT_TRUE(root.firstChildElement().isNull());

    // Base entries only: the HTML keeps its value in both forms.
    LMTextFormat read;
    EXPECT_EQ(readDom(xml, read, QStringLiteral("kept")), QStringLiteral("kept"));
    EXPECT_EQ(read.m_blockFmt.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
}

TEST(TextRuns, BaseFormatRunsCarryIndexZero)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("plain   words"));
    LMTextFormat format;
    const QString xml = domRuns(document, format);
    EXPECT_TRUE(xml.contains(QStringLiteral("<tp CX=\"0\">plain   words</tp>"))) << xml.toStdString();
    EXPECT_EQ(xml.count(QStringLiteral("<Character")), 1);
}

TEST(TextRuns, SpecialHtmlIsKeptBesideTheRuns)
{
    struct Case
    {
        const char* html;
        bool written;
    } cases[] = {
        {"<table><tr><td>a</td></tr></table>", true},
        {"<table border=1>", false},
        {"<TABLE><tr><td>a</td></tr></TABLE>", false},
        {"<pre>code</pre>", true},
        {"<table> <pre>code</pre>", false},
    };
    QTextDocument document;
    document.setPlainText(QStringLiteral("a"));
    for (const Case& c : cases) {
        LMTextFormat format;
        const QString xml = domRuns(document, format, QLatin1String(c.html));
        EXPECT_EQ(xml.contains(QStringLiteral("<HtmlText>")), c.written) << c.html;
        EXPECT_TRUE(xml.contains(QStringLiteral("<pp"))) << c.html;
    }
}

TEST(TextRuns, ListsAreNumberedInTheStreamedFormAndPooledInTheDomForm)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextListFormat disc;
    LMTextFormat::listFormatFromBullet(disc, 1);
    cursor.createList(disc);
    cursor.insertText(QStringLiteral("a"));
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("gap"));
    cursor.insertBlock(QTextBlockFormat());
    cursor.createList(disc);
    cursor.insertText(QStringLiteral("b"));

    LMTextFormat format;
    const QString streamed = streamedRuns(document, format);
    EXPECT_TRUE(streamed.contains(QStringLiteral("LX=\"1\""))) << streamed.toStdString();
    EXPECT_TRUE(streamed.contains(QStringLiteral("LX=\"2\"")));
    const QString dom = domRuns(document, format);
    EXPECT_EQ(dom.count(QStringLiteral("<List ")), 1) << dom.toStdString();

    // Paragraphs sharing an "LX" form one list; another "LX" starts one.
    LMTextFormat read;
    QTextDocument rebuilt;
    rebuilt.setHtml(readStreamed(streamed, read));
    QTextList* first = rebuilt.begin().textList();
    QTextList* second = rebuilt.lastBlock().textList();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
}

TEST(TextRuns, RunPositionsAndSpaces)
{
    const QString xml = QStringLiteral(
        "<Root><TextBlock><Text>"
        "<pp><tp CX=\"0\">ab</tp></pp>"
        "<pp><tp SP=\"2\"/><tp SP=\"2\">x</tp><tp/></pp>"
        "</Text></TextBlock></Root>");
    LMTextFormat format;
    QTextDocument rebuilt;
    rebuilt.setHtml(readDom(xml, format));
    EXPECT_EQ(rebuilt.toPlainText(), QStringLiteral("ab\n  x"));

    // Streamed: a "tp" without character data gives no run.
    LMTextFormat streamedFormat;
    QTextDocument streamed;
    streamed.setHtml(readStreamed(xml, streamedFormat));
    EXPECT_EQ(streamed.toPlainText(), QStringLiteral("ab\nx"));
}

class TextRunPictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        root = folder.path() + QStringLiteral("/unpacked");
        QDir().mkpath(root + QStringLiteral("/media"));
        QImage image(20, 10, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(root + QStringLiteral("/media/pic#1.png")));
        LMDocument::s_relsImgMap.clear();
        LMDocument::s_relsImgRoot = root;
    }
    void TearDown() override
    {
        LMDocument::s_relsImgMap.clear();
        LMDocument::s_relsImgRoot.clear();
    }
    QTemporaryDir folder;
    QString root;
};

TEST_F(TextRunPictures, PictureRunsSharePoolEntriesAndResolveIntoTheClipboardFolder)
{
    const QString picture = LMDocument::clipFolder(QString()) + QStringLiteral("inline.png");
    QImage(30, 12, QImage::Format_RGB32).save(picture);
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextImageFormat image;
    image.setName(picture);
    image.setWidth(120);
    image.setHeight(80);
    cursor.insertText(QStringLiteral("a"));
    cursor.insertImage(image);
    cursor.insertText(QStringLiteral("b"));
    cursor.insertImage(image);
    LMTextFormat format;
    const QString xml = domRuns(document, format);
    EXPECT_EQ(xml.count(QStringLiteral("<Image ")), 1) << xml.toStdString();
    EXPECT_EQ(xml.count(QStringLiteral(">p</tp>")), 2);
    EXPECT_TRUE(xml.contains(QStringLiteral("Width=\"120\"")));

    // Loaded from a container: the picture's relationship names a file of
    // the unpacked folder, copied into the clipboard folder without "#".
    LMDocument::s_relsImgMap.insert(QStringLiteral("rId7"), root + QStringLiteral("/media/pic#1.png"));
    const QString stored = QStringLiteral(
        "<Root><TextBlock><Image IX=\"0\" Width=\"20\" Height=\"10\" Name=\"rId7\"/><Text>"
        "<pp><tp CX=\"0\">a</tp><tp MX=\"0\">p</tp></pp></Text></TextBlock></Root>");
    LMDocument owner;
    LMTextFormat read;
    QTextDocument rebuilt;
    rebuilt.setHtml(readDom(stored, read, QString(), &owner));
    const QStringList runs = describe(rebuilt.toHtml());
    const QString expected = QStringLiteral("file://") + LMDocument::clipFolder(owner.clipFolderName()) + "pic1.png";
    EXPECT_TRUE(runs.join('\n').contains(expected)) << runs.join('\n').toStdString();
    EXPECT_TRUE(QFile::exists(LMDocument::clipFolder(owner.clipFolderName()) + "pic1.png"));
}

TEST_F(TextRunPictures, PictureTargetsOutsideTheDocumentAreRefused)
{
    const QString outside = folder.path() + QStringLiteral("/secret.png");
    QImage(5, 5, QImage::Format_RGB32).save(outside);
    LMDocument::s_relsImgMap.insert(QStringLiteral("rId1"), root + QStringLiteral("/media/../../secret.png"));
    LMDocument::s_relsImgMap.insert(QStringLiteral("rId2"), outside);
    QFile::link(outside, root + QStringLiteral("/media/link.png"));
    LMDocument::s_relsImgMap.insert(QStringLiteral("rId3"), root + QStringLiteral("/media/link.png"));
    for (const char* id : {"rId1", "rId2", "rId3"}) {
        const QString stored = QStringLiteral(
            "<Root><TextBlock><Image IX=\"0\" Width=\"5\" Height=\"5\" Name=\"%1\"/><Text>"
            "<pp><tp MX=\"0\">p</tp></pp></Text></TextBlock></Root>")
                                   .arg(QLatin1String(id));
        LMDocument owner;
        LMTextFormat read;
        const QString html = readDom(stored, read, QString(), &owner);
        EXPECT_FALSE(html.contains(QStringLiteral("secret"))) << id;
        EXPECT_FALSE(QFile::exists(LMDocument::clipFolder(owner.clipFolderName()) + "secret.png")) << id;
        EXPECT_FALSE(QFile::exists(LMDocument::clipFolder(owner.clipFolderName()) + "link.png")) << id;
    }
}

TEST_F(TextRunPictures, StreamedFormWithHtmlUpdatesPictureSources)
{
    LMDocument::s_relsImgMap.insert(QStringLiteral("rId7"), root + QStringLiteral("/media/pic#1.png"));
    const QString stored = QStringLiteral(
        "<Root><TextBlock><Image IX=\"0\" Width=\"20\" Height=\"10\" Name=\"rId7\"/><Text>"
        "<pp><tp MX=\"0\">p</tp></pp></Text></TextBlock></Root>");
    LMDocument owner;
    LMTextFormat read;
    const QString html = readStreamed(stored, read,
        QStringLiteral("<p>x<img src=\"old/pic1.png\" width=\"3\"/><img alt=\"none\"/></p>"), &owner);
    EXPECT_TRUE(html.contains(QStringLiteral("<img src=\"file://") + LMDocument::clipFolder(owner.clipFolderName())
        + QStringLiteral("pic1.png\" width=\"3\"/>")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<img alt=\"none\"/>")));
}

TEST(TextRunsFuzz, DamagedRunEncodingsReadWithinBounds)
{
    QTextDocument document;
    fillFixture(document);
    LMTextFormat format;
    const QByteArray domInput = domRuns(document, format).toUtf8();
    const QByteArray streamedInput = streamedRuns(document, format).toUtf8();
    const int rounds = fuzztest::rounds(150);
    for (int round = 0; round < rounds; ++round) {
        fuzztest::Mutator mutator(fuzztest::firstSeed() + quint32(round));
        const QByteArray input = mutator.mutate(round % 2 ? domInput : streamedInput);
        fuzztest::Watch watch("text runs", input);
        LMTextFormat fromDom;
        const QString domHtml = readDom(QString::fromUtf8(input), fromDom);
        LMTextFormat fromStream;
        QXmlStreamReader reader(input);
        while (!reader.atEnd() && !(reader.isStartElement() && reader.name() == QLatin1String("TextBlock")))
            reader.readNext();
        QString html;
        if (reader.isStartElement())
            LMText::parseText(reader, fromStream, html, kVersion130, 1.0, nullptr);
        // What was read writes again.
        QTextDocument again;
        again.setHtml(domHtml);
        domRuns(again, fromDom);
    }
}

TEST(TextRunsFuzz, HugeSpaceCountsAreBounded)
{
    const QString xml = QStringLiteral(
        "<Root><TextBlock><Text><pp><tp SP=\"2000000000\"/></pp></Text></TextBlock></Root>");
    LMTextFormat format;
    QTextDocument rebuilt;
    rebuilt.setHtml(readDom(xml, format));
    EXPECT_LE(rebuilt.characterCount(), 5000);
}
