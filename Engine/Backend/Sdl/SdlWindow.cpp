#include "Engine/Backend/Sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "Engine/Backend/Sdl/BrowserPage.h"
#include "Engine/Backend/Sdl/RendererChoice.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Render/ScreenshotWriter.h"

namespace Engine::Sdl {
namespace {

constexpr std::pair<SDL_Keycode, Key> KeyCodes[] = {
    {SDLK_RETURN, Key::Return},
    {SDLK_KP_ENTER, Key::KeypadEnter},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape},  // a phone's back key
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_TAB, Key::Tab},
    {SDLK_SPACE, Key::Space},
    {SDLK_PAGEUP, Key::PageUp},
    {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_F5, Key::F5},
    {SDLK_F9, Key::F9},
    {SDLK_a, Key::A},
    {SDLK_h, Key::H},
    {SDLK_l, Key::L},
    {SDLK_LCTRL, Key::Control},
    {SDLK_RCTRL, Key::Control},
    {SDLK_LSHIFT, Key::Shift},
    {SDLK_RSHIFT, Key::Shift},
    {SDLK_r, Key::R},
    {SDLK_F3, Key::F3},
};

std::optional<Key> KeyOf(SDL_Keycode code) {
    for (const auto& [sdlCode, key] : KeyCodes) {
        if (sdlCode == code) return key;
    }
    return std::nullopt;
}

// Alt and the system key make combinations the window or the desktop own: those keys bind to nothing.
bool IsModifiedCombination(const SDL_Keysym& symbol) {
    return (symbol.mod & (KMOD_ALT | KMOD_GUI)) != 0;
}

// Held keys repeat for editing only; a held Return must not submit again and again.
bool Repeats(Key key) {
    return key == Key::Backspace || key == Key::Delete || key == Key::Left || key == Key::Right;
}

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// With GALGAME_REPORT_FIRST_FRAME set, the wall-clock time of the first presented frame goes to standard
// error, so a script can measure start-up from outside the process.
void ReportFirstFrame(const std::string& renderer) {
    if (SDL_getenv("GALGAME_REPORT_FIRST_FRAME") == nullptr) return;
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(stderr, "first frame presented at %lld ns by the %s renderer\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since).count()),
                 renderer.c_str());
}

std::string ScreenshotStem() {
    const std::time_t now = std::time(nullptr);
    // The window runs on one thread, so the shared buffer of std::localtime is safe to use here.
    const std::tm* local = std::localtime(&now);
    char name[64];
    std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S", local);
    return name;
}

#if defined(__linux__) && !defined(__ANDROID__)
// Without a GPU device the system's OpenGL is a software rasteriser, slower to start and far dearer per
// frame than SDL's own software renderer.
bool HasGpuDevice() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD") ||
            entry.path().filename().string().starts_with("card")) {
            return true;
        }
    }
    return std::filesystem::exists("/dev/nvidia0", error);
}
#else
bool HasGpuDevice() {
    return true;
}
#endif

// True when an OpenGL renderer runs on a software rasteriser (a machine or virtual machine without 3D).
bool IsSoftwareOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
    const std::string name = info.name;
    if (name != "opengl" && name != "opengles2") return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GlRenderer = 0x1F01;
    const char* glRenderer =
        getString != nullptr ? reinterpret_cast<const char*>(getString(GlRenderer)) : nullptr;
    if (glRenderer == nullptr) return false;
    const std::string text = glRenderer;
    return text.find("llvmpipe") != std::string::npos || text.find("softpipe") != std::string::npos ||
           text.find("Software Rasterizer") != std::string::npos ||
           text.find("SwiftShader") != std::string::npos;
}

SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
    // The software renderer shows its pixels through the window surface; by default SDL would bring up
    // OpenGL just to put that surface on screen. A setting from the environment still wins.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// See RendererChoice: an accelerated renderer with vertical sync where there is real graphics hardware,
