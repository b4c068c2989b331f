/*
 * Runs real SDL windows with scripted clients and checks what passes between them: text events in,
 * frame steps and draw lists back, and the number of frames run and presented. Most tests select
 * SDL's dummy video driver through a scoped environment variable, which must be set before the
 * backend and window are created. The clients count their steps and end the run through
 * ShouldQuit, so Run returns by itself. The choice between accelerated and software rendering is
 * checked first as plain logic, then on a window.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DrawFixtures.h"
#include "Engine/Backend/Sdl/RendererChoice.h"
#include "Engine/Backend/Sdl/SdlBackend.h"
#include "Engine/Backend/Sdl/SdlWindow.h"

using namespace Engine;
using namespace Engine::Sdl;

namespace {

// Sets a variable for the length of a scope, or removes it when the value is null, and puts the
// earlier state back at the end.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name(name) {
        // Copied into a string, because the pointer from getenv may not survive the change below.
        if (const char* old = std::getenv(name)) previous = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (previous) {
            setenv(name, previous->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    // Only the pointer is kept, so the name has to outlive this object; the string literals used
    // here do.
    const char* name;
    std::optional<std::string> previous;
};

// Animates for a number of frames, then asks to quit.
class CountingClient : public WindowClient {
public:
    explicit CountingClient(int framesToRun) : framesToRun(framesToRun) {}

    void PointerDown(Vector2) override {}
    void PointerUp(Vector2) override {}
    void PointerMove(Vector2) override {}
    void KeyDown(Key) override {}
    void KeyUp(Key) override {}
    void Wheel(float) override {}
    void SecondaryClick(PointerButton, Vector2) override {}
    void TextInput(std::string_view) override {}
    void TextComposition(std::string_view) override {}
    void CloseRequested() override {}
    // The recorded steps double as the frame counter that ShouldQuit reads.
    void Step(double deltaSeconds) override { steps.push_back(deltaSeconds); }
    // The number in the text rises with each frame (0, 1, 2 and so on), so no frame equals the one
    // before and none can be skipped as unchanged.
    void BuildFrame(DrawList& list) override {
        list.Clear();
        list.items.push_back(
            TestSupport::TextItem("第" + std::to_string(built++) + "帧", {100, 500}, 60, Color{}));
    }
    bool IsAnimating() const override { return animating; }
    // Alternates from frame to frame, so a run goes through both opening and closing text input.
    bool WantsTextInput() const override { return built % 2 == 1; }
    bool ShouldQuit() const override { return static_cast<int>(steps.size()) >= framesToRun; }

    std::vector<double> steps;
    int built = 0;
    bool animating = true;

private:
    int framesToRun;
};

// Keeps text input open and records the text and compositions it is handed.
class TypingClient : public CountingClient {
public:
    TypingClient() : CountingClient(2) {}
    // Both callbacks write to one list with a prefix, so the list shows the order between text and
    // compositions as well as their contents.
    void TextInput(std::string_view text) override { received.push_back("text " + std::string(text)); }
    void TextComposition(std::string_view composing) override {
        received.push_back("composing " + std::string(composing));
    }
    // Replaces the alternating answer of the base class, so text input is wanted throughout the
    // run.
    bool WantsTextInput() const override { return true; }

    std::vector<std::string> received;
};

// Queues a composition in SDL's short event, whose text is a fixed buffer that SDL_strlcpy cuts to
// fit. SDL copies the event into its queue, so the local one may go out of scope.
void PushEditing(const char* composing) {
    SDL_Event event{};
    event.type = SDL_TEXTEDITING;
    SDL_strlcpy(event.edit.text, composing, sizeof event.edit.text);
    SDL_PushEvent(&event);
}

// A 640 × 360 window (on SDL's dummy video driver, which needs no display, while `driver` is set).
std::unique_ptr<SdlWindow> OpenSmallWindow(SdlBackend& backend, WindowOptions options = {}) {
    // Only the size is overwritten; other options such as a frame limit pass through from the
    // caller.
    options.width = 640;
    options.height = 360;
    auto window = SdlWindow::Open(options, backend.Fonts());
    // A failure is reported here but does not end the test, so callers check for null before using
    // the window.
    EXPECT_TRUE(window) << window.error();
    return window ? std::move(*window) : nullptr;
}

}  // namespace

TEST(SdlWindowTest, InputMethodCompositionsAndCommittedTextReachTheClientInOrder) {
    // Declared first, so it is destroyed last and the variable holds until window and backend are
    // gone.
    ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
    SdlBackend backend;
    auto window = OpenSmallWindow(backend);
    ASSERT_NE(window, nullptr);
    TypingClient client;
    SDL_StartTextInput();

    PushEditing("fang");
    SDL_Event longer{};  // a composition too long for the short event arrives whole in the extended one
    longer.type = SDL_TEXTEDITING_EXT;
    // The extended event carries a pointer, not a buffer. The text comes from SDL's allocator
    // because whoever receives the event releases it with SDL_free.
    longer.editExt.text = SDL_strdup("fang ruo xi fang ruo xi fang ruo xi");
    SDL_PushEvent(&longer);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "方若溪", sizeof typed.text.text);
    SDL_PushEvent(&typed);
    // An empty composition tells the client that nothing is being composed any more; it arrives as
    // "composing " with nothing after it.
    PushEditing("");
    window->Run(client);

    EXPECT_EQ(client.received,
              (std::vector<std::string>{"composing fang", "composing fang ruo xi fang ruo xi fang ruo xi",
                                        "text 方若溪", "composing "}));
}

TEST(SdlWindowTest, RunsFramesUntilTheClientQuitsOrTheFrameLimit) {
    ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
    SdlBackend backend;
    auto window = OpenSmallWindow(backend);
    ASSERT_NE(window, nullptr);

    CountingClient client(5);
    EXPECT_EQ(window->Run(client), 5);
    EXPECT_EQ(client.built, 5);
    // The steps follow the real clock, so only their bounds can be checked, not exact values.
    for (double step : client.steps) {
        EXPECT_GE(step, 0);
        EXPECT_LE(step, FramePacer::MaxStepSeconds);
    }

    WindowOptions limit;
    limit.frameLimit = 3;
    auto limited = OpenSmallWindow(backend, limit);
    ASSERT_NE(limited, nullptr);
    // Far more frames than the limit, so it is the limit of 3 that ends the run and not the
    // client.
    CountingClient endless(1000);
    EXPECT_EQ(limited->Run(endless), 3);
    // On a still screen too: the limited run draws its frames instead of sleeping until input comes.
    CountingClient still(1000);
    still.animating = false;
    // The second run on the same window gives 3 again, so the limit counts per run and not over
    // the window's life.
    EXPECT_EQ(limited->Run(still), 3);
}

TEST(SdlWindowTest, ADriverThatShowsNothingCountsAsNoDisplayUnlessAskedFor) {
    if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) {
        GTEST_SKIP() << "a display is there";
    }
    // Null removes the variable, so no driver is asked for by name and a dummy one may not be
    // taken as a display.
    ScopedEnvironment driver("SDL_VIDEODRIVER", nullptr);
    SdlBackend backend;
    auto window = SdlWindow::Open(WindowOptions{}, backend.Fonts());
    EXPECT_FALSE(window);
    EXPECT_FALSE(window.error().empty());
}

// A still frame, over and over while something animates: drawn and shown once.
class StillClient : public CountingClient {
public:
    StillClient() : CountingClient(6) {}
    // The text is constant, so each draw list equals the last, while the list is still built every
    // frame.
    void BuildFrame(DrawList& list) override {
        list.Clear();
        list.items.push_back(TestSupport::TextItem("雨停之前", {100, 500}, 60, Color{}));
        ++built;
    }
};

TEST(SdlWindowTest, AFrameLikeTheLastIsNotDrawnAgain) {
    ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
    SdlBackend backend;
    auto window = OpenSmallWindow(backend);
    ASSERT_NE(window, nullptr);
    StillClient still;
    EXPECT_EQ(window->Run(still), 6);
    // Six frames were run but only the first was presented.
    EXPECT_EQ(window->PresentedFrames(), 1);
    CountingClient changing(4);
    window->Run(changing);
    // The count carries on over runs of one window. All four numbered frames differ from their
    // predecessor, the first of them from the still text, which gives 5.
    EXPECT_EQ(window->PresentedFrames(), 1 + 4);
}

TEST(SdlWindowTest, RendererChoiceFallsBackToSoftware) {
    using First = RendererChoice::First;
    // A driver asked for by name outweighs the gpu flag: "opengl" without a GPU still starts
    // accelerated, and "software" with one does not. The flag decides only when the name is empty.
    struct Case {
        const char* requested;
        bool gpu;
        First first;
    } const cases[] = {
        {"", true, First::Accelerated},        {"", false, First::Software},
        {"software", true, First::Software},   {"SOFTWARE", true, First::Software},
        {"opengl", false, First::Accelerated},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RendererChoice::Initial(c.requested, c.gpu), c.first) << c.requested;
    // A rasteriser in software is refused unless asked for by name.
    EXPECT_TRUE(RendererChoice::KeepAccelerated("", false));
    // The second argument says that the accelerated renderer turned out to be a software
    // rasteriser.
    EXPECT_FALSE(RendererChoice::KeepAccelerated("", true));
    EXPECT_TRUE(RendererChoice::KeepAccelerated("opengl", true));

    // SDL's dummy display has no accelerated renderer: asking for one still opens a window, in software.
    ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
    // Both variables are set before the backend and window exist, so the request is in place when
    // the renderer is chosen.
    ScopedEnvironment requested("SDL_RENDER_DRIVER", "opengl");
    SdlBackend backend;
    auto window = OpenSmallWindow(backend);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->RendererName(), "software");
}
