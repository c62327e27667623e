#include "propertiesnode.h"

#include <QString>

namespace sensors_analytics {
namespace utils {

bool PropertiesNode::Set(const std::string& key, Value value)
{
    if (key.empty())
        return false;
    for (Entry& entry : m_entries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return true;
        }
    }
    m_entries.emplace_back(key, std::move(value));
    return true;
}

bool PropertiesNode::SetString(const std::string& key, const std::string& value)
{
    return Set(key, value);
}

bool PropertiesNode::SetString(const std::string& key, const char* value)
{
    if (!value)
        return false;
    return Set(key, std::string(value));
}

bool PropertiesNode::SetNumber(const std::string& key, std::int32_t value)
{
    return Set(key, std::int64_t(value));
}

bool PropertiesNode::SetNumber(const std::string& key, std::int64_t value)
{
    return Set(key, value);
}

bool PropertiesNode::SetNumber(const std::string& key, double value)
{
    return Set(key, value);
}

bool PropertiesNode::SetBool(const std::string& key, bool value)
{
    return Set(key, value);
}

void PropertiesNode::Merge(const PropertiesNode& other)
{
    for (const Entry& entry : other.m_entries)
        Set(entry.first, entry.second);
}

const PropertiesNode::Value* PropertiesNode::Find(const std::string& key) const
{
    for (const Entry& entry : m_entries) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}

QJsonObject PropertiesNode::ToJson() const
{
    QJsonObject object;
    for (const Entry& entry : m_entries) {
        const QString key = QString::fromStdString(entry.first);
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::string>)
                    object.insert(key, QString::fromStdString(value));
                else if constexpr (std::is_same_v<T, std::int64_t>)
                    object.insert(key, qint64(value));
                else
                    object.insert(key, value);
            },
            entry.second);
    }
    return object;
}

} // namespace utils
} // namespace sensors_analytics
