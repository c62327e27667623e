// Every case gets a private configuration folder from the test main and
// the fixture clears the once-per-process loaded flag, so "RecentFiles.xml"
// and the flag start fresh every time. Cases that read the run log run in a
// process of their own, where the log starts in their folder.
#include "lmrecentfilemanager.h"
#include "ownprocess.h"

#include <lmfilepathmanager.h>
#include <runinglog.h>
#include <testfiles.h>

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using Manager = LMRecentFileManager;
using tessaly::test::readFile;
using tessaly::test::writeFile;

namespace {

const QString kEmptyListLine = QString::fromUtf8(u8"最近本地文件列表为空");
const QString kNotSavedLine = QString::fromUtf8(u8"异常情形，暂不保持，防止配置丢失");

QString recentFilesPath()
{
    return LMFilePathManager::configPath(QStringLiteral("RecentFiles.xml"));
}

QString logText()
{
    RuningLog::flush();
    return QString::fromUtf8(readFile(LMFilePathManager::configPath(QStringLiteral("runinglog.xml"))));
}

QDomElement rootOf(QDomDocument& doc, const QString& path)
{
    EXPECT_TRUE(doc.setContent(readFile(path)));
    return doc.documentElement();
}

Manager::RecFile recFile(
    const QString& path, quint32 type, bool top, qint64 time, const QString& team = QString())
{
    Manager::RecFile file;
    file.path = path;
    file.type = type;
    file.top = top;
    file.timeStamp = time;
    file.teamName = team;
    file.thumbnail = QStringLiteral("/thumbs/") + QFileInfo(path).baseName() + QStringLiteral(".png");
    file.pinTimeStamp = top ? time + 1 : 0;
    return file;
}

void fillManager(Manager& m)
{
    m.m_recentFileFolder = QStringLiteral("/work/last");
    m.m_symbolFolder = QStringLiteral("/work/marks");
    m.m_libraryFolder = QStringLiteral("/work/library \"quoted\" & <angled>");
    m.m_recentFiles << recFile(QStringLiteral("/d/pinned.lmtx"), Manager::eLocal, true, 1700000000)
                    << recFile(QStringLiteral("/cloud/Personal/p.lmtx"), Manager::ePersonal, false, 5)
                    << recFile(QStringLiteral("/cloud/Team/t/x.lmtx"), Manager::eTeam, false, -42,
                           QString::fromUtf8(u8"团队 A"))
                    << recFile(QStringLiteral("/d/plain.lmtx"), Manager::eLocal, false, 1600000000);
    m.m_recentFolders << recFile(QStringLiteral("/d"), Manager::eLocal, true,
        0) << recFile(QStringLiteral("/cloud/Team/t"), Manager::eTeam, false, 0, QStringLiteral("T"));
}

// What a reload must give back: everything but the kind-2 entries, and
// folders without thumbnail and time stamps.
void expectRestored(const Manager& m)
{
    EXPECT_EQ(m.m_recentFileFolder, QStringLiteral("/work/last"));
    EXPECT_EQ(m.m_symbolFolder, QStringLiteral("/work/marks"));
    EXPECT_EQ(m.m_libraryFolder, QStringLiteral("/work/library \"quoted\" & <angled>"));
    Manager expected;
    fillManager(expected);
    expected.m_recentFiles.removeAt(1);
    ASSERT_EQ(m.m_recentFiles.size(), expected.m_recentFiles.size());
    for (int i = 0; i < m.m_recentFiles.size(); ++i) {
        const Manager::RecFile& a = m.m_recentFiles[i];
        const Manager::RecFile& b = expected.m_recentFiles[i];
        EXPECT_EQ(a, b) << i;
        EXPECT_EQ(a.thumbnail, b.thumbnail) << i;
        EXPECT_EQ(a.pinTimeStamp, b.pinTimeStamp) << i;
    }
    ASSERT_EQ(m.m_recentFolders.size(), 2);
    EXPECT_EQ(m.m_recentFolders[0].path, QStringLiteral("/d"));
    EXPECT_TRUE(m.m_recentFolders[0].top);
    EXPECT_EQ(m.m_recentFolders[0].pinTimeStamp, 0);
    EXPECT_EQ(m.m_recentFolders[0].thumbnail, QString());
    EXPECT_EQ(m.m_recentFolders[1].teamName, QStringLiteral("T"));
    EXPECT_EQ(m.m_recentFolders[1].type, quint32(Manager::eTeam));
}

RecFileInfo cloudRecord()
{
    RecFileInfo r;
    r.top = true;
    r.type = Manager::eCoop;
    r.name = QStringLiteral("Plan");
    r.displayPath = QStringLiteral("Team>Plan.lmtx");
    r.path = QStringLiteral("/coop/Plan.lmtx");
    r.coopFileKey = QStringLiteral("key-1");
    r.thumbnail = QStringLiteral("https://example.invalid/t.png");
    r.timeStamp = 1700000001;
    r.id = 9007199254740993LL;
    r.fileSizeByte = 5000000000LL;
    r.coopFilePrefix = QStringLiteral("/a/b");
    r.coopFileFolderId = -12;
    r.pinTimeStamp = 1700000002;
    r.extraFlagA = false;
    r.extraFlagB = false;
    r.extraText = QStringLiteral("carried");
    return r;
}

class RecentFileListFiles : public ::testing::Test
{
protected:
    void SetUp() override { Manager::s_isLoaded = false; }
    void TearDown() override { Manager::s_isLoaded = false; }
};

} // namespace

