// Object pictures: the area, the fitted size, the pixel budgets and the
// flags handed to the drawing.
#include "drawtesting.h"

#include "lmfloat.h"
#include "lmmultisel.h"
#include "lmshape.h"
#include "lmtsshape.h"

#include "lmpathseglist.h"

#include <gtest/gtest.h>

using drawtest::Scene;

namespace {
// A shape that remembers the flags of its last draw.
class FlagShape : public LMShape
{
public:
    FlagShape()
        : LMShape(kTypeShape)
    {
    }
    void draw(QPainter& painter, unsigned int flags) override
    {
        lastFlags = flags;
        LMShape::draw(painter, flags);
    }
    unsigned int lastFlags = 0;
};

// A red box whose extent (its outline grown by its line width of 1) is
// w x h, centred at (x, y).
FlagShape* addBox(LMPage* page, double x, double y, double w, double h)
{
    FlagShape* shape = new FlagShape();
    drawtest::adopt(page, nullptr, shape);
    shape->setWidth(w - 2);
    shape->setHeight(h - 2);
    shape->setLocPin(QPointF(x, y));
    shape->updateTransform();
    shape->appendGeometry(drawtest::rectangleGeometry(w - 2, h - 2));
    shape->updateOutline(false);
    shape->m_format.fill.setSolidColor(LMColor(QColor(255, 0, 0)));
    shape->m_format.line.lineFill.clear();
    shape->m_format.line.weight = 1;
    return shape;
}

LMTSShape* addTopic(LMPage* page, LMTSShape* parent, double x, double y)
{
    LMTSShape* topic
        = page->createObjectByType(parent ? kTypeMainTopic : kTypeMainIdea, -1, true)->objToTSShape();
    page->addShape(topic);
    if (parent)
        parent->addSubShape(topic, -1, true);
    topic->setWidth(40);
    topic->setHeight(20);
    topic->setLocPin(QPointF(x, y));
    topic->updateTransform();
    topic->appendGeometry(drawtest::rectangleGeometry(40, 20));
    topic->updateOutline(false);
    topic->m_format.fill.setSolidColor(LMColor(QColor(0, 0, 255)));
    topic->m_format.line.lineFill.clear();
    topic->m_text->setHtml(QString());
    return topic;
}
} // namespace

TEST(ObjectImage, ItemFittedWithAMargin)
{
    Scene scene;
    FlagShape* item = addBox(scene.page(), 300, 200, 200, 100);
    ASSERT_EQ(item->getOutline2(15).size(), QSizeF(200, 100));
    const QPixmap pixmap = item->toBitmap(QColor(Qt::white), QSizeF(210, 110), 0x50, 10, false);
    ASSERT_EQ(pixmap.size(), QSize(210, 110));
    EXPECT_FALSE(item->lastFlags & kDrawExportZoom);
    const QImage image = pixmap.toImage();
    EXPECT_EQ(drawtest::pixel(image, 3, 55).rgb(), QColor(Qt::white).rgb());
    EXPECT_EQ(drawtest::pixel(image, 10, 55).rgb(), QColor(255, 0, 0).rgb());
    EXPECT_EQ(drawtest::pixel(image, 200, 100).rgb(), QColor(255, 0, 0).rgb());
    EXPECT_EQ(drawtest::pixel(image, 208, 55).rgb(), QColor(Qt::white).rgb());
    // The page's export state is set back.
    EXPECT_EQ(scene.page()->m_drawingScaleX, 1.0);

    EXPECT_EQ(item->toBitmap(QColor(Qt::white), QSizeF(210, 110), 0xD0, 10, false).height(), 165);
}

