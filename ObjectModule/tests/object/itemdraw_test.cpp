// Item drawing: children in order, the matrix cell frame, and the
// hand-drawn parameters at export scales and resolutions.
#include "drawtesting.h"

#include "lmtsshape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using drawtest::RecordingItem;
using drawtest::Scene;

namespace {
void place(LMItem* item, double x, double y, double w, double h)
{
    item->setWidth(w);
    item->setHeight(h);
    item->setLocPin(QPointF(x, y));
    item->updateTransform();
    item->updateOutline(false);
}
} // namespace

TEST(ItemDraw, HiddenItemDrawsNeitherItselfNorItsChildren)
{
    Scene scene;
    QVector<unsigned int> log;
    RecordingItem* parent = new RecordingItem(kTypeMainTopic, &log);
    drawtest::adopt(scene.page(), nullptr, parent);
    RecordingItem* child = new RecordingItem(kTypeMark, &log);
    drawtest::adopt(scene.page(), parent, child);
    QImage image = drawtest::canvas(10, 10);
    QPainter painter(&image);

    parent->draw(painter, 0);
    EXPECT_EQ(log, (QVector<unsigned int> { parent->getID(), child->getID() }));

    log.clear();
    parent->addOpeFlag(kOpeHidden, false);
    parent->draw(painter, 0);
    EXPECT_EQ(log, (QVector<unsigned int> { parent->getID() })); // the call arrives, nothing below it

    log.clear();
    parent->removeOpeFlag(kOpeHidden, false);
    parent->draw(painter, kDrawNothing);
    EXPECT_EQ(log.size(), 1);
}

TEST(ItemDraw, SlideDrawingHidesPicturesLyingOnThePage)
{
    Scene scene;
    QVector<unsigned int> log;
    for (unsigned int type : { kTypeShape, kTypeClipArt, kTypeImage }) {
        LMItem* item = new LMItem(type);
        drawtest::adopt(scene.page(), nullptr, item);
        RecordingItem* child = new RecordingItem(kTypeMark, &log);
        drawtest::adopt(scene.page(), item, child);
        QImage image = drawtest::canvas(4, 4);
        QPainter painter(&image);
        log.clear();
        item->draw(painter, 0);
        EXPECT_EQ(log.size(), 1) << type;
        log.clear();
        item->draw(painter, kDrawSlide);
        EXPECT_TRUE(log.isEmpty()) << type;
    }
}

TEST(ItemDraw, LastPictureOnlyDrawsTheLastVisiblePictureThenTheOthers)
{
    Scene scene;
    QVector<unsigned int> log;
    LMItem* topic = new LMItem(kTypeMainTopic);
    drawtest::adopt(scene.page(), nullptr, topic);
    RecordingItem* first = new RecordingItem(kTypeImage, &log);
    RecordingItem* mark = new RecordingItem(kTypeMark, &log);
    RecordingItem* second = new RecordingItem(kTypeImage, &log);
    RecordingItem* label = new RecordingItem(kTypeMark, &log);
    RecordingItem* third = new RecordingItem(kTypeImage, &log);
    for (LMItem* item : { static_cast<LMItem*>(first), static_cast<LMItem*>(mark),
             static_cast<LMItem*>(second), static_cast<LMItem*>(label), static_cast<LMItem*>(third) })
        drawtest::adopt(scene.page(), topic, item);
    third->addOpeFlag(kOpeHidden, false);

    QImage image = drawtest::canvas(4, 4);
    QPainter painter(&image);
    topic->draw(painter, kDrawLastPictureOnly);
    EXPECT_EQ(log, (QVector<unsigned int> { second->getID(), mark->getID(), label->getID() }));
}

