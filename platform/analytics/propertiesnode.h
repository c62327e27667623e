#pragma once

#include "sensorsanalytics_global.h"

#include <QJsonObject>

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sensors_analytics {
namespace utils {

// The properties of one record: one value per key (text, integer,
// floating-point number or boolean), kept in the order keys were first set.
// Setting a key again replaces its value in place.
class SENSORSANALYTICS_EXPORT PropertiesNode
{
public:
    using Value = std::variant<std::string, std::int64_t, double, bool>;
    using Entry = std::pair<std::string, Value>;

    // False, and nothing set, for an empty key or a null text.
    bool SetString(const std::string& key, const std::string& value);
    bool SetString(const std::string& key, const char* value);
    bool SetNumber(const std::string& key, std::int32_t value);
    bool SetNumber(const std::string& key, std::int64_t value);
    bool SetNumber(const std::string& key, double value);
    bool SetBool(const std::string& key, bool value);

    // Every entry of `other` replaces or joins those here.
    void Merge(const PropertiesNode& other);

    const Value* Find(const std::string& key) const;
    const std::vector<Entry>& Entries() const { return m_entries; }
    bool Empty() const { return m_entries.empty(); }

    QJsonObject ToJson() const;

private:
    bool Set(const std::string& key, Value value);

    std::vector<Entry> m_entries;
};

} // namespace utils
} // namespace sensors_analytics
