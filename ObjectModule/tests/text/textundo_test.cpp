// The text's undo values: which groups a mask writes, what a restore gives
// back, and records that do not hold what the mask promises.
#include "lmtext.h"

#include "lmitem.h"
#include "lmtsshape.h"
#include "undoitemdata.h"

#include <gtest/gtest.h>

namespace {
void fill(LMText& text)
{
    text.m_html = QStringLiteral("<p>recorded</p>");
    text.m_editSize = QSizeF(80, 20);
    text.m_boxWidth.m_value = 90;
    text.m_boxHeight.m_value = 30;
    text.m_boxCenterX.m_value = 5;
    text.m_boxCenterY.m_value = 6;
    text.m_wrapWidth = 240;
    text.m_isWidthAdjusted = true;
    text.m_lineHeight = 1.5;
    text.m_letterSpacing = 1.2;
}
} // namespace

TEST(TextUndo, GroupsWrittenPerMask)
{
    struct Case
    {
        unsigned int mask;
        unsigned int flags;
        int ints;
        int reals;
        int strings;
    };
    const Case cases[] = {
        { 0x20, 0x101, 2 + 4, 1, 1 },
        { 0x10, 0x101 | 0x2, 2 + 1 + 2, 4 + 9 + 1, 1 },
        { 0x2, 0x101, 2 + 2, 1, 0 },
        { 0x0, 0x101, 2, 1, 0 },
    };
    for (const Case& c : cases) {
        LMItem item(kTypeMainTopic);
        LMText* text = item.ensureText();
        fill(*text);
        text->m_textFlags = c.flags;
        UndoItemData data;
        data.mask = c.mask;
        text->getUndoVals(&data);
        EXPECT_EQ(data.ints.size(), c.ints) << c.mask;
        EXPECT_EQ(data.reals.size(), c.reals) << c.mask;
        EXPECT_EQ(data.strings.size(), c.strings) << c.mask;
    }
}

TEST(TextUndo, RestoreGivesValuesBackButNotTheEditingState)
{
    LMTSShape topic(kTypeMainTopic);
    LMText* text = topic.ensureText();
    fill(*text);
    topic.m_communityMark = 7;
    text->m_textFlags = 0x101 | 0x200; // recorded while being edited
    UndoItemData data;
    data.mask = 0x10 | 0x20;
    text->getUndoVals(&data);

    text->m_textFlags = 0x101;
    text->m_html = QStringLiteral("<p>changed</p>");
    text->m_wrapWidth = 1;
    topic.m_communityMark = 0;
    int i = 0, d = 0, s = 0, v = 0;
    text->setUndoVals(&data, i, d, s, v);
    EXPECT_EQ(text->m_textFlags & 0x200, 0u);
    EXPECT_EQ(text->m_textFlags, 0x101u);
    EXPECT_EQ(text->html(), QStringLiteral("<p>recorded</p>"));
    EXPECT_EQ(text->m_wrapWidth, 240);
    EXPECT_EQ(topic.m_communityMark, 7u);
    EXPECT_EQ(i, data.ints.size());
    EXPECT_EQ(d, data.reals.size());
    EXPECT_EQ(s, data.strings.size());

    // A text being edited stays so when an older record is restored.
    text->m_textFlags = 0x101 | 0x200;
    UndoItemData idle;
    idle.mask = 0x10;
    text->m_textFlags = 0x101;
    text->getUndoVals(&idle);
    text->m_textFlags = 0x101 | 0x200;
    i = d = s = v = 0;
    text->setUndoVals(&idle, i, d, s, v);
    EXPECT_TRUE(text->m_textFlags & 0x200);
}

TEST(TextUndo, ShortRecordsLeaveTheTextReadable)
{
    LMItem item(kTypeMainTopic);
    LMText* text = item.ensureText();
    fill(*text);
    text->m_textFlags = 0x101 | 0x4;
    UndoItemData full;
    full.mask = 0x10 | 0x20 | 0x800;
    text->getUndoVals(&full);
    for (int cut = 0; cut < 3; ++cut) {
        UndoItemData data = full;
        data.mask = full.mask;
        if (cut == 0)
            data.ints.resize(1);
        else if (cut == 1)
            data.reals.resize(3);
        else
            data.strings.clear();
        int i = 0, d = 0, s = 0, v = 0;
        text->setUndoVals(&data, i, d, s, v);
        EXPECT_TRUE(data.isDamaged()) << cut;
        EXPECT_LE(i, data.ints.size());
        EXPECT_LE(d, data.reals.size());
        EXPECT_LE(s, data.strings.size());
        EXPECT_FALSE(text->html().isEmpty());
    }
    int i = 0, d = 0, s = 0, v = 0;
    text->setUndoVals(nullptr, i, d, s, v);
    text->getUndoVals(nullptr);
}
