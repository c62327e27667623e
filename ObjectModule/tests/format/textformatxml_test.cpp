// The text format's XML: "Character", "Paragraph" and "List" elements in
// the DOM and streamed forms, size scaling by file version, and the fonts a
// document carries.

#include "../object/fuzztesting.h"
#include "lmdocument.h"
#include "lmtextformat.h"
#include "lmversion.h"
#include "xmlparser.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {
constexpr unsigned int kVersion62 = (6u << 8) | 2u;
constexpr unsigned int kVersion63 = (6u << 8) | 3u;
constexpr unsigned int kVersion130 = (13u << 8) | 0u;

QDomElement domOf(const QString& xml, QDomDocument& doc)
{
    doc.setContent(xml);
    return doc.documentElement();
}

// The reader left on the first start element of `xml`.
struct Stream
{
    explicit Stream(const QString& xml)
        : reader(xml)
    {
        while (!reader.atEnd() && !reader.isStartElement())
            reader.readNext();
    }
    QXmlStreamReader reader;
};

QString streamedChar(const QTextCharFormat& format, const LMDocument* document = nullptr)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    XmlStreamWriter writer(&buffer);
    LMTextFormat::saveCharFormat(format, writer, 3, document);
    return QString::fromUtf8(out);
}

QDomElement domChar(const QTextCharFormat& format, QDomDocument& doc, const LMDocument* document = nullptr)
{
    QDomElement root = doc.createElement(QStringLiteral("R"));
    doc.appendChild(root);
    LMTextFormat::saveCharFormat(format, root, 3, document);
    return root.firstChildElement(QStringLiteral("Character"));
}

QString installedFamily()
{
    return LMVersion::s_fontFamilyList.contains(QStringLiteral("DejaVu Sans")) ? QStringLiteral("DejaVu Sans")
                                                                               : LMVersion::s_fontFamilyList.value(0);
}
} // namespace

TEST(TextFormatXml, SizeIsWrittenInSnappedPointsInBothForms)
{
    struct Case
    {
        double pointSize;
        const char* written;
    } cases[] = {{16, "12"}, {10, "7.5"}, {11, "8"}, {11.5, "8.5"}, {0, "0"}};
    for (const Case& c : cases) {
        QTextCharFormat format;
        if (c.pointSize > 0)
            format.setFontPointSize(c.pointSize);
        QDomDocument doc;
        EXPECT_EQ(domChar(format, doc).attribute(QStringLiteral("Size")), QLatin1String(c.written)) << c.pointSize;
        EXPECT_TRUE(streamedChar(format).contains(QStringLiteral("Size=\"%1\"").arg(QLatin1String(c.written))))
            << streamedChar(format).toStdString();
    }
}

TEST(TextFormatXml, SizeIsScaledForFilesAfterSixTwo)
{
    struct Case
    {
        unsigned int flags;
        const char* size;
        double expected;
    } cases[] = {
        {kVersion62, "12", 12},
        {kVersion63, "12", 16},
        {kVersion130, "12", 16},
        {0, "12", 16},
        {kVersion130, "7.5", 10},
        // Minor versions of 10 and more compare as numbers, not as tenths.
        {(5u << 8) | 13u, "12", 12},
        {(6u << 8) | 10u, "12", 16},
        {0x80000u | kVersion62, "12", 12},
    };
    for (const Case& c : cases) {
        QDomDocument doc;
        QTextCharFormat dom;
        LMTextFormat::parseCharFormat(
            dom, domOf(QStringLiteral("<Character Size=\"%1\"/>").arg(QLatin1String(c.size)), doc), c.flags, nullptr);
        EXPECT_DOUBLE_EQ(dom.fontPointSize(), c.expected) << c.flags;
        Stream s(QStringLiteral("<Character Size=\"%1\"/>").arg(QLatin1String(c.size)));
        QTextCharFormat streamed;
        LMTextFormat::parseCharFormat(streamed, s.reader, c.flags, nullptr);
        EXPECT_DOUBLE_EQ(streamed.fontPointSize(), c.expected) << c.flags;
    }
}

