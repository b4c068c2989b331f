/*
 * Reads the game's list of scenes from JSON and checks each entry before accepting it.
 * `LoadSceneBuildList` stops at the first problem and returns a failure, so a caller never
 * receives a partial list. `Find` serves both later lookups and the duplicate check during
 * loading.
 */
#include "Engine/Scene/SceneBuildList.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Utf8Path.h"
#include "Engine/Resources/ResourceStore.h"

namespace Engine {

const SceneBuildEntry* SceneBuildList::Find(std::string_view name) const {
    for (const auto& entry : scenes) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

Result<SceneBuildList> LoadSceneBuildList(const std::filesystem::path& gameFolder) {
    SceneBuildList list;
    std::filesystem::path listFile =
        gameFolder / std::filesystem::path(std::string(SceneBuildList::FileName));
    auto fail = [&](std::string_view what) {
        return Failure(Format("Scene list {0}: {1}.", listFile.string(), what));
    };
    auto text = ReadWholeFile(listFile);
    if (!text) return fail("cannot be read");
    // The last argument turns parse exceptions off, so bad JSON arrives as a discarded value.
    Json json = Json::parse(NormalizeTextResource(*text), nullptr, false);
    if (json.is_discarded()) return fail("is not valid JSON");
    if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array()) {
        return fail("must hold {\"scenes\": [\"Name.json\", ...]}");
    }
    for (const Json& item : json["scenes"]) {
        // A non-string item becomes an empty string, which the ".json" test then rejects with the
        // item quoted.
        std::string entry = item.is_string() ? item.get<std::string>() : std::string();
        if (!ResourceStore::IsConfinedPath(entry) || !EndsWith(entry, ".json")) {
            return fail(Format("entry {0} must be a \".json\" file inside the Scenes folder", item.dump()));
        }
        std::string name = ResourceNameOf(entry.substr(0, entry.size() - 5));
        if (name.empty()) return fail(Format("entry {0} has no scene name", item.dump()));
        // `Find` returns the first match, so a second scene of the same name could not be reached.
        if (list.Find(name) != nullptr) return fail(Format("scene \"{0}\" is listed twice", name));
        list.scenes.push_back({name, listFile.parent_path() / PathFromUtf8(entry)});
    }
    if (list.scenes.empty()) return fail("names no scene");
    return list;
}

}  // namespace Engine
