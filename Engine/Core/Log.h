#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/ScopedCurrent.h"

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// "info", "warning" or "error": the prefix of a log line.
std::string_view LogLevelName(LogLevel level);

// A place in a text the program read: a file (a script by resource path) and a line, counted from 1.
struct SourceLocation {
    std::string file;
    int line = 0;

    bool operator==(const SourceLocation&) const = default;
};

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    // Where the message is about, when it is about a place in a file the author wrote. Tools show it; the
    // printed line is the message alone.
    std::optional<SourceLocation> location;

    // "warning: MESSAGE" and the like, as printed on standard error.
    std::string ToLine() const;
};

// Receives every log entry: the sink installed with ScopedCurrent<LogSink>, or else one that writes one line
// per entry to standard error.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// The program's log: three levels, one line of text each.
class Log {
public:
    static void Info(std::string_view message, std::optional<SourceLocation> location = std::nullopt);
    static void Warning(std::string_view message, std::optional<SourceLocation> location = std::nullopt);
    static void Error(std::string_view message, std::optional<SourceLocation> location = std::nullopt);
    static void Write(LogLevel level, std::string_view message,
                      std::optional<SourceLocation> location = std::nullopt);

    // The sink entries go to without an installed one.
    static LogSink& StandardError();
};

struct LogCaptureOptions {
    bool forward = false;                    // also pass each kept entry on to the sink installed before
    LogLevel minimumLevel = LogLevel::Info;  // entries below it are ignored altogether
};

// Records the entries logged while it lives (tests, tools, the headless driver).
class LogCapture : public LogSink {
public:
    explicit LogCapture(LogCaptureOptions options = {}) : options(options) {}
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogEntry& entry) override;

    const std::vector<LogEntry>& Entries() const { return entries; }
    std::vector<std::string> Messages(LogLevel level) const;
    std::vector<std::string> Lines() const;
    bool Contains(LogLevel level, std::string_view message) const;
    void Clear() { entries.clear(); }
    // The entries recorded since the last Take or Clear.
    std::vector<LogEntry> Take();

private:
    LogCaptureOptions options;
    std::vector<LogEntry> entries;
    ScopedCurrent<LogSink> installed{*this};
};

}  // namespace Engine
