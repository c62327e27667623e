#pragma once

#include "lmbase_global.h"

#include <QElapsedTimer>
#include <QMap>
#include <QString>

// Totals per name, in nanoseconds, of completed measurements.
struct LMBASE_EXPORT TimerData
{
    qint64 m_totalNs = 0;
    int m_count = 0;
};

// Measures how long a named block takes: the object's lifetime is added to a
// process-wide table under its name when it goes out of scope. A developer's
// diagnostic; nothing depends on its results.
class LMBASE_EXPORT LMPerformance
{
public:
    explicit LMPerformance(const QString& name);
    ~LMPerformance();

    LMPerformance(const LMPerformance&) = delete;
    LMPerformance& operator=(const LMPerformance&) = delete;

    // Milliseconds; 0 for a name never completed.
    static double getAverageDuration(const QString& name);
    static QString allToString();
    // Writes the report to "reports.txt" in the per-process temporary folder
    // and returns that path (empty when the folder is unavailable).
    static QString toTextFile();

private:
    QString m_name;
    QElapsedTimer m_timer;
};
