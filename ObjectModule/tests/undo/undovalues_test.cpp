#include "lmgroup.h"
#include "lmimage.h"
#include "lmpage.h"
#include "lmshape.h"
#include "lmtsshape.h"
#include "undoitemdata.h"

#include "../object/modeltesting.h"

#include "lmpathseglist.h"

#include <gtest/gtest.h>

#include <limits>

using modeltest::addTopic;
using modeltest::PageHolder;
using modeltest::place;

namespace {

constexpr unsigned int kAllShapeGroups = kUndoType | kUndoGeometry | kUndoShapeLook | kUndoStyleMask
    | kUndoFormatMask | kUndoLock | 0x10 | 0x20 | 0x800;

UndoItemData capture(LMItem* item, unsigned int mask)
{
    UndoItemData data;
    data.mask = mask;
    item->getUndoVals(&data);
    return data;
}

void expectSameRecord(const UndoItemData& a, const UndoItemData& b)
{
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.parentId, b.parentId);
    EXPECT_EQ(a.prevId, b.prevId);
    EXPECT_EQ(a.ints, b.ints);
    EXPECT_EQ(a.reals, b.reals);
    EXPECT_EQ(a.strings, b.strings);
}

LMPathSegList* triangle(double size)
{
    LMPathSegList* list = new LMPathSegList();
    list->moveTo(QPointF(0, 0));
    list->lineTo(QPointF(size, 0));
    list->lineTo(QPointF(0, size));
    return list;
}

// A topic with every group of values filled.
LMTSShape* fullTopic(LMPage* page)
{
    LMTSShape* central = addTopic(page, nullptr, kTypeMainIdea);
    LMTSShape* topic = addTopic(page, central, kTypeMainTopic);
    addTopic(page, topic, kTypeSubTopic);
    place(topic, 100, 80, 120, 40);
    topic->m_relationToIDs = { 900, 901 };
    topic->m_relationFromIDs = { 902 };
    topic->m_togglerID = 3;
    topic->m_shapeStyle = 17;
    topic->m_styleMask = 0x5;
    topic->appendGeometry(triangle(10));
    topic->m_format.fill.setGradient(LMPaint::PT_Linear,
        { { 0.0f, LMColor(QColor(1, 2, 3)) }, { 1.0f, LMColor(QColor(4, 5, 6)) } }, 30, -1);
    topic->m_format.shadow.setPreShadow(4);
    topic->m_format.handDrawn.setMagicHandDrawn(2);
    topic->m_locked = true;
    topic->text()->setHtml(QStringLiteral("<p>text</p>"));
    topic->text()->m_textFlags |= 0x4;
    topic->text()->m_textFormat.m_charFmt.setFontWeight(75);
    return topic;
}

void changeEverything(LMTSShape* topic)
{
    place(topic, 1, 2, 3, 4);
    topic->setAngle(12);
    topic->m_subShapeIDs = { 77 };
    topic->m_superID = 0;
    topic->m_relationToIDs.clear();
    topic->m_togglerID = 0;
    topic->m_shapeStyle = 2;
    topic->m_styleMask = 0;
    topic->clearGeoms();
    topic->appendGeometry(triangle(50));
    topic->appendGeometry(triangle(60));
    topic->addOpeFlag(kOpeHidden, false);
    topic->m_format.fill.setSolidColor(LMColor(QColor(9, 9, 9)));
    topic->m_format.shadow = LMShadow();
    topic->m_format.handDrawn = LMHandDrawnStyle();
    topic->m_locked = false;
    topic->text()->setHtml(QStringLiteral("other"));
    topic->text()->m_textFlags = 0x1;
    topic->text()->m_lineHeight = 3;
}

} // namespace

TEST(UndoValues, EmptyMaskRecordsThePlaceOnly)
{
    PageHolder page;
    LMTSShape* central = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMImage* first = new LMImage();
    LMImage* second = new LMImage();
    central->appendChild(first, true);
    central->appendChild(second, true);
    const UndoItemData record = capture(second, 0);
    EXPECT_EQ(record.id, second->getID());
    EXPECT_EQ(record.parentId, central->getID());
    EXPECT_EQ(record.prevId, first->getID());
    EXPECT_TRUE(record.ints.isEmpty());
    EXPECT_TRUE(record.reals.isEmpty());

    const UndoItemData lockOnly = capture(second, kUndoLock);
    EXPECT_EQ(lockOnly.ints, (QVector<int> { 0 }));
    EXPECT_TRUE(lockOnly.reals.isEmpty());
}

