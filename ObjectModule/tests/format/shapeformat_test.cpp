// The shape format bundle: copies, comparison, both XML forms and undo
// records, with the fills' own undo values.
#include "lmshapeformat.h"

#include "lmflags.h"
#include "undoitemdata.h"
#include "xmlparser.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

LMShapeFormat richFormat()
{
    LMShapeFormat format;
    format.quickMask = 0x2013;
    format.fill.setGradient(LMPaint::PT_Radial,
        { qMakePair(0.0f, LMColor(QColor(Qt::red))), qMakePair(0.5f, LMColor(QColor(Qt::green))),
            qMakePair(1.0f, LMColor(QColor(Qt::blue))) },
        0, 1);
    format.line.weight = 3;
    format.line.rounding = 2.5f;
    format.line.cap = 0x00;
    format.line.dash.pattern = 5;
    format.line.beginArrow.type = 4;
    format.line.beginArrow.size = 6;
    format.line.endArrow.type = 33;
    format.line.endArrow.size = 2;
    format.line.lineFill.setHatch(13, LMColor(QColor(Qt::black)), LMColor(QColor(Qt::yellow)));
    format.handDrawn.setMagicHandDrawn(4);
    return format;
}

QString streamed(const LMShapeFormat& format)
{
    QString text;
    XmlStreamWriter writer(&text);
    format.saveTo(writer, nullptr);
    return text;
}

LMShapeFormat fromStream(const QString& text)
{
    LMShapeFormat format;
    QXmlStreamReader reader(text);
    reader.readNextStartElement();
    format.parse(reader);
    return format;
}

QDomElement domElement(const LMShapeFormat& format, QDomDocument& owner)
{
    QDomElement holder = owner.createElement(QStringLiteral("Holder"));
    owner.appendChild(holder);
    format.saveTo(holder, nullptr);
    return holder.firstChildElement();
}

LMShapeFormat fromDom(const QString& text)
{
    QDomDocument document;
    document.setContent(text);
    LMShapeFormat format;
    format.parse(document.documentElement());
    return format;
}

QPixmap filled(const QColor& color)
{
    QPixmap pixmap(4, 4);
    pixmap.fill(color);
    return pixmap;
}

} // namespace

TEST(ShapeFormat, RoundTripsInBothForms)
{
    const LMShapeFormat format = richFormat();
    const LMShapeFormat streamedBack = fromStream(streamed(format));
    EXPECT_TRUE(streamedBack == format);
    EXPECT_EQ(streamedBack.handDrawn, format.handDrawn);
    EXPECT_EQ(streamedBack.line.cap, 0x00);

    QDomDocument owner;
    const QDomElement element = domElement(format, owner);
    LMShapeFormat domBack;
    ASSERT_TRUE(domBack.parse(element));
    EXPECT_TRUE(domBack == format);
    EXPECT_EQ(domBack.handDrawn, format.handDrawn);
    EXPECT_EQ(domBack.line.beginArrow.size, 6.0);
    EXPECT_EQ(domBack.line.endArrow.type, 33);

    LMShapeFormat copy(format);
    EXPECT_TRUE(copy == format);
    EXPECT_EQ(copy.handDrawn, format.handDrawn);
    EXPECT_FALSE(LMShapeFormat().parse(QDomElement()));
}

TEST(ShapeFormat, ComparisonLeavesOutWhatThemesDoNotTouch)
{
    const LMShapeFormat format = richFormat();
    LMShapeFormat sketched = format;
    sketched.handDrawn.setMagicHandDrawn(6);
    EXPECT_TRUE(sketched == format);

    LMShapeFormat shadowed = format;
    shadowed.shadow.setPreShadow(3);
    EXPECT_FALSE(shadowed == format);
    EXPECT_TRUE(shadowed.isSameInTheme(format));
    LMShapeFormat masked = format;
    masked.quickMask = 0;
    EXPECT_FALSE(masked == format);
    EXPECT_TRUE(masked.isSameInTheme(format));
}

TEST(ShapeFormat, DomReaderRules)
{
    LMShapeFormat kept = fromDom(QStringLiteral("<ShapeFormat QuickMask=\"\"/>"));
    EXPECT_EQ(kept.quickMask, 0u);
    kept.quickMask = 0x40;
    QDomDocument document;
    document.setContent(QStringLiteral("<ShapeFormat QuickMask=\"\"/>"));
    kept.parse(document.documentElement());
    EXPECT_EQ(kept.quickMask, 0x40u);
    EXPECT_EQ(fromDom(QStringLiteral("<ShapeFormat QuickMask=\"-1\"/>")).quickMask, 0xFFFFFFFFu);

    const LMShapeFormat twice
        = fromDom(QStringLiteral("<ShapeFormat><LineFormat><LineWeight "
                                 "V=\"2\"/></LineFormat><LineFormat><LineWeight V=\"7\"/></LineFormat>"
                                 "</ShapeFormat>"));
    EXPECT_EQ(twice.line.weight, 7.0f);
    EXPECT_EQ(twice.line.lineFill.fillType, LMPaint::PT_None); // no "LineFill": no line is drawn
}

