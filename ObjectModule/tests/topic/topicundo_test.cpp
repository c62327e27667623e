#include "../object/modeltesting.h"
#include "lmpage.h"
#include "lmtsshape.h"
#include "undoitemdata.h"

#include <gtest/gtest.h>

using modeltest::addTopic;
using modeltest::PageHolder;

namespace {

UndoItemData capture(LMTSShape* topic, unsigned int mask)
{
    UndoItemData data;
    data.mask = mask;
    topic->getUndoVals(&data);
    return data;
}

void change(LMTSShape& topic)
{
    topic.m_toggler = !topic.m_toggler;
    topic.m_driller = !topic.m_driller;
    topic.m_boundaryId += 5;
    topic.m_calloutIds.append(77);
    topic.m_numberingText = QStringLiteral("changed");
    topic.m_numberStyle += 1;
    topic.m_layout = topic.m_layout == 6 ? 7 : 6;
    topic.m_layoutMemory += 2;
    topic.m_hLayoutSpace += 3;
    topic.m_floatPos += QPointF(10, 10);
    topic.m_sectorAngle += 1;
    topic.m_orgAssistantDirect = 1 - topic.m_orgAssistantDirect;
    topic.m_sTimeLineRowCount += 1;
    topic.m_margins = QMarginsF(9, 9, 9, 9);
    topic.m_imagePos = (topic.m_imagePos + 1) % 4;
    topic.m_branchThickness += 1;
    topic.m_branchDash += 1;
    topic.m_flexoStyle += 1;
    topic.m_cardColor = QStringLiteral("#000000");
    topic.m_branchHeight += 4;
    topic.m_textMarkData.clear();
}

void expectSameValues(const LMTSShape& a, const LMTSShape& b)
{
    EXPECT_EQ(a.m_toggler, b.m_toggler);
    EXPECT_EQ(a.m_driller, b.m_driller);
    EXPECT_EQ(a.m_boundaryId, b.m_boundaryId);
    EXPECT_EQ(a.m_calloutIds, b.m_calloutIds);
    EXPECT_EQ(a.m_numberingText, b.m_numberingText);
    EXPECT_EQ(a.m_numberStyle, b.m_numberStyle);
    EXPECT_EQ(a.m_layout, b.m_layout);
    EXPECT_EQ(a.m_layoutMemory, b.m_layoutMemory);
    EXPECT_EQ(a.m_hLayoutSpace, b.m_hLayoutSpace);
    EXPECT_EQ(a.m_floatPos, b.m_floatPos);
    EXPECT_DOUBLE_EQ(a.m_sectorAngle, b.m_sectorAngle);
    EXPECT_EQ(a.m_orgAssistantDirect, b.m_orgAssistantDirect);
    EXPECT_EQ(a.m_sTimeLineRowCount, b.m_sTimeLineRowCount);
    EXPECT_EQ(a.m_margins, b.m_margins);
    EXPECT_EQ(a.m_imagePos, b.m_imagePos);
    EXPECT_DOUBLE_EQ(a.m_branchThickness, b.m_branchThickness);
    EXPECT_EQ(a.m_branchDash, b.m_branchDash);
    EXPECT_EQ(a.m_flexoStyle, b.m_flexoStyle);
    EXPECT_EQ(a.m_cardColor, b.m_cardColor);
    EXPECT_DOUBLE_EQ(a.m_branchHeight, b.m_branchHeight);
    EXPECT_EQ(a.m_textMarkData.m_showTexts, b.m_textMarkData.m_showTexts);
    EXPECT_EQ(a.m_textMarkData.m_fullTexts, b.m_textMarkData.m_fullTexts);
    EXPECT_EQ(a.m_textMarkData.m_colors, b.m_textMarkData.m_colors);
    EXPECT_EQ(a.m_textMarkData.m_highlights, b.m_textMarkData.m_highlights);
    EXPECT_EQ(a.m_textMarkData.m_rects, b.m_textMarkData.m_rects);
    EXPECT_EQ(a.m_textMarkData.m_taskDateRect, b.m_textMarkData.m_taskDateRect);
}

} // namespace