TEST(UndoValues, FormatGroupsAreSizedByTheirBits)
{
    LMItem item;
    UndoItemData lineOnly;
    lineOnly.mask = kUndoLine;
    item.m_format.toUndoVals(&lineOnly);
    EXPECT_EQ(lineOnly.ints.size(), 5);
    EXPECT_EQ(lineOnly.reals.size(), 4);

    UndoItemData fill;
    fill.mask = kUndoFill;
    LMShapeFormat format;
    format.fill.setSolidColor(LMColor(QColor(1, 2, 3)));
    format.toUndoVals(&fill);
    EXPECT_EQ(fill.ints.size(), 1 + 11);
    EXPECT_EQ(fill.reals.size(), 1);
    // The fill's picture slot, empty for a fill without a picture.
    ASSERT_EQ(fill.variants.size(), 1);
    EXPECT_FALSE(fill.variants.first().isValid());
}

// Capture, change, restore: the item comes back as it was, value by value.
TEST(UndoValues, CaptureChangeRestore)
{
    PageHolder page;
    LMTSShape* topic = fullTopic(page.page());
    const UndoItemData before = capture(topic, kAllShapeGroups);
    const QPointF pin = topic->pin();
    LMPathSegList* oldGeometry = topic->m_geometries.first();
    Q_UNUSED(oldGeometry);

    changeEverything(topic);
    UndoItemData record = before;
    record.mask = kAllShapeGroups;
    EXPECT_TRUE(topic->setUndoVals2(&record));

    expectSameRecord(capture(topic, kAllShapeGroups), before);
    EXPECT_EQ(topic->pin(), pin);
    EXPECT_FALSE(topic->hasOpeFlag(kOpeHidden));
    EXPECT_EQ(topic->m_geometries.size(), 1);
    EXPECT_EQ(topic->m_geometries.first()->count(), 3);
    EXPECT_EQ(topic->text()->html(), QStringLiteral("<p>text</p>"));
    EXPECT_TRUE(topic->m_locked);
}

TEST(UndoValues, IndicesEndPastTheLastValue)
{
    PageHolder page;
    LMTSShape* topic = fullTopic(page.page());
    UndoItemData record = capture(topic, kAllShapeGroups);
    record.ints.append(4242);
    int ints = 0;
    int reals = 0;
    int strings = 0;
    int variants = 0;
    topic->setUndoVals(&record, ints, reals, strings, variants);
    EXPECT_FALSE(record.isDamaged());
    EXPECT_EQ(ints, record.ints.size() - 1);
    EXPECT_EQ(reals, record.reals.size());
    EXPECT_EQ(strings, record.strings.size());
}

TEST(UndoValues, StyleMaskBitAlone)
{
    PageHolder page;
    LMShape* shape = page->createObjectByType(kTypeShape, -1, true)->objToShape();
    page->addShape(shape);
    shape->m_styleMask = 0x44;
    const UndoItemData record = capture(shape, kUndoStyleMask);
    EXPECT_EQ(record.ints, (QVector<int> { 0x44 }));
    EXPECT_TRUE(record.reals.isEmpty());
}

TEST(UndoValues, NoGeometriesRestoresNone)
{
    PageHolder page;
    LMShape* shape = page->createObjectByType(kTypeShape, -1, true)->objToShape();
    page->addShape(shape);
    UndoItemData record = capture(shape, kUndoShapeLook);
    EXPECT_EQ(record.ints, (QVector<int> { 0, 1, 0, 0 }));
    shape->appendGeometry(triangle(5));
    EXPECT_TRUE(shape->setUndoVals2(&record));
    EXPECT_TRUE(shape->m_geometries.isEmpty());
}

