#include "lmrecentfilemanager.h"

#include <lmfilepathmanager.h>
#include <testfiles.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Manager = LMRecentFileManager;
using tessaly::test::writeFile;

namespace {

// A folder with real documents, since local entries are listed only while
// their files exist.
class RecentFiles : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString document(const QString& relative)
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(writeFile(path, "doc"));
        return path;
    }

    QStringList paths(const QList<Manager::RecFile>& list)
    {
        QStringList out;
        for (const Manager::RecFile& entry : list)
            out << entry.path;
        return out;
    }

    QTemporaryDir m_dir;
    Manager m_manager;
};

Manager::RecFile recFile(const QString& path, quint32 type, bool top = false, qint64 time = 1000)
{
    Manager::RecFile file;
    file.path = path;
    file.type = type;
    file.top = top;
    file.timeStamp = time;
    return file;
}

RecFileInfo info(const QString& path, qint32 type, qint64 id = 0, const QString& key = QString())
{
    RecFileInfo record;
    record.path = path;
    record.type = type;
    record.id = id;
    record.coopFileKey = key;
    return record;
}

} // namespace

TEST_F(RecentFiles, ConstructionDefaults)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(m_manager.m_maxCount, 60);
    EXPECT_EQ(m_manager.m_recentFileFolder, documents);
    EXPECT_EQ(m_manager.m_symbolFolder, documents);
    EXPECT_EQ(m_manager.m_libraryFolder, documents);
    EXPECT_EQ(m_manager.m_thumbnailFolder, LMFilePathManager::configPath(QStringLiteral("Thumbnail")));
    EXPECT_TRUE(QFileInfo(m_manager.m_thumbnailFolder).isDir());
}

TEST_F(RecentFiles, RecordingTwiceKeepsOneFreshEntry)
{
    const QString a = document(QStringLiteral("a.lmtx"));
    const QString b = document(QStringLiteral("b.lmtx"));
    m_manager.addOpenFileInfo(a, 0, QString());
    m_manager.addOpenFileInfo(b, 0, QString());
    m_manager.m_recentFiles.last().timeStamp = 5; // a, recorded long ago
    m_manager.addSaveFileInfo(a, 0, QString());
    EXPECT_EQ(paths(m_manager.m_recentFiles), QStringList({ a, b }));
    EXPECT_GE(m_manager.m_recentFiles.first().timeStamp, QDateTime::currentSecsSinceEpoch() - 5);
    EXPECT_EQ(m_manager.m_recentFiles.first().type, Manager::eLocal);
    EXPECT_EQ(m_manager.m_recentFolders.size(), 1);
    EXPECT_EQ(m_manager.m_recentFolders.first().path, m_dir.path());
    EXPECT_EQ(m_manager.m_recentFileFolder, m_dir.path());
}

TEST_F(RecentFiles, PinnedDocumentKeepsItsPlace)
{
    const QString a = document(QStringLiteral("a.lmtx"));
    const QString b = document(QStringLiteral("b.lmtx"));
    m_manager.m_recentFiles << recFile(a, Manager::eLocal, true, 77) << recFile(b, Manager::eLocal);
    m_manager.addRecentFile(a, Manager::eLocal, QString());
    EXPECT_EQ(paths(m_manager.m_recentFiles), QStringList({ a, b }));
    EXPECT_EQ(m_manager.m_recentFiles.first().timeStamp, 77);
    EXPECT_TRUE(m_manager.m_recentFolders.isEmpty()) << "no folder recorded either";

    const QString c = document(QStringLiteral("c.lmtx"));
    m_manager.addRecentFile(c, Manager::eLocal, QString());
    EXPECT_EQ(paths(m_manager.m_recentFiles), QStringList({ a, c, b })) << "after the pinned entries";
}

TEST_F(RecentFiles, ListNeverHoldsMoreThanSixty)
{
    for (int i = 0; i < 61; ++i)
        m_manager.addRecentFile(QStringLiteral("/docs/%1.lmtx").arg(i), Manager::eLocal, QString());
    ASSERT_EQ(m_manager.m_recentFiles.size(), 60);
    EXPECT_EQ(m_manager.m_recentFiles.first().path, QStringLiteral("/docs/60.lmtx"));
    EXPECT_EQ(m_manager.m_recentFiles.last().path, QStringLiteral("/docs/1.lmtx"));
    EXPECT_EQ(m_manager.m_recentFolders.size(), 1);
}

