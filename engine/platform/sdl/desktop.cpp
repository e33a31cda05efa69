#include "engine/platform/sdl/desktop.hpp"

#include "engine/engine.hpp"
#include "engine/platform/sdl/sdl_accelerometer.hpp"
#include "engine/platform/sdl/sdl_audio.hpp"
#include "engine/render/gl/gl_renderer.hpp"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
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

// GLES 2 through EGL first (GLX refuses GLES contexts under Xvfb and on some
// drivers), then desktop GL 2.1, which runs the same shaders.
bool openWindow(GlWindow& out) {
    struct Attempt {
        bool es;
        const char* forceEgl;
        const char* api;
    };
    const Attempt attempts[] = {{true, "1", "OpenGL ES 2 through EGL"},
                                {false, "0", "desktop OpenGL 2.1"}};
    int width = 0, height = 0;
    defaultWindowSize(width, height);
    std::string failures;
    for (const Attempt& attempt : attempts) {
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, attempt.forceEgl);
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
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
            out.renderer = std::make_unique<gl::GlRenderer>();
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

// Only one finger plays at a time: the mouse, or the first finger down.
class TouchTracker {
  public:
    TouchTracker(Engine& engine, SDL_Window* window) : engine_(engine), window_(window) {}

    // The presentation the player sees, for mapping window points.
    void setLandscape(bool landscape) { landscape_ = landscape; }

    void handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also send mouse events of their own; the
            // fingers are handled below.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (by_ == By::None) {
                by_ = By::Mouse;
                send(TouchPhase::Began, e.button.x, e.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && by_ == By::Mouse)
                send(TouchPhase::Moved, e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                by_ == By::Mouse) {
                by_ = By::None;
                send(TouchPhase::Ended, e.button.x, e.button.y);
            }
            break;
        case SDL_FINGERDOWN:
            if (by_ == By::None) {
                by_ = By::Finger;
                finger_ = e.tfinger.fingerId;
                sendNormalized(TouchPhase::Began, e.tfinger.x, e.tfinger.y);
            }
            break;
        case SDL_FINGERMOTION:
            if (by_ == By::Finger && e.tfinger.fingerId == finger_)
                sendNormalized(TouchPhase::Moved, e.tfinger.x, e.tfinger.y);
            break;
        case SDL_FINGERUP:
            if (by_ == By::Finger && e.tfinger.fingerId == finger_) {
                by_ = By::None;
                sendNormalized(TouchPhase::Ended, e.tfinger.x, e.tfinger.y);
            }
            break;
        case SDL_WINDOWEVENT:
            // A touch the window no longer sees the end of.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && by_ != By::None) {
                by_ = By::None;
                engine_.touch(TouchPhase::Cancelled, last_);
            }
            break;
        default:
            break;
        }
    }

  private:
    enum class By { None, Mouse, Finger };

    void send(TouchPhase phase, double x, double y) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const Presentation presentation{w, h, landscape_};
        last_ = presentation.windowToContent({x, y});
        engine_.touch(phase, last_);
    }
    // Fingers come as fractions of the window.
    void sendNormalized(TouchPhase phase, double fx, double fy) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        send(phase, fx * w, fy * h);
    }

    Engine& engine_;
    SDL_Window* window_;
    bool landscape_ = false;
    By by_ = By::None;
    SDL_FingerID finger_ = 0;
    Point last_;
};

// The window takes the shape of what it shows, keeping the player's size.
void shapeWindow(SDL_Window* window, bool landscape) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if ((landscape && h > w) || (!landscape && w > h)) SDL_SetWindowSize(window, h, w);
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

    int status = 0;
    {
        GlWindow gl;
        if (!openWindow(gl)) {
            SDL_Quit();
            return 1;
        }
        // Tear-free where the driver allows it; the frame clock below keeps
        // the rate at 30 either way.
        if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);

        SteadyClock clock;
        StdoutConsole console;
        Random random;
        random.seedFromWallClock();
        SdlAudio audio;
        SdlAccelerometer accelerometer;
        Engine engine({clock, console, random, audio, accelerometer, assetDir, {}});
        TouchTracker touches(engine, gl.window);
        const std::shared_ptr<void> game = start(engine);
        engine.scenes().settle(clock.nowMs());

        using Steady = std::chrono::steady_clock;
        const auto period = std::chrono::duration_cast<Steady::duration>(
            std::chrono::duration<double, std::milli>(Engine::frameMs));
        auto deadline = Steady::now();
        auto previous = deadline;
        bool leftHeld = false, rightHeld = false;
        bool running = true;
        bool shownLandscape = engine.landscape();
        touches.setLandscape(shownLandscape);
        shapeWindow(gl.window, shownLandscape);

        while (running) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) running = false;
                if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
                    const bool down = e.type == SDL_KEYDOWN;
                    const SDL_Keycode key = e.key.keysym.sym;
                    if (key == SDLK_LEFT) leftHeld = down;
                    if (key == SDLK_RIGHT) rightHeld = down;
                    if (down && !e.key.repeat && (key == SDLK_ESCAPE || key == SDLK_AC_BACK))
                        engine.back();
                }
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    leftHeld = rightHeld = false;
                touches.handle(e);
                if (engine.quitRequested()) running = false;
            }
            if (!running) break;

            const auto now = Steady::now();
            accelerometer.update(std::chrono::duration<double>(now - previous).count(), leftHeld,
                                 rightHeld);
            previous = now;
            engine.frame();
            if (engine.quitRequested()) break;

            if (engine.landscape() != shownLandscape) {
                shownLandscape = engine.landscape();
                shapeWindow(gl.window, shownLandscape);
                touches.setLandscape(shownLandscape);
            }
            int dw = 0, dh = 0;
            SDL_GL_GetDrawableSize(gl.window, &dw, &dh);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            gl.renderer->draw(engine.stage(), Presentation{dw, dh, shownLandscape});
            SDL_GL_SwapWindow(gl.window);

            // Frames fall due every 1000/30 ms on the steady clock; after a
            // stall (a dragged window, a debugger) the clock starts afresh
            // instead of racing to catch up.
            deadline += period;
            const auto after = Steady::now();
            if (after > deadline + 4 * period) {
                deadline = after;
            } else if (deadline > after) {
                const auto wait =
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - after);
                if (wait.count() > 0) SDL_Delay(static_cast<Uint32>(wait.count()));
            }
        }
        status = 0;
    }
    SDL_Quit();
    return status;
}

} // namespace kv::sdl
