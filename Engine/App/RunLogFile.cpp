/*
 * Copies log entries to a file, then hands them to the previously installed sink or standard
 * error.
 */
#include "Engine/App/RunLogFile.h"

namespace Engine {

RunLogFile::RunLogFile(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // Must precede the open, which would empty the last run's log.
    std::filesystem::rename(folder / FileName, folder / PreviousFileName, ignored);
    file.open(folder / FileName, std::ios::binary | std::ios::trunc);
}

void RunLogFile::Write(const LogEntry& entry) {
    if (file) {
        file << entry.ToLine() << '\n';
        file.flush();
    }
    LogSink* outer = installed.Outer();
    (outer != nullptr ? *outer : Log::StandardError()).Write(entry);
}

}  // namespace Engine