// A path that merely contains the new path (the same relative path below
// another folder) is another document and must stay in the list.
TEST_F(RecentFiles, RecordingDoesNotRemoveDocumentsWhosePathContainsTheNewOne)
{
    m_manager.addRecentFile(QStringLiteral("/home/u/projects/plan.lmtx"), Manager::eLocal, QString());
    m_manager.addRecentFile(QStringLiteral("projects/plan.lmtx"), Manager::eLocal, QString());
    m_manager.addRecentFile(QStringLiteral("/plan.lmtx"), Manager::eLocal, QString());
    EXPECT_EQ(paths(m_manager.m_recentFiles),
        QStringList({ "/plan.lmtx", "projects/plan.lmtx", "/home/u/projects/plan.lmtx" }));
}

TEST_F(RecentFiles, DrivePathsWithTheSameFileIdAreOneFile)
{
    const QString first = QStringLiteral("acct#$#/GoogleDrive/Old/plan.lmtx#$#fileid42");
    const QString renamed = QStringLiteral("acct#$#/GoogleDrive/New/plan2.lmtx#$#fileid42");
    const QString other = QStringLiteral("acct#$#/GoogleDrive/New/plan3.lmtx#$#fileid4");
    m_manager.addSaveFileInfo(first, 0, QString());
    m_manager.addSaveFileInfo(other, 0, QString());
    m_manager.addSaveFileInfo(renamed, 0, QString());
    EXPECT_EQ(paths(m_manager.m_recentFiles), QStringList({ renamed, other }));
    EXPECT_EQ(m_manager.m_recentFiles.first().type, Manager::eGoogleDrive);
    EXPECT_TRUE(m_manager.m_recentFolders.isEmpty());

    // The same id under another kind is another entry.
    m_manager.addRecentFile(QStringLiteral("fileid42"), Manager::eLocal, QString());
    EXPECT_EQ(m_manager.m_recentFiles.size(), 3);
}

TEST_F(RecentFiles, ClassificationByPath)
{
    struct Case
    {
        const char* path;
        unsigned type;
        int recordedType; // 0: nothing recorded
        bool folder;
    } cases[] = {
        { "/cloud/Team/t1/a.lmtx", 0, Manager::eTeam, false },
        { "/cloud/Personal/a.lmtx", 0, 0, false },
        { "x#$#/GoogleDrive/a.lmtx#$#id", 0, Manager::eGoogleDrive, false },
        { "x#$#/Dropbox/a.lmtx#$#id", 0, 0, false },
        { "/local/a.lmtx", 0, Manager::eLocal, true },
        { "/local/b.lmtx", Manager::ePersonal, 0, false },
        { "/local/c.lmtx", Manager::eDropbox, 0, false },
        { "/local/d.lmtx", Manager::eTeam, Manager::eTeam, false },
        { "/local/e.lmtx", Manager::eGoogleDrive, Manager::eGoogleDrive, false },
    };
    for (const Case& c : cases) {
        Manager manager;
        manager.addSaveFileInfo(QString::fromLatin1(c.path), c.type, QStringLiteral("team"));
        if (c.recordedType == 0) {
            EXPECT_TRUE(manager.m_recentFiles.isEmpty()) << c.path;
        } else {
            ASSERT_EQ(manager.m_recentFiles.size(), 1) << c.path;
            EXPECT_EQ(manager.m_recentFiles.first().type, quint32(c.recordedType)) << c.path;
        }
        EXPECT_EQ(manager.m_recentFolders.size(), c.folder ? 1 : 0) << c.path;
    }
}

