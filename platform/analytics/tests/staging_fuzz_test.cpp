// Fuzz driver of the staging file reader: a file written by the client,
// mutated (see fuzzing.h), is read back at the next shutdown; damaged lines
// are dropped and the file never grows past the queue's worth of records.

#include "fuzzing.h"
#include "sensorsanalyticssdk.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using sensors_analytics::Sdk;
using tessaly::fuzz::HangWatch;
using tessaly::fuzz::Mutator;

// Qt 5.15's JSON parser loses the earlier value of a repeated key when that
// value is an object or array; testing/lsan-qt.supp names the parser, and
// the suppression can only match with full stacks, since Qt is built
// without frame pointers. Read by LeakSanitizer builds only.
extern "C" const char* __lsan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

TEST(StagingFuzz, DamagedStagingFilesAreReadSafely)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString path = work.filePath(QStringLiteral("ShenCe.txt"));
    constexpr int kMaxRecords = 8;
    Sdk::Shutdown(); // a client an earlier test in this process left behind
    ASSERT_TRUE(Sdk::Init(path.toStdString(), "", "device-1", false, kMaxRecords));
    for (int i = 0; i < 5; ++i) {
        sensors_analytics::utils::PropertiesNode properties;
        properties.SetString("n", std::to_string(i));
        Sdk::Track("seed", properties);
    }
    Sdk::Shutdown();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray seed = written.readAll();
    written.close();
    ASSERT_FALSE(seed.isEmpty());

    HangWatch watch;
    const int total = tessaly::fuzz::rounds(150);
    for (int round = 0; round < total; ++round) {
        Mutator m(tessaly::fuzz::baseSeed(), round);
        QByteArray input = m.mutate(seed);
        if (m.chance(20))
            input = input.repeated(1 + m.below(50));
        if (m.chance(10))
            input += QByteArray("{\"a\":") .repeated(5000) + "1" + QByteArray("}").repeated(5000) + '\n';
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(input);
        file.close();
        watch.watch("staging", round, input, [&] {
            ASSERT_TRUE(Sdk::Init(path.toStdString(), "", "device-1", false, kMaxRecords));
            Sdk::Track("event");
            Sdk::Shutdown();
        });
        QFile result(path);
        ASSERT_TRUE(result.open(QIODevice::ReadOnly)) << "round " << round;
        const QList<QByteArray> lines = result.readAll().split('\n');
        int records = 0;
        for (const QByteArray& line : lines) {
            if (line.isEmpty())
                continue;
            ++records;
            EXPECT_TRUE(QJsonDocument::fromJson(line).isObject()) << "round " << round;
        }
        EXPECT_GE(records, 1) << "round " << round;
        EXPECT_LE(records, kMaxRecords) << "round " << round;
    }
}
