#include "datatrack.h"
#include "lmfilepathmanager.h"
#include "lmzip.h"
#include "lmzipex.h"
#include "runinglog.h"
#include "safeextract.h"
#include "testfiles.h"
#include "zipdirectory.h"
#include "zipforge.h"
#include "ownprocess.h"

#include <KZip>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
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

class LMZipTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // A case may point the codec module elsewhere; the next one finds the
    // installed module again.
    void TearDown() override { LMZipEx::setModuleFolder(QString()); }
    QString at(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }

    QString makeDocument(const QString& name = QStringLiteral("doc"))
    {
        const QString root = at(name);
        QDir().mkpath(root + QStringLiteral("/pages"));
        QDir().mkpath(root + QStringLiteral("/media"));
        writeFile(root + QStringLiteral("/document.xml"), "<Document/>");
        writeFile(root + QStringLiteral("/.hidden"), "h");
        writeFile(root + QStringLiteral("/pages/page1.bin"), QByteArray(50000, '\x01'));
        writeFile(root + QStringLiteral("/media/\u00e4\u56fe.png"), "png");
        return root;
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

    static QStringList zipNames(const QString& archive)
    {
        KZip zip(archive);
        QStringList names;
        if (!zip.open(QIODevice::ReadOnly))
            return { QStringLiteral("<unreadable>") };
        std::function<void(const KArchiveDirectory*, const QString&)> walk =
            [&](const KArchiveDirectory* folder, const QString& prefix) {
                for (const QString& name : folder->entries()) {
                    const KArchiveEntry* entry = folder->entry(name);
                    names << prefix + name;
                    if (entry->isDirectory())
                        walk(static_cast<const KArchiveDirectory*>(entry), prefix + name + QLatin1Char('/'));
                }
            };
        walk(zip.directory(), QString());
        names.sort();
        return names;
    }

    QTemporaryDir dir;
};

QString runLog()
{
    RuningLog::flush();
    return QString::fromUtf8(readFile(LMFilePathManager::configPath(QStringLiteral("runinglog.xml"))));
}

QStringList trackedEvents()
{
    DataTrack::trackOver();
    QStringList events;
    for (const QByteArray& line :
        readFile(LMFilePathManager::configPath(QStringLiteral("ShenCe.txt"))).split('\n')) {
        if (line.isEmpty())
            continue;
        const QJsonObject record = QJsonDocument::fromJson(line).object();
        const QJsonObject properties = record.value(QStringLiteral("properties")).toObject();
        events << record.value(QStringLiteral("event")).toString() + QLatin1Char(':')
                + properties.value(QStringLiteral("success_compression")).toString();
    }
    return events;
}

void startTracking()
{
    DataTrack::init(false, 1, QString(), false, QString(), QStringLiteral("1"));
}

} // namespace

TEST_F(LMZipTest, SevenZipPacksAndNoEventIsRecorded)
{
    TESSALY_IN_OWN_PROCESS();
    startTracking();
    const QString folder = makeDocument();
    const QString archive = at(QStringLiteral("map.lmtx"));
    EXPECT_EQ(LMZip().zip(archive, QDir(folder)), 0);
    EXPECT_EQ(zipNames(archive), filesBelow(folder));
    EXPECT_TRUE(runLog().contains(QStringLiteral("zip by 7z, success, elapsed: ")));
    EXPECT_EQ(trackedEvents(), QStringList());
}

TEST_F(LMZipTest, WithoutSevenZipTheFallbackPacksAndOneEventIsRecorded)
{
    TESSALY_IN_OWN_PROCESS();
    startTracking();
    QDir().mkpath(at(QStringLiteral("nomodule")));
    LMZipEx::setModuleFolder(at(QStringLiteral("nomodule")));
    const QString folder = makeDocument();
    const QString archive = at(QStringLiteral("map.lmtx"));
    writeFile(archive, forgeZip({ { "stale.xml", "stale", false, 0100644, -1 } }));
    EXPECT_EQ(LMZip().zip(archive, QDir(folder)), 0);
    EXPECT_EQ(zipNames(archive), filesBelow(folder));
    EXPECT_TRUE(runLog().contains(QStringLiteral("zip by 7z, failed, elapsed: ")));
    EXPECT_EQ(trackedEvents(), QStringList { QStringLiteral("seven_zip_process:0") });

    QString destination = at(QStringLiteral("out"));
    ASSERT_TRUE(LMZip().unZip(archive, destination));
    EXPECT_EQ(filesBelow(destination), filesBelow(folder));
    EXPECT_EQ(readFile(destination + QStringLiteral("/pages/page1.bin")), QByteArray(50000, '\x01'));
}

