// Shape drawing, probed at chosen pixels: fills, default lines, shadows,
// the hand-drawn fill and its picture key.
#include "drawtesting.h"

#include "lmboundary.h"
#include "lmcallout.h"
#include "lmshape.h"
#include "lmtsshape.h"
#include "themegeometry.h"
#include "undoitemdata.h"

#include "lmpathseglist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using drawtest::RecordingItem;
using drawtest::Scene;

namespace {
// A shape of `type` with a 100 x 50 rectangle outline centred at (100, 80):
// it covers 50 .. 150 by 55 .. 105.
// A 100 x 50 rectangle centred at (100, 80), filled red, without outline.
void makeRedBox(LMShape* shape)
{
    shape->setWidth(100);
    shape->setHeight(50);
    shape->setLocPin(QPointF(100, 80));
    shape->updateTransform();
    shape->appendGeometry(drawtest::rectangleGeometry(100, 50));
    shape->updateOutline(false);
    shape->m_format.fill.setSolidColor(LMColor(QColor(255, 0, 0)));
    shape->m_format.line.lineFill.clear();
}

LMShape* addBox(LMPage* page, unsigned int type = kTypeMainTopic)
{
    LMShape* shape = page->createObjectByType(type, -1, true)->objToShape();
    page->addShape(shape);
    makeRedBox(shape);
    shape->m_format.shadow.m_mode = 0;
    if (shape->text())
        shape->text()->setHtml(QString());
    return shape;
}

QImage render(LMPage* page, LMShape* shape, unsigned int flags = 0)
{
    page->updateDZMat(0);
    QImage image = drawtest::canvas(240, 200);
    QPainter painter(&image);
    shape->draw(painter, flags);
    return image;
}

// The share of painted pixels of a device rectangle.
double coverage(const QImage& image, const QRect& area)
{
    return double(drawtest::paintedPixels(image, area)) / (area.width() * area.height());
}
} // namespace

TEST(ShapeDraw, ShapeWithoutGeometryDrawsNothingAtAll)
{
    Scene scene;
    QVector<unsigned int> log;
    LMShape* shape = addBox(scene.page());
    RecordingItem* child = new RecordingItem(kTypeMark, &log);
    drawtest::adopt(scene.page(), shape, child);
    QImage image = render(scene.page(), shape);
    EXPECT_EQ(drawtest::pixel(image, 100, 80).rgb(), QColor(255, 0, 0).rgb());
    EXPECT_EQ(log.size(), 1);

    log.clear();
    shape->clearGeoms();
    image = render(scene.page(), shape);
    EXPECT_EQ(drawtest::pixel(image, 100, 80).alpha(), 0);
    EXPECT_TRUE(log.isEmpty());

    shape->appendGeometry(nullptr);
    image = render(scene.page(), shape);
    EXPECT_TRUE(log.isEmpty());
}

TEST(ShapeDraw, HandDrawnFillIsPlainAtAQuarterZoom)
{
    Scene scene;
    LMShape* shape = addBox(scene.page());
    shape->m_format.handDrawn.m_style = 1;
    shape->m_format.handDrawn.m_gap = 12;
    shape->m_format.handDrawn.m_width = 1;
    shape->m_format.handDrawn.m_angle = 45;
    shape->getHandDrawnPathRealTime();
    ASSERT_FALSE(shape->handDrawnPath().isEmpty());

    auto fraction = [&](double zoom) {
        scene.page()->m_zoom = zoom;
        QImage image = render(scene.page(), shape);
        const QRect box(int(std::ceil(50 * zoom)) + 1, int(std::ceil(55 * zoom)) + 1, int(100 * zoom) - 3,
            int(50 * zoom) - 3);
        return coverage(image, box);
    };
    EXPECT_GT(fraction(0.25), 0.99); // plain
    EXPECT_LT(fraction(0.26), 0.9); // strokes of the hatch
    EXPECT_LT(fraction(1), 0.9);

    // Drawn plainly on request.
    scene.page()->m_zoom = 1;
    QImage plain = render(scene.page(), shape, kDrawHandDrawnPlain);
    EXPECT_GT(coverage(plain, QRect(52, 57, 96, 46)), 0.99);
}

