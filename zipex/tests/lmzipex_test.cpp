#include "lmzipex.h"
#include "nochildprocess.h"
#include "safeextract.h"
#include "testfiles.h"
#include "zipforge.h"
#include "ownprocess.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <gtest/gtest.h>

using tessaly::test::ForgedEntry;
using tessaly::test::forgeZip;
using tessaly::test::readFile;
using tessaly::test::writeFile;

namespace {

const QString kNonAscii = QStringLiteral("media/bild \u00fc\u4e2d.png");

class LMZipExTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // A case may point the codec module elsewhere; the next one finds the
    // installed module again.
    void TearDown() override { LMZipEx::setModuleFolder(QString()); }

    QString at(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }

    // A small document folder: parts at the top, hidden files, nested and
    // empty folders, a name outside ASCII.
    QString makeDocument(const QString& name = QStringLiteral("doc"))
    {
        const QString root = at(name);
        QDir().mkpath(root + QStringLiteral("/pages/sub"));
        QDir().mkpath(root + QStringLiteral("/media"));
        QDir().mkpath(root + QStringLiteral("/empty"));
        writeFile(root + QStringLiteral("/document.xml"),
            QByteArray("<Document>") + QByteArray(5000, 'x') + "</Document>");
        writeFile(root + QStringLiteral("/.hidden"), "secret-ish");
        writeFile(root + QStringLiteral("/pages/page1.bin"), QByteArray(70000, '\x07'));
        writeFile(root + QStringLiteral("/pages/sub/.dot"), "");
        writeFile(root + QLatin1Char('/') + kNonAscii, "png");
        return root;
    }

    static QStringList expectedEntries()
    {
        return { QStringLiteral(".hidden"), QStringLiteral("document.xml"), QStringLiteral("empty"),
            QStringLiteral("media"), kNonAscii, QStringLiteral("pages"), QStringLiteral("pages/page1.bin"),
            QStringLiteral("pages/sub"), QStringLiteral("pages/sub/.dot") };
    }

    static QStringList filesBelow(const QString& root)
    {
        QStringList files;
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(root).relativeFilePath(it.next());
        files.sort();
        return files;
    }

    QTemporaryDir dir;
};

// What 7-Zip itself (an outside checker, run by the test) lists.
QStringList sevenZipListing(const QString& archive)
{
    QProcess process;
    process.start(QStringLiteral("7z"),
        { QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-ba"), archive });
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return { QStringLiteral("<7z failed>") };
    QStringList paths;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Path = ")))
            paths << line.mid(7);
    }
    paths.sort();
    return paths;
}

// Python's zipfile decodes a name as UTF-8 only when the entry says so, and
// checks every CRC.
QString pythonCheck(const QString& archive)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-c"),
            QStringLiteral("import sys, zipfile\n"
                           "z = zipfile.ZipFile(sys.argv[1])\n"
                           "bad = z.testzip()\n"
                           "sys.stdout.buffer.write(('bad ' + bad if bad else 'ok').encode())\n"
                           "for n in sorted(z.namelist()): sys.stdout.buffer.write(('\\n' + n).encode())\n"),
            archive });
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST_F(LMZipExTest, TheModuleComesFromTheInstallLayout)
{
    const QString folder = LMZipEx::moduleFolder();
    EXPECT_TRUE(folder.endsWith(QLatin1String("/share/tessaly/Frameworks"))) << folder.toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/7z.so")));
}

TEST_F(LMZipExTest, APackedFolderListsExactlyItsContent)
{
    const QString folder = makeDocument();
    const QString archive = at(QStringLiteral("map.lmtx"));
    ASSERT_TRUE(LMZipEx::zip(archive, folder)) << LMZipEx::lastError().toStdString();
    // The document's extension is kept: nothing like ".zip" is appended.
    EXPECT_EQ(QDir(dir.path()).entryList({ QStringLiteral("map*") }, QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("map.lmtx") });
    EXPECT_EQ(sevenZipListing(archive), expectedEntries());

    QStringList pythonNames = expectedEntries();
    for (QString& name : pythonNames) {
        if (QFileInfo(folder + QLatin1Char('/') + name).isDir())
            name += QLatin1Char('/');
    }
    pythonNames.sort();
    EXPECT_EQ(pythonCheck(archive), QStringLiteral("ok\n") + pythonNames.join(QLatin1Char('\n')));
}

