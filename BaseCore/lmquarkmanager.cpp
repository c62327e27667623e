#include "lmquarkmanager.h"

#include <mutex>

namespace {
const char16_t* const kNames[] = {
#include "quarknames.inc"
};
constexpr int kNameCount = int(sizeof(kNames) / sizeof(kNames[0]));
static_assert(kNameCount == 530, "the element name table has 530 positions");

std::once_flag s_fillOnce;
} // namespace

std::atomic<bool> QuarkManager::m_inited{false};
QVector<QString> QuarkManager::m_names;
QHash<QString, unsigned int> QuarkManager::m_idMap;

void QuarkManager::init()
{
    if (m_inited.load(std::memory_order_acquire))
        return;
    std::call_once(s_fillOnce, fill);
}

void QuarkManager::fill()
{
    m_names.reserve(kNameCount);
    m_idMap.reserve(kNameCount);
    addAndVerify(0, QString());
    for (int i = 0; i < kNameCount; ++i)
        addAndVerify(unsigned(i + 1), QString::fromUtf16(kNames[i]));
    // Published last, so that no lookup sees a partly filled table.
    m_inited.store(true, std::memory_order_release);
}

void QuarkManager::addAndVerify(unsigned int number, const QString& name)
{
    Q_UNUSED(number);
    if (name.isEmpty())
        return;
    m_names.append(name);
    m_idMap.insert(name, unsigned(m_names.size()));
}

QString QuarkManager::quarkToString(int id)
{
    init();
    if (id < 1 || id > m_names.size())
        return QString();
    // A reserved position only holds its number's place; it names nothing.
    const QString& name = m_names.at(id - 1);
    return name.startsWith(QLatin1Char('#')) ? QString() : name;
}

unsigned int QuarkManager::quarkFromString(const QString& name)
{
    init();
    if (name.isEmpty())
        return 0;
    return m_idMap.value(name, 0);
}
