#include "lmlineformat.h"
#include "lmshapeformat.h"

#include "xmlparser.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

QString streamed(const LMLineFormat& line)
{
    QString text;
    XmlStreamWriter writer(&text);
    line.saveTo(writer, nullptr);
    return text;
}

LMLineFormat readStreamed(const QString& text)
{
    LMLineFormat line;
    QXmlStreamReader reader(text);
    reader.readNextStartElement();
    line.parse(reader);
    return line;
}

LMPaint readFill(const QString& text, bool streamedForm)
{
    LMPaint paint;
    if (streamedForm) {
        QXmlStreamReader reader(text);
        reader.readNextStartElement();
        paint.parse(reader);
    } else {
        QDomDocument document;
        document.setContent(text);
        paint.parse(document.documentElement());
    }
    return paint;
}

} // namespace

TEST(FormatXml, DefaultLineFormat)
{
    EXPECT_EQ(streamed(LMLineFormat()),
        QStringLiteral("<LineFormat><LineWeight V=\"1\"/><LineCap V=\"Round\"/>"
                       "<LineFill Type=\"Solid\"><Color V=\"#ff000000\"/></LineFill>"
                       "</LineFormat>"));
}

// Every cap comes back as it was written, the flat one included.
TEST(FormatXml, LineCapsRoundTrip)
{
    for (int cap : { 0x00, 0x10, 0x20 }) {
        LMLineFormat line;
        line.cap = cap;
        EXPECT_EQ(readStreamed(streamed(line)).cap, cap);
        QDomDocument document;
        QDomElement holder = document.createElement(QStringLiteral("Holder"));
        document.appendChild(holder);
        line.saveTo(holder, nullptr);
        LMLineFormat dom;
        dom.parse(holder.firstChildElement());
        EXPECT_EQ(dom.cap, cap);
    }
}

TEST(FormatXml, StopOffsetsArePercent)
{
    LMPaint paint;
    paint.setGradient(LMPaint::PT_Linear, { { 0.125f, LMColor() }, { 0.995f, LMColor() } }, 0, -1);
    QString text;
    XmlStreamWriter writer(&text);
    paint.saveTo(writer, QStringLiteral("FillFormat"), nullptr);
    EXPECT_TRUE(text.contains(QStringLiteral("Offset=\"13\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Offset=\"100\"")));
    const LMPaint back = readFill(text, true);
    ASSERT_EQ(back.stops.size(), 2);
    EXPECT_EQ(back.stops[0].first, 0.13f);
}

TEST(FormatXml, FillReadersFollowTheirRules)
{
    struct Case
    {
        const char* xml;
        bool streamedForm;
        short type;
        int stops;
    } cases[] = {
        { "<FillFormat GradientType=\"Path\" Type=\"Linear\"><Stop Offset=\"0\"><Color "
          "V=\"#ff010203\"/></Stop>"
          "<Stop Offset=\"100\"><Color V=\"#ff040506\"/></Stop></FillFormat>",
            true, LMPaint::PT_Radial, 2 },
        { "<FillFormat Type=\"Solid\"/>", false, LMPaint::PT_Solid, 1 },
        { "<FillFormat Type=\"Solid\"/>", true, LMPaint::PT_Solid, 0 },
        { "<FillFormat Type=\"Hatch\"/>", false, LMPaint::PT_Hatch, 2 },
        { "<FillFormat Type=\"Hatch\"/>", true, LMPaint::PT_Hatch, 0 },
        { "<FillFormat Type=\"Linear\"><Item Offset=\"50\"/></FillFormat>", false, LMPaint::PT_Linear, 1 },
        { "<FillFormat Type=\"Linear\"><Item Offset=\"50\"/></FillFormat>", true, LMPaint::PT_Linear, 0 },
        { "<FillFormat Type=\"Nonsense\"/>", true, LMPaint::PT_None, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        const LMPaint paint = readFill(QString::fromLatin1(c.xml), c.streamedForm);
        EXPECT_EQ(paint.fillType, c.type);
        EXPECT_EQ(paint.stops.size(), c.stops);
    }
    EXPECT_EQ(readFill(QStringLiteral("<FillFormat Type=\"Hatch\"/>"), true).patternIndex, -1);
}

TEST(FormatXml, ShapeFormatCarriesTheHandDrawnStyleInBothForms)
{
    LMShapeFormat format;
    format.quickMask = 0xFFFFFFFF;
    format.handDrawn.setMagicHandDrawn(3);
    format.shadow.setPreShadow(1);
    QString text;
    {
        XmlStreamWriter writer(&text);
        format.saveTo(writer, nullptr);
    }
    LMShapeFormat back;
    QXmlStreamReader reader(text);
    reader.readNextStartElement();
    back.parse(reader);
    EXPECT_EQ(back.quickMask, 0xFFFFFFFFu);
    EXPECT_EQ(back.handDrawn, format.handDrawn);
    EXPECT_EQ(back.shadow.m_mode, 1);
    EXPECT_NEAR(back.shadow.m_offset.y(), 4, 1e-9);

    QDomDocument document;
    QDomElement holder = document.createElement(QStringLiteral("Holder"));
    document.appendChild(holder);
    format.saveTo(holder, nullptr);
    LMShapeFormat dom;
    dom.parse(holder.firstChildElement());
    EXPECT_EQ(dom.handDrawn, format.handDrawn);
    EXPECT_EQ(dom.shadow, back.shadow);
}

// Offsets at the edges of what a file holds come back from the float round
// trip a little beyond the int range; they are written as the edges instead
// of wrapping to the other sign.
TEST(FormatXml, StopOffsetsAtTheIntEdgesAreWrittenAsTheEdges)
{
    for (bool streamedForm : { true, false }) {
        const LMPaint paint
            = readFill(QStringLiteral("<FillFormat Type=\"Linear\">"
                                      "<Stop Offset=\"2147483647\"><Color V=\"#ff010203\"/></Stop>"
                                      "<Stop Offset=\"-2147483648\"><Color V=\"#ff040506\"/></Stop>"
                                      "<Stop Offset=\"37\"><Color V=\"#ff070809\"/></Stop>"
                                      "</FillFormat>"),
                streamedForm);
        ASSERT_EQ(paint.stops.size(), 3);
        QString text;
        {
            XmlStreamWriter writer(&text);
            paint.saveTo(writer, QStringLiteral("FillFormat"), nullptr);
        }
        EXPECT_TRUE(text.contains(QStringLiteral("Offset=\"2147483647\""))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Offset=\"-2147483648\""))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Offset=\"37\""))) << text.toStdString();
    }
}
