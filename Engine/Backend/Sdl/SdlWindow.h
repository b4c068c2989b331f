#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Backend/Sdl/DrawListRenderer.h"
#include "Engine/Backend/Sdl/FontLibrary.h"
#include "Engine/Backend/Sdl/FramePacer.h"
#include "Engine/Backend/Sdl/OffscreenRenderer.h"
#include "Engine/Backend/Sdl/SdlLibraries.h"
#include "Engine/Backend/Sdl/WindowClient.h"
#include "Engine/Backend/Sdl/WindowPresenter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Cursor;
union SDL_Event;

namespace Engine::Sdl {

struct WindowOptions {
    std::string title = "Galgame";
    // A picture file for the window's icon (empty: the system's default).
    std::filesystem::path iconFile;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Quit after this many drawn frames (0: run until closed). For measurements.
    int frameLimit = 0;
    // The most the renderer keeps of decoded pictures not on screen, in MiB (see TextureCache).
    int pictureBudgetMiB = 256;
    // Where F12 writes screenshots.
    std::filesystem::path screenshotFolder = ".";
};

// A resizable window showing the canvas letterboxed, drawn by an accelerated renderer where there is one
// and by SDL's software renderer otherwise; each frame costs what changed in it (see WindowPresenter). Mouse
// and touch become pointer events in canvas units; keys and text input go to the client; F11 and Alt+Enter
// toggle fullscreen; F12 writes a screenshot PNG.
class SdlWindow {
public:
    // Fails with the reason when there is no display or the window cannot be made.
    static Result<std::unique_ptr<SdlWindow>> Open(const WindowOptions& options, FontLibrary& fonts);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Runs frames until the client wants to quit (or the frame limit). Returns the number of frames drawn.
    // In the browser it returns at once and the page calls the frames (BrowserPage::CallsFrames()).
    int Run(WindowClient& client);

    // The renderer's name ("opengl", "software", …).
    std::string RendererName() const;
    // Frames put on screen so far: frames like the one before are not.
    int PresentedFrames() const { return presentedFrames; }

private:
    SdlWindow(const WindowOptions& options, FontLibrary& fonts, SDL_Window* window, SDL_Renderer* renderer);

    bool Handle(const SDL_Event& event, WindowClient& client);
    bool HandleKey(const SDL_Event& event, WindowClient& client);
    bool HandleWheel(const SDL_Event& event, WindowClient& client);
    bool HandleOtherButton(const SDL_Event& event, WindowClient& client);
    Vector2 WindowPointToCanvas(float x, float y) const;
    Vector2 TouchPointToCanvas(float x, float y) const;
    // A canvas rectangle in window points (top-left origin).
    CanvasViewport::PixelRect CanvasRectToWindow(const Rect& canvasRect) const;
    // Handles queued input, steps the client and draws a frame; false when the loop should end.
    bool StepAndDraw(WindowClient& client, bool hadInput);
    // How long nothing can change after the frame just drawn (0: draw the next frame).
    double IdleSeconds(const WindowClient& client) const;
#ifdef __EMSCRIPTEN__
    void RunInBrowser(WindowClient& client);
#endif
    void DrawFrame(WindowClient& client);
    void ToggleFullscreen();
    void ApplyFullscreenRequest();
    void WriteScreenshot();
    void SyncTextInput(const WindowClient& client);
    void SyncCursor(const WindowClient& client);
    void SetIcon(const std::filesystem::path& file);

    // What the frame loop keeps from one frame to the next.
    struct FrameLoop {
        FramePacer pacer;
        int frames = 0;
        bool waited = false;      // the frame follows a wait for input
        double slept = 0;         // seconds slept on purpose for a routine's deadline before this frame
        double lastFrame = 0;
        double frameStart = 0;
        double wakeAt = 0;        // in the browser: the deadline a resting loop waits for (0: none)
        double sleptFrom = 0;
        bool pageInput = false;   // in the browser: the page's text field delivered input
    };

    SdlLibraries libraries;
    FrameLoop loop;
    WindowOptions options;
    FontLibrary& fonts;
    SDL_Window* window;
    SDL_Renderer* renderer;
    std::unique_ptr<WindowPresenter> presenter;
    std::unique_ptr<OffscreenRenderer> screenshots;
    DrawList frame;
    bool textInputActive = false;
    // The system cursors, made once; the hand is shown over anything the pointer can click.
    SDL_Cursor* arrowCursor = nullptr;
    SDL_Cursor* handCursor = nullptr;
    bool handShown = false;
    long long activeFinger = -1;
    bool fingerDown = false;
    int presentedFrames = 0;
};

}  // namespace Engine::Sdl