TEST_F(RecentFileListFiles, SaveAndLoadRoundTrip)
{
    Manager saved;
    fillManager(saved);
    saved.save();
    ASSERT_TRUE(QFile::exists(recentFilesPath()));

    const QByteArray bytes = readFile(recentFilesPath());
    EXPECT_TRUE(
        bytes.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<RecentFiles>\n    <RecentFile V="));

    Manager loaded;
    loaded.load();
    EXPECT_TRUE(Manager::s_isLoaded);
    expectRestored(loaded);
}

TEST_F(RecentFileListFiles, FileLayout)
{
    Manager m;
    fillManager(m);
    m.save();
    QDomDocument doc;
    const QDomElement root = rootOf(doc, recentFilesPath());
    EXPECT_EQ(root.tagName(), QStringLiteral("RecentFiles"));
    QStringList children;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        children << e.tagName();
    EXPECT_EQ(children,
        QStringList({ "RecentFile", "RecentSymbol", "RecentLibrary", "RecentFiles", "RecentFolders" }));

    const QDomElement files = root.firstChildElement(QStringLiteral("RecentFiles"));
    const QDomElement first = files.firstChildElement();
    EXPECT_EQ(first.tagName(), QStringLiteral("RecentFile"));
    EXPECT_EQ(first.attribute(QStringLiteral("Top")), QStringLiteral("1"));
    EXPECT_EQ(first.attribute(QStringLiteral("Type")), QStringLiteral("1"));
    EXPECT_EQ(first.attribute(QStringLiteral("TimeStamp")), QStringLiteral("1700000000"));
    EXPECT_FALSE(first.hasAttribute(QStringLiteral("TeamName")));
    const QDomElement team = first.nextSiblingElement();
    EXPECT_EQ(team.attribute(QStringLiteral("TeamName")), QString::fromUtf8(u8"团队 A"));
    EXPECT_EQ(team.attribute(QStringLiteral("TimeStamp")), QStringLiteral("-42"));
    EXPECT_EQ(files.childNodes().count(), 3) << "personal-cloud entries are not written";

    const QDomElement folder = root.firstChildElement(QStringLiteral("RecentFolders")).firstChildElement();
    EXPECT_EQ(folder.tagName(), QStringLiteral("RecentFolder"));
    EXPECT_EQ(folder.attributes().count(), 3) << "V, Type and Top";
}

TEST_F(RecentFileListFiles, EmptyListsWithDefaultFoldersAreWrittenAndLogged)
{
    TESSALY_IN_OWN_PROCESS();
    Manager m;
    m.save();
    EXPECT_TRUE(logText().contains(kEmptyListLine));
    QDomDocument doc;
    const QDomElement root = rootOf(doc, recentFilesPath());
    EXPECT_TRUE(root.firstChildElement(QStringLiteral("RecentFiles")).firstChild().isNull());
    EXPECT_TRUE(root.firstChildElement(QStringLiteral("RecentFolders")).firstChild().isNull());
    EXPECT_EQ(root.firstChildElement(QStringLiteral("RecentFile")).attribute(QStringLiteral("V")),
        m.m_recentFileFolder);
}

TEST_F(RecentFileListFiles, EntirelyEmptyStateLeavesTheFileAlone)
{
    TESSALY_IN_OWN_PROCESS();
    ASSERT_TRUE(writeFile(recentFilesPath(), "<RecentFiles>old</RecentFiles>"));
    Manager m;
    m.m_recentFileFolder.clear();
    m.m_symbolFolder.clear();
    m.m_libraryFolder.clear();
    m.save();
    EXPECT_EQ(readFile(recentFilesPath()), QByteArray("<RecentFiles>old</RecentFiles>"));
    const QString log = logText();
    EXPECT_TRUE(log.contains(kEmptyListLine));
    EXPECT_TRUE(log.contains(kNotSavedLine));
}

TEST_F(RecentFileListFiles, OnlyPersonalEntriesWriteNoEntries)
{
    TESSALY_IN_OWN_PROCESS();
    Manager m;
    m.m_recentFiles << recFile(QStringLiteral("/cloud/Personal/a.lmtx"), Manager::ePersonal, false, 1);
    m.save();
    EXPECT_TRUE(logText().contains(kEmptyListLine));
    Manager reread;
    QDomDocument doc;
    QDomElement root = rootOf(doc, recentFilesPath());
    reread.parse(root);
    EXPECT_TRUE(reread.m_recentFiles.isEmpty());
}

// A write that cannot complete (a full disk) leaves the old file whole.
TEST_F(RecentFileListFiles, FailedWriteKeepsTheOldFile)
{
    Manager m;
    fillManager(m);
    m.save();
    const QByteArray before = readFile(recentFilesPath());
    for (int i = 0; i < 200; ++i)
        m.m_recentFiles << recFile(QStringLiteral("/d/more%1.lmtx").arg(i), Manager::eLocal, false, i);
    {
        tessaly::test::FileSizeLimit limit(1024);
        m.save();
    }
    EXPECT_EQ(readFile(recentFilesPath()), before);
}

TEST_F(RecentFileListFiles, ReadingIsLenient)
{
    const QByteArray xml = R"(<?xml version="1.0" encoding="utf-8"?>
<RecentFiles>
    <RecentFiles>
        <Anything V="/a.lmtx" Type="1" Top="true" TimeStamp="12"/>
        <RecentFile V="/b.lmtx" Type="x" Top="1" TimeStamp="zz" PinTimeStamp="7"/>
        <RecentFile Type="1"/>
        <RecentFile V="" Type="1"/>
    </RecentFiles>
    <RecentFolders>
        <Whatever V="/f" Type="3" Top="01" TeamName="T" Thumbnail="/ignored.png"/>
    </RecentFolders>
</RecentFiles>
)";
    ASSERT_TRUE(writeFile(recentFilesPath(), xml));
    Manager m;
    const QString documents = m.m_recentFileFolder;
    m.load();
    EXPECT_EQ(m.m_recentFileFolder, documents) << "a missing folder element leaves the folder";
    ASSERT_EQ(m.m_recentFiles.size(), 2);
    EXPECT_FALSE(m.m_recentFiles[0].top) << "\"true\" is not 1";
    EXPECT_EQ(m.m_recentFiles[0].timeStamp, 12);
    EXPECT_EQ(m.m_recentFiles[1].type, 0u);
    EXPECT_TRUE(m.m_recentFiles[1].top);
    EXPECT_EQ(m.m_recentFiles[1].timeStamp, 0);
    EXPECT_EQ(m.m_recentFiles[1].pinTimeStamp, 7);
    ASSERT_EQ(m.m_recentFolders.size(), 1);
    EXPECT_TRUE(m.m_recentFolders[0].top);
    EXPECT_EQ(m.m_recentFolders[0].teamName, QStringLiteral("T"));
    EXPECT_EQ(m.m_recentFolders[0].thumbnail, QString());
}

