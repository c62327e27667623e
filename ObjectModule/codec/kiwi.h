#pragma once

#include "lmobjectmodule_global.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

// The runtime of the binary page encoding: a byte buffer with the
// variable-length primitives, the arena that owns everything one page
// encoding or decoding builds, the string and array views the generated
// schema classes hold, and the binary description of a schema that lets a
// decoder skip fields it does not know.
//
// Everything read here comes from files, so every read checks what is left:
// a read that runs out of bytes fails, an array count that the remaining
// bytes cannot hold fails before anything is allocated, and nesting is
// bounded so hostile data cannot exhaust the stack.
namespace kiwi {

// The deepest nesting of messages, structs and arrays a decoder or skipper
// follows; pages nest a few levels (page, object, text, paragraph, run), so
// this only stops hostile data.
constexpr uint32_t kMaxDepth = 200;

class MemoryPool;

class LMOBJECTMODULE_EXPORT String
{
public:
    String() = default;
    explicit String(const char* c_str)
        : _data(c_str)
    {
    }

    const char* c_str() const { return _data; }
    bool isNull() const { return _data == nullptr; }

    friend bool operator==(const String& a, const char* b)
    {
        if (!a._data || !b)
            return a._data == b;
        return std::strcmp(a._data, b) == 0;
    }
    friend bool operator!=(const String& a, const char* b) { return !(a == b); }

private:
    const char* _data = nullptr;
};

class LMOBJECTMODULE_EXPORT ByteBuffer
{
public:
    // Empty and growable; owns 256 bytes.
    ByteBuffer();
    // Over caller bytes, neither owned nor freed; the first form may be
    // written to (growing moves it into owned storage).
    ByteBuffer(uint8_t* data, size_t size);
    ByteBuffer(const uint8_t* data, size_t size);
    ~ByteBuffer();

    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    const uint8_t* data() const { return _data; }
    size_t size() const { return _size; }
    size_t capacity() const { return _capacity; }
    size_t index() const { return _index; }
    // Bytes not yet read.
    size_t remaining() const { return _size - _index; }

    bool readByte(bool& result);
    bool readByte(uint8_t& result);
    bool readVarUint(uint32_t& result);
    bool readVarInt(int32_t& result);
    bool readVarFloat(float& result);
    // A pointer into the buffer's own bytes; nothing is copied.
    bool readString(const char*& result);
    // Copies the string into the pool.
    bool readString(String& result, MemoryPool& pool);

    void writeByte(uint8_t value);
    void writeVarUint(uint32_t value);
    void writeVarInt(int32_t value);
    void writeVarFloat(float value);
    void writeString(const char* value);

    // Extends the size by `count` bytes for the caller to fill.
    void _growBy(size_t count);

private:
    uint8_t* _data = nullptr;
    size_t _size = 0;
    size_t _capacity = 0;
    size_t _index = 0;
    bool _ownsData = false;
    bool _isConst = false;
};

template <typename T> class Array
{
public:
    Array() = default;
    Array(T* data, uint32_t size)
        : _data(data)
        , _size(size)
    {
    }

    T* data() { return _data; }
    const T* data() const { return _data; }
    uint32_t size() const { return _size; }
    bool empty() const { return _size == 0; }

    T* begin() { return _data; }
    T* end() { return _data + _size; }
    const T* begin() const { return _data; }
    const T* end() const { return _data + _size; }

    T& operator[](uint32_t index)
    {
        assert(index < _size);
        return _data[index];
    }
    const T& operator[](uint32_t index) const
    {
        assert(index < _size);
        return _data[index];
    }

private:
    T* _data = nullptr;
    uint32_t _size = 0;
};

template <typename T> using PoolArray = Array<T>;

class LMOBJECTMODULE_EXPORT MemoryPool
{
public:
    MemoryPool() = default;
    ~MemoryPool();
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    // Zero-filled storage of `count` value-initialised elements, or null when
    // the size does not fit in 32 bits.
    template <typename T> T* allocate(uint32_t count = 1)
    {
        const uint64_t bytes = uint64_t(count) * sizeof(T);
        if (bytes > UINT32_MAX)
            return nullptr;
        void* raw = allocateBytes(uint32_t(bytes), alignof(T));
        if (!raw)
            return nullptr;
        T* items = static_cast<T*>(raw);
        for (uint32_t i = 0; i < count; ++i)
            new (items + i) T();
        return items;
    }

    template <typename T> Array<T> array(uint32_t count)
    {
        T* items = allocate<T>(count);
        return items ? Array<T>(items, count) : Array<T>();
    }

    // Copies `length` bytes and a terminating zero into the pool.
    String string(const char* data, uint32_t length);

    // Frees every chunk at once; everything handed out becomes invalid.
    void clear();

    // Raw zero-filled bytes; null when the request cannot be met.
    void* allocateBytes(uint32_t bytes, uint32_t alignment);

private:
    struct Chunk
    {
        uint8_t* data = nullptr;
        uint32_t capacity = 0;
        uint32_t used = 0;
        Chunk* next = nullptr;
    };
    Chunk* _first = nullptr;
    Chunk* _current = nullptr;
};

class LMOBJECTMODULE_EXPORT BinarySchema
{
public:
    enum Type : int32_t {
        TYPE_BOOL = -1,
        TYPE_BYTE = -2,
        TYPE_INT = -3,
        TYPE_UINT = -4,
        TYPE_FLOAT = -5,
        TYPE_STRING = -6,
    };
    enum Kind : uint8_t {
        KIND_ENUM = 0,
        KIND_STRUCT = 1,
        KIND_MESSAGE = 2,
    };

    struct Field
    {
        String name;
        int32_t type = 0;
        bool isArray = false;
        uint32_t value = 0;
    };
    struct Definition
    {
        String name;
        uint8_t kind = 0;
        Array<Field> fields;
    };

    // Reads a description; false for truncated or inconsistent data and for
    // a struct that contains itself (skipping it would never end).
    bool parse(ByteBuffer& bb);
    bool findDefinition(const char* name, uint32_t& index) const;
    bool skipField(ByteBuffer& bb, uint32_t definition, uint32_t field) const;
    bool _skipField(ByteBuffer& bb, const Field& field, uint32_t depth = 0) const;

    uint32_t definitionCount() const { return uint32_t(_definitions.size()); }
    const Definition& definition(uint32_t index) const { return _definitions[index]; }

private:
    bool _skipValue(ByteBuffer& bb, int32_t type, uint32_t depth) const;
    bool hasStructCycle() const;

    MemoryPool _pool;
    std::vector<Definition> _definitions;
};

} // namespace kiwi
