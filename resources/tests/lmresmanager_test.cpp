#include "lmresmanager.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QXmlStreamReader>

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

namespace {

struct MenuTemplate
{
    QString style;
    QString version;
    QStringList sectionEnables; // "index:enable", in file order
    int items = 0;
    bool wellFormed = false;
};

MenuTemplate readMenuTemplate(const QString& path)
{
    MenuTemplate menu;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return menu;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == QLatin1String("RightMenus")) {
            menu.style = attributes.value(QLatin1String("Style")).toString();
            menu.version = attributes.value(QLatin1String("Version")).toString();
        } else if (reader.name() == QLatin1String("Section")) {
            menu.sectionEnables << attributes.value(QLatin1String("index")).toString() + QLatin1Char(':')
                    + attributes.value(QLatin1String("enable")).toString();
        } else if (reader.name() == QLatin1String("Item")) {
            ++menu.items;
        }
    }
    menu.wellFormed = !reader.hasError();
    return menu;
}

} // namespace

// The built-in right-click menus live in the high-resolution light set only.
TEST(LMResManager, RightClickMenuTemplatesAreInTheImageSet)
{
    struct
    {
        const char* name;
        const char* style;
        const char* version;
        const char* enables;
        int items;
    } cases[] = {
        { "rightmenu_default.xml", "default", "13.1", "1:true 2:true 3:true 4:true 5:true 6:false 7:false 8:false "
                                                       "9:true 10:true 11:true",
            57 },
        { "rightmenu_simple.xml", "default", "13.1", "1:true 2:false 3:true 4:true 5:true 6:false 7:false 8:false "
                                                      "9:false 10:false 11:true",
            57 },
        { "rightmenu_smart.xml", "smart", "13.0", "1:false 2:true 3:true 4:false 5:true 6:true 7:false 8:false "
                                                   "9:false 10:true 11:false",
            41 },
    };
    for (const auto& c : cases) {
        const QString path = QStringLiteral(":/skin/image/") + QLatin1String(c.name);
        const MenuTemplate menu = readMenuTemplate(path);
        EXPECT_TRUE(menu.wellFormed) << c.name;
        EXPECT_EQ(menu.style, QLatin1String(c.style)) << c.name;
        EXPECT_EQ(menu.version, QLatin1String(c.version)) << c.name;
        EXPECT_EQ(menu.sectionEnables.join(QLatin1Char(' ')), QLatin1String(c.enables)) << c.name;
        EXPECT_EQ(menu.items, c.items) << c.name;
        EXPECT_FALSE(QFile::exists(QStringLiteral(":/skin/image32/") + QLatin1String(c.name))) << c.name;
        EXPECT_FALSE(QFile::exists(QStringLiteral(":/skin/wimage/") + QLatin1String(c.name))) << c.name;
    }
}
