#include "lmfileutil.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using tessaly::test::readFile;
using tessaly::test::writeFile;

class LMFileUtilTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString at(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    QTemporaryDir dir;
};

TEST_F(LMFileUtilTest, ValidityAndSizes)
{
    writeFile(at(QStringLiteral("empty")), "");
    writeFile(at(QStringLiteral("five")), "12345");
    QDir().mkpath(at(QStringLiteral("sub/deeper")));
    writeFile(at(QStringLiteral("sub/.hidden")), "123");
    writeFile(at(QStringLiteral("sub/deeper/x")), "1234567");

    EXPECT_FALSE(LMFileUtil::isFileValid(at(QStringLiteral("empty"))));
    EXPECT_FALSE(LMFileUtil::isFileValid(at(QStringLiteral("missing"))));
    EXPECT_TRUE(LMFileUtil::isFileValid(at(QStringLiteral("five"))));
    EXPECT_EQ(LMFileUtil::getFileSize(at(QStringLiteral("five"))), 5);
    EXPECT_EQ(LMFileUtil::getFileSize(at(QStringLiteral("missing"))), 0);
    EXPECT_EQ(LMFileUtil::getFolderSize(at(QStringLiteral("sub"))), 10);
    EXPECT_EQ(LMFileUtil::getSize(at(QStringLiteral("sub"))), 10);
    EXPECT_EQ(LMFileUtil::getSize(at(QStringLiteral("five"))), 5);
    EXPECT_EQ(LMFileUtil::getFolderSize(at(QStringLiteral("missing"))), 0);
}

TEST_F(LMFileUtilTest, FolderSizeEndsOnALinkCycle)
{
    QDir().mkpath(at(QStringLiteral("a")));
    writeFile(at(QStringLiteral("a/f")), "123");
    ASSERT_TRUE(QFile::link(dir.path(), at(QStringLiteral("a/up"))));
    EXPECT_EQ(LMFileUtil::getFolderSize(dir.path()), 3);
}

TEST_F(LMFileUtilTest, NamesAndPaths)
{
    EXPECT_EQ(LMFileUtil::fileName(QStringLiteral("/a/b/c.txt")), QStringLiteral("c.txt"));
    EXPECT_TRUE(LMFileUtil::fileName(QStringLiteral("/a/b/")).isEmpty());
    EXPECT_TRUE(LMFileUtil::fileName(QString()).isNull());

    EXPECT_EQ(LMFileUtil::ensureFileNameValid(QStringLiteral("a:b?.txt")), QStringLiteral("a_b_.txt"));
    EXPECT_EQ(LMFileUtil::ensureFileNameValid(QStringLiteral("/\\:*?\"<>|")), QStringLiteral("_________"));
    EXPECT_EQ(LMFileUtil::ensureFileNameValid(QStringLiteral("  ")), QStringLiteral("  "));
    EXPECT_EQ(LMFileUtil::ensureFileNameValid(QString()), QString());
    EXPECT_EQ(LMFileUtil::ensureFileNameValid(QStringLiteral(" a b ")), QStringLiteral(" a b "));

    EXPECT_EQ(LMFileUtil::ensureFilePathValid(QStringLiteral("/x:y/a?b.png")), QStringLiteral("/x:y/a_b.png"));
    EXPECT_EQ(LMFileUtil::ensureFilePathValid(QStringLiteral("a*b")), QStringLiteral("./a_b"));
    EXPECT_EQ(LMFileUtil::ensureFilePathValid(QStringLiteral("   ")), QStringLiteral("   "));

    EXPECT_EQ(LMFileUtil::removeFileUriPrefix(QStringLiteral("file:///Users/a.png")), QStringLiteral("/Users/a.png"));
    EXPECT_EQ(LMFileUtil::removeFileUriPrefix(QStringLiteral("FILE:///Users/a.png")),
              QStringLiteral("FILE:///Users/a.png"));
    EXPECT_EQ(LMFileUtil::removeFileUriPrefix(QStringLiteral("file://host/a.png")), QStringLiteral("file://host/a.png"));

    EXPECT_EQ(LMFileUtil::getAbsoluteDirPath(dir.path()), QDir(dir.path()).absolutePath());
    EXPECT_EQ(LMFileUtil::getAbsoluteDirPath(at(QStringLiteral("missing.txt"))), QDir(dir.path()).absolutePath());
}

TEST_F(LMFileUtilTest, ArePathsSame)
{
    const QString file = at(QStringLiteral("Same.txt"));
    writeFile(file, "x");
    EXPECT_FALSE(LMFileUtil::arePathsSame(file, at(QStringLiteral("same.txt"))));
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    EXPECT_TRUE(LMFileUtil::arePathsSame(QStringLiteral("Same.txt"), file));
    QDir::setCurrent(old);
}

