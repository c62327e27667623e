#pragma once

#include "lmbase_global.h"

#include <QString>
#include <QVariant>

#include <string>

// What the program knows of the machine: the client sign (the per-machine
// identifier sent to the maker's services), the processor, the memory size
// and the operating-system version. Nothing is cached; every call reads its
// source again. No call starts a process.
class LMBASE_EXPORT DeviceInfo
{
public:
    DeviceInfo() { }

    static QString getClientSign();
    static QString getClientSignForMac();
    static QString getClientID();
    static QString getCpuName();
    // Bytes of main memory as a decimal text; empty when unknown.
    static QString getRamSize();
    static QString getOsVersion();

    // The client-sign store: a small key file in the configuration folder.
    static QString clientSignStorePath();
};

// The client sign: "{", a random version-4 UUID in lower-case hexadecimal and
// "G}" when made here; a stored sign of 11 or more bytes without a leading
// "{" is handed out in braces. Bytes outside "!" to "~" come back as "0".
// Empty only after a failure (for example a stored value that is no text).
// The brand does not enter the result.
LMBASE_EXPORT std::string get_client_sign(const std::string& brand);
LMBASE_EXPORT std::string get_client_sign_impl(const std::string& brand);

// The store's text for `key`, empty when the store or the key is missing.
LMBASE_EXPORT std::string get_client_sign_mac(std::string key);
// Writes one text into the store, keeping its other keys.
LMBASE_EXPORT void saveClientSign(std::string key, std::string value);

LMBASE_EXPORT std::string create_uuid4();
// Seeds the generator from the system's random source; 0 on success.
LMBASE_EXPORT int uuid4_init();
// Writes a random UUID of 36 characters and a NUL into `out` (37 bytes).
LMBASE_EXPORT void uuid4_generate(char* out);

// The store's value for `key`, invalid when the store or the key is missing.
LMBASE_EXPORT QVariant clientSign(std::string key);
// "{", the platform UUID, "}"; "{[", a new UUID, "]}" without one.
LMBASE_EXPORT QString createClientID();
LMBASE_EXPORT QString fetchCPUSerialNumber();
LMBASE_EXPORT QString queryIORegistryEntry(const QString& serviceClass, const QString& property);
