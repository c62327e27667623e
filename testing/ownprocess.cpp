#include "ownprocess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace tessaly::test {

namespace {
constexpr char kChildVariable[] = "TESSALY_OWN_PROCESS_CASE";
} // namespace

bool isOwnProcessChild()
{
    return qEnvironmentVariableIsSet(kChildVariable);
}

OwnProcess runInOwnProcess()
{
    const ::testing::UnitTest* unit = ::testing::UnitTest::GetInstance();
    if (isOwnProcessChild() || unit->test_to_run_count() == 1)
        return OwnProcess::RunHere;
    const ::testing::TestInfo* info = unit->current_test_info();
    if (!info || !QCoreApplication::instance()) {
        ADD_FAILURE() << "a case that needs its own process ran outside a test";
        return OwnProcess::Failed;
    }
    const QString name = QString::fromUtf8(info->test_suite_name()) + QLatin1Char('.')
        + QString::fromUtf8(info->name());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildVariable), name);
    // The child reports through its exit status and output, never into the
    // parent's report file.
    environment.remove(QStringLiteral("GTEST_OUTPUT"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--gtest_filter=") + name });
    if (!child.waitForStarted(-1)) {
        ADD_FAILURE() << "cannot start " << name.toStdString() << " in its own process: "
                      << child.errorString().toStdString();
        return OwnProcess::Failed;
    }
    child.waitForFinished(-1);
    const QByteArray output = child.readAll();
    const bool exited = child.exitStatus() == QProcess::NormalExit;
    if (exited && child.exitCode() == 0 && output.contains("[  SKIPPED ] 1 test"))
        return OwnProcess::Skipped;
    if (exited && child.exitCode() == 0 && output.contains("[  PASSED  ] 1 test."))
        return OwnProcess::Passed;
    ADD_FAILURE() << name.toStdString() << " failed in its own process ("
                  << (exited ? "exit code " + std::to_string(child.exitCode()) : std::string("crashed"))
                  << "):\n"
                  << output.toStdString();
    return OwnProcess::Failed;
}

} // namespace tessaly::test
