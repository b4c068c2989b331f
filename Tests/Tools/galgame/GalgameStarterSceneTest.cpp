/*
 * Plays the generated starter scene inside the test process and checks its layout and a short
 * story from first line to answer. StarterGame writes a small game folder, registers the
 * components and starts a session on it; the tests then find nodes by path, tap them and read what
 * the views show. A tap refreshes the layout, sends press and release, and runs one frame, so
 * checks after it see the state one frame later.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Engine/App/GameSession.h"
#include "Engine/Core/Text.h"
#include "Engine/Math/Rect.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/Node.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/LayoutPass.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/Core/GalgameController.h"
#include "Galgame/Runtime/GalgameComponents.h"
#include "Galgame/Runtime/UI/GalgameDialogueView.h"
#include "Support/TempFolder.h"
#include "Tools/galgame/GalgameStarterScene.h"

using namespace GalgameFramework;
using GalgameTool::GalgameStarterScene;

namespace {

// A game folder holding only the starter scene, a script and empty presentation configs, run as the
// program runs a game: the scene loaded by name from the build list, frames of 1/60 s, taps at node centres.
class StarterGame {
public:
    // The files and the component types must be in place before Start, which loads the scene.
    // Failures are reported with EXPECT because googletest's ASSERT macros cannot be used in a
    // constructor.
    explicit StarterGame(std::string_view script) {
        auto written = GalgameStarterScene::Write(game.Path() / "Scenes" / "LunveroDirectorCut.json");
        EXPECT_TRUE(written) << written.error();
        game.Write("Scenes/scenes.json", R"({"scenes": ["LunveroDirectorCut.json"]})");
        game.Write("Resources/Galgame/Scripts/demo.txt", script);
        for (const char* config :
             {"CharacterPortraitConfig", "HotspotConfig", "CollectionConfig", "DialogueUiConfig"})
            game.Write(std::string("Resources/Galgame/Config/") + config + ".json", "{}");
        // Each font file holds just its own name as bytes, not real font data.
        for (const char* font : {"dialogue_regular", "dialogue_bold", "dialogue_heavy"})
            game.Write(std::string("Resources/Galgame/Fonts/") + font + ".ttf", font);
        RegisterGalgameComponents();
        auto started =
            session.Start({.gameFolder = game.Path(), .startScene = "", .dataFolder = data.Path()});
        EXPECT_TRUE(started) << started.error();
        controller = session.GetWorld().FindFirstObjectOfType<GalgameController>();
    }

    // The first part of the path picks a scene root and the rest goes to that root's own Find:
    // Canvas/InputPanel/Submit looks for InputPanel/Submit under Canvas. Matching with the slash
    // keeps a root from claiming a path whose first name is merely longer than its own. Gives null
    // when no root matches.
    Engine::Node* Find(std::string_view path) const {
        for (Engine::Node* root : session.GetWorld().SceneRoots()) {
            if (path == root->Name()) return root;
            if (path.starts_with(root->Name() + "/")) return root->Find(path.substr(root->Name().size() + 1));
        }
        return nullptr;
    }
    // A failed ASSERT leaves only this method; the test that called it goes on.
    void Tap(std::string_view path) {
        Engine::Node* node = Find(path);
        ASSERT_NE(node, nullptr) << path;
        Tap(*node);
    }
    // The layout is refreshed first so that the centre is the node's current one. The events carry
    // a point, not the node, so whatever lies on top at that point receives the tap, even if it is
    // another node.
    void Tap(Engine::Node& node) {
        session.RefreshLayout();
        const Engine::Vector2 point = node.Transform().WorldCenter();
        session.Events().PointerDown(point);
        session.Events().PointerUp(point);
        session.RunFrame();
    }
    // What the dialogue box shows at this moment, which may be part of a line while it is being
    // typed. The Body node and its Text must exist.
    std::string Body() const { return Find("Canvas/DialoguePanel/Body")->GetComponent<Engine::Text>()->text; }

    // Both folders are declared before the session. Members are destroyed in reverse order, so the
    // session ends before its files are removed.
    TestSupport::TempFolder game;
    TestSupport::TempFolder data;
    // Mutable so that the const Find and Body can go through the session to its world.
    mutable Engine::GameSession session;
    GalgameController* controller = nullptr;
};

}  // namespace

// What the scene decides and the views leave to it: a size for the action labels, and the answer panel's
// column (prompt over a full-width field over a centred confirm button, all inside the panel).
TEST(GalgameStarterSceneTest, TheSceneKeepsTheActionLabelsReadableAndTheAnswerPanelInOrder) {
    StarterGame game("林晓: 早上好。\n@input \"暗号\" 雨 right wrong\n# right\n@end\n# wrong\n@end\n");
    game.session.RefreshLayout();
    const Engine::Rect box = game.Find("Canvas/DialoguePanel")->Transform().WorldBounds();
    for (const char* button : {"SpeedButton", "SaveButton", "LoadButton", "SkipButton"}) {
        SCOPED_TRACE(button);
        Engine::Node* label =
            game.Find(std::string("Canvas/DialoguePanel/DialogueActions/") + button + "/Label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetComponent<Engine::Text>()->fontSize, 26);
        EXPECT_FALSE(Engine::IsNullOrWhiteSpace(label->GetComponent<Engine::Text>()->text));
        const Engine::Rect rect = label->Transform().WorldBounds();
        // Two opposite corners inside the box mean the whole label is inside it.
        EXPECT_TRUE(box.Contains({rect.x, rect.y}) && box.Contains({rect.XMax(), rect.YMax()}));
    }

    // The first tap completes the line that is still being typed; the second moves on to @input,
    // which opens the answer panel.
    game.Tap("Canvas/DialoguePanel/AdvanceButton");
    game.Tap("Canvas/DialoguePanel/AdvanceButton");
    ASSERT_TRUE(game.Find("Canvas/InputPanel")->ActiveSelf());
    game.session.RefreshLayout();
    auto bounds = [&](std::string_view path) { return game.Find(path)->Transform().WorldBounds(); };
    const Engine::Rect panel = bounds("Canvas/InputPanel");
    const Engine::Rect prompt = bounds("Canvas/InputPanel/Prompt");
    const Engine::Rect field = bounds("Canvas/InputPanel/AnswerField");
    const Engine::Rect typed = bounds("Canvas/InputPanel/AnswerField/Text");
    const Engine::Rect submit = bounds("Canvas/InputPanel/Submit");
    EXPECT_EQ(panel.width, 720);
    EXPECT_EQ(panel.height, 300);
    for (const Engine::Rect& part : {prompt, field, submit}) {
        EXPECT_GT(part.width, 0);
        EXPECT_GT(part.height, 0);
        EXPECT_TRUE(panel.Contains({part.x, part.y}) && panel.Contains({part.XMax(), part.YMax()}));
    }
    // The y axis points up, so "below" means that the top of the lower part does not pass the
    // bottom of the upper one.
    EXPECT_LE(field.YMax(), prompt.y);
    EXPECT_LE(submit.YMax(), field.y);
    EXPECT_EQ(field.width, prompt.width);
    EXPECT_LT(submit.width, field.width / 2);
    EXPECT_FLOAT_EQ(submit.Center().x, panel.Center().x);
    // The typed answer stays clear of the field's edges.
    EXPECT_GT(typed.x, field.x);
    EXPECT_LT(typed.XMax(), field.XMax());
}

TEST(GalgameStarterSceneTest, TheStarterScenePlaysAStoryWithItsViews) {
    StarterGame game(
        "林晓: 早上好。\n"
        "@choice \"去图书馆\" -> library\n"
        "@choice \"回家\" -> home\n"
        "# library\n"
        "@input \"暗号\" 雨 right wrong\n"
        "# right\n旁白: 对了。\n@end\n"
        "# wrong\n旁白: 不对。\n@end\n"
        "# home\n旁白: 回家。\n");
    ASSERT_NE(game.controller, nullptr);
    EXPECT_TRUE(game.session.GetWorld().RunningRoutineCount() > 0);  // the line is being typed
    game.Tap("Canvas/DialoguePanel/AdvanceButton");
    EXPECT_EQ(game.Body(), "早上好。");
    game.Tap("Canvas/DialoguePanel/AdvanceButton");

    // The overlay is over everything else and only its buttons take taps.
    EXPECT_TRUE(game.Find("Canvas/ChoicePanel")->ActiveSelf());
    EXPECT_TRUE(game.Find("Canvas/ModalInputBlocker")->ActiveSelf());
    // The tap is aimed at the advance button, but the blocker over it must take it, so the story
    // stays at command 1, the choice.
    game.Tap("Canvas/DialoguePanel/AdvanceButton");
    EXPECT_EQ(game.controller->CurrentCommandIndex(), 1);
    Engine::Node* library = nullptr;
    // The button is found by its text, not by its position, and inactive buttons are passed over
    // even if they carry a matching label.
    for (Engine::Node* button : game.Find("Canvas/ChoicePanel/ChoiceButtons")->Children()) {
        auto* label = button->GetComponentInChildren<Engine::Text>();
        if (button->ActiveSelf() && label != nullptr && label->text == "去图书馆") library = button;
    }
    ASSERT_NE(library, nullptr);
    // Choosing this option jumps to the library label, and the story runs on to the @input behind
    // it without another tap.
    game.Tap(*library);
    EXPECT_FALSE(game.Find("Canvas/ChoicePanel")->ActiveSelf());

    ASSERT_TRUE(game.Find("Canvas/InputPanel")->ActiveSelf());
    game.session.RunFrame();  // the field takes focus
    game.session.Events().TextInput("雨");
    game.Tap("Canvas/InputPanel/Submit");
    EXPECT_EQ(game.controller->CurrentCommandIndex(), 5);  // the line after the right answer's label
    // One tap is enough here: it completes the typing of the line rather than leaving it.
    game.Tap("Canvas/DialoguePanel/AdvanceButton");
    EXPECT_EQ(game.Body(), "对了。");
}
