#pragma once

#include "lmbase_global.h"

#include <QString>

#include <atomic>

// The program's one diagnostic log: levelled lines in a rotating plain-text
// file "runinglog.xml" in the configuration folder. The first write starts
// the log; after shutdown() every call does nothing.
class LMBASE_EXPORT RuningLog
{
public:
    RuningLog() = delete;

    static void init();

    static void trace(const QString& text);
    static void debug(const QString& text);
    static void log(const QString& text);
    static void warning(const QString& text);
    static void errorLog(const QString& text);

    // function + "() - " + text; file and line are accepted for the call
    // sites' convenience and not used.
    static QString formatLogMsg(const QString& file, const QString& function, const QString& line,
                                const QString& text);

    // 0 trace, 1 debug, 2 info, 3 warning, 4 error, 5 critical, 6 off.
    static void setLevel(int level);
    static void flush();
    static void shutdown();

    // Echo every line to the Qt message log as well; written by the main
    // program after it has read the settings.
    static std::atomic<bool> s_isPrint;

private:
    static void write(int level, const char* echoWord, const QString& text);

    static std::atomic<bool> s_inited;
    static std::atomic<bool> s_isShutdown;
};
