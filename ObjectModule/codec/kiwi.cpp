#include "kiwi.h"

#include <cstdlib>

namespace kiwi {

namespace {

constexpr size_t kInitialCapacity = 256;
constexpr uint32_t kMinChunk = 4096;

} // namespace

// ---------------------------------------------------------------------------
// ByteBuffer

ByteBuffer::ByteBuffer()
    : _data(new uint8_t[kInitialCapacity])
    , _capacity(kInitialCapacity)
    , _ownsData(true)
{
}

ByteBuffer::ByteBuffer(uint8_t* data, size_t size)
    : _data(data)
    , _size(size)
    , _capacity(size)
{
}

ByteBuffer::ByteBuffer(const uint8_t* data, size_t size)
    : _data(const_cast<uint8_t*>(data))
    , _size(size)
    , _capacity(size)
    , _isConst(true)
{
}

ByteBuffer::~ByteBuffer()
{
    if (_ownsData)
        delete[] _data;
}

bool ByteBuffer::readByte(bool& result)
{
    uint8_t value = 0;
    const bool ok = readByte(value);
    result = value != 0;
    return ok;
}

bool ByteBuffer::readByte(uint8_t& result)
{
    if (_index >= _size) {
        result = 0;
        return false;
    }
    result = _data[_index++];
    return true;
}

bool ByteBuffer::readVarUint(uint32_t& result)
{
    result = 0;
    for (uint32_t shift = 0; shift < 28; shift += 7) {
        uint8_t byte = 0;
        if (!readByte(byte))
            return false;
        result |= uint32_t(byte & 127) << shift;
        if (!(byte & 128))
            return true;
    }
    // A fifth byte ends the number whatever its top bit; only its low four
    // bits fit.
    uint8_t byte = 0;
    if (!readByte(byte))
        return false;
    result |= uint32_t(byte) << 28;
    return true;
}

bool ByteBuffer::readVarInt(int32_t& result)
{
    uint32_t value = 0;
    if (!readVarUint(value)) {
        result = 0;
        return false;
    }
    result = int32_t((value >> 1) ^ (0u - (value & 1)));
    return true;
}

bool ByteBuffer::readVarFloat(float& result)
{
    result = 0;
    uint8_t first = 0;
    if (!readByte(first))
        return false;
    if (first == 0)
        return true;
    if (remaining() < 3) {
        _index = _size;
        return false;
    }
    uint32_t bits = uint32_t(first) | uint32_t(_data[_index]) << 8 | uint32_t(_data[_index + 1]) << 16
        | uint32_t(_data[_index + 2]) << 24;
    _index += 3;
    bits = (bits << 23) | (bits >> 9);
    std::memcpy(&result, &bits, sizeof result);
    return true;
}

bool ByteBuffer::readString(const char*& result)
{
    result = nullptr;
    if (_index >= _size)
        return false;
    const void* end = std::memchr(_data + _index, 0, _size - _index);
    if (!end) {
        _index = _size;
        return false;
    }
    result = reinterpret_cast<const char*>(_data + _index);
    _index = static_cast<const uint8_t*>(end) - _data + 1;
    return true;
}

bool ByteBuffer::readString(String& result, MemoryPool& pool)
{
    result = String();
    if (_index >= _size)
        return false;
    const void* end = std::memchr(_data + _index, 0, _size - _index);
    if (!end)
        return false;
    const size_t length = static_cast<const uint8_t*>(end) - (_data + _index);
    if (length >= UINT32_MAX)
        return false;
    result = pool.string(reinterpret_cast<const char*>(_data + _index), uint32_t(length));
    if (result.isNull())
        return false;
    _index += length + 1;
    return true;
}

void ByteBuffer::_growBy(size_t count)
{
    assert(!_isConst);
    if (_size + count > _capacity) {
        const size_t capacity = 2 * (_size + count);
        uint8_t* data = new uint8_t[capacity];
        if (_size)
            std::memcpy(data, _data, _size);
        if (_ownsData)
            delete[] _data;
        _data = data;
        _capacity = capacity;
        _ownsData = true;
    }
    _size += count;
}

void ByteBuffer::writeByte(uint8_t value)
{
    _growBy(1);
    _data[_size - 1] = value;
}

void ByteBuffer::writeVarUint(uint32_t value)
{
    do {
        uint8_t byte = value & 127;
        value >>= 7;
        if (value)
            byte |= 128;
        writeByte(byte);
    } while (value);
}

void ByteBuffer::writeVarInt(int32_t value)
{
    writeVarUint((uint32_t(value) << 1) ^ uint32_t(value >> 31));
}

void ByteBuffer::writeVarFloat(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    if (((bits >> 23) & 255) == 0) {
        writeByte(0);
        return;
    }
    bits = (bits >> 23) | (bits << 9);
    _growBy(4);
    uint8_t* out = _data + _size - 4;
    out[0] = uint8_t(bits);
    out[1] = uint8_t(bits >> 8);
    out[2] = uint8_t(bits >> 16);
    out[3] = uint8_t(bits >> 24);
}

void ByteBuffer::writeString(const char* value)
{
    const size_t length = value ? std::strlen(value) : 0;
    _growBy(length + 1);
    if (length)
        std::memcpy(_data + _size - length - 1, value, length);
    _data[_size - 1] = 0;
}

// ---------------------------------------------------------------------------
// MemoryPool

MemoryPool::~MemoryPool()
{
    clear();
}

void MemoryPool::clear()
{
    Chunk* chunk = _first;
    while (chunk) {
        Chunk* next = chunk->next;
        std::free(chunk->data);
        delete chunk;
        chunk = next;
    }
    _first = _current = nullptr;
}

void* MemoryPool::allocateBytes(uint32_t bytes, uint32_t alignment)
{
    if (alignment == 0)
        alignment = 1;
    if (_current) {
        const uint64_t offset = (uint64_t(_current->used) + alignment - 1) / alignment * alignment;
        if (offset + bytes <= _current->capacity) {
            _current->used = uint32_t(offset + bytes);
            return _current->data + offset;
        }
    }
    const uint32_t capacity = bytes > kMinChunk ? bytes : kMinChunk;
    // calloc keeps large, sparse chunks cheap and hands out zeroed memory
    // suitably aligned for every element type of the schema.
    auto* data = static_cast<uint8_t*>(std::calloc(capacity, 1));
    if (!data)
        return nullptr;
    auto* chunk = new Chunk;
    chunk->data = data;
    chunk->capacity = capacity;
    chunk->used = bytes;
    if (_current)
        _current->next = chunk;
    else
        _first = chunk;
    _current = chunk;
    return data;
}

String MemoryPool::string(const char* data, uint32_t length)
{
    if (length == UINT32_MAX)
        return String();
    auto* text = static_cast<char*>(allocateBytes(length + 1, 1));
    if (!text)
        return String();
    if (length)
        std::memcpy(text, data, length);
    return String(text);
}

// ---------------------------------------------------------------------------
// BinarySchema

bool BinarySchema::parse(ByteBuffer& bb)
{
    _definitions.clear();
    _pool.clear();

    uint32_t definitionCount = 0;
    if (!bb.readVarUint(definitionCount))
        return false;
    // Every definition takes at least three bytes (name terminator, kind,
    // field count); a count the data cannot hold is refused before
    // anything is allocated.
    if (definitionCount > bb.remaining() / 3)
        return false;
    _definitions.resize(definitionCount);

    for (Definition& definition : _definitions) {
        uint32_t fieldCount = 0;
        if (!bb.readString(definition.name, _pool) || !bb.readByte(definition.kind)
            || definition.kind > KIND_MESSAGE || !bb.readVarUint(fieldCount))
            return false;
        // Name terminator, type, array flag and value: four bytes at least.
        if (fieldCount > bb.remaining() / 4)
            return false;
        definition.fields = _pool.array<Field>(fieldCount);
        if (fieldCount && definition.fields.empty())
            return false;
        for (Field& field : definition.fields) {
            if (!bb.readString(field.name, _pool) || !bb.readVarInt(field.type) || !bb.readByte(field.isArray)
                || !bb.readVarUint(field.value))
                return false;
            if (field.type < TYPE_STRING || (field.type >= 0 && uint32_t(field.type) >= definitionCount))
                return false;
        }
    }
    return !hasStructCycle();
}

// A struct that holds itself by value, directly or through other structs,
// would be skipped forever without consuming a byte. Arrays and messages
// always consume bytes per level and are bounded by the depth limit.
bool BinarySchema::hasStructCycle() const
{
    const size_t count = _definitions.size();
    // 0 unvisited, 1 on the current path, 2 done.
    std::vector<uint8_t> state(count, 0);
    std::vector<std::pair<uint32_t, uint32_t>> stack; // definition, next field
    for (uint32_t root = 0; root < count; ++root) {
        if (state[root] || _definitions[root].kind != KIND_STRUCT)
            continue;
        state[root] = 1;
        stack.emplace_back(root, 0);
        while (!stack.empty()) {
            auto& top = stack.back();
            const Definition& definition = _definitions[top.first];
            if (top.second >= definition.fields.size()) {
                state[top.first] = 2;
                stack.pop_back();
                continue;
            }
            const Field& field = definition.fields[top.second++];
            if (field.isArray || field.type < 0 || _definitions[field.type].kind != KIND_STRUCT)
                continue;
            if (state[field.type] == 1)
                return true;
            if (state[field.type] == 0) {
                state[field.type] = 1;
                stack.emplace_back(uint32_t(field.type), 0);
            }
        }
    }
    return false;
}

bool BinarySchema::findDefinition(const char* name, uint32_t& index) const
{
    for (size_t i = 0; i < _definitions.size(); ++i) {
        if (_definitions[i].name == name) {
            index = uint32_t(i);
            return true;
        }
    }
    index = 0xFFFFFFFF;
    return false;
}

bool BinarySchema::skipField(ByteBuffer& bb, uint32_t definition, uint32_t field) const
{
    if (definition >= _definitions.size())
        return false;
    for (const Field& candidate : _definitions[definition].fields) {
        if (candidate.value == field)
            return _skipField(bb, candidate);
    }
    return false;
}

bool BinarySchema::_skipField(ByteBuffer& bb, const Field& field, uint32_t depth) const
{
    if (!field.isArray)
        return _skipValue(bb, field.type, depth);
    uint32_t count = 0;
    if (!bb.readVarUint(count))
        return false;
    // Elements of zero width (a struct without fields) are the only ones
    // that take no byte; refusing counts beyond the bytes left bounds the
    // loop all the same.
    if (count > bb.remaining())
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        if (!_skipValue(bb, field.type, depth))
            return false;
    }
    return true;
}

