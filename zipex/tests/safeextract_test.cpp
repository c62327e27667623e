#include "safeextract.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

using tessaly::test::readFile;
using tessaly::test::writeFile;

TEST(ConfineEntryPath, NamesByCase)
{
    const struct
    {
        const char* name;
        bool accepted;
        const char* components; // joined with "|"
    } cases[] = {
        { "a/b/c.txt", true, "a|b|c.txt" },
        { "./a//b/", true, "a|b" },
        { "dir/", true, "dir" },
        { "./", true, "" },
        { "..\\..\\evil", true, "..\\..\\evil" }, // one name on this system, not a way up
        { "a/..b/c..", true, "a|..b|c.." },
        { "../x", false, "" },
        { "a/../../x", false, "" },
        { "a/..", false, "" },
        { "/etc/passwd", false, "" },
        { "//server/share", false, "" },
    };
    for (const auto& c : cases) {
        QStringList components;
        QString reason;
        EXPECT_EQ(zipex::confineEntryPath(QString::fromUtf8(c.name), &components, &reason), c.accepted)
            << c.name;
        if (c.accepted)
            EXPECT_EQ(components.join(QLatin1Char('|')), QString::fromUtf8(c.components)) << c.name;
        else
            EXPECT_FALSE(reason.isEmpty()) << c.name;
    }
    QStringList components;
    QString reason;
    EXPECT_FALSE(
        zipex::confineEntryPath(QStringLiteral("a") + QChar(0) + QStringLiteral("b"), &components, &reason));
    QString deep;
    for (int i = 0; i < 600; ++i)
        deep += QStringLiteral("d/");
    EXPECT_FALSE(zipex::confineEntryPath(deep, &components, &reason));
}

TEST(ExtractionBudget, TheRatioAppliesAboveItsFloor)
{
    zipex::ExtractLimits limits;
    limits.maxEntries = 3;
    limits.maxTotalBytes = 10000;
    limits.ratioFloorBytes = 1000;
    limits.maxRatio = 10;
    EXPECT_EQ(zipex::ExtractionBudget(50, limits).allowedBytes(), 1000u); // the floor
    EXPECT_EQ(zipex::ExtractionBudget(500, limits).allowedBytes(), 5000u); // ten times the archive
    EXPECT_EQ(zipex::ExtractionBudget(5000, limits).allowedBytes(), 10000u); // the cap
    limits.maxRatio = ~quint64(0);
    EXPECT_EQ(zipex::ExtractionBudget(5000, limits).allowedBytes(), 10000u); // no overflow

    zipex::ExtractionBudget budget(50, zipex::ExtractLimits { 3, 10000, 1000, 10 });
    EXPECT_TRUE(budget.addBytes(600));
    EXPECT_TRUE(budget.addBytes(400));
    EXPECT_FALSE(budget.addBytes(1));
    EXPECT_TRUE(budget.addEntry());
    EXPECT_TRUE(budget.addEntry());
    EXPECT_TRUE(budget.addEntry());
    EXPECT_FALSE(budget.addEntry());
}

class ExtractionStageTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString at(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }

    static bool stageFile(
        zipex::ExtractionStage& stage, const QStringList& components, const QByteArray& bytes)
    {
        const int fd = stage.createFile(components);
        if (fd < 0)
            return false;
        const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
        return ::close(fd) == 0 && ok;
    }

    QTemporaryDir dir;
};

TEST_F(ExtractionStageTest, NothingAppearsBeforeTheCommit)
{
    zipex::ExtractionStage stage(at(QStringLiteral("new/dest")));
    ASSERT_TRUE(stage.begin({ QStringLiteral("a") }));
    ASSERT_TRUE(stageFile(stage, { QStringLiteral("a"), QStringLiteral("b.txt") }, "b"));
    ASSERT_TRUE(stage.makeFolder({ QStringLiteral("empty") }));
    EXPECT_EQ(QDir(at(QStringLiteral("new/dest"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList());
    ASSERT_TRUE(stage.commit());
    EXPECT_EQ(readFile(at(QStringLiteral("new/dest/a/b.txt"))), QByteArray("b"));
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("new/dest/empty"))).isDir());
    EXPECT_EQ(QDir(at(QStringLiteral("new/dest")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList { QStringLiteral("a"), QStringLiteral("empty") }));
}

TEST_F(ExtractionStageTest, AbandoningRemovesTheFoldersItMade)
{
    QDir().mkpath(at(QStringLiteral("existing")));
    {
        zipex::ExtractionStage stage(at(QStringLiteral("existing/new/deeper")));
        ASSERT_TRUE(stage.begin({}));
        ASSERT_TRUE(stageFile(stage, { QStringLiteral("x") }, "x"));
    }
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("existing"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("existing/new"))));

    writeFile(at(QStringLiteral("existing/mine.txt")), "mine");
    {
        zipex::ExtractionStage stage(at(QStringLiteral("existing")));
        ASSERT_TRUE(stage.begin({}));
        ASSERT_TRUE(stageFile(stage, { QStringLiteral("mine.txt") }, "theirs"));
        stage.abandon();
    }
    EXPECT_EQ(readFile(at(QStringLiteral("existing/mine.txt"))), QByteArray("mine"));
    EXPECT_EQ(QDir(at(QStringLiteral("existing")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("mine.txt") });
}

