/*
 * Turns the running story into a JSON snapshot and finds the node that advances its dialogue. Both
 * entry points look the controller up in the world on every call and keep nothing between calls,
 * so they follow a scene that changes. Describe copies the current command once and passes it to
 * small helpers that each build one part of the snapshot. A part that does not apply becomes null
 * or an empty list, so the set of keys stays the same.
 */
#include "Tools/galgame/GalgameHeadlessStory.h"

#include <optional>

#include "Engine/Core/Format.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Button.h"
#include "Galgame/Runtime/Core/GalgameController.h"
#include "Galgame/Runtime/UI/GalgameDialogueView.h"

namespace GalgameTool {
namespace {

using GalgameFramework::GalgameController;
using GalgameFramework::NovelCommand;
using GalgameFramework::NovelCommandType;

// Null when the world holds no such controller; both entry points check this before going on.
GalgameController* StoryOf(Engine::World& world) {
    return world.FindFirstObjectOfType<GalgameController>();
}

// The command the story stands at, or null past the end of the script.
std::optional<NovelCommand> CurrentCommand(const GalgameController& story) {
    // Returns a copy of the command, and nothing for a missing script or an index outside 0 to
    // Count() - 1.
    const auto* script = story.CurrentScript();
    std::int32_t index = story.CurrentCommandIndex();
    if (script == nullptr || index < 0 || index >= script->Count()) return std::nullopt;
    return script->Item(index);
}

Engine::Json LabelAbove(const GalgameController& story) {
    const auto* script = story.CurrentScript();
    if (script == nullptr) return nullptr;
    // Searches backwards, counting the current command itself. Past the end of a 10-command
    // script, index 10 is pulled back to 9; an empty script starts at -1 and falls straight
    // through to null.
    for (std::int32_t index = std::min(story.CurrentCommandIndex(), script->Count() - 1); index >= 0;
         --index) {
        if (script->Item(index).type == NovelCommandType::Label) return script->Item(index).label;
    }
    return nullptr;
}

// A command exists only if CurrentCommand found a script, so the script pointer needs no test of
// its own once the command is known to be non-null.
Engine::Json SourceLine(const GalgameController& story, const NovelCommand* command) {
    if (command == nullptr) return nullptr;
    auto place = story.CurrentScript()->Locate(command->lineNumber);
    if (!place) return nullptr;
    return Engine::Format("{0}:{1}", place->file, place->line);
}

Engine::Json Dialogue(const GalgameController& story, const NovelCommand* command) {
    // The ended test matters because the index may still stand on a Say command when the story is
    // over.
    if (command == nullptr || command->type != NovelCommandType::Say || story.IsStoryEnded()) return nullptr;
    const GalgameFramework::GalgameDialogueView* view = story.dialogueView.Get();
    Engine::Json dialogue = Engine::Json::object();
    dialogue["speaker"] = GalgameFramework::GalgameDialogueView::NormalizeSpeakerName(command->speaker);
    dialogue["text"] = command->text;
    // Without a view the line is still reported, as not typing.
    dialogue["typing"] = view != nullptr && view->IsTyping();
    return dialogue;
}

// Lists what can be picked now: entries whose availability check fails against the current state
// are left out, so positions here may differ from those in the script.
Engine::Json Offered(const GalgameController& story, const NovelCommand* command) {
    Engine::Json texts = Engine::Json::array();
    if (command == nullptr) return texts;
    if (story.IsWaitingForChoice()) {
        for (const auto& choice : command->choices) {
            if (choice.IsAvailable(&story.State())) texts.push_back(choice.text);
        }
    }
    if (story.IsWaitingForHotspot()) {
        for (const auto& hotspot : command->hotspots) {
            // A hotspot without text is listed by its target label, so it can still be told apart.
            if (hotspot.IsAvailable(&story.State()))
                texts.push_back(hotspot.text.empty() ? hotspot.targetLabel : hotspot.text);
        }
    }
    return texts;
}

// Copies the values into a fresh object, so the snapshot does not change as the story goes on.
Engine::Json Variables(const GalgameController& story) {
    Engine::Json variables = Engine::Json::object();
    for (const auto& [name, value] : story.State().Variables()) variables[name] = value;
    return variables;
}

}  // namespace

Engine::Json GalgameHeadlessStory::Describe(Engine::World& world) const {
    GalgameController* story = StoryOf(world);
    if (story == nullptr) return nullptr;
    const std::optional<NovelCommand> current = CurrentCommand(*story);
    // Points into the local copy above, so it is valid only until this call returns; the helpers
    // must not keep it.
    const NovelCommand* command = current ? &*current : nullptr;
    Engine::Json fields = Engine::Json::object();
    fields["dialogue"] = Dialogue(*story, command);
    Engine::Json offered = Offered(*story, command);
    // The same list serves both keys, and the waiting flags decide which one shows it; the other
    // stays an empty array.
    fields["choices"] = story->IsWaitingForChoice() ? offered : Engine::Json::array();
    fields["hotspots"] = story->IsWaitingForHotspot() ? offered : Engine::Json::array();
    // Null means no answer is awaited, while an object with an empty prompt means one is awaited
    // without a question.
    fields["input"] = nullptr;
    if (story->IsWaitingForInput() && command != nullptr) fields["input"] = {{"prompt", command->text}};
    fields["label"] = LabelAbove(*story);
    fields["line"] = SourceLine(*story, command);
    fields["variables"] = Variables(*story);
    fields["ended"] = story->IsStoryEnded();
    return fields;
}

// A missing controller, view or button each gives null, so a caller must be ready for a story with
// nothing to press. The result belongs to the world, not to the caller.
Engine::Node* GalgameHeadlessStory::AdvanceNode(Engine::World& world) const {
    GalgameController* story = StoryOf(world);
    if (story == nullptr || story->dialogueView.Get() == nullptr) return nullptr;
    Engine::Button* button = story->dialogueView->advanceButton.Get();
    return button != nullptr ? &button->GetNode() : nullptr;
}

}  // namespace GalgameTool