TEST(ItemDraw, MatrixCellGetsAGreyFrameAndIsFilledOnlyWhenMarked)
{
    Scene scene;
    LMTSShape* title = scene.page()->createObjectByType(kTypeMainIdea, -1, true)->objToTSShape();
    scene.page()->addShape(title);
    title->m_isMatrixTitle = true;
    title->m_format.line.lineFill.clear();
    title->m_format.fill.setSolidColor(LMColor(QColor(0, 200, 0)));
    scene.page()->updateDZMat(kDrawScaleOne);

    LMItem* cell = new LMItem(kTypeShape);
    drawtest::adopt(scene.page(), title, cell);
    cell->addOpeFlag(kOpeMatrixCell, false);
    cell->setOutlineRect(QRectF(10, 10, 40, 20));

    auto render = [&]() {
        QImage image = drawtest::canvas(80, 60);
        QPainter painter(&image);
        cell->draw(painter, kDrawScaleOne);
        return image;
    };
    QImage image = render();
    // A 1.5-point line is 2 pixels wide; odd and even widths snap to the
    // pixel grid, so probe its middle.
    const QColor frame = drawtest::pixel(image, 30, 10);
    EXPECT_EQ(frame.rgb(), QColor(126, 126, 126).rgb());
    EXPECT_EQ(drawtest::pixel(image, 30, 20).alpha(), 0); // not filled
    EXPECT_EQ(drawtest::pixel(image, 70, 50).alpha(), 0);

    cell->addOpeFlag(kOpeMatrixFilled, false);
    image = render();
    EXPECT_EQ(drawtest::pixel(image, 30, 20).rgb(), QColor(0, 200, 0).rgb());
}

TEST(ItemDraw, SimplifiedOutlineUnitesItemsInWholePixels)
{
    Scene scene;
    LMItem* a = new LMItem(kTypeShape);
    LMItem* b = new LMItem(kTypeShape);
    drawtest::adopt(scene.page(), nullptr, a);
    drawtest::adopt(scene.page(), nullptr, b);
    place(a, 10.4, 20.4, 10, 10); // 5.4 .. 15.4, 15.4 .. 25.4
    place(b, 50.6, 60.6, 20, 10); // 40.6 .. 60.6, 55.6 .. 65.6
    scene.page()->m_zoom = 2;
    scene.page()->updateDZMat(kDrawScaleOne);
    const double inf = std::numeric_limits<double>::infinity();
    QPointF topLeft(inf, inf);
    QPointF bottomRight(-inf, -inf);
    a->simplifiedOutline(topLeft, bottomRight);
    b->simplifiedOutline(topLeft, bottomRight);
    EXPECT_EQ(topLeft, QPointF(11, 31));
    EXPECT_EQ(bottomRight, QPointF(121, 131));
}

TEST(ItemDraw, HandDrawnParametersFollowTheExportScale)
{
    struct Case
    {
        double scale;
        double factor;
    };
    const Case cases[] = {
        { 1, 1 },
        { 0.4, 0.16 },
        { 0.5, 0.5 },
        { 4, 1 }, // 0.6 * 4 - 0.8 * 2 = 0.8 is raised to 1
        { 25, std::log(22.5) + 1 },
        { 12, std::log(0.8 * 12 - 0.3 * std::sqrt(12.0)) + 1 },
        { 17, std::log(0.8 * 17) + 1 },
    };
    Scene scene;
    LMItem* item = new LMItem(kTypeShape);
    drawtest::adopt(scene.page(), nullptr, item);
    for (const Case& c : cases) {
        scene.page()->m_drawingScaleX = c.scale;
        scene.page()->m_drawingScaleY = c.scale / 2;
        double a = 1.2;
        double b = 6;
        item->calcHandwriteParam(a, b);
        EXPECT_NEAR(a, 1.2 * c.factor, 1e-12) << c.scale;
        EXPECT_NEAR(b, 6 * c.factor, 1e-12) << c.scale;
    }

    // An item inside a topic takes no export scale.
    LMItem* child = new LMItem(kTypeImage);
    drawtest::adopt(scene.page(), item, child);
    EXPECT_EQ(child->pageMaxDrawingScale(), 1.0);
}

TEST(ItemDraw, HandDrawnParametersFollowTheExportResolution)
{
    LMConfig& config = LMDocument::s_config;
    struct Case
    {
        int x;
        int y;
        unsigned int flags;
        bool strong;
        double fa;
        double fb;
    };
    const Case cases[] = {
        { 800, 600, kDrawHandDrawnExport, false, 1.5, 4.25 },
        { 800, 600, kDrawHandDrawnExport, true, 0.28 * 6.25, 0.75 * 6.25 },
        { 300, 400, kDrawHandDrawnExport, false, 1, 1 },
        { 800, 600, 0, false, 1, 1 },
    };
    for (const Case& c : cases) {
        config.m_expSolutionX = c.x;
        config.m_expSolutionY = c.y;
        double a = 2;
        double b = 3;
        LMItem::changeManualEffect(a, b, c.flags, c.strong);
        EXPECT_NEAR(a, 2 * c.fa, 1e-12);
        EXPECT_NEAR(b, 3 * c.fb, 1e-12);
    }
}