TEST_F(ExtractionStageTest, AConflictFailsBeforeAnythingMoves)
{
    QDir().mkpath(at(QStringLiteral("dest/folder")));
    writeFile(at(QStringLiteral("dest/file")), "file");
    const struct
    {
        const char* name;
        QStringList components;
        bool asFolder;
    } cases[] = {
        { "file where a folder is", { QStringLiteral("folder") }, false },
        { "folder where a file is", { QStringLiteral("file"), QStringLiteral("inner") }, false },
    };
    for (const auto& c : cases) {
        zipex::ExtractionStage stage(at(QStringLiteral("dest")));
        ASSERT_TRUE(stage.begin({}));
        ASSERT_TRUE(stageFile(stage, { QStringLiteral("aaa-first.txt") }, "moves only if all fits"))
            << c.name;
        ASSERT_TRUE(stageFile(stage, c.components, "x")) << c.name;
        EXPECT_FALSE(stage.commit()) << c.name;
        EXPECT_FALSE(stage.errorString().isEmpty()) << c.name;
        EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("dest/aaa-first.txt")))) << c.name;
        EXPECT_EQ(readFile(at(QStringLiteral("dest/file"))), QByteArray("file")) << c.name;
    }
}

TEST_F(ExtractionStageTest, NothingIsWrittenThroughALinkInTheDestination)
{
    QDir().mkpath(at(QStringLiteral("dest")));
    QDir().mkpath(at(QStringLiteral("elsewhere")));
    ASSERT_TRUE(QFile::link(at(QStringLiteral("elsewhere")), at(QStringLiteral("dest/linked"))));
    writeFile(at(QStringLiteral("elsewhere/target.txt")), "outside");
    ASSERT_TRUE(
        QFile::link(at(QStringLiteral("elsewhere/target.txt")), at(QStringLiteral("dest/file-link"))));

    zipex::ExtractionStage stage(at(QStringLiteral("dest")));
    ASSERT_TRUE(stage.begin({}));
    ASSERT_TRUE(stageFile(stage, { QStringLiteral("linked"), QStringLiteral("x.txt") }, "x"));
    EXPECT_FALSE(stage.commit());
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("elsewhere/x.txt"))));

    // A file replaces a link of its name; the link's target stays as it was.
    zipex::ExtractionStage second(at(QStringLiteral("dest")));
    ASSERT_TRUE(second.begin({}));
    ASSERT_TRUE(stageFile(second, { QStringLiteral("file-link") }, "new"));
    ASSERT_TRUE(second.commit());
    EXPECT_FALSE(QFileInfo(at(QStringLiteral("dest/file-link"))).isSymLink());
    EXPECT_EQ(readFile(at(QStringLiteral("dest/file-link"))), QByteArray("new"));
    EXPECT_EQ(readFile(at(QStringLiteral("elsewhere/target.txt"))), QByteArray("outside"));
}

TEST_F(ExtractionStageTest, ThePrivateFolderAvoidsTheArchivesNames)
{
    zipex::ExtractionStage stage(at(QStringLiteral("dest")));
    ASSERT_TRUE(stage.begin({ QStringLiteral("a"), QStringLiteral("b") }));
    const QString name = QFileInfo(stage.stagingPath()).fileName();
    EXPECT_TRUE(name.startsWith(QLatin1String(".unzip-")));
    EXPECT_EQ(QFileInfo(stage.stagingPath()).permissions() & (QFile::ReadOther | QFile::WriteOther), 0);
}