TEST(ObjectImage, TransparentBackgroundAndScaleFlags)
{
    Scene scene;
    FlagShape* item = addBox(scene.page(), 300, 200, 200, 100);
    const QPixmap pixmap = item->toBitmap(QColor(0, 0, 0, 0), QSizeF(400, 200), 0x40, 0, false);
    EXPECT_EQ(pixmap.size(), QSize(400, 200));
    EXPECT_TRUE(item->lastFlags & kDrawTransparent);
    EXPECT_TRUE(item->lastFlags & kDrawExportZoom); // scale 2
    EXPECT_EQ(qAlpha(pixmap.toImage().pixel(0, 0)), 0);
}

TEST(ObjectImage, FrameAroundThePicture)
{
    Scene scene;
    FlagShape* item = addBox(scene.page(), 300, 200, 200, 100);
    const QImage image = item->toBitmap(QColor(Qt::white), QSizeF(240, 140), 0x40, 40, true).toImage();
    EXPECT_EQ(drawtest::pixel(image, 0, 0).rgb(), QColor(230, 230, 230).rgb());
    EXPECT_EQ(drawtest::pixel(image, 239, 70).rgb(), QColor(230, 230, 230).rgb());
    EXPECT_EQ(drawtest::pixel(image, 5, 5).rgb(), QColor(Qt::white).rgb());
}

TEST(ObjectImage, BitmapBudgets)
{
    Scene scene;
    FlagShape* wide = addBox(scene.page(), 50000, 200, 100000, 100);
    const QPixmap capped = wide->toBitmap(QColor(Qt::white), QSizeF(100000, 100), 0x40, 0, false);
    EXPECT_EQ(capped.size(), QSize(31767, 31));

    FlagShape* square = addBox(scene.page(), 4000, 4000, 8000, 8000);
    const QPixmap shrunk = square->toBitmap(QColor(Qt::white), QSizeF(8000, 8000), 0x40, 0, false);
    EXPECT_EQ(shrunk.size(), QSize(7000, 7000));
}

TEST(ObjectImage, NothingWithoutAViewOrAnArea)
{
    LMPage* page = new LMPage(nullptr);
    page->addRef();
    FlagShape* orphan = addBox(page, 10, 10, 10, 10);
    EXPECT_TRUE(orphan->toBitmap(QColor(Qt::white), QSizeF(20, 20), 0, 0, false).isNull());
    EXPECT_TRUE(orphan->toImage(QColor(Qt::white), QSizeF(20, 20), 0, 72, 72, 0).isNull());
    page->release();

    Scene scene;
    addBox(scene.page(), 100, 100, 50, 50);
    EXPECT_TRUE(
        scene.page()->toBitmap(QColor(Qt::white), QSizeF(100, 100), kDrawWholeBranch, 0, false).isNull());
    EXPECT_TRUE(
        scene.page()->toImage(QColor(Qt::white), QSizeF(100, 100), kDrawWholeBranch, 72, 72, 0).isNull());
}

TEST(ObjectImage, PageImageAtAResolution)
{
    Scene scene;
    LMTSShape* topic = addTopic(scene.page(), nullptr, 100, 100);
    // Its extent is its outline grown by the line width of 1.
    topic->setWidth(70);
    topic->setHeight(34);
    topic->updateTransform();
    topic->clearGeoms();
    topic->appendGeometry(drawtest::rectangleGeometry(70, 34));
    topic->updateOutline(false);
    const QRectF outline = scene.page()->getOutline2(79);
    ASSERT_EQ(outline.size(), QSizeF(72, 36));
    const QImage image = scene.page()->toImage(QColor(Qt::white), outline.size(), kDrawScaleOne, 96, 96, 0);
    EXPECT_EQ(image.size(), QSize(96, 48));
    EXPECT_EQ(image.dotsPerMeterX(), 3779);
    EXPECT_EQ(image.dotsPerMeterY(), 3779);
    EXPECT_EQ(drawtest::pixel(image, 48, 24).rgb(), QColor(0, 0, 255).rgb());
    EXPECT_EQ(LMPage::s_exportDpi, 1.0);
}