TEST_F(LMZipTest, AnInterruptedSaveLeavesTheOldDocument)
{
    TESSALY_IN_OWN_PROCESS();
    startTracking();
    const QString folder = makeDocument();
    QByteArray picture(400000, '\0');
    QRandomGenerator(3).fillRange(reinterpret_cast<quint32*>(picture.data()), picture.size() / 4);
    writeFile(folder + QStringLiteral("/media/picture.png"), picture);
    const QString archive = at(QStringLiteral("map.lmtx"));
    const QByteArray old = forgeZip({ { "document.xml", "<Old/>", false, 0100644, -1 } });
    writeFile(archive, old);
    {
        tessaly::test::FileSizeLimit limit(100000);
        EXPECT_EQ(LMZip().zip(archive, QDir(folder)), 4);
    }
    EXPECT_EQ(readFile(archive), old);
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("map.lmtx") });
    const QString log = runLog();
    EXPECT_TRUE(log.contains(QStringLiteral("zipOldWay")));
    EXPECT_TRUE(log.contains(QStringLiteral("zipAtTmp")));
    EXPECT_EQ(trackedEvents(), QStringList { QStringLiteral("seven_zip_process:0") });
}

TEST_F(LMZipTest, TheKArchiveWaysReplaceTheWholeArchive)
{
    TESSALY_IN_OWN_PROCESS();
    const QString folder = makeDocument();
    for (int way = 0; way < 2; ++way) {
        const QString archive = at(QStringLiteral("way%1.lmtx").arg(way));
        writeFile(archive, forgeZip({ { "stale.xml", "stale", false, 0100644, -1 } }));
        LMZip zip;
        ASSERT_TRUE(way == 0 ? zip.zipOldWay(archive, QDir(folder)) : zip.zipAtTmp(archive, QDir(folder)))
            << way;
        EXPECT_EQ(zipNames(archive), filesBelow(folder)) << way;
    }
    // zipOldWay fails for a folder that is not there and keeps the target.
    writeFile(at(QStringLiteral("kept.lmtx")), "kept");
    EXPECT_FALSE(LMZip().zipOldWay(at(QStringLiteral("kept.lmtx")), QDir(at(QStringLiteral("missing")))));
    EXPECT_EQ(readFile(at(QStringLiteral("kept.lmtx"))), QByteArray("kept"));
    EXPECT_TRUE(runLog().contains(
        QStringLiteral("zipOldWay cannot addLocalDirectory:") + at(QStringLiteral("kept.lmtx"))));
}

TEST_F(LMZipTest, TwoThreadsSavingAtOnceBothSucceed)
{
    const QString one = makeDocument(QStringLiteral("one"));
    const QString two = makeDocument(QStringLiteral("two"));
    auto save = [&](const QString& folder, const QString& archive) {
        int failures = 0;
        for (int i = 0; i < 4; ++i)
            failures += LMZip().zip(archive, QDir(folder)) == 0 ? 0 : 1;
        return failures;
    };
    QFuture<int> a = QtConcurrent::run(save, one, at(QStringLiteral("one.lmtx")));
    QFuture<int> b = QtConcurrent::run(save, two, at(QStringLiteral("two.lmtx")));
    EXPECT_EQ(a.result(), 0);
    EXPECT_EQ(b.result(), 0);
    EXPECT_EQ(zipNames(at(QStringLiteral("one.lmtx"))), filesBelow(one));
    EXPECT_EQ(zipNames(at(QStringLiteral("two.lmtx"))), filesBelow(two));
}

