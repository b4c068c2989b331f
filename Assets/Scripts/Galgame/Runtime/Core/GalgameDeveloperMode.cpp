/*
 * Compares stamps of the story's text files to notice edits, has the controller reload in place,
 * and shows log problems and story state as on-screen text. Tick drives the cycle: poll when due,
 * turn new log entries into toasts, age the toasts, then rewrite both texts. Reload and
 * ToggleOverlay refresh the texts themselves, so their effect does not wait for the next Tick. The
 * stamp map, the toast list and the overlay flag are the shared state, and the two text objects
 * are made on first need. SamePlace stands apart from this: it maps a command index of an old
 * script to a new one.
 */
#include "Galgame/Runtime/Core/GalgameDeveloperMode.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/Node.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/Core/GalgameController.h"
#include "Galgame/Runtime/Core/NovelScript.h"
#include "Galgame/Runtime/Save/GalgameSaveAnchor.h"
#include "Galgame/Runtime/UI/GalgameOverlayKit.h"
#include "Galgame/Runtime/UI/GalgameRuntimeUiFactory.h"

namespace GalgameFramework {
namespace {

// Shared by the whole process rather than one object, so it can be set before a developer mode
// object exists.
bool forcedOn = false;

// The files an author edits: scripts and their includes (.txt), configs (.json, .asset).
bool IsWatched(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    // extension() keeps the leading dot, and the match is exact, so the case of the letters
    // counts.
    return extension == ".txt" || extension == ".json" || extension == ".asset";
}

// The command after the commands of the label at or above `index`: the next label, or the end.
std::int32_t SectionEnd(const NovelScript& script, std::int32_t index) {
    // Starts one past `index`, or a label at `index` would end its own section. With labels at 0
    // and 5, index 0 gives 5; index 5 in a script of 9 commands gives 9.
    for (std::int32_t i = index + 1; i < script.Count(); ++i) {
        if (script.Item(i).type == NovelCommandType::Label) return i;
    }
    return script.Count();
}

std::string JoinVariables(const GalgameRuntimeState& state) {
    std::string text;
    for (const auto& [name, value] : state.Variables()) {
        if (!text.empty()) text += ", ";
        text += name + "=" + value;
    }
    return text.empty() ? "(none)" : text;
}

std::string JoinCharacters(const GalgameRuntimeState& state) {
    std::string text;
    for (const auto& [actor, character] : state.Characters()) {
        if (!text.empty()) text += ", ";
        text += actor + " (" + character.resourceKey + " @ " + character.position + ")";
    }
    return text.empty() ? "(none)" : text;
}

}  // namespace

void GalgameDeveloperMode::ForceOn(bool on) {
    forcedOn = on;
}

bool GalgameDeveloperMode::IsForcedOn() {
    return forcedOn;
}

// The first scan is the baseline; with an empty map the first poll would take the existing files
// as changes and reload.
GalgameDeveloperMode::GalgameDeveloperMode(GalgameController& controller)
    : controller(controller), files(ScanFiles()) {}

// Uses the overloads that report through `error` instead of throwing, since files can vanish or be
// locked while an editor saves them. A root that cannot be opened adds nothing, and the other
// roots are still scanned.
std::map<std::filesystem::path, GalgameDeveloperMode::FileStamp> GalgameDeveloperMode::ScanFiles() const {
    std::map<std::filesystem::path, FileStamp> found;
    for (const std::filesystem::path& root : Engine::ResourceStore::Current().Roots()) {
        std::error_code error;
        auto entries = std::filesystem::recursive_directory_iterator(
            root, std::filesystem::directory_options::skip_permission_denied, error);
        for (auto it = entries; !error && it != std::filesystem::recursive_directory_iterator();
             it.increment(error)) {
            // An error on a single file does not end the walk: increment() runs before the loop
            // test and overwrites `error` with its own result.
            if (!it->is_regular_file(error) || !IsWatched(it->path())) continue;
            const auto written = std::filesystem::last_write_time(it->path(), error);
            // The size is not read after a failed time, because a successful file_size would clear
            // `error` and the bad time would be stored.
            const std::uintmax_t size = error ? 0 : std::filesystem::file_size(it->path(), error);
            if (!error) found[it->path()] = {written, size};
        }
    }
    return found;
}

void GalgameDeveloperMode::Tick(float deltaSeconds) {
    sinceLastPoll += deltaSeconds;
    if (sinceLastPoll >= PollSeconds) {
        // Reset to zero rather than reduced by PollSeconds, so one long frame leads to one poll,
        // not several in a row. At 0.2 seconds a frame the poll comes on the third frame, at 0.6.
        sinceLastPoll = 0;
        // Comparing whole maps catches added and removed files as well as changed stamps.
        if (ScanFiles() != files) Reload();
    }
    ShowLogProblems();
    for (Toast& toast : toasts) toast.secondsLeft -= deltaSeconds;
    std::erase_if(toasts, [](const Toast& toast) { return toast.secondsLeft <= 0; });
    RefreshTexts();
}

void GalgameDeveloperMode::Reload() {
    // Stamps are taken before the reload, so a file saved while it runs differs from them and is
    // picked up by the next poll.
    files = ScanFiles();
    controller.ReloadInPlace();
    // Problems go in before the reload toast, which makes that toast the newest: the limit in
    // ShowToast then drops older entries, not this one.
    ShowLogProblems();
    ShowToast(std::string(ReloadedToast));
    RefreshTexts();
}

void GalgameDeveloperMode::ToggleOverlay() {
    overlayShown = !overlayShown;
    RefreshTexts();
}

std::vector<std::string> GalgameDeveloperMode::Toasts() const {
    std::vector<std::string> texts;
    for (const Toast& toast : toasts) texts.push_back(toast.text);
    return texts;
}

std::string GalgameDeveloperMode::OverlayText() const {
    return overlayShown ? DescribeStory() : std::string();
}

std::string GalgameDeveloperMode::DescribeStory() const {
    const GalgameRuntimeState& state = controller.State();
    std::string label = "(none)";
    std::string line = "(none)";
    // The index can equal Count() once the last command has been passed; label and line then stay
    // "(none)" instead of reading beyond the script.
    if (const NovelScript* script = controller.CurrentScript();
        script != nullptr && controller.CurrentCommandIndex() < script->Count()) {
        const std::int32_t index = controller.CurrentCommandIndex();
        const GalgameSaveAnchor anchor = GalgameSaveAnchor::Of(*script, index, {});
        if (!anchor.label.empty()) label = anchor.label;
        if (auto source = script->Locate(script->Item(index).lineNumber))
            line = source->file + ":" + std::to_string(source->line);
    }
    return "label: " + label + "\nline: " + line + "\nvariables: " + JoinVariables(state) + "\nbackground: " +
           (state.CurrentBackgroundKey().empty() ? "(none)" : state.CurrentBackgroundKey()) +
           "\ncharacters: " + JoinCharacters(state);
}

// Finds the label's section in the new script, tries the old offset there, then searches the
// section for the nearest command with the same fingerprint. If none matches, the clamped old
// offset is the answer.
std::int32_t GalgameDeveloperMode::SamePlace(const NovelScript& oldScript, std::int32_t index,
                                             const NovelScript& script) {
    if (script.Count() == 0) return 0;
    const GalgameSaveAnchor anchor = GalgameSaveAnchor::Of(oldScript, index, {});
    std::int32_t start = 0;
    // Without a label above the old command, `start` stays 0 and the search covers the commands
    // before the next label.
    if (!anchor.label.empty() && !script.TryGetLabelIndex(anchor.label, start)) return 0;
    const std::int32_t end = SectionEnd(script, start);
    // Keeps the guess inside the section when it got shorter: start 10, end 14 and offset 6 give
    // 13, not 16. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp requires.
    const std::int32_t candidate = std::clamp(start + anchor.offset, start, std::max(start, end - 1));
    if (GalgameSaveAnchor::Fingerprint(script, candidate) == anchor.fingerprint) return candidate;
    std::int32_t nearest = candidate;
    for (std::int32_t i = start; i < end; ++i) {
        if (GalgameSaveAnchor::Fingerprint(script, i) != anchor.fingerprint) continue;
        // `nearest == candidate` means nothing was found yet, as the candidate itself has already
        // failed the test. With candidate 12 and matches at 9 and 13, 9 is taken first and 13
        // replaces it; on a tie the earlier command stays.
        if (nearest == candidate || std::abs(i - candidate) < std::abs(nearest - candidate)) nearest = i;
    }
    return nearest;
}

void GalgameDeveloperMode::ShowToast(std::string text) {
    constexpr std::size_t MaxToasts = 4;
    toasts.push_back({std::move(text), ToastSeconds});
    // One toast is added per call, so removing the oldest is enough to hold the limit.
    if (toasts.size() > MaxToasts) toasts.erase(toasts.begin());
}

void GalgameDeveloperMode::ShowLogProblems() {
    for (const Engine::LogEntry& entry : problems.Take()) ShowToast(entry.ToLine());
}

Engine::Text* GalgameDeveloperMode::EnsureText(Engine::Ref<Engine::Text>& text, bool top) {
    if (text != nullptr) return text.Get();
    Engine::Node* canvas = GalgameRuntimeUiFactory::FindCanvasTransform();
    // Without a canvas nothing is stored, so a later refresh tries again; callers must accept
    // null.
    if (canvas == nullptr) return nullptr;
    Engine::Text* created = GalgameOverlayKit::CreateText(
        top ? "DeveloperOverlay" : "DeveloperToasts", canvas, 20, Engine::FontStyle::Normal,
        top ? Engine::TextAnchor::UpperLeft : Engine::TextAnchor::LowerLeft);
    // The overlay sits below the objective and progress texts of the top left corner.
    const float y = top ? 1.0f : 0.0f;
    // Anchors and pivot share one corner, so the position is an offset from it: 16 in from the
    // left, and 110 down from the top or 16 up from the bottom.
    created->GetNode().Transform().SetPlacement({.anchorMin = {0, y},
                                                 .anchorMax = {0, y},
                                                 .pivot = {0, y},
                                                 .sizeDelta = {900, 200},
                                                 .anchoredPosition = {16, top ? -110.0f : 16.0f}});
    text = created;
    return created;
}

void GalgameDeveloperMode::RefreshTexts() {
    // While hidden, only an existing text is updated; an overlay that was never opened creates no
    // node.
    if (Engine::Text* overlay = overlayShown ? EnsureText(overlayText, true) : overlayText.Get()) {
        overlay->text = OverlayText();
        overlay->color = Engine::Color(0.6f, 1, 0.6f, 1);
        overlay->GetNode().SetActive(overlayShown);
        if (overlayShown) overlay->GetNode().SetAsLastSibling();
    }
    // An empty list still goes through the update when the text exists, so that the last toast is
    // blanked and its node switched off.
    Engine::Text* toast = toasts.empty() ? toastText.Get() : EnsureText(toastText, false);
    if (toast == nullptr) return;
    std::string text;
    for (const Toast& entry : toasts) text += (text.empty() ? "" : "\n") + entry.text;
    const float newest = toasts.empty() ? 0 : toasts.back().secondsLeft;
    toast->text = text;
    // The toasts share one text and so one alpha, taken from the newest: full until half a second
    // is left, then falling, so 0.25 seconds gives 0.5. Older toasts leave the list without a fade
    // of their own.
    toast->color = Engine::Color(1, 0.92f, 0.55f, std::clamp(newest / 0.5f, 0.0f, 1.0f));
    toast->GetNode().SetActive(!toasts.empty());
    if (!toasts.empty()) toast->GetNode().SetAsLastSibling();
}

}  // namespace GalgameFramework
