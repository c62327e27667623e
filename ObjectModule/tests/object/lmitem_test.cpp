#include "drawtesting.h"
#include "kiwiadapter.h"
#include "lmgroup.h"
#include "lmimage.h"
#include "lmitem.h"
#include "lmpage.h"
#include "lmrelatconnector.h"
#include "lmtextbox.h"
#include "lmtsshape.h"
#include "modeltesting.h"
#include "textboxtext.h"

#include "lmpath.h"

#include <QDomDocument>
#include <QPainterPath>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using modeltest::PageHolder;
using modeltest::place;

namespace {

// A plain item for type 23 (the factory would make a shape, whose outline
// and hit tests follow its geometries); the factory's object otherwise.
LMItem* makeItem(LMPage* page, unsigned int type = kTypeShape)
{
    LMItem* item = nullptr;
    if (type == kTypeShape) {
        item = new LMItem();
        item->setPage(page);
        item->setID(page->uniqueID(false));
    } else {
        item = page->createObjectByType(type, -1, true)->objToItem();
    }
    page->addShape(item);
    return item;
}

void expectRect(const QRectF& actual, const QRectF& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.width(), expected.width(), tolerance);
    EXPECT_NEAR(actual.height(), expected.height(), tolerance);
}

} // namespace

TEST(LMItem, NewItemDefaults)
{
    LMItem item;
    EXPECT_EQ(item.type(), unsigned(kTypeShape));
    EXPECT_EQ(LMItem(kTypeImage).type(), unsigned(kTypeImage));
    EXPECT_EQ(item.text(), nullptr);
    EXPECT_TRUE(item.m_covers.isEmpty());
    EXPECT_FALSE(item.m_locked);
    EXPECT_EQ(item.m_bspAreaMask, 0);
    EXPECT_EQ(item.m_relativePos, QPointF(0, 0));
    EXPECT_TRUE(item.m_showSelectFrame);
    const LMCover cover;
    EXPECT_EQ(cover.startIndex, -1);
    EXPECT_EQ(cover.endIndex, -1);
    EXPECT_TRUE(cover.color.isEmpty());
}

