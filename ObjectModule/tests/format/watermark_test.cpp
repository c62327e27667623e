// The document watermark: its settings, drawing single and tiled, for PDF
// output, and its XML element with the picture kept as a media file.
#include "lmwatermark.h"

#include "lmdocument.h"
#include "lmpage.h"

#include "xmlparser.h"

#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A document with one empty page; its export area is the smallest one,
// about 400 x 272.
class WatermarkScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_page = new LMPage(&m_document);
        m_document.addPage(m_page);
        m_watermark.document = &m_document;
        m_area = m_page->exportArea(true);
    }
    void TearDown() override
    {
        LMDocument::s_relsImgMap.clear();
        LMDocument::s_relsImgRoot.clear();
    }

    // The watermark drawn on an image that shows the page from `origin`
    // (page coordinates) on.
    QImage drawn(QPointF origin, unsigned int flags = 0, QRectF area = QRectF(), bool pdf = false)
    {
        QImage image(700, 500, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.translate(-origin);
        if (pdf)
            m_watermark.paintPdf(painter, m_page);
        else
            m_watermark.draw(painter, nullptr, flags, area);
        return image;
    }

    static QRect paintedBounds(const QImage& image)
    {
        QRect bounds;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) != 0)
                    bounds |= QRect(x, y, 1, 1);
            }
        }
        return bounds;
    }

    static QPixmap red(int w, int h)
    {
        QPixmap pixmap(w, h);
        pixmap.fill(Qt::red);
        return pixmap;
    }

    LMDocument m_document;
    LMPage* m_page = nullptr;
    LMWatermark m_watermark;
    QRectF m_area;
};

QString streamed(LMWatermark& watermark)
{
    QString text;
    XmlStreamWriter writer(&text);
    watermark.saveTo(writer);
    return text;
}

QString dom(LMWatermark& watermark)
{
    QDomDocument owner;
    QDomElement holder = owner.createElement(QStringLiteral("Holder"));
    owner.appendChild(holder);
    watermark.saveTo(holder);
    return owner.toString(-1);
}

void readStream(LMWatermark& watermark, const QString& text)
{
    QXmlStreamReader reader(text);
    reader.readNextStartElement();
    watermark.parse(reader, 0);
}

void readDom(LMWatermark& watermark, const QString& text)
{
    QDomDocument document;
    ASSERT_TRUE(document.setContent(text));
    QDomElement element = document.documentElement();
    if (element.tagName() == QLatin1String("Holder"))
        element = element.firstChildElement();
    watermark.parse(element, 0);
}

} // namespace

TEST(Watermark, SettingsAndCopies)
{
    LMWatermark watermark;
    EXPECT_EQ(watermark.kind, 0u);
    EXPECT_EQ(watermark.fontName, QStringLiteral("Arial"));
    EXPECT_EQ(watermark.zoom, 100);
    EXPECT_EQ(watermark.fontSize, -1);
    EXPECT_EQ(watermark.textAlpha, 128);
    EXPECT_EQ(watermark.color, QColor(160, 160, 164));
    EXPECT_EQ(watermark.textMode, 1);
    EXPECT_EQ(watermark.pictureMode, 0);

    watermark.fontName = QStringLiteral("Serif");
    watermark.fontSize = 30;
    watermark.setTextWatermark(QStringLiteral("Draft"), true);
    EXPECT_EQ(watermark.kind, unsigned(LMWatermark::KindText));
    EXPECT_EQ(watermark.textMode, 1);
    EXPECT_EQ(watermark.fontSize, -1);
    EXPECT_EQ(watermark.color, QColor(192, 192, 192));
    EXPECT_EQ(watermark.fontName, QStringLiteral("Serif"));
    EXPECT_FALSE(watermark.isOverspreadMode());
    watermark.setTextWatermark(QStringLiteral("Draft"), false, true);
    EXPECT_EQ(watermark.textMode, 2);
    EXPECT_EQ(watermark.fontName, QStringLiteral("Arial"));
    EXPECT_TRUE(watermark.isOverspreadMode());

    LMDocument document;
    LMWatermark copy;
    copy.document = &document;
    watermark.readOnly = true;
    copy.assign(watermark);
    EXPECT_EQ(copy.text, QStringLiteral("Draft"));
    EXPECT_EQ(copy.document, &document);
    EXPECT_FALSE(copy.readOnly);

    QPixmap picture(3, 2);
    copy.setImage(picture);
    EXPECT_EQ(copy.kind, unsigned(LMWatermark::KindPicture));
    EXPECT_FALSE(copy.isOverspreadMode());
    copy.pictureMode = 3;
    EXPECT_TRUE(copy.isOverspreadMode());
}

TEST_F(WatermarkScene, NothingIsDrawnWhenItIsOff)
{
    m_watermark.setTextWatermark(QStringLiteral("Draft"), false);
    const QPointF origin = m_area.topLeft();
    EXPECT_FALSE(paintedBounds(drawn(origin)).isEmpty());
    EXPECT_TRUE(paintedBounds(drawn(origin, 0x8)).isEmpty());
    m_watermark.text.clear();
    EXPECT_TRUE(paintedBounds(drawn(origin)).isEmpty());
    m_watermark.text = QStringLiteral("Draft");
    m_watermark.document = nullptr;
    EXPECT_TRUE(paintedBounds(drawn(origin)).isEmpty());
}

