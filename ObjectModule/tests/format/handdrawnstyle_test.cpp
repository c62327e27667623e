// The hand-drawn style value: presets, both XML readers, the streamed
// writer, the page codec's record and the undo values.
#include "lmhanddrawnstyle.h"

#include "kiwi.h"
#include "saveparse.h"
#include "xmlparser.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {
LMHandDrawnStyle style(int s, int gap, int width, int angle)
{
    LMHandDrawnStyle value;
    value.m_style = s;
    value.m_gap = gap;
    value.m_width = width;
    value.m_angle = angle;
    return value;
}

QString streamed(const LMHandDrawnStyle& value)
{
    QString text;
    {
        XmlStreamWriter writer(&text);
        writer.writeStartElement(QStringLiteral("ShapeFormat"));
        value.saveTo(writer);
        writer.writeEndElement();
    }
    return text;
}

QDomElement domElement(QDomDocument& document, const QString& xml)
{
    document.setContent(xml);
    return document.documentElement();
}
} // namespace

TEST(HandDrawnStyle, Presets)
{
    LMHandDrawnStyle value;
    value.setMagicHandDrawn(2);
    EXPECT_EQ(value, style(2, 2, 2, 170));
    value.setMagicHandDrawn(6);
    EXPECT_EQ(value, style(2, 11, 9, 150));
    value.setMagicHandDrawn(7);
    EXPECT_EQ(value, style(1, 4, 3, 160));
    value.setMagicHandDrawn(8); // beyond the table: unchanged
    EXPECT_EQ(value, style(1, 4, 3, 160));
    value.setMagicHandDrawn(-1);
    EXPECT_EQ(value, style(1, 4, 3, 160));
    value.setMagicHandDrawn(1); // switches the look off
    EXPECT_EQ(value, style(0, 0, 0, 0));
}

TEST(HandDrawnStyle, StreamedRoundTripAndNothingWhenOff)
{
    const QString text = streamed(style(3, 6, 2, 148));
    EXPECT_TRUE(text.contains(QStringLiteral(
        "<HandDrawn HandDrawnStyle=\"3\" HandDrawnGap=\"6\" HandDrawnWidth=\"2\" HandDrawnAngle=\"148\"/>")))
        << qPrintable(text);
    QXmlStreamReader reader(text);
    reader.readNextStartElement();
    reader.readNextStartElement();
    LMHandDrawnStyle back;
    EXPECT_TRUE(back.parse(reader));
    EXPECT_EQ(back, style(3, 6, 2, 148));

    EXPECT_FALSE(streamed(style(0, 6, 2, 148)).contains(QStringLiteral("HandDrawn")));
}

TEST(HandDrawnStyle, ReadersKeepWhatIsMissing)
{
    struct Case
    {
        const char* xml;
        bool streamedForm;
        bool read;
        LMHandDrawnStyle expected;
    };
    const LMHandDrawnStyle start = style(1, 4, 3, 160);
    const Case cases[] = {
        // An empty value leaves the field in the DOM form; the stream takes it (as 0).
        { "<HandDrawn HandDrawnStyle=\"2\" HandDrawnGap=\"\"/>", false, true, style(2, 4, 3, 160) },
        { "<HandDrawn HandDrawnStyle=\"2\" HandDrawnGap=\"\"/>", true, true, style(2, 0, 3, 160) },
        { "<HandDrawn HandDrawnGap=\"wide\"/>", false, true, style(1, 0, 3, 160) },
        { "<HandDrawn HandDrawnAngle=\"-30\"/>", true, true, style(1, 4, 3, -30) },
        { "<HandDrawn/>", true, false, start },
        { "<HandDrawn/>", false, true, start },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xml) + (c.streamedForm ? " streamed" : " DOM"));
        LMHandDrawnStyle value = start;
        bool read = false;
        if (c.streamedForm) {
            QXmlStreamReader reader(QString::fromLatin1(c.xml));
            reader.readNextStartElement();
            read = value.parse(reader);
        } else {
            QDomDocument document;
            read = value.parse(domElement(document, QString::fromLatin1(c.xml)));
        }
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(value, c.expected);
    }
    LMHandDrawnStyle value = start;
    EXPECT_FALSE(value.parse(QDomElement()));
    EXPECT_EQ(value, start);
}

TEST(HandDrawnStyle, UndoValuesAdvanceByFour)
{
    QVector<int> ints { 99 };
    style(5, 7, 2, 45).toUndoVals(ints);
    style(2, 1, 1, 10).toUndoVals(ints);
    ASSERT_EQ(ints.size(), 9);
    int index = 1;
    LMHandDrawnStyle first;
    LMHandDrawnStyle second;
    ASSERT_TRUE(first.fromUndoVals(ints, index));
    EXPECT_EQ(index, 5);
    ASSERT_TRUE(second.fromUndoVals(ints, index));
    EXPECT_EQ(index, 9);
    EXPECT_EQ(first, style(5, 7, 2, 45));
    EXPECT_EQ(second, style(2, 1, 1, 10));
    // A record cut short changes nothing.
    EXPECT_FALSE(first.fromUndoVals(ints, index));
    EXPECT_EQ(index, 9);
    EXPECT_EQ(first, style(5, 7, 2, 45));
}

TEST(HandDrawnStyle, CodecRecord)
{
    kiwi::MemoryPool pool;
    ts::KWShapeFormat record;
    style(0, 6, 2, 148).saveTo(&record, nullptr, &pool, 0);
    EXPECT_EQ(record.hdStyle(), nullptr); // no style, no record

    style(4, 6, 2, 148).saveTo(&record, nullptr, &pool, 0);
    ASSERT_NE(record.hdStyle(), nullptr);
    LMHandDrawnStyle back;
    EXPECT_TRUE(back.parse(&record));
    EXPECT_EQ(back, style(4, 6, 2, 148));

    // Through the wire: a record that holds only the type changes only the style.
    ts::KWShapeFormat partial;
    ts::KWHandDrawn typeOnly;
    typeOnly.set_type(2);
    partial.set_hdStyle(&typeOnly);
    kiwi::ByteBuffer buffer;
    ASSERT_TRUE(partial.encode(buffer));
    kiwi::ByteBuffer reading(buffer.data(), buffer.size());
    ts::KWShapeFormat decoded;
    ASSERT_TRUE(decoded.decode(reading, pool));
    LMHandDrawnStyle kept = style(1, 4, 3, 160);
    EXPECT_TRUE(kept.parse(&decoded));
    EXPECT_EQ(kept, style(2, 4, 3, 160));

    ts::KWShapeFormat none;
    EXPECT_FALSE(kept.parse(&none));
    EXPECT_FALSE(kept.parse(nullptr));
    EXPECT_EQ(kept, style(2, 4, 3, 160));
}
