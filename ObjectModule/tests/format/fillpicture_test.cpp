// Picture fills: bounded decoding of picture files and embedded pictures,
// how pictures fit their boxes, and how they travel in XML: inside the
// element, or as media files of the document being saved.
#include "lmdocument.h"
#include "lmimage.h"
#include "lmpaint.h"

#include "xmlparser.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendBigEndian(QByteArray& out, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
}

// The start of a PNG file whose header declares width x height pixels; the
// picture data never follows.
QByteArray pngHeader(quint32 width, quint32 height)
{
    QByteArray out = QByteArray::fromHex("89504e470d0a1a0a");
    QByteArray chunk("IHDR");
    appendBigEndian(chunk, width);
    appendBigEndian(chunk, height);
    chunk.append(char(8)).append(char(6)).append(char(0)).append(char(0)).append(char(0));
    appendBigEndian(out, 13);
    out.append(chunk);
    appendBigEndian(out, crc32(chunk));
    return out;
}

// Four quadrants: red top left, blue elsewhere.
QPixmap quadrants(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QPainter painter(&image);
    painter.fillRect(0, 0, size / 2, size / 2, Qt::red);
    painter.end();
    return QPixmap::fromImage(image);
}

QImage painted(
    const LMPaint& paint, const QRectF& rect, QTransform* transform, QSize canvasSize = QSize(100, 100))
{
    QImage image(canvasSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QPainterPath path;
    path.addRect(QRectF(QPointF(0, 0), QSizeF(canvasSize)));
    paint.fillPath(path, painter, rect, transform, 0);
    return image;
}

QColor at(const QImage& image, int x, int y)
{
    return QColor::fromRgba(image.pixel(x, y));
}

LMPaint pictureFill(const QPixmap& picture, int fit)
{
    LMPaint paint;
    paint.fillType = LMPaint::PT_Texture;
    paint.bkgType = fit ? BkgPicture : BkgTexture;
    paint.fitTo = fit;
    (fit ? paint.picturePixmap : paint.texturePixmap) = new QPixmap(picture);
    return paint;
}

QString domText(const LMPaint& paint, LMDocument* document)
{
    QDomDocument owner;
    QDomElement holder = owner.createElement(QStringLiteral("Holder"));
    owner.appendChild(holder);
    paint.saveTo(holder, QStringLiteral("FillFormat"), document);
    return owner.toString(-1);
}

QString streamText(const LMPaint& paint, LMDocument* document)
{
    QString text;
    XmlStreamWriter writer(&text);
    paint.saveTo(writer, QStringLiteral("FillFormat"), document);
    return text;
}

LMPaint readDom(const QString& text)
{
    QDomDocument document;
    document.setContent(text);
    QDomElement element = document.documentElement();
    if (element.tagName() == QLatin1String("Holder"))
        element = element.firstChildElement();
    LMPaint paint;
    paint.parse(element);
    return paint;
}

LMPaint readStream(const QString& text)
{
    QXmlStreamReader reader(text);
    reader.readNextStartElement();
    if (reader.name() == QLatin1String("Holder"))
        reader.readNextStartElement();
    LMPaint paint;
    paint.parse(reader);
    return paint;
}

QImage imageOf(const LMPaint& paint)
{
    const QPixmap* picture = paint.activePicture();
    return picture ? picture->toImage().convertToFormat(QImage::Format_ARGB32) : QImage();
}

// The pictures of a loaded document are process-wide; each test leaves
// them as it found them.
class LoadedDocumentPictures : public ::testing::Test
{
protected:
    void TearDown() override
    {
        LMDocument::s_relsImgMap.clear();
        LMDocument::s_relsImgRoot.clear();
    }
};

} // namespace