TEST_F(WatermarkScene, SingleTextFillsTheExportAreaOrKeepsItsSize)
{
    m_watermark.setTextWatermark(QStringLiteral("DRAFT"), false);
    const QPointF origin = m_area.topLeft() - QPointF(10, 10);
    const QRect automatic = paintedBounds(drawn(origin));
    // Limited by the tighter dimension and centred.
    const bool fillsWidth = std::abs(automatic.width() - m_area.width()) <= 3;
    const bool fillsHeight = std::abs(automatic.height() - m_area.height()) <= 3;
    EXPECT_TRUE(fillsWidth || fillsHeight) << automatic.width() << " x " << automatic.height();
    EXPECT_NEAR(automatic.center().x(), m_area.width() / 2 + 10, 3);
    EXPECT_NEAR(automatic.center().y(), m_area.height() / 2 + 10, 3);

    m_watermark.fontSize = 30;
    const QRect fixed = paintedBounds(drawn(origin));
    EXPECT_LT(fixed.height(), 40);
    EXPECT_GT(fixed.height(), 15);
    EXPECT_NEAR(fixed.center().x(), m_area.width() / 2 + 10, 3);
}

TEST_F(WatermarkScene, PictureZoomAndTransparency)
{
    m_watermark.setImage(red(100, 50));
    m_watermark.pictureMode = 0;
    m_watermark.zoom = 5;
    drawn(m_area.topLeft());
    EXPECT_EQ(m_watermark.zoom, 10);
    m_watermark.zoom = 250;
    const QImage full = drawn(m_area.topLeft());
    EXPECT_EQ(m_watermark.zoom, 100);
    const QPoint centre = (m_area.center() - m_area.topLeft()).toPoint();
    EXPECT_EQ(qAlpha(full.pixel(centre)), 255);
    EXPECT_EQ(paintedBounds(full).size(), QSize(100, 50));

    m_watermark.pictureTransparency = 40;
    EXPECT_NEAR(qAlpha(drawn(m_area.topLeft()).pixel(centre)), 153, 2);
    m_watermark.pictureTransparency = 100;
    EXPECT_TRUE(paintedBounds(drawn(m_area.topLeft())).isEmpty());
}

TEST_F(WatermarkScene, TiledPicturesRepeatAtTheirPitch)
{
    // 200 x 100 at zoom 50: cells of 100 x 50, a pitch of 120 level and of
    // round(120 x 1.4) = 168 turned.
    m_watermark.setImage(red(200, 100));
    m_watermark.zoom = 50;
    for (const short mode : { short(2), short(3) }) {
        SCOPED_TRACE(mode);
        m_watermark.pictureMode = mode;
        const double pitch = mode == 2 ? 120 : 168;
        const QPointF origin(pitch * std::trunc(m_area.x() / pitch), pitch * std::trunc(m_area.y() / pitch));
        const QImage image = drawn(origin - QPointF(20, 20));
        auto alphaAt = [&](double x, double y) { return qAlpha(image.pixel(int(x) + 20, int(y) + 20)); };
        // The centres of the cells of the first row.
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(alphaAt(column * pitch + 50, 25), 255) << column;
        // Between the first two cells of a level row there is a gap.
        EXPECT_EQ(alphaAt(110, 25), 0);
        EXPECT_EQ(alphaAt(170, 25), mode == 2 ? 255 : 0);
    }
}

TEST_F(WatermarkScene, PdfOutputDrawsOnlyTiledWatermarks)
{
    m_watermark.setTextWatermark(QStringLiteral("Draft"), false, false);
    EXPECT_TRUE(paintedBounds(drawn(m_area.topLeft(), 0, QRectF(), true)).isEmpty());
    m_watermark.textMode = 2;
    EXPECT_FALSE(paintedBounds(drawn(m_area.topLeft(), 0, QRectF(), true)).isEmpty());
    m_watermark.setImage(red(40, 40));
    m_watermark.pictureMode = 1;
    EXPECT_TRUE(paintedBounds(drawn(m_area.topLeft(), 0, QRectF(), true)).isEmpty());
    m_watermark.pictureMode = 2;
    EXPECT_FALSE(paintedBounds(drawn(m_area.topLeft(), 0, QRectF(), true)).isEmpty());
}