TEST_F(RecentFiles, OpenRecordsOnlyDocuments)
{
    const QString upper = document(QStringLiteral("sub/A.LMTX"));
    const QString text = document(QStringLiteral("sub/a.txt"));
    const QString before = m_manager.m_recentFileFolder;
    m_manager.addOpenFileInfo(upper, 0, QString());
    m_manager.addOpenFileInfo(text, 0, QString());
    EXPECT_TRUE(m_manager.m_recentFiles.isEmpty());
    EXPECT_EQ(m_manager.m_recentFileFolder, before);

    const QString personal = document(QStringLiteral("Personal/p.lmtx"));
    m_manager.addSaveFileInfo(personal, 0, QString());
    EXPECT_TRUE(m_manager.m_recentFiles.isEmpty());
    EXPECT_EQ(m_manager.m_recentFileFolder, QFileInfo(personal).path());
}

// Replacing separators made different documents share a picture and long
// paths exceed the file-name limit; pictures are named by the path's digest.
TEST_F(RecentFiles, ThumbnailNamesAreOneToOneAndShort)
{
    const QString a = m_manager.replaceSpecialCharacters(QStringLiteral("/docs/a/b_c.lmtx"));
    const QString b = m_manager.replaceSpecialCharacters(QStringLiteral("/docs/a_b/c.lmtx"));
    const QString c = m_manager.replaceSpecialCharacters(QStringLiteral("C:/docs/a.lmtx"));
    const QString d = m_manager.replaceSpecialCharacters(QStringLiteral("C_/docs/a.lmtx"));
    EXPECT_NE(a, b);
    EXPECT_NE(c, d);
    EXPECT_EQ(a, m_manager.replaceSpecialCharacters(QStringLiteral("/docs/a/b_c.lmtx")));
    EXPECT_EQ(QFileInfo(a).path(), m_manager.m_thumbnailFolder);
    const QByteArray digest
        = QCryptographicHash::hash(QByteArrayLiteral("/docs/a/b_c.lmtx"), QCryptographicHash::Md5);
    EXPECT_EQ(QFileInfo(a).fileName(), QString::fromLatin1(digest.toHex()) + QStringLiteral(".png"));

    QString deep;
    for (int i = 0; i < 60; ++i)
        deep += QStringLiteral("/a-rather-long-folder-name");
    const QString thumb = m_manager.replaceSpecialCharacters(deep + QStringLiteral("/plan.lmtx"));
    EXPECT_EQ(QFileInfo(thumb).fileName().size(), 36);
    EXPECT_TRUE(writeFile(thumb, "png")) << "a file of that name can be made";

    m_manager.addRecentFile(QStringLiteral("/docs/x.lmtx"), Manager::eLocal, QString());
    EXPECT_EQ(m_manager.m_recentFiles.first().thumbnail,
        m_manager.replaceSpecialCharacters(QStringLiteral("/docs/x.lmtx")));
}

TEST_F(RecentFiles, LocalRecordTimeStamps)
{
    const QString path = document(QStringLiteral("t.lmtx"));
    const QDateTime modified = QDateTime::fromSecsSinceEpoch(1500000000);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();

    RecFileInfo unset = info(path, Manager::eLocal);
    unset.timeStamp = 948382;
    EXPECT_TRUE(Manager::localFileExists(unset));
    EXPECT_EQ(unset.timeStamp, 1500000000);
    EXPECT_EQ(unset.fileSizeByte, 3);

    RecFileInfo set = info(path, Manager::eLocal);
    set.timeStamp = 948383;
    EXPECT_TRUE(Manager::localFileExists(set));
    EXPECT_EQ(set.timeStamp, 948383);

    RecFileInfo missing = info(m_dir.filePath(QStringLiteral("gone.lmtx")), Manager::eLocal);
    EXPECT_FALSE(Manager::localFileExists(missing));
    RecFileInfo empty;
    EXPECT_FALSE(Manager::localFileExists(empty));
}

