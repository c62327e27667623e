#include "networkinfo.h"
#include "nochildprocess.h"

#include "systeminfo.h"
#include "ownprocess.h"

#include <QFile>
#include <QHostAddress>

#include <gtest/gtest.h>

TEST(NetworkInfo, CompareBytesCountsLeadingEqualBits)
{
    const struct
    {
        unsigned a, b, count;
    } cases[] = { { 192, 192, 8 }, { 192, 10, 0 }, { 0, 1, 7 }, { 5, 1, 5 }, { 23, 1, 3 }, { 0x80, 0x00, 0 },
        { 0xfe, 0xff, 7 } };
    for (const auto& c : cases)
        EXPECT_EQ(NetworkInfo::compareBytes(static_cast<unsigned char>(c.a), static_cast<unsigned char>(c.b)),
            c.count)
            << c.a << " " << c.b;
}

TEST(NetworkInfo, MatchingCounts)
{
    const struct
    {
        const char* gateway;
        const char* ip;
        unsigned count;
    } cases[] = {
        { "192.168.1.1", "10.0.0.5", 12 },
        { "192.168.1.1", "192.168.1.23", 27 },
        { "0.0.0.0", "0.0.0.0", 0 },
        { "", "192.168.1.23", 0 },
        { "192.168.1", "192.168.1.23", 0 },
        { "192.168.1.1", "192.168", 0 },
        // 300 compares as its low 8 bits, 44.
        { "300.0.0.0", "44.0.0.0", 32 },
        // Parts after the fourth are ignored; a part that is no number is 0.
        { "10.0.0.1.99", "10.0.0.1", 32 },
        { "x.0.0.1", "0.0.0.1", 32 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            NetworkInfo::getLongestMatchingPathDigits(QLatin1String(c.gateway), QLatin1String(c.ip)), c.count)
            << c.gateway << " / " << c.ip;
}

TEST(NetworkInfo, TheAddressFacingTheGatewayWins)
{
    unsigned best = 0;
    EXPECT_EQ(NetworkInfo::chooseLocalAddress(QStringLiteral("192.168.1.1"),
                  { QStringLiteral("10.0.0.5"), QStringLiteral("192.168.1.23") }, &best),
        QStringLiteral("192.168.1.23"));
    EXPECT_EQ(best, 27u);
    // Ties go to the later address.
    EXPECT_EQ(NetworkInfo::chooseLocalAddress(QStringLiteral("192.168.1.1"),
                  { QStringLiteral("192.168.1.20"), QStringLiteral("192.168.1.22") }),
        QStringLiteral("192.168.1.22"));
    // Without a gateway every count is 0 and the last IPv4 address wins;
    // 127.0.0.1 never does, other loopback addresses are like any other.
    EXPECT_EQ(NetworkInfo::chooseLocalAddress(QString(),
                  { QStringLiteral("10.0.0.5"), QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.1"),
                      QStringLiteral("fe80::1") },
                  &best),
        QStringLiteral("127.0.0.2"));
    EXPECT_EQ(best, 0u);
    EXPECT_TRUE(NetworkInfo::chooseLocalAddress(QStringLiteral("10.0.0.1"), { QStringLiteral("127.0.0.1") })
                    .isEmpty());
}

TEST(NetworkInfo, OnlyTheGatewayQueryIsAnswered)
{
    EXPECT_EQ(executeCommand(platfromGatewyCommand()).trimmed(), SystemInfo::defaultGateway());
    EXPECT_EQ(NetworkInfo::getGatewayAddress(), SystemInfo::defaultGateway());
    EXPECT_TRUE(executeCommand(QStringLiteral("touch /tmp/should-not-exist")).isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/should-not-exist")));
    EXPECT_EQ(parseWindowsGateway(QStringLiteral(" 10.0.0.1 \n")), QStringLiteral(" 10.0.0.1 \n"));
}

TEST(NetworkInfo, LocalAddressWithoutStartingAProcess)
{
    TESSALY_IN_OWN_PROCESS();
    if (!tessaly::test::ProcessStartGuard::arm())
        GTEST_SKIP() << "cannot watch process starts here";
    const QString address = NetworkInfo::getLocalIpAddress();
    EXPECT_EQ(tessaly::test::ProcessStartGuard::attempts(), 0);
    if (!address.isEmpty()) {
        EXPECT_EQ(QHostAddress(address).protocol(), QAbstractSocket::IPv4Protocol);
        EXPECT_NE(address, QStringLiteral("127.0.0.1"));
    }
}

TEST(ProcessStartGuard, NoticesAProcessStart)
{
    TESSALY_IN_OWN_PROCESS();
    if (!tessaly::test::ProcessStartGuard::arm())
        GTEST_SKIP() << "cannot watch process starts here";
    EXPECT_EQ(::fork(), -1);
    EXPECT_EQ(tessaly::test::ProcessStartGuard::attempts(), 1);
}
