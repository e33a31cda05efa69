#include "engine/platform/sdl/desktop.hpp"

#include "engine/host.hpp"
#include "engine/platform/sdl/save_folder.hpp"
#include "engine/platform/sdl/sdl_accelerometer.hpp"
#include "engine/platform/sdl/sdl_audio.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/storage/file/file_store.hpp"
#include "engine/storage/saves.hpp"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace kv::sdl {

namespace {

struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<gl::GlRenderer> renderer;

    GlWindow() = default;
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
    ~GlWindow() { close(); }
    void close() {
        renderer.reset();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        context = nullptr;
        window = nullptr;
    }
};

// 640 x 960, or smaller in the same proportions where the screen is smaller.
void defaultWindowSize(int& width, int& height) {
    width = 640;
    height = 960;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    const double fit = std::min({1.0, usable.w * 0.95 / width, usable.h * 0.95 / height});
    width = static_cast<int>(width * fit);
    height = static_cast<int>(height * fit);
}

// Under X11, desktop GL 2.1 through GLX first: with Mesa an empty frame
// there costs about half what GLES 2 through EGL costs. GLX refuses GLES
// contexts under Xvfb and on some drivers, so elsewhere (Wayland, the
// console) GLES 2 through EGL comes first; either way the other is the
// fallback, and both run the same shaders.
bool openWindow(GlWindow& out) {
    struct Attempt {
        bool es;
        const char* forceEgl;
        const char* api;
    };
    constexpr Attempt gles{true, "1", "OpenGL ES 2 through EGL"};
    constexpr Attempt desktopGl{false, "0", "desktop OpenGL 2.1"};
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool x11 = driver && std::strcmp(driver, "x11") == 0;
    const Attempt attempts[] = {x11 ? desktopGl : gles, x11 ? gles : desktopGl};
    int width = 0, height = 0;
    defaultWindowSize(width, height);
    std::string failures;
    for (const Attempt& attempt : attempts) {
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, attempt.forceEgl);
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // Nothing is drawn with depth, so no depth buffer, as the web build
        // asks: a software driver would keep one beside the window and do
        // more for every triangle.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        if (attempt.es) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        } else {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        }
        out.window = SDL_CreateWindow(
            "KORVELLA", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (out.window) out.context = SDL_GL_CreateContext(out.window);
        if (out.context) {
            SDL_GL_MakeCurrent(out.window, out.context);
            out.renderer =
                std::make_unique<gl::GlRenderer>(Log{}, DrawOptions{}, SDL_GL_GetProcAddress);
            if (out.renderer->ready()) {
                std::fprintf(stderr, "korvella: drawing with %s (%s)\n", attempt.api,
                             reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
                return true;
            }
            failures += std::string("; ") + attempt.api + ": " + out.renderer->error();
        } else {
            failures += std::string("; ") + attempt.api + ": " + SDL_GetError();
        }
        out.close();
    }
    std::fprintf(stderr, "korvella: no usable GL context%s\n", failures.c_str());
    return false;
}

// Mouse and fingers as the host's fingers, at content points; the host
// keeps to the one that plays.
class TouchTracker {
  public:
    TouchTracker(Host& host, SDL_Window* window) : host_(host), window_(window) {}

    // The presentation the player sees, for mapping window points.
    void setLandscape(bool landscape) { landscape_ = landscape; }

    void handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch screens also send mouse events of their own; the
            // fingers are handled below.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            send(Host::mouse, e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                 e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                send(Host::mouse, TouchPhase::Moved, e.motion.x, e.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchPhase phase = e.type == SDL_FINGERDOWN     ? TouchPhase::Began
                                     : e.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                                                  : TouchPhase::Ended;
            // Fingers come as fractions of the window.
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            send(e.tfinger.fingerId, phase, e.tfinger.x * w, e.tfinger.y * h);
            break;
        }
        case SDL_WINDOWEVENT:
            // A touch the window no longer sees the end of.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) host_.cancelTouch();
            break;
        default:
            break;
        }
    }

  private:
    void send(std::int64_t finger, TouchPhase phase, double x, double y) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const Presentation presentation{w, h, landscape_};
        host_.touch(finger, phase, presentation.windowToContent({x, y}));
    }

    Host& host_;
    SDL_Window* window_;
    bool landscape_ = false;
};

// Typing, while the game asks for text: the keys edit a line that the game
// sees grow, Return confirms it, Escape gives the old text back.
class Typing {
  public:
    explicit Typing(Host& host) : host_(host) {
        SDL_StopTextInput();
        host_.setTextInput([this](const std::optional<std::string>& text) {
            active_ = text.has_value();
            if (text) {
                before_ = line_ = *text;
                SDL_StartTextInput();
            } else {
                SDL_StopTextInput();
            }
        });
    }
    bool active() const { return active_; }

    // True for the events it takes, which then mean nothing else.
    bool handle(const SDL_Event& e) {
        if (!active_) return false;
        if (e.type == SDL_TEXTINPUT) {
            line_ += e.text.text;
            host_.editText(line_);
            return true;
        }
        if (e.type != SDL_KEYDOWN) return false;
        switch (e.key.keysym.sym) {
        case SDLK_BACKSPACE:
            // One character, not one byte, of UTF-8.
            while (!line_.empty() && (static_cast<unsigned char>(line_.back()) & 0xC0) == 0x80)
                line_.pop_back();
            if (!line_.empty()) line_.pop_back();
            host_.editText(line_);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            host_.typeText(line_);
            break;
        case SDLK_ESCAPE:
            host_.typeText(before_);
            break;
        default:
            break;
        }
        return true;
    }

  private:
    Host& host_;
    bool active_ = false;
    std::string before_;
    std::string line_;
};

