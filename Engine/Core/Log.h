#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// "info", "warning" or "error": the prefix of a log line.
std::string_view LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;

    // "warning: MESSAGE" and the like, as printed on standard error.
    std::string ToLine() const;
};

// Receives every log entry. The default sink writes one line per entry to standard error.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// The program's log: three levels, one line of text each.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink; nullptr restores the standard-error sink. Returns the previous sink.
    static LogSink* SetSink(LogSink* sink);
};

// Records every entry while it lives (and forwards nothing). Tests read `entries`.
class LogCapture : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogEntry& entry) override;

    const std::vector<LogEntry>& Entries() const { return entries; }
    std::vector<std::string> Messages(LogLevel level) const;
    std::vector<std::string> Lines() const;
    bool Contains(LogLevel level, std::string_view message) const;
    void Clear() { entries.clear(); }

private:
    std::vector<LogEntry> entries;
    LogSink* previous = nullptr;
};

}  // namespace Engine
