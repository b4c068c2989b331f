#pragma once

#include <filesystem>
#include <fstream>

#include "Engine/Core/Log.h"
#include "Engine/Core/ScopedCurrent.h"

namespace Engine {

// Writes every log line of a run to `galgame.log` in a folder as well as where it went before, so an author
// who started the game without a terminal can read what went wrong. The previous run's file is kept as
// `galgame.previous.log`; older ones are dropped. A folder that cannot be written to costs the file only.
class RunLogFile : public LogSink {
public:
    static constexpr const char* FileName = "galgame.log";
    static constexpr const char* PreviousFileName = "galgame.previous.log";

    explicit RunLogFile(const std::filesystem::path& folder);
    RunLogFile(const RunLogFile&) = delete;
    RunLogFile& operator=(const RunLogFile&) = delete;

    void Write(const LogEntry& entry) override;

private:
    std::ofstream file;
    ScopedCurrent<LogSink> installed{*this};
};

}  // namespace Engine