TEST(UndoValues, ChildListComesBackWithoutTheNewChild)
{
    PageHolder page;
    LMTSShape* central = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* a = addTopic(page.page(), central, kTypeMainTopic);
    UndoItemData record = capture(central, kUndoType);
    addTopic(page.page(), central, kTypeMainTopic);
    EXPECT_TRUE(central->setUndoVals2(&record));
    EXPECT_EQ(central->m_subShapeIDs, (QVector<unsigned int> { a->getID() }));
}

TEST(UndoValues, SameParentKeepsTheOrder)
{
    PageHolder page;
    LMTSShape* topic = addTopic(page.page(), nullptr, kTypeMainTopic);
    LMImage* first = new LMImage();
    LMImage* second = new LMImage();
    topic->appendChild(first, true);
    topic->appendChild(second, true);
    UndoItemData record = capture(first, 0);
    record.prevId = second->getID();
    EXPECT_TRUE(first->setUndoVals2(&record));
    EXPECT_EQ(topic->childAt(0), first);
}

TEST(UndoValues, RestoreMovesAPictureBetweenTopics)
{
    PageHolder page;
    LMTSShape* from = addTopic(page.page(), nullptr, kTypeMainTopic);
    LMTSShape* to = addTopic(page.page(), nullptr, kTypeMainTopic);
    LMImage* x = new LMImage();
    LMImage* y = new LMImage();
    to->appendChild(x, true);
    to->appendChild(y, true);
    LMImage* picture = new LMImage();
    from->appendChild(picture, true);

    UndoItemData record = capture(picture, 0);
    record.parentId = to->getID();
    record.prevId = x->getID();
    EXPECT_TRUE(picture->setUndoVals2(&record));
    EXPECT_EQ(picture->parent(), to);
    EXPECT_EQ(to->indexOfChild(picture), 1);
    EXPECT_EQ(from->childCount(), 0);
    EXPECT_EQ(picture->refCount(), 1);

    UndoItemData back = capture(picture, 0);
    back.parentId = from->getID();
    back.prevId = 99999; // gone: the picture goes first
    EXPECT_TRUE(picture->setUndoVals2(&back));
    EXPECT_EQ(from->childAt(0), picture);
}

TEST(UndoValues, ClipArtFollowsOnlyRealSizeChanges)
{
    for (double change : { 0.05, 0.2 }) {
        PageHolder page;
        LMGroup* group = new LMGroup();
        page->addShape(group);
        place(group, 50, 50, 100, 100);
        LMItem* child = new LMItem();
        group->appendChild(child, true);
        place(child, 10, 10, 10, 10);
        child->m_width.m_base = 1;
        child->m_width.m_rate = 0.5;

        UndoItemData record = capture(group, kUndoGeometry);
        record.reals[1] = 100 + change; // the width
        EXPECT_TRUE(group->setUndoVals2(&record));
        EXPECT_EQ(child->width(), change > 0.1 ? (100 + change) * 0.5 : 10.0);
    }
}

TEST(UndoValues, PinChangeMovesTheOutlinesAlong)
{
    PageHolder page;
    LMItem* item = page->createObjectByType(kTypeImage, -1, true)->objToItem();
    page->addShape(item);
    place(item, 50, 50, 20, 20);
    LMItem* child = new LMItem();
    item->appendChild(child, true);
    child->setOutlineRect(QRectF(0, 0, 5, 5));

    UndoItemData same = capture(item, kUndoGeometry);
    EXPECT_TRUE(item->setUndoVals2(&same));
    EXPECT_EQ(child->outlineRect(), QRectF(0, 0, 5, 5));

    UndoItemData moved = capture(item, kUndoGeometry);
    moved.reals[3] = 60; // pin x
    moved.reals[4] = 45; // pin y
    EXPECT_TRUE(item->setUndoVals2(&moved));
    EXPECT_EQ(child->outlineRect(), QRectF(10, -5, 5, 5));
    EXPECT_EQ(item->pin(), QPointF(60, 45));
}

