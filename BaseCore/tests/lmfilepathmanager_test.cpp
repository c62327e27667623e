#include "lmfilepathmanager.h"
#include "testenv.h"
#include "testfiles.h"
#include "ownprocess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <gtest/gtest.h>

using tessaly::test::configRoot;
using tessaly::test::readFile;
using tessaly::test::writeFile;

namespace {
QString expectedConfig()
{
    return configRoot() + QStringLiteral("/Corvane/Tessaly");
}

QString pidFolder()
{
    return QStringLiteral("tempFile/") + QString::number(QCoreApplication::applicationPid());
}

// Points the platform's configuration location somewhere else for the
// lifetime of the object.
struct ConfigHome
{
    explicit ConfigHome(const QString& path) { qputenv("XDG_CONFIG_HOME", path.toUtf8()); }
    ~ConfigHome() { qputenv("XDG_CONFIG_HOME", configRoot().toUtf8()); }
};
} // namespace

TEST(LMFilePathManager, ConfigPathUnderTheBrandAndProductFolders)
{
    EXPECT_EQ(LMFilePathManager::configPath(), expectedConfig());
    EXPECT_TRUE(QFileInfo(expectedConfig()).isDir());
    EXPECT_EQ(LMFilePathManager::configPath(QStringLiteral("runinglog.xml")),
              expectedConfig() + QStringLiteral("/runinglog.xml"));
    EXPECT_FALSE(QFile::exists(expectedConfig() + QStringLiteral("/runinglog.xml")));
}

TEST(LMFilePathManager, ConfigPathKeepsExistingBrandOrProductLevels)
{
    const QString product = configRoot() + QStringLiteral("/x/Tessaly");
    {
        ConfigHome home(product);
        EXPECT_EQ(LMFilePathManager::configPath(), product);
    }
    const QString brand = configRoot() + QStringLiteral("/y/Corvane");
    {
        ConfigHome home(brand);
        EXPECT_EQ(LMFilePathManager::configPath(), brand + QStringLiteral("/Tessaly"));
    }
    EXPECT_TRUE(QFileInfo(brand + QStringLiteral("/Tessaly")).isDir());
}

TEST(LMFilePathManager, ConfigDir)
{
    EXPECT_EQ(LMFilePathManager::configDir(), expectedConfig());
    const QString sub = LMFilePathManager::configDir(QStringLiteral("a/b"));
    EXPECT_EQ(sub, expectedConfig() + QStringLiteral("/a/b"));
    EXPECT_TRUE(QFileInfo(sub).isDir());
}

TEST(LMFilePathManager, UnavailableConfigurationFallsBackBesideTheExecutable)
{
    ASSERT_TRUE(writeFile(configRoot() + QStringLiteral("/blocker"), "x"));
    ConfigHome home(configRoot() + QStringLiteral("/blocker/inside"));
    EXPECT_EQ(LMFilePathManager::configPath(), QString());
    EXPECT_EQ(LMFilePathManager::configDir(QStringLiteral("sub")), QString());

    const QString fallback = LMFilePathManager::macAppPath() + QLatin1Char('/') + pidFolder();
    EXPECT_EQ(LMFilePathManager::templatePath(QStringLiteral("n")), fallback + QStringLiteral("/n"));
    EXPECT_TRUE(QFileInfo(fallback).isDir());
    // The per-process folder may be removed even there.
    LMFilePathManager::removeDir(fallback, true);
    EXPECT_FALSE(QFileInfo::exists(fallback));
}

