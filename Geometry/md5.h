#pragma once

#include "lmgeometry_global.h"

#include <QCryptographicHash>

#include <cstddef>
#include <fstream>
#include <string>

// The MD5 digest of RFC 1321 over bytes given in one piece or in several,
// as 16 bytes or 32 lower-case hexadecimal characters. Taking the digest
// does not end the message: a later update continues it.
class LMGEOMETRY_EXPORT MD5
{
public:
    MD5();
    MD5(const void* input, size_t length);
    explicit MD5(const std::string& text);
    explicit MD5(std::ifstream& in);

    MD5(const MD5&) = delete;
    MD5& operator=(const MD5&) = delete;

    void update(const void* input, size_t length);
    void update(const unsigned char* input, size_t length);
    void update(const std::string& text);
    // Reads the rest of the stream in blocks of 1024 bytes and closes it; a
    // stream that has already failed is left alone. A read error ends the
    // reading, keeping the bytes read before it, and closes the stream.
    void update(std::ifstream& in);

    // Valid until the next change of the object.
    const unsigned char* digest();
    std::string toString();
    void reset();

private:
    void final();
    static std::string bytesToHexString(const unsigned char* input, size_t length);

    QCryptographicHash m_hash;
    unsigned char m_digest[16];
    bool m_finished;

    static const char HEX[16];
};
