#include "codectesting.h"

#include "kiwi.h"

#include <cstdio>
#include <cstdlib>

namespace codectest {

std::vector<uint8_t> bytes(const char* text)
{
    std::vector<uint8_t> out;
    const char* p = text;
    while (*p) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        char pair[3] = { p[0], p[1], 0 };
        out.push_back(uint8_t(std::strtoul(pair, nullptr, 16)));
        p += 2;
    }
    return out;
}

std::string hex(const uint8_t* data, size_t size)
{
    std::string out;
    char buffer[4];
    for (size_t i = 0; i < size; ++i) {
        std::snprintf(buffer, sizeof buffer, i ? " %02X" : "%02X", data[i]);
        out += buffer;
    }
    return out;
}

std::string hex(const std::vector<uint8_t>& data)
{
    return hex(data.data(), data.size());
}

SchemaBuilder& SchemaBuilder::definition(const std::string& name, uint8_t kind)
{
    m_definitions.push_back({ name, kind, {} });
    return *this;
}

SchemaBuilder& SchemaBuilder::field(const std::string& name, int32_t type, bool isArray, uint32_t value)
{
    m_definitions.back().fields.push_back({ name, type, isArray, value });
    return *this;
}

std::vector<uint8_t> SchemaBuilder::bytes() const
{
    kiwi::ByteBuffer bb;
    bb.writeVarUint(uint32_t(m_definitions.size()));
    for (const Definition& definition : m_definitions) {
        bb.writeString(definition.name.c_str());
        bb.writeByte(definition.kind);
        bb.writeVarUint(uint32_t(definition.fields.size()));
        for (const Field& field : definition.fields) {
            bb.writeString(field.name.c_str());
            bb.writeVarInt(field.type);
            bb.writeByte(field.isArray);
            bb.writeVarUint(field.value);
        }
    }
    return std::vector<uint8_t>(bb.data(), bb.data() + bb.size());
}

} // namespace codectest
