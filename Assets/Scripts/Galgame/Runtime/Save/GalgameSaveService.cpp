/*
 * Turns save records into JSON files and back, one file per slot. Writing stamps the record,
 * serialises it and replaces the file; reading parses the file and checks its resource paths
 * before the caller sees any of it. The slot queries for damage, summary and thumbnail all go
 * through TryLoad, so they agree on what counts as readable, and each call reads the file again.
 * Anchors are separate files with their own write and read.
 */
#include "Galgame/Runtime/Save/GalgameSaveService.h"

#include <algorithm>
#include <optional>
#include <string>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Text.h"
#include "Engine/Platform/DataDirectory.h"
#include "Engine/Platform/LocalClock.h"
#include "Engine/Resources/ResourceStore.h"
#include "Galgame/Runtime/Save/GalgameSaveDataFactory.h"

namespace GalgameFramework {

namespace {

// A resource path read from a save must stay inside the game's resource folders; empty means none.
bool IsAcceptablePath(std::string_view resourcePath) {
    return resourcePath.empty() || Engine::ResourceStore::IsConfinedPath(resourcePath);
}

void WarnUnreadable(const std::filesystem::path& file, std::string_view reason) {
    Engine::Log::Warning(Engine::Format("Cannot read galgame save {0}: {1}", file.string(), reason));
}

// Checks what the rest of the game trusts about a record read from disk, repairing what can be repaired.
// Returns false when the record must not be used.
bool ValidateLoaded(GalgameSaveData& data, const std::filesystem::path& file) {
    // The story cannot be resumed without its script, so a bad script path rejects the whole
    // record. A bad thumbnail path is only cleared, and the picture is then chosen from the CG or
    // background key.
    if (!IsAcceptablePath(data.scriptResourcePath)) {
        WarnUnreadable(file, Engine::Format("scriptResourcePath \"{0}\" leaves the resource folders",
                                            data.scriptResourcePath));
        return false;
    }
    if (!IsAcceptablePath(data.thumbnailResourcePath)) {
        Engine::Log::Warning(Engine::Format(
            "Ignoring thumbnailResourcePath \"{0}\" of galgame save {1}: it leaves the resource folders",
            data.thumbnailResourcePath, file.string()));
        data.thumbnailResourcePath.clear();
    }
    return true;
}

}  // namespace

std::filesystem::path GalgameSaveService::GetSavePath(std::int32_t slot) {
    // The two named slots must be tested before the clamp below, which would turn -1 and -2 into
    // slot 0.
    if (slot == QuickSlot) return Engine::DataDirectory::FilePath(QuickSaveFileName);
    if (slot == AutoSlot) return Engine::DataDirectory::FilePath(AutoSaveFileName);
    return Engine::DataDirectory::FilePath(Engine::Format(SaveFileName, std::max<std::int32_t>(slot, 0)));
}

static std::filesystem::path AnchorPath(std::int32_t slot) {
    return Engine::DataDirectory::FilePath(
        Engine::Format(GalgameSaveService::AnchorFileName, std::max<std::int32_t>(slot, 0)));
}

// Written apart from the slot's save file, so a failure here leaves the save itself in place.
bool GalgameSaveService::SaveAnchor(std::int32_t slot, const GalgameSaveAnchor& anchor) const {
    const std::string text =
        Engine::ToJson(anchor).dump(2, ' ', false, Engine::Json::error_handler_t::replace);
    if (auto written = Engine::DataDirectory::WriteWholeText(AnchorPath(slot), text); !written) {
        Engine::Log::Warning(
            Engine::Format("Cannot write the anchor of galgame save slot {0}: {1}", slot, written.error()));
        return false;
    }
    return true;
}

// Hands back the anchor as it was read; its `savedAt` is not compared with the slot's record here.
std::optional<GalgameSaveAnchor> GalgameSaveService::TryLoadAnchor(std::int32_t slot) const {
    std::optional<std::string> bytes = Engine::DataDirectory::ReadWholeText(AnchorPath(slot));
    if (!bytes) return std::nullopt;
    auto anchor = Engine::ParseRecord<GalgameSaveAnchor>(Engine::NormalizeTextResource(*bytes));
    if (!anchor) return std::nullopt;
    return std::move(*anchor);
}

bool GalgameSaveService::HasSave(std::int32_t slot) const {
    return Engine::DataDirectory::FileExists(GetSavePath(slot));
}

bool GalgameSaveService::IsDamaged(std::int32_t slot) const {
    GalgameSaveData data;
    // HasSave comes first so that an empty slot is not reported as damaged and does not log
    // TryLoad's missing-file warning.
    return HasSave(slot) && !TryLoad(slot, data);
}

bool GalgameSaveService::Save(std::int32_t slot, GalgameSaveData* data) const {
    return static_cast<bool>(TrySave(slot, data));
}

Engine::Result<void> GalgameSaveService::TrySave(std::int32_t slot, GalgameSaveData* data) const {
    if (data == nullptr) {
        Engine::Log::Warning("Tried to save null GalgameSaveData.");
        return Engine::Failure("no story to save");
    }
    // Set on the caller's own record before it is serialised, so the caller can give the same
    // stamp to the save's anchor. It stays changed even when the write fails.
    data->savedAt = Engine::LocalClock::Current().Now().ToText();
    // Invalid UTF-8 in a text becomes U+FFFD rather than failing the whole save.
    std::string text = Engine::ToJson(*data).dump(2, ' ', false, Engine::Json::error_handler_t::replace);
    std::filesystem::path file = GetSavePath(slot);
    Engine::Result<void> written = Engine::DataDirectory::WriteWholeText(file, text);
    if (!written) {
        Engine::Log::Warning(
            Engine::Format("Cannot write galgame save to slot {0}: {1}", slot, written.error()));
        const std::string& reason = written.error();
        // The log above gets the full message, the caller only what follows the last ": ". "open
        // a.json: Permission denied" has it at 11, so the text from 13 on, "Permission denied", is
        // returned; a message without it is passed on whole.
        const std::size_t colon = reason.rfind(": ");
        return Engine::Failure(colon == std::string::npos ? reason : reason.substr(colon + 2));
    }
    Engine::Log::Info(Engine::Format("Galgame saved to slot {0}: {1}", slot, file.string()));
    return {};
}

bool GalgameSaveService::TryLoad(std::int32_t slot, GalgameSaveData& data) const {
    // Reset before anything can fail, so each early return leaves a default record instead of the
    // caller's old data.
    data = GalgameSaveData{};
    std::filesystem::path file = GetSavePath(slot);
    if (!Engine::DataDirectory::FileExists(file)) {
        Engine::Log::Warning(Engine::Format("No galgame save exists at slot {0}.", slot));
        return false;
    }
    std::optional<std::string> bytes = Engine::DataDirectory::ReadWholeText(file);
    if (!bytes) {
        WarnUnreadable(file, "the file cannot be read");
        return false;
    }
    auto record = Engine::ParseRecord<GalgameSaveData>(Engine::NormalizeTextResource(*bytes));
    if (!record) {
        WarnUnreadable(file, record.error());
        return false;
    }
    // The check runs on the parsed copy, and `data` receives it only afterwards, so a rejected
    // record never reaches the caller.
    if (!ValidateLoaded(*record, file)) return false;
    data = std::move(*record);
    return true;
}

std::string GalgameSaveService::SlotSummary(std::int32_t slot, std::string_view unreadableSummary) const {
    // Asked first so that drawing an empty slot logs nothing. A file that exists but does not load
    // still logs TryLoad's warning on each call.
    if (!HasSave(slot)) return std::string(EmptySlotSummary);
    GalgameSaveData data;
    if (!TryLoad(slot, data)) return std::string(unreadableSummary);
    if (Engine::IsNullOrWhiteSpace(data.savedAt)) return std::string(UnnamedSaveSummary);
    return data.savedAt;
}

// Reads and parses the whole save to find its picture, so a caller that shows slots repeatedly
// pays that cost each time.
Engine::SpritePtr GalgameSaveService::LoadSlotThumbnail(std::int32_t slot) const {
    GalgameSaveData data;
    if (!TryLoad(slot, data)) return nullptr;
    // The factory gives a path or nothing, never white space; the store finds nothing outside its folders.
    const std::string path = GalgameSaveDataFactory::ResolveThumbnailResourcePath(&data);
    return path.empty() ? nullptr : Engine::ResourceStore::Current().LoadSprite(path);
}

}  // namespace GalgameFramework