TEST(TextFormatXml, CharacterRoundTripKeepsStyleColoursAndPosition)
{
    QTextCharFormat format;
    format.setFontFamily(installedFamily());
    format.setFontPointSize(16);
    format.setFontWeight(75);
    format.setFontItalic(true);
    format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    format.setFontStrikeOut(true);
    format.setForeground(QColor(10, 20, 30, 128));
    format.setBackground(QColor(200, 100, 50));

    QDomDocument doc;
    const QDomElement element = domChar(format, doc);
    EXPECT_EQ(element.attribute(QStringLiteral("Style")), QStringLiteral("7"));
    EXPECT_EQ(element.attribute(QStringLiteral("Color")), QStringLiteral("#0a141e"));
    Stream s(streamedChar(format));

    QTextCharFormat fromDom;
    QTextCharFormat fromStream;
    EXPECT_EQ(LMTextFormat::parseCharFormat(fromDom, element, kVersion130, nullptr), 3);
    EXPECT_EQ(LMTextFormat::parseCharFormat(fromStream, s.reader, kVersion130, nullptr), 3);
    for (const QTextCharFormat& read : {fromDom, fromStream}) {
        EXPECT_EQ(read.fontFamily(), installedFamily());
        EXPECT_DOUBLE_EQ(read.fontPointSize(), 16);
        EXPECT_EQ(read.fontWeight(), 75);
        EXPECT_TRUE(read.fontItalic());
        EXPECT_EQ(read.underlineStyle(), QTextCharFormat::SingleUnderline);
        EXPECT_EQ(read.verticalAlignment(), QTextCharFormat::AlignSuperScript);
        EXPECT_TRUE(read.fontStrikeOut());
        EXPECT_EQ(read.foreground().color(), QColor(10, 20, 30));
        EXPECT_EQ(read.background().color(), QColor(200, 100, 50));
    }
}

