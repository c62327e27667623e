#include "lmfilepathmanager.h"
#include "testenv.h"
#include "testfiles.h"
#include "xmlparser.h"
#include "xmlsanitizer.h"

#include <QBuffer>
#include <QDomDocument>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include <functional>

using tessaly::test::readFile;
using tessaly::test::writeFile;

namespace {
// Runs `body` on a writer inside an open root element and returns the text.
QString written(const std::function<void(XmlStreamWriter&)>& body)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    XmlStreamWriter writer(&buffer);
    writer.writeStartElement(QStringLiteral("R"));
    body(writer);
    writer.writeEndElement();
    return QString::fromUtf8(out);
}

QString elementText(const QDomElement& element)
{
    QString text;
    QTextStream stream(&text);
    element.save(stream, 0);
    return text;
}

QString path(const QString& name)
{
    return LMFilePathManager::configPath(name);
}
} // namespace

struct ValueCase
{
    std::function<void(XmlStreamWriter&)> write;
    const char* expected;
};

void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.expected;
}

class ValueElements : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(ValueElements, TextForm)
{
    EXPECT_EQ(written(GetParam().write), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ValueElements,
    ::testing::Values(
        ValueCase{[](XmlStreamWriter& w) { w.writeSimNodeAttribute(QStringLiteral("Width"), 2.0); },
                  "<R><Width V=\"2\"/></R>"},
        ValueCase{[](XmlStreamWriter& w) { w.writeSimNodeAttribute(QStringLiteral("Width"), 12.5); },
                  "<R><Width V=\"12.5\"/></R>"},
        ValueCase{[](XmlStreamWriter& w) { w.writeSimNodeAttribute(QStringLiteral("W"), 1.0 / 3.0); },
                  "<R><W V=\"0.333333\"/></R>"},
        ValueCase{[](XmlStreamWriter& w) { w.writeSimNodeAttribute(QStringLiteral("W"), 1e21); },
                  "<R><W V=\"1e+21\"/></R>"},
        ValueCase{[](XmlStreamWriter& w) { w.writeSimNodeAttribute(QStringLiteral("W"), 1234567.0); },
                  "<R><W V=\"1.23457e+06\"/></R>"},
        ValueCase{[](XmlStreamWriter& w) { w.writeSimNodeAttribute(QStringLiteral("W"), 0.00001); },
                  "<R><W V=\"1e-05\"/></R>"},
        ValueCase{[](XmlStreamWriter& w) { w.writeSimNodeAttribute(QStringLiteral("F"), false); },
                  "<R><F V=\"0\"/></R>"},
        ValueCase{[](XmlStreamWriter& w) { w.writeSimNodeAttribute(QStringLiteral("F"), true); },
                  "<R><F V=\"1\"/></R>"},
        ValueCase{[](XmlStreamWriter& w) { w.writeSimNodeAttribute(QStringLiteral("U"), 4294967295u); },
                  "<R><U V=\"4294967295\"/></R>"},
        ValueCase{[](XmlStreamWriter& w) { w.writeSimNodeAttribute(QStringLiteral("I"), -1); },
                  "<R><I V=\"-1\"/></R>"},
        ValueCase{[](XmlStreamWriter& w) { w.writeSimNodeAttribute(QStringLiteral("S"), static_cast<const char*>(nullptr)); },
                  "<R><S V=\"\"/></R>"},
        ValueCase{[](XmlStreamWriter& w) { w.writeSimNodeAttribute(QStringLiteral("S"), "\xCE\xB1\xE4\xB8\xAD"); },
                  "<R><S V=\"\xCE\xB1\xE4\xB8\xAD\"/></R>"},
        ValueCase{[](XmlStreamWriter& w) { w.writeSimNodeAttribute(QStringLiteral("S"), QStringLiteral("a<b&\"")); },
                  "<R><S V=\"a&lt;b&amp;&quot;\"/></R>"},
        ValueCase{[](XmlStreamWriter& w) {
                      w.writeAttribute(QStringLiteral("a"), 3);
                      w.writeAttribute(QStringLiteral("b"), 0.5);
                      w.writeAttribute(QStringLiteral("c"), true);
                      w.writeAttribute(QStringLiteral("d"), 7u);
                      w.writeAttribute(QStringLiteral("e"), static_cast<const char*>(nullptr));
                  },
                  "<R a=\"3\" b=\"0.5\" c=\"1\" d=\"7\" e=\"\"/>"}));

TEST(XmlStreamAttributes, TypedAppend)
{
    XmlStreamAttributes attributes;
    attributes.append(QStringLiteral("i"), -4);
    attributes.append(QStringLiteral("d"), 2.0);
    attributes.append(QStringLiteral("b"), false);
    attributes.append(QStringLiteral("s"), "x");
    ASSERT_EQ(attributes.size(), 4);
    EXPECT_EQ(attributes.value(QStringLiteral("i")), QStringLiteral("-4"));
    EXPECT_EQ(attributes.value(QStringLiteral("d")), QStringLiteral("2"));
    EXPECT_EQ(attributes.value(QStringLiteral("b")), QStringLiteral("0"));
    EXPECT_EQ(attributes.value(QStringLiteral("s")), QStringLiteral("x"));
}

TEST(XmlSanitizer, DropsWhatXmlCannotCarry)
{
    QString dirty = QStringLiteral("a\tb\nc\rd");
    dirty += QChar(0x0B);
    dirty += QChar(0x01);
    dirty += QChar(0xFFFE);
    dirty += QChar(0xFFFF);
    dirty += QChar(0xD800); // lone high surrogate
    dirty += QStringLiteral("e");
    dirty += QChar(0xDC00); // lone low surrogate
    dirty += QString::fromUtf8("\xF0\x9F\x98\x80"); // a pair stays
    EXPECT_FALSE(XmlSanitizer::isClean(dirty));
    EXPECT_EQ(XmlSanitizer::clean(dirty), QStringLiteral("a\tb\nc\rde") + QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_TRUE(XmlSanitizer::isClean(XmlSanitizer::clean(dirty)));
}

// A vertical tab pasted from a word processor must not make the part
// unreadable: whatever the writer is given, the result parses.
TEST(XmlStreamWriter, OutputStaysWellFormed)
{
    QString text = QStringLiteral("one");
    text += QChar(0x0B);
    text += QStringLiteral("two");
    text += QChar(0xDFFF);
    const QString out = written([&](XmlStreamWriter& w) {
        w.writeAttribute(QStringLiteral("a"), text);
        w.writeSimNodeAttribute(QStringLiteral("S"), text);
        w.writeTextElement(QStringLiteral("T"), text);
        w.writeStartElement(QStringLiteral("C"));
        w.writeCharacters(text);
        w.writeCDATA(text);
        w.writeComment(text);
        w.writeEndElement();
    });
    QXmlStreamReader reader(out);
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("onetwo")));
}

