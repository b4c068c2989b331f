#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Platform/DataDirectory.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Keyboard.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/Core/GalgameController.h"
#include "Galgame/Runtime/Stage/GalgameStageView.h"
#include "Galgame/Runtime/UI/GalgameChoiceView.h"
#include "Galgame/Runtime/UI/GalgameCollectionView.h"
#include "Galgame/Runtime/UI/GalgameDialogueView.h"
#include "Galgame/Runtime/UI/GalgameHotspotView.h"
#include "Galgame/Runtime/UI/GalgameInputView.h"
#include "Galgame/Runtime/UI/GalgameStatusView.h"
#include "Galgame/Runtime/UI/ViewTestScene.h"
#include "Support/TempFolder.h"

namespace TestSupport {

// The story screen as a scene file gives it, with the script "Galgame/Scripts/demo" written for the test:
// the stage (background, CG, character layer), the dialogue box (body text and advance button), the choice
// overlay (column and template), the answer panel (prompt, field, submit button), the status texts, and the
// controller last, every reference set before anything wakes. The views and the factory build the rest.
// Saves go to a fresh data folder. Frames are exact 1/60 s steps; clicks go through the event system.
class StoryScene {
public:
    struct Parts {
        bool stage = true;
        bool dialogue = true;
        bool choice = true;
        bool input = true;
        bool status = true;
        bool collection = false;  // the collection panel, as the factory builds it
        bool start = true;        // run the first frame, in which the controller starts the story
        // Presentation configs by name ("CharacterPortraitConfig" …) in place of the empty ones.
        std::vector<std::pair<std::string, std::string>> configs = {};
    };

    explicit StoryScene(std::string_view script) : StoryScene(script, Parts{}) {}
    StoryScene(std::string_view script, Parts parts) {
        Engine::Keyboard::Clear();
        WriteScript("Galgame/Scripts/demo", script);
        // The game's configs and fonts are there (their own defaults), so the log holds only the story's
        // lines.
        for (const char* config :
             {"CharacterPortraitConfig", "HotspotConfig", "CollectionConfig", "DialogueUiConfig"})
            WriteConfig(config, "{}");
        for (const auto& [name, json] : parts.configs) WriteConfig(name, json);
        for (const char* font : {"dialogue_regular", "dialogue_bold", "dialogue_heavy"})
            scene.WriteFile(std::string("Galgame/Fonts/") + font + ".ttf", font);
        {
            Engine::LifecycleBatch batch(scene.World());
            if (parts.stage) BuildStage();
            if (parts.dialogue) BuildDialogue();
            if (parts.choice) BuildChoices();
            if (parts.input) BuildInput();
            if (parts.status) BuildStatus();
            if (parts.collection) BuildCollection();
            controller = Engine::Node::Create("GalgameController")
                             ->AddComponent<GalgameFramework::GalgameController>();
            // The overlays start hidden, where the controller's own lookup (active views only) does not see
            // them: the scene names them, as the story scene file does. The others are found.
            controller->choiceView = choice;
            controller->inputView = input;
        }
        if (parts.start) Step();
    }
    ~StoryScene() { Engine::Keyboard::Clear(); }

    // The presentation config "Galgame/Config/{name}.json"; written before the scene, it is the one loaded.
    void WriteConfig(std::string_view name, std::string_view json) const {
        scene.WriteFile("Galgame/Config/" + std::string(name) + ".json", json);
    }

    void WriteScript(std::string_view resourcePath, std::string_view text) const {
        scene.WriteFile(std::string(resourcePath) + ".txt", text);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scene.Step();
            Engine::Keyboard::Clear();
        }
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

    // A tap on the dialogue box, where the player taps to go on.
    void ClickBox() { scene.Click(advance->GetNode()); }
    void ClickNode(Engine::Node& node) { scene.Click(node); }

    // The line the dialogue box is showing (all of it, however much is typed yet); "" when the box is hidden.
    std::string Line() const {
        if (dialogue == nullptr || !dialogue->GetNode().ActiveInHierarchy()) return "";
        return dialogue->Typewriter().FullText();
    }
    bool Typing() const { return dialogue != nullptr && dialogue->IsTyping(); }

    // The labels of the choice buttons on screen, in order.
    std::vector<std::string> Choices() const {
        std::vector<std::string> labels;
        if (choice == nullptr || !choice->GetNode().ActiveInHierarchy()) return labels;
        for (Engine::Button* button : choiceColumn->GetComponentsInChildren<Engine::Button>()) {
            if (button->GetNode().IsDestroyPending()) continue;
            if (Engine::Text* label = button->GetNode().GetComponentInChildren<Engine::Text>())
                labels.push_back(label->text);
        }
        return labels;
    }
    void ClickChoice(std::string_view label) {
        for (Engine::Button* button : choiceColumn->GetComponentsInChildren<Engine::Button>()) {
            Engine::Text* text = button->GetNode().GetComponentInChildren<Engine::Text>();
            if (text != nullptr && text->text == label && !button->GetNode().IsDestroyPending()) {
                scene.Click(button->GetNode());
                return;
            }
        }
        ADD_FAILURE() << "no choice button " << label;
    }

    bool InputShown() const { return input != nullptr && input->GetNode().ActiveInHierarchy(); }
    // Types `answer` into the focused answer field and presses the submit button.
    void Answer(std::string_view answer) {
        Step();  // the field takes focus on the frame after it is shown
        scene.Events().TextInput(answer);
        scene.Click(submit->GetNode());
    }