TEST(PictureFile, AHugeDeclaredSizeIsRefusedBeforeDecoding)
{
    QElapsedTimer timer;
    timer.start();
    const QByteArray header = pngHeader(100000, 100000);
    EXPECT_TRUE(LMImage::loadPixmapFromData(header, 10000000, 1.0).isNull());
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("huge.png"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(header);
    out.close();
    EXPECT_TRUE(LMImage::loadPixmapFromFile(file, 10000000, 1.0).isNull());
    // A believable header whose data is missing gives no picture either.
    EXPECT_TRUE(LMImage::loadPixmapFromData(pngHeader(64, 64), 10000000, 1.0).isNull());
    EXPECT_LT(timer.elapsed(), 3000);
}

TEST(PictureFile, LargePicturesAreReadWithinTheBudget)
{
    QTemporaryDir folder;
    QImage wide(2000, 1000, QImage::Format_RGB32);
    wide.fill(Qt::green);
    // A PNG under a name that says JPEG is read by its content.
    const QString file = folder.filePath(QStringLiteral("wide.jpg"));
    ASSERT_TRUE(wide.save(file, "PNG"));
    const QPixmap reduced = LMImage::loadPixmapFromFile(file, 200000, 1.0);
    EXPECT_EQ(reduced.size(), QSize(632, 316));
    EXPECT_EQ(LMImage::loadPixmapFromFile(file, 50000, 2.0).size(), QSize(632, 316));
    EXPECT_EQ(LMImage::loadPixmapFromFile(file, 10000000, 1.0).size(), QSize(2000, 1000));

    EXPECT_TRUE(
        LMImage::loadPixmapFromFile(folder.filePath(QStringLiteral("missing.png")), 100, 1.0).isNull());
    EXPECT_TRUE(LMImage::loadPixmapFromFile(folder.path(), 100, 1.0).isNull());
    EXPECT_FALSE(LMImage::savePixmapToFile(QPixmap(), folder.filePath(QStringLiteral("null.png"))));
    EXPECT_TRUE(LMImage::savePixmapToFile(reduced, folder.filePath(QStringLiteral("out.png"))));
    EXPECT_EQ(QImage(folder.filePath(QStringLiteral("out.png"))).size(), QSize(632, 316));
}

TEST(PictureFit, PicturesFitTheirBoxOrKeepTheirSize)
{
    // A large picture fitted to a 100 x 100 box is scaled down to it.
    LMPaint large = pictureFill(quadrants(400), FitToView);
    QImage image = painted(large, QRectF(0, 0, 100, 100), nullptr);
    EXPECT_EQ(at(image, 25, 25), QColor(Qt::red));
    EXPECT_EQ(at(image, 75, 75), QColor(Qt::blue));
    EXPECT_EQ(at(image, 75, 25), QColor(Qt::blue));

    // A small picture fitted to the box covers it once instead of tiling.
    LMPaint small = pictureFill(quadrants(20), FitToView);
    image = painted(small, QRectF(0, 0, 100, 100), nullptr);
    EXPECT_EQ(at(image, 25, 25), QColor(Qt::red));
    EXPECT_EQ(at(image, 52, 2), QColor(Qt::blue));
    EXPECT_EQ(at(image, 75, 75), QColor(Qt::blue));

    // Without fitting the picture keeps its size and tiles from the origin.
    LMPaint kept = pictureFill(quadrants(400), FitToNone);
    image = painted(kept, QRectF(0, 0, 100, 100), nullptr);
    EXPECT_EQ(at(image, 75, 75), QColor(Qt::red));

    // Under a transform the picture is made at the transform's scale.
    LMPaint scaled = pictureFill(quadrants(10), FitToNone);
    QTransform twice = QTransform::fromScale(2, 2);
    image = painted(scaled, QRectF(0, 0, 20, 20), &twice, QSize(40, 40));
    EXPECT_EQ(at(image, 5, 5), QColor(Qt::red));
    EXPECT_EQ(at(image, 15, 15), QColor(Qt::blue));
    EXPECT_EQ(at(image, 25, 5), QColor(Qt::red)); // the next tile
}

TEST(PictureFit, AHugeTextureUnderZoomStaysWithinItsBudget)
{
    // 1500 x 1500 at a zoom of 4 would be 36 megapixels; the brush scales a
    // smaller texture instead, and the picture still shows at its place.
    LMPaint paint = pictureFill(quadrants(1500), FitToNone);
    QTransform zoom = QTransform::fromScale(4, 4);
    const QImage image = painted(paint, QRectF(0, 0, 1500, 1500), &zoom, QSize(64, 64));
    EXPECT_EQ(at(image, 10, 10), QColor(Qt::red));
}

TEST(FillXml, PicturesTravelInsideTheElementOutsideASave)
{
    LMDocument document;
    LMPaint paint = pictureFill(quadrants(16), FitToNone);
    paint.opacity = 200;
    paint.patternIndex = 3;

    // Without a document no picture is written.
    EXPECT_FALSE(domText(paint, nullptr).contains(QStringLiteral("<Data")));
    EXPECT_FALSE(streamText(paint, nullptr).contains(QStringLiteral("Data=")));

    const QImage original = imageOf(paint);
    const QString dom = domText(paint, &document);
    const QString stream = streamText(paint, &document);
    EXPECT_TRUE(dom.contains(QStringLiteral("<Data>"))) << dom.toStdString();
    EXPECT_TRUE(stream.contains(QStringLiteral("Data=\""))) << stream.toStdString();
    for (const LMPaint& back : { readDom(dom), readStream(stream) }) {
        EXPECT_EQ(back.fillType, LMPaint::PT_Texture);
        EXPECT_EQ(back.opacity, 200);
        EXPECT_EQ(back.patternIndex, 3);
        EXPECT_EQ(imageOf(back), original);
    }
}

TEST(FillXml, APictureWrittenTwiceInOneSaveIsOneFileWithTwoIds)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("media")));
    LMDocument document;
    document.m_mediaFolder = folder.path() + QStringLiteral("/media/");
    document.m_relsCounter = 1;
    QDomDocument rels;
    document.m_relsElement = rels.createElement(QStringLiteral("Relationships"));
    rels.appendChild(document.m_relsElement);

    const LMPaint paint = pictureFill(quadrants(16), FitToView);
    const QString first = domText(paint, &document);
    const QString second = streamText(paint, &document);
    EXPECT_TRUE(first.contains(QStringLiteral("<Data Res=\"rId1\"/>"))) << first.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("<Data Res=\"rId2\"/>"))) << second.toStdString();
    EXPECT_FALSE(second.contains(QStringLiteral("Data=\""))); // no copy inside the element
    EXPECT_EQ(document.m_relsCounter, 3);
    EXPECT_EQ(
        QDir(document.m_mediaFolder).entryList(QDir::Files), QStringList { QStringLiteral("image1.png") });
    const QDomNodeList entries = rels.documentElement().elementsByTagName(QStringLiteral("Relationship"));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0).toElement().attribute(QStringLiteral("Id")), QStringLiteral("rId1"));
    EXPECT_EQ(entries.at(1).toElement().attribute(QStringLiteral("Id")), QStringLiteral("rId2"));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(entries.at(i).toElement().attribute(QStringLiteral("Target")),
            QStringLiteral("../media/image1.png"));
}

