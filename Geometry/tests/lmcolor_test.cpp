#include "colorutil.h"
#include "lmcolor.h"

#include <xmlparser.h>

#include <QBuffer>
#include <QDataStream>
#include <QDomDocument>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <climits>

namespace {

// Restores the process-wide preset-theme flag whatever a test does.
class PresetThemeMode
{
public:
    explicit PresetThemeMode(bool on) { LMColor::s_genPreTheme = on; }
    ~PresetThemeMode() { LMColor::s_genPreTheme = false; }
};

LMColor themed(QColor shown, int themeIndex, int tintCode, int refRgb)
{
    LMColor c;
    c.m_color = shown;
    c.m_themeIndex = qint16(themeIndex);
    c.m_tint = quint16(tintCode);
    c.m_refRGB = refRgb;
    return c;
}

QDomElement domElementOf(const LMColor& color, const QString& name = QString())
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("Root"));
    doc.appendChild(root);
    color.saveTo(root, name);
    return root.firstChildElement();
}

QString streamed(const LMColor& color, const QString& name = QString())
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    XmlStreamWriter writer(&buffer);
    writer.writeStartElement(QStringLiteral("Root"));
    color.saveTo(writer, name);
    writer.writeEndElement();
    return QString::fromUtf8(bytes);
}

QMap<QString, QString> attributesOf(const QDomElement& e)
{
    QMap<QString, QString> out;
    const QDomNamedNodeMap attrs = e.attributes();
    for (int i = 0; i < attrs.count(); ++i)
        out.insert(attrs.item(i).nodeName(), attrs.item(i).nodeValue());
    return out;
}

QDomElement parseElement(const QString& xml)
{
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(xml));
    return doc.documentElement();
}

// Reads the colour through the stream reader, positioned on the element.
void readStreamed(LMColor& color, const QString& xml)
{
    QXmlStreamReader reader(xml);
    ASSERT_TRUE(reader.readNextStartElement());
    color.parse(reader);
    EXPECT_TRUE(reader.isStartElement()) << "the reader must not move";
}

} // namespace

TEST(LMColor, DefaultIsOpaqueWhiteWithoutTheme)
{
    LMColor c;
    EXPECT_EQ(c.m_color, QColor(Qt::white));
    EXPECT_EQ(c.m_refRGB, 0xFFFFFF);
    EXPECT_EQ(c.m_themeIndex, 0);
    EXPECT_EQ(c.m_tint, 0);
}

TEST(LMColor, FromQColorKeepsAlphaAndTakesRgbAsReference)
{
    LMColor c(QColor(10, 20, 30, 40));
    EXPECT_EQ(c.m_color, QColor(10, 20, 30, 40));
    EXPECT_EQ(c.m_refRGB, 0x0A141E);
    EXPECT_EQ(c.refColor(), QColor(10, 20, 30));
}

TEST(LMColor, TintCodeEncodingAndDecoding)
{
    struct Case
    {
        int tint;
        int code;
        int decoded;
    } cases[] = {
        { 0, 0, 0 },
        { 30, 30, 30 },
        { 100, 100, 100 },
        { 150, 100, 100 },
        { -30, 130, -30 },
        { -100, 200, -100 },
        { -250, 200, -100 },
        { INT_MIN, 200, -100 },
        { INT_MAX, 100, 100 },
    };
    for (const Case& c : cases) {
        LMColor color;
        color.setTint(c.tint);
        EXPECT_EQ(color.m_tint, c.code) << c.tint;
        EXPECT_EQ(color.tint(), c.decoded) << c.tint;
        EXPECT_EQ(color.m_color, QColor(Qt::white)) << "setTint changes nothing else";
    }
}

TEST(LMColor, ThemeIndexArgumentRules)
{
    LMColor c;
    c.m_themeIndex = 7;
    c.setRefColor(QColor(1, 2, 3), -1);
    EXPECT_EQ(c.m_themeIndex, 7);
    c.setRefColor(QColor(1, 2, 3), -5);
    EXPECT_EQ(c.m_themeIndex, 0);
    c.setRefColor(QColor(1, 2, 3), 4);
    EXPECT_EQ(c.m_themeIndex, 4);
    c.setTintColor(QColor(1, 2, 3), 20, -1);
    EXPECT_EQ(c.m_themeIndex, 0);
    c.setColorValues(QColor(1, 2, 3), QColor(4, 5, 6), 0, -3);
    EXPECT_EQ(c.m_themeIndex, 0);
}