TEST_F(LMZipExTest, ATrailingSeparatorMakesNoDifference)
{
    const QString folder = makeDocument();
    ASSERT_TRUE(LMZipEx::zip(at(QStringLiteral("a.zip")), folder));
    ASSERT_TRUE(LMZipEx::zip(at(QStringLiteral("b.zip")), folder + QLatin1Char('/')));
    EXPECT_EQ(sevenZipListing(at(QStringLiteral("a.zip"))), sevenZipListing(at(QStringLiteral("b.zip"))));
}

// 7-Zip's "add" updated an archive already at the path: pages and pictures
// deleted from a document came back in every later save.
TEST_F(LMZipExTest, PackingAgainLeavesNoStaleEntry)
{
    const QString folder = makeDocument();
    const QString archive = at(QStringLiteral("map.lmtx"));
    ASSERT_TRUE(LMZipEx::zip(archive, folder));
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/pages/page1.bin")));
    ASSERT_TRUE(QDir(folder + QStringLiteral("/media")).removeRecursively());
    ASSERT_TRUE(LMZipEx::zip(archive, folder));
    QStringList expected = expectedEntries();
    expected.removeAll(QStringLiteral("pages/page1.bin"));
    expected.removeAll(QStringLiteral("media"));
    expected.removeAll(kNonAscii);
    EXPECT_EQ(sevenZipListing(archive), expected);
}

TEST_F(LMZipExTest, AnExportReplacesAnUnrelatedFileOfTheSameName)
{
    const QString archive = at(QStringLiteral("out.docx"));
    writeFile(archive, forgeZip({ { "word/old.xml", "old", false, 0100644, -1 } }));
    QDir().mkpath(at(QStringLiteral("parts/word")));
    writeFile(at(QStringLiteral("parts/word/document.xml")), "<w/>");
    ASSERT_TRUE(LMZipEx::zip(archive, at(QStringLiteral("parts"))));
    EXPECT_EQ(sevenZipListing(archive),
        (QStringList { QStringLiteral("word"), QStringLiteral("word/document.xml") }));
}

TEST_F(LMZipExTest, AFailingWriterLeavesTheOldArchive)
{
    const QString folder = makeDocument();
    // Pictures do not compress: the archive must outgrow the disk.
    QByteArray picture(300000, '\0');
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(picture.data()), picture.size() / 4);
    writeFile(folder + QStringLiteral("/big.bin"), picture);
    const QString archive = at(QStringLiteral("map.lmtx"));
    const QByteArray old = forgeZip({ { "old.xml", "<old/>", false, 0100644, -1 } });
    writeFile(archive, old);
    {
        tessaly::test::FileSizeLimit limit(20000);
        EXPECT_FALSE(LMZipEx::zip(archive, folder));
    }
    EXPECT_FALSE(LMZipEx::lastError().isEmpty());
    EXPECT_EQ(readFile(archive), old);
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("map.lmtx") });
}

TEST_F(LMZipExTest, WithoutTheModuleNothingIsWritten)
{
    const QString folder = makeDocument();
    const QString archive = at(QStringLiteral("map.lmtx"));
    writeFile(archive, "old");
    QDir().mkpath(at(QStringLiteral("nomodule")));
    LMZipEx::setModuleFolder(at(QStringLiteral("nomodule")));
    EXPECT_FALSE(LMZipEx::zip(archive, folder));
    EXPECT_TRUE(LMZipEx::lastError().contains(QLatin1String("7z.so")));
    QString destination = at(QStringLiteral("out"));
    EXPECT_FALSE(LMZipEx::unzip(archive, destination));
    EXPECT_EQ(readFile(archive), QByteArray("old"));
    EXPECT_FALSE(QFileInfo::exists(destination));

    // Something that is no loadable module is refused the same way.
    writeFile(at(QStringLiteral("nomodule/7z.so")), "not a library");
    EXPECT_FALSE(LMZipEx::zip(archive, folder));
    EXPECT_EQ(readFile(archive), QByteArray("old"));

    LMZipEx::setModuleFolder(QString());
    EXPECT_TRUE(LMZipEx::zip(archive, folder));
}