// SDL's software renderer otherwise, and whenever the accelerated one cannot be made.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
    const char* variable = SDL_getenv("SDL_RENDER_DRIVER");
    const std::string_view requested = variable != nullptr ? variable : "";
    if (RendererChoice::Initial(requested, HasGpuDevice()) == RendererChoice::First::Software) {
        if (SDL_Renderer* renderer = CreateSoftwareRenderer(window)) return renderer;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer != nullptr && !RendererChoice::KeepAccelerated(requested, IsSoftwareOpenGl(renderer))) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    return renderer != nullptr ? renderer : CreateSoftwareRenderer(window);
}

}  // namespace

Result<std::unique_ptr<SdlWindow>> SdlWindow::Open(const WindowOptions& options, FontLibrary& fonts) {
    SdlLibraries libraries;
    // Touches are handled as touches, and the mouse makes no touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Compositions longer than a short event's buffer (a long pinyin run) arrive whole.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const bool explicitDriver = requested != nullptr && *requested != '\0';
#if defined(__linux__) && !defined(__ANDROID__)
    // With neither X11 nor Wayland about, only the console's display can serve; trying the others
    // would only print their complaints.
    if (!explicitDriver && SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "KMSDRM");
    }
#endif
#ifdef __EMSCRIPTEN__
    // Keys go to SDL only while the canvas has focus: the page's text field takes the typing for fields.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Failure(SDL_GetError());
    // SDL falls back on drivers that show nothing; only an explicit request (tests, measurements) gets them.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!explicitDriver && (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Failure("no display, only SDL's \"" + driver + "\" video driver");
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(options.width, 160), std::max(options.height, 90), flags);
    if (window == nullptr) {
        Failure failure(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return failure;
    }
    SDL_SetWindowMinimumSize(window, 320, 180);
    SDL_Renderer* renderer = CreateRenderer(window);
    if (renderer == nullptr) {
        Failure failure(SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return failure;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(options, fonts, window, renderer));
}

SdlWindow::SdlWindow(const WindowOptions& options, FontLibrary& fonts, SDL_Window* window,
                     SDL_Renderer* renderer)
    : options(options), fonts(fonts), window(window), renderer(renderer) {
    presenter = std::make_unique<WindowPresenter>(window, renderer, fonts);
    presenter->SetPictureBudget(std::int64_t{options.pictureBudgetMiB} << 20);
    // Desktop SDL starts with text input on; it opens only while a text field has focus.
    SDL_StopTextInput();
    if (!options.iconFile.empty()) SetIcon(options.iconFile);
    arrowCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    handCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
}

void SdlWindow::SetIcon(const std::filesystem::path& file) {
    SDL_Surface* icon = IMG_Load(file.string().c_str());
    if (icon == nullptr) {
        Log::Warning("Window icon " + file.string() + " does not read: " + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

void SdlWindow::SyncCursor(const WindowClient& client) {
    const bool hand = client.PointerOverClickable();
    if (hand == handShown) return;
    handShown = hand;
    if (SDL_Cursor* cursor = hand ? handCursor : arrowCursor) SDL_SetCursor(cursor);
}

SdlWindow::~SdlWindow() {
    if (handCursor != nullptr) SDL_FreeCursor(handCursor);
    if (arrowCursor != nullptr) SDL_FreeCursor(arrowCursor);
    presenter.reset();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlWindow::RendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr ? info.name : "";
}

int SdlWindow::Run(WindowClient& client) {
    loop = FrameLoop{};
    loop.lastFrame = Seconds();
#ifdef __EMSCRIPTEN__
    RunInBrowser(client);
    return 0;
#endif
    while (!client.ShouldQuit()) {
        bool woken = false;
        // Nothing moves: sleep in the event queue until something happens. A run with a frame limit draws
        // its frames regardless, so it ends.
        if (options.frameLimit == 0 && loop.pacer.ShouldWaitForInput()) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, 1000) == 0) continue;
            Handle(event, client);
            woken = true;
            loop.waited = true;
            loop.pacer.Woken();
        }
        if (!StepAndDraw(client, woken)) break;
        // Routines run but none is due for a while (a slow typewriter between letters): sleep through the
        // frames in which nothing can change, waking early when input arrives (left in the queue).
        if (const double idle = IdleSeconds(client); idle > 0) {
            const double before = Seconds();
            SDL_WaitEventTimeout(nullptr, static_cast<int>(idle * 1000));
            loop.slept = Seconds() - before;
            continue;
        }
        // Presenting waits for vertical sync where the display has it; otherwise keep a steady 60.
        const double sleep = FramePacer::SleepSeconds(Seconds() - loop.frameStart);
        if (sleep >= 0.001) SDL_Delay(static_cast<Uint32>(sleep * 1000));
    }
    return loop.frames;
}

bool SdlWindow::StepAndDraw(WindowClient& client, bool hadInput) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) hadInput |= Handle(event, client);
    if (client.ShouldQuit()) return false;

    loop.frameStart = Seconds();
    client.Step(FramePacer::StepSeconds(loop.frameStart - loop.lastFrame, loop.waited, loop.slept));
    loop.lastFrame = loop.frameStart;
    loop.waited = false;
    loop.slept = 0;
    SyncTextInput(client);
    SyncCursor(client);
    ApplyFullscreenRequest();
    DrawFrame(client);
    if (++loop.frames == 1) ReportFirstFrame(RendererName());
    if (options.frameLimit > 0 && loop.frames >= options.frameLimit) return false;
    loop.pacer.FrameDrawn(hadInput, client.IsAnimating());
    return true;
}