TEST(LMColor, SetRefColorDerivesTheDrawnColourAndKeepsAlpha)
{
    LMColor c(QColor(0, 0, 0, 128));
    c.setTint(50);
    c.setRefColor(QColor(0, 0, 0, 10), 3);
    EXPECT_EQ(c.m_color, QColor(188, 188, 188, 128));
    EXPECT_EQ(c.refColor().alpha(), 255);
    EXPECT_EQ(c.m_refRGB, 0);

    c.modifyTint(-50); // shade of black stays black
    EXPECT_EQ(c.m_color, QColor(0, 0, 0, 128));
    EXPECT_EQ(c.m_themeIndex, 3);

    c.setRefColor(QColor(255, 255, 255), -1);
    EXPECT_EQ(c.m_color, QColor(188, 188, 188, 128));
}

TEST(LMColor, SetColorValuesTrustsTheCaller)
{
    LMColor c;
    c.setColorValues(QColor(10, 20, 30, 99), QColor(200, 100, 50, 77), -40, 9);
    EXPECT_EQ(c.m_color, QColor(200, 100, 50, 77));
    EXPECT_EQ(c.m_refRGB, 0x0A141E);
    EXPECT_EQ(c.m_tint, 140);
    EXPECT_EQ(c.m_themeIndex, 9);
}

TEST(LMColor, AssignNoAlphaKeepsOwnAlpha)
{
    LMColor target(QColor(1, 1, 1, 50));
    LMColor source = themed(QColor(200, 150, 100, 255), 4, 120, 0x112233);
    target.assignNoAlpha(source);
    EXPECT_EQ(target.m_color, QColor(200, 150, 100, 50));
    EXPECT_EQ(target.m_themeIndex, 4);
    EXPECT_EQ(target.m_tint, 120);
    EXPECT_EQ(target.m_refRGB, 0x112233);
}

TEST(LMColor, EqualityAndSameInTheme)
{
    const LMColor a = themed(QColor(1, 2, 3), 3, 20, 0x010203);
    const LMColor b = themed(QColor(9, 9, 9), 3, 20, 0x010203);
    EXPECT_TRUE(a.isSameInTheme(b));
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a == themed(QColor(1, 2, 3), 3, 20, 0x010203));
    EXPECT_FALSE(a == themed(QColor(1, 2, 3), 3, 20, 0x010204));
    EXPECT_TRUE(LMColor(QColor(1, 1, 1)).isSameInTheme(LMColor(QColor(200, 0, 0))));
}

TEST(LMColorElement, ThemedOpaqueColourWritesThemeAndValueOnly)
{
    const LMColor c = themed(QColor(0x33, 0x66, 0x99), 3, 0, 0x336699);
    const QDomElement e = domElementOf(c);
    EXPECT_EQ(e.tagName(), QStringLiteral("Color"));
    const QMap<QString, QString> expected { { "ThemeColor", "3" }, { "V", "#ff336699" } };
    EXPECT_EQ(attributesOf(e), expected);
    EXPECT_EQ(streamed(c), QStringLiteral("<Root><Color ThemeColor=\"3\" V=\"#ff336699\"/></Root>"));
}

TEST(LMColorElement, ShadeWritesShadeAndReferenceInOrder)
{
    const LMColor c = themed(QColor(0x05, 0x06, 0x07), 0, 140, 0x0A0B0C);
    EXPECT_EQ(streamed(c, QStringLiteral("LineColor")),
        QStringLiteral("<Root><LineColor Shade=\"40\" V=\"#ff050607\" Ref=\"#0a0b0c\"/></Root>"));
    const QMap<QString, QString> expected { { "Shade", "40" }, { "V", "#ff050607" }, { "Ref", "#0a0b0c" } };
    EXPECT_EQ(attributesOf(domElementOf(c)), expected);
}