TEST_F(LMZipTest, CopyToReplacesOnlyWithTheWholeSource)
{
    TESSALY_IN_OWN_PROCESS();
    const QString target = at(QStringLiteral("target"));
    writeFile(target, "old");
    writeFile(at(QStringLiteral("empty")), "");
    EXPECT_FALSE(LMZip::copyTo(at(QStringLiteral("empty")), target));
    EXPECT_TRUE(
        runLog().contains(QStringLiteral("copyTo: source is invalid, path: ") + at(QStringLiteral("empty"))));
    EXPECT_FALSE(LMZip::copyTo(QString(), target));
    EXPECT_FALSE(LMZip::copyTo(at(QStringLiteral("missing")), target));
    EXPECT_EQ(readFile(target), QByteArray("old"));

    QByteArray big(3 << 20, '\0');
    QRandomGenerator(5).fillRange(reinterpret_cast<quint32*>(big.data()), big.size() / 4);
    writeFile(at(QStringLiteral("big")), big);
    ASSERT_TRUE(LMZip::copyTo(at(QStringLiteral("big")), target));
    EXPECT_EQ(readFile(target), big);

    writeFile(target, "old");
    {
        tessaly::test::FileSizeLimit limit(1 << 20);
        EXPECT_FALSE(LMZip::copyTo(at(QStringLiteral("big")), target));
    }
    EXPECT_EQ(readFile(target), QByteArray("old"));
    EXPECT_FALSE(LMZip::copyTo(at(QStringLiteral("big")), at(QStringLiteral("no/folder/target"))));
}

TEST_F(LMZipTest, UnzipReadsWhatSevenZipWrote)
{
    const QString folder = makeDocument();
    ASSERT_EQ(LMZip().zip(at(QStringLiteral("map.lmtx")), QDir(folder)), 0);
    QString destination = at(QStringLiteral("out"));
    ASSERT_TRUE(LMZip().unZip(at(QStringLiteral("map.lmtx")), destination));
    EXPECT_EQ(filesBelow(destination), filesBelow(folder));
    EXPECT_EQ(readFile(destination + QStringLiteral("/media/\u00e4\u56fe.png")), QByteArray("png"));
}

TEST_F(LMZipTest, UnzipRefusesHostileArchivesAndLeavesNothing)
{
    const struct
    {
        const char* name;
        QList<ForgedEntry> entries;
    } cases[] = {
        { "parent",
            { { "ok.txt", "ok", false, 0100644, -1 }, { "../escape.txt", "bad", false, 0100644, -1 } } },
        { "nested parent", { { "a/../../escape.txt", "bad", false, 0100644, -1 } } },
        { "absolute",
            { { "ok.txt", "ok", false, 0100644, -1 },
                { "/tmp/escape-lmzip.txt", "bad", false, 0100644, -1 } } },
        { "parent folder", { { "../", "", false, 040755, -1 } } },
        { "lying size", { { "zeros.bin", QByteArray(1 << 20, '\0'), true, 0100644, 100 } } },
    };
    for (const auto& c : cases) {
        const QString archive = at(QStringLiteral("hostile.zip"));
        writeFile(archive, forgeZip(c.entries));
        QString destination = at(QStringLiteral("out/inner"));
        EXPECT_FALSE(LMZip().unZip(archive, destination)) << c.name;
        EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("out")))) << c.name;
        EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("escape.txt")))) << c.name;
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/escape-lmzip.txt"))) << c.name;
    }
    // Not a zip, or one cut short.
    writeFile(at(QStringLiteral("text.zip")), "just text");
    QString destination = at(QStringLiteral("out"));
    EXPECT_FALSE(LMZip().unZip(at(QStringLiteral("text.zip")), destination));
    const QByteArray whole = forgeZip({ { "a.txt", QByteArray(5000, 'a'), false, 0100644, -1 } });
    writeFile(at(QStringLiteral("cut.zip")), whole.left(whole.size() / 2));
    EXPECT_FALSE(LMZip().unZip(at(QStringLiteral("cut.zip")), destination));
    EXPECT_FALSE(QFileInfo::exists(destination));
}

