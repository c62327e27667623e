#pragma once

#include <QHash>
#include <QPixmap>

#include <cstddef>
#include <list>
#include <utility>

// A map that forgets its least recently used entries once their summed cost
// passes a budget. Drawing caches whose keys carry the zoom or the size of
// what they hold would otherwise grow with every zoom step for as long as
// the program runs.
template <typename Key, typename Value> class LMLruCache
{
public:
    using CostFunction = std::size_t (*)(const Value&);

    explicit LMLruCache(std::size_t budget, CostFunction cost = &unitCost)
        : m_budget(budget)
        , m_cost(cost)
    {
    }

    // The value under `key` (and marks it used), or null.
    const Value* find(const Key& key)
    {
        auto it = m_index.find(key);
        if (it == m_index.end())
            return nullptr;
        m_order.splice(m_order.begin(), m_order, it.value());
        return &it.value()->value;
    }

    bool contains(const Key& key) const { return m_index.contains(key); }

    void insert(const Key& key, const Value& value)
    {
        remove(key);
        const std::size_t cost = m_cost(value);
        m_order.push_front(Entry { key, value, cost });
        m_index.insert(key, m_order.begin());
        m_total += cost;
        // The newest entry always stays, even when it alone passes the
        // budget, so that what was just made can be used once.
        while (m_total > m_budget && m_order.size() > 1) {
            const Entry& last = m_order.back();
            m_total -= last.cost;
            m_index.remove(last.key);
            m_order.pop_back();
        }
    }

    void remove(const Key& key)
    {
        auto it = m_index.find(key);
        if (it == m_index.end())
            return;
        m_total -= it.value()->cost;
        m_order.erase(it.value());
        m_index.erase(it);
    }

    void clear()
    {
        m_order.clear();
        m_index.clear();
        m_total = 0;
    }

    int size() const { return m_index.size(); }
    std::size_t totalCost() const { return m_total; }
    std::size_t budget() const { return m_budget; }
    void setBudget(std::size_t budget)
    {
        m_budget = budget;
        while (m_total > m_budget && !m_order.empty()) {
            m_total -= m_order.back().cost;
            m_index.remove(m_order.back().key);
            m_order.pop_back();
        }
    }

    static std::size_t unitCost(const Value&) { return 1; }

private:
    struct Entry
    {
        Key key;
        Value value;
        std::size_t cost;
    };

    std::size_t m_budget;
    CostFunction m_cost;
    std::size_t m_total = 0;
    std::list<Entry> m_order;
    QHash<Key, typename std::list<Entry>::iterator> m_index;
};

// The bytes a pixmap holds.
inline std::size_t pixmapCost(const QPixmap& pixmap)
{
    return std::size_t(pixmap.width()) * std::size_t(pixmap.height())
        * std::size_t(std::max(pixmap.depth(), 8) / 8)
        + 64;
}

// A page's cache of hand-drawn fill pictures by their hash.
class LMPixmapCache : public LMLruCache<unsigned int, QPixmap>
{
public:
    // 64 MiB of pictures per cache and page.
    static constexpr std::size_t kDefaultBudget = std::size_t(64) << 20;

    LMPixmapCache()
        : LMLruCache<unsigned int, QPixmap>(kDefaultBudget, &pixmapCost)
    {
    }
};