TEST(TextFormatXml, StyleBitsAndTransparentHighlight)
{
    QTextCharFormat format;
    format.setFontWeight(81);
    format.setBackground(QColor(1, 2, 3, 0));
    QDomDocument doc;
    const QDomElement element = domChar(format, doc);
    EXPECT_FALSE(element.hasAttribute(QStringLiteral("Style")));
    EXPECT_FALSE(element.hasAttribute(QStringLiteral("BkColor")));

    QDomDocument doc2;
    QTextCharFormat read;
    LMTextFormat::parseCharFormat(read, domOf(QStringLiteral("<Character Style=\"6\"/>"), doc2), 0, nullptr);
    EXPECT_TRUE(read.fontItalic());
    EXPECT_EQ(read.underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_FALSE(read.hasProperty(QTextFormat::FontWeight));
}

TEST(TextFormatXml, EmptyElementsAndNullElements)
{
    QTextCharFormat format;
    format.setFontItalic(true);
    EXPECT_EQ(LMTextFormat::parseCharFormat(format, QDomElement(), 0, nullptr), -1);
    Stream s(QStringLiteral("<Character/>"));
    EXPECT_EQ(LMTextFormat::parseCharFormat(format, s.reader, 0, nullptr), 0);
    EXPECT_EQ(format.properties().size(), 1);

    QTextBlockFormat block;
    EXPECT_EQ(LMTextFormat::parseBlockFormat(block, QDomElement()), -1);
    QTextListFormat list;
    EXPECT_EQ(LMTextFormat::parseListFormat(list, QDomElement()), -1);
    QDomDocument doc;
    EXPECT_EQ(LMTextFormat::parseBlockFormat(block, domOf(QStringLiteral("<Paragraph/>"), doc)), 0);
    EXPECT_EQ(int(block.alignment()), 1);
    EXPECT_DOUBLE_EQ(block.lineHeight(), 100);
}

TEST(TextFormatXml, ParagraphLineHeightAlignmentAndIndents)
{
    struct Case
    {
        double lineHeight;
        const char* written; // null: no "SpLine"
        double readBack;
    } cases[] = {{1.0, nullptr, 100}, {0, nullptr, 100}, {-5, nullptr, 100}, {150, "150", 150}, {150.5, "150.5", 100}};
    for (const Case& c : cases) {
        QTextBlockFormat format;
        format.setLineHeight(c.lineHeight, QTextBlockFormat::ProportionalHeight);
        format.setLeftMargin(12.5);
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("R"));
        doc.appendChild(root);
        LMTextFormat::saveBlockFormat(format, root, 2);
        const QDomElement element = root.firstChildElement();
        EXPECT_EQ(element.attribute(QStringLiteral("Align")), QStringLiteral("1"));
        EXPECT_EQ(element.attribute(QStringLiteral("SpLine")), c.written ? QLatin1String(c.written) : QString());
        QTextBlockFormat read;
        EXPECT_EQ(LMTextFormat::parseBlockFormat(read, element), 2);
        EXPECT_DOUBLE_EQ(read.lineHeight(), c.readBack) << c.lineHeight;
        EXPECT_EQ(read.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
        EXPECT_DOUBLE_EQ(read.leftMargin(), 12.5);
        EXPECT_FALSE(read.hasProperty(QTextFormat::TextIndent));
    }
}

TEST(TextFormatXml, WholeFormatRoundTripsInBothForms)
{
    LMTextFormat format;
    format.m_mask = 0x15;
    format.m_bullet = 3;
    format.m_buIndent = 2;
    format.m_charFmt.setFontPointSize(20);
    format.m_charFmt.setFontFamily(installedFamily());
    format.m_blockFmt.setAlignment(Qt::AlignHCenter);

    QDomDocument doc;
    QDomElement block = doc.createElement(QStringLiteral("TextBlock"));
    doc.appendChild(block);
    format.saveTo(block);
    QStringList order;
    for (QDomElement e = block.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        order << e.tagName();
    EXPECT_EQ(order, (QStringList {"Color", "Character", "Paragraph", "List"}));

    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    XmlStreamWriter writer(&buffer);
    writer.writeStartElement(QStringLiteral("Text"));
    writer.writeStartElement(QStringLiteral("TextBlock"));
    format.saveTo(writer);
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("After"));
    writer.writeEndElement();
    writer.writeEndElement();
    buffer.close();

    LMTextFormat fromDom;
    ASSERT_TRUE(fromDom.parse(block, kVersion130, nullptr));
    QXmlStreamReader reader(out);
    while (!reader.atEnd() && !(reader.isStartElement() && reader.name() == QLatin1String("TextBlock")))
        reader.readNext();
    LMTextFormat fromStream;
    ASSERT_TRUE(fromStream.parse(reader, kVersion130, nullptr));
    EXPECT_TRUE(reader.isEndElement());
    EXPECT_EQ(reader.name(), QLatin1String("TextBlock"));
    for (const LMTextFormat& read : {fromDom, fromStream}) {
        EXPECT_EQ(read.m_mask, 0x15u);
        EXPECT_EQ(read.m_bullet, 3);
        EXPECT_EQ(read.m_buIndent, 2);
        EXPECT_DOUBLE_EQ(read.m_charFmt.fontPointSize(), 20);
        EXPECT_EQ(read.m_charFmt.fontFamily(), installedFamily());
        EXPECT_EQ(read.m_blockFmt.alignment(), Qt::AlignHCenter);
    }

    // Without a "List" the bullet stays what it was.
    LMTextFormat noList;
    noList.m_bullet = 5;
    QDomDocument doc2;
    noList.parse(domOf(QStringLiteral("<TextBlock><Character Size=\"9\"/></TextBlock>"), doc2), 0, nullptr);
    EXPECT_EQ(noList.m_bullet, 5);
    LMTextFormat plain;
    QDomDocument doc3;
    QDomElement holder = doc3.createElement(QStringLiteral("TextBlock"));
    plain.saveTo(holder);
    EXPECT_TRUE(holder.firstChildElement(QStringLiteral("List")).isNull());
}

TEST(TextFormatXml, ListFormatOfStyleZeroWritesNothing)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("R"));
    LMTextFormat::saveListFormat(QTextListFormat(), root, 1);
    EXPECT_TRUE(root.firstChildElement().isNull());

    QTextListFormat list;
    LMTextFormat::listFormatFromBullet(list, 3);
    LMTextFormat::saveListFormat(list, root, 4);
    QTextListFormat read;
    EXPECT_EQ(LMTextFormat::parseListFormat(read, root.firstChildElement()), 4);
    EXPECT_EQ(LMTextFormat::bulletFromListFormat(read), 3);
}

