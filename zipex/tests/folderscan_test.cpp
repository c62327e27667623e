#include "folderscan.h"
#include "replacementfile.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using tessaly::test::readFile;
using tessaly::test::writeFile;

namespace {
QStringList pathsOf(const QVector<zipex::FolderEntry>& entries)
{
    QStringList paths;
    for (const zipex::FolderEntry& entry : entries)
        paths << entry.relativePath + (entry.isDir ? QStringLiteral("/") : QString());
    return paths;
}
} // namespace

class FolderScanTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString at(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    QTemporaryDir dir;
};

TEST_F(FolderScanTest, FoldersComeBeforeTheirContentInByteOrder)
{
    QDir().mkpath(at(QStringLiteral("root/b/inner")));
    QDir().mkpath(at(QStringLiteral("root/A")));
    writeFile(at(QStringLiteral("root/b/inner/x")), "12345");
    writeFile(at(QStringLiteral("root/.h")), "");
    writeFile(at(QStringLiteral("root/a")), "");
    QVector<zipex::FolderEntry> entries;
    QString error;
    ASSERT_TRUE(zipex::scanFolder(at(QStringLiteral("root")), &entries, &error)) << error.toStdString();
    EXPECT_EQ(pathsOf(entries),
        (QStringList { QStringLiteral(".h"), QStringLiteral("A/"), QStringLiteral("a"), QStringLiteral("b/"),
            QStringLiteral("b/inner/"), QStringLiteral("b/inner/x") }));
    EXPECT_EQ(entries.last().size, 5u);
    EXPECT_EQ(entries.last().absolutePath, at(QStringLiteral("root/b/inner/x")));
}

TEST_F(FolderScanTest, LinksAreFollowedButNeverInACircle)
{
    QDir().mkpath(at(QStringLiteral("root/sub")));
    writeFile(at(QStringLiteral("outside.txt")), "outside");
    ASSERT_TRUE(QFile::link(at(QStringLiteral("outside.txt")), at(QStringLiteral("root/file-link"))));
    ASSERT_TRUE(QFile::link(at(QStringLiteral("root")), at(QStringLiteral("root/sub/loop"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(at(QStringLiteral("root/pipe"))).constData(), 0600), 0);
    QVector<zipex::FolderEntry> entries;
    QString error;
    ASSERT_TRUE(zipex::scanFolder(at(QStringLiteral("root")), &entries, &error)) << error.toStdString();
    EXPECT_EQ(pathsOf(entries), (QStringList { QStringLiteral("file-link"), QStringLiteral("sub/") }));
    EXPECT_EQ(entries.first().size, 7u);
}

TEST_F(FolderScanTest, ADanglingLinkOrAMissingFolderFails)
{
    QVector<zipex::FolderEntry> entries;
    QString error;
    EXPECT_FALSE(zipex::scanFolder(at(QStringLiteral("missing")), &entries, &error));
    QDir().mkpath(at(QStringLiteral("root")));
    ASSERT_TRUE(QFile::link(at(QStringLiteral("nowhere")), at(QStringLiteral("root/dangling"))));
    EXPECT_FALSE(zipex::scanFolder(at(QStringLiteral("root")), &entries, &error));
    EXPECT_TRUE(error.contains(QLatin1String("dangling")));
    EXPECT_TRUE(entries.isEmpty());
}

class ReplacementFileTest : public FolderScanTest
{
};

TEST_F(ReplacementFileTest, TheTargetChangesOnlyOnCommit)
{
    const QString target = at(QStringLiteral("target.bin"));
    writeFile(target, "old");
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    {
        zipex::ReplacementFile file(target);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("new content", 11));
        EXPECT_EQ(readFile(target), QByteArray("old"));
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(readFile(target), QByteArray("new content"));
    // Owner, group and others; the "user" bits describe whoever runs the test.
    EXPECT_EQ(
        QFileInfo(target).permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("target.bin") });
}

TEST_F(ReplacementFileTest, AFailureOrNoCommitLeavesTheTarget)
{
    const QString target = at(QStringLiteral("target.bin"));
    writeFile(target, "old");
    {
        zipex::ReplacementFile file(target);
        ASSERT_TRUE(file.open());
        file.write("partial", 7);
    }
    {
        zipex::ReplacementFile file(target);
        ASSERT_TRUE(file.open());
        file.fail(QStringLiteral("the content is bad"));
        EXPECT_FALSE(file.commit());
        EXPECT_EQ(file.errorString(), QStringLiteral("the content is bad"));
    }
    {
        zipex::ReplacementFile file(target);
        ASSERT_TRUE(file.open());
        tessaly::test::FileSizeLimit limit(1000);
        EXPECT_FALSE(file.write(QByteArray(5000, 'x').constData(), 5000));
        EXPECT_FALSE(file.commit());
    }
    EXPECT_EQ(readFile(target), QByteArray("old"));
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("target.bin") });
    zipex::ReplacementFile nowhere(at(QStringLiteral("missing/folder/file")));
    EXPECT_FALSE(nowhere.open());
}

TEST_F(ReplacementFileTest, ALinkedTargetIsReplacedWhereItLives)
{
    QDir().mkpath(at(QStringLiteral("real")));
    writeFile(at(QStringLiteral("real/doc.lmtx")), "old");
    ASSERT_TRUE(QFile::link(at(QStringLiteral("real/doc.lmtx")), at(QStringLiteral("link.lmtx"))));
    zipex::ReplacementFile file(at(QStringLiteral("link.lmtx")));
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("new", 3));
    ASSERT_TRUE(file.commit());
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("link.lmtx"))).isSymLink());
    EXPECT_EQ(readFile(at(QStringLiteral("real/doc.lmtx"))), QByteArray("new"));
}

// The short form every whole-file writer of the program goes through.
TEST_F(ReplacementFileTest, WholeContentReplacesTheFileOrNothing)
{
    const QString target = at(QStringLiteral("settings.json"));
    QString error;
    ASSERT_TRUE(zipex::replaceWholeFile(target, "first", &error)) << error.toStdString();
    EXPECT_EQ(readFile(target), QByteArray("first"));
    ASSERT_TRUE(zipex::replaceWholeFile(target, QByteArray()));
    EXPECT_EQ(readFile(target), QByteArray());
    writeFile(target, "kept");
    {
        tessaly::test::FileSizeLimit limit(1000);
        EXPECT_FALSE(zipex::replaceWholeFile(target, QByteArray(5000, 'x'), &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile(target), QByteArray("kept"));
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("settings.json") });
    EXPECT_FALSE(zipex::replaceWholeFile(at(QStringLiteral("missing/folder/file")), "x", &error));
}