// The window takes the shape of what it shows, keeping the player's size.
void shapeWindow(SDL_Window* window, bool landscape) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if ((landscape && h > w) || (!landscape && w > h)) SDL_SetWindowSize(window, h, w);
}

// The game in its window: the turns of the loop, each the events that have
// come, then the frames that have fallen due, drawn, then sleep.
class Desktop {
  public:
    Desktop(GlWindow& gl, const GameStart& start, const std::string& assetDir);

    // Hands on every event waiting; false once the window is closed or the
    // game asks to quit.
    bool pollEvents();
    // Runs the frames due and draws the last of them; false once the game
    // asks to quit.
    bool frame();
    // Asleep until the next frame falls due, woken early by nothing: events
    // wait for the next turn, a frame at most.
    void sleep();

  private:
    void handle(const SDL_Event& e);
    void draw();

    GlWindow& gl_;
    SteadyClock clock_;
    StdoutConsole console_;
    Random random_;
    SdlAudio audio_{SdlAudio::Opening::Later};
    SdlAccelerometer accelerometer_;
    // Written by a thread of its own; it outlives the game, and at the end
    // waits for the last save to be on disk.
    Saves saves_;
    Host host_;
    TouchTracker touches_;
    Typing typing_;
    double previousMs_ = 0;
    bool leftHeld_ = false;
    bool rightHeld_ = false;
    bool running_ = true;
    bool shownLandscape_ = false;
    bool drawn_ = false;
};

Desktop::Desktop(GlWindow& gl, const GameStart& start, const std::string& assetDir)
    : gl_(gl),
      saves_(std::make_unique<FileSaveBackend>(saveFolder(), FileSaveBackend::Mode::Worker)),
      // After a stall (a dragged window, a debugger) the game goes on from
      // the present instead of racing through the frames it missed.
      host_({console_, random_, audio_, accelerometer_, assetDir, {}, {}, &saves_},
            {.catchUpLimitMs = 4 * Engine::frameMs}),
      touches_(host_, gl.window), typing_(host_) {
    random_.seedFromWallClock();
    host_.engine().onFrame([this] { saves_.pump(); });
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(gl_.window, &drawableWidth, &drawableHeight);
    host_.engine().images().setDevicePixelsPerUnit(
        Presentation{drawableWidth, drawableHeight, false}.devicePixelsPerUnit());
    host_.start(start);
    previousMs_ = clock_.nowMs();
    shownLandscape_ = host_.landscape();
    touches_.setLandscape(shownLandscape_);
    shapeWindow(gl_.window, shownLandscape_);
}

bool Desktop::pollEvents() {
    SDL_Event e;
    while (running_ && SDL_PollEvent(&e)) {
        // What fell due before the event runs before it.
        host_.advanceTo(clock_.nowMs());
        handle(e);
        if (host_.quitRequested()) running_ = false;
    }
    return running_;
}

void Desktop::handle(const SDL_Event& e) {
    if (e.type == SDL_QUIT) running_ = false;
    if (typing_.handle(e)) return;
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
        const bool down = e.type == SDL_KEYDOWN;
        const SDL_Keycode key = e.key.keysym.sym;
        if (key == SDLK_LEFT) leftHeld_ = down;
        if (key == SDLK_RIGHT) rightHeld_ = down;
        if (down && !e.key.repeat && (key == SDLK_ESCAPE || key == SDLK_AC_BACK)) host_.back();
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        leftHeld_ = rightHeld_ = false;
    // What the window showed may be gone: the next frame draws.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
        gl_.renderer->forgetSubmitted();
    touches_.handle(e);
}

bool Desktop::frame() {
    const double now = clock_.nowMs();
    accelerometer_.update((now - previousMs_) / 1000, leftHeld_, rightHeld_);
    previousMs_ = now;
    const int ran = host_.advanceTo(now);
    if (host_.quitRequested()) return false;
    if (ran > 0 || !drawn_) draw();
    return true;
}

void Desktop::draw() {
    drawn_ = true;
    if (host_.landscape() != shownLandscape_) {
        shownLandscape_ = host_.landscape();
        shapeWindow(gl_.window, shownLandscape_);
        touches_.setLandscape(shownLandscape_);
    }
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(gl_.window, &dw, &dh);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const Presentation shown{dw, dh, shownLandscape_};
    host_.setScreen(shown);
    // A frame that changes nothing on screen is neither drawn nor presented.
    if (!gl_.renderer->drawIfChanged(host_.stage(), shown)) return;
    SDL_GL_SwapWindow(gl_.window);
    // The first frame is on screen: now the slow part of the start.
    audio_.open();
}

void Desktop::sleep() {
    const double wait = host_.nextFrameMs() - clock_.nowMs();
    if (wait >= 1) SDL_Delay(static_cast<Uint32>(wait));
}

} // namespace

int run(const GameStart& start, const std::string& assetDir) {
    // Fingers are read as fingers; no mouse events are made up from them
    // and no finger events from the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr,
                     "korvella: cannot open a window (%s); 'make web' builds the game for a "
                     "phone's browser instead\n",
                     SDL_GetError());
        return 1;
    }
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0)
        std::fprintf(stderr, "no sensors (%s); the arrow keys tilt the device\n", SDL_GetError());
    {
        GlWindow gl;
        if (!openWindow(gl)) {
            SDL_Quit();
            return 1;
        }
        // Tear-free where the driver allows it; the frame clock keeps the
        // rate at 30 either way.
        if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
        Desktop desktop(gl, start, assetDir);
        while (desktop.pollEvents() && desktop.frame())
            desktop.sleep();
    }
    SDL_Quit();
    return 0;
}

} // namespace kv::sdl