// An outline too large for a picture size (restored from a damaged undo
// record) fills the hand-drawn shape plainly instead of sizing a picture out
// of the int range.
TEST(ShapeDraw, HandDrawnOutlineBeyondAnyPictureSizeIsFilledPlainly)
{
    for (double side : { 3e9, 1e308, std::numeric_limits<double>::infinity() }) {
        SCOPED_TRACE(side);
        Scene scene;
        LMShape* shape = addBox(scene.page());
        shape->m_format.handDrawn.m_style = 1;
        shape->m_format.handDrawn.m_gap = 12;
        shape->m_format.handDrawn.m_width = 1;
        shape->m_format.handDrawn.m_angle = 45;
        shape->getHandDrawnPathRealTime();
        render(scene.page(), shape);
        UndoItemData record;
        record.mask = kUndoGeometry;
        shape->getUndoVals(&record);
        ASSERT_GE(record.reals.size(), 9); // angle, size, pin, then the outline
        record.reals[7] = side; // the outline's width
        ASSERT_TRUE(shape->setUndoVals2(&record));
        render(scene.page(), shape);
    }
}

TEST(ShapeDraw, HandDrawnPictureKey)
{
    Scene scene;
    LMShape* a = addBox(scene.page());
    LMShape* b = addBox(scene.page());
    for (LMShape* s : { a, b }) {
        s->m_format.handDrawn.m_style = 2;
        s->m_format.handDrawn.m_gap = 6;
        s->m_format.fill.setGradient(LMPaint::PT_Linear,
            { qMakePair(0.0f, LMColor(QColor(Qt::red))), qMakePair(1.0f, LMColor(QColor(Qt::blue))) }, 30, 0);
    }
    scene.page()->updateDZMat(0);
    const unsigned int key = a->getHandDrawnHash(a->m_format);
    EXPECT_NE(key, 0u);
    EXPECT_EQ(key, b->getHandDrawnHash(b->m_format));

    LMShapeFormat moved = a->m_format;
    moved.fill.stops[1].first = 0.6f;
    EXPECT_EQ(a->getHandDrawnHash(moved), key);
    LMShapeFormat faded = a->m_format;
    QColor blue = faded.fill.stops[1].second.color();
    blue.setAlpha(100);
    faded.fill.stops[1].second.setColor(blue);
    EXPECT_NE(a->getHandDrawnHash(faded), key);
    scene.page()->m_zoom = 2;
    scene.page()->updateDZMat(0);
    EXPECT_NE(a->getHandDrawnHash(a->m_format), key);

    LMShapeFormat none = a->m_format;
    none.handDrawn.m_style = 0;
    EXPECT_EQ(a->getHandDrawnHash(none), 0u);
    LMShape* callout = addBox(scene.page(), kTypeCallout);
    callout->m_format.handDrawn.m_style = 1;
    EXPECT_EQ(callout->getHandDrawnHash(callout->m_format), 0u);
}

TEST(ShapeDraw, TopicInsertedDuringTheAnimationIsFilledLikeThePage)
{
    struct Case
    {
        int pageFill;
        int fitTo;
        QColor expected;
    };
    const Case cases[] = {
        { LMPaint::PT_None, 0, QColor(255, 255, 255) },
        { LMPaint::PT_Solid, 0, QColor(0, 128, 0) },
        { LMPaint::PT_Solid, 1, QColor(0, 0, 0, 0) },
        { LMPaint::PT_Linear, 0, QColor(0, 0, 0, 0) },
    };
    for (const Case& c : cases) {
        Scene scene;
        LMPaint& fill = scene.page()->m_format.fill;
        if (c.pageFill == LMPaint::PT_Solid)
            fill.setSolidColor(LMColor(QColor(0, 128, 0)));
        else if (c.pageFill == LMPaint::PT_Linear)
            fill.setGradient(LMPaint::PT_Linear,
                { qMakePair(0.0f, LMColor(QColor(Qt::red))), qMakePair(1.0f, LMColor(QColor(Qt::blue))) }, 0,
                0);
        fill.fitTo = c.fitTo;
        LMShape* topic = addBox(scene.page());
        topic->m_format.fill.clear();
        topic->addOpeFlag(kOpeAnimInserted, false);
        const QImage image = render(scene.page(), topic);
        EXPECT_EQ(drawtest::pixel(image, 100, 80).rgba(), c.expected.rgba()) << c.pageFill << " " << c.fitTo;
    }
}

TEST(ShapeDraw, TablesAndFishbonesGetAGreyLine)
{
    struct Case
    {
        unsigned int layout;
        int probeY; // a pixel of the top line
        bool lined;
    };
    const Case cases[] = {
        { 43, 55, true }, // 1.5 points: 2 pixels
        { 39, 55, true },
        { 23, 55, true }, // 0.75 points: 1 pixel
        { 8, 55, false },
    };
    for (const Case& c : cases) {
        Scene scene;
        LMShape* shape = addBox(scene.page());
        shape->m_format.fill.clear();
        shape->objToTSShape()->m_layout = c.layout;
        const QImage image = render(scene.page(), shape);
        // A one-pixel line lands on one of the two rows at the edge.
        const QColor above = drawtest::pixel(image, 100, c.probeY - 1);
        const QColor line = drawtest::pixel(image, 100, c.probeY);
        const QColor grey(126, 126, 126);
        if (c.lined)
            EXPECT_TRUE(line.rgba() == grey.rgba() || above.rgba() == grey.rgba()) << c.layout;
        else
            EXPECT_TRUE(line.alpha() == 0 && above.alpha() == 0) << c.layout;
    }
}