TEST(XmlParser, SaveAndLoadRoundTrip)
{
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = doc.createElement(QStringLiteral("Root"));
    doc.appendChild(root);
    QDomElement child = doc.createElement(QStringLiteral("Child"));
    child.setAttribute(QStringLiteral("V"), QString::fromUtf8("\xCE\xB1\xCE\xB2"));
    child.appendChild(doc.createTextNode(QStringLiteral("text & more")));
    root.appendChild(child);

    for (bool indented : {true, false}) {
        const QString file = path(indented ? QStringLiteral("a.xml") : QStringLiteral("b.xml"));
        ASSERT_TRUE(indented ? XmlParser::saveToFile(file, doc) : XmlParser::saveToFileNoIdent(file, doc));
        const QByteArray bytes = readFile(file);
        EXPECT_FALSE(bytes.contains('\r'));
        EXPECT_EQ(bytes.contains("\n  <Child"), indented);
        QDomDocument back;
        ASSERT_TRUE(XmlParser::loadFile(file, back));
        EXPECT_EQ(elementText(back.documentElement()), elementText(doc.documentElement()));
        EXPECT_EQ(back.documentElement().firstChildElement().attribute(QStringLiteral("V")),
                  QString::fromUtf8("\xCE\xB1\xCE\xB2"));
        EXPECT_EQ(back.documentElement().text(), QStringLiteral("text & more"));
    }
}

