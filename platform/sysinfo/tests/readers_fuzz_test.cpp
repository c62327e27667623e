// Fuzz driver of the system file readers and the preference file: kernel
// and system files, and preference dictionaries as PreferenceFile writes
// them, mutated (see fuzzing.h).

#include "fuzzing.h"
#include "preferencefile.h"
#include "systeminfo.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

TEST(SysinfoFuzz, SystemFilesParse)
{
    const QVector<QByteArray> cpu = { "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Xeon(R)\n",
        "Processor\t: AArch64 Processor rev 4 (aarch64)\nHardware\t: Qualcomm\n" };
    const QByteArray mem = "MemTotal:       16314240 kB\nMemFree:         1234 kB\n";
    const QByteArray os = "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_ID=\"12\"\nID=debian\n";
    const QByteArray route = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
                             "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
                             "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    const QByteArray machine = "0123456789abcdef0123456789abcdef\n";
    HangWatch watch;
    const int total = tessaly::fuzz::rounds(5000);
    for (int round = 0; round < total; ++round) {
        Mutator m(tessaly::fuzz::baseSeed(), round);
        const QByteArray c = m.mutate(m.pick(cpu));
        const QByteArray me = m.mutate(mem);
        const QByteArray o = m.mutate(os);
        const QByteArray r = m.mutate(route);
        const QByteArray id = m.mutate(machine);
        watch.watch("sysinfo", round, c + me + o + r + id, [&] {
            SystemInfo::parseCpuInfo(c);
            SystemInfo::parseMemInfo(me);
            SystemInfo::parseOsRelease(o);
            const QString gateway = SystemInfo::parseRouteTable(r);
            EXPECT_TRUE(gateway.isEmpty() || gateway.count(QLatin1Char('.')) == 3) << gateway.toStdString();
            const QString uuid = SystemInfo::formatMachineId(id);
            EXPECT_TRUE(uuid.isEmpty() || uuid.size() == 36);
        });
    }
}

TEST(SysinfoFuzz, PreferenceFilesRead)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString path = work.filePath(QStringLiteral("prefs.json"));
    PreferenceFile writer(path);
    ASSERT_TRUE(writer.setValue(QStringLiteral("LastVersion"), QStringLiteral("13.0.16"), false));
    ASSERT_TRUE(writer.setValue(QStringLiteral("Count"), 7, false));
    ASSERT_TRUE(writer.setValue(QStringLiteral("Flag"), true, false));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray seed = file.readAll();
    file.close();
    HangWatch watch;
    const int total = tessaly::fuzz::rounds(2000);
    for (int round = 0; round < total; ++round) {
        Mutator m(tessaly::fuzz::baseSeed(), round);
        QByteArray input = m.mutate(seed);
        if (m.chance(5))
            input = QByteArray("[").repeated(100000);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(input);
        file.close();
        watch.watch("prefs", round, input, [&] {
            QJsonObject dictionary;
            const PreferenceFile::State state = PreferenceFile(path).read(&dictionary);
            if (state != PreferenceFile::State::Readable) {
                EXPECT_TRUE(dictionary.isEmpty());
            }
            // An unreadable file is kept unless replacing it was asked for.
            const bool written = PreferenceFile(path).setValue(QStringLiteral("K"), 1, false);
            EXPECT_EQ(written, state == PreferenceFile::State::Readable);
        });
    }
}
