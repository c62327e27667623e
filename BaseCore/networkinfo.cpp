#include "networkinfo.h"

#include "runinglog.h"

#include "systeminfo.h"

#include <QHostAddress>
#include <QtDebug>

QString platfromGatewyCommand()
{
    return QStringLiteral("netstat -nr -f inet | grep default | awk '{print $2}' | head -n 1");
}

QString parseWindowsGateway(const QString& output)
{
    return output;
}

QString executeCommand(const QString& command)
{
    QString output;
    QString error;
    if (command == platfromGatewyCommand()) {
        const QString gateway = SystemInfo::defaultGateway();
        if (!gateway.isEmpty())
            output = gateway + QLatin1Char('\n');
    } else {
        error = QStringLiteral("refused: only the gateway query is answered");
    }
    qWarning().noquote() << "executeCommand output:" << output;
    qWarning().noquote() << "executeCommand Error:" << error;
    return output;
}

QString NetworkInfo::getGatewayAddress()
{
    return executeCommand(platfromGatewyCommand()).trimmed();
}

unsigned char NetworkInfo::compareBytes(unsigned char a, unsigned char b)
{
    if (a == b)
        return 8;
    unsigned char count = 0;
    for (int bit = 7; bit >= 0; --bit) {
        if (((a >> bit) & 1) != ((b >> bit) & 1))
            break;
        ++count;
    }
    return count;
}

unsigned NetworkInfo::getLongestMatchingPathDigits(const QString& gateway, const QString& ip)
{
    if (gateway == QLatin1String("0.0.0.0") && ip == QLatin1String("0.0.0.0"))
        return 0;
    const QStringList gatewayList = gateway.split(QLatin1Char('.'));
    if (gatewayList.size() < 4) {
        qWarning() << "getLongestMatchingPathDigits failed: gatewayList size" << gatewayList.size()
                   << "gateway:" << gateway;
        return 0;
    }
    const QStringList ipList = ip.split(QLatin1Char('.'));
    if (ipList.size() < 4) {
        qWarning() << "getLongestMatchingPathDigits failed: ipList size" << ipList.size() << "ip:" << ip;
        return 0;
    }
    unsigned count = 0;
    for (int i = 0; i < 4; ++i) {
        // Not a number reads as 0; only the low 8 bits of a number count.
        const unsigned a = gatewayList.at(i).toUInt();
        const unsigned b = ipList.at(i).toUInt();
        count += compareBytes(static_cast<unsigned char>(a & 0xffu), static_cast<unsigned char>(b & 0xffu));
    }
    return count;
}

QString NetworkInfo::chooseLocalAddress(
    const QString& gateway, const QStringList& addresses, unsigned* bestCount)
{
    unsigned best = 0;
    QString result;
    for (const QString& address : addresses) {
        if (address == QLatin1String("127.0.0.1"))
            continue;
        if (QHostAddress(address).protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        const unsigned count = getLongestMatchingPathDigits(gateway, address);
        qWarning() << "addr:" << address << "digits:" << count;
        if (count >= best) {
            result = address;
            best = count;
        }
    }
    if (bestCount)
        *bestCount = best;
    return result;
}

QString NetworkInfo::getLocalIpAddress()
{
    unsigned best = 0;
    const QString result = chooseLocalAddress(getGatewayAddress(), SystemInfo::ipv4Addresses(), &best);
    qWarning() << "gateway longDigits:" << best;
    if (best == 0) {
        qCritical() << "getLocalIpAddress maybe failed!" << result << 0;
        RuningLog::errorLog(QStringLiteral("getLocalIpAddress maybe failed: %1  %2").arg(result).arg(0));
    }
    return result;
}