TEST(XmlParser, EncodingFollowsTheDeclaration)
{
    QDomDocument plain;
    plain.appendChild(plain.createElement(QString::fromUtf8("\xC3\xA9t\xC3\xA9")));
    ASSERT_TRUE(XmlParser::saveToFile(path(QStringLiteral("plain.xml")), plain));
    EXPECT_TRUE(readFile(path(QStringLiteral("plain.xml"))).contains("\xC3\xA9t\xC3\xA9"));

    QDomDocument latin;
    latin.appendChild(latin.createProcessingInstruction(QStringLiteral("xml"),
                                                        QStringLiteral("version=\"1.0\" encoding=\"ISO-8859-1\"")));
    latin.appendChild(latin.createElement(QString::fromUtf8("\xC3\xA9t\xC3\xA9")));
    ASSERT_TRUE(XmlParser::saveToFile(path(QStringLiteral("latin.xml")), latin));
    EXPECT_TRUE(readFile(path(QStringLiteral("latin.xml"))).contains("\xE9t\xE9"));
    QDomDocument back;
    ASSERT_TRUE(XmlParser::loadFile(path(QStringLiteral("latin.xml")), back));
    EXPECT_EQ(back.documentElement().tagName(), QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
}

TEST(XmlParser, DomTextIsSanitised)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("Root"));
    QString text = QStringLiteral("a");
    text += QChar(0x0B);
    text += QStringLiteral("b");
    root.setAttribute(QStringLiteral("t"), text);
    root.appendChild(doc.createTextNode(text));
    doc.appendChild(root);
    ASSERT_TRUE(XmlParser::saveToFile(path(QStringLiteral("s.xml")), doc));
    QDomDocument back;
    ASSERT_TRUE(XmlParser::loadFile(path(QStringLiteral("s.xml")), back));
    EXPECT_EQ(back.documentElement().text(), QStringLiteral("ab"));
}

TEST(XmlParser, ShortDocumentReplacesLongerFile)
{
    const QString file = path(QStringLiteral("long.xml"));
    ASSERT_TRUE(writeFile(file, QByteArray(10000, 'z')));
    QDomDocument doc;
    doc.appendChild(doc.createElement(QStringLiteral("R")));
    ASSERT_TRUE(XmlParser::saveToFile(file, doc));
    EXPECT_EQ(readFile(file), QByteArray("<R/>\n"));
}

TEST(XmlParser, FailedSaveKeepsTheOldFileAndSaysSo)
{
    const QString file = path(QStringLiteral("keep.xml"));
    const QByteArray old = "<Old/>\n";
    ASSERT_TRUE(writeFile(file, old));
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("Big"));
    root.appendChild(doc.createTextNode(QString(100000, QLatin1Char('y'))));
    doc.appendChild(root);
    {
        tessaly::test::FileSizeLimit limit(4096); // the disk fills up mid-write
        EXPECT_FALSE(XmlParser::saveToFile(file, doc));
        EXPECT_FALSE(XmlParser::saveToFileNoIdent(file, doc));
    }
    EXPECT_EQ(readFile(file), old);
    EXPECT_FALSE(XmlParser::saveToFile(path(QStringLiteral("no/such/folder.xml")), doc));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("no/such/folder.xml"))));
}

