// Seeded hostile input for the page decoder: the sample page's bytes are
// damaged in many ways and decoded with and without the schema. A decode
// must neither crash nor hang, and what it accepts must encode again and
// read back to the same bytes.
#include "../object/fuzztesting.h"
#include "pagefixture.h"

#include "kiwi.h"
#include "saveparse.h"

#include <gtest/gtest.h>

namespace {

void loadBuiltInSchema(ts::BinarySchema& schema)
{
    size_t size = 0;
    const uint8_t* description = ts::schemaDescription(&size);
    kiwi::ByteBuffer bb(description, size);
    ASSERT_TRUE(schema.parse(bb));
}

// Decodes, and when that succeeds checks the round trip.
void decodeAndCheck(const QByteArray& input, const ts::BinarySchema* schema, const QString& what)
{
    std::vector<uint8_t> bytes(input.begin(), input.end());
    kiwi::ByteBuffer bb(bytes.data(), bytes.size());
    kiwi::MemoryPool pool;
    ts::KWObject page;
    if (!page.decode(bb, pool, schema))
        return;
    const std::vector<uint8_t> once = pagefixture::encoded(page);
    ASSERT_FALSE(once.empty()) << what.toStdString();
    kiwi::ByteBuffer again(once.data(), once.size());
    kiwi::MemoryPool pool2;
    ts::KWObject back;
    ASSERT_TRUE(back.decode(again, pool2, nullptr)) << what.toStdString();
    EXPECT_EQ(pagefixture::encoded(back), once) << what.toStdString();
}

TEST(PageDecodeFuzz, seededDamageDecodesSafely)
{
    kiwi::MemoryPool pool;
    const std::vector<uint8_t> wire = pagefixture::encoded(*pagefixture::samplePage(pool));
    const QByteArray original(reinterpret_cast<const char*>(wire.data()), int(wire.size()));
    ts::BinarySchema schema;
    loadBuiltInSchema(schema);

    const QByteArray replay = fuzztest::replayInput();
    if (!replay.isEmpty()) {
        decodeAndCheck(replay, nullptr, QStringLiteral("replay"));
        decodeAndCheck(replay, &schema, QStringLiteral("replay with schema"));
        return;
    }
    fuzztest::Mutator mutator(fuzztest::firstSeed());
    const int rounds = fuzztest::rounds(3000);
    for (int round = 0; round < rounds; ++round) {
        QByteArray input = original;
        const int mutations = 1 + mutator.bounded(4);
        for (int i = 0; i < mutations; ++i) {
            if (mutator.bounded(3) == 0 && !input.isEmpty()) {
                // Binary damage: a huge count or field number, or a random byte.
                static const char* const pieces[] = { "\xFF\xFF\xFF\xFF\x0F", "\x80\x80\x80\x80\x02",
                    "\x6E\x01", "\x95\x01", "\x00", "\x7F" };
                const int at = mutator.bounded(input.size());
                const char* piece = pieces[mutator.bounded(int(sizeof pieces / sizeof pieces[0]))];
                input.insert(at, QByteArray(piece, piece[0] ? int(qstrlen(piece)) : 1));
            } else {
                input = mutator.mutateBytes(input);
            }
        }
        fuzztest::Watch watch("page object", input);
        decodeAndCheck(input, nullptr, mutator.description());
        decodeAndCheck(input, &schema, mutator.description());
    }
}

} // namespace
