#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"

namespace Engine {
class Text;
}

namespace GalgameFramework {

class GalgameController;
class NovelScript;

// The author's tools on the story screen, on only in developer mode: the game's text files (scripts and
// their includes, configs) are polled for changes and reloaded in place; warnings and errors of the log show
// as short toasts in a corner; an overlay shows the current label, source line, variables and stage.
class GalgameDeveloperMode {
public:
    static constexpr float PollSeconds = 0.5f;
    static constexpr float ToastSeconds = 2.0f;
    static constexpr std::string_view ReloadedToast = "已重新载入";

    // Developer mode for every story screen of this run, whatever the configuration says (`--dev`).
    static void ForceOn(bool on);
    static bool IsForcedOn();

    explicit GalgameDeveloperMode(GalgameController& controller);
    GalgameDeveloperMode(const GalgameDeveloperMode&) = delete;
    GalgameDeveloperMode& operator=(const GalgameDeveloperMode&) = delete;

    // Once a frame: polls the files (every PollSeconds), shows new log problems, fades toasts, refreshes the
    // overlay.
    void Tick(float deltaSeconds);
    // Re-reads the scripts and configs and resumes at the same line, with the "reloaded" toast.
    void Reload();
    void ToggleOverlay();

    // What is on screen, for tests and the snapshot: the toasts' texts, newest last; the overlay text (empty
    // while hidden).
    std::vector<std::string> Toasts() const;
    std::string OverlayText() const;
    // The overlay's content for the story as it stands.
    std::string DescribeStory() const;

    // The command of `script` at the same place as command `index` of `oldScript`: the same offset below
    // the same label, moved to the same command nearby when lines were added or removed above it in that
    // label; the start of the script when the label is gone.
    static std::int32_t SamePlace(const NovelScript& oldScript, std::int32_t index,
                                  const NovelScript& script);

private:
    struct Toast {
        std::string text;
        float secondsLeft;
    };

    // What a watched file looks like: its write time and its size (a file system with coarse times can give
    // an edit the old time, seldom the old size too).
    using FileStamp = std::pair<std::filesystem::file_time_type, std::uintmax_t>;
    std::map<std::filesystem::path, FileStamp> ScanFiles() const;
    void ShowToast(std::string text);
    void ShowLogProblems();
    void RefreshTexts();
    Engine::Text* EnsureText(Engine::Ref<Engine::Text>& text, bool top);

    GalgameController& controller;
    Engine::LogCapture problems{{.forward = true, .minimumLevel = Engine::LogLevel::Warning}};
    std::map<std::filesystem::path, FileStamp> files;
    float sinceLastPoll = 0;
    bool overlayShown = false;
    std::vector<Toast> toasts;
    Engine::Ref<Engine::Text> toastText;
    Engine::Ref<Engine::Text> overlayText;
};

}  // namespace GalgameFramework