TEST(LMItem, KindQueriesByTypeCode)
{
    struct Case
    {
        unsigned int type;
        bool picture;
        bool clipart;
        bool image;
        bool connector;
    } cases[] = { { 23, true, true, false, false }, { 24, true, true, false, false },
        { 25, true, false, true, false }, { 26, false, false, false, false },
        { 35, false, false, false, true }, { 36, false, false, false, true },
        { 37, false, false, false, true }, { 28, false, false, false, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        LMItem item(c.type);
        EXPECT_EQ(item.isPicture(), c.picture);
        EXPECT_EQ(item.isClipart(), c.clipart);
        EXPECT_EQ(item.isImage(), c.image);
        EXPECT_EQ(item.isConnector(), c.connector);
    }
    EXPECT_TRUE(LMItem(kTypeFloating).isFloating());
    EXPECT_TRUE(LMItem(kTypeSummary).isSummary());
    EXPECT_TRUE(LMItem(kTypeGifItem).isGif());
    EXPECT_TRUE(LMItem(kTypeTextBox).isTextBox());
}

TEST(LMItem, SlideHiddenOnlyDirectlyOnThePage)
{
    PageHolder page;
    LMItem* picture = makeItem(page.page(), kTypeImage);
    EXPECT_TRUE(picture->isSlideHidden());
    EXPECT_TRUE(picture->isHidden(true));
    EXPECT_FALSE(picture->isHidden(false));
    LMTSShape* topic = modeltest::addTopic(page.page(), nullptr, kTypeMainTopic);
    LMItem* inner = page->createObjectByType(kTypeImage, -1, true)->objToItem();
    topic->appendChild(inner, true);
    EXPECT_FALSE(inner->isSlideHidden());
    EXPECT_TRUE(inner->isTSTopic());
    EXPECT_TRUE(inner->isCanAddTopic());
}

TEST(LMItem, StreamedFormStartsWithIDTypeAndDisplay)
{
    PageHolder page;
    LMItem* item = page->createObjectByType(kTypeShape, -1, true)->objToItem();
    page->addShape(item);
    place(item, 50, 60, 100, 40);
    const QString visible = modeltest::streamXml(item);
    EXPECT_EQ(visible,
        QStringLiteral("<Shape ID=\"100\" Type=\"Shape\"><Transform><Width V=\"100\"/>"
                       "<Height V=\"40\"/><CX V=\"50\"/><CY V=\"60\"/></Transform>"
                       "<ShapeFormat QuickMask=\"0\"><FillFormat/><LineFormat><LineWeight V=\"1\"/>"
                       "<LineCap V=\"Round\"/><LineFill Type=\"Solid\"><Color V=\"#ff000000\"/>"
                       "</LineFill></LineFormat></ShapeFormat><LevelData/><ShapeStyle V=\"1\"/>"
                       "</Shape>"));
    item->addOpeFlag(kOpeHidden, false);
    const QString hidden = modeltest::streamXml(item);
    EXPECT_TRUE(hidden.startsWith(QStringLiteral("<Shape ID=\"100\" Type=\"Shape\" Display=\"0\">")))
        << hidden.toStdString();

    LMItem* picture = makeItem(page.page(), kTypeImage);
    EXPECT_FALSE(modeltest::streamXml(picture).contains(QStringLiteral("ShapeFormat")));
}

TEST(LMItem, DisplayAttributeHidesInBothForms)
{
    struct Case
    {
        const char* display; // null: no attribute
        bool hidden;
    } cases[] = { { "0", true }, { "abc", true }, { "1", false }, { nullptr, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display ? c.display : "(none)");
        const QString attribute
            = c.display ? QStringLiteral(" Display=\"%1\"").arg(QLatin1String(c.display)) : QString();
        const QString xml
            = QStringLiteral("<Root><Shape ID=\"300\" Type=\"Image\"%1/></Root>").arg(attribute);
        PageHolder page;
        QVector<LMObject*> made = modeltest::readStream(page.page(), xml);
        ASSERT_EQ(made.size(), 1);
        EXPECT_EQ(made[0]->objToItem()->isHidden(false), c.hidden);

        QDomDocument document;
        document.setContent(xml);
        LMItem* dom = page->createObject(QStringLiteral("Image"), false, -1)->objToItem();
        page->addShape(dom);
        dom->build(document.documentElement().firstChildElement(), 0);
        EXPECT_EQ(dom->isHidden(false), c.hidden);
    }
}

TEST(LMItem, TextElementsReadIntoOneText)
{
    PageHolder page;
    const QString xml = QStringLiteral(
        "<Root><Shape ID=\"300\" Type=\"Shape\"><Text lineHeight=\"1.5\"><HtmlText>first</HtmlText></Text>"
        "<Text letterSpacing=\"2\"><HtmlText>second</HtmlText></Text></Shape></Root>");
    QVector<LMObject*> made = modeltest::readStream(page.page(), xml);
    ASSERT_EQ(made.size(), 1);
    LMText* text = made[0]->objToItem()->text();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->html(), QStringLiteral("second"));
    EXPECT_EQ(text->m_lineHeight, 1.5);
    EXPECT_EQ(text->m_letterSpacing, 2.0);
    EXPECT_EQ(text->owner(), made[0]);
}

TEST(LMItem, UnsetSizeBecomesTheDefaultWhenThePageIsComplete)
{
    PageHolder page;
    LMItem* item = makeItem(page.page());
    item->m_width.m_value = std::numeric_limits<double>::infinity();
    item->m_height.m_value = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(item->onPostPageBuild(0));
    EXPECT_EQ(item->width(), 200.0);
    EXPECT_EQ(item->height(), 120.0);
    EXPECT_EQ(item->outlineRect().size(), QSizeF(200, 120));
}