TEST(TextFormatXml, YaheiIsWrittenInChineseByTheStreamedForm)
{
    const QStringList installed = LMVersion::s_fontFamilyList;
    LMVersion::s_fontFamilyList << QStringLiteral("Microsoft YaHei");
    QTextCharFormat format;
    format.setFontFamily(QStringLiteral("Microsoft YaHei"));
    const QString streamed = streamedChar(format);
    QDomDocument doc;
    const QString dom = domChar(format, doc).attribute(QStringLiteral("Family"));
    LMVersion::s_fontFamilyList = installed;
    EXPECT_TRUE(streamed.contains(QString::fromUtf8("Family=\"\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91\"")));
    EXPECT_EQ(dom, QStringLiteral("Microsoft YaHei"));
}

class DocumentFonts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        root = folder.path() + QStringLiteral("/doc/");
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("font")));
        document.setTempResourceDir(root + QStringLiteral("media/"));
    }
    QTemporaryDir folder;
    QString root;
    LMDocument document;
};

TEST_F(DocumentFonts, DocumentFontIsRegisteredAndWrittenUnderItsOwnName)
{
    const QString font = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    if (!QFile::exists(font))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    ASSERT_TRUE(QFile::copy(font, root + QStringLiteral("font/Corvane Hand.ttf")));

    QTextCharFormat format;
    QDomDocument doc;
    LMTextFormat::parseCharFormat(format,
        domOf(QStringLiteral("<Character Family=\"Corvane Hand\" Size=\"9\" Style=\"1\"/>"), doc), kVersion130,
        &document);
    EXPECT_EQ(format.fontFamily(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_DOUBLE_EQ(format.fontPointSize(), 12);
    EXPECT_EQ(format.fontWeight(), 75);
    EXPECT_EQ(document.m_savedFont.value(QStringLiteral("Corvane Hand")), QStringLiteral("DejaVu Sans Mono"));

    QDomDocument out;
    EXPECT_EQ(domChar(format, out, &document).attribute(QStringLiteral("Family")), QStringLiteral("Corvane Hand"));
    // Another document never sees this document's fonts: its write of the
    // same family keeps the installed name.
    LMDocument other;
    QDomDocument out2;
    EXPECT_EQ(domChar(format, out2, &other).attribute(QStringLiteral("Family")),
        LMTextFormat::familyToWrite(QStringLiteral("DejaVu Sans Mono"), nullptr));

    // The second use of the family needs no file.
    QFile::remove(root + QStringLiteral("font/Corvane Hand.ttf"));
    QTextCharFormat again;
    LMTextFormat::loadFontFile(QStringLiteral("Corvane Hand"), again, &document);
    EXPECT_EQ(again.fontFamily(), QStringLiteral("DejaVu Sans Mono"));
}

TEST_F(DocumentFonts, MissingOrNonFontFilesAreSubstituted)
{
    QTextCharFormat untouched;
    LMTextFormat::loadFontFile(QStringLiteral("Nowhere Sans"), untouched, nullptr);
    EXPECT_FALSE(untouched.hasProperty(QTextFormat::FontFamily));

    QTextCharFormat missing;
    LMTextFormat::loadFontFile(QStringLiteral("Nowhere Sans"), missing, &document);
    EXPECT_TRUE(LMVersion::s_fontFamilyList.contains(missing.fontFamily()) || missing.fontFamily() == "Arial");
    EXPECT_TRUE(document.m_inValidFontPath.contains(root + QStringLiteral("font/Nowhere Sans.ttf")));

    QFile junk(root + QStringLiteral("font/Junk.ttf"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a font");
    junk.close();
    QTextCharFormat notFont;
    LMTextFormat::loadFontFile(QStringLiteral("Junk"), notFont, &document);
    EXPECT_NE(notFont.fontFamily(), QStringLiteral("Junk"));
    EXPECT_FALSE(document.m_savedFont.contains(QStringLiteral("Junk")));
    EXPECT_FALSE(document.m_inValidFontPath.contains(root + QStringLiteral("font/Junk.ttf")));
}

TEST_F(DocumentFonts, HostileFamilyNamesNeverLeaveTheDocument)
{
    const QString font = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
    if (!QFile::exists(font))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    // A font lying beside the document, and a link inside it to a font
    // outside: neither may be registered.
    ASSERT_TRUE(QFile::copy(font, folder.path() + QStringLiteral("/Outside.ttf")));
    ASSERT_TRUE(QFile::link(folder.path() + QStringLiteral("/Outside.ttf"), root + QStringLiteral("font/Linked.ttf")));
    const QString hostile[] = {QStringLiteral("../../Outside"), QStringLiteral("..%2F..%2FOutside"),
        QStringLiteral("sub/../../../Outside"), folder.path() + QStringLiteral("/Outside"),
        QStringLiteral("Out\\side"), QStringLiteral("Linked"), QStringLiteral("Out") + QChar(0) + QStringLiteral("side")};
    for (const QString& family : hostile) {
        QTextCharFormat format;
        LMTextFormat::loadFontFile(family, format, &document);
        EXPECT_NE(format.fontFamily(), QStringLiteral("DejaVu Serif")) << family.toStdString();
        EXPECT_TRUE(document.m_savedFont.isEmpty()) << family.toStdString();
    }
}

TEST(TextFormatXmlFuzz, DamagedFormatElementsReadWithoutHarm)
{
    LMTextFormat source;
    source.m_bullet = 2;
    source.m_charFmt.setFontPointSize(14);
    source.m_charFmt.setForeground(Qt::red);
    QDomDocument doc;
    QDomElement block = doc.createElement(QStringLiteral("TextBlock"));
    doc.appendChild(block);
    source.saveTo(block);
    const QByteArray valid = doc.toByteArray();

    QTemporaryDir folder;
    LMDocument document;
    document.setTempResourceDir(folder.path() + QStringLiteral("/media/"));
    const int rounds = fuzztest::rounds(200);
    for (int round = 0; round < rounds; ++round) {
        fuzztest::Mutator mutator(fuzztest::firstSeed() + quint32(round));
        const QByteArray input = mutator.mutate(valid);
        fuzztest::Watch watch("text format", input);
        QDomDocument damaged;
        LMTextFormat fromDom;
        if (damaged.setContent(input))
            fromDom.parse(damaged.documentElement(), kVersion130, &document);
        QXmlStreamReader reader(input);
        while (!reader.atEnd() && !reader.isStartElement())
            reader.readNext();
        LMTextFormat fromStream;
        if (reader.isStartElement())
            fromStream.parse(reader, kVersion130, &document);
        QDomDocument rewrite;
        QDomElement holder = rewrite.createElement(QStringLiteral("TextBlock"));
        fromStream.saveTo(holder, &document);
        fromDom.saveTo(holder, &document);
    }
}
