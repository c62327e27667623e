#include "systeminfo.h"
#include "testfiles.h"

#include <QHostAddress>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {
QByteArray fixture(const char* name)
{
    return tessaly::test::readFile(QStringLiteral(TESSALY_TEST_DATA_DIR "/") + QLatin1String(name));
}
} // namespace

TEST(SystemInfo, ProcessorBrandFromEitherArchitecture)
{
    EXPECT_EQ(SystemInfo::parseCpuInfo("processor\t: 0\nvendor_id\t: GenuineIntel\n"
                                       "model name\t: Intel(R) Xeon(R) Processor @ 2.00GHz\n"
                                       "processor\t: 1\nmodel name\t: other\n"),
        QStringLiteral("Intel(R) Xeon(R) Processor @ 2.00GHz"));
    EXPECT_EQ(SystemInfo::parseCpuInfo(fixture("cpuinfo-arm.txt")), QStringLiteral("BCM2835"));
    EXPECT_TRUE(SystemInfo::parseCpuInfo("processor\t: 0\n").isEmpty());
    EXPECT_TRUE(SystemInfo::parseCpuInfo(QByteArray()).isEmpty());
}

TEST(SystemInfo, MemorySizeInBytes)
{
    EXPECT_EQ(SystemInfo::parseMemInfo("MemTotal:       24680460 kB\nMemFree: 1 kB\n"), 24680460ull * 1024);
    EXPECT_EQ(SystemInfo::parseMemInfo("MemFree: 1 kB\n"), 0u);
    EXPECT_EQ(SystemInfo::parseMemInfo("MemTotal: lots kB\n"), 0u);
    // A number that would overflow once scaled is refused, not wrapped.
    EXPECT_EQ(SystemInfo::parseMemInfo("MemTotal: 18446744073709551615 kB\n"), 0u);
}

TEST(SystemInfo, VersionFromOsRelease)
{
    const struct
    {
        const char* text;
        const char* version;
    } cases[] = {
        { "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n",
            "12" },
        { "NAME=Fedora\nVERSION_ID=39\n", "39" },
        { "ID=ubuntu\nVERSION_ID='22.04'\n", "22.04" },
        { "NAME=\"Arch Linux\"\nBUILD_ID=rolling\n", "" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemInfo::parseOsRelease(c.text), QLatin1String(c.version)) << c.text;
}

TEST(SystemInfo, MachineIdInUuidForm)
{
    EXPECT_EQ(SystemInfo::formatMachineId("3d1219c7c4c5404aaa1f6d2a48adfda4\n"),
        QStringLiteral("3D1219C7-C4C5-404A-AA1F-6D2A48ADFDA4"));
    EXPECT_TRUE(SystemInfo::formatMachineId("uninitialized\n").isEmpty());
    EXPECT_TRUE(SystemInfo::formatMachineId("3d1219c7c4c5404aaa1f6d2a48adfdz4").isEmpty());
    EXPECT_TRUE(SystemInfo::formatMachineId("").isEmpty());
}

TEST(SystemInfo, GatewayIsTheDefaultRouteWithTheLowestMetric)
{
    EXPECT_EQ(SystemInfo::parseRouteTable(fixture("route-two-defaults.txt")), QStringLiteral("192.168.1.1"));
    // Routes that are down or lead nowhere through a gateway do not count.
    EXPECT_TRUE(SystemInfo::parseRouteTable(fixture("route-no-default.txt")).isEmpty());
    EXPECT_TRUE(SystemInfo::parseRouteTable(QByteArray()).isEmpty());
    EXPECT_TRUE(SystemInfo::parseRouteTable("Iface\tDestination\n eth0 garbage\n").isEmpty());
}

TEST(SystemInfo, LiveQueriesAreFilledOnLinux)
{
    EXPECT_FALSE(SystemInfo::cpuBrandString().isEmpty());
    EXPECT_GT(SystemInfo::memorySize(), 64ull << 20);
    EXPECT_FALSE(SystemInfo::productVersion().isEmpty());
    const QString gateway = SystemInfo::defaultGateway();
    if (!gateway.isEmpty()) {
        EXPECT_EQ(QHostAddress(gateway).protocol(), QAbstractSocket::IPv4Protocol) << gateway.toStdString();
    }
    const QStringList addresses = SystemInfo::ipv4Addresses();
    EXPECT_TRUE(addresses.contains(QStringLiteral("127.0.0.1")));
    for (const QString& address : addresses)
        EXPECT_EQ(QHostAddress(address).protocol(), QAbstractSocket::IPv4Protocol);
}