// Qt 5's save file commits even when only its final, buffered flush failed;
// a document smaller than the write buffer must not end up cut in place.
TEST(XmlParser, SmallSaveCutByAFullDiskKeepsTheOldFile)
{
    const QString file = path(QStringLiteral("small.xml"));
    const QByteArray old = "<Old/>\n";
    ASSERT_TRUE(writeFile(file, old));
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("Small"));
    root.appendChild(doc.createTextNode(QString(3000, QLatin1Char('y'))));
    doc.appendChild(root);
    {
        tessaly::test::FileSizeLimit limit(1024);
        EXPECT_FALSE(XmlParser::saveToFile(file, doc));
    }
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(QDir(QFileInfo(file).path()).entryList({QStringLiteral("small.xml*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("small.xml")});
}

TEST(XmlParser, LoadFileRefusesWhatIsNotAWholeDocument)
{
    writeFile(path(QStringLiteral("cut.xml")), "<Root><Child V=\"1\"/><Ch");
    writeFile(path(QStringLiteral("empty.xml")), "");
    writeFile(path(QStringLiteral("prefixed.xml")), "<a:Root xmlns:a=\"urn:x\"/>");
    QDomDocument doc;
    EXPECT_FALSE(XmlParser::loadFile(path(QStringLiteral("cut.xml")), doc));
    EXPECT_FALSE(XmlParser::loadFile(path(QStringLiteral("empty.xml")), doc));
    EXPECT_FALSE(XmlParser::loadFile(path(QStringLiteral("missing.xml")), doc));
    ASSERT_TRUE(XmlParser::loadFile(path(QStringLiteral("prefixed.xml")), doc));
    EXPECT_EQ(doc.documentElement().tagName(), QStringLiteral("a:Root"));
}

// Stored numbers must keep exactly the form Qt's own 'g' formatting gives,
// ties and exponent boundaries included.
TEST(XmlValueText, DoublesMatchQtsSixDigitForm)
{
    const double pinned[] = {0.0,     -0.0,      1e21,       1234567.0, 0.00001,  1.0 / 3.0, 2.0,     12.5,
                             -1.0,    1e-300,    5e-324,     1.7976931348623157e308,        999999.5, 9999995.0,
                             0.0001,  0.000099999, 123456.5, 0.5,       100000.0, 1000000.0, 1e100,   -2.5e-7,
                             100000.5, 999999.0, 0.001234565, 12345.65};
    for (double v : pinned)
        EXPECT_EQ(XmlValueText::text(v), QString::number(v, 'g', 6)) << v;
    EXPECT_EQ(XmlValueText::text(std::nan("")), QString::number(std::nan(""), 'g', 6));
    EXPECT_EQ(XmlValueText::text(HUGE_VAL), QString::number(HUGE_VAL, 'g', 6));
    EXPECT_EQ(XmlValueText::text(-HUGE_VAL), QString::number(-HUGE_VAL, 'g', 6));

    quint64 state = 88172645463325252ull; // xorshift: reproducible without a library
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    int mismatches = 0;
    for (int i = 0; i < 200000; ++i) {
        const quint64 bits = next();
        double v = 0;
        switch (i % 4) {
        case 0: std::memcpy(&v, &bits, sizeof v); break;                      // any bit pattern
        case 1: v = double(qint64(bits % 2000001) - 1000000) / 2.0; break;    // half units: ties
        case 2: v = std::ldexp(double(bits >> 11), -int(bits % 90)); break;  // binary fractions
        default: v = double(bits % 100000) / 7.0; break;                      // typical coordinates
        }
        if (XmlValueText::text(v) != QString::number(v, 'g', 6) && ++mismatches < 5)
            ADD_FAILURE() << "value " << v;
    }
    EXPECT_EQ(mismatches, 0);
}

// The direct path for numeric value elements must give byte for byte what
// the ordinary path gives, wherever it sits among other output.
TEST(XmlStreamWriter, DirectValueElementsMatchTheOrdinaryPath)
{
    auto body = [](XmlStreamWriter& w) {
        w.writeStartElement(QStringLiteral("Shape"));
        w.writeAttribute(QStringLiteral("ID"), 7);
        w.writeSimNodeAttribute(QStringLiteral("Width"), 12.5);
        w.writeSimNodeAttribute(QStringLiteral("Count"), -3);
        w.writeSimNodeAttribute(QStringLiteral("Big"), 4294967295u);
        w.writeSimNodeAttribute(QStringLiteral("Closed"), true);
        w.writeStartElement(QStringLiteral("Empty"));
        w.writeEndElement();
        w.writeSimNodeAttribute(QStringLiteral("ns:odd name"), 1.5);
        w.writeTextElement(QStringLiteral("T"), QStringLiteral("x"));
        w.writeSimNodeAttribute(QStringLiteral("Height"), 1e-7);
        w.writeSimNodeAttribute(QStringLiteral("Name"), QString::fromUtf8("a<b>&\"c\"\t\n\r' \xCE\xB1\xF0\x9F\x98\x80"));
        w.writeSimNodeAttribute(QStringLiteral("Dirty"), QStringLiteral("x") + QChar(0x0B) + QStringLiteral("y"));
        w.writeSimNodeAttribute(QStringLiteral("None"), QString());
        w.writeEndElement();
    };
    QByteArray direct;
    {
        QBuffer buffer(&direct);
        buffer.open(QIODevice::WriteOnly);
        XmlStreamWriter writer(&buffer);
        writer.writeStartDocument();
        body(writer);
        writer.writeEndDocument();
    }
    QString ordinary;
    {
        XmlStreamWriter writer(&ordinary); // no device: always the ordinary path
        writer.writeStartDocument();
        body(writer);
        writer.writeEndDocument();
    }
    // Only the declarations differ (a string target names no encoding).
    const QString directText = QString::fromUtf8(direct);
    EXPECT_EQ(directText.mid(directText.indexOf(QStringLiteral("?>"))),
              ordinary.mid(ordinary.indexOf(QStringLiteral("?>"))));
    EXPECT_TRUE(direct.contains("<Shape ID=\"7\"><Width V=\"12.5\"/><Count V=\"-3\"/>"));
}

// Qt's DOM keeps attributes in a hash; a saved file must come out the same
// on every run, so attributes are written sorted by name.
TEST(XmlParser, AttributesAreWrittenInNameOrder)
{
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"")));
    QDomElement root = doc.createElement(QStringLiteral("w:document"));
    for (const char* name : {"zeta", "xmlns:w", "alpha", "mid", "Beta"})
        root.setAttribute(QString::fromLatin1(name), QStringLiteral("v"));
    QDomElement child = doc.createElement(QStringLiteral("w:p"));
    child.setAttribute(QStringLiteral("b"), 2);
    child.setAttribute(QStringLiteral("a"), 1);
    child.appendChild(doc.createTextNode(QStringLiteral("text")));
    root.appendChild(child);
    root.appendChild(doc.createComment(QStringLiteral("note")));
    doc.appendChild(root);

    EXPECT_EQ(QString::fromUtf8(XmlParser::toBytes(doc, 2)),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                             "<w:document Beta=\"v\" alpha=\"v\" mid=\"v\" xmlns:w=\"v\" zeta=\"v\">\n"
                             "  <w:p a=\"1\" b=\"2\">text</w:p>\n"
                             "  <!--note-->\n"
                             "</w:document>\n"));
    EXPECT_EQ(QString::fromUtf8(XmlParser::toBytes(doc, -1)),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                             "<w:document Beta=\"v\" alpha=\"v\" mid=\"v\" xmlns:w=\"v\" zeta=\"v\">"
                             "<w:p a=\"1\" b=\"2\">text</w:p><!--note--></w:document>"));
}