TEST_F(RecentFileListFiles, EightyEntriesLoadAndTheNextRecordingTrims)
{
    QByteArray xml = "<RecentFiles><RecentFiles>";
    for (int i = 0; i < 80; ++i)
        xml += QStringLiteral("<RecentFile V=\"/d/%1.lmtx\" Type=\"1\" Top=\"0\"/>").arg(i).toUtf8();
    xml += "</RecentFiles></RecentFiles>";
    ASSERT_TRUE(writeFile(recentFilesPath(), xml));
    Manager m;
    m.load();
    EXPECT_EQ(m.m_recentFiles.size(), 80);
    m.addRecentFile(QStringLiteral("/d/new.lmtx"), Manager::eLocal, QString());
    EXPECT_EQ(m.m_recentFiles.size(), 60);
}

TEST_F(RecentFileListFiles, LoadRunsOncePerProcess)
{
    TESSALY_IN_OWN_PROCESS();
    Manager first;
    first.load();
    EXPECT_TRUE(Manager::s_isLoaded);
    EXPECT_TRUE(first.m_recentFiles.isEmpty());
    EXPECT_TRUE(logText().contains(QStringLiteral("loadXmlFile failed")));

    Manager filled;
    fillManager(filled);
    filled.save();
    Manager second;
    second.load();
    EXPECT_TRUE(second.m_recentFiles.isEmpty()) << "a second load does nothing, even after a missing file";
}

