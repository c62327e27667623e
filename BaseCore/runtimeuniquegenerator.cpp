#include "runtimeuniquegenerator.h"

#include <QDateTime>

#include <atomic>

namespace {
std::atomic<qint64> s_counter { 0 };
}

QString RuntimeUniqueGenerator::generateString(Mode mode, const QString& suffix, const QString& prefix)
{
    const qint64 now
        = mode == Seconds ? QDateTime::currentSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
    const qint64 count = s_counter.fetch_add(1);
    return prefix + QString::number(now) + QString::number(count) + suffix;
}