TEST_F(RecentFiles, ListingMergesAndDropsWhatIsGone)
{
    const QString a = document(QStringLiteral("a.lmtx"));
    const QString b = document(QStringLiteral("b.lmtx"));
    m_manager.addRecentFile(b, Manager::eLocal, QString());
    m_manager.addRecentFile(a, Manager::eLocal, QString());
    m_manager.m_recentFiles << recFile(QStringLiteral("/cloud/Team/t/c.lmtx"), Manager::eTeam);
    m_manager.m_recentFiles << recFile(m_dir.filePath(QStringLiteral("gone.lmtx")), Manager::eLocal);

    QVector<RecFileInfo> out;
    m_manager.getRecentFiles(out, true, QString());
    m_manager.getRecentFiles(out, true, QString());
    ASSERT_EQ(out.size(), 3);
    EXPECT_EQ(out[0].path, a);
    EXPECT_EQ(out[0].name, QStringLiteral("a.lmtx"));
    EXPECT_EQ(out[2].displayPath, QStringLiteral(">cloud>Team>t"));
    EXPECT_EQ(m_manager.m_recentFiles.size(), 4) << "a missing file stays in the list";

    QVector<RecFileInfo> twice;
    m_manager.getRecentFiles(twice, false, QString());
    m_manager.getRecentFiles(twice, false, QString());
    EXPECT_EQ(twice.size(), 6);

    QVector<RecFileInfo> excluded;
    m_manager.getRecentFiles(excluded, true, a);
    EXPECT_EQ(excluded.size(), 2);

    // A local record whose document left the list goes; others stay.
    QVector<RecFileInfo> earlier { info(QStringLiteral("/old/x.lmtx"), Manager::eLocal),
        info(QStringLiteral("/cloud/y.lmtx"), Manager::ePersonal, 5) };
    m_manager.getRecentFiles(earlier, true, QString());
    EXPECT_EQ(earlier.size(), 4);
    EXPECT_EQ(earlier[0].path, QStringLiteral("/cloud/y.lmtx"));
}

TEST_F(RecentFiles, ListingFillsUnsetTimeStampsBack)
{
    const QString a = document(QStringLiteral("a.lmtx"));
    m_manager.m_recentFiles << recFile(a, Manager::eLocal, false, 0);
    QVector<RecFileInfo> out;
    m_manager.getRecentFiles(out, true, QString());
    ASSERT_EQ(out.size(), 1);
    EXPECT_GT(out[0].timeStamp, 948382);
    EXPECT_EQ(m_manager.m_recentFiles.first().timeStamp, out[0].timeStamp);
}

TEST_F(RecentFiles, DisplayPathsByKind)
{
    struct Case
    {
        quint32 type;
        const char* path;
        const char* display;
    } cases[] = {
        { Manager::eTeam, "/cloud/Team/t/a.lmtx", ">cloud>Team>t" },
        { Manager::ePersonal, "/cloud/Personal/f/a.lmtx", ">cloud>Personal>f" },
        { Manager::eGoogleDrive, "acct#$#/GoogleDrive#$#My/Folder/a.lmtx", "My>Folder" },
        { Manager::eGoogleDrive, "acct/a.lmtx", "acct" },
        { Manager::eDropbox, "acct#$#/Dropbox/x/a.lmtx", ">Dropbox>x" },
        { Manager::eCoop, "/coop/a.lmtx", "" },
    };
    for (const Case& c : cases) {
        Manager manager;
        manager.m_recentFiles << recFile(QString::fromLatin1(c.path), c.type);
        QVector<RecFileInfo> out;
        manager.getRecentFiles(out, false, QString());
        ASSERT_EQ(out.size(), 1) << c.path;
        EXPECT_EQ(out[0].displayPath, QString::fromLatin1(c.display)) << c.path;
    }
}

// The Documents folder is pointed into the test's own folder through the
// user-dirs file of the private configuration folder.
TEST_F(RecentFiles, HomeFoldersShowByTheirShortNames)
{
    const QString documents = m_dir.filePath(QStringLiteral("MyDocs"));
    const QString userDirs = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/user-dirs.dirs");
    ASSERT_TRUE(writeFile(userDirs, QStringLiteral("XDG_DOCUMENTS_DIR=\"%1\"\n").arg(documents).toUtf8()));
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);

    const QString path = document(QStringLiteral("MyDocs/maps/m.lmtx"));
    m_manager.addRecentFile(path, Manager::eLocal, QString());
    QVector<RecFileInfo> files;
    m_manager.getRecentFiles(files, true, QString());
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].displayPath, QStringLiteral("MyDocs>maps"));
    QVector<RecFileInfo> folders;
    m_manager.getRecentFolder(folders);
    ASSERT_EQ(folders.size(), 1);
    EXPECT_EQ(folders[0].displayPath, QStringLiteral("MyDocs>maps"));
    EXPECT_EQ(folders[0].name, QStringLiteral("maps"));
    QFile::remove(userDirs);
}

