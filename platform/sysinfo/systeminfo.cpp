#include "systeminfo.h"

#include <QFile>
#include <QNetworkInterface>
#include <QSysInfo>

#include <cstring>
#include <limits>

namespace {

// Kernel files report size 0, so read until the end instead of by size; a
// cap keeps a strange file from costing more than a glance.
QByteArray readSmallFile(const char* path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(1 << 20);
}

// "key<sep>value" lines; the first line whose key matches wins.
QByteArray valueOf(const QByteArray& text, const QByteArray& key, char separator)
{
    for (const QByteArray& line : text.split('\n')) {
        const int at = line.indexOf(separator);
        if (at <= 0)
            continue;
        if (line.left(at).trimmed() == key)
            return line.mid(at + 1).trimmed();
    }
    return QByteArray();
}

QByteArray unquote(const QByteArray& value)
{
    if (value.size() >= 2 && (value.startsWith('"') || value.startsWith('\'')) && value.endsWith(value.at(0)))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

QString SystemInfo::parseCpuInfo(const QByteArray& cpuinfo)
{
    // x86 names the brand "model name"; ARM kernels use "Processor" or
    // "Hardware" (or only "CPU part", which names no brand).
    for (const char* key : { "model name", "Processor", "Hardware", "cpu model", "cpu" }) {
        const QByteArray value = valueOf(cpuinfo, key, ':');
        if (!value.isEmpty())
            return QString::fromUtf8(value);
    }
    return QString();
}

QString SystemInfo::cpuBrandString()
{
    return parseCpuInfo(readSmallFile("/proc/cpuinfo"));
}

quint64 SystemInfo::parseMemInfo(const QByteArray& meminfo)
{
    QByteArray value = valueOf(meminfo, "MemTotal", ':');
    quint64 factor = 1;
    if (value.endsWith("kB")) {
        value.chop(2);
        factor = 1024;
    }
    bool ok = false;
    const quint64 amount = value.trimmed().toULongLong(&ok);
    if (!ok || amount > std::numeric_limits<quint64>::max() / factor)
        return 0;
    return amount * factor;
}

quint64 SystemInfo::memorySize()
{
    return parseMemInfo(readSmallFile("/proc/meminfo"));
}

QString SystemInfo::parseOsRelease(const QByteArray& osRelease)
{
    return QString::fromUtf8(unquote(valueOf(osRelease, "VERSION_ID", '=')));
}

QString SystemInfo::productVersion()
{
    // os-release(5): /etc/os-release takes precedence over the vendor copy.
    QString version = parseOsRelease(readSmallFile("/etc/os-release"));
    if (version.isEmpty())
        version = parseOsRelease(readSmallFile("/usr/lib/os-release"));
    return version;
}

QString SystemInfo::formatMachineId(const QByteArray& machineId)
{
    const QByteArray id = machineId.trimmed().toUpper();
    if (id.size() != 32)
        return QString();
    for (const char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return QString();
    }
    return QString::fromLatin1(
        id.left(8) + '-' + id.mid(8, 4) + '-' + id.mid(12, 4) + '-' + id.mid(16, 4) + '-' + id.mid(20));
}

QString SystemInfo::platformUuid()
{
    QString uuid = formatMachineId(readSmallFile("/etc/machine-id"));
    if (uuid.isEmpty())
        uuid = formatMachineId(readSmallFile("/var/lib/dbus/machine-id"));
    return uuid;
}

QString SystemInfo::parseRouteTable(const QByteArray& route)
{
    constexpr unsigned kRouteUp = 0x1;
    constexpr unsigned kRouteGateway = 0x2;

    QString best;
    quint64 bestMetric = std::numeric_limits<quint64>::max();
    const QList<QByteArray> lines = route.split('\n');
    // The first line names the columns.
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
        if (fields.size() < 8)
            continue;
        bool okDest = false, okGate = false, okFlags = false, okMetric = false, okMask = false;
        const quint32 destination = fields.at(1).toUInt(&okDest, 16);
        const quint32 gateway = fields.at(2).toUInt(&okGate, 16);
        const unsigned flags = fields.at(3).toUInt(&okFlags, 16);
        const quint64 metric = fields.at(6).toULongLong(&okMetric, 10);
        const quint32 mask = fields.at(7).toUInt(&okMask, 16);
        if (!(okDest && okGate && okFlags && okMetric && okMask))
            continue;
        if (destination != 0 || mask != 0 || gateway == 0)
            continue;
        if ((flags & (kRouteUp | kRouteGateway)) != (kRouteUp | kRouteGateway))
            continue;
        if (!best.isEmpty() && metric >= bestMetric)
            continue;
        // The kernel prints the address as the number its network-order bytes
        // form in this machine's byte order; its bytes in memory are the octets.
        unsigned char octets[4];
        std::memcpy(octets, &gateway, sizeof octets);
        best = QStringLiteral("%1.%2.%3.%4").arg(octets[0]).arg(octets[1]).arg(octets[2]).arg(octets[3]);
        bestMetric = metric;
    }
    return best;
}

QString SystemInfo::defaultGateway()
{
    return parseRouteTable(readSmallFile("/proc/net/route"));
}

QStringList SystemInfo::ipv4Addresses()
{
    QStringList addresses;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        const QList<QNetworkAddressEntry> entries = interface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                addresses << entry.ip().toString();
        }
    }
    return addresses;
}