TEST_F(LoadedDocumentPictures, ResolvedFromTheDocumentsOwnMediaOnly)
{
    QTemporaryDir folder;
    const QString root = folder.filePath(QStringLiteral("unpacked"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/media")));
    ASSERT_TRUE(quadrants(8).save(root + QStringLiteral("/media/image1.png")));
    const QString outside = folder.filePath(QStringLiteral("outside.png"));
    ASSERT_TRUE(quadrants(12).save(outside));
    ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("/media/link.png")));

    LMDocument::s_relsImgRoot = root;
    LMDocument::s_relsImgMap.insert(QStringLiteral("rId1"), root + QStringLiteral("/media/image1.png"));
    LMDocument::s_relsImgMap.insert(
        QStringLiteral("rId2"), root + QStringLiteral("/media/../../outside.png"));
    LMDocument::s_relsImgMap.insert(QStringLiteral("rId3"), root + QStringLiteral("/media/link.png"));
    LMDocument::s_relsImgMap.insert(QStringLiteral("rId4"), outside);

    const QString element
        = QStringLiteral("<FillFormat Type=\"Texture\" FitToFixed=\"1\"><Data Res=\"%1\"/></FillFormat>");
    const LMPaint own = readDom(element.arg(QStringLiteral("rId1")));
    ASSERT_TRUE(own.activePicture());
    EXPECT_EQ(own.activePicture()->size(), QSize(8, 8));
    EXPECT_EQ(own.bkgType, BkgPicture);
    EXPECT_EQ(readStream(element.arg(QStringLiteral("rId1"))).activePicture()->size(), QSize(8, 8));
    for (const char* id : { "rId2", "rId3", "rId4", "rId9" }) {
        EXPECT_FALSE(readDom(element.arg(QLatin1String(id))).activePicture()) << id;
        EXPECT_FALSE(readStream(element.arg(QLatin1String(id))).activePicture()) << id;
    }
}

TEST(FillXml, AFileNamedByTheDocumentIsNeverOpened)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("private.png"));
    ASSERT_TRUE(quadrants(8).save(file));
    const QString element
        = QStringLiteral("<FillFormat Type=\"Texture\" Data=\"%1\"/>").arg(file.toHtmlEscaped());
    for (const LMPaint& paint : { readDom(element), readStream(element) }) {
        EXPECT_EQ(paint.fillType, LMPaint::PT_Texture);
        EXPECT_FALSE(paint.activePicture());
    }

    // An embedded picture that declares an absurd size gives no picture.
    const QString huge = QString::fromLatin1(pngHeader(200000, 200000).toBase64());
    EXPECT_FALSE(
        readStream(QStringLiteral("<FillFormat Type=\"Texture\" Data=\"%1\"/>").arg(huge)).activePicture());
    EXPECT_FALSE(
        readDom(QStringLiteral("<FillFormat Type=\"Texture\"><Data>%1</Data></FillFormat>").arg(huge))
            .activePicture());
}
