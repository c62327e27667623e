#pragma once

#include "lmbase_global.h"

#include <QString>
#include <QStringList>

// The local IPv4 address that faces the default gateway: of all IPv4
// addresses of the machine, the one whose octets share the most leading bits
// with the gateway's.
class LMBASE_EXPORT NetworkInfo
{
public:
    NetworkInfo() = delete;

    // Empty when the machine has no IPv4 address other than 127.0.0.1.
    static QString getLocalIpAddress();
    // The default gateway in dotted form, empty when there is none.
    static QString getGatewayAddress();
    // Leading equal bits of each of the four octet pairs, added up (0 to 32).
    static unsigned getLongestMatchingPathDigits(const QString& gateway, const QString& ip);
    static unsigned char compareBytes(unsigned char a, unsigned char b);

    // The choice of getLocalIpAddress() among `addresses`, in their order:
    // 127.0.0.1 and non-IPv4 texts are skipped, the best count wins and ties
    // go to the later address. `bestCount` receives the winning count.
    static QString chooseLocalAddress(
        const QString& gateway, const QStringList& addresses, unsigned* bestCount = nullptr);
};

// The desktop build asked the routing table through the user's shell. Here
// no shell runs: the one command the program uses, the gateway query of
// platfromGatewyCommand(), is answered from the kernel's routing table, and
// any other command is refused with an empty result.
LMBASE_EXPORT QString executeCommand(const QString& command);
LMBASE_EXPORT QString platfromGatewyCommand();
LMBASE_EXPORT QString parseWindowsGateway(const QString& output);