TEST(LMItem, StringFormsRoundTrip)
{
    PageHolder page;
    LMItem* item = makeItem(page.page(), kTypeImage);
    place(item, 10, 20, 30, 40);
    item->m_format.quickMask = 0x13;
    const QString text = item->toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("<Shape"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));

    LMItem* copy = LMItem::fromString(page.page(), text, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->type(), unsigned(kTypeImage));
    EXPECT_NE(copy->getID(), item->getID());
    EXPECT_EQ(copy->m_format.quickMask, 0u);
    EXPECT_EQ(copy->pin(), QPointF(10, 20));
    copy->release();

    LMGroup* group = new LMGroup();
    page->addShape(group);
    EXPECT_TRUE(group->toString().startsWith(QStringLiteral("<Group")));

    EXPECT_EQ(LMItem::fromString(nullptr, text, 0), nullptr);
    EXPECT_EQ(LMItem::fromString(page.page(), QStringLiteral("<Shape ID=\"5\"/>"), 0), nullptr);
    EXPECT_EQ(LMItem::fromString(page.page(), QStringLiteral("<Shape"), 0), nullptr);
    EXPECT_EQ(LMItem::fromString(page.page(), QStringLiteral("<Shape Type=\"Page\"/>"), 0), nullptr);

    // Nesting deep enough to overflow a recursive parser is refused whole.
    const int depth = 200000;
    const QString deep = QStringLiteral("<Shape Type=\"Image\">") + QStringLiteral("<a>").repeated(depth)
        + QStringLiteral("</a>").repeated(depth) + QStringLiteral("</Shape>");
    EXPECT_EQ(LMItem::fromString(page.page(), deep, 0), nullptr);
}

TEST(LMItem, AssignGivesATextBoxATextBoxText)
{
    PageHolder page;
    LMItem* source = makeItem(page.page());
    source->ensureText()->setHtml(QStringLiteral("hello"));
    LMItem* target = makeItem(page.page(), kTypeTextBox);
    delete target->m_text;
    target->m_text = nullptr;
    target->assign(*source, 0);
    ASSERT_NE(target->text(), nullptr);
    EXPECT_NE(dynamic_cast<TextBoxText*>(target->text()), nullptr);
    EXPECT_EQ(target->text()->html(), QStringLiteral("hello"));
    EXPECT_EQ(target->text()->owner(), target);

    LMItem* withoutText = makeItem(page.page());
    LMText* kept = target->text();
    target->assign(*withoutText, 0);
    EXPECT_EQ(target->text(), kept);
    EXPECT_EQ(target->text()->html(), QStringLiteral("hello"));
}

TEST(LMItem, AssignCopiesCoversButNotTheLock)
{
    LMItem source;
    source.m_covers.append(LMCover { 7, QStringLiteral("#112233"), 1, 2, 3, 4, 5, 6 });
    source.m_locked = true;
    source.m_bspAreaMask = 0x30;
    LMItem target;
    target.assign(source, 0);
    EXPECT_EQ(target.m_covers, source.m_covers);
    EXPECT_FALSE(target.m_locked);
    EXPECT_EQ(target.m_bspAreaMask, 0x30);
}

// ---------------------------------------------------------------------------
// Geometry, outlines and hit testing

TEST(LMItem, SelectionOutlineShapes)
{
    PageHolder page;
    LMItem* dot = makeItem(page.page());
    place(dot, 10, 10, 0.5, 0.5);
    dot->setOutlineRect(QRectF(10, 10, 0.5, 0.5));
    QPainterPath path;
    dot->getSelectedPathForTools(path, false, 3);
    ASSERT_EQ(path.elementCount(), 2);
    EXPECT_EQ(path.elementAt(0).x, path.elementAt(1).x); // vertical line

    LMItem* flat = makeItem(page.page());
    place(flat, 100, 100, 100, 0.5);
    flat->setOutlineRect(QRectF(50, 100, 100, 0.5));
    flat->getSelectedPathForTools(path, false, 3);
    ASSERT_EQ(path.elementCount(), 2);
    EXPECT_EQ(path.elementAt(0).y, path.elementAt(1).y); // horizontal line
    EXPECT_EQ(path.elementAt(0).y, std::floor(99.75 - 3 + 0.5));

    LMItem* box = makeItem(page.page());
    place(box, 100, 100, 100, 50);
    box->getSelectedPathForTools(path, false, 3);
    EXPECT_GT(path.elementCount(), 8); // arcs of the rounded corners
    expectRect(path.boundingRect(), QRectF(47, 72, 106, 56));

    box->setAngle(30);
    box->updateTransform();
    box->getSelectedPathForTools(path, false, 3);
    ASSERT_EQ(path.elementCount(), 5);
    for (int i = 0; i < path.elementCount(); ++i) {
        EXPECT_EQ(path.elementAt(i).x, std::round(path.elementAt(i).x));
        EXPECT_EQ(path.elementAt(i).y, std::round(path.elementAt(i).y));
    }
}

