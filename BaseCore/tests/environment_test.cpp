#include "testenv.h"

#include <QFont>
#include <QFontMetrics>
#include <QStandardPaths>

#include <gtest/gtest.h>

// Documents must measure the same on every machine: text is measured with
// 1 pt = 1 px whatever the screen reports.
TEST(TestEnvironment, TextIsMeasuredAt72Dpi)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    EXPECT_EQ(QFontMetrics(font).height(), 15);
}

TEST(TestEnvironment, ConfigurationIsPrivateToTheTest)
{
    const QString root = tessaly::test::configRoot();
    ASSERT_FALSE(root.isEmpty());
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), root);
}