TEST(ShapeFormat, LineValuesAloneInAnUndoRecord)
{
    const LMShapeFormat format = richFormat();
    UndoItemData record;
    record.mask = kUndoLine;
    format.toUndoVals(&record);
    EXPECT_EQ(record.ints.size(), 5);
    EXPECT_EQ(record.reals.size(), 4);
    EXPECT_TRUE(record.variants.isEmpty());

    LMShapeFormat target;
    target.fill.setSolidColor(LMColor(QColor(Qt::cyan)));
    const LMShapeFormat before = target;
    int i = 0, r = 0, v = 0;
    target.fromUndoVals(&record, i, r, v);
    EXPECT_FALSE(record.isDamaged());
    EXPECT_EQ(target.quickMask, format.quickMask);
    EXPECT_EQ(target.line.weight, 3.0f);
    EXPECT_EQ(target.line.rounding, 2.5f);
    EXPECT_EQ(target.line.cap, 0x00);
    EXPECT_EQ(target.line.dash.pattern, 5);
    EXPECT_EQ(target.line.beginArrow, format.line.beginArrow);
    EXPECT_EQ(target.line.endArrow, format.line.endArrow);
    EXPECT_TRUE(target.fill == before.fill);
    EXPECT_TRUE(target.line.lineFill == before.line.lineFill);
    EXPECT_TRUE(target.shadow == before.shadow);
}

TEST(ShapeFormat, EveryPartComesBackFromAnUndoRecord)
{
    const LMShapeFormat format = richFormat();
    UndoItemData record;
    record.mask = kUndoFormatMask;
    format.toUndoVals(&record);
    LMShapeFormat target;
    int i = 0, r = 0, v = 0;
    target.fromUndoVals(&record, i, r, v);
    EXPECT_FALSE(record.isDamaged());
    EXPECT_TRUE(target == format);
    EXPECT_EQ(target.handDrawn, format.handDrawn);
    EXPECT_EQ(i, record.ints.size());
    EXPECT_EQ(r, record.reals.size());
    EXPECT_EQ(v, record.variants.size());
}

// The fill and the line fill share the record's picture list; a fill
// without a picture keeps an empty slot, so that the line fill's picture
// never lands in the fill.
TEST(ShapeFormat, EachFillKeepsItsOwnPictureInUndo)
{
    LMShapeFormat format;
    format.fill.fillType = LMPaint::PT_Texture; // a picture fill still without its picture
    format.line.lineFill.fillType = LMPaint::PT_Texture;
    format.line.lineFill.texturePixmap = new QPixmap(filled(Qt::red));
    const qint64 lineKey = format.line.lineFill.texturePixmap->cacheKey();

    UndoItemData record;
    record.mask = kUndoFill | kUndoLineFill;
    format.toUndoVals(&record);
    EXPECT_EQ(record.variants.size(), 2);

    LMShapeFormat target;
    int i = 0, r = 0, v = 0;
    target.fromUndoVals(&record, i, r, v);
    EXPECT_FALSE(target.fill.activePicture());
    ASSERT_TRUE(target.line.lineFill.activePicture());
    EXPECT_EQ(target.line.lineFill.activePicture()->cacheKey(), lineKey);
}

TEST(PaintUndo, ValuesOfOneFill)
{
    LMPaint solid;
    solid.setSolidColor(LMColor(QColor(Qt::red)));
    UndoItemData record;
    solid.toUndoVals(&record);
    EXPECT_EQ(record.ints.size(), 11);
    EXPECT_EQ(record.reals.size(), 1);
    ASSERT_EQ(record.variants.size(), 1);
    EXPECT_FALSE(record.variants[0].isValid()); // the empty picture slot

    // Type none: one integer, and every other field stays.
    UndoItemData none;
    LMPaint().toUndoVals(&none);
    EXPECT_EQ(none.ints.size(), 1);
    LMPaint target = solid;
    target.focusX = 7;
    int i = 0, r = 0, v = 0;
    target.fromUndoVals(&none, i, r, v);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(target.fillType, LMPaint::PT_None);
    EXPECT_TRUE(target.stops.isEmpty());
    EXPECT_EQ(target.focusX, 7);

    // A picture comes back into the slot that is active when it is restored.
    LMPaint picture;
    picture.fillType = LMPaint::PT_Texture;
    picture.texturePixmap = new QPixmap(filled(Qt::blue));
    UndoItemData withPicture;
    picture.toUndoVals(&withPicture);
    LMPaint switched;
    switched.bkgType = BkgPicture;
    i = r = v = 0;
    switched.fromUndoVals(&withPicture, i, r, v);
    EXPECT_FALSE(switched.texturePixmap);
    ASSERT_TRUE(switched.picturePixmap);
    EXPECT_EQ(switched.picturePixmap->cacheKey(), picture.texturePixmap->cacheKey());

    // A null picture keeps whatever the slot held.
    LMPaint empty;
    empty.fillType = LMPaint::PT_Texture;
    UndoItemData emptyRecord;
    empty.toUndoVals(&emptyRecord);
    LMPaint holder = picture;
    i = r = v = 0;
    holder.fromUndoVals(&emptyRecord, i, r, v);
    ASSERT_TRUE(holder.activePicture());
    EXPECT_EQ(holder.activePicture()->cacheKey(), picture.texturePixmap->cacheKey());
}
