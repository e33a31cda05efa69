// korvella-peer: our side of the side-by-side measurements with a peer
// engine. It opens a real window as the desktop game does, runs one scene
// frame after frame with no sleep and no vsync, and prints what run.sh reads:
//
//   @peer first-frame      as soon as the first frame is on screen
//   @peer set ...          how many pictures it loaded, and how many sharp
//   @peer frame-ms X       the median frame over the timed frames
//   @peer frame-ms-mean X  their mean
//   @peer peak-kb X        the process's peak resident memory
//
// A frame is what the desktop's loop does for one: events, one step of the
// game, drawing the stage, the swap.
//
//   korvella-peer menu ASSET_DIR [TIMED_FRAMES]     the game, on its menu
//   korvella-peer sprites SPRITE.png [TIMED_FRAMES] 10,000 moving sprites
//   korvella-peer blank [TIMED_FRAMES]              no game: the window's floor
//   korvella-peer write-sprite SPRITE.png           the sprites' picture
#include "engine/host.hpp"
#include "engine/platform/sdl/sdl_accelerometer.hpp"
#include "engine/platform/sdl/sdl_audio.hpp"
#include "engine/platform/sim/png_file.hpp"
#include "engine/render/frame_renderer.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "frame/startup.hpp"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int windowWidth = 640;
constexpr int windowHeight = 960;
// Frames drawn before the timing starts: the menu's fade in is over by then,
// and every picture and text has been uploaded.
constexpr int settleFrames = 60;
constexpr int spriteCount = 10000;
constexpr int spriteSize = 32;

// The context the desktop game asks for (engine/platform/sdl/desktop.cpp;
// keep the two alike): double-buffered, no depth buffer; under X11 desktop
// GL 2.1 through GLX first, then GLES 2 through EGL; elsewhere the other way
// round. KORVELLA_PEER_GL=es or desktop
// puts that one first, to see what the choice costs.
struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() { close(); }
    void close() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        context = nullptr;
        window = nullptr;
    }

    bool open(bool desktopFirst) {
        const bool order[] = {!desktopFirst, desktopFirst};
        for (const bool es : order) {
            SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, es ? "1" : "0");
            SDL_GL_ResetAttributes();
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
            if (es) SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 1);
            window = SDL_CreateWindow("KORVELLA", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      windowWidth, windowHeight, SDL_WINDOW_OPENGL);
            if (window) context = SDL_GL_CreateContext(window);
            if (context) {
                SDL_GL_MakeCurrent(window, context);
                return true;
            }
            close();
        }
        return false;
    }
};

// The peak of the resident set so far, as the kernel counts it.
long peakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// A soft-edged disc with a colour ramp; the peer's sprites load the same file.
void writeSprite(const std::string& file) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < spriteSize; ++y)
        for (int x = 0; x < spriteSize; ++x) {
            const int d = (x - 16) * (x - 16) + (y - 16) * (y - 16);
            rgba.insert(rgba.end(),
                        {255, static_cast<std::uint8_t>(8 * x), static_cast<std::uint8_t>(8 * y),
                         static_cast<std::uint8_t>(d < 256 ? 255 : 0)});
        }
    kv::sim::writePng(file, spriteSize, spriteSize, rgba);
}

// 10,000 sprites of one picture drifting across the screen and turning, each
// at its own size and opacity; the peer's scene moves its sprites by the same
// rules.
struct Sprites {
    struct Motion {
        std::shared_ptr<kv::Image> image;
        double dx, dy;
    };
    std::vector<Motion> sprites;

    void step() {
        for (Motion& s : sprites) {
            s.image->x = std::fmod(s.image->x + s.dx + kv::contentWidth, kv::contentWidth);
            s.image->y = std::fmod(s.image->y + s.dy + kv::contentHeight, kv::contentHeight);
            s.image->rotation = std::fmod(s.image->rotation + 2, 360);
        }
    }
};