TEST(LMItem, SelectionRectangle)
{
    PageHolder page;
    LMItem* item = makeItem(page.page());
    place(item, 100, 100, 100, 50);
    item->setAngle(0.0005);
    item->updateTransform();
    EXPECT_EQ(item->getSelectedRectForTools(), item->outlineRect());
    item->setAngle(45);
    item->updateTransform();
    const QRectF rotated = item->getSelectedRectForTools();
    EXPECT_GT(rotated.width(), 106);
    EXPECT_NEAR(rotated.center().x(), 100, 1);
    EXPECT_NEAR(rotated.center().y(), 100, 1);
}

TEST(LMItem, AlignValuesAndOutline)
{
    PageHolder page;
    LMItem* item = makeItem(page.page());
    place(item, 100, 50, 40, 20);
    QVector<double> values;
    item->alignValuesSheet(values);
    EXPECT_EQ(values, (QVector<double> { 80, 100, 120, 40, 50, 60 }));

    place(item, 10, 10, 0.2, 0.2);
    EXPECT_NEAR(item->outlineRect().x(), 9.9, 1e-12);
    EXPECT_EQ(item->outlineRect().width(), 1.0);
}

TEST(LMItem, ExtentOutlineGrowsByLineAndArrows)
{
    PageHolder page;
    LMItem* item = makeItem(page.page());
    place(item, 100, 100, 40, 20);
    item->m_format.line.weight = 4;
    expectRect(item->getOutline2(15), QRectF(76, 86, 48, 28));
    item->m_format.line.endArrow.type = 1;
    item->m_format.line.endArrow.size = 3;
    const double reach = 2 + 3 * 2; // style 1: 2 + size * sqrt(weight)
    expectRect(item->getOutline2(15),
        QRectF(80 - 4 - reach, 90 - 4 - reach, 40 + 2 * (4 + reach), 20 + 2 * (4 + reach)));
    expectRect(item->getOutline2(0), QRectF(80, 90, 40, 20));
}

TEST(LMItem, WholeExtentReachesTowardsTheBranches)
{
    drawtest::Scene scene;
    LMTSShape* central = modeltest::addTopic(scene.page(), nullptr, kTypeMainIdea);
    LMTSShape* topic = modeltest::addTopic(scene.page(), central, kTypeMainTopic);
    place(central, 100, 100, 40, 20);
    place(topic, 300, 100, 40, 20);
    constexpr unsigned int kWhole = 0x4F;

    // Without children nothing is added to the drawn extent.
    topic->m_layout = 2;
    expectRect(topic->getOutline2(kWhole), topic->getOutline2(0x0F));
    modeltest::addTopic(scene.page(), topic, kTypeSubTopic);

    enum Side { None, Right, Left, Up, Down };
    struct Case
    {
        LMTSShape* shape;
        unsigned int layout;
        Side side;
    } cases[] = {
        { topic, 2, Down }, { topic, 19, Down }, { topic, 10, None }, { topic, 6, Right }, { topic, 41, Right },
        { topic, 7, Left }, { topic, 42, Left }, { topic, 1, Up }, { topic, 20, Up }, { topic, 31, None },
        { central, 31, Right }, { central, 30, None },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.shape->type() << " layout " << c.layout);
        c.shape->m_layout = c.layout;
        const QRectF r = c.shape->getOutline2(0x0F);
        QRectF expected = r;
        switch (c.side) {
        case None:
            break;
        case Right:
            expected.adjust(0, 0, 30, 0);
            break;
        case Left:
            expected.adjust(-30, 0, 0, 0);
            break;
        case Up:
            expected.adjust(0, -30, 0, 0);
            break;
        case Down:
            expected.adjust(0, 0, 0, 30);
            break;
        }
        expectRect(c.shape->getOutline2(kWhole), expected);
        // Every one of the five bits is needed.
        expectRect(c.shape->getOutline2(kWhole & ~0x8u), r);
    }
}

