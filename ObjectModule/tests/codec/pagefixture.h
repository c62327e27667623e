#pragma once

#include <cstdint>
#include <vector>

namespace kiwi {
class MemoryPool;
}
namespace ts {
class KWObject;
}

// Page-object messages as the page writer makes them, for the codec's
// tests and benchmarks.
namespace pagefixture {

// A page with one object of most kinds and at least one field of every
// type of the schema: nested messages, structs, arrays of numbers,
// points, messages and structs, strings and every scalar.
ts::KWObject* samplePage(kiwi::MemoryPool& pool);

// A map page of `topicCount` topics in a tree (each with its branch
// connector), laid out the way the page writer stores them.
ts::KWObject* mapPage(kiwi::MemoryPool& pool, uint32_t topicCount);

std::vector<uint8_t> encoded(const ts::KWObject& page);

} // namespace pagefixture
