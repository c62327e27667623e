#include "md5.h"

#include <testfiles.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::string md5Of(const std::string& text)
{
    MD5 md5(text);
    return md5.toString();
}

} // namespace

TEST(MD5, Rfc1321TestSuite)
{
    const std::pair<const char*, const char*> suite[] = {
        { "", "d41d8cd98f00b204e9800998ecf8427e" },
        { "a", "0cc175b9c0f1b6a831c399e269772661" },
        { "abc", "900150983cd24fb0d6963f7d28e17f72" },
        { "message digest", "f96b697d7cb7938d525a2f31aaf161d0" },
        { "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b" },
        { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
            "d174ab98d277d9f5a5611c2c9f419d9f" },
        { "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
            "57edf4a22be3c955ac49da2e2107b67a" },
    };
    for (const auto& entry : suite)
        EXPECT_EQ(md5Of(entry.first), entry.second) << entry.first;
}

TEST(MD5, DigestBytesMatchTheText)
{
    MD5 md5(std::string("abc"));
    const unsigned char* bytes = md5.digest();
    const unsigned char expected[16]
        = { 0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0, 0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72 };
    EXPECT_EQ(std::memcmp(bytes, expected, 16), 0);
    EXPECT_EQ(md5.digest(), bytes) << "a second digest returns the same stored bytes";
    EXPECT_EQ(std::memcmp(md5.digest(), expected, 16), 0);
}

TEST(MD5, PiecesOfAnySizeGiveTheSameDigest)
{
    std::string message;
    for (int i = 0; i < 5000; ++i)
        message += char('a' + (i * 7) % 26);
    const std::string whole = md5Of(message);
    for (size_t piece : { size_t(1), size_t(63), size_t(64), size_t(65), size_t(1024) }) {
        MD5 md5;
        for (size_t at = 0; at < message.size(); at += piece)
            md5.update(message.data() + at, std::min(piece, message.size() - at));
        EXPECT_EQ(md5.toString(), whole) << piece;
    }
}

TEST(MD5, UpdateAfterDigestContinuesTheMessage)
{
    MD5 md5(std::string("ab"));
    EXPECT_EQ(md5.toString(), md5Of("ab"));
    md5.update(std::string("c"));
    EXPECT_EQ(md5.toString(), md5Of("abc"));
}

TEST(MD5, ResetStartsTheEmptyMessage)
{
    MD5 md5(std::string("some data"));
    md5.digest();
    md5.reset();
    EXPECT_EQ(md5.toString(), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(MD5, StreamIsReadToItsEndAndClosed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("message.bin"));
    std::string message(3000, '\0');
    for (size_t i = 0; i < message.size(); ++i)
        message[i] = char(i * 31);
    ASSERT_TRUE(tessaly::test::writeFile(path, QByteArray(message.data(), int(message.size()))));

    std::ifstream in(path.toStdString(), std::ios::binary);
    ASSERT_TRUE(in.is_open());
    MD5 md5(in);
    EXPECT_FALSE(in.is_open());
    EXPECT_EQ(md5.toString(), md5Of(message));
}

TEST(MD5, FailedStreamAddsNothingAndStaysOpen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x"));
    ASSERT_TRUE(tessaly::test::writeFile(path, "abc"));
    std::ifstream in(path.toStdString(), std::ios::binary);
    in.setstate(std::ios::failbit);
    MD5 md5(std::string("a"));
    md5.update(in);
    EXPECT_TRUE(in.is_open());
    EXPECT_EQ(md5.toString(), md5Of("a"));
}

// More than 2^32 bits: the padding must carry the full 64-bit length.
TEST(MD5, MessageLongerThanFourGigabits)
{
    std::vector<unsigned char> block(1024);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<unsigned char>(i & 0xFF);
    MD5 md5;
    const size_t blocks = (size_t(1) << 29) / 1024 + 3;
    for (size_t i = 0; i < blocks; ++i)
        md5.update(block.data(), block.size());
    EXPECT_EQ(md5.toString(), "fc475c92416bc9a4e5c0ead297827bc2");
}