TEST_F(RecentFiles, FolderListing)
{
    document(QStringLiteral("f/x.lmtx"));
    const QString folder = m_dir.filePath(QStringLiteral("f"));
    m_manager.m_recentFolders << recFile(folder + QLatin1Char('/'), Manager::eLocal)
                              << recFile(m_dir.filePath(QStringLiteral("missing")), Manager::eLocal)
                              << recFile(QStringLiteral("/cloud/Team/t"), Manager::eTeam)
                              << recFile(QStringLiteral("/cloud/Personal/p"), Manager::ePersonal)
                              << recFile(QStringLiteral("elsewhere"), 9);
    QVector<RecFileInfo> out;
    m_manager.getRecentFolder(out);
    ASSERT_EQ(out.size(), 4);
    const QString display = QString(folder + QLatin1Char('/')).replace(QLatin1Char('/'), QLatin1Char('>'));
    EXPECT_EQ(out[0].displayPath, display);
    EXPECT_EQ(out[0].name, display.left(display.size() - 1));
    EXPECT_EQ(out[1].name, QStringLiteral("Team"));
    EXPECT_EQ(out[1].displayPath, QStringLiteral(">cloud>Team>t"));
    EXPECT_EQ(out[2].name, QStringLiteral("Personal"));
    EXPECT_EQ(out[3].name, QStringLiteral("elsewhere"));
    EXPECT_EQ(out[3].displayPath, QString());
}

TEST_F(RecentFiles, Renaming)
{
    m_manager.m_recentFiles << recFile(QStringLiteral("/docs/old.lmtx"), Manager::eLocal)
                            << recFile(QStringLiteral("here.lmtx"), Manager::eLocal);
    RecFileInfo local = info(QStringLiteral("/docs/old.lmtx"), Manager::eLocal);
    m_manager.findAndReplaceRecentFileIndexByDocPath(local, QStringLiteral("new"));
    EXPECT_EQ(local.path, QStringLiteral("/docs/new.lmtx"));
    EXPECT_EQ(local.name, QStringLiteral("new.lmtx"));
    EXPECT_EQ(m_manager.m_recentFiles[0].path, QStringLiteral("/docs/new.lmtx"));

    RecFileInfo here = info(QStringLiteral("here.lmtx"), Manager::eLocal);
    m_manager.findAndReplaceRecentFileIndexByDocPath(here, QStringLiteral("there"));
    EXPECT_EQ(here.path, QStringLiteral("there.lmtx"));
    EXPECT_EQ(m_manager.m_recentFiles[1].path, QStringLiteral("there.lmtx"));

    RecFileInfo coop = info(QStringLiteral("/coop/Plan.lmtx"), Manager::eCoop, 0, QStringLiteral("k"));
    coop.name = QStringLiteral("Plan");
    coop.displayPath = QStringLiteral("Team>Plan.lmtx");
    RecFileInfo personal = info(QStringLiteral("/cloud/Personal/a.lmtx"), Manager::ePersonal, 9);
    personal.name = QStringLiteral("a.lmtx");
    personal.displayPath = QStringLiteral("Personal>a.lmtx");
    m_manager.m_cloudFiles << coop << personal;

    m_manager.findAndReplaceRecentFileIndexByDocPath(coop, QStringLiteral("Goals"));
    EXPECT_EQ(coop.path, QStringLiteral("/coop/Goals.lmtx"));
    EXPECT_EQ(coop.name, QStringLiteral("Goals"));
    EXPECT_EQ(coop.displayPath, QStringLiteral("Team>Goals.lmtx"));
    EXPECT_EQ(m_manager.m_cloudFiles[0].path, coop.path);
    EXPECT_EQ(m_manager.m_cloudFiles[0].displayPath, coop.displayPath);

    m_manager.findAndReplaceRecentFileIndexByDocPath(personal, QStringLiteral("b"));
    EXPECT_EQ(personal.path, QStringLiteral("/cloud/Personal/b.lmtx"));
    EXPECT_EQ(personal.name, QStringLiteral("b.lmtx"));
    EXPECT_EQ(personal.displayPath, QStringLiteral("Personal>b.lmtx"));
    EXPECT_EQ(m_manager.m_cloudFiles[1].name, QStringLiteral("b.lmtx"));

    RecFileInfo unknown = info(QStringLiteral("/nowhere.lmtx"), Manager::eLocal);
    m_manager.findAndReplaceRecentFileIndexByDocPath(unknown, QStringLiteral("x"));
    EXPECT_EQ(unknown.path, QStringLiteral("/nowhere.lmtx"));
}

