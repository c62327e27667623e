// The generated page schema classes: known answers for messages, structs and
// arrays, round trips, unknown fields with and without a schema, and data
// that is cut short or lies about its counts and nesting.
#include "codectesting.h"
#include "pagefixture.h"

#include "kiwi.h"
#include "saveparse.h"

#include <gtest/gtest.h>

using codectest::bytes;
using codectest::hex;

namespace {

template <typename Message> std::string encodedHex(const Message& message, bool* ok = nullptr)
{
    kiwi::ByteBuffer bb;
    const bool encoded = message.encode(bb);
    if (ok)
        *ok = encoded;
    return hex(bb.data(), bb.size());
}

template <typename Message>
bool decodeHex(
    Message& message, kiwi::MemoryPool& pool, const char* wire, const ts::BinarySchema* schema = nullptr)
{
    std::vector<uint8_t> data = bytes(wire);
    kiwi::ByteBuffer bb(data.data(), data.size());
    return message.decode(bb, pool, schema) && bb.remaining() == 0;
}

TEST(PageSchema, pageObjectKnownAnswer)
{
    ts::KWObject page;
    page.set_id(300);
    page.set_type(22);
    EXPECT_EQ(encodedHex(page), "01 AC 02 02 16 00");

    kiwi::MemoryPool pool;
    ts::KWObject back;
    ASSERT_TRUE(decodeHex(back, pool, "01 AC 02 02 16 00"));
    ASSERT_NE(back.id(), nullptr);
    EXPECT_EQ(*back.id(), 300u);
    ASSERT_NE(back.type(), nullptr);
    EXPECT_EQ(*back.type(), 22);
    EXPECT_EQ(back.name(), nullptr);
    EXPECT_EQ(back.format(), nullptr);
}

TEST(PageSchema, emptyMessageIsOneZeroByteAndHasNoType)
{
    ts::KWObject empty;
    EXPECT_EQ(encodedHex(empty), "00");
    kiwi::MemoryPool pool;
    ts::KWObject back;
    ASSERT_TRUE(decodeHex(back, pool, "00"));
    EXPECT_EQ(back.type(), nullptr);
}

TEST(PageSchema, emptyChildrenArrayIsPresent)
{
    kiwi::MemoryPool pool;
    ts::KWObject page;
    page.set_children(pool, 0);
    EXPECT_EQ(encodedHex(page), "6E 00 00");
    ts::KWObject back;
    ASSERT_TRUE(decodeHex(back, pool, "6E 00 00"));
    ASSERT_NE(back.children(), nullptr);
    EXPECT_EQ(back.children()->size(), 0u);
}

TEST(PageSchema, anyNonZeroBoolByteIsTrueAndLastOccurrenceWins)
{
    kiwi::MemoryPool pool;
    ts::KWObject back;
    // isToggler = 02; id twice.
    ASSERT_TRUE(decodeHex(back, pool, "0F 02 01 05 01 07 00"));
    ASSERT_NE(back.isToggler(), nullptr);
    EXPECT_TRUE(*back.isToggler());
    EXPECT_EQ(*back.id(), 7u);
    EXPECT_EQ(encodedHex(back), "01 07 0F 01 00");
}

TEST(PageSchema, scalarFieldsOfEveryType)
{
    kiwi::MemoryPool pool;
    ts::KWObject object;
    object.set_numStyle(-1); // 23 int
    object.set_minRadius(2.5f); // 25 float
    object.set_suffix(pool.string("png", 3)); // 50 string
    object.set_isHide(true); // 17 bool
    object.set_imgPos(2); // 18 byte
    object.set_fmtMask(300); // 65 uint
    EXPECT_EQ(encodedHex(object), "11 01 12 02 17 01 19 80 00 00 40 32 70 6E 67 00 41 AC 02 00");
}

TEST(PageSchema, realsCarryTheirKindOnlyWhenSet)
{
    ts::KWReal plain;
    plain.set_v(0.0f);
    EXPECT_EQ(encodedHex(plain), "02 00 00");
    ts::KWReal relative;
    relative.set_bv(1);
    relative.set_v(1.0f);
    relative.set_r(2.5f);
    EXPECT_EQ(encodedHex(relative), "01 01 02 7F 00 00 00 03 80 00 00 40 00");
}

TEST(PageSchema, structsHaveNoNumbersAndFailWhenAMemberIsUnset)
{
    ts::Color red;
    red.set_red(255);
    red.set_green(0);
    red.set_blue(0);
    red.set_alpha(255);
    EXPECT_EQ(encodedHex(red), "FF 00 00 FF");
    kiwi::MemoryPool pool;
    ts::Color back;
    EXPECT_FALSE(decodeHex(back, pool, "FF 00 00"));

    ts::Margins margins;
    margins.set_left(1);
    margins.set_top(2);
    margins.set_right(3);
    bool ok = true;
    encodedHex(margins, &ok);
    EXPECT_FALSE(ok);
    // And the message that holds it.
    ts::KWObject topic;
    topic.set_margins(&margins);
    encodedHex(topic, &ok);
    EXPECT_FALSE(ok);
    margins.set_bottom(-4);
    EXPECT_EQ(encodedHex(topic, &ok), "21 02 04 06 07 00");
    EXPECT_TRUE(ok);
}

TEST(PageSchema, noteWithAnIncompleteOutlineCannotBeEncoded)
{
    ts::Rect outline;
    outline.set_x(0);
    outline.set_y(0);
    outline.set_width(0);
    ts::Note note;
    note.set_outline(&outline);
    bool ok = true;
    encodedHex(note, &ok);
    EXPECT_FALSE(ok);
    outline.set_height(120);
    EXPECT_EQ(encodedHex(note, &ok), "02 00 00 00 85 00 00 E0 00");
    EXPECT_TRUE(ok);
}

TEST(PageSchema, transformOutlineIsFourFloatsWithoutCountOrEnd)
{
    kiwi::MemoryPool pool;
    ts::Transform transform;
    ASSERT_TRUE(decodeHex(transform, pool, "06 7F 00 00 00 00 80 00 00 40 00 00"));
    ASSERT_NE(transform.outline(), nullptr);
    EXPECT_EQ(*transform.outline()->x(), 1.0f);
    EXPECT_EQ(*transform.outline()->y(), 0.0f);
    EXPECT_EQ(*transform.outline()->width(), 2.5f);
    EXPECT_EQ(encodedHex(transform), "06 7F 00 00 00 00 80 00 00 40 00 00");
}

TEST(PageSchema, arraysOfNumbersPointsAndMessages)
{
    kiwi::MemoryPool pool;
    ts::KWObject object;
    auto& ids = object.set_subShapeIDs(pool, 2);
    ids[0] = 1;
    ids[1] = 300;
    auto& points = object.set_connectCornerPts(pool, 1);
    points[0].set_x(1.0f);
    points[0].set_y(0.0f);
    auto& covers = object.set_covers(pool, 2);
    covers[0].set_id(5);
    covers[1].set_status(-1);
    const char* wire = "0E 02 01 AC 02 84 01 02 01 05 00 03 01 00 8E 01 01 7F 00 00 00 00 00";
    EXPECT_EQ(encodedHex(object), wire);

    ts::KWObject back;
    ASSERT_TRUE(decodeHex(back, pool, wire));
    ASSERT_NE(back.subShapeIDs(), nullptr);
    EXPECT_EQ((*back.subShapeIDs())[1], 300u);
    ASSERT_NE(back.covers(), nullptr);
    ASSERT_EQ(back.covers()->size(), 2u);
    EXPECT_EQ(*(*back.covers())[1].status(), -1);
    EXPECT_EQ((*back.connectCornerPts())[0].x() ? *(*back.connectCornerPts())[0].x() : -1.0f, 1.0f);
}

TEST(PageSchema, samplePageRoundTripsByteForByte)
{
    kiwi::MemoryPool pool;
    const std::vector<uint8_t> wire = pagefixture::encoded(*pagefixture::samplePage(pool));
    ASSERT_FALSE(wire.empty());

    kiwi::MemoryPool decodePool;
    ts::KWObject back;
    kiwi::ByteBuffer bb(wire.data(), wire.size());
    ASSERT_TRUE(back.decode(bb, decodePool, nullptr));
    EXPECT_EQ(bb.remaining(), 0u);
    EXPECT_EQ(pagefixture::encoded(back), wire);

    ASSERT_NE(back.name(), nullptr);
    EXPECT_STREQ(back.name()->c_str(), "Page 1 \xE2\x80\x94 \xE5\x9B\xBE");
    ASSERT_EQ(back.children()->size(), 5u);
    const ts::KWObject& shape = (*back.children())[3];
    const ts::PathSeg& curve = (*(*shape.geometries())[0].pathSegs())[1];
    EXPECT_EQ(*curve.type(), 4u);
    EXPECT_EQ(*curve.endPtY()->bv(), 2);
    EXPECT_EQ(*(*back.children())[0].taskInfo()->dependIDs()->data(), 7u);
}

// The decoder allocates from the pool it is given and builds nothing on
// the general heap per object.
TEST(PageSchema, decodedTextsLiveInThePool)
{
    kiwi::MemoryPool pool;
    std::vector<uint8_t> wire = pagefixture::encoded(*pagefixture::samplePage(pool));
    kiwi::MemoryPool decodePool;
    ts::KWObject back;
    {
        std::vector<uint8_t> copy = wire;
        kiwi::ByteBuffer bb(copy.data(), copy.size());
        ASSERT_TRUE(back.decode(bb, decodePool, nullptr));
        std::fill(copy.begin(), copy.end(), 0xEE);
    }
    EXPECT_STREQ(back.themeName()->c_str(), "Classic");
}

TEST(PageSchema, everyTruncatedPrefixFailsCleanly)
{
    kiwi::MemoryPool pool;
    const std::vector<uint8_t> wire = pagefixture::encoded(*pagefixture::samplePage(pool));
    ASSERT_GT(wire.size(), 100u);
    for (size_t cut = 0; cut < wire.size(); ++cut) {
        // A copy of exactly the prefix, so a read past it is caught.
        std::vector<uint8_t> prefix(wire.begin(), wire.begin() + cut);
        kiwi::ByteBuffer bb(prefix.data(), prefix.size());
        kiwi::MemoryPool decodePool;
        ts::KWObject back;
        ASSERT_FALSE(back.decode(bb, decodePool, nullptr)) << "prefix of " << cut << " bytes";
    }
}

TEST(PageSchema, arrayCountsBeyondTheDataAreRefusedBeforeAllocating)
{
    struct Case
    {
        const char* what;
        const char* wire;
    };
    const Case cases[] = {
        { "children", "6E FF FF FF FF 0F 00" },
        { "subShapeIDs", "0E FF FF FF FF 0F 01 02" },
        { "connectCornerPts", "8E 01 FF FF FF 7F 00 00" },
        // 0x20000000 elements of a large message would overflow 32 bits
        // when multiplied by the element size.
        { "children, overflowing", "6E 80 80 80 80 02 00" },
        { "geometries", "68 05 00 00 00 00" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kiwi::MemoryPool pool;
        ts::KWObject back;
        EXPECT_FALSE(decodeHex(back, pool, c.wire));
    }
}

TEST(PageSchema, deepNestingFailsWithoutExhaustingTheStack)
{
    // children = [ {children = [ {... ] } ] nested far beyond any page.
    std::vector<uint8_t> deep;
    for (int i = 0; i < 100000; ++i) {
        deep.push_back(0x6E);
        deep.push_back(0x01);
    }
    kiwi::ByteBuffer bb(deep.data(), deep.size());
    kiwi::MemoryPool pool;
    ts::KWObject back;
    EXPECT_FALSE(back.decode(bb, pool, nullptr));

    // A sensible depth decodes.
    std::vector<uint8_t> shallow;
    for (int i = 0; i < 20; ++i) {
        shallow.push_back(0x6E);
        shallow.push_back(0x01);
    }
    shallow.insert(shallow.end(), 21, 0x00);
    kiwi::ByteBuffer ok(shallow.data(), shallow.size());
    EXPECT_TRUE(back.decode(ok, pool, nullptr));
}

// --- unknown fields and the schema registry ----------------------------

void builtInSchema(ts::BinarySchema& schema)
{
    size_t size = 0;
    const uint8_t* description = ts::schemaDescription(&size);
    kiwi::ByteBuffer bb(description, size);
    EXPECT_TRUE(schema.parse(bb));
}

TEST(PageSchemaRegistry, builtInDescriptionNamesEveryMessage)
{
    ts::BinarySchema schema;
    builtInSchema(schema);
    const uint32_t indices[] = { schema._indexKWReal, schema._indexKWColor, schema._indexKWPaint,
        schema._indexKWShadow, schema._indexKWHandDrawn, schema._indexKWLineFormat,
        schema._indexKWShapeFormat, schema._indexBranchFormat, schema._indexKWTheme, schema._indexKWSlideData,
        schema._indexKWSlidePage, schema._indexKWSlideShow, schema._indexKWSlideSheet,
        schema._indexKWPrintConfig, schema._indexTransform, schema._indexCharFormat, schema._indexBlockFormat,
        schema._indexTextImageFormat, schema._indexBullet, schema._indexKWTextFormat, schema._indexTPBlock,
        schema._indexPPBlock, schema._indexKWText, schema._indexNote, schema._indexAttachment,
        schema._indexAttachmentSheet, schema._indexHyperlink, schema._indexHyperlinkSheet,
        schema._indexComment, schema._indexCommentSheet, schema._indexTaskInfo,
        schema._indexSectionCharFormat, schema._indexTableCell, schema._indexTable, schema._indexPathSeg,
        schema._indexPathSegList, schema._indexKWGraffiti, schema._indexKWAudioNote, schema._indexKWCover,
        schema._indexKWPageExInfo, schema._indexKWImageGraffiti, schema._indexKWGraffitiStroke,
        schema._indexKWSuperNote, schema._indexKWQuote, schema._indexKWQuoteSheet, schema._indexKWObject };
    EXPECT_EQ(sizeof indices / sizeof indices[0], 46u);
    EXPECT_EQ(schema.underlyingSchema().definitionCount(), 54u); // 46 messages, 8 structs
    for (uint32_t index : indices)
        EXPECT_LT(index, 54u);
    const kiwi::BinarySchema::Definition& object
        = schema.underlyingSchema().definition(schema._indexKWObject);
    EXPECT_EQ(object.fields.size(), 148u);
}

// The sample page skipped as an unknown field of a message whose
// definition says it is a page object: the skipper walks the same bytes the
// decoder reads.
TEST(PageSchemaRegistry, skippingWalksExactlyWhatTheDecoderReads)
{
    kiwi::MemoryPool pool;
    std::vector<uint8_t> wire = pagefixture::encoded(*pagefixture::samplePage(pool));
    ts::BinarySchema schema;
    builtInSchema(schema);
    const kiwi::BinarySchema& inner = schema.underlyingSchema();
    for (const kiwi::BinarySchema::Field& field : inner.definition(schema._indexKWObject).fields) {
        if (field.value != 110) // children
            continue;
        // children: a count, then each element; wrap the page as one element.
        std::vector<uint8_t> value = { 0x01 };
        value.insert(value.end(), wire.begin(), wire.end());
        kiwi::ByteBuffer bb(value.data(), value.size());
        ASSERT_TRUE(inner._skipField(bb, field));
        EXPECT_EQ(bb.remaining(), 0u);
    }
}

TEST(PageSchemaRegistry, unknownFieldNeedsASchemaThatKnowsIt)
{
    // id 5, field 149 "hi", type 23
    const char* wire = "01 05 95 01 68 69 00 02 17 00";
    kiwi::MemoryPool pool;
    ts::KWObject withoutSchema;
    EXPECT_FALSE(decodeHex(withoutSchema, pool, wire));

    codectest::SchemaBuilder builder;
    builder.message("KWObject").field("later", codectest::kString, false, 149);
    std::vector<uint8_t> description = builder.bytes();
    kiwi::ByteBuffer bb(description.data(), description.size());
    ts::BinarySchema schema;
    ASSERT_TRUE(schema.parse(bb));
    EXPECT_EQ(schema._indexKWObject, 0u);
    EXPECT_EQ(schema._indexKWReal, 0xFFFFFFFFu);

    ts::KWObject withSchema;
    ASSERT_TRUE(decodeHex(withSchema, pool, wire, &schema));
    EXPECT_EQ(*withSchema.id(), 5u);
    EXPECT_EQ(*withSchema.type(), 23);

    // Another type's unknown field still fails: the description lacks it.
    ts::KWReal real;
    EXPECT_FALSE(decodeHex(real, pool, "04 00 00", &schema));
    std::vector<uint8_t> value = bytes("00");
    kiwi::ByteBuffer skip(value.data(), value.size());
    EXPECT_FALSE(schema.skipKWRealField(skip, 4));
}

TEST(PageSchemaRegistry, knownNumbersUseThisProgramsTypes)
{
    // The description claims field 1 (id) is a string; the decoder reads it
    // as the uint it is.
    codectest::SchemaBuilder builder;
    builder.message("KWObject").field("id", codectest::kString, false, 1);
    std::vector<uint8_t> description = builder.bytes();
    kiwi::ByteBuffer bb(description.data(), description.size());
    ts::BinarySchema schema;
    ASSERT_TRUE(schema.parse(bb));
    kiwi::MemoryPool pool;
    ts::KWObject back;
    ASSERT_TRUE(decodeHex(back, pool, "01 AC 02 00", &schema));
    EXPECT_EQ(*back.id(), 300u);
}

TEST(PageSchemaRegistry, emptyDescriptionLeavesEveryIndexUnset)
{
    std::vector<uint8_t> zero = bytes("00");
    kiwi::ByteBuffer bb(zero.data(), zero.size());
    ts::BinarySchema schema;
    ASSERT_TRUE(schema.parse(bb));
    EXPECT_EQ(schema._indexKWObject, 0xFFFFFFFFu);
    EXPECT_EQ(schema._indexKWQuoteSheet, 0xFFFFFFFFu);
    std::vector<uint8_t> value = bytes("00");
    kiwi::ByteBuffer skip(value.data(), value.size());
    EXPECT_FALSE(schema.skipKWObjectField(skip, 149));
}

} // namespace