// The directory says one name, the entry's own header another: whichever
// the archive library believes, nothing lands outside the destination.
TEST_F(LMZipTest, UnzipIsNotFooledByADifferentLocalName)
{
    const QByteArray locals[] = { "../escape.txt", "/tmp/escape-lmzip-local.txt", "a/../../escape.txt" };
    for (const QByteArray& local : locals) {
        ForgedEntry entry { "innocent.txt", "bad", false, 0100644, -1, local };
        writeFile(at(QStringLiteral("mixed.zip")), forgeZip({ entry }));
        QString destination = at(QStringLiteral("out/inner"));
        LMZip().unZip(at(QStringLiteral("mixed.zip")), destination);
        EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("escape.txt")))) << local.constData();
        EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("out/escape.txt")))) << local.constData();
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/escape-lmzip-local.txt"))) << local.constData();
        QDir(at(QStringLiteral("out"))).removeRecursively();
    }
}

TEST_F(LMZipTest, UnzipRefusesBombsAndHugeEntryCounts)
{
    TESSALY_IN_OWN_PROCESS();
    zipex::ExtractLimits limits;
    limits.maxEntries = 10;
    limits.ratioFloorBytes = 1 << 20;
    limits.maxRatio = 100;
    zipex::setExtractLimits(limits);
    QString destination = at(QStringLiteral("out"));

    writeFile(at(QStringLiteral("bomb.zip")),
        forgeZip({ { "zeros.bin", QByteArray(20 << 20, '\0'), true, 0100644, -1 } }));
    EXPECT_FALSE(LMZip().unZip(at(QStringLiteral("bomb.zip")), destination));
    EXPECT_TRUE(runLog().contains(QStringLiteral("unpacks to more than")));

    QList<ForgedEntry> many;
    for (int i = 0; i < 11; ++i)
        many.append({ "f" + QByteArray::number(i), "x", false, 0100644, -1 });
    writeFile(at(QStringLiteral("many.zip")), forgeZip(many));
    EXPECT_FALSE(LMZip().unZip(at(QStringLiteral("many.zip")), destination));
    EXPECT_FALSE(QFileInfo::exists(destination));
    many.removeLast();
    writeFile(at(QStringLiteral("ten.zip")), forgeZip(many));
    EXPECT_TRUE(LMZip().unZip(at(QStringLiteral("ten.zip")), destination));
}

TEST_F(LMZipTest, UnzipSkipsLinksAndSpecialEntries)
{
    writeFile(at(QStringLiteral("links.zip")),
        forgeZip({ { "link", "/etc/passwd", false, 0120777, -1 },
            { "dir/link", "../../outside", false, 0120777, -1 }, { "pipe", "", false, 0010644, -1 },
            { "dir/file.txt", "content", false, 0100644, -1 } }));
    QString destination = at(QStringLiteral("out"));
    ASSERT_TRUE(LMZip().unZip(at(QStringLiteral("links.zip")), destination));
    EXPECT_EQ(
        filesBelow(destination), (QStringList { QStringLiteral("dir"), QStringLiteral("dir/file.txt") }));
}

TEST_F(LMZipTest, UnzipMakesFileNamesValidAndKeepsFolderNames)
{
    writeFile(at(QStringLiteral("names.zip")), forgeZip({ { "x:y/a:b?.txt", "v", false, 0100644, -1 } }));
    QString destination = at(QStringLiteral("out"));
    ASSERT_TRUE(LMZip().unZip(at(QStringLiteral("names.zip")), destination));
    EXPECT_EQ(
        filesBelow(destination), (QStringList { QStringLiteral("x:y"), QStringLiteral("x:y/a_b_.txt") }));
}

