// The log starts with its first line and stays with its file for the rest
// of the process, so every case runs in a process of its own and finds the
// log unstarted.
#include "lmfilepathmanager.h"
#include "runinglog.h"
#include "testenv.h"
#include "testfiles.h"
#include "ownprocess.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using tessaly::test::readFile;

namespace {
QString logPath()
{
    return LMFilePathManager::configPath(QStringLiteral("runinglog.xml"));
}

QString logText()
{
    RuningLog::flush();
    return QString::fromUtf8(readFile(logPath()));
}

QStringList captured;
void captureMessages(QtMsgType, const QMessageLogContext&, const QString& message)
{
    captured << message;
}
} // namespace

TEST(RuningLog, FirstLineStartsTheLogWithThePattern)
{
    TESSALY_IN_OWN_PROCESS();
    ASSERT_FALSE(QFile::exists(logPath()));
    RuningLog::log(QStringLiteral("saveTo: first line"));
    const QString text = logText();
    static const QRegularExpression line(
        QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\] \\[info\\] \\[thread \\d+\\] "
                       "saveTo: first line\\n$"));
    EXPECT_TRUE(line.match(text).hasMatch()) << text.toStdString();
}

TEST(RuningLog, LevelsAndTheirNames)
{
    TESSALY_IN_OWN_PROCESS();
    RuningLog::trace(QStringLiteral("t1"));
    RuningLog::debug(QStringLiteral("d1"));
    RuningLog::log(QStringLiteral("i1"));
    RuningLog::warning(QStringLiteral("w1"));
    RuningLog::errorLog(QStringLiteral("e1"));
    QString text = logText();
    EXPECT_FALSE(text.contains(QStringLiteral("t1")));
    EXPECT_FALSE(text.contains(QStringLiteral("d1")));
    EXPECT_TRUE(text.contains(QStringLiteral("[info] [thread")));
    EXPECT_TRUE(text.contains(QStringLiteral("[warning] [thread")));
    EXPECT_TRUE(text.contains(QStringLiteral("[error] [thread")));

    RuningLog::setLevel(0);
    RuningLog::trace(QStringLiteral("t2"));
    RuningLog::debug(QStringLiteral("d2"));
    text = logText();
    EXPECT_TRUE(text.contains(QStringLiteral("] [trace] [thread")) && text.contains(QStringLiteral("t2")));
    EXPECT_TRUE(text.contains(QStringLiteral("] [debug] [thread")) && text.contains(QStringLiteral("d2")));

    RuningLog::setLevel(4);
    RuningLog::warning(QStringLiteral("w3"));
    EXPECT_FALSE(logText().contains(QStringLiteral("w3")));
}

TEST(RuningLog, TextIsCutAtAnEmbeddedZero)
{
    TESSALY_IN_OWN_PROCESS();
    QString text = QStringLiteral("before");
    text += QChar(0);
    text += QStringLiteral("after");
    RuningLog::log(text);
    const QString written = logText();
    EXPECT_TRUE(written.contains(QStringLiteral("before\n")));
    EXPECT_FALSE(written.contains(QStringLiteral("after")));
}

TEST(RuningLog, Utf8TextArrivesIntact)
{
    TESSALY_IN_OWN_PROCESS();
    RuningLog::log(QString::fromUtf8("\xCE\xB1\xCE\xB2 \xE4\xB8\xAD\xE6\x96\x87"));
    EXPECT_TRUE(logText().contains(QString::fromUtf8("\xCE\xB1\xCE\xB2 \xE4\xB8\xAD\xE6\x96\x87")));
}

TEST(RuningLog, FormatLogMsgUsesOnlyFunctionAndText)
{
    TESSALY_IN_OWN_PROCESS();
    EXPECT_EQ(RuningLog::formatLogMsg(QStringLiteral("a/b.cpp"), QStringLiteral("saveTo"), QStringLiteral("12"),
                                      QStringLiteral("enter")),
              QStringLiteral("saveTo() - enter"));
}

TEST(RuningLog, EchoesToTheQtMessageLogWhenAsked)
{
    TESSALY_IN_OWN_PROCESS();
    RuningLog::s_isPrint = true;
    const auto old = qInstallMessageHandler(captureMessages);
    RuningLog::errorLog(QStringLiteral("disk full"));
    qInstallMessageHandler(old);
    RuningLog::s_isPrint = false;
    EXPECT_TRUE(captured.contains(QStringLiteral("errorLog disk full"))) << captured.join('|').toStdString();
}

TEST(RuningLog, ShutdownIsFinal)
{
    TESSALY_IN_OWN_PROCESS();
    RuningLog::log(QStringLiteral("alive"));
    RuningLog::shutdown();
    const QByteArray before = readFile(logPath());
    RuningLog::log(QStringLiteral("after shutdown"));
    RuningLog::init();
    RuningLog::errorLog(QStringLiteral("after init"));
    RuningLog::setLevel(0);
    RuningLog::flush();
    EXPECT_EQ(readFile(logPath()), before);
}

TEST(RuningLog, RotatesIntoAtMostThreeFiles)
{
    TESSALY_IN_OWN_PROCESS();
    const QString line(1000, QLatin1Char('x'));
    // About 22 MiB: enough to rotate four times and drop the oldest file.
    for (int i = 0; i < 22000; ++i)
        RuningLog::log(line);
    RuningLog::flush();
    const QDir dir(LMFilePathManager::configPath());
    const QStringList files = dir.entryList({QStringLiteral("runinglog*")}, QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{QStringLiteral("runinglog.1.xml"), QStringLiteral("runinglog.2.xml"),
                                  QStringLiteral("runinglog.3.xml"), QStringLiteral("runinglog.xml")}));
    for (const QString& name : files)
        EXPECT_LE(QFileInfo(dir.filePath(name)).size(), 5242880) << name.toStdString();
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("runinglog.3.xml"))).size(), 5000000);
}

// Finding the log file can fail and log that failure; that must neither
// recurse nor lose the caller's line.
TEST(RuningLog, UnavailableConfigurationFolderDoesNotRecurse)
{
    TESSALY_IN_OWN_PROCESS();
    const QString blocker = tessaly::test::configRoot() + QStringLiteral("/file");
    ASSERT_TRUE(tessaly::test::writeFile(blocker, "x"));
    qputenv("XDG_CONFIG_HOME", (blocker + QStringLiteral("/below")).toUtf8());
    captured.clear();
    const auto old = qInstallMessageHandler(captureMessages);
    RuningLog::errorLog(QStringLiteral("still here"));
    RuningLog::log(QStringLiteral("and again"));
    qInstallMessageHandler(old);
    qputenv("XDG_CONFIG_HOME", tessaly::test::configRoot().toUtf8());
    // Every attempt that fails says so once, with the library's reason.
    const QStringList failures = captured.filter(QStringLiteral("SpdLog initialization failed: "));
    ASSERT_EQ(failures.size(), 2) << captured.join('|').toStdString();
    EXPECT_TRUE(failures.first().startsWith(QStringLiteral("SpdLog initialization failed: ")));
    EXPECT_FALSE(failures.first().contains(QStringLiteral(":  "))) << failures.first().toStdString();
    // The next call sets the file logger up, now that the folder is back.
    RuningLog::log(QStringLiteral("recovered"));
    EXPECT_TRUE(logText().contains(QStringLiteral("recovered")));
}
