#include "../object/modeltesting.h"
#include "layoutnormal.h"
#include "lmboundary.h"
#include "lmlayoutmanager.h"
#include "lmpage.h"
#include "lmtsconnector.h"
#include "lmtsshape.h"

#include <gtest/gtest.h>

using modeltest::addTopic;
using modeltest::PageHolder;
using modeltest::place;

TEST(TopicLayout, LayoutCategoryTable)
{
    const struct
    {
        int category;
        std::initializer_list<int> layouts;
    } table[] = {
        { 4, { 1, 2, 22 } },
        { 3, { 3, 12, 4, 13, 5, 14, 20, 21 } },
        { 2, { 6, 7, 8, 9, 11 } },
        { 5, { 17, 36, 19, 37, 18 } },
        { 6, { 23, 24, 25, 26, 27, 28 } },
        { 10, { 30 } },
        { 8, { 31 } },
        { 9, { 32 } },
        { 7, { 39, 40 } },
        { 11, { 41, 42 } },
        { 12, { 43, 44 } },
        { 255, { 29, 10, 15, 16, 33, 34, 35, 38, 0, -1, 45, 1000 } },
    };
    int counted = 0;
    for (const auto& row : table) {
        for (int layout : row.layouts) {
            EXPECT_EQ(lxq::LMLayoutManager::getLayoutCategory(layout), row.category) << layout;
            if (layout >= 1 && layout <= 44)
                ++counted;
        }
    }
    EXPECT_EQ(counted, 44);
}

TEST(TopicLayout, TopTopicsMayTakeThirtyLayoutsInOrder)
{
    LMTSShape topic(kTypeMainIdea);
    QVector<unsigned int> allowed;
    topic.allowLayout(allowed);
    const QVector<unsigned int> expected = { 8, 9, 11, 6, 7, 5, 4, 3, 12, 14, 13, 17, 36, 19, 37, 18, 2, 22,
        1, 24, 23, 39, 40, 30, 32, 31, 41, 42, 43, 44 };
    EXPECT_EQ(allowed, expected);
    EXPECT_TRUE(topic.isAllowLayout(44));
    EXPECT_FALSE(topic.isAllowLayout(29));

    topic.m_layout = 3;
    topic.forceLayout(17);
    EXPECT_EQ(topic.m_layout, 8u);
}

TEST(TopicLayout, SubTopicsTakeTheirFamilysListAndRememberedLayoutsWin)
{
    PageHolder page;
    LMTSShape* central = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* main = addTopic(page.page(), central, kTypeMainTopic);
    QVector<unsigned int> allowed { 99 };
    main->allowLayout(allowed);
    EXPECT_TRUE(allowed.isEmpty());

    main->forceLayout(12);
    EXPECT_EQ(main->m_layout, 12u);
    main->setExtLayout({ 5, 14 });
    main->forceLayout(12);
    EXPECT_EQ(main->m_layout, 5u);
    main->m_layoutMemory = 4;
    main->forceLayout(12);
    EXPECT_EQ(main->m_layout, 4u);
    EXPECT_EQ(main->m_layoutMemory, 4u);
}

TEST(TopicLayout, SetLayoutModeRefusesTheCurrentOrAForbiddenLayout)
{
    PageHolder page;
    LMTSShape* central = addTopic(page.page(), nullptr, kTypeMainIdea);
    EXPECT_FALSE(central->setLayoutMode(8));
    // The free layout is not among the layouts a top topic is offered.
    EXPECT_FALSE(central->setLayoutMode(29));
    EXPECT_FALSE(central->setLayoutMode(99));
    EXPECT_EQ(central->m_layoutMemory, 0u);

    LayoutNormal::s_reBalanceIDs.clear();
    EXPECT_TRUE(central->setLayoutMode(9));
    EXPECT_EQ(central->m_layout, 9u);
    EXPECT_EQ(central->m_layoutMemory, 9u);
    EXPECT_EQ(LayoutNormal::s_reBalanceIDs, QVector<unsigned int> { central->getID() });
    EXPECT_TRUE(central->setLayoutMode(6));
    EXPECT_EQ(LayoutNormal::s_reBalanceIDs.size(), 1);
    LayoutNormal::s_reBalanceIDs.clear();
}

TEST(TopicLayout, OwnSpacingIsClearedOnlyWhenTheCategoryChanges)
{
    PageHolder page;
    LMTSShape* central = addTopic(page.page(), nullptr, kTypeMainIdea);
    central->m_layout = 3;
    central->m_styleMask = 0x100;
    central->setLayout(4, false);
    EXPECT_EQ(central->m_styleMask & 0x100, 0x100u);
    central->setLayout(6, true);
    EXPECT_EQ(central->m_styleMask & 0x100, 0u);
    EXPECT_EQ(central->m_layoutMemory, 6u);

    central->m_styleMask = 0x100;
    EXPECT_TRUE(central->setLayoutMode(5));
    EXPECT_EQ(central->m_styleMask & 0x100, 0u);
    LayoutNormal::s_reBalanceIDs.clear();
}