TEST(LMColorElement, PresetThemeModeWritesThemeReferencesOnly)
{
    PresetThemeMode mode(true);
    struct Case
    {
        LMColor color;
        const char* xml;
    } cases[] = {
        { themed(QColor(1, 2, 3), 5, 0, 0x010203), "<Root><Color ThemeColor=\"5\"/></Root>" },
        { themed(QColor(1, 2, 3), 5, 30, 0x000000), "<Root><Color ThemeColor=\"5\" Tint=\"30\"/></Root>" },
        { themed(QColor(1, 2, 3, 0x80), 5, 130, 0),
            "<Root><Color ThemeColor=\"5\" Shade=\"30\" V=\"#80010203\"/></Root>" },
        { themed(QColor(1, 2, 3), 0, 30, 0x0A0B0C),
            "<Root><Color Tint=\"30\" V=\"#ff010203\" Ref=\"#0a0b0c\"/></Root>" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(streamed(c.color), QString::fromLatin1(c.xml));
}

TEST(LMColorElement, ReadingTintAndShadeAttributes)
{
    struct Case
    {
        const char* attributes;
        int code;
    } cases[] = {
        { "Tint=\"-20\"", 120 },
        { "Shade=\"0\"", 0 },
        { "Shade=\"-40\"", 40 },
        { "Tint=\"250\"", 100 },
        { "Shade=\"40\"", 140 },
        { "Shade=\"400\"", 200 },
        { "Tint=\"30\" Shade=\"40\"", 30 },
        { "Tint=\"abc\"", 0 },
        { "Tint=\"\" Shade=\"10\"", 110 },
    };
    for (const Case& c : cases) {
        const QString xml = QStringLiteral("<Color V=\"#ff808080\" Ref=\"#808080\" %1/>").arg(c.attributes);
        LMColor dom;
        dom.m_tint = 77;
        dom.parse(parseElement(xml));
        EXPECT_EQ(dom.m_tint, c.code) << c.attributes;
        LMColor stream;
        stream.m_tint = 77;
        readStreamed(stream, xml);
        EXPECT_EQ(stream.m_tint, c.code) << c.attributes;
    }
}

TEST(LMColorElement, ValueForms)
{
    LMColor c;
    c.parse(parseElement(QStringLiteral("<Color V=\"#336699\"/>")));
    EXPECT_EQ(c.m_color, QColor(0x33, 0x66, 0x99, 255));
    EXPECT_EQ(c.m_refRGB, 0x336699);

    c.parse(parseElement(QStringLiteral("<Color V=\"#80336699\"/>")));
    EXPECT_EQ(c.m_color, QColor(0x33, 0x66, 0x99, 0x80));

    c.parse(parseElement(QStringLiteral("<Color V=\"red\"/>")));
    EXPECT_EQ(c.m_color, QColor(255, 0, 0));

    c.parse(parseElement(QStringLiteral("<Color V=\"#zz\" Tint=\"10\" Ref=\"nonsense\"/>")));
    EXPECT_FALSE(c.m_color.isValid());
    EXPECT_EQ(c.m_refRGB, 0);

    LMColor kept = themed(QColor(1, 2, 3), 0, 0, 0x010203);
    kept.parse(parseElement(QStringLiteral("<Color ThemeColor=\"2\"/>")));
    EXPECT_EQ(kept.m_color, QColor(1, 2, 3)) << "without V the drawn colour stays";
    EXPECT_EQ(kept.m_themeIndex, 2);
}

TEST(LMColorElement, MissingReferenceIsDerivedFromTheDrawnColour)
{
    const QColor shown(188, 188, 188);
    LMColor c;
    c.parse(parseElement(QStringLiteral("<Color V=\"#ffbcbcbc\" Tint=\"50\"/>")));
    EXPECT_EQ(c.m_refRGB, int(ColorUtil::invertTint(shown, 0.5).rgb() & 0xFFFFFF));
    LMColor s;
    s.parse(parseElement(QStringLiteral("<Color V=\"#ffbcbcbc\" Shade=\"50\"/>")));
    EXPECT_EQ(s.m_refRGB, int(ColorUtil::invertShade(shown, 0.5).rgb() & 0xFFFFFF));
    EXPECT_EQ(s.m_refRGB, 0xFFFFFF);
}

TEST(LMColorElement, AbsentThemeColorDiffersBetweenReaders)
{
    const QString xml = QStringLiteral("<Color V=\"#ff010203\"/>");
    LMColor dom = themed(QColor(9, 9, 9), 5, 0, 0x090909);
    dom.parse(parseElement(xml));
    EXPECT_EQ(dom.m_themeIndex, 0);
    LMColor stream = themed(QColor(9, 9, 9), 5, 0, 0x090909);
    readStreamed(stream, xml);
    EXPECT_EQ(stream.m_themeIndex, 5);
    EXPECT_EQ(stream.m_color, QColor(1, 2, 3));
}

TEST(LMColorElement, EmptyOrNullElementChangesNothing)
{
    const LMColor original = themed(QColor(9, 8, 7, 6), 5, 130, 0x010203);
    LMColor c = original;
    c.parse(QDomElement());
    EXPECT_EQ(c, original);
    readStreamed(c, QStringLiteral("<Color/>"));
    EXPECT_EQ(c, original);
}

TEST(LMColorElement, RoundTripsThroughBothForms)
{
    const LMColor colours[] = {
        themed(QColor(0x33, 0x66, 0x99), 3, 0, 0x336699),
        themed(QColor(0x12, 0x34, 0x56, 0x78), 0, 140, 0x0A0B0C),
        themed(QColor(200, 201, 202), 12, 25, 0x808080),
        LMColor(QColor(0, 0, 0, 0)),
    };
    for (const LMColor& original : colours) {
        LMColor viaDom;
        viaDom.parse(domElementOf(original));
        EXPECT_EQ(viaDom, original);
        LMColor viaStream;
        QXmlStreamReader reader(streamed(original));
        ASSERT_TRUE(reader.readNextStartElement());
        ASSERT_TRUE(reader.readNextStartElement());
        viaStream.parse(reader);
        EXPECT_EQ(viaStream, original);
    }
}

TEST(LMColor, BinaryFormRoundTripsAndReportsShortStreams)
{
    const LMColor original = themed(QColor(250, 1, 2, 3), -2, 170, 0x7F8081);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        original.write(out);
    }
    LMColor copy;
    QDataStream in(bytes);
    copy.read(in);
    EXPECT_EQ(in.status(), QDataStream::Ok);
    EXPECT_EQ(copy, original);

    QDataStream shortStream(bytes.left(3));
    LMColor broken;
    broken.read(shortStream);
    EXPECT_NE(shortStream.status(), QDataStream::Ok);
}

TEST(LMColor, UndoValueRoundTripsHighRedAndAlpha)
{
    // Red 128 and above set the top bit of the packed value.
    const LMColor colours[] = {
        themed(QColor(255, 254, 253, 252), 3, 140, 0xFFFFFF),
        themed(QColor(128, 0, 0, 0), 0, 0, 0x800000),
        themed(QColor(0, 0, 0, 255), 1, 100, 0),
    };
    for (const LMColor& original : colours) {
        QVector<int> values { 42 };
        original.toUndoValue(values);
        ASSERT_EQ(values.size(), 5);
        LMColor restored;
        int index = 1;
        restored.fromUndoValue(values, index);
        EXPECT_EQ(index, 5);
        EXPECT_EQ(restored, original);
    }
    QVector<int> values;
    themed(QColor(0x80, 0x11, 0x22, 0x33), 0, 0, 0).toUndoValue(values);
    EXPECT_EQ(quint32(values.at(3)), 0x80112233u);
}

TEST(LMColor, UndoValueReaderStopsAtTheEndOfAShortRecord)
{
    const LMColor original = themed(QColor(1, 2, 3), 2, 10, 0x010203);
    QVector<int> values { 3, 140, 0x0A0B0C };
    LMColor c = original;
    int index = 0;
    c.fromUndoValue(values, index);
    EXPECT_EQ(c, original);
    EXPECT_EQ(index, 3);
    int negative = -2;
    c.fromUndoValue(values, negative);
    EXPECT_EQ(c, original);
}