    // The full-screen blocker under a waiting overlay, when one is up.
    bool BlockerUp() const {
        Engine::Node* blocker = scene.Canvas()->Find("ModalInputBlocker");
        return blocker != nullptr && blocker->ActiveSelf() &&
               blocker->GetComponent<Engine::Image>()->raycastTarget;
    }
    bool AdvanceEnabled() const { return advance != nullptr && advance->interactable; }

    std::vector<std::string> Warnings() const { return scene.Log().Messages(Engine::LogLevel::Warning); }
    std::vector<std::string> Errors() const { return scene.Log().Messages(Engine::LogLevel::Error); }

    TempFolder dataFolder;
    Engine::ScopedDataDirectory data{dataFolder.Path()};
    mutable ViewTestScene scene;
    GalgameFramework::GalgameController* controller = nullptr;
    GalgameFramework::GalgameStageView* stage = nullptr;
    Engine::Image* background = nullptr;
    Engine::Image* cg = nullptr;
    GalgameFramework::GalgameDialogueView* dialogue = nullptr;
    Engine::Text* body = nullptr;
    Engine::Button* advance = nullptr;
    GalgameFramework::GalgameChoiceView* choice = nullptr;
    Engine::Node* choiceColumn = nullptr;
    GalgameFramework::GalgameInputView* input = nullptr;
    Engine::InputField* field = nullptr;
    Engine::Button* submit = nullptr;
    GalgameFramework::GalgameStatusView* status = nullptr;
    GalgameFramework::GalgameCollectionView* collection = nullptr;
    Engine::Text* objective = nullptr;
    Engine::Text* progress = nullptr;

private:
    static Engine::Node* Stretched(std::string_view name, Engine::Node* parent) {
        Engine::Node* node = Engine::Node::Create(std::string(name), parent);
        node->Transform().Stretch();
        return node;
    }

    void BuildStage() {
        Engine::Node* node = Stretched("Stage", scene.Canvas());
        background = Stretched("Background", node)->AddComponent<Engine::Image>();
        cg = Stretched("CG", node)->AddComponent<Engine::Image>();
        Engine::Node* layer = Stretched("Characters", node);
        stage = node->AddComponent<GalgameFramework::GalgameStageView>();
        stage->backgroundImage = background;
        stage->cgImage = cg;
        stage->characterLayer = layer;
        stage->sceneFadeDuration = 0;  // backgrounds change at once, so frames count only for the story
    }

    void BuildDialogue() {
        Engine::Node* box = Engine::Node::Create("DialoguePanel", scene.Canvas());
        box->AddComponent<Engine::Image>();
        Engine::Node* button = Stretched("AdvanceButton", box);
        button->AddComponent<Engine::Image>()->color = Engine::Color(1, 1, 1, 0.001f);
        advance = button->AddComponent<Engine::Button>();
        body = Engine::Node::Create("Body", box)->AddComponent<Engine::Text>();
        body->raycastTarget = false;
        dialogue = box->AddComponent<GalgameFramework::GalgameDialogueView>();
        dialogue->bodyText = body;
        dialogue->advanceButton = advance;
    }

    void BuildChoices() {
        Engine::Node* panel = Stretched("ChoicePanel", scene.Canvas());
        choiceColumn = Engine::Node::Create("ChoiceButtons", panel);
        Engine::Node* templateNode = Engine::Node::Create("ChoiceButtonTemplate", choiceColumn);
        templateNode->AddComponent<Engine::Image>();
        auto* buttonTemplate = templateNode->AddComponent<Engine::Button>();
        Engine::Node::Create("Label", templateNode)->AddComponent<Engine::Text>();
        templateNode->SetActive(false);
        choice = panel->AddComponent<GalgameFramework::GalgameChoiceView>();
        choice->buttonRoot = choiceColumn;
        choice->choiceButtonTemplate = buttonTemplate;
        panel->SetActive(false);
    }

    void BuildInput() {
        Engine::Node* panel = Engine::Node::Create("InputPanel", scene.Canvas());
        panel->AddComponent<Engine::Image>();
        panel->AddComponent<Engine::VerticalLayoutGroup>();
        input = panel->AddComponent<GalgameFramework::GalgameInputView>();
        input->promptText = Engine::Node::Create("Prompt", panel)->AddComponent<Engine::Text>();
        Engine::Node* fieldNode = Engine::Node::Create("AnswerField", panel);
        fieldNode->AddComponent<Engine::Image>();
        field = fieldNode->AddComponent<Engine::InputField>();
        field->textComponent = Engine::Node::Create("Text", fieldNode)->AddComponent<Engine::Text>();
        input->inputField = field;
        Engine::Node* submitNode = Engine::Node::Create("Submit", panel);
        submitNode->AddComponent<Engine::Image>();
        submit = submitNode->AddComponent<Engine::Button>();
        Engine::Node::Create("Label", submitNode)->AddComponent<Engine::Text>();
        input->submitButton = submit;
        panel->SetActive(false);
    }

    void BuildCollection() {
        Engine::Node* node = Engine::Node::Create("CollectionPanel", scene.Canvas());
        node->AddComponent<Engine::Image>();
        collection = node->AddComponent<GalgameFramework::GalgameCollectionView>();
    }

    void BuildStatus() {
        Engine::Node* node = Engine::Node::Create("Status", scene.Canvas());
        objective = Engine::Node::Create("Objective", node)->AddComponent<Engine::Text>();
        progress = Engine::Node::Create("Progress", node)->AddComponent<Engine::Text>();
        status = node->AddComponent<GalgameFramework::GalgameStatusView>();
        status->objectiveText = objective;
        status->progressText = progress;
    }
};

}  // namespace TestSupport
