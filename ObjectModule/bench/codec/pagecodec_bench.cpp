// Encoding and decoding the page objects of a large map page: 5,000 topics
// with their branch connectors, as the page writer stores them.
#include "../../tests/codec/pagefixture.h"

#include "kiwi.h"
#include "saveparse.h"

#include <benchmark/benchmark.h>

namespace {

constexpr uint32_t kTopics = 5000;

void BM_EncodeMapPage(benchmark::State& state)
{
    kiwi::MemoryPool pool;
    const ts::KWObject* page = pagefixture::mapPage(pool, kTopics);
    size_t bytes = 0;
    for (auto _ : state) {
        kiwi::ByteBuffer bb;
        if (!page->encode(bb))
            state.SkipWithError("encode failed");
        bytes = bb.size();
        benchmark::DoNotOptimize(bb.data());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_EncodeMapPage)->Unit(benchmark::kMillisecond);

void BM_DecodeMapPage(benchmark::State& state)
{
    kiwi::MemoryPool source;
    const std::vector<uint8_t> wire = pagefixture::encoded(*pagefixture::mapPage(source, kTopics));
    for (auto _ : state) {
        kiwi::ByteBuffer bb(wire.data(), wire.size());
        kiwi::MemoryPool pool;
        ts::KWObject page;
        if (!page.decode(bb, pool, nullptr))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(page.children());
    }
    state.counters["bytes"] = double(wire.size());
}
BENCHMARK(BM_DecodeMapPage)->Unit(benchmark::kMillisecond);

} // namespace