TEST(LMItem, HitTests)
{
    PageHolder page;
    LMItem* item = makeItem(page.page());
    place(item, 100, 100, 40, 20);
    EXPECT_TRUE(item->isPtOnObj(QPointF(100, 100)));
    EXPECT_FALSE(item->isPtOnObj(QPointF(122, 100))); // within the margin, outside the box
    EXPECT_TRUE(item->isInSelectRect(QRectF(0, 0, 200, 200)));
    EXPECT_FALSE(item->isInSelectRect(QRectF(0, 0, 100, 200)));
    QPainterPath lasso;
    lasso.addRect(QRectF(70, 80, 60, 40));
    EXPECT_TRUE(item->isInSelectPath(lasso));
    item->addOpeFlag(kOpeHidden, false);
    EXPECT_FALSE(item->isPtOnObj(QPointF(100, 100)));
    EXPECT_FALSE(item->isInSelectRect(QRectF(0, 0, 200, 200)));
    EXPECT_FALSE(item->isInSelectPath(lasso));
}

TEST(LMItem, BoxPaths)
{
    PageHolder page;
    LMItem* item = makeItem(page.page());
    place(item, 100, 100, 40, 20);
    LMPath path;
    item->getPath(path, true);
    QPainterPath painter;
    path.toPainterPath(painter);
    expectRect(painter.boundingRect(), QRectF(80, 90, 40, 20));
    LMPath local;
    item->getPath(local, false);
    QPainterPath localPainter;
    local.toPainterPath(localPainter);
    expectRect(localPainter.boundingRect(), QRectF(0, 0, 40, 20));
}

// ---------------------------------------------------------------------------
// Moving and scaling

TEST(LMItem, ResizeLimits)
{
    struct Case
    {
        unsigned int type;
        double width;
        bool accepted;
    } cases[] = { { kTypeImage, 7.9, false }, { kTypeMainTopic, 7.9, true },
        { kTypeMainTopic, 0.0005, false }, { kTypeImage, 8.0, true } };
    for (const Case& c : cases) {
        PageHolder page;
        LMItem* item = makeItem(page.page(), c.type);
        place(item, 100, 100, 40, 20);
        item->scaleToSize(c.width, 30, 0);
        EXPECT_DOUBLE_EQ(item->width(), c.accepted ? c.width : 40.0);
        EXPECT_EQ(item->height(), c.accepted ? 30.0 : 20.0);
    }
}

TEST(LMItem, ResizeHandlesKeepTheOppositePoint)
{
    struct Case
    {
        unsigned int handle;
        QPointF fixed; // a point of the old box (page coordinates)
        QPointF corner; // the corner of the new box that must equal it: 0 left/top, 1 right/bottom, .5 centre
    } cases[] = { { kHandleBottomRight, QPointF(80, 90), QPointF(0, 0) },
        { kHandleTopLeft, QPointF(120, 110), QPointF(1, 1) },
        { kHandleTopRight, QPointF(80, 110), QPointF(0, 1) },
        { kHandleBottomLeft, QPointF(120, 90), QPointF(1, 0) }, { 0, QPointF(100, 100), QPointF(0.5, 0.5) } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        PageHolder page;
        LMItem* item = makeItem(page.page());
        place(item, 100, 100, 40, 20);
        item->scaleOffset(20, 10, c.handle);
        const QRectF box = item->getOutline(true, true);
        EXPECT_EQ(box.size(), QSizeF(60, 30));
        const QPointF actual(box.x() + c.corner.x() * box.width(), box.y() + c.corner.y() * box.height());
        EXPECT_NEAR(actual.x(), c.fixed.x(), 1e-9);
        EXPECT_NEAR(actual.y(), c.fixed.y(), 1e-9);
    }
}

TEST(LMItem, ResizeWhileTheBinaryReaderParsesKeepsThePin)
{
    PageHolder page;
    LMItem* item = makeItem(page.page());
    place(item, 100, 100, 40, 20);
    KiwiAdapter::s_isParsing = true;
    item->scaleOffset(20, 10, kHandleBottomRight);
    KiwiAdapter::s_isParsing = false;
    EXPECT_EQ(item->pin(), QPointF(100, 100));
    EXPECT_EQ(item->width(), 60.0);
}