TEST_F(LMZipTest, UnzipIntoAnExistingFolder)
{
    QDir().mkpath(at(QStringLiteral("out/dir")));
    writeFile(at(QStringLiteral("out/keep.txt")), "keep");
    writeFile(at(QStringLiteral("out/dir/same.txt")), "old");
    writeFile(at(QStringLiteral("a.zip")), forgeZip({ { "dir/same.txt", "new", false, 0100644, -1 } }));
    QString destination = at(QStringLiteral("out"));
    ASSERT_TRUE(LMZip().unZip(at(QStringLiteral("a.zip")), destination));
    EXPECT_EQ(readFile(at(QStringLiteral("out/dir/same.txt"))), QByteArray("new"));
    EXPECT_EQ(readFile(at(QStringLiteral("out/keep.txt"))), QByteArray("keep"));

    // A failed unpacking leaves the folder as it was.
    writeFile(at(QStringLiteral("b.zip")),
        forgeZip({ { "dir/same.txt", "newer", false, 0100644, -1 }, { "../x", "bad", false, 0100644, -1 } }));
    EXPECT_FALSE(LMZip().unZip(at(QStringLiteral("b.zip")), destination));
    EXPECT_EQ(readFile(at(QStringLiteral("out/dir/same.txt"))), QByteArray("new"));
    EXPECT_EQ(filesBelow(destination),
        (QStringList { QStringLiteral("dir"), QStringLiteral("dir/same.txt"), QStringLiteral("keep.txt") }));
}

TEST_F(LMZipTest, CommentsOfAnyLengthTheFormatAllows)
{
    const QString archive = at(QStringLiteral("backup.lmtx"));
    const QList<ForgedEntry> entries = { { "document.xml", "<D/>", false, 0100644, -1 } };
    const struct
    {
        const char* name;
        QByteArray comment;
    } cases[] = {
        { "none", QByteArray() },
        { "short", "backup of map" },
        { "488 bytes", QByteArray(488, 'c') },
        { "600 bytes", QByteArray(600, 'd') },
        { "the maximum", QByteArray(65535, 'e') },
        { "holds the signature", QByteArray("before PK\x05\x06") + QByteArray(18, '\0') + "after" },
    };
    for (const auto& c : cases) {
        writeFile(archive, forgeZip(entries, c.comment));
        EXPECT_EQ(LMZip::readZipComment(archive), c.comment) << c.name;
        writeFile(archive, forgeZip(entries, c.comment, true));
        EXPECT_EQ(LMZip::readZipComment(archive), c.comment) << c.name << " (zip64)";
    }
    // Bytes after the stated comment are not part of it.
    writeFile(archive, forgeZip(entries, "stated") + "trailing");
    EXPECT_EQ(LMZip::readZipComment(archive), QByteArray("stated"));
    writeFile(at(QStringLiteral("tiny")), "PK");
    EXPECT_TRUE(LMZip::readZipComment(at(QStringLiteral("tiny"))).isEmpty());
    EXPECT_TRUE(LMZip::readZipComment(at(QStringLiteral("missing"))).isEmpty());
}

TEST_F(LMZipTest, WritingACommentResizesTheArchive)
{
    const QString archive = at(QStringLiteral("backup.lmtx"));
    const QList<ForgedEntry> entries = { { "document.xml", "<D/>", false, 0100644, -1 } };
    const struct
    {
        int oldLength;
        int newLength;
    } cases[] = { { 40, 10 }, { 5, 10 }, { 0, 2000 }, { 100, 65535 } };
    for (const auto& c : cases) {
        const QByteArray before = forgeZip(entries, QByteArray(c.oldLength, 'o'));
        writeFile(archive, before);
        const QByteArray comment(c.newLength, 'n');
        LMZip::writeZipComment(archive, comment);
        EXPECT_EQ(QFileInfo(archive).size(), before.size() - c.oldLength + c.newLength) << c.oldLength;
        EXPECT_EQ(LMZip::readZipComment(archive), comment) << c.oldLength;
        EXPECT_EQ(zipNames(archive), QStringList { QStringLiteral("document.xml") }) << c.oldLength;
    }
    // Too long for the format, empty, or no archive: nothing changes.
    const QByteArray kept = readFile(archive);
    LMZip::writeZipComment(archive, QByteArray(65536, 'x'));
    LMZip::writeZipComment(archive, QByteArray());
    EXPECT_EQ(readFile(archive), kept);
    writeFile(at(QStringLiteral("plain")), QByteArray(100, 'p'));
    LMZip::writeZipComment(at(QStringLiteral("plain")), "c");
    EXPECT_EQ(readFile(at(QStringLiteral("plain"))), QByteArray(100, 'p'));
    LMZip::writeZipComment(at(QStringLiteral("missing")), "c");
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("missing"))));

    // An archive written by 7-Zip still reads after its comment changed.
    ASSERT_EQ(LMZip().zip(at(QStringLiteral("real.lmtx")), QDir(makeDocument())), 0);
    LMZip::writeZipComment(at(QStringLiteral("real.lmtx")), "{\"backup\":1}");
    EXPECT_EQ(LMZip::readZipComment(at(QStringLiteral("real.lmtx"))), QByteArray("{\"backup\":1}"));
    QString destination = at(QStringLiteral("out"));
    EXPECT_TRUE(LMZip().unZip(at(QStringLiteral("real.lmtx")), destination));
}

