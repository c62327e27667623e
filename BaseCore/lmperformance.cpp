#include "lmperformance.h"

#include "lmfilepathmanager.h"
#include "savefile.h"

#include <mutex>

namespace {
// Measurements may finish on worker threads as well; the table is small and
// touched rarely, so one lock keeps it whole.
std::mutex& tableMutex()
{
    static std::mutex m;
    return m;
}

QMap<QString, TimerData>& table()
{
    static QMap<QString, TimerData> s_dataMap;
    return s_dataMap;
}

double averageMs(const TimerData& data)
{
    return data.m_count == 0 ? 0.0 : double(data.m_totalNs) / data.m_count * 1e-6;
}
} // namespace

LMPerformance::LMPerformance(const QString& name)
    : m_name(name)
{
    {
        std::lock_guard<std::mutex> lock(tableMutex());
        if (!table().contains(name))
            table().insert(name, TimerData());
    }
    m_timer.start();
}

LMPerformance::~LMPerformance()
{
    const qint64 elapsed = m_timer.nsecsElapsed();
    std::lock_guard<std::mutex> lock(tableMutex());
    auto it = table().find(m_name);
    if (it != table().end()) {
        it->m_count += 1;
        it->m_totalNs += elapsed;
    }
}

double LMPerformance::getAverageDuration(const QString& name)
{
    std::lock_guard<std::mutex> lock(tableMutex());
    const auto it = table().constFind(name);
    return it == table().constEnd() ? 0.0 : averageMs(*it);
}

QString LMPerformance::allToString()
{
    std::lock_guard<std::mutex> lock(tableMutex());
    QString report;
    for (auto it = table().constBegin(); it != table().constEnd(); ++it) {
        report += QStringLiteral("Name = %1 : \r\n\tTotal Time = %2\r\n\tCount Number = %3\r\n\tAverage Time = %4\r\n\n")
                      .arg(it.key())
                      .arg(double(it->m_totalNs) * 1e-6, 0, 'g')
                      .arg(it->m_count)
                      .arg(averageMs(*it), 0, 'g');
    }
    return report;
}

QString LMPerformance::toTextFile()
{
    const QString path = LMFilePathManager::templatePath(QStringLiteral("reports.txt"));
    if (path.isEmpty())
        return path;
    // A reader of the report never sees it half written.
    saveWholeFile(path, allToString().toUtf8());
    return path;
}