TEST_F(LMZipExTest, AMissingFolderFails)
{
    EXPECT_FALSE(LMZipEx::zip(at(QStringLiteral("x.zip")), at(QStringLiteral("missing"))));
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("x.zip"))));
}

TEST_F(LMZipExTest, AnEmptyFolderGivesAnEmptyArchive)
{
    QDir().mkpath(at(QStringLiteral("void")));
    ASSERT_TRUE(LMZipEx::zip(at(QStringLiteral("x.zip")), at(QStringLiteral("void"))));
    EXPECT_EQ(pythonCheck(at(QStringLiteral("x.zip"))), QStringLiteral("ok"));
}

TEST_F(LMZipExTest, TwoThreadsPackingAtOnceBothSucceed)
{
    const QString first = makeDocument(QStringLiteral("one"));
    const QString second = makeDocument(QStringLiteral("two"));
    writeFile(second + QStringLiteral("/extra.txt"), "two");
    QFuture<bool> a = QtConcurrent::run([&] {
        bool ok = true;
        for (int i = 0; i < 5; ++i)
            ok = LMZipEx::zip(at(QStringLiteral("one.lmtx")), first) && ok;
        return ok;
    });
    QFuture<bool> b = QtConcurrent::run([&] {
        bool ok = true;
        for (int i = 0; i < 5; ++i)
            ok = LMZipEx::zip(at(QStringLiteral("two.lmtx")), second) && ok;
        return ok;
    });
    EXPECT_TRUE(a.result());
    EXPECT_TRUE(b.result());
    EXPECT_EQ(sevenZipListing(at(QStringLiteral("one.lmtx"))), expectedEntries());
    QStringList withExtra = expectedEntries();
    withExtra << QStringLiteral("extra.txt");
    withExtra.sort();
    EXPECT_EQ(sevenZipListing(at(QStringLiteral("two.lmtx"))), withExtra);
}

TEST_F(LMZipExTest, UnzipRestoresTheFolder)
{
    const QString folder = makeDocument();
    const QString archive = at(QStringLiteral("map.lmtx"));
    ASSERT_TRUE(LMZipEx::zip(archive, folder));
    QString destination = at(QStringLiteral("out/"));
    ASSERT_TRUE(LMZipEx::unzip(archive, destination)) << LMZipEx::lastError().toStdString();
    EXPECT_EQ(destination, at(QStringLiteral("out/")));
    EXPECT_EQ(filesBelow(at(QStringLiteral("out"))), filesBelow(folder));
    EXPECT_EQ(readFile(at(QStringLiteral("out/pages/page1.bin"))),
        readFile(folder + QStringLiteral("/pages/page1.bin")));
    EXPECT_EQ(readFile(at(QStringLiteral("out/")) + kNonAscii), QByteArray("png"));
}

TEST_F(LMZipExTest, UnzipRefusesEntriesThatLeaveTheFolder)
{
    const struct
    {
        const char* name;
        QByteArray entry;
    } cases[] = { { "parent", "../escape.txt" }, { "nested parent", "a/../../escape.txt" },
        { "absolute", "/tmp/escape.txt" } };
    for (const auto& c : cases) {
        const QString archive = at(QStringLiteral("hostile.zip"));
        writeFile(archive,
            forgeZip({ { "fine.txt", "fine", false, 0100644, -1 }, { c.entry, "bad", false, 0100644, -1 } }));
        QString destination = at(QStringLiteral("out/deeper"));
        EXPECT_FALSE(LMZipEx::unzip(archive, destination)) << c.name;
        EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("out")))) << c.name;
        EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("escape.txt")))) << c.name;
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/escape.txt"))) << c.name;
    }
}

