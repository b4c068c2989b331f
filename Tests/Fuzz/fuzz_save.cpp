// The save slot reader: the input as slot 0's file in a data folder of its own.
#include "Engine/Platform/DataDirectory.h"
#include "FuzzGame.h"
#include "Galgame/Runtime/Save/GalgameSaveService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& game = FuzzSupport::FuzzGame::Get();
    game.Reset();
    // Made once per process; the process id in the name keeps fuzz jobs running side by side out
    // of each other's slot file.
    static const std::filesystem::path folder = [] {
        auto path =
            std::filesystem::temp_directory_path() / ("galgame-fuzz-data-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    // Static like the folder, so it stays installed for the inputs that follow.
    static Engine::ScopedDataDirectory dataFolder(folder);
    // The temporary stream closes at the end of this statement, so the whole input is on disk
    // before the service reads it.
    std::ofstream(folder / "galgame_save_slot_0.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    GalgameFramework::GalgameSaveService service;
    GalgameFramework::GalgameSaveData record;
    service.TryLoad(0, record);
    service.SlotSummary(0, GalgameFramework::GalgameSaveService::DamagedSlotSummary);
    return 0;
}