TEST(LMItem, MovesInsideAGroupAreInPageUnits)
{
    PageHolder page;
    LMGroup* group = new LMGroup();
    page->addShape(group);
    place(group, 100, 100, 40, 40);
    group->setAngle(90);
    group->updateTransform();
    LMItem* child = new LMItem();
    group->appendChild(child, true);
    place(child, 5, 5, 2, 2);
    const QPointF before = child->centerPt();
    child->move(10, 0, false);
    const QPointF after = child->centerPt();
    EXPECT_NEAR(after.x() - before.x(), 10, 1e-9);
    EXPECT_NEAR(after.y() - before.y(), 0, 1e-9);
}

TEST(LMItem, MoveForDisplayLeavesTheOutline)
{
    PageHolder page;
    LMItem* item = makeItem(page.page());
    place(item, 100, 100, 40, 20);
    const QRectF outline = item->outlineRect();
    item->moveForDisplay(5, 5, false, false);
    EXPECT_EQ(item->outlineRect(), outline);
    EXPECT_EQ(item->pin(), QPointF(105, 105));
    item->move(5, 5, false);
    EXPECT_EQ(item->outlineRect(), outline.translated(5, 5));
    item->moveTo(QPointF(0, 0));
    EXPECT_EQ(item->pin(), QPointF(0, 0));
}

TEST(LMItem, ExtendMoveCarriesLineEnds)
{
    PageHolder page;
    LMRelatConnector* line = page->createRelationshipTo(-1, nullptr, true);
    line->beginPt = QPointF(1, 2);
    line->endPt = QPointF(3, 4);
    place(line, 2, 3, 2, 2);
    line->extendMove(10, 20);
    EXPECT_EQ(line->beginPt, QPointF(11, 22));
    EXPECT_EQ(line->endPt, QPointF(13, 24));
    EXPECT_EQ(line->pin(), QPointF(12, 23));

    LMTSShape* floating = modeltest::addTopic(page.page(), nullptr, kTypeFloating);
    floating->m_idealPos = QPointF(5, 5);
    floating->extendMove(1, 1);
    EXPECT_EQ(floating->m_idealPos, QPointF(6, 6));
}

TEST(LMItem, RelativeGeometry)
{
    PageHolder page;
    LMGroup* group = new LMGroup();
    page->addShape(group);
    place(group, 50, 50, 100, 100);
    LMItem* child = new LMItem();
    group->appendChild(child, true);
    place(child, 20, 30, 10, 40);
    child->m_pinX.m_base = 1;
    child->m_pinY.m_base = 2;

    child->updateRate(0, 200);
    EXPECT_EQ(child->m_width.m_base, 1);
    EXPECT_EQ(child->m_width.m_rate, 0.0);
    EXPECT_EQ(child->m_height.m_base, 2);
    EXPECT_DOUBLE_EQ(child->m_height.m_rate, 0.2);

    group->updateRate(100, 100);
    EXPECT_DOUBLE_EQ(child->m_width.m_rate, 0.1);
    EXPECT_DOUBLE_EQ(child->m_pinX.m_rate, 0.2);
    EXPECT_DOUBLE_EQ(child->m_pinY.m_rate, 0.3);

    group->setWidth(200);
    group->updateValue(0, 0, false);
    EXPECT_EQ(group->width(), 200.0);
    EXPECT_DOUBLE_EQ(child->width(), 20.0);
    EXPECT_DOUBLE_EQ(child->pin().x(), 40.0);
    EXPECT_DOUBLE_EQ(child->height(), 40.0);
}

TEST(LMItem, DragEndOfAMatrixCellDoesNothing)
{
    PageHolder page;
    LMTSShape* title = modeltest::addTopic(page.page(), nullptr, kTypeMainTopic);
    title->m_isMatrixTitle = true;
    LMItem* cell = new LMItem();
    title->appendChild(cell, true);
    cell->addOpeFlag(kOpeMatrixCell, false);
    place(cell, 10, 10, 5, 5);
    cell->postMoveEvent(QPointF(), QPointF(4, 4));
    EXPECT_EQ(cell->pin(), QPointF(10, 10));

    LMItem* item = makeItem(page.page());
    place(item, 10, 10, 5, 5);
    item->postMoveEvent(QPointF(), QPointF(4, 4));
    EXPECT_EQ(item->pin(), QPointF(14, 14));
}
