#include "md5.h"

#include <QByteArray>

#include <cstring>
#include <limits>

const char MD5::HEX[16] = { '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f' };

MD5::MD5()
    : m_hash(QCryptographicHash::Md5)
    , m_digest {}
    , m_finished(false)
{
}

MD5::MD5(const void* input, size_t length)
    : MD5()
{
    update(input, length);
}

MD5::MD5(const std::string& text)
    : MD5()
{
    update(text);
}

MD5::MD5(std::ifstream& in)
    : MD5()
{
    update(in);
}

void MD5::update(const void* input, size_t length)
{
    update(static_cast<const unsigned char*>(input), length);
}

void MD5::update(const std::string& text)
{
    update(text.data(), text.size());
}

void MD5::update(std::ifstream& in)
{
    if (!in)
        return;
    char buffer[1024];
    while (!in.eof()) {
        in.read(buffer, sizeof(buffer));
        const std::streamsize got = in.gcount();
        if (got > 0)
            update(buffer, size_t(got));
        if (in.bad() || (in.fail() && !in.eof()))
            break;
    }
    in.close();
}

// The one place bytes enter the message. Qt takes an int length, so very
// large buffers go in slices.
void MD5::update(const unsigned char* input, size_t length)
{
    constexpr size_t kSlice = size_t(std::numeric_limits<int>::max()) & ~size_t(63);
    const char* bytes = reinterpret_cast<const char*>(input);
    while (length > 0) {
        const size_t n = length < kSlice ? length : kSlice;
        m_hash.addData(bytes, int(n));
        bytes += n;
        length -= n;
    }
    m_finished = false;
}

// Qt computes the result on a copy of its running state, so the message can
// go on after the digest has been taken.
void MD5::final()
{
    const QByteArray result = m_hash.result();
    std::memcpy(m_digest, result.constData(), sizeof(m_digest));
    m_finished = true;
}

const unsigned char* MD5::digest()
{
    if (!m_finished)
        final();
    return m_digest;
}

std::string MD5::toString()
{
    return bytesToHexString(digest(), sizeof(m_digest));
}

void MD5::reset()
{
    m_hash.reset();
    m_finished = false;
}

std::string MD5::bytesToHexString(const unsigned char* input, size_t length)
{
    std::string text;
    text.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        text += HEX[input[i] >> 4];
        text += HEX[input[i] & 0x0F];
    }
    return text;
}
