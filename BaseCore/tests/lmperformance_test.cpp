#include "lmfilepathmanager.h"
#include "lmperformance.h"
#include "testfiles.h"
#include "ownprocess.h"

#include <QThread>

#include <gtest/gtest.h>

TEST(LMPerformance, TotalsCountsAndAverages)
{
    TESSALY_IN_OWN_PROCESS();
    {
        LMPerformance a(QStringLiteral("load"));
        QThread::msleep(3);
    }
    {
        LMPerformance b(QStringLiteral("load"));
        QThread::msleep(5);
    }
    const double average = LMPerformance::getAverageDuration(QStringLiteral("load"));
    // Sleeps last at least as long as asked; a loaded machine can make
    // them last much longer, so only the lower bound is certain.
    EXPECT_GE(average, 4.0);
    EXPECT_EQ(LMPerformance::getAverageDuration(QStringLiteral("never")), 0.0);

    const QString report = LMPerformance::allToString();
    EXPECT_TRUE(report.startsWith(QStringLiteral("Name = load : \r\n\tTotal Time = ")));
    EXPECT_TRUE(report.contains(QStringLiteral("\r\n\tCount Number = 2\r\n\tAverage Time = ")));
    EXPECT_TRUE(report.endsWith(QStringLiteral("\r\n\n")));
}

TEST(LMPerformance, RunningMeasurementIsNotReported)
{
    TESSALY_IN_OWN_PROCESS();
    LMPerformance running(QStringLiteral("open"));
    EXPECT_EQ(LMPerformance::getAverageDuration(QStringLiteral("open")), 0.0);
    EXPECT_EQ(LMPerformance::allToString(),
              QStringLiteral("Name = open : \r\n\tTotal Time = 0\r\n\tCount Number = 0\r\n\tAverage Time = 0\r\n\n"));
}

TEST(LMPerformance, NamesInCodeUnitOrderAndTheFileHoldsTheLastReport)
{
    TESSALY_IN_OWN_PROCESS();
    EXPECT_TRUE(LMPerformance::allToString().isEmpty());
    { LMPerformance a(QStringLiteral("a")); }
    { LMPerformance b(QStringLiteral("B")); }
    const QString report = LMPerformance::allToString();
    EXPECT_LT(report.indexOf(QStringLiteral("Name = B")), report.indexOf(QStringLiteral("Name = a")));

    const QString path = LMPerformance::toTextFile();
    EXPECT_EQ(path, LMFilePathManager::templatePath(QStringLiteral("reports.txt")));
    { LMPerformance c(QStringLiteral("c")); }
    LMPerformance::toTextFile();
    EXPECT_EQ(QString::fromUtf8(tessaly::test::readFile(path)), LMPerformance::allToString());
}