TEST_F(RecentFileListFiles, BrokenFileLoadsNothing)
{
    ASSERT_TRUE(writeFile(recentFilesPath(), "<RecentFiles><RecentFiles><RecentFile V=\"/a\""));
    Manager m;
    const QString folder = m.m_symbolFolder;
    m.load();
    EXPECT_TRUE(Manager::s_isLoaded);
    EXPECT_TRUE(m.m_recentFiles.isEmpty());
    EXPECT_EQ(m.m_symbolFolder, folder);
}

// The start-up thread and the main window's initialisation may load at the
// same moment, and the window reads the lists once the flag is set.
TEST_F(RecentFileListFiles, ConcurrentLoadsFillTheListsOnce)
{
    QByteArray xml = "<RecentFiles><RecentFiles>";
    for (int i = 0; i < 2000; ++i)
        xml += QStringLiteral("<RecentFile V=\"/d/%1.lmtx\" Type=\"1\"/>").arg(i).toUtf8();
    xml += "</RecentFiles></RecentFiles>";
    ASSERT_TRUE(writeFile(recentFilesPath(), xml));

    Manager shared;
    std::atomic<int> seenWhenFlagged { -1 };
    std::thread watcher([&] {
        while (!Manager::s_isLoaded.load())
            std::this_thread::yield();
        seenWhenFlagged = shared.m_recentFiles.size();
    });
    std::thread startup([&] { shared.load(); });
    shared.load();
    startup.join();
    watcher.join();
    EXPECT_EQ(shared.m_recentFiles.size(), 2000);
    EXPECT_EQ(seenWhenFlagged.load(), 2000) << "the flag is set only after the lists are filled";
}

TEST_F(RecentFileListFiles, CloudRecordsRoundTrip)
{
    Manager m;
    m.m_cloudFiles << cloudRecord();
    RecFileInfo bare;
    bare.path = QStringLiteral("/p/bare.lmtx");
    m.m_cloudFiles << bare;
    m.saveCloudRecentFiles(QStringLiteral("user_42-A"));
    EXPECT_TRUE(m.m_cloudFiles.isEmpty());

    const QString path = Manager::cloudRecentFilesPath(QStringLiteral("user_42-A"));
    EXPECT_EQ(
        path, LMFilePathManager::configPath(QStringLiteral("templatecache/user_42-A/RecentCloudFiles.xml")));
    QDomDocument doc;
    ASSERT_TRUE(LMFilePathManager::loadXmlFile(doc, path));
    QDomElement root = doc.firstChildElement(QStringLiteral("RecentFiles"));
    const QDomElement bareElement = root.firstChildElement().firstChildElement().nextSiblingElement();
    EXPECT_EQ(bareElement.attributes().count(), 13) << "every attribute, also when empty or 0";

    m.loadFromCloudRecFiles(root);
    ASSERT_EQ(m.m_cloudFiles.size(), 2);
    const RecFileInfo& r = m.m_cloudFiles[0];
    const RecFileInfo o = cloudRecord();
    EXPECT_EQ(r.top, o.top);
    EXPECT_EQ(r.type, o.type);
    EXPECT_EQ(r.name, o.name);
    EXPECT_EQ(r.displayPath, o.displayPath);
    EXPECT_EQ(r.path, o.path);
    EXPECT_EQ(r.coopFileKey, o.coopFileKey);
    EXPECT_EQ(r.thumbnail, o.thumbnail);
    EXPECT_EQ(r.timeStamp, o.timeStamp);
    EXPECT_EQ(r.id, o.id);
    EXPECT_EQ(r.fileSizeByte, o.fileSizeByte);
    EXPECT_EQ(r.coopFilePrefix, o.coopFilePrefix);
    EXPECT_EQ(r.coopFileFolderId, o.coopFileFolderId);
    EXPECT_EQ(r.pinTimeStamp, o.pinTimeStamp);
    EXPECT_TRUE(r.extraFlagA);
    EXPECT_TRUE(r.extraFlagB);
    EXPECT_TRUE(r.extraText.isEmpty());
}

TEST_F(RecentFileListFiles, EmptyCloudListStillWritesTheFile)
{
    Manager m;
    m.saveCloudRecentFiles(QStringLiteral("u1"));
    QDomDocument doc;
    ASSERT_TRUE(LMFilePathManager::loadXmlFile(doc, Manager::cloudRecentFilesPath(QStringLiteral("u1"))));
    const QDomElement inner = doc.documentElement().firstChildElement(QStringLiteral("RecentFiles"));
    EXPECT_FALSE(inner.isNull());
    EXPECT_TRUE(inner.firstChild().isNull());
}