TEST_F(RecentFiles, Pinning)
{
    m_manager.m_recentFiles << recFile(QStringLiteral("/a"), 1) << recFile(QStringLiteral("/b"), 1)
                            << recFile(QStringLiteral("/c"), 1);
    EXPECT_FALSE(m_manager.moveRecentFileTop(recFile(QStringLiteral("/x"), 1)));
    EXPECT_FALSE(m_manager.moveRecentFileTop(recFile(QStringLiteral("/c"), 1, false, 999)))
        << "the time stamp takes part in equality";
    EXPECT_TRUE(m_manager.moveRecentFileTop(recFile(QStringLiteral("/c"), 1)));
    EXPECT_EQ(paths(m_manager.m_recentFiles), QStringList({ "/c", "/a", "/b" }));
    EXPECT_TRUE(m_manager.m_recentFiles[0].top);
    EXPECT_GE(m_manager.m_recentFiles[0].pinTimeStamp, QDateTime::currentSecsSinceEpoch() - 5);
    EXPECT_EQ(m_manager.notTopFileFirstIndex(false), 1);

    EXPECT_TRUE(m_manager.moveRecentFileTop(recFile(QStringLiteral("/b"), 1)));
    EXPECT_EQ(paths(m_manager.m_recentFiles), QStringList({ "/b", "/c", "/a" }));
    m_manager.moveRecentFileNotTop(recFile(QStringLiteral("/b"), 1, true));
    EXPECT_EQ(paths(m_manager.m_recentFiles), QStringList({ "/c", "/b", "/a" }));
    EXPECT_FALSE(m_manager.m_recentFiles[1].top);
    EXPECT_EQ(m_manager.m_recentFiles[1].pinTimeStamp, 0);

    Manager empty;
    EXPECT_EQ(empty.notTopFileFirstIndex(false), 0);
    Manager allPinned;
    allPinned.m_recentFiles << recFile(QStringLiteral("/a"), 1, true);
    EXPECT_EQ(allPinned.notTopFileFirstIndex(false), 1);
}

TEST_F(RecentFiles, FolderPinning)
{
    m_manager.m_recentFolders << recFile(QStringLiteral("/a"), 1) << recFile(QStringLiteral("/b"), 1);
    EXPECT_FALSE(m_manager.moveRecentFolderTop(-1));
    EXPECT_FALSE(m_manager.moveRecentFolderTop(2));
    EXPECT_TRUE(m_manager.moveRecentFolderTop(1));
    EXPECT_EQ(paths(m_manager.m_recentFolders), QStringList({ "/b", "/a" }));
    EXPECT_EQ(m_manager.notTopFolderFirstIndex(), 1);
    m_manager.moveRecentFolderNotTop(0);
    EXPECT_EQ(paths(m_manager.m_recentFolders), QStringList({ "/b", "/a" }));
    EXPECT_EQ(m_manager.notTopFolderFirstIndex(), 0);
    m_manager.moveRecentFolderNotTop(5);
    m_manager.delRecentFolder(-1);
    m_manager.delRecentFolder(2);
    m_manager.delRecentFolder(0);
    EXPECT_EQ(paths(m_manager.m_recentFolders), QStringList({ "/a" }));
}