bool BinarySchema::_skipValue(ByteBuffer& bb, int32_t type, uint32_t depth) const
{
    uint8_t byte = 0;
    uint32_t number = 0;
    float real = 0;
    const char* text = nullptr;
    switch (type) {
    case TYPE_BOOL:
    case TYPE_BYTE:
        return bb.readByte(byte);
    case TYPE_INT:
    case TYPE_UINT:
        return bb.readVarUint(number);
    case TYPE_FLOAT:
        return bb.readVarFloat(real);
    case TYPE_STRING:
        return bb.readString(text);
    default:
        break;
    }
    assert(type >= 0 && (uint32_t)type < _definitions.size());
    if (type < 0 || uint32_t(type) >= _definitions.size())
        return false;
    if (depth >= kMaxDepth)
        return false;
    const Definition& definition = _definitions[type];
    switch (definition.kind) {
    case KIND_ENUM:
        return bb.readVarUint(number);
    case KIND_STRUCT:
        for (const Field& field : definition.fields) {
            if (!_skipField(bb, field, depth + 1))
                return false;
        }
        return true;
    case KIND_MESSAGE:
        for (;;) {
            uint32_t fieldNumber = 0;
            if (!bb.readVarUint(fieldNumber))
                return false;
            if (fieldNumber == 0)
                return true;
            const Field* found = nullptr;
            for (const Field& field : definition.fields) {
                if (field.value == fieldNumber) {
                    found = &field;
                    break;
                }
            }
            if (!found || !_skipField(bb, *found, depth + 1))
                return false;
        }
    default:
        assert(false);
        return false;
    }
}

} // namespace kiwi