TEST(TopicLayout, BracketLayoutsTakeTheBracketLineStyle)
{
    PageHolder page;
    LMTSShape* topic = addTopic(page.page(), nullptr, kTypeMainIdea);
    topic->m_flexoStyle = 11;
    topic->setLayout(41, false);
    EXPECT_EQ(topic->m_flexoStyle, 13);
    topic->setLayout(8, false);
    EXPECT_LT(topic->m_flexoStyle, 12);
    topic->m_flexoStyle = 4;
    topic->setLayout(6, false);
    EXPECT_EQ(topic->m_flexoStyle, 4);
}

TEST(TopicLayout, JudgeSuperLayout)
{
    PageHolder page;
    LMTSShape* central = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* main = addTopic(page.page(), central, kTypeMainTopic);
    const struct
    {
        unsigned int parentLayout;
        bool result;
        bool other;
        bool tree;
    } cases[] = { { 3, false, false, true }, { 14, false, false, true }, { 1, true, false, false },
        { 8, false, true, false } };
    for (const auto& c : cases) {
        central->m_layout = c.parentLayout;
        bool other = false;
        bool tree = false;
        EXPECT_EQ(main->isJudgeSuperLayout(9, other, tree), c.result) << c.parentLayout;
        EXPECT_EQ(other, c.other);
        EXPECT_EQ(tree, c.tree);
    }
    // With visible children the given layout governs.
    addTopic(page.page(), main, kTypeSubTopic);
    central->m_layout = 8;
    bool other = false;
    bool tree = false;
    EXPECT_FALSE(main->isJudgeSuperLayout(4, other, tree));
    EXPECT_TRUE(tree);
}

TEST(TopicLayout, AssistantsAndTargets)
{
    LMTSShape topic(kTypeSubTopic);
    EXPECT_TRUE(topic.isCanTarget(5));
    topic.m_calloutIds = { 5 };
    EXPECT_FALSE(topic.isCanTarget(5));
    EXPECT_TRUE(topic.isCanTarget(6));
    topic.setOrgAssistant(true);
    EXPECT_TRUE(topic.isOrgAssistant());
    topic.setLayotHSpace(12);
    topic.setLayoutVSpace(7);
    EXPECT_EQ(topic.getLayoutHSpace(), 12u);
    EXPECT_EQ(topic.getLayoutVSpace(), 7u);
}

TEST(TopicLayout, CircleLayoutHidesTheContentOfTopicsWithVisibleChildren)
{
    PageHolder page;
    LMTSShape* top = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* child = addTopic(page.page(), top, kTypeMainTopic);
    top->m_layout = 32;
    top->updateHideContentFlags();
    EXPECT_TRUE(top->m_hideContent);
    child->m_layout = 32;
    child->updateHideContentFlags();
    EXPECT_FALSE(child->m_hideContent);
}

TEST(TopicLayout, FreeDraggingRules)
{
    PageHolder page;
    LMTSShape* central = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* main = addTopic(page.page(), central, kTypeMainTopic);
    LMTSShape* sub = addTopic(page.page(), main, kTypeSubTopic);
    EXPECT_FALSE(central->isAbleToFreeLayout());
    EXPECT_TRUE(main->isAbleToFreeLayout());
    main->m_layout = 17;
    EXPECT_FALSE(sub->isAbleToFreeLayout());
    main->m_layout = 30;
    EXPECT_FALSE(main->isAbleToFreeLayout());
    main->m_layout = 1;
    main->setOrgAssistant(true);
    EXPECT_FALSE(main->isAbleToFreeLayout());
    EXPECT_FALSE(main->isFreeLayoutBranch());
}

TEST(TopicLayout, FloatingTopicsFaceTheCentralTopic)
{
    PageHolder page;
    LMTSShape* central = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* floating = addTopic(page.page(), nullptr, kTypeFloating);
    place(central, 500, 300, 100, 50);
    place(floating, 100, 100, 100, 50);
    floating->changeFloatingLayoutFromPos();
    EXPECT_EQ(floating->m_layout, 7u);
    place(floating, 900, 100, 100, 50);
    floating->changeFloatingLayoutFromPos();
    EXPECT_EQ(floating->m_layout, 6u);

    floating->m_layoutMemory = 8;
    floating->m_layout = 8;
    place(floating, 100, 100, 100, 50);
    floating->changeFloatingLayoutFromPos();
    EXPECT_EQ(floating->m_layout, 8u);
    central->m_layout = 8;
    central->changeFloatingLayoutFromPos();
    EXPECT_EQ(central->m_layout, 8u);
    EXPECT_TRUE(floating->isFloatingOrFloatingDriller());
    EXPECT_FALSE(central->isFloatingOrFloatingDriller());
}