TEST(ShapeDraw, OuterShadowBeforeTheFillUnlessSwitchedOff)
{
    Scene scene;
    LMShape* shape = addBox(scene.page());
    shape->m_format.shadow.m_mode = 1;
    shape->m_format.shadow.m_blur = 0;
    shape->m_format.shadow.m_offset = QPointF(20, 20);
    shape->m_format.shadow.m_color = LMColor(QColor(0, 0, 255));
    QImage image = render(scene.page(), shape);
    EXPECT_EQ(drawtest::pixel(image, 160, 115).rgb(), QColor(0, 0, 255).rgb()); // shadow beside the box
    EXPECT_EQ(drawtest::pixel(image, 140, 100).rgb(), QColor(255, 0, 0).rgb()); // the fill on top

    image = render(scene.page(), shape, kDrawNoShadow);
    EXPECT_EQ(drawtest::pixel(image, 160, 115).alpha(), 0);

    // Without a fill the shadow is cast by the outline.
    shape->m_format.fill.clear();
    shape->m_format.line.lineFill.setSolidColor(LMColor(QColor(Qt::black)));
    shape->m_format.line.weight = 4;
    image = render(scene.page(), shape);
    EXPECT_EQ(drawtest::pixel(image, 170, 100).rgb(), QColor(0, 0, 255).rgb()); // right edge moved by 20
    EXPECT_EQ(drawtest::pixel(image, 100, 80).alpha(), 0);
}

TEST(ShapeDraw, InnerShadowAfterTheFill)
{
    Scene scene;
    LMShape* shape = addBox(scene.page());
    shape->m_format.shadow.m_mode = 2;
    shape->m_format.shadow.m_blur = 0;
    shape->m_format.shadow.m_offset = QPointF(10, 10);
    shape->m_format.shadow.m_color = LMColor(QColor(0, 0, 255));
    const QImage image = render(scene.page(), shape);
    EXPECT_EQ(drawtest::pixel(image, 55, 80).rgb(), QColor(0, 0, 255).rgb()); // the crescent inside
    EXPECT_EQ(drawtest::pixel(image, 100, 80).rgb(), QColor(255, 0, 0).rgb());
    EXPECT_EQ(drawtest::pixel(image, 155, 80).alpha(), 0); // nothing outside
}

// A damaged file's blur ("Blur" 4294967296 points and worse) is beyond
// what a blur radius holds; every kind of shadow still draws, the box on top.
TEST(ShapeDraw, ShadowBlurBeyondTheRadiusRangeStillDraws)
{
    struct Case
    {
        int mode;
        bool filled;
        double blur;
    } cases[] = {
        { 1, true, 5.7e9 }, // the fill's outer shadow
        { 1, false, std::numeric_limits<double>::infinity() }, // the line's
        { 2, true, 1e308 }, // the inner shadow
        { 1, true, std::numeric_limits<double>::quiet_NaN() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " filled " << c.filled << " blur " << c.blur);
        Scene scene;
        LMShape* shape = addBox(scene.page());
        shape->m_format.shadow.m_mode = c.mode;
        shape->m_format.shadow.m_blur = c.blur;
        shape->m_format.shadow.m_offset = QPointF(10, 10);
        shape->m_format.shadow.m_color = LMColor(QColor(0, 0, 255));
        if (!c.filled) {
            shape->m_format.fill.clear();
            shape->m_format.line.lineFill.setSolidColor(LMColor(QColor(Qt::black)));
        }
        const QImage image = render(scene.page(), shape);
        if (c.filled) {
            EXPECT_EQ(drawtest::pixel(image, 100, 80).rgb(), QColor(255, 0, 0).rgb());
        }
    }
}

TEST(ShapeDraw, SummaryIsFilledWithItsLinePaint)
{
    Scene scene;
    LMShape* summary = addBox(scene.page(), kTypeSummary);
    summary->m_format.fill.clear();
    summary->m_format.line.lineFill.setSolidColor(LMColor(QColor(0, 0, 200)));
    QImage image = render(scene.page(), summary);
    EXPECT_EQ(drawtest::pixel(image, 100, 80).rgb(), QColor(0, 0, 200).rgb());

    QImage simplified = drawtest::canvas(240, 200);
    {
        QPainter painter(&simplified);
        summary->drawSimplified(painter);
    }
    EXPECT_EQ(drawtest::pixel(simplified, 100, 80).rgb(), QColor(0, 0, 200).rgb());
}