TEST_F(RecentFiles, CloudListPinningAndRemoval)
{
    m_manager.m_cloudFiles << info(QStringLiteral("/p/a"), Manager::ePersonal, 1)
                           << info(QStringLiteral("/p/b"), Manager::eCoop, 0, QStringLiteral("kb"))
                           << info(QStringLiteral("/p/c"), Manager::eCoop, 0, QStringLiteral("kc"));
    const QList<RecFileInfo> before = m_manager.m_cloudFiles;
    EXPECT_TRUE(m_manager.moveRecentFileTop(info(QStringLiteral("/p/c"), Manager::eCoop), false));
    EXPECT_EQ(m_manager.m_cloudFiles.size(), before.size());
    EXPECT_EQ(m_manager.m_cloudFiles[0].path, QStringLiteral("/p/a"));

    EXPECT_TRUE(m_manager.moveRecentFileTop(
        info(QStringLiteral("/p/c"), Manager::eCoop, 0, QStringLiteral("kc")), true));
    EXPECT_EQ(m_manager.m_cloudFiles[0].path, QStringLiteral("/p/c"));
    EXPECT_TRUE(m_manager.m_cloudFiles[0].top);
    EXPECT_EQ(m_manager.notTopFileFirstIndex(true), 1);
    EXPECT_FALSE(m_manager.moveRecentFileTop(info(QStringLiteral("/p/z"), Manager::ePersonal, 7), true));
    EXPECT_TRUE(m_manager.moveRecentFileNotTop(
        info(QStringLiteral("/p/c"), Manager::eCoop, 0, QStringLiteral("kc")), true));
    EXPECT_EQ(m_manager.m_cloudFiles[0].path, QStringLiteral("/p/c"));
    EXPECT_FALSE(m_manager.m_cloudFiles[0].top);

    m_manager.delCloudRecentFile(QStringLiteral("/p/a"), Manager::eCoop);
    EXPECT_EQ(m_manager.m_cloudFiles.size(), 3) << "the kind must match too";
    m_manager.delCloudRecentFile(QStringLiteral("/p/a"), Manager::ePersonal);
    EXPECT_EQ(m_manager.m_cloudFiles.size(), 2);
    m_manager.delAllCloudFile(Manager::eCoop);
    EXPECT_TRUE(m_manager.m_cloudFiles.isEmpty());
}

TEST_F(RecentFiles, CloudListFilling)
{
    m_manager.appendCloudFile(info(QString(), Manager::ePersonal, 1));
    m_manager.appendCloudFile(info(QStringLiteral("/d/x"), Manager::eDropbox, 1));
    EXPECT_TRUE(m_manager.m_cloudFiles.isEmpty());
    m_manager.appendCloudFile(info(QStringLiteral("/p/a"), Manager::ePersonal, 1));
    m_manager.appendCloudFile(info(QStringLiteral("/p/b"), Manager::ePersonal, 2));
    RecFileInfo changed = info(QStringLiteral("/p/a"), Manager::ePersonal, 3);
    changed.name = QStringLiteral("A");
    m_manager.appendCloudFile(changed);
    ASSERT_EQ(m_manager.m_cloudFiles.size(), 2);
    EXPECT_EQ(m_manager.m_cloudFiles[0].id, 3);
    EXPECT_EQ(m_manager.m_cloudFiles[0].name, QStringLiteral("A"));

    RecFileInfo newer = info(QStringLiteral("/p/b"), Manager::ePersonal, 2);
    newer.timeStamp = 12345;
    EXPECT_TRUE(m_manager.updateCloudFileTimeStamp(newer));
    EXPECT_EQ(m_manager.m_cloudFiles[0].path, QStringLiteral("/p/b"));
    EXPECT_EQ(m_manager.m_cloudFiles[0].timeStamp, 12345);
    EXPECT_FALSE(m_manager.updateCloudFileTimeStamp(info(QStringLiteral("/p/b"), Manager::ePersonal, 99)));

    QVector<RecFileInfo> out { info(QStringLiteral("/p/b"), Manager::ePersonal, 2),
        info(QStringLiteral("/l"), 1) };
    m_manager.appendRecentCloudFiles(out);
    ASSERT_EQ(out.size(), 3);
    EXPECT_EQ(out[0].timeStamp, 12345) << "replaced by the cloud entry";
    EXPECT_EQ(out[2].path, QStringLiteral("/p/a"));
}