double SdlWindow::IdleSeconds(const WindowClient& client) const {
    return options.frameLimit == 0 && client.IsAnimating()
               ? FramePacer::DeadlineSleepSeconds(client.SecondsUntilNextChange())
               : 0;
}

#ifdef __EMSCRIPTEN__
namespace {

// Any event SDL takes from the page wakes a resting frame loop. A hidden tab gets no more frames and may be
// closed next, so the game hears of it at once, not at the next frame.
int WakeOnEvent(void*, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_HIDDEN)
        Application::EnteringBackground().Invoke();
    BrowserPage::WakeFrames();
    return 0;
}

}  // namespace

// The browser calls back once per display frame. With nothing to do (no input, nothing moving) the loop
// rests until input arrives or, while a routine waits for a deadline, until that deadline, so a resting page
// costs next to nothing.
void SdlWindow::RunInBrowser(WindowClient& client) {
    SDL_AddEventWatch(WakeOnEvent, nullptr);
    BrowserPage::SetTextSink(&client, [this] {
        loop.pageInput = true;
        BrowserPage::WakeFrames();
    });
    BrowserPage::RunFrames([this, &client] {
        const double now = Seconds();
        if (loop.pacer.ShouldWaitForInput()) {
            loop.waited = true;
            loop.pacer.Woken();
        }
        if (loop.restingFrom > 0) loop.slept = now - loop.restingFrom;
        loop.restingFrom = 0;
        const bool hadInput = std::exchange(loop.pageInput, false);
        if (!StepAndDraw(client, hadInput)) {
            SDL_DelEventWatch(WakeOnEvent, nullptr);
            BrowserPage::SetTextSink(nullptr, {});
            BrowserPage::StopFrames();
            return;
        }
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
        if (loop.pacer.ShouldWaitForInput()) {
            BrowserPage::RestFrames(-1);
        } else if (const double idle = IdleSeconds(client); idle > 0) {
            loop.restingFrom = Seconds();
            BrowserPage::RestFrames(idle);
        }
    });
}
#endif

void SdlWindow::DrawFrame(WindowClient& client) {
    client.BuildFrame(frame);
    if (presenter->Present(frame)) ++presentedFrames;
}