TEST(TopicUndo, CaptureChangeRestoreForEveryMask)
{
    const unsigned int masks[] = { 0x1, 0x2, 0x4, 0x2000, 0x8000, 0x100000, 0x200000, 0x800000, 0x4000,
        0x1 | 0x2 | 0x2000 | 0x100000 | 0x800000 | 0x8000 };
    for (unsigned int mask : masks) {
        SCOPED_TRACE(mask);
        PageHolder page;
        LMTSShape* central = addTopic(page.page(), nullptr, kTypeMainIdea);
        LMTSShape* topic = addTopic(page.page(), central, kTypeMainTopic);
        modeltest::place(topic, 100, 100, 120, 40);
        topic->m_calloutIds = { 3, 4 };
        topic->m_numberingText = QStringLiteral("1.");
        topic->m_margins = QMarginsF(1, 2, 3, 4);
        topic->m_textMarkData.m_showTexts = QStringList({ "a", "", "c" });
        topic->m_textMarkData.m_fullTexts = QStringList({ "A", "", "C" });
        topic->m_textMarkData.m_colors = QStringList({ "#111111", "#222222", "#333333" });
        topic->m_textMarkData.m_highlights = { true, false, true };
        topic->m_textMarkData.m_rects = { QRectF(1, 2, 3, 4), QRectF(5, 6, 7, 8), QRectF(0.5, 1, 2, 3) };
        topic->m_textMarkData.m_taskDateRect = QRectF(1, 1, 10, 2);
        topic->setBranchThickness(2);

        LMTSShape before(kTypeMainTopic);
        before.assign(*topic, 0);
        before.m_numberingText = topic->m_numberingText;
        UndoItemData record = capture(topic, mask);
        const int ints = record.ints.size();
        EXPECT_FALSE(record.isDamaged());

        LMTSShape changed(kTypeMainTopic);
        change(*topic);
        changed.assign(*topic, 0);
        ASSERT_TRUE(topic->setUndoVals2(&record));

        // Only what the mask covers comes back; a second capture is the
        // same record.
        if (mask == (0x1 | 0x2 | 0x2000 | 0x100000 | 0x800000 | 0x8000))
            expectSameValues(before, *topic);
        UndoItemData again = capture(topic, record.mask);
        EXPECT_EQ(again.ints.size(), ints);
        EXPECT_EQ(again.ints, record.ints);
        EXPECT_EQ(again.reals, record.reals);
        EXPECT_EQ(again.strings, record.strings);
    }
}

TEST(TopicUndo, SectorAndCircleLayoutsWidenTheMask)
{
    const struct
    {
        unsigned int layout;
        bool withChild;
        unsigned int added;
    } cases[] = { { 30, false, 0x4 | 0x2000 }, { 32, false, 0x2000 }, { 32, true, 0x4 | 0x2000 },
        { 6, true, 0 }, { 23, false, 0x4 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        PageHolder page;
        LMTSShape* topic = addTopic(page.page(), nullptr, kTypeMainIdea);
        if (c.withChild)
            addTopic(page.page(), topic, kTypeMainTopic);
        topic->m_layout = c.layout;
        UndoItemData record = capture(topic, 0x2);
        EXPECT_EQ(record.mask, 0x2 | c.added);
    }
}

TEST(TopicUndo, OnlyMainTopicsRecordTheirDraggedState)
{
    for (unsigned int type : { kTypeMainTopic, kTypeSubTopic }) {
        LMTSShape topic(type);
        topic.setDragged(true);
        UndoItemData record = capture(&topic, 0x800000);
        topic.setDragged(false);
        ASSERT_TRUE(topic.setUndoVals2(&record));
        EXPECT_EQ(topic.isDragged(), type == kTypeMainTopic);
    }
}

TEST(TopicUndo, InconsistentTextMarksAreRecordedEmpty)
{
    LMTSShape topic(kTypeSubTopic);
    topic.m_textMarkData.m_showTexts = QStringList({ "a", "b" });
    topic.m_textMarkData.m_fullTexts = QStringList({ "a" });
    UndoItemData record = capture(&topic, 0x2);
    const int strings = record.strings.size();
    topic.m_textMarkData.m_fullTexts.append(QStringLiteral("b"));
    ASSERT_TRUE(topic.setUndoVals2(&record));
    EXPECT_TRUE(topic.m_textMarkData.m_showTexts.isEmpty());
    EXPECT_EQ(capture(&topic, 0x2).strings.size(), strings);
}

TEST(TopicUndo, ACalloutCountPastTheRecordStopsTheRestore)
{
    LMTSShape topic(kTypeSubTopic);
    topic.m_calloutIds = { 1, 2 };
    UndoItemData record = capture(&topic, 0x1);
    // Cut the record right after the callout count (followed by the two IDs
    // and the four numbering values), and claim many.
    const int countAt = record.ints.size() - 7;
    ASSERT_EQ(record.ints[countAt], 2);
    record.ints[countAt] = 1000;
    record.ints.resize(countAt + 1);
    topic.m_calloutIds = { 8 };
    topic.setUndoVals2(&record);
    EXPECT_EQ(topic.m_calloutIds, QVector<unsigned int> { 8 });
}
