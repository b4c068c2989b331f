#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "Engine/Core/Log.h"
#include "Engine/Core/ScopedCurrent.h"
#include "Engine/Resources/ResourceStore.h"

namespace FuzzSupport {

// A game folder for the fuzz targets: one fresh temporary folder per process with a resource store over it
// installed, and the log caught and dropped after every input so that it neither floods nor grows.
class FuzzGame {
public:
    static FuzzGame& Get() {
        static FuzzGame game;
        return game;
    }

    // Writes `bytes` to `relative` under the folder (folders made as needed).
    void Write(std::string_view relative, std::string_view bytes) const {
        const std::filesystem::path file = root / std::filesystem::path(std::string(relative));
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Forgets what the store loaded and what the log caught.
    void Reset() {
        store.SetRoots({root});
        log.Clear();
    }

private:
    FuzzGame()
        : root(std::filesystem::temp_directory_path() / ("galgame-fuzz-" + std::to_string(::getpid()))),
          store({root}),
          scope(store) {
        std::filesystem::create_directories(root);
    }

    std::filesystem::path root;
    Engine::ResourceStore store;
    Engine::ScopedCurrent<Engine::ResourceStore> scope;
    Engine::LogCapture log;
};

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace FuzzSupport