TEST(ObjectImage, ImageStaysWithinTheByteBudget)
{
    Scene scene;
    FlagShape* item = addBox(scene.page(), 3000, 3000, 6000, 3000);
    const qint64 saved = LMOpeObject::s_imageByteBudget;
    LMOpeObject::s_imageByteBudget = 400 * 200 * 4;
    const QImage image = item->toImage(QColor(Qt::white), QSizeF(6000, 3000), kDrawScaleOne, 72, 72, 0);
    LMOpeObject::s_imageByteBudget = saved;
    ASSERT_FALSE(image.isNull());
    EXPECT_LE(qint64(image.width()) * image.height() * 4, 400 * 200 * 4);
    EXPECT_NEAR(double(image.width()) / image.height(), 2.0, 0.02);
    EXPECT_GT(image.width(), 380);
    EXPECT_EQ(drawtest::pixel(image, image.width() / 2, image.height() / 2).rgb(), QColor(255, 0, 0).rgb());
}

TEST(ObjectImage, BranchOfATopic)
{
    Scene scene;
    LMTSShape* central = addTopic(scene.page(), nullptr, 100, 100);
    LMTSShape* child = addTopic(scene.page(), central, 300, 100);
    addTopic(scene.page(), nullptr, 500, 500); // elsewhere on the page
    const QImage image
        = central->toBitmap(QColor(Qt::white), 1.0, 1.0, kDrawWholeBranch | kDrawScaleOne, 0, false)
              .toImage();
    // From the central topic's left edge to the child's right edge.
    const QRectF branch = central->getOutline2(15).united(child->getOutline2(15));
    EXPECT_EQ(image.size(), QSize(qRound(branch.width()), qRound(branch.height())));
    EXPECT_EQ(drawtest::pixel(image, 20, image.height() / 2).rgb(), QColor(0, 0, 255).rgb());
    EXPECT_EQ(drawtest::pixel(image, image.width() - 20, image.height() / 2).rgb(), QColor(0, 0, 255).rgb());
}

TEST(ObjectImage, CollapseButtonsOfSeveralTopicsOnly)
{
    Scene scene;
    LMTSShape* a = addTopic(scene.page(), nullptr, 100, 100);
    LMTSShape* b = addTopic(scene.page(), a, 200, 100);
    LMFloat* overlay = scene.view().m_float;
    for (LMTSShape* topic : { a, b }) {
        LMFloatButton button;
        button.shape = topic;
        button.kind = LMFloatButton::ToggleExpanded;
        button.rect = QRectF(topic->centerPt().x() - 7, topic->centerPt().y() + 12, 14, 14);
        overlay->staticButtons.append(button);
    }
    const unsigned int flags = kDrawButtonsAndTips | kDrawScaleOne;
    const QImage single = a->toBitmap(QColor(Qt::white), QSizeF(80, 80), flags, 0, false).toImage();
    EXPECT_EQ(drawtest::paintedPixels(single, single.rect()) > 0, true);

    LMMultiSel selection(scene.page(), true);
    selection.addSubObjs({ a, b }, nullptr);
    selection.setOutlineRect(QRectF(70, 80, 160, 60));
    const QImage pair = selection.toBitmap(QColor(Qt::white), QSizeF(160, 60), flags, 0, false).toImage();
    // The button of a sits 12 below its centre, at (100, 119) of the page.
    const QColor button = drawtest::pixel(pair, 100 - 70, 119 - 80);
    EXPECT_NE(button.rgb(), QColor(Qt::white).rgb());

    const QImage withoutButtons
        = a->toBitmap(QColor(Qt::white), QSizeF(80, 80), kDrawScaleOne, 0, false).toImage();
    const QImage withOneButton = a->toBitmap(QColor(Qt::white), QSizeF(80, 80), flags, 0, false).toImage();
    EXPECT_EQ(withoutButtons, withOneButton); // one topic alone gets no button
}
