/*
 * Routes each log message to a single sink and offers a sink that records what it receives. The
 * level methods all pass through Log::Write, which builds an entry and hands it to the installed
 * sink or, without one, to standard error. A LogCapture installs itself through its `installed`
 * member and appends the entries it keeps in order of arrival.
 */
#include "Engine/Core/Log.h"

#include <cstdio>
#include <utility>

namespace Engine {
namespace {

class StandardErrorSink : public LogSink {
public:
    void Write(const LogEntry& entry) override {
        // The newline joins the text first, so the line goes out in one fwrite call.
        std::string line = entry.ToLine();
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
};

StandardErrorSink standardErrorSink;

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value that is none of the enumerators, such as one made by a cast.
    return "info";
}

std::string LogEntry::ToLine() const {
    std::string line(LogLevelName(level));
    line += ": ";
    line += message;
    return line;
}

void Log::Info(std::string_view message, std::optional<SourceLocation> location) {
    Write(LogLevel::Info, message, std::move(location));
}
void Log::Warning(std::string_view message, std::optional<SourceLocation> location) {
    Write(LogLevel::Warning, message, std::move(location));
}
void Log::Error(std::string_view message, std::optional<SourceLocation> location) {
    Write(LogLevel::Error, message, std::move(location));
}

void Log::Write(LogLevel level, std::string_view message, std::optional<SourceLocation> location) {
    // The entry is a temporary that dies with this statement, so a sink that wants to keep it must
    // copy it, as LogCapture does.
    ScopedCurrent<LogSink>::InstalledOr(StandardError())
        .Write(LogEntry{level, std::string(message), std::move(location)});
}

LogSink& Log::StandardError() {
    return standardErrorSink;
}

void LogCapture::Write(const LogEntry& entry) {
    // Levels compare in declaration order: with a minimum of Warning, an Info entry is neither
    // kept nor forwarded.
    if (entry.level < options.minimumLevel) return;
    entries.push_back(entry);
    if (!options.forward) return;
    // Forwarding goes straight to the outer sink, because logging again through Log would come
    // back to this capture while it is the installed one.
    LogSink* outer = installed.Outer();
    (outer != nullptr ? *outer : Log::StandardError()).Write(entry);
}

std::vector<LogEntry> LogCapture::Take() {
    return std::exchange(entries, {});
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::vector<std::string> result;
    for (const LogEntry& entry : entries) {
        if (entry.level == level) result.push_back(entry.message);
    }
    return result;
}

std::vector<std::string> LogCapture::Lines() const {
    std::vector<std::string> result;
    result.reserve(entries.size());
    for (const LogEntry& entry : entries) result.push_back(entry.ToLine());
    return result;
}

// Matches the whole message exactly, without the level prefix that ToLine adds.
bool LogCapture::Contains(LogLevel level, std::string_view message) const {
    for (const LogEntry& entry : entries) {
        if (entry.level == level && entry.message == message) return true;
    }
    return false;
}

}  // namespace Engine