// Every shortened form of a valid record is refused whole: the restore fails
// and the item is left exactly as it was, whatever list ran short.
TEST(UndoValues, ShortRecordsFailCleanly)
{
    PageHolder reference;
    const UndoItemData full = capture(fullTopic(reference.page()), kAllShapeGroups);
    ASSERT_GT(full.ints.size(), 20);

    struct Truncation
    {
        const char* list;
        int length;
    };
    QVector<Truncation> cases;
    for (int k = 0; k < full.ints.size(); ++k)
        cases.append({ "ints", k });
    for (int k = 0; k < full.reals.size(); ++k)
        cases.append({ "reals", k });
    cases.append({ "strings", 0 });

    for (const Truncation& t : cases) {
        SCOPED_TRACE(QStringLiteral("%1 cut to %2").arg(QLatin1String(t.list)).arg(t.length).toStdString());
        PageHolder page;
        LMTSShape* topic = fullTopic(page.page());
        changeEverything(topic);
        const UndoItemData before = capture(topic, kAllShapeGroups);

        UndoItemData record = full;
        record.mask = kAllShapeGroups;
        if (QLatin1String(t.list) == QLatin1String("ints"))
            record.ints.resize(t.length);
        else if (QLatin1String(t.list) == QLatin1String("reals"))
            record.reals.resize(t.length);
        else
            record.strings.clear();
        EXPECT_FALSE(topic->setUndoVals2(&record));
        EXPECT_TRUE(record.isDamaged());
        expectSameRecord(capture(topic, kAllShapeGroups), before);
    }
}

TEST(UndoValues, HostileCountsAreRefused)
{
    struct Case
    {
        const char* name;
        unsigned int mask;
        QVector<int> ints;
    } cases[] = {
        { "huge child count", kUndoType, { 23, 0x7fffffff, 1, 2 } },
        { "negative child count", kUndoType, { 23, -5, 1, 2, 0, 0, 0, 0 } },
        { "huge geometry count", kUndoShapeLook, { 0, 1, 0x7fffffff } },
        { "negative segment count", kUndoShapeLook, { 0, 1, 1, -3 } },
        { "segments beyond the record", kUndoShapeLook, { 0, 1, 1, 1000000, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageHolder page;
        LMShape* shape = page->createObjectByType(kTypeShape, -1, true)->objToShape();
        page->addShape(shape);
        shape->m_subShapeIDs = { 5 };
        shape->appendGeometry(triangle(3));
        const UndoItemData before = capture(shape, c.mask);
        UndoItemData record = capture(shape, 0);
        record.mask = c.mask;
        record.ints = c.ints;
        EXPECT_FALSE(shape->setUndoVals2(&record));
        expectSameRecord(capture(shape, c.mask), before);
    }
}

// A gradient stop whose position has no whole percentage (not finite, or
// beyond what an int holds) refuses the record; kept, it reached the
// writers' conversion to a percentage.
TEST(UndoValues, StopPositionsWithoutAPercentageAreRefused)
{
    const double positions[] = { std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 1e308, -3e7 };
    for (double position : positions) {
        SCOPED_TRACE(position);
        PageHolder page;
        LMTSShape* topic = fullTopic(page.page());
        const UndoItemData before = capture(topic, kUndoFill);
        ASSERT_GE(before.reals.size(), 2); // the gradient's two stops come first
        UndoItemData record = before;
        record.mask = kUndoFill;
        record.reals[1] = position;
        EXPECT_FALSE(topic->setUndoVals2(&record));
        expectSameRecord(capture(topic, kUndoFill), before);
        EXPECT_FALSE(modeltest::streamXml(topic).isEmpty());
    }
    // The furthest stops a file can hold still restore.
    PageHolder page;
    LMTSShape* topic = fullTopic(page.page());
    UndoItemData record = capture(topic, kUndoFill);
    record.mask = kUndoFill;
    record.reals[1] = 21474836.0;
    EXPECT_TRUE(topic->setUndoVals2(&record));
}

TEST(UndoItemData, AssignmentKeepsTheTargetsMask)
{
    UndoItemData source;
    source.mask = 0x5;
    source.id = 9;
    source.ints = { 1, 2 };
    UndoItemData target;
    target.mask = 0x80;
    target.reals = { 3.0 };
    target = source;
    EXPECT_EQ(target.mask, 0x80u);
    EXPECT_EQ(target.id, 9u);
    EXPECT_EQ(target.ints, (QVector<int> { 1, 2 }));
    EXPECT_TRUE(target.reals.isEmpty());
}