TEST_F(LMFileUtilTest, CopyFileReplacesTheDestination)
{
    const QByteArray big(3 * 1048576 + 17, 'b');
    writeFile(at(QStringLiteral("src")), big);
    for (bool flag : {true, false}) {
        writeFile(at(QStringLiteral("dst")), QByteArray(5 * 1048576, 'o'));
        EXPECT_TRUE(LMFileUtil::copyFile(at(QStringLiteral("src")), at(QStringLiteral("dst")), flag));
        EXPECT_EQ(readFile(at(QStringLiteral("dst"))), big);
    }
    EXPECT_TRUE(LMFileUtil::copyFile(at(QStringLiteral("src")), at(QStringLiteral("new")), true));
    EXPECT_EQ(readFile(at(QStringLiteral("new"))), big);
    // Onto itself: nothing is copied and nothing is lost.
    EXPECT_TRUE(LMFileUtil::copyFile(at(QStringLiteral("src")), at(QStringLiteral("src")), true));
    EXPECT_EQ(readFile(at(QStringLiteral("src"))), big);
}

TEST_F(LMFileUtilTest, FailedCopyKeepsTheOldFileAndSaysSo)
{
    writeFile(at(QStringLiteral("src")), QByteArray(200000, 's'));
    writeFile(at(QStringLiteral("dst")), "old");
    for (bool flag : {true, false}) {
        tessaly::test::FileSizeLimit limit(65536);
        EXPECT_FALSE(LMFileUtil::copyFile(at(QStringLiteral("src")), at(QStringLiteral("dst")), flag));
    }
    EXPECT_EQ(readFile(at(QStringLiteral("dst"))), QByteArray("old"));
    EXPECT_FALSE(LMFileUtil::copyFile(at(QStringLiteral("missing")), at(QStringLiteral("dst")), true));
    EXPECT_FALSE(LMFileUtil::copyFile(at(QStringLiteral("src")), at(QStringLiteral("no/folder/dst")), true));
    EXPECT_EQ(readFile(at(QStringLiteral("dst"))), QByteArray("old"));
}

// The tail of a copy sits in the save file's buffer until commit; a full
// disk at that moment must fail the copy instead of committing a cut file.
TEST_F(LMFileUtilTest, SmallCopyCutByAFullDiskKeepsTheOldFile)
{
    writeFile(at(QStringLiteral("src")), QByteArray(3000, 's'));
    writeFile(at(QStringLiteral("dst")), "old");
    for (bool flag : {true, false}) {
        tessaly::test::FileSizeLimit limit(1024);
        EXPECT_FALSE(LMFileUtil::copyFile(at(QStringLiteral("src")), at(QStringLiteral("dst")), flag));
    }
    EXPECT_EQ(readFile(at(QStringLiteral("dst"))), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(LMFileUtilTest, ClearFiles)
{
    auto fill = [&] {
        QDir().mkpath(at(QStringLiteral("sub/deeper")));
        writeFile(at(QStringLiteral("top")), "1");
        writeFile(at(QStringLiteral(".hid")), "1");
        writeFile(at(QStringLiteral("sub/mid")), "1");
        writeFile(at(QStringLiteral("sub/deeper/low")), "1");
    };
    fill();
    LMFileUtil::clearFiles(dir.path(), false);
    EXPECT_FALSE(QFile::exists(at(QStringLiteral("top"))));
    EXPECT_FALSE(QFile::exists(at(QStringLiteral(".hid"))));
    EXPECT_TRUE(QFile::exists(at(QStringLiteral("sub/mid"))));
    EXPECT_TRUE(QFile::exists(at(QStringLiteral("sub/deeper/low"))));

    fill();
    LMFileUtil::clearFiles(dir.path(), true);
    EXPECT_FALSE(QFile::exists(at(QStringLiteral("sub/mid"))));
    EXPECT_FALSE(QFile::exists(at(QStringLiteral("sub/deeper/low"))));
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("sub/deeper"))).isDir());
}

TEST_F(LMFileUtilTest, ClearFilesLeavesLinkedFoldersAlone)
{
    QTemporaryDir other;
    writeFile(other.path() + QStringLiteral("/precious"), "1");
    ASSERT_TRUE(QFile::link(other.path(), at(QStringLiteral("link"))));
    LMFileUtil::clearFiles(dir.path(), true);
    EXPECT_TRUE(QFile::exists(other.path() + QStringLiteral("/precious")));
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("link"))).isSymLink());
}

TEST_F(LMFileUtilTest, RemoveFilesKeepsNamedOnes)
{
    QDir().mkpath(at(QStringLiteral("sub")));
    writeFile(at(QStringLiteral("keep.xml")), "1");
    writeFile(at(QStringLiteral("Keep.xml")), "1");
    writeFile(at(QStringLiteral(".hidden")), "1");
    writeFile(at(QStringLiteral("sub/inner")), "1");
    LMFileUtil::removeFiles(dir.path(), {QStringLiteral("keep.xml")});
    EXPECT_TRUE(QFile::exists(at(QStringLiteral("keep.xml"))));
    EXPECT_FALSE(QFile::exists(at(QStringLiteral("Keep.xml"))));
    EXPECT_FALSE(QFile::exists(at(QStringLiteral(".hidden"))));
    EXPECT_TRUE(QFile::exists(at(QStringLiteral("sub/inner"))));
}

TEST_F(LMFileUtilTest, CreationTime)
{
    writeFile(at(QStringLiteral("f")), "1");
    EXPECT_FALSE(LMFileUtil::getCreationTime(at(QStringLiteral("missing"))).isValid());
    EXPECT_FALSE(LMFileUtil::setCreationTime(at(QStringLiteral("f")), QDateTime::currentDateTime()));
}