TEST(LMFilePathManager, TemplatePathIsThePerProcessFolder)
{
    const QString folder = expectedConfig() + QLatin1Char('/') + pidFolder();
    EXPECT_EQ(LMFilePathManager::templatePath(), folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(LMFilePathManager::templatePath(QStringLiteral("x.png")), folder + QStringLiteral("/x.png"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/x.png")));

    const QString name = LMFilePathManager::templatePathName(QStringLiteral(".png"));
    EXPECT_TRUE(name.startsWith(folder + QStringLiteral("/corvane_temp_")));
    EXPECT_TRUE(name.endsWith(QStringLiteral(".png")));
    EXPECT_FALSE(QFileInfo::exists(name));
}

TEST(LMFilePathManager, TemplateFolderWithAName)
{
    const QString first = LMFilePathManager::templateFolder(QStringLiteral("pics"));
    EXPECT_EQ(first, LMFilePathManager::templatePath(QStringLiteral("pics")) + QLatin1Char('/'));
    EXPECT_TRUE(QFileInfo(first).isDir());
    EXPECT_EQ(LMFilePathManager::templateFolder(QStringLiteral("pics")), first);
}

// The GUI thread and backup threads ask for temporary folders at the same
// time; no two callers may ever be handed the same one.
TEST(LMFilePathManager, ConcurrentTemporaryFoldersAreDistinct)
{
    QThreadPool pool;
    pool.setMaxThreadCount(8);
    QVector<QFuture<QStringList>> jobs;
    for (int t = 0; t < 8; ++t) {
        jobs << QtConcurrent::run(&pool, [] {
            QStringList made;
            for (int i = 0; i < 300; ++i)
                made << LMFilePathManager::templateFolder();
            return made;
        });
    }
    QSet<QString> all;
    int count = 0;
    for (auto& job : jobs) {
        for (const QString& path : job.result()) {
            ++count;
            all.insert(path);
            EXPECT_TRUE(path.endsWith(QLatin1Char('/')));
            EXPECT_TRUE(QFileInfo(path).isDir());
        }
    }
    EXPECT_EQ(all.size(), count);
}

TEST(LMFilePathManager, RandomNames)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]+$"));
    QSet<QString> names;
    for (int i = 0; i < 5000; ++i) {
        const QString name = LMFilePathManager::fileRandName();
        EXPECT_TRUE(hex.match(name).hasMatch()) << name.toStdString();
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 5000);

    const QString before = QDateTime::currentDateTime().toString(QStringLiteral("ddhh"));
    const QString shortName = LMFilePathManager::shortRandName();
    const QString after = QDateTime::currentDateTime().toString(QStringLiteral("ddhh"));
    EXPECT_GE(shortName.size(), 5);
    EXPECT_LE(shortName.size(), 6);
    EXPECT_TRUE(shortName.startsWith(before) || shortName.startsWith(after));
    EXPECT_TRUE(hex.match(shortName.mid(4)).hasMatch());
}

TEST(LMFilePathManager, SequenceCounters)
{
    EXPECT_EQ(LMFilePathManager::fileIndStr(), QStringLiteral("001"));
    EXPECT_EQ(LMFilePathManager::fileIndStr(), QStringLiteral("002"));
    EXPECT_EQ(LMFilePathManager::folderIndStr(), QStringLiteral("001"));
    for (int i = 3; i < 999; ++i)
        LMFilePathManager::fileIndStr();
    EXPECT_EQ(LMFilePathManager::fileIndStr(), QStringLiteral("999"));
    EXPECT_EQ(LMFilePathManager::fileIndStr(), QStringLiteral("1000"));
    EXPECT_EQ(LMFilePathManager::folderIndStr(), QStringLiteral("002"));
}

TEST(LMFilePathManager, AutosaveFolder)
{
    const QString fallback = expectedConfig() + QStringLiteral("/autosave");
    EXPECT_EQ(LMFilePathManager::autosaveFilePath(QString()), fallback);
    EXPECT_TRUE(QFileInfo(fallback).isDir());
    EXPECT_EQ(LMFilePathManager::autosaveFilePath(configRoot() + QStringLiteral("/missing")), fallback);
    EXPECT_EQ(LMFilePathManager::autosaveFilePath(configRoot()), configRoot());
}

TEST(LMFilePathManager, MacAppPathHoldsTheDataFolders)
{
    const QString app = LMFilePathManager::macAppPath();
    EXPECT_TRUE(app.endsWith(QStringLiteral("/share/tessaly")));
    EXPECT_TRUE(QFileInfo(app + QStringLiteral("/Frameworks")).isDir());
}

namespace {
void fillFolder(const QString& folder)
{
    QDir().mkpath(folder + QStringLiteral("/sub/deeper"));
    writeFile(folder + QStringLiteral("/a.txt"), "a");
    writeFile(folder + QStringLiteral("/.hidden"), "h");
    writeFile(folder + QStringLiteral("/sub/deeper/b.txt"), "b");
}
} // namespace

TEST(LMFilePathManager, RemoveDirInsideTheConfigurationFolder)
{
    const QString folder = LMFilePathManager::configDir(QStringLiteral("work"));
    fillFolder(folder);
    LMFilePathManager::removeDir(folder, false);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    fillFolder(folder);
    LMFilePathManager::removeDir(folder, true);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(LMFilePathManager, RemoveDirRefusesEverythingElse)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    fillFolder(outside.path());

    for (bool whole : {false, true}) {
        LMFilePathManager::removeDir(QString(), whole);
        LMFilePathManager::removeDir(QStringLiteral("/"), whole);
        LMFilePathManager::removeDir(outside.path(), whole);
        // The configuration folder itself is not "inside" it.
        LMFilePathManager::removeDir(LMFilePathManager::configPath(), whole);
        // Nor is a way out of it through "..".
        LMFilePathManager::removeDir(LMFilePathManager::configPath() + QStringLiteral("/../.."), whole);
    }
    EXPECT_TRUE(QFileInfo::exists(outside.path() + QStringLiteral("/sub/deeper/b.txt")));
    EXPECT_TRUE(QFileInfo(LMFilePathManager::configPath()).isDir());
}

TEST(LMFilePathManager, RemoveDirNeverFollowsLinksOut)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    fillFolder(outside.path());
    const QString folder = LMFilePathManager::configDir(QStringLiteral("linked"));
    ASSERT_TRUE(QFile::link(outside.path(), folder + QStringLiteral("/out")));
    const QString directLink = LMFilePathManager::configPath(QStringLiteral("direct"));
    ASSERT_TRUE(QFile::link(outside.path(), directLink));

    LMFilePathManager::removeDir(directLink, true);
    LMFilePathManager::removeDir(directLink, false);
    LMFilePathManager::removeDir(folder, false);
    EXPECT_FALSE(QFileInfo(folder + QStringLiteral("/out")).isSymLink());
    LMFilePathManager::removeDir(folder, true);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(QFileInfo::exists(outside.path() + QStringLiteral("/sub/deeper/b.txt")));
    EXPECT_TRUE(QFileInfo::exists(outside.path() + QStringLiteral("/a.txt")));
}