// Values a damaged document can hold are drawn in bounded time.
TEST_F(WatermarkScene, HostileValuesDrawQuickly)
{
    QElapsedTimer timer;
    timer.start();
    for (const int size : { 2147483647, 100000, 1 }) {
        for (const short mode : { short(0), short(1), short(2), short(3), short(-7) }) {
            m_watermark.setTextWatermark(QStringLiteral("Draft"), false);
            m_watermark.fontSize = size;
            m_watermark.textMode = mode;
            m_watermark.textAlpha = -40;
            drawn(m_area.topLeft());
            drawn(m_area.topLeft(), 0, QRectF(-1e12, -1e12, 2e12, 2e12));
            drawn(m_area.topLeft(), 0, QRectF(), true);
            m_watermark.setImage(red(3, 2));
            m_watermark.pictureMode = mode;
            m_watermark.zoom = size;
            m_watermark.pictureTransparency = -size;
            drawn(m_area.topLeft(), 0, QRectF(-1e12, -1e12, 2e12, 2e12));
            drawn(m_area.topLeft(), 0, QRectF(), true);
        }
    }
    EXPECT_LT(timer.elapsed(), 5000);
}

TEST(WatermarkXml, TextRoundTripsAndReaderDifferences)
{
    LMWatermark watermark;
    watermark.setTextWatermark(QStringLiteral("Con\x0b"
                                              "fidential"),
        true, true);
    watermark.fontSize = 40;
    watermark.textAlpha = 90;
    watermark.color = QColor(10, 20, 30);
    watermark.readOnly = true;
    for (const QString& text : { streamed(watermark), dom(watermark) }) {
        SCOPED_TRACE(text.toStdString());
        LMWatermark back;
        if (text.startsWith(QLatin1String("<Holder")))
            readDom(back, text);
        else
            readStream(back, text);
        EXPECT_EQ(back.kind, unsigned(LMWatermark::KindText));
        EXPECT_EQ(back.text, QStringLiteral("Confidential"));
        EXPECT_EQ(back.fontSize, 40);
        EXPECT_EQ(back.textMode, 3);
        EXPECT_EQ(back.textAlpha, 90);
        EXPECT_EQ(back.color, QColor(10, 20, 30));
        EXPECT_TRUE(back.readOnly);
    }
    EXPECT_TRUE(dom(watermark).contains(QStringLiteral("Color=\"#0a141e\"")));

    const QString noFont = QStringLiteral("<Watermark Type=\"Text\" Text=\"x\"/>");
    LMWatermark byDom;
    readDom(byDom, noFont);
    EXPECT_TRUE(byDom.fontName.isEmpty());
    LMWatermark byStream;
    readStream(byStream, noFont);
    EXPECT_EQ(byStream.fontName, QStringLiteral("Arial"));

    LMWatermark none = watermark;
    none.kind = 0;
    EXPECT_TRUE(dom(none).contains(QStringLiteral("Type=\"None\"")));
    LMWatermark unknown;
    unknown.setTextWatermark(QStringLiteral("kept"), false);
    readStream(unknown, QStringLiteral("<Watermark Type=\"Video\" WMReadOnly=\"1\"/>"));
    EXPECT_EQ(unknown.kind, unsigned(LMWatermark::KindText));
    EXPECT_TRUE(unknown.readOnly);
    EXPECT_FALSE(LMWatermark().parse(QDomElement(), 0));
}

TEST(WatermarkXml, PicturesAreMediaFilesOfTheDocument)
{
    QTemporaryDir folder;
    const QString media = folder.path() + QStringLiteral("/media/");
    ASSERT_TRUE(QDir().mkpath(media));
    LMDocument document;
    document.m_mediaFolder = media;
    document.m_relsCounter = 1;
    QDomDocument rels;
    document.m_relsElement = rels.createElement(QStringLiteral("Relationships"));
    rels.appendChild(document.m_relsElement);

    LMWatermark watermark;
    watermark.document = &document;
    QPixmap picture(30, 20);
    picture.fill(Qt::darkGreen);
    watermark.setImage(picture);
    watermark.zoom = 60;
    watermark.pictureMode = 3;
    const QString first = dom(watermark);
    const QString second = streamed(watermark);
    EXPECT_TRUE(first.contains(QStringLiteral("Res=\"rId1\"")));
    EXPECT_TRUE(second.contains(QStringLiteral("Res=\"rId2\"")));
    EXPECT_EQ(QDir(media).entryList(QDir::Files), QStringList { QStringLiteral("image1.png") });
    EXPECT_EQ(rels.documentElement().elementsByTagName(QStringLiteral("Relationship")).size(), 2);

    // Read back from the media of the loaded document.
    LMDocument::s_relsImgRoot = folder.path();
    LMDocument::s_relsImgMap.insert(QStringLiteral("rId2"), media + QStringLiteral("image1.png"));
    LMWatermark back;
    readStream(back, second);
    LMDocument::s_relsImgMap.clear();
    LMDocument::s_relsImgRoot.clear();
    EXPECT_EQ(back.kind, unsigned(LMWatermark::KindPicture));
    EXPECT_EQ(back.zoom, 60);
    EXPECT_EQ(back.pictureMode, 3);
    EXPECT_EQ(back.picture.size(), QSize(30, 20));

    // Outside a save the picture is not written.
    LMDocument idle;
    watermark.document = &idle;
    EXPECT_FALSE(dom(watermark).contains(QStringLiteral("Res=")));
}
