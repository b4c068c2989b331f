/*
 * Points the engine's data directory at a new, randomly suffixed temporary folder while an object
 * lives, then clears the override and deletes the folder.
 */
#pragma once

#include <filesystem>
#include <random>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Platform/DataDirectory.h"

namespace BenchSupport {

class DiscardLog : public Engine::LogSink {
public:
    void Write(const Engine::LogEntry&) override {}
};

// A data folder of its own for a benchmark's lifetime, with the log silenced.
class BenchDataFolder {
public:
    explicit BenchDataFolder(const std::string& prefix)
        : folder(std::filesystem::temp_directory_path() / (prefix + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(folder);
        Engine::DataDirectory::SetOverride(folder);
    }
    ~BenchDataFolder() {
        Engine::DataDirectory::SetOverride(std::nullopt);
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor, which would terminate the program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    BenchDataFolder(const BenchDataFolder&) = delete;
    BenchDataFolder& operator=(const BenchDataFolder&) = delete;

    std::filesystem::path folder;

private:
    // Must stay declared before silenced, which refers to it: members are destroyed in reverse
    // order.
    DiscardLog sink;
    Engine::ScopedCurrent<Engine::LogSink> silenced{sink};
};

}  // namespace BenchSupport
