// Seeded fuzzing of the format readers: a shape format with a picture fill,
// dashed line and heads, and a watermark, written by the model itself, are
// damaged and read back in both XML forms. A read must neither crash, hang
// nor take seconds, and what it makes must survive being copied, compared,
// kept in undo records, drawn and written again.
#include "../object/fuzztesting.h"

#include "lmdocument.h"
#include "lmpage.h"
#include "lmshapeformat.h"
#include "lmwatermark.h"
#include "undoitemdata.h"

#include "lmflags.h"
#include "lmpath.h"
#include "xmlparser.h"

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

QPixmap smallPicture()
{
    QImage image(6, 4, QImage::Format_ARGB32);
    image.fill(QColor(200, 40, 40));
    image.setPixel(1, 1, qRgb(0, 0, 255));
    return QPixmap::fromImage(image);
}

// The fixture: one shape format and one watermark inside a root element.
QByteArray fixture(bool streamedForm)
{
    LMDocument document; // no save under way: pictures travel inside
    LMShapeFormat format;
    format.quickMask = 0x2011;
    format.fill.fillType = LMPaint::PT_Texture;
    format.fill.opacity = 180;
    format.fill.texturePixmap = new QPixmap(smallPicture());
    format.line.weight = 2;
    format.line.dash.pattern = 12;
    format.line.rounding = 4;
    format.line.beginArrow.type = 5;
    format.line.endArrow.type = 29;
    format.line.endArrow.size = 4;
    format.line.lineFill.setGradient(LMPaint::PT_Linear,
        { qMakePair(0.0f, LMColor(QColor(Qt::red))), qMakePair(1.0f, LMColor(QColor(Qt::blue))) }, 30, -1);
    format.handDrawn.setMagicHandDrawn(5);
    LMWatermark watermark;
    watermark.document = &document;
    watermark.setTextWatermark(QStringLiteral("Draft"), true, true);
    watermark.fontSize = 20;

    if (streamedForm) {
        QString text;
        XmlStreamWriter writer(&text);
        writer.writeStartElement(QStringLiteral("Root"));
        format.saveTo(writer, &document);
        watermark.saveTo(writer);
        writer.writeEndElement();
        return text.toUtf8();
    }
    QDomDocument owner;
    QDomElement root = owner.createElement(QStringLiteral("Root"));
    owner.appendChild(root);
    format.saveTo(root, &document);
    watermark.saveTo(root);
    return owner.toByteArray(-1);
}

// What a program does with a format once it is read.
void useFormat(LMShapeFormat& format, LMWatermark& watermark, LMPage* page)
{
    LMShapeFormat copy(format);
    EXPECT_TRUE(copy == format || !(format == format)); // NaN weights compare unequal to themselves
    (void)copy.isSameInTheme(format);

    UndoItemData record;
    record.mask = kUndoFormatMask;
    format.toUndoVals(&record);
    LMShapeFormat restored;
    int i = 0, r = 0, v = 0;
    restored.fromUndoVals(&record, i, r, v);

    QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        LMPath outline;
        outline.addRect(QRectF(5, 5, 40, 30));
        QTransform transform = QTransform::fromScale(1.5, 1.5);
        format.fill.fillPath(outline, painter, QRectF(5, 5, 40, 30), &transform, 0);
        LMPath line;
        line.moveTo(QPointF(5, 50));
        line.lineTo(QPointF(55, 45));
        format.line.drawPath(line, painter, QRectF(0, 0, 60, 60), 1, 1, nullptr, false, 0x400000);
        LMPath fast = line;
        format.line.drawSimplifiedPath(fast, painter, QRectF(0, 0, 60, 60), 1, 1, nullptr);
        LMPath withHeads = line;
        format.line.addHeadPath(withHeads, 1);
        watermark.draw(painter, page, 0, QRectF());
        watermark.paintPdf(painter, page);
    }

    QString text;
    XmlStreamWriter writer(&text);
    format.saveTo(writer, nullptr);
    watermark.saveTo(writer);
    QDomDocument owner;
    QDomElement holder = owner.createElement(QStringLiteral("Holder"));
    owner.appendChild(holder);
    format.saveTo(holder, nullptr);
    watermark.saveTo(holder);
}

void readStreamed(const QByteArray& input, LMPage* page)
{
    LMShapeFormat format;
    LMWatermark watermark;
    watermark.document = page->document();
    {
        fuzztest::Watch watch("streamed format read", input);
        QXmlStreamReader reader(input);
        if (reader.readNextStartElement()) {
            while (reader.readNextStartElement()) {
                if (reader.name() == QLatin1String("ShapeFormat")) {
                    format.parse(reader);
                } else if (reader.name() == QLatin1String("Watermark")) {
                    watermark.parse(reader, 0);
                    reader.skipCurrentElement();
                } else {
                    reader.skipCurrentElement();
                }
            }
        }
    }
    fuzztest::Watch watch("use of a streamed format", input);
    useFormat(format, watermark, page);
}

void readDom(const QByteArray& input, LMPage* page)
{
    LMShapeFormat format;
    LMWatermark watermark;
    watermark.document = page->document();
    {
        fuzztest::Watch watch("DOM format read", input);
        QDomDocument document;
        if (XmlParser::nestingWithinBounds(input) && document.setContent(input)) {
            const QDomElement root = document.documentElement();
            format.parse(root.firstChildElement(QStringLiteral("ShapeFormat")));
            watermark.parse(root.firstChildElement(QStringLiteral("Watermark")), 0);
        }
    }
    fuzztest::Watch watch("use of a DOM format", input);
    useFormat(format, watermark, page);
}

void runRounds(bool streamedForm, int defaultRounds)
{
    LMDocument document;
    LMPage* page = new LMPage(&document);
    document.addPage(page);
    const QByteArray base = fixture(streamedForm);
    const QByteArray replay = fuzztest::replayInput();
    const int rounds = replay.isEmpty() ? fuzztest::rounds(defaultRounds) : 1;
    const quint32 seed = fuzztest::firstSeed();
    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
        fuzztest::Mutator mutator(seed + quint32(round));
        const QByteArray input = replay.isEmpty() ? mutator.mutate(base) : replay;
        SCOPED_TRACE(QStringLiteral("seed %1: %2")
                         .arg(seed + quint32(round))
                         .arg(mutator.description())
                         .toStdString());
        if (streamedForm)
            readStreamed(input, page);
        else
            readDom(input, page);
    }
}

} // namespace

TEST(FormatReaderFuzz, FixturesReadBack)
{
    for (bool streamedForm : { true, false }) {
        const QByteArray input = fixture(streamedForm);
        LMShapeFormat format;
        if (streamedForm) {
            QXmlStreamReader reader(input);
            reader.readNextStartElement();
            reader.readNextStartElement();
            format.parse(reader);
        } else {
            QDomDocument document;
            ASSERT_TRUE(document.setContent(input));
            format.parse(document.documentElement().firstChildElement(QStringLiteral("ShapeFormat")));
        }
        ASSERT_TRUE(format.fill.activePicture()) << input.constData();
        EXPECT_EQ(format.fill.activePicture()->size(), QSize(6, 4));
        EXPECT_EQ(format.line.endArrow.type, 29);
        EXPECT_EQ(format.handDrawn.m_style, 1);
    }
}

TEST(FormatReaderFuzz, Streamed)
{
    runRounds(true, 200);
}

TEST(FormatReaderFuzz, Dom)
{
    runRounds(false, 200);
}