TEST(RecFileInfo, EqualityIsNotSymmetric)
{
    const RecFileInfo byKey = info(QStringLiteral("/a"), 6, 0, QStringLiteral("k"));
    const RecFileInfo sameKeyOtherPath = info(QStringLiteral("/b"), 6, 5, QStringLiteral("k"));
    EXPECT_TRUE(byKey == sameKeyOtherPath);
    EXPECT_FALSE(sameKeyOtherPath == byKey);
    EXPECT_TRUE(info(QStringLiteral("/a"), 1) == info(QStringLiteral("/a"), 2));
    EXPECT_FALSE(info(QStringLiteral("/a"), 1) == info(QStringLiteral("/a"), 1, 0, QStringLiteral("k")));
    EXPECT_TRUE(info(QStringLiteral("/a"), 2, 7) == info(QStringLiteral("/a"), 2, 7, QStringLiteral("x")));
    EXPECT_FALSE(info(QStringLiteral("/a"), 2, 7) == info(QStringLiteral("/a"), 2, 8));
    const RecFileInfo fresh;
    EXPECT_TRUE(fresh.extraFlagA);
    EXPECT_TRUE(fresh.extraFlagB);
}

TEST_F(RecentFiles, RemovingEntries)
{
    m_manager.m_recentFiles << recFile(QStringLiteral("/a"), 1) << recFile(QStringLiteral("/a"), 3)
                            << recFile(QStringLiteral("/b"), 1);
    m_manager.delRecentFile(recFile(QStringLiteral("/a"), 3));
    EXPECT_EQ(m_manager.m_recentFiles.size(), 2);
    m_manager.delRecentFile(QStringLiteral("/a"));
    EXPECT_EQ(paths(m_manager.m_recentFiles), QStringList({ "/b" }));
    m_manager.delRecentFile(QStringLiteral("/zzz"));
    EXPECT_EQ(m_manager.m_recentFiles.size(), 1);
}

TEST_F(RecentFiles, RememberedFolders)
{
    const QString file = document(QStringLiteral("sub/pic.png"));
    m_manager.setRecentFileFolder(file);
    EXPECT_EQ(m_manager.m_recentFileFolder, QFileInfo(file).path());
    m_manager.setRecentFileFolder(m_dir.path());
    EXPECT_EQ(m_manager.m_recentFileFolder, QFileInfo(m_dir.path()).absoluteFilePath());
    m_manager.setRecentFileFolder(m_dir.filePath(QStringLiteral("nothing")));
    EXPECT_TRUE(m_manager.m_recentFileFolder.isEmpty());

    m_manager.setSymbolFolder(QStringLiteral("/x/y/mark.png"));
    EXPECT_EQ(m_manager.m_symbolFolder, QStringLiteral("/x/y"));
    m_manager.setLibraryFolder(QStringLiteral("lib.xml"));
    EXPECT_EQ(m_manager.m_libraryFolder, QStringLiteral("."));
}

TEST_F(RecentFiles, AssignmentKeepsTheTargetsCloudList)
{
    Manager source;
    source.m_recentFiles << recFile(QStringLiteral("/a"), 1);
    source.m_cloudFiles << info(QStringLiteral("/c1"), 2, 1);
    source.m_maxCount = 10;
    m_manager.m_cloudFiles << info(QStringLiteral("/mine"), 2, 2);
    m_manager = source;
    EXPECT_EQ(m_manager.m_maxCount, 10);
    EXPECT_EQ(paths(m_manager.m_recentFiles), QStringList({ "/a" }));
    ASSERT_EQ(m_manager.m_cloudFiles.size(), 1);
    EXPECT_EQ(m_manager.m_cloudFiles[0].path, QStringLiteral("/mine"));
}

TEST(LMRuntimeRecentFileManager, RemembersTheFolderOfTheLastPicture)
{
    EXPECT_EQ(LMRuntimeRecentFileManager::imageOpenFolder(), QString());
    LMRuntimeRecentFileManager::setImageOpenFolder(QStringLiteral("/pictures/cat.png"));
    LMRuntimeRecentFileManager::setImageOpenFolder(QString());
    EXPECT_EQ(LMRuntimeRecentFileManager::imageOpenFolder(), QStringLiteral("/pictures"));
}
