// The codec runtime: the wire form of every primitive against known
// answers, reads that run out of bytes, buffer growth, the pool, and the
// binary schema description with skipping of unknown fields.
#include "codectesting.h"

#include "kiwi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using codectest::bytes;
using codectest::hex;

namespace {

template <typename Write> std::vector<uint8_t> written(Write write)
{
    kiwi::ByteBuffer bb;
    write(bb);
    return std::vector<uint8_t>(bb.data(), bb.data() + bb.size());
}

struct UintCase
{
    uint32_t value;
    const char* wire;
};

TEST(KiwiPrimitives, varUintKnownAnswers)
{
    const UintCase cases[] = {
        { 0, "00" },
        { 1, "01" },
        { 127, "7F" },
        { 128, "80 01" },
        { 300, "AC 02" },
        { 16383, "FF 7F" },
        { 16384, "80 80 01" },
        { (1u << 21) - 1, "FF FF 7F" },
        { 1u << 21, "80 80 80 01" },
        { (1u << 28) - 1, "FF FF FF 7F" },
        { 1u << 28, "80 80 80 80 01" },
        { 4294967295u, "FF FF FF FF 0F" },
    };
    for (const UintCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(hex(written([&](kiwi::ByteBuffer& bb) { bb.writeVarUint(c.value); })), c.wire);
        std::vector<uint8_t> wire = bytes(c.wire);
        kiwi::ByteBuffer in(wire.data(), wire.size());
        uint32_t value = 1;
        ASSERT_TRUE(in.readVarUint(value));
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(in.index(), wire.size());
    }
}

TEST(KiwiPrimitives, varUintFifthByteEndsTheNumber)
{
    for (const char* wire : { "FF FF FF FF FF", "FF FF FF FF 7F", "FF FF FF FF 0F" }) {
        SCOPED_TRACE(wire);
        std::vector<uint8_t> data = bytes(wire);
        data.push_back(0x55); // must stay unread
        kiwi::ByteBuffer in(data.data(), data.size());
        uint32_t value = 0;
        ASSERT_TRUE(in.readVarUint(value));
        EXPECT_EQ(value, 0xFFFFFFFFu);
        EXPECT_EQ(in.index(), 5u);
    }
}

TEST(KiwiPrimitives, varIntKnownAnswers)
{
    const std::pair<int32_t, const char*> cases[] = {
        { 0, "00" },
        { -1, "01" },
        { 1, "02" },
        { -2, "03" },
        { 2, "04" },
        { -64, "7F" },
        { 64, "80 01" },
        { 2147483647, "FE FF FF FF 0F" },
        { -2147483647 - 1, "FF FF FF FF 0F" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(hex(written([&](kiwi::ByteBuffer& bb) { bb.writeVarInt(c.first); })), c.second);
        std::vector<uint8_t> wire = bytes(c.second);
        kiwi::ByteBuffer in(wire.data(), wire.size());
        int32_t value = 7;
        ASSERT_TRUE(in.readVarInt(value));
        EXPECT_EQ(value, c.first);
    }
}

TEST(KiwiPrimitives, varFloatKnownAnswers)
{
    const std::pair<float, const char*> cases[] = {
        { 0.0f, "00" },
        { 1.0f, "7F 00 00 00" },
        { -1.0f, "7F 01 00 00" },
        { 2.5f, "80 00 00 40" },
        // The open format's own test vector.
        { 3.1415927410125732f, "80 B6 1F 92" },
        { std::numeric_limits<float>::infinity(), "FF 00 00 00" },
        { -std::numeric_limits<float>::infinity(), "FF 01 00 00" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        EXPECT_EQ(hex(written([&](kiwi::ByteBuffer& bb) { bb.writeVarFloat(c.first); })), c.second);
        std::vector<uint8_t> wire = bytes(c.second);
        kiwi::ByteBuffer in(wire.data(), wire.size());
        float value = 9;
        ASSERT_TRUE(in.readVarFloat(value));
        EXPECT_EQ(value, c.first);
        EXPECT_EQ(in.index(), wire.size());
    }
}

TEST(KiwiPrimitives, zeroAndSubnormalFloatsTakeOneByteAndReadAsPositiveZero)
{
    for (float value : { -0.0f, 1e-40f, -1e-40f }) {
        SCOPED_TRACE(value);
        std::vector<uint8_t> wire = written([&](kiwi::ByteBuffer& bb) { bb.writeVarFloat(value); });
        EXPECT_EQ(hex(wire), "00");
        kiwi::ByteBuffer in(wire.data(), wire.size());
        float back = 5;
        ASSERT_TRUE(in.readVarFloat(back));
        EXPECT_EQ(back, 0.0f);
        EXPECT_FALSE(std::signbit(back));
    }
}

TEST(KiwiPrimitives, nanTakesFourBytesAndStaysNan)
{
    std::vector<uint8_t> wire
        = written([](kiwi::ByteBuffer& bb) { bb.writeVarFloat(std::numeric_limits<float>::quiet_NaN()); });
    ASSERT_EQ(wire.size(), 4u);
    kiwi::ByteBuffer in(wire.data(), wire.size());
    float back = 0;
    ASSERT_TRUE(in.readVarFloat(back));
    EXPECT_TRUE(std::isnan(back));
}

TEST(KiwiPrimitives, boolsAndBytes)
{
    EXPECT_EQ(hex(written([](kiwi::ByteBuffer& bb) {
        bb.writeByte(true);
        bb.writeByte(false);
        bb.writeByte(0xAB);
    })),
        "01 00 AB");
    std::vector<uint8_t> wire = bytes("02 00");
    kiwi::ByteBuffer in(wire.data(), wire.size());
    bool flag = false;
    ASSERT_TRUE(in.readByte(flag));
    EXPECT_TRUE(flag); // any non-zero byte
    ASSERT_TRUE(in.readByte(flag));
    EXPECT_FALSE(flag);
}

TEST(KiwiPrimitives, stringsAreZeroTerminatedUtf8)
{
    EXPECT_EQ(hex(written([](kiwi::ByteBuffer& bb) { bb.writeString(""); })), "00");
    EXPECT_EQ(hex(written([](kiwi::ByteBuffer& bb) {
        bb.writeString("Gr\xC3\xB6\xC3\x9F"
                       "e");
    })),
        "47 72 C3 B6 C3 9F 65 00");

    std::vector<uint8_t> wire = bytes("00 61 62 00");
    kiwi::ByteBuffer in(wire.data(), wire.size());
    kiwi::MemoryPool pool;
    kiwi::String empty;
    ASSERT_TRUE(in.readString(empty, pool));
    ASSERT_FALSE(empty.isNull()); // empty, not absent
    EXPECT_TRUE(empty == "");
    const char* view = nullptr;
    ASSERT_TRUE(in.readString(view));
    EXPECT_STREQ(view, "ab");
    EXPECT_EQ(view, reinterpret_cast<const char*>(wire.data() + 1)); // no copy
}

TEST(KiwiPrimitives, everyReadOnAnEmptyBufferFails)
{
    kiwi::ByteBuffer empty(static_cast<const uint8_t*>(nullptr), 0);
    kiwi::MemoryPool pool;
    bool flag = true;
    uint8_t byte = 1;
    uint32_t u = 1;
    int32_t i = 1;
    float f = 1;
    const char* view = "x";
    kiwi::String text;
    EXPECT_FALSE(empty.readByte(flag));
    EXPECT_FALSE(flag);
    EXPECT_FALSE(empty.readByte(byte));
    EXPECT_EQ(byte, 0);
    EXPECT_FALSE(empty.readVarUint(u));
    EXPECT_EQ(u, 0u);
    EXPECT_FALSE(empty.readVarInt(i));
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(empty.readVarFloat(f));
    EXPECT_EQ(f, 0.0f);
    EXPECT_FALSE(empty.readString(view));
    EXPECT_FALSE(empty.readString(text, pool));
    EXPECT_TRUE(text.isNull());
}

TEST(KiwiPrimitives, truncatedValuesFail)
{
    struct Case
    {
        const char* wire;
        int kind; // 0 uint, 1 int, 2 float, 3 string view, 4 pooled string
    };
    const Case cases[] = {
        { "80", 0 },
        { "FF FF FF FF", 0 },
        { "80 80", 1 },
        { "7F", 2 },
        { "7F 00 00", 2 },
        { "61 62", 3 },
        { "61 62", 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wire);
        std::vector<uint8_t> wire = bytes(c.wire);
        kiwi::ByteBuffer in(wire.data(), wire.size());
        kiwi::MemoryPool pool;
        uint32_t u = 0;
        int32_t i = 5;
        float f = 5;
        const char* view = nullptr;
        kiwi::String text;
        switch (c.kind) {
        case 0:
            EXPECT_FALSE(in.readVarUint(u));
            break;
        case 1:
            EXPECT_FALSE(in.readVarInt(i));
            EXPECT_EQ(i, 0);
            break;
        case 2:
            EXPECT_FALSE(in.readVarFloat(f));
            EXPECT_EQ(f, 0.0f);
            break;
        case 3:
            EXPECT_FALSE(in.readString(view));
            break;
        case 4:
            EXPECT_FALSE(in.readString(text, pool));
            EXPECT_TRUE(text.isNull());
            EXPECT_EQ(in.index(), 0u); // nothing consumed
            break;
        }
    }
}

// A string read never looks past the buffer's size, even when the bytes
// behind it hold the zero it is looking for.
TEST(KiwiPrimitives, stringReadStopsAtTheBufferEnd)
{
    const uint8_t data[] = { 'a', 'b', 'c', 0 };
    kiwi::ByteBuffer in(data, 3);
    kiwi::MemoryPool pool;
    kiwi::String text;
    EXPECT_FALSE(in.readString(text, pool));
    kiwi::ByteBuffer again(data, 3);
    const char* view = nullptr;
    EXPECT_FALSE(again.readString(view));
}

TEST(KiwiByteBuffer, growsToTwiceTheNeededSize)
{
    kiwi::ByteBuffer bb;
    EXPECT_EQ(bb.capacity(), 256u);
    for (int i = 0; i < 256; ++i)
        bb.writeByte(uint8_t(i));
    EXPECT_EQ(bb.capacity(), 256u);
    bb.writeByte(1);
    EXPECT_EQ(bb.capacity(), 514u);
    for (int i = 0; i < 43; ++i)
        bb.writeByte(uint8_t(i));
    EXPECT_EQ(bb.size(), 300u);
    EXPECT_EQ(bb.data()[255], 255);
}

TEST(KiwiByteBuffer, writingOverCallerBytesMovesThemIntoOwnedStorage)
{
    uint8_t caller[2] = { 0x11, 0x22 };
    {
        kiwi::ByteBuffer bb(caller, sizeof caller);
        bb.writeByte(0x33);
        ASSERT_EQ(bb.size(), 3u);
        EXPECT_EQ(hex(std::vector<uint8_t>(bb.data(), bb.data() + 3)), "11 22 33");
        EXPECT_NE(bb.data(), caller);
    }
    EXPECT_EQ(caller[0], 0x11); // untouched and not freed
}

TEST(KiwiMemoryPool, allocationsAreZeroedAndAligned)
{
    kiwi::MemoryPool pool;
    kiwi::String s = pool.string("abc", 3);
    EXPECT_TRUE(s == "abc");
    auto* d = pool.allocate<double>(3);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(d) % alignof(double), 0u);
    EXPECT_EQ(d[0] + d[1] + d[2], 0.0);
    // Larger than a chunk: a chunk of its own.
    auto* big = pool.allocate<uint8_t>(10000);
    ASSERT_NE(big, nullptr);
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(big[i], 0);
    auto* after = pool.allocate<uint32_t>(1);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(*after, 0u);
    pool.clear();
    EXPECT_TRUE(pool.string("", 0) == "");
}

TEST(KiwiMemoryPool, sizesBeyondThirtyTwoBitsAreRefused)
{
    kiwi::MemoryPool pool;
    EXPECT_EQ(pool.allocate<uint64_t>(0x20000001u), nullptr);
    EXPECT_TRUE(pool.array<uint64_t>(0x20000001u).empty());
    EXPECT_NE(pool.allocate<uint32_t>(1), nullptr);
}

// --- binary schema descriptions ----------------------------------------

TEST(KiwiBinarySchema, parseOfEmptyAndZeroDefinitions)
{
    kiwi::BinarySchema schema;
    kiwi::ByteBuffer empty(static_cast<const uint8_t*>(nullptr), 0);
    EXPECT_FALSE(schema.parse(empty));

    std::vector<uint8_t> zero = bytes("00");
    kiwi::ByteBuffer in(zero.data(), zero.size());
    ASSERT_TRUE(schema.parse(in));
    uint32_t index = 3;
    EXPECT_FALSE(schema.findDefinition("KWObject", index));
    EXPECT_EQ(index, 0xFFFFFFFFu);
}

TEST(KiwiBinarySchema, rejectsBadKindsTypesAndTruncation)
{
    codectest::SchemaBuilder base;
    base.message("M").field("a", codectest::kUint, false, 1);
    std::vector<uint8_t> good = base.bytes();
    kiwi::BinarySchema schema;
    {
        kiwi::ByteBuffer in(good.data(), good.size());
        EXPECT_TRUE(schema.parse(in));
    }
    // Every cut of a valid description fails.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        kiwi::ByteBuffer in(good.data(), cut);
        EXPECT_FALSE(schema.parse(in)) << cut;
    }
    codectest::SchemaBuilder kind3;
    kind3.definition("M", 3);
    codectest::SchemaBuilder typeMinus7;
    typeMinus7.message("M").field("a", -7, false, 1);
    codectest::SchemaBuilder typeN;
    typeN.message("M").field("a", 1, false, 1); // one definition: index 1 is out
    for (codectest::SchemaBuilder* bad : { &kind3, &typeMinus7, &typeN }) {
        std::vector<uint8_t> data = bad->bytes();
        kiwi::ByteBuffer in(data.data(), data.size());
        EXPECT_FALSE(schema.parse(in));
    }
}

TEST(KiwiBinarySchema, hugeCountsAreRefusedBeforeAllocating)
{
    kiwi::BinarySchema schema;
    std::vector<uint8_t> definitions = bytes("FF FF FF FF 0F 41 00 02 00");
    kiwi::ByteBuffer a(definitions.data(), definitions.size());
    EXPECT_FALSE(schema.parse(a));
    std::vector<uint8_t> fields = bytes("01 4D 00 02 FF FF FF FF 0F 61 00 07 00 01");
    kiwi::ByteBuffer b(fields.data(), fields.size());
    EXPECT_FALSE(schema.parse(b));
}

TEST(KiwiBinarySchema, selfContainingStructsAreRefused)
{
    codectest::SchemaBuilder direct;
    direct.structure("S").field("s", 0, false, 1);
    codectest::SchemaBuilder indirect;
    indirect.structure("A").field("b", 1, false, 1);
    indirect.structure("B").field("x", codectest::kInt, false, 1).field("a", 0, false, 2);
    // Through an array or a message each level consumes bytes: allowed.
    codectest::SchemaBuilder viaArray;
    viaArray.structure("S").field("s", 0, true, 1);
    codectest::SchemaBuilder viaMessage;
    viaMessage.message("M").field("m", 0, false, 1);

    kiwi::BinarySchema schema;
    for (codectest::SchemaBuilder* bad : { &direct, &indirect }) {
        std::vector<uint8_t> data = bad->bytes();
        kiwi::ByteBuffer in(data.data(), data.size());
        EXPECT_FALSE(schema.parse(in));
    }
    for (codectest::SchemaBuilder* fine : { &viaArray, &viaMessage }) {
        std::vector<uint8_t> data = fine->bytes();
        kiwi::ByteBuffer in(data.data(), data.size());
        EXPECT_TRUE(schema.parse(in));
    }
}

TEST(KiwiBinarySchema, firstDefinitionOfANameWins)
{
    codectest::SchemaBuilder builder;
    builder.message("X").field("a", codectest::kUint, false, 1);
    builder.message("X").field("b", codectest::kString, false, 1);
    std::vector<uint8_t> data = builder.bytes();
    kiwi::ByteBuffer in(data.data(), data.size());
    kiwi::BinarySchema schema;
    ASSERT_TRUE(schema.parse(in));
    uint32_t index = 7;
    ASSERT_TRUE(schema.findDefinition("X", index));
    EXPECT_EQ(index, 0u);
}

TEST(KiwiBinarySchema, skipsEveryKindOfValue)
{
    // 0 enum E, 1 struct S {int a; float b[]}, 2 message M {string s = 1;
    // S st = 2; M m = 3; E e = 4; bool f = 5}
    codectest::SchemaBuilder builder;
    builder.definition("E", 0).field("ONE", codectest::kUint, false, 1);
    builder.structure("S").field("a", codectest::kInt, false, 1).field("b", codectest::kFloat, true, 2);
    builder.message("M")
        .field("s", codectest::kString, false, 1)
        .field("st", 1, false, 2)
        .field("m", 2, false, 3)
        .field("e", 0, false, 4)
        .field("f", codectest::kBool, false, 5);
    std::vector<uint8_t> data = builder.bytes();
    kiwi::ByteBuffer schemaBytes(data.data(), data.size());
    kiwi::BinarySchema schema;
    ASSERT_TRUE(schema.parse(schemaBytes));

    struct Case
    {
        uint32_t field;
        const char* value;
    };
    const Case cases[] = {
        { 1, "68 69 00" },
        { 2, "03 02 7F 00 00 00 00" }, // a = -2, b = [1.0, 0.0]
        { 3, "01 61 00 03 05 01 00 00" }, // nested message, nested again
        { 4, "AC 02" },
        { 5, "01" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        std::vector<uint8_t> value = bytes(c.value);
        value.push_back(0x99); // must stay unread
        kiwi::ByteBuffer in(value.data(), value.size());
        ASSERT_TRUE(schema.skipField(in, 2, c.field));
        EXPECT_EQ(in.index(), value.size() - 1);
        // Every cut of the value fails.
        for (size_t cut = 0; cut + 1 < value.size(); ++cut) {
            kiwi::ByteBuffer part(value.data(), cut);
            EXPECT_FALSE(schema.skipField(part, 2, c.field)) << cut;
        }
    }
    std::vector<uint8_t> one = bytes("01");
    kiwi::ByteBuffer in(one.data(), one.size());
    EXPECT_FALSE(schema.skipField(in, 2, 9)); // no such field
    EXPECT_FALSE(schema.skipField(in, 3, 1)); // no such definition
}

TEST(KiwiBinarySchema, emptyArrayConsumesOnlyItsCount)
{
    codectest::SchemaBuilder builder;
    builder.message("M").field("list", codectest::kUint, true, 1);
    std::vector<uint8_t> data = builder.bytes();
    kiwi::ByteBuffer schemaBytes(data.data(), data.size());
    kiwi::BinarySchema schema;
    ASSERT_TRUE(schema.parse(schemaBytes));
    std::vector<uint8_t> value = bytes("00 05");
    kiwi::ByteBuffer in(value.data(), value.size());
    ASSERT_TRUE(schema.skipField(in, 0, 1));
    EXPECT_EQ(in.index(), 1u);
    // A count beyond the bytes left is refused at once.
    std::vector<uint8_t> huge = bytes("FF FF FF FF 0F 01 02");
    kiwi::ByteBuffer h(huge.data(), huge.size());
    EXPECT_FALSE(schema.skipField(h, 0, 1));
}

TEST(KiwiBinarySchema, deepNestingIsRefusedWithoutExhaustingTheStack)
{
    codectest::SchemaBuilder builder;
    builder.message("M").field("m", 0, false, 1);
    std::vector<uint8_t> data = builder.bytes();
    kiwi::ByteBuffer schemaBytes(data.data(), data.size());
    kiwi::BinarySchema schema;
    ASSERT_TRUE(schema.parse(schemaBytes));
    // field 1 opening a message, a million times over.
    std::vector<uint8_t> deep(1000000, 0x01);
    kiwi::ByteBuffer in(deep.data(), deep.size());
    EXPECT_FALSE(schema.skipField(in, 0, 1));
    // Shallow nesting is fine.
    std::vector<uint8_t> shallow(20, 0x01);
    shallow.insert(shallow.end(), 21, 0x00);
    kiwi::ByteBuffer ok(shallow.data(), shallow.size());
    EXPECT_TRUE(schema.skipField(ok, 0, 1));
}

} // namespace
