#include "lmresmanager.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

bool resolves(const char* path)
{
    return QFile::exists(QLatin1String(path));
}

} // namespace

// Every tree registers when the library is loaded, before anyone asks.
TEST(LMResManager, EveryTreeResolvesOnceTheLibraryIsLoaded)
{
    EXPECT_TRUE(resolves(":/home/image32/home/1_checkbox_default.png"));
    EXPECT_TRUE(resolves(":/home/image/home/1_checkbox_default.png"));
    EXPECT_TRUE(resolves(":/home/wimage32/home/1_checkbox_default.png"));
    EXPECT_TRUE(resolves(":/home/wimage/home/1_checkbox_default.png"));
    EXPECT_TRUE(resolves(":/image32/kanban/filterDialog/filter_normal.png"));
    EXPECT_TRUE(resolves(":/wimage/kanban/filterDialog/filter_normal.png"));
    EXPECT_TRUE(resolves(":/skin/wimage32/tessaly.svg"));
}

TEST(LMResManager, SetsDifferInResolution)
{
    const QImage standard(QStringLiteral(":/skin/image32/branch-open.png"));
    const QImage high(QStringLiteral(":/skin/image/branch-open.png"));
    ASSERT_FALSE(standard.isNull());
    ASSERT_FALSE(high.isNull());
    EXPECT_EQ(high.width(), 2 * standard.width());
    EXPECT_EQ(high.height(), 2 * standard.height());
}

TEST(LMResManager, DarkSetsDrawInLightInk)
{
    const QImage light(QStringLiteral(":/dock/image32/dock/close.png"));
    const QImage dark(QStringLiteral(":/dock/wimage32/dock/close.png"));
    ASSERT_FALSE(light.isNull());
    ASSERT_FALSE(dark.isNull());
    // The centre of the cross is fully drawn in both.
    EXPECT_LT(qGray(light.pixel(8, 8)), 100);
    EXPECT_GT(qGray(dark.pixel(8, 8)), 200);
}

TEST(LMResManager, SomeAreasExistOnlyInTheLightSets)
{
    EXPECT_TRUE(resolves(":/cursor/image32/cursor/move.png"));
    EXPECT_TRUE(resolves(":/cursor/image/cursor/move.png"));
    EXPECT_FALSE(resolves(":/cursor/wimage32/cursor/move.png"));
    EXPECT_FALSE(resolves(":/cursor/wimage/cursor/move.png"));
    EXPECT_TRUE(resolves(":/image32/dock/dock_pin.png"));
    EXPECT_FALSE(resolves(":/image/dock/dock_pin.png"));
}

TEST(LMResManager, InitQrcTwiceKeepsOneRegistration)
{
    LMResManager::initQrc();
    LMResManager::initQrc();
    // One cleanup takes the tree away: it was registered only once.
    EXPECT_EQ(qCleanupResources_image(), 1);
    EXPECT_FALSE(resolves(":/skin/image/branch-open.png"));
    EXPECT_TRUE(resolves(":/skin/image32/branch-open.png"));
    LMResManager::initQrc();
    EXPECT_TRUE(resolves(":/skin/image/branch-open.png"));
}

TEST(LMResManager, EachTreeRegistersAndUnregistersOnItsOwn)
{
    struct
    {
        int (*init)();
        int (*cleanup)();
        const char* path;
    } trees[] = {
        { qInitResources_image, qCleanupResources_image, ":/map/image/map/collapse.png" },
        { qInitResources_image32, qCleanupResources_image32, ":/map/image32/map/collapse.png" },
        { qInitResources_wimage, qCleanupResources_wimage, ":/map/wimage/map/collapse.png" },
        { qInitResources_wimage32, qCleanupResources_wimage32, ":/map/wimage32/map/collapse.png" },
    };
    for (const auto& tree : trees) {
        EXPECT_EQ(tree.cleanup(), 1);
        EXPECT_FALSE(resolves(tree.path)) << tree.path;
        EXPECT_EQ(tree.init(), 1);
        EXPECT_TRUE(resolves(tree.path)) << tree.path;
    }
}

// The trees carry modification times (format version 2).
TEST(LMResManager, EntriesCarryModificationTimes)
{
    EXPECT_TRUE(QFileInfo(QStringLiteral(":/skin/image/branch-close.png")).lastModified().isValid());
}

TEST(LMResManager, IsAPlainQObject)
{
    LMResManager manager(nullptr);
    EXPECT_STREQ(manager.metaObject()->className(), "LMResManager");
}