TEST(ShapeDraw, SimplifiedDrawingShowsFillAndOutlineOnly)
{
    Scene scene;
    LMShape* shape = addBox(scene.page());
    shape->m_format.shadow.m_mode = 1;
    shape->m_format.shadow.m_blur = 0;
    shape->m_format.shadow.m_offset = QPointF(20, 20);
    shape->m_format.shadow.m_color = LMColor(QColor(0, 0, 255));
    scene.page()->updateDZMat(0);
    QImage image = drawtest::canvas(240, 200);
    {
        QPainter painter(&image);
        shape->drawSimplified(painter);
    }
    EXPECT_EQ(drawtest::pixel(image, 100, 80).rgb(), QColor(255, 0, 0).rgb());
    EXPECT_EQ(drawtest::pixel(image, 160, 115).alpha(), 0);
}

TEST(ShapeDraw, TranslucentWhileAnOperationPreviewsTheItem)
{
    Scene scene;
    LMShape* shape = addBox(scene.page());
    shape->setTempTrans(true, false);
    const QImage image = render(scene.page(), shape);
    EXPECT_EQ(drawtest::pixel(image, 100, 80).alpha(), 80);
}

namespace {
// A shape whose appearance preview lays it out anew, as a topic's does: the
// drawing must leave no trace of it on the shape.
class RelayingPreviewShape : public LMShape
{
public:
    RelayingPreviewShape()
        : LMShape(kTypeShape)
    {
    }
    bool previewShapeStyle(unsigned int style, ThemeGeometry& geometry) override
    {
        geometry.m_segLists.append(drawtest::rectangleGeometry(60, 30));
        m_width.m_value = 60;
        m_height.m_value = 30;
        m_shapeStyle = style;
        m_pinX.m_value += 7;
        m_outline = QRectF(1, 2, 3, 4);
        return true;
    }
};

QImage renderSmooth(LMPage* page, LMShape* shape)
{
    page->updateDZMat(0);
    QImage image = drawtest::canvas(240, 200);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    shape->draw(painter, 0);
    return image;
}
} // namespace

TEST(ShapeDraw, PreviewedAppearanceLeavesTheShapeAsItWas)
{
    Scene scene;
    scene.view().m_activePage = scene.page();
    RelayingPreviewShape* shape = new RelayingPreviewShape();
    drawtest::adopt(scene.page(), nullptr, shape);
    makeRedBox(shape);
    shape->m_shapeStyle = 3;
    const QRectF outline = shape->m_outline;

    scene.view().setPreview(50, 9);
    shape->m_opeFlags |= kOpeFormatPreview;
    const QImage image = render(scene.page(), shape);
    // The previewed 60 x 30 outline was filled, not the shape's own 100 x 50.
    EXPECT_EQ(drawtest::pixel(image, 70, 65).rgb(), QColor(255, 0, 0).rgb());
    EXPECT_EQ(drawtest::pixel(image, 130, 95).alpha(), 0);
    EXPECT_DOUBLE_EQ(shape->width(), 100);
    EXPECT_DOUBLE_EQ(shape->height(), 50);
    EXPECT_DOUBLE_EQ(shape->m_pinX.m_value, 100);
    EXPECT_DOUBLE_EQ(shape->m_pinY.m_value, 80);
    EXPECT_EQ(shape->m_shapeStyle, 3u);
    EXPECT_EQ(shape->m_outline, outline);
    scene.view().setPreview(0, 0);
}

TEST(ShapeDraw, SeparateLinePathOfATopicSnapsToWholePixelsInEveryLayout)
{
    // A fishbone topic keeps its fill path where it is, so a line drawn
    // through the fill path moves with a fractional position; a line built
    // from its own geometries is snapped like every other topic's.
    for (const bool separateLine : { false, true }) {
        QImage images[2];
        const double offsets[2] = { 0, 0.3 };
        for (int i = 0; i < 2; ++i) {
            Scene scene;
            LMShape* shape = addBox(scene.page());
            shape->objToTSShape()->m_layout = 23;
            shape->m_format.fill.clear();
            shape->m_format.line.lineFill.setSolidColor(LMColor(QColor(0, 0, 255)));
            shape->m_format.line.weight = 1;
            shape->geometryAt(0)->m_noFill = separateLine;
            shape->setLocPin(QPointF(100 + offsets[i], 80 + offsets[i]));
            shape->updateTransform();
            shape->updateOutline(false);
            images[i] = renderSmooth(scene.page(), shape);
        }
        if (separateLine)
            EXPECT_EQ(images[0], images[1]);
        else
            EXPECT_NE(images[0], images[1]);
    }
}
