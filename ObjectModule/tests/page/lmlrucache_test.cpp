// The bounded caches of the drawing code.
#include "lmlrucache.h"

#include <gtest/gtest.h>

namespace {
std::size_t valueCost(const int& value)
{
    return std::size_t(value);
}
} // namespace

TEST(LMLruCache, ForgetsTheLeastRecentlyUsedFirst)
{
    LMLruCache<unsigned int, int> cache(10, &valueCost);
    cache.insert(1, 4);
    cache.insert(2, 4);
    ASSERT_NE(cache.find(1), nullptr); // 1 is now the most recent
    cache.insert(3, 4);
    EXPECT_TRUE(cache.contains(1));
    EXPECT_FALSE(cache.contains(2));
    EXPECT_TRUE(cache.contains(3));
    EXPECT_EQ(cache.totalCost(), 8u);
}

TEST(LMLruCache, ReplacingAndRemovingKeepTheCost)
{
    LMLruCache<unsigned int, int> cache(100, &valueCost);
    cache.insert(1, 30);
    cache.insert(1, 5);
    EXPECT_EQ(cache.size(), 1);
    EXPECT_EQ(cache.totalCost(), 5u);
    EXPECT_EQ(*cache.find(1), 5);
    cache.remove(1);
    cache.remove(7);
    EXPECT_EQ(cache.totalCost(), 0u);
}

TEST(LMLruCache, AnOversizedEntryStaysAlone)
{
    LMLruCache<unsigned int, int> cache(10, &valueCost);
    cache.insert(1, 3);
    cache.insert(2, 50);
    EXPECT_EQ(cache.size(), 1);
    EXPECT_TRUE(cache.contains(2));
    cache.setBudget(5);
    EXPECT_EQ(cache.size(), 0);
}

TEST(LMLruCache, PixmapsCostTheirBytes)
{
    LMPixmapCache cache;
    QPixmap picture(100, 50);
    cache.insert(1, picture);
    EXPECT_GE(cache.totalCost(), 100u * 50u * 3u);
    cache.setBudget(cache.totalCost() * 2 - 1);
    cache.insert(2, picture);
    EXPECT_EQ(cache.size(), 1);
    EXPECT_TRUE(cache.contains(2));
}
