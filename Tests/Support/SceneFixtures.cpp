/*
 * Lifecycle hooks of the fixture components append to one shared journal, so its order is the
 * order in which the scene called them.
 */
#include "Support/SceneFixtures.h"

#include "Engine/Scene/World.h"

namespace TestSupport {

std::vector<std::string>& SceneJournal() {
    // Lasts for the whole process and is not emptied here, so entries carry over between tests
    // until a caller clears it.
    static std::vector<std::string> journal;
    return journal;
}

void Label::Awake() {
    SceneJournal().push_back(Name() + ".Label.Awake");
}

void Label::OnDestroy() {
    SceneJournal().push_back(Name() + ".Label.OnDestroy");
}

void Controller::Awake() {
    // A label with text "Hi" and a target named "Door" give "Hi Door"; with neither, "(no label)".
    seenInAwake = label ? label->text : "(no label)";
    if (target) seenInAwake += " " + target->Name();
    controllersSeenInAwake = static_cast<int>(Engine::FindObjectsOfType<Controller>(true).size());
    SceneJournal().push_back(Name() + ".Controller.Awake");
}

void Controller::OnDestroy() {
    SceneJournal().push_back(Name() + ".Controller.OnDestroy");
}

Engine::ComponentRegistry FixtureRegistry() {
    Engine::ComponentRegistry registry;
    registry.Register<Label>("Label");
    registry.Register<Clicker>("Clicker");
    registry.Register<Controller>("Controller").WithField("clicks", &Controller::clicks);
    return registry;
}

}  // namespace TestSupport