TEST(XmlParser, DeepTreesAreWritten)
{
    QDomDocument doc;
    QDomElement parent = doc.createElement(QStringLiteral("d"));
    doc.appendChild(parent);
    for (int i = 0; i < 10000; ++i) {
        QDomElement child = doc.createElement(QStringLiteral("d"));
        parent.appendChild(child);
        parent = child;
    }
    const QByteArray bytes = XmlParser::toBytes(doc, -1);
    EXPECT_EQ(bytes.size(), 10000 * 7 + 4);
    EXPECT_TRUE(bytes.startsWith("<d><d><d>"));
    EXPECT_TRUE(bytes.contains("<d><d/></d>"));
    EXPECT_TRUE(bytes.endsWith("</d></d>"));
}

// Qt's DOM parser recursed once per level and overflowed the stack on a
// file of 100,000 nested elements; such files are refused, while nesting up
// to the bound still loads.
TEST(XmlParserNesting, DeeplyNestedFilesAreRefusedNotCrashed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("deep.xml"));
    struct Case
    {
        const char* name;
        QByteArray xml;
        bool loads;
    };
    const int bound = XmlParser::kMaxNestingDepth;
    const Case cases[] = {
        { "at the bound", QByteArray("<a>").repeated(bound) + QByteArray("</a>").repeated(bound), true },
        { "past the bound", QByteArray("<a>").repeated(bound + 1) + QByteArray("</a>").repeated(bound + 1),
            false },
        { "100000 levels", QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000), false },
        { "100000 levels, unclosed", "<?xml version=\"1.0\"?>" + QByteArray("<a x='>'>").repeated(100000),
            false },
        // The streaming reader stops at the undeclared entity; the markup
        // after it is still measured.
        { "behind a reader error", "<r>&undeclared;" + QByteArray("<a>").repeated(100000), false },
        { "self-closing siblings", "<r>" + QByteArray("<a/>").repeated(100000) + "</r>", true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XmlParser::nestingWithinBounds(c.xml), c.loads) << c.name;
        ASSERT_TRUE(writeFile(path, c.xml));
        QDomDocument doc;
        EXPECT_EQ(XmlParser::loadFile(path, doc), c.loads) << c.name;
        QDomDocument viaManager;
        EXPECT_EQ(LMFilePathManager::loadXmlFile(viaManager, path), c.loads) << c.name;
    }
}

