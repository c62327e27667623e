#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Helpers of the codec tests: hexadecimal byte texts and binary schema
// descriptions built by hand.
namespace codectest {

// "AC 02" -> {0xAC, 0x02}
std::vector<uint8_t> bytes(const char* text);
// {0xAC, 0x02} -> "AC 02"
std::string hex(const std::vector<uint8_t>& data);
std::string hex(const uint8_t* data, size_t size);

constexpr int32_t kBool = -1;
constexpr int32_t kByte = -2;
constexpr int32_t kInt = -3;
constexpr int32_t kUint = -4;
constexpr int32_t kFloat = -5;
constexpr int32_t kString = -6;

// Writes a description in the form `kiwi::BinarySchema::parse` reads.
class SchemaBuilder
{
public:
    SchemaBuilder& definition(const std::string& name, uint8_t kind);
    SchemaBuilder& structure(const std::string& name) { return definition(name, 1); }
    SchemaBuilder& message(const std::string& name) { return definition(name, 2); }
    // Adds a field to the last definition.
    SchemaBuilder& field(const std::string& name, int32_t type, bool isArray, uint32_t value);
    std::vector<uint8_t> bytes() const;

private:
    struct Field
    {
        std::string name;
        int32_t type;
        bool isArray;
        uint32_t value;
    };
    struct Definition
    {
        std::string name;
        uint8_t kind;
        std::vector<Field> fields;
    };
    std::vector<Definition> m_definitions;
};

} // namespace codectest