kv::GameStart spritesScene(const std::string& file) {
    return [file](kv::Engine& engine) -> std::shared_ptr<void> {
        auto scene = std::make_shared<Sprites>();
        kv::Group& layer = engine.topLevel(kv::LayoutSpace::Portrait);
        const kv::ImageRef source = engine.images().get(file);
        for (int i = 0; i < spriteCount; ++i) {
            auto image = std::make_shared<kv::Image>(source, spriteSize, spriteSize);
            image->x = (i * 37) % 320;
            image->y = (i * 53) % 480;
            image->rotation = (i * 7) % 360;
            image->alpha = 0.3 + 0.7 * (i % 10) / 10.0;
            image->xScale = image->yScale = 0.5 + (i % 4) * 0.25;
            layer.insert(image);
            scene->sprites.push_back({image, (i % 6) - 2.5, (i % 4) - 1.5});
        }
        Sprites* moving = scene.get();
        engine.onFrame([moving] { moving->step(); });
        return scene;
    };
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int run(const kv::GameStart& game, const std::string& assetDir, int timedFrames) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "korvella-peer: no window (%s)\n", SDL_GetError());
        return 1;
    }
    SDL_InitSubSystem(SDL_INIT_SENSOR);
    {
        Window window;
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* choice = std::getenv("KORVELLA_PEER_GL");
        const bool desktopFirst = choice && *choice ? std::string(choice) == "desktop"
                                                    : driver && std::string(driver) == "x11";
        if (!window.open(desktopFirst)) {
            std::fprintf(stderr, "korvella-peer: no GL context (%s)\n", SDL_GetError());
            SDL_Quit();
            return 1;
        }
        SDL_GL_SetSwapInterval(0);
        kv::gl::GlRenderer renderer({}, {}, SDL_GL_GetProcAddress);
        if (!renderer.ready()) {
            std::fprintf(stderr, "korvella-peer: %s\n", renderer.error().c_str());
            SDL_Quit();
            return 1;
        }

        kv::StdoutConsole console;
        kv::Random random;
        random.seedFromWallClock();
        // As on the desktop, the sound device opens once the first frame is
        // on screen.
        kv::sdl::SdlAudio audio(kv::sdl::SdlAudio::Opening::Later);
        kv::sdl::SdlAccelerometer accelerometer;
        kv::Host host({console, random, audio, accelerometer, assetDir, {}});
        // The picture set the desktop loads in a window of this size.
        int drawableWidth = 0, drawableHeight = 0;
        SDL_GL_GetDrawableSize(window.window, &drawableWidth, &drawableHeight);
        host.engine().images().setDevicePixelsPerUnit(
            kv::Presentation{drawableWidth, drawableHeight, false}.devicePixelsPerUnit());
        host.start(game);

        using Clock = std::chrono::steady_clock;
        std::vector<double> frameMs;
        frameMs.reserve(static_cast<std::size_t>(timedFrames));
        for (int frame = 0; frame < settleFrames + timedFrames; ++frame) {
            const Clock::time_point begin = Clock::now();
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            // The first frame is the one the game starts on.
            if (frame > 0) host.advanceBy(kv::Engine::frameMs);
            int dw = 0, dh = 0;
            SDL_GL_GetDrawableSize(window.window, &dw, &dh);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            renderer.draw(host.stage(), kv::Presentation{dw, dh, host.landscape()});
            SDL_GL_SwapWindow(window.window);
            const Clock::time_point end = Clock::now();
            if (frame == 0) {
                const auto [pictures, sharp] = host.engine().images().loadedSets();
                std::printf("@peer first-frame\n@peer gl %s (%s)\n"
                            "@peer set %d pictures, %d of them from their sharp copies\n",
                            reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                            reinterpret_cast<const char*>(glGetString(GL_VERSION)), pictures,
                            sharp);
                std::fflush(stdout);
                audio.open();
            }
            if (frame >= settleFrames)
                frameMs.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
        }
        double total = 0;
        for (const double ms : frameMs)
            total += ms;
        std::printf("@peer frame-ms %.4f\n@peer frame-ms-mean %.4f\n@peer draw-calls %d\n",
                    median(frameMs), total / static_cast<double>(frameMs.size()),
                    static_cast<int>(renderer.lastFrame().drawCalls));
        std::printf("@peer peak-kb %ld\n", peakResidentKb());
        std::fflush(stdout);
    }
    SDL_Quit();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "blank") {
        const int timedFrames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 300;
        return run([](kv::Engine&) -> std::shared_ptr<void> { return nullptr; }, "", timedFrames);
    }
    const std::string path = argc > 2 ? argv[2] : "";
    const int timedFrames = argc > 3 ? std::max(1, std::atoi(argv[3])) : 300;
    if (mode == "write-sprite" && !path.empty()) {
        writeSprite(path);
        return 0;
    }
    if (mode == "menu" && !path.empty()) {
        return run(
            [](kv::Engine& engine) -> std::shared_ptr<void> { return korvella::startGame(engine); },
            path, timedFrames);
    }
    if (mode == "sprites" && !path.empty()) {
        const std::size_t slash = path.find_last_of('/');
        const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
        const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
        return run(spritesScene(file), dir, timedFrames);
    }
    std::fprintf(stderr, "usage: korvella-peer menu ASSET_DIR [TIMED_FRAMES]\n"
                         "       korvella-peer sprites SPRITE.png [TIMED_FRAMES]\n"
                         "       korvella-peer blank [TIMED_FRAMES]\n"
                         "       korvella-peer write-sprite SPRITE.png\n");
    return 2;
}