TEST_F(LMZipExTest, UnzipIsNotFooledByADifferentLocalName)
{
    for (const QByteArray& local :
        { QByteArray("../escape.txt"), QByteArray("/tmp/escape-lmzipex-local.txt") }) {
        ForgedEntry entry { "innocent.txt", "bad", false, 0100644, -1, local };
        writeFile(at(QStringLiteral("mixed.zip")), forgeZip({ entry }));
        QString destination = at(QStringLiteral("out/inner"));
        LMZipEx::unzip(at(QStringLiteral("mixed.zip")), destination);
        EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("out/escape.txt")))) << local.constData();
        EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("escape.txt")))) << local.constData();
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/escape-lmzipex-local.txt"))) << local.constData();
        QDir(at(QStringLiteral("out"))).removeRecursively();
    }
}

TEST_F(LMZipExTest, UnzipSkipsLinksAndKeepsTheRest)
{
    const QString archive = at(QStringLiteral("links.zip"));
    writeFile(archive,
        forgeZip({ { "link", "/etc/passwd", false, 0120777, -1 }, { "dir/", "", false, 040755, -1 },
            { "dir/file.txt", "content", false, 0100644, -1 } }));
    QString destination = at(QStringLiteral("out"));
    ASSERT_TRUE(LMZipEx::unzip(archive, destination)) << LMZipEx::lastError().toStdString();
    EXPECT_EQ(
        filesBelow(destination), (QStringList { QStringLiteral("dir"), QStringLiteral("dir/file.txt") }));
}

TEST_F(LMZipExTest, UnzipRefusesABomb)
{
    zipex::ExtractLimits limits;
    limits.ratioFloorBytes = 1 << 20;
    limits.maxRatio = 100;
    zipex::setExtractLimits(limits);
    const QString archive = at(QStringLiteral("bomb.zip"));
    writeFile(archive, forgeZip({ { "zeros.bin", QByteArray(20 << 20, '\0'), true, 0100644, -1 } }));
    ASSERT_LT(QFileInfo(archive).size(), 100000);
    QString destination = at(QStringLiteral("out"));
    EXPECT_FALSE(LMZipEx::unzip(archive, destination));
    EXPECT_FALSE(QFileInfo::exists(destination));

    // A header that understates the size does not get past the limit either.
    writeFile(archive, forgeZip({ { "zeros.bin", QByteArray(20 << 20, '\0'), true, 0100644, 1000 } }));
    EXPECT_FALSE(LMZipEx::unzip(archive, destination));
    EXPECT_FALSE(QFileInfo::exists(destination));
}

TEST_F(LMZipExTest, UnzipIntoAnExistingFolderReplacesSameNamesAndKeepsOthers)
{
    QDir().mkpath(at(QStringLiteral("out/dir")));
    writeFile(at(QStringLiteral("out/keep.txt")), "keep");
    writeFile(at(QStringLiteral("out/dir/same.txt")), "old");
    writeFile(at(QStringLiteral("a.zip")),
        forgeZip(
            { { "dir/same.txt", "new", false, 0100644, -1 }, { "added.txt", "added", false, 0100644, -1 } }));
    QString destination = at(QStringLiteral("out"));
    ASSERT_TRUE(LMZipEx::unzip(at(QStringLiteral("a.zip")), destination));
    EXPECT_EQ(readFile(at(QStringLiteral("out/keep.txt"))), QByteArray("keep"));
    EXPECT_EQ(readFile(at(QStringLiteral("out/dir/same.txt"))), QByteArray("new"));
    EXPECT_EQ(readFile(at(QStringLiteral("out/added.txt"))), QByteArray("added"));
    EXPECT_EQ(filesBelow(destination),
        (QStringList { QStringLiteral("added.txt"), QStringLiteral("dir"), QStringLiteral("dir/same.txt"),
            QStringLiteral("keep.txt") }));
}

TEST_F(LMZipExTest, NoArchiveOperationStartsAProcess)
{
    TESSALY_IN_OWN_PROCESS();
    const QString folder = makeDocument();
    if (!tessaly::test::ProcessStartGuard::arm())
        GTEST_SKIP() << "cannot watch process starts here";
    ASSERT_TRUE(LMZipEx::zip(at(QStringLiteral("map.lmtx")), folder));
    QString destination = at(QStringLiteral("out"));
    ASSERT_TRUE(LMZipEx::unzip(at(QStringLiteral("map.lmtx")), destination));
    EXPECT_EQ(tessaly::test::ProcessStartGuard::attempts(), 0);
}
