#include "Engine/Core/Log.h"

#include <cstdio>

namespace Engine {
namespace {

class StandardErrorSink : public LogSink {
public:
    void Write(const LogEntry& entry) override {
        std::string line = entry.ToLine();
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
};

StandardErrorSink standardErrorSink;
LogSink* currentSink = &standardErrorSink;

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

std::string LogEntry::ToLine() const {
    std::string line(LogLevelName(level));
    line += ": ";
    line += message;
    return line;
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    currentSink->Write(LogEntry{level, std::string(message)});
}

LogSink* Log::SetSink(LogSink* sink) {
    LogSink* previous = currentSink;
    currentSink = sink != nullptr ? sink : &standardErrorSink;
    return previous;
}

LogCapture::LogCapture() : previous(Log::SetSink(this)) {}

LogCapture::~LogCapture() { Log::SetSink(previous); }

void LogCapture::Write(const LogEntry& entry) { entries.push_back(entry); }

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

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
    for (const LogEntry& entry : entries) {
        if (entry.level == level && entry.message == message) return true;
    }
    return false;
}

}  // namespace Engine