TEST(LMFilePathManager, LoadXmlFile)
{
    TESSALY_IN_OWN_PROCESS();
    const QString good = LMFilePathManager::configPath(QStringLiteral("good.xml"));
    writeFile(good, "<?xml version=\"1.0\"?><Settings><Version V=\"13\"/></Settings>");
    QDomDocument doc;
    EXPECT_TRUE(LMFilePathManager::loadXmlFile(doc, good));
    EXPECT_EQ(doc.documentElement().tagName(), QStringLiteral("Settings"));

    const QString empty = LMFilePathManager::configPath(QStringLiteral("empty.xml"));
    writeFile(empty, "");
    const QString broken = LMFilePathManager::configPath(QStringLiteral("broken.xml"));
    writeFile(broken, "<Settings><Version V=\"13\"/>");
    for (const QString& path : {empty, broken, LMFilePathManager::configPath(QStringLiteral("missing.xml"))}) {
        QDomDocument other;
        EXPECT_FALSE(LMFilePathManager::loadXmlFile(other, path)) << path.toStdString();
    }
    const QString log = QString::fromUtf8(readFile(LMFilePathManager::configPath(QStringLiteral("runinglog.xml"))));
    EXPECT_TRUE(log.contains(QStringLiteral("loadXmlFile err == ")));
    EXPECT_TRUE(log.contains(QStringLiteral("Failed path: ")));
}

TEST(LMTemporaryDir, MadeOnFirstUseAndRemovedWhenAsked)
{
    QString kept;
    QString removed;
    {
        LMTemporaryDir keep(false);
        LMTemporaryDir remove(true);
        kept = keep.path();
        removed = remove.path();
        EXPECT_EQ(keep.path(), kept);
        EXPECT_TRUE(kept.startsWith(LMFilePathManager::templatePath() + QLatin1Char('/')));
        EXPECT_TRUE(kept.endsWith(QLatin1Char('/')));
        EXPECT_TRUE(QFileInfo(kept).isDir());
        EXPECT_NE(kept, removed);
        writeFile(removed + QStringLiteral("f.txt"), "data");
    }
    EXPECT_TRUE(QFileInfo(kept).isDir());
    EXPECT_FALSE(QFileInfo::exists(removed));
}

TEST(LMTemporaryDir, HolderWithoutFolderRemovesNothing)
{
    const QString before = LMFilePathManager::templatePath();
    {
        LMTemporaryDir unused(true);
    }
    EXPECT_TRUE(QFileInfo(before).isDir());
}
