#include "propertiesnode.h"

#include <gtest/gtest.h>

using sensors_analytics::utils::PropertiesNode;

TEST(PropertiesNode, ALaterSetReplacesTheValueInPlace)
{
    PropertiesNode node;
    EXPECT_TRUE(node.SetString("a", "1"));
    EXPECT_TRUE(node.SetNumber("b", 2));
    EXPECT_TRUE(node.SetBool("a", true));
    ASSERT_EQ(node.Entries().size(), 2u);
    EXPECT_EQ(node.Entries()[0].first, "a");
    EXPECT_EQ(std::get<bool>(node.Entries()[0].second), true);
    EXPECT_EQ(std::get<std::int64_t>(*node.Find("b")), 2);
    EXPECT_EQ(node.Find("c"), nullptr);
}

TEST(PropertiesNode, NullTextAndEmptyKeyAreRefused)
{
    PropertiesNode node;
    EXPECT_FALSE(node.SetString("k", static_cast<const char*>(nullptr)));
    EXPECT_FALSE(node.SetString("", "v"));
    EXPECT_FALSE(node.SetNumber("", 1.5));
    EXPECT_TRUE(node.Empty());
    // An empty text is a value like any other.
    EXPECT_TRUE(node.SetString("k", ""));
    EXPECT_EQ(std::get<std::string>(*node.Find("k")), "");
}

TEST(PropertiesNode, MergeAndJsonKeepEachKind)
{
    PropertiesNode base;
    base.SetString("s", "x");
    base.SetNumber("i", std::int64_t(1) << 40);
    PropertiesNode more;
    more.SetNumber("d", 0.9);
    more.SetString("s", "y");
    more.SetBool("b", false);
    base.Merge(more);
    const QJsonObject json = base.ToJson();
    EXPECT_EQ(json.value(QStringLiteral("s")).toString(), QStringLiteral("y"));
    EXPECT_EQ(json.value(QStringLiteral("i")).toVariant().toLongLong(), qint64(1) << 40);
    EXPECT_DOUBLE_EQ(json.value(QStringLiteral("d")).toDouble(), 0.9);
    EXPECT_TRUE(json.value(QStringLiteral("b")).isBool());
    EXPECT_EQ(json.size(), 4);
}