bool SdlWindow::Handle(const SDL_Event& event, WindowClient& client) {
    switch (event.type) {
        case SDL_QUIT:
            client.CloseRequested();
            return true;
        case SDL_KEYDOWN:
            return HandleKey(event, client);
        case SDL_KEYUP:
            if (auto key = KeyOf(event.key.keysym.sym)) client.KeyUp(*key);
            return true;
        case SDL_MOUSEWHEEL:
            return HandleWheel(event, client);
        case SDL_TEXTINPUT:
            client.TextInput(event.text.text);
            return true;
        case SDL_TEXTEDITING:
            client.TextComposition(event.edit.text);
            return true;
        case SDL_TEXTEDITING_EXT:
            client.TextComposition(event.editExt.text != nullptr ? event.editExt.text : "");
            // The extended event's text belongs to whoever receives it.
            SDL_free(event.editExt.text);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;
            if (event.button.button != SDL_BUTTON_LEFT) return HandleOtherButton(event, client);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                client.PointerDown(WindowPointToCanvas(static_cast<float>(event.button.x),
                                                       static_cast<float>(event.button.y)));
            } else {
                client.PointerUp(WindowPointToCanvas(static_cast<float>(event.button.x),
                                                     static_cast<float>(event.button.y)));
            }
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            client.PointerMove(
                WindowPointToCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return true;
        case SDL_FINGERDOWN:
            // The first finger down is the pointer; others are ignored until it lifts.
            if (fingerDown) return false;
            fingerDown = true;
            activeFinger = static_cast<long long>(event.tfinger.fingerId);
            client.PointerDown(TouchPointToCanvas(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            if (!fingerDown || static_cast<long long>(event.tfinger.fingerId) != activeFinger) return false;
            client.PointerMove(TouchPointToCanvas(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_FINGERUP:
            if (!fingerDown || static_cast<long long>(event.tfinger.fingerId) != activeFinger) return false;
            fingerDown = false;
            client.PointerUp(TouchPointToCanvas(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_RENDER_DEVICE_RESET:
            presenter->DeviceReset();
            return true;
        case SDL_RENDER_TARGETS_RESET:
            presenter->Invalidate();
            return true;
        case SDL_WINDOWEVENT:
            presenter->Invalidate();
            return true;  // shown, exposed, resized: draw again, whole
        default:
            return false;
    }
}

bool SdlWindow::HandleKey(const SDL_Event& event, WindowClient& client) {
    const SDL_Keycode code = event.key.keysym.sym;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    if (!event.key.repeat && (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER)))) {
        ToggleFullscreen();
        return true;
    }
    if (!event.key.repeat && code == SDLK_F12) {
        WriteScreenshot();
        return true;
    }
    const std::optional<Key> key = KeyOf(code);
    if (!key || (event.key.repeat && !Repeats(*key))) return false;
    if (IsModifiedCombination(event.key.keysym)) return false;
    client.KeyDown(*key);
    return true;
}

bool SdlWindow::HandleWheel(const SDL_Event& event, WindowClient& client) {
    if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
    const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    client.Wheel(flip * static_cast<float>(event.wheel.y));
    return true;
}

// Right and middle clicks count on release, like a left click.
bool SdlWindow::HandleOtherButton(const SDL_Event& event, WindowClient& client) {
    if (event.type != SDL_MOUSEBUTTONUP) return false;
    const Vector2 point =
        WindowPointToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    if (event.button.button == SDL_BUTTON_RIGHT) client.SecondaryClick(PointerButton::Right, point);
    if (event.button.button == SDL_BUTTON_MIDDLE) client.SecondaryClick(PointerButton::Middle, point);
    return true;
}

Vector2 SdlWindow::WindowPointToCanvas(float x, float y) const {
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    if (SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0) {
        outputWidth = windowWidth;
        outputHeight = windowHeight;
    }
    // Window points and output pixels differ on high-density displays.
    const float scaleX =
        windowWidth > 0 ? static_cast<float>(outputWidth) / static_cast<float>(windowWidth) : 1;
    const float scaleY =
        windowHeight > 0 ? static_cast<float>(outputHeight) / static_cast<float>(windowHeight) : 1;
    return CanvasViewport::Fit(outputWidth, outputHeight).ToCanvas({x * scaleX, y * scaleY});
}

Vector2 SdlWindow::TouchPointToCanvas(float x, float y) const {
    int outputWidth = 0, outputHeight = 0;
    if (SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0) {
        SDL_GetWindowSize(window, &outputWidth, &outputHeight);
    }
    return CanvasViewport::Fit(outputWidth, outputHeight)
        .ToCanvas({x * static_cast<float>(outputWidth), y * static_cast<float>(outputHeight)});
}

CanvasViewport::PixelRect SdlWindow::CanvasRectToWindow(const Rect& canvasRect) const {
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    if (SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0 || outputWidth <= 0 ||
        outputHeight <= 0) {
        outputWidth = windowWidth;
        outputHeight = windowHeight;
    }
    CanvasViewport::PixelRect pixels = CanvasViewport::Fit(outputWidth, outputHeight).ToPixelRect(canvasRect);
    const float toWindowX =
        outputWidth > 0 ? static_cast<float>(windowWidth) / static_cast<float>(outputWidth) : 1;
    const float toWindowY =
        outputHeight > 0 ? static_cast<float>(windowHeight) / static_cast<float>(outputHeight) : 1;
    return {static_cast<int>(static_cast<float>(pixels.x) * toWindowX),
            static_cast<int>(static_cast<float>(pixels.y) * toWindowY),
            static_cast<int>(static_cast<float>(pixels.width) * toWindowX),
            static_cast<int>(static_cast<float>(pixels.height) * toWindowY)};
}

void SdlWindow::ToggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    presenter->Invalidate();
    if (SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warning(Format("Could not switch fullscreen: {0}", SDL_GetError()));
    }
}

void SdlWindow::ApplyFullscreenRequest() {
    const std::optional<bool> wanted = Application::TakeFullscreenRequest();
    if (!wanted) return;
    const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (fullscreen != *wanted) ToggleFullscreen();
}

void SdlWindow::WriteScreenshot() {
    if (!screenshots) {
        screenshots =
            std::make_unique<OffscreenRenderer>(fonts, static_cast<int>(CanvasViewport::ReferenceWidth),
                                                static_cast<int>(CanvasViewport::ReferenceHeight));
    }
    std::error_code ignored;
    std::filesystem::create_directories(options.screenshotFolder, ignored);
    const std::filesystem::path file =
        ScreenshotWriter::UnusedPngName(options.screenshotFolder, ScreenshotStem());
    screenshots->Render(frame);
    if (auto saved = screenshots->SavePng(file); !saved) {
        Log::Error(saved.error());
    } else {
        Log::Info(Format("Screenshot written to {0}.", file.string()));
    }
}

void SdlWindow::SyncTextInput(const WindowClient& client) {
    const bool wanted = client.WantsTextInput();
    if (wanted == textInputActive) return;
    textInputActive = wanted;
    const std::optional<Rect> area = wanted ? client.TextInputArea() : std::nullopt;
    const CanvasViewport::PixelRect placed = area ? CanvasRectToWindow(*area) : CanvasViewport::PixelRect{};
#ifdef __EMSCRIPTEN__
    // The page's own text field takes the typing, so the browser's input method composes into it.
    BrowserPage::SetTextInput(wanted, placed);
#else
    if (wanted) {
        if (area) {
            SDL_Rect rect{placed.x, placed.y, placed.width, placed.height};
            SDL_SetTextInputRect(&rect);
        }
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
#endif
}

}  // namespace Engine::Sdl