TEST_F(RecentFileListFiles, CloudListLoading)
{
    Manager m;
    m.m_cloudFiles << cloudRecord();
    QDomDocument doc;
    doc.setContent(QStringLiteral("<RecentFiles><Other/></RecentFiles>"));
    QDomElement root = doc.documentElement();
    m.loadFromCloudRecFiles(root);
    EXPECT_EQ(m.m_cloudFiles.size(), 1) << "no inner list: unchanged";

    doc.setContent(
        QStringLiteral("<RecentFiles><RecentFiles><X V=\"/a\" Type=\"2\" Id=\"abc\"/><Y Type=\"2\"/>"
                       "</RecentFiles></RecentFiles>"));
    root = doc.documentElement();
    m.loadFromCloudRecFiles(root);
    ASSERT_EQ(m.m_cloudFiles.size(), 1);
    EXPECT_EQ(m.m_cloudFiles[0].path, QStringLiteral("/a"));
    EXPECT_EQ(m.m_cloudFiles[0].id, 0);
}

TEST_F(RecentFileListFiles, EmptyUserIdWritesNothingAndKeepsTheList)
{
    Manager m;
    m.m_cloudFiles << cloudRecord();
    m.saveCloudRecentFiles(QString());
    EXPECT_EQ(m.m_cloudFiles.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(LMFilePathManager::configPath(QStringLiteral("templatecache"))));
}

// The id comes from a server and names a folder: only plain names pass.
TEST_F(RecentFileListFiles, UserIdsThatAreNoPlainNameAreRefused)
{
    TESSALY_IN_OWN_PROCESS();
    const QString config = LMFilePathManager::configPath();
    const char* hostile[]
        = { "..", "../escape", "a/b", "/abs", "a\\b", "\xC3\xBC", "id with space", ".", "a\nb" };
    for (const char* id : hostile) {
        const QString userId = QString::fromUtf8(id);
        EXPECT_FALSE(Manager::isValidUserId(userId)) << id;
        EXPECT_TRUE(Manager::cloudRecentFilesPath(userId).isEmpty()) << id;
        Manager m;
        m.m_cloudFiles << cloudRecord();
        m.saveCloudRecentFiles(userId);
        EXPECT_TRUE(m.m_cloudFiles.isEmpty()) << "the signed-out user's list does not linger";
    }
    EXPECT_FALSE(QFileInfo::exists(config + QStringLiteral("/escape")));
    EXPECT_FALSE(QFileInfo::exists(config + QStringLiteral("/RecentCloudFiles.xml")));
    EXPECT_FALSE(QFileInfo::exists(config + QStringLiteral("/templatecache/RecentCloudFiles.xml")));
    EXPECT_TRUE(logText().contains(QStringLiteral("saveCloudRecentFiles: refused")));
    for (const char* id : { "abc", "A-b_9", "-", "0" })
        EXPECT_TRUE(Manager::isValidUserId(QString::fromLatin1(id))) << id;
}

// The other half of the restart test: run as a child process of its own,
// with the configuration folder the parent chose.
TEST_F(RecentFileListFiles, RestartPhase)
{
    const QByteArray phase = qgetenv("TESSALY_RECENT_PHASE");
    if (phase.isEmpty())
        GTEST_SKIP() << "runs only as a child of RoundTripsThroughARestart";
    qputenv("XDG_CONFIG_HOME", qgetenv("TESSALY_RECENT_CONFIG"));
    Manager m;
    if (phase == "write") {
        fillManager(m);
        m.save();
        ASSERT_TRUE(QFile::exists(recentFilesPath()));
    } else {
        ASSERT_FALSE(Manager::s_isLoaded);
        m.load();
        expectRestored(m);
    }
}

TEST_F(RecentFileListFiles, RoundTripsThroughARestart)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    for (const char* phase : { "write", "read" }) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TESSALY_RECENT_PHASE"), QLatin1String(phase));
        env.insert(QStringLiteral("TESSALY_RECENT_CONFIG"), config.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_filter=RecentFileListFiles.RestartPhase") });
        ASSERT_TRUE(child.waitForFinished(60000)) << phase;
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        EXPECT_EQ(child.exitCode(), 0) << phase << "\n" << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("SKIPPED"))) << output.toStdString();
    }
    EXPECT_TRUE(QFile::exists(config.path() + QStringLiteral("/Corvane/Tessaly/RecentFiles.xml")));
}