// A comment text with "--" or a final "-" was written as it stood, and the
// file could not be read again.
TEST(XmlStreamWriter, CommentDashesStayReadable)
{
    struct Case
    {
        QString text;
        QString written;
    };
    const Case cases[] = {
        { QStringLiteral("plain - text"), QStringLiteral("plain - text") },
        { QStringLiteral("a--b"), QStringLiteral("a- -b") },
        { QStringLiteral("---"), QStringLiteral("- - - ") },
        { QStringLiteral("ends-"), QStringLiteral("ends- ") },
        { QStringLiteral("\t\u00eb\u030b]\u0df8-"), QStringLiteral("\t\u00eb\u030b]\u0df8- ") },
    };
    for (const Case& c : cases) {
        QByteArray out;
        {
            QBuffer buffer(&out);
            buffer.open(QIODevice::WriteOnly);
            XmlStreamWriter writer(&buffer);
            writer.writeStartElement(QStringLiteral("R"));
            writer.writeComment(c.text);
            writer.writeEndElement();
        }
        QXmlStreamReader reader(out);
        QString comment;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::Comment)
                comment = reader.text().toString();
        }
        EXPECT_FALSE(reader.hasError()) << out.toStdString();
        EXPECT_EQ(comment, c.written) << out.toStdString();

        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("R"));
        root.appendChild(doc.createComment(c.text));
        doc.appendChild(root);
        QDomDocument reread;
        EXPECT_TRUE(reread.setContent(XmlParser::toBytes(doc, 2))) << c.text.toStdString();
    }
}