TEST_F(LMZipTest, EntryModificationTimes)
{
    const QString folder = makeDocument();
    const QDateTime when = QDateTime::fromSecsSinceEpoch(1700000000);
    QFile file(folder + QStringLiteral("/document.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    file.close();
    ASSERT_TRUE(LMZip().zipOldWay(at(QStringLiteral("map.lmtx")), QDir(folder)));
    EXPECT_EQ(LMZip::getFileModificationTime(at(QStringLiteral("map.lmtx")), QStringLiteral("document.xml")),
        1700000000u);
    EXPECT_EQ(LMZip::getFileModificationTime(at(QStringLiteral("map.lmtx")), QStringLiteral("pages")), 0u);
    EXPECT_EQ(
        LMZip::getFileModificationTime(at(QStringLiteral("map.lmtx")), QStringLiteral("missing.xml")), 0u);
    EXPECT_EQ(
        LMZip::getFileModificationTime(at(QStringLiteral("missing.lmtx")), QStringLiteral("document.xml")),
        0u);
}

TEST(ZipDirectory, ReadsEntriesAndRefusesWhatDoesNotFit)
{
    QBuffer buffer;
    QByteArray bytes = forgeZip({ { "a/", "", false, 040755, -1 }, { "a/b.txt", "bee", false, 0100644, -1 },
                                    { "l", "target", false, 0120777, -1 } },
        "note");
    buffer.setData(bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    ZipEndRecord end;
    ASSERT_TRUE(ZipDirectory::findEndRecord(buffer, &end));
    EXPECT_EQ(end.entryCount, 3u);
    EXPECT_EQ(end.commentLength, 4);
    QVector<ZipDirectoryEntry> entries;
    QString error;
    ASSERT_TRUE(ZipDirectory::readEntries(buffer, end, 100, &entries, &error)) << error.toStdString();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_TRUE(entries[0].isDir());
    EXPECT_EQ(entries[1].decodedName(), QStringLiteral("a/b.txt"));
    EXPECT_EQ(entries[1].uncompressedSize, 3u);
    EXPECT_TRUE(entries[2].isSymLink());
    EXPECT_FALSE(ZipDirectory::readEntries(buffer, end, 2, &entries, &error));

    // A directory said to lie beyond the end record.
    ZipEndRecord lying = end;
    lying.directorySize += 1000;
    EXPECT_FALSE(ZipDirectory::readEntries(buffer, lying, 100, &entries, &error));
    // A name length that runs past the directory.
    QByteArray damaged = bytes;
    const int central = damaged.indexOf("PK\x01\x02");
    damaged[central + 28] = char(0xff);
    QBuffer damagedBuffer(&damaged);
    ASSERT_TRUE(damagedBuffer.open(QIODevice::ReadOnly));
    ASSERT_TRUE(ZipDirectory::findEndRecord(damagedBuffer, &end));
    EXPECT_FALSE(ZipDirectory::readEntries(damagedBuffer, end, 100, &entries, &error));
}
