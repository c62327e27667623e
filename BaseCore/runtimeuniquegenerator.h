#pragma once

#include "lmbase_global.h"

#include <QString>

// Names that stay unique within the process however fast they are asked
// for: the time since the epoch followed by a process-wide counter.
class LMBASE_EXPORT RuntimeUniqueGenerator
{
public:
    enum Mode { Milliseconds = 0, Seconds = 1 };

    RuntimeUniqueGenerator() = delete;

    // prefix + the current time in `mode`'s unit + the counter + suffix.
    static QString generateString(
        Mode mode, const QString& suffix = QString(), const QString& prefix = QString());
};
