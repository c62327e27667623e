#pragma once

#include "sysinfo_global.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Facts about the machine that the desktop build asked of sysctl, sw_vers,
// the I/O registry and the routing table. Every query reads a small kernel
// or system file and returns at once; none starts a process. The parse
// functions are public so that each source format can be checked on its own.
class SYSINFO_EXPORT SystemInfo
{
public:
    SystemInfo() = delete;

    // The processor's brand text ("model name" of /proc/cpuinfo, or what an
    // ARM kernel reports instead); empty when the kernel says nothing.
    static QString cpuBrandString();
    static QString parseCpuInfo(const QByteArray& cpuinfo);

    // Main memory in bytes (MemTotal of /proc/meminfo); 0 when unknown.
    static quint64 memorySize();
    static quint64 parseMemInfo(const QByteArray& meminfo);

    // The operating system's version (VERSION_ID of os-release, such as
    // "12"); empty when no os-release file names one.
    static QString productVersion();
    static QString parseOsRelease(const QByteArray& osRelease);

    // The machine's stable identifier in the upper-case UUID form the
    // platform UUID had (from /etc/machine-id); empty when there is none.
    static QString platformUuid();
    static QString formatMachineId(const QByteArray& machineId);

    // The default gateway's IPv4 address in dotted form: of the routes that
    // are up, have a gateway and lead everywhere (destination and mask 0),
    // the one with the lowest metric. Empty when there is none.
    static QString defaultGateway();
    static QString parseRouteTable(const QByteArray& route);

    // Every IPv4 address of every interface, in the order the kernel lists
    // them (loopback included).
    static QStringList ipv4Addresses();
};
