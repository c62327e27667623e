// libFuzzer target: page-object decoding of arbitrary bytes, without and
// with the built-in schema. Whatever decodes must encode again and decode
// back to the same bytes.
//
// Built when TESSALY_BUILD_FUZZERS is on (clang); run it from a separate
// sanitizer build, for example:
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
//         -DCMAKE_C_COMPILER=clang -DTESSALY_BUILD_FUZZERS=ON
//   cmake --build build-fuzz -j4 --target pageobject_fuzzer
//   build-fuzz/bin/pageobject_fuzzer -max_total_time=300
#include "kiwi.h"
#include "saveparse.h"

#include <cstdlib>
#include <vector>

namespace {

std::vector<uint8_t> encoded(const ts::KWObject& page, bool& ok)
{
    kiwi::ByteBuffer bb;
    ok = page.encode(bb);
    return std::vector<uint8_t>(bb.data(), bb.data() + bb.size());
}

void check(const uint8_t* data, size_t size, const ts::BinarySchema* schema)
{
    kiwi::ByteBuffer bb(data, size);
    kiwi::MemoryPool pool;
    ts::KWObject page;
    if (!page.decode(bb, pool, schema))
        return;
    bool ok = false;
    const std::vector<uint8_t> once = encoded(page, ok);
    if (!ok)
        std::abort();
    kiwi::ByteBuffer again(once.data(), once.size());
    kiwi::MemoryPool pool2;
    ts::KWObject back;
    if (!back.decode(again, pool2, nullptr))
        std::abort();
    if (encoded(back, ok) != once || !ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ts::BinarySchema* schema = [] {
        auto* parsed = new ts::BinarySchema;
        size_t length = 0;
        const uint8_t* description = ts::schemaDescription(&length);
        kiwi::ByteBuffer bb(description, length);
        if (!parsed->parse(bb))
            std::abort();
        return parsed;
    }();
    check(data, size, nullptr);
    check(data, size, schema);
    // The same bytes read as a schema description must not hurt either.
    kiwi::ByteBuffer description(data, size);
    kiwi::BinarySchema arbitrary;
    if (arbitrary.parse(description) && arbitrary.definitionCount() > 0) {
        kiwi::ByteBuffer value(data, size);
        arbitrary.skipField(value, 0, 1);
    }
    return 0;
}
