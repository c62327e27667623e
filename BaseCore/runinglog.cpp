#include "runinglog.h"

#include "lmfilepathmanager.h"

#include <QtDebug>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/spdlog.h>

#include <mutex>

std::atomic<bool> RuningLog::s_isPrint{false};
std::atomic<bool> RuningLog::s_inited{false};
std::atomic<bool> RuningLog::s_isShutdown{false};

namespace {
constexpr std::size_t kMaxFileSize = 5242880;
constexpr std::size_t kMaxFiles = 3;
constexpr const char* kPattern = "[%Y-%m-%d %H:%M:%S.%e] [%l] [thread %t] %v";

std::recursive_mutex& initMutex()
{
    static std::recursive_mutex m;
    return m;
}

// Finding the log file can itself want to log (a folder that cannot be
// made); such lines must not start a second set-up on the same thread.
thread_local bool t_initializing = false;
} // namespace

void RuningLog::init()
{
    if (s_inited)
        return;
    std::lock_guard<std::recursive_mutex> lock(initMutex());
    if (s_inited || t_initializing)
        return;
    t_initializing = true;
    s_isShutdown = false;

    const std::string file = LMFilePathManager::configPath(QStringLiteral("runinglog.xml")).toStdString();
    try {
        if (file.empty())
            throw spdlog::spdlog_ex("the configuration folder is unavailable");
        auto logger = spdlog::rotating_logger_mt("log", file, kMaxFileSize, kMaxFiles, false);
        logger->set_pattern(kPattern, spdlog::pattern_time_type::local);
        logger->set_level(spdlog::level::info);
        logger->flush_on(spdlog::level::trace);
        spdlog::set_default_logger(logger);
        s_inited = true;
    } catch (const spdlog::spdlog_ex& ex) {
        // A half-made logger would block every later attempt by its name.
        spdlog::drop("log");
        qWarning().nospace() << "SpdLog initialization failed: " << ex.what();
    }
    t_initializing = false;
}

void RuningLog::write(int level, const char* echoWord, const QString& text)
{
    if (s_isShutdown)
        return;
    init();
    if (s_isPrint)
        qInfo().noquote() << echoWord << text;
    const QByteArray utf8 = text.toUtf8();
    // The line ends at the first zero character, as a C string would.
    const spdlog::string_view_t view(utf8.constData(), qstrlen(utf8.constData()));
    if (auto* logger = spdlog::default_logger_raw())
        logger->log(static_cast<spdlog::level::level_enum>(level), view);
}

void RuningLog::trace(const QString& text)
{
    write(spdlog::level::trace, "trace", text);
}

void RuningLog::debug(const QString& text)
{
    write(spdlog::level::debug, "debug", text);
}

void RuningLog::log(const QString& text)
{
    write(spdlog::level::info, "log", text);
}

void RuningLog::warning(const QString& text)
{
    write(spdlog::level::warn, "warning", text);
}

void RuningLog::errorLog(const QString& text)
{
    write(spdlog::level::err, "errorLog", text);
}

QString RuningLog::formatLogMsg(const QString&, const QString& function, const QString&, const QString& text)
{
    return function + QStringLiteral("() - ") + text;
}

void RuningLog::setLevel(int level)
{
    if (s_isShutdown)
        return;
    init();
    if (level < spdlog::level::trace || level > spdlog::level::off)
        return;
    if (auto* logger = spdlog::default_logger_raw())
        logger->set_level(static_cast<spdlog::level::level_enum>(level));
}

void RuningLog::flush()
{
    if (s_isShutdown)
        return;
    init();
    if (auto* logger = spdlog::default_logger_raw())
        logger->flush();
}

void RuningLog::shutdown()
{
    std::lock_guard<std::recursive_mutex> lock(initMutex());
    s_isShutdown = true;
    // A later init() must not reopen the log.
    s_inited = true;
    spdlog::shutdown();
}
