#include "engine/platform/web/web_platform.hpp"

#include "engine/host.hpp"
#include "engine/platform/web/web_audio.hpp"
#include "engine/platform/web/web_saves.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/storage/saves.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <malloc.h>
#include <optional>

// The page side, in web_platform.js.
extern "C" {
void kv_web_start(int (*back)(void*), void (*hidden)(void*, int), void* userData, double* gravity,
                  int* motionSeen);
int kv_web_phone();
void kv_web_canvas_offset(double* offset);
void kv_web_vibrate(int ms);
void kv_web_text_show(const char* current, void (*done)(void*, const char*, int), void* userData);
void kv_web_text_hide();
void kv_web_first_frame();
void kv_web_fetch_rest(void (*arriving)(void*, double, int), void* userData);
void kv_web_waiting(int waiting, double fraction);
}

namespace kv::web {

namespace {

constexpr const char* canvasTarget = "#canvas";

// Tilt from the device's motion sensor where it reports one, else from the
// arrow keys: a held key moves the reading steadily to full tilt and letting
// go brings it back, as on the desktop. The sensor's reading is gravity along
// the scene's own x axis, wherever the presentation turned it on the screen.
class WebTilt final : public Accelerometer {
  public:
    double gravityX() const override {
        return motionSeen && !keysInUse() ? motion[0] * sceneX.x + motion[1] * sceneX.y : keys;
    }

    // Before the frames read it, `seconds` after the last step. Left is the
    // device tilted to the left, gravity pulling along negative x.
    void stepKeys(double seconds) {
        const double target = left == right ? 0 : (left ? -1 : 1);
        // 4 g a second, the desktop's rate.
        const double step = 4 * seconds;
        keys = keys < target ? std::min(target, keys + step) : std::max(target, keys - step);
    }

    // Written by the page's devicemotion listener: gravity along the screen's
    // x and y axes (y down) in g, and whether any reading came.
    double motion[2] = {0, 0};
    // The scene's x axis on the screen.
    Point sceneX{1, 0};
    int motionSeen = 0;
    bool left = false;
    bool right = false;
    double keys = 0;

  private:
    bool keysInUse() const { return left || right || keys != 0; }
};

class Platform {
  public:
    Platform(const GameStart& start, const std::string& assetDir);

  private:
    static void tick(void* self) { static_cast<Platform*>(self)->tick(); }
    void tick();
    void draw();
    void fitCanvas();
    void present();
    Point toContent(double cssX, double cssY) const;

    static int onBack(void* self);
    static void onHidden(void* self, int hidden);
    static void onText(void* self, const char* text, int final);
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL onResize(int, const EmscriptenUiEvent*, void* self);
    static EM_BOOL onOrientation(int, const EmscriptenOrientationChangeEvent*, void* self);
    static EM_BOOL onContextLost(int, const void*, void* self);
    static EM_BOOL onContextRestored(int, const void*, void* self);
    static void onArriving(void* self, double fraction, int done);
    void tellWaiting();
    void pickPictureSet();
    void startRenderer();

    SteadyClock clock_;
    StdoutConsole console_;
    Random random_;
    WebAudio audio_;
    WebTilt tilt_;
    Saves saves_{std::make_unique<WebSaveBackend>()};
    std::optional<Host> host_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::unique_ptr<FrameRenderer> renderer_;

    double cssWidth_ = 1;
    double cssHeight_ = 1;
    // Where the canvas's top-left corner lies in the viewport: the page keeps
    // it out of the notch's and the home bar's way.
    double cssLeft_ = 0;
    double cssTop_ = 0;
    // A phone or tablet turns each scene to the screen's long side; a desktop
    // browser's window, as the desktop's, turns a landscape scene upright.
    bool phone_ = false;
    Presentation presentation_;
    bool resized_ = true;
    bool firstFrameDrawn_ = false;
    bool restAsked_ = false;
    // What the page was last told of a change waiting for files.
    bool toldWaiting_ = false;
    double toldFraction_ = -1;
    double arrivedFraction_ = 0;
    double lastTickMs_ = 0;
    bool mouseDown_ = false;
    // While the page's text field has the keys, they are not the game's.
    bool typing_ = false;
};

Platform::Platform(const GameStart& start, const std::string& assetDir) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.premultipliedAlpha = true;
    attributes.preserveDrawingBuffer = false;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    context_ = emscripten_webgl_create_context(canvasTarget, &attributes);
    if (context_ > 0)
        startRenderer();
    else
        std::fprintf(stderr, "korvella: this browser gives no WebGL context; nothing is drawn\n");

    random_.seedFromWallClock();
    const auto memoryKb = [] {
        // dlmalloc's bytes in use: the wasm heap the game's objects take.
        return static_cast<double>(mallinfo().uordblks) / 1024.0;
    };
    // Back from a hidden tab the browser had stopped, the frames missed are
    // dropped rather than replayed in one burst.
    host_.emplace(EngineServices{console_, random_, audio_, tilt_, assetDir, memoryKb, {}, &saves_},
                  Host::Options{.catchUpLimitMs = 4 * Engine::frameMs});
    host_->engine().onFrame([this] { saves_.pump(); });
    host_->setVibrator([](int ms) { kv_web_vibrate(ms); });
    host_->setTextInput([this](const std::optional<std::string>& text) {
        typing_ = text.has_value();
        if (text)
            kv_web_text_show(text->c_str(), &Platform::onText, this);
        else
            kv_web_text_hide();
    });

    kv_web_start(&Platform::onBack, &Platform::onHidden, this, tilt_.motion, &tilt_.motionSeen);
    emscripten_set_touchstart_callback(canvasTarget, this, true, &Platform::onTouch);
    emscripten_set_touchmove_callback(canvasTarget, this, true, &Platform::onTouch);
    emscripten_set_touchend_callback(canvasTarget, this, true, &Platform::onTouch);
    emscripten_set_touchcancel_callback(canvasTarget, this, true, &Platform::onTouch);
    // Down on the canvas; moves and the release anywhere, so a drag that
    // leaves the canvas still ends.
    emscripten_set_mousedown_callback(canvasTarget, this, true, &Platform::onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                      &Platform::onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &Platform::onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &Platform::onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &Platform::onKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false,
                                   &Platform::onResize);
    emscripten_set_orientationchange_callback(this, false, &Platform::onOrientation);
    emscripten_set_webglcontextlost_callback(canvasTarget, this, false, &Platform::onContextLost);
    emscripten_set_webglcontextrestored_callback(canvasTarget, this, false,
                                                 &Platform::onContextRestored);

    pickPictureSet();
    // The first package holds the menu's files; the rest arrives once the
    // menu is on screen, and until then other screens wait for it.
    host_->setAssetsArriving(0);
    host_->start(start);
    fitCanvas();

    // At the display's rate; the engine's frames are counted out in tick().
    emscripten_set_main_loop_arg(&Platform::tick, this, 0, false);
}

// The sharp pictures where the screen is dense, chosen before the first scene
// asks for one.
void Platform::pickPictureSet() {
    double width = 0, height = 0;
    emscripten_get_element_css_size(canvasTarget, &width, &height);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int pixelWidth = std::max(1, static_cast<int>(std::lround(width * ratio)));
    const int pixelHeight = std::max(1, static_cast<int>(std::lround(height * ratio)));
    // As the menu will be shown: filling a phone's screen, upright elsewhere.
    const Presentation screen = kv_web_phone() != 0
                                    ? Presentation::fillingScreen(pixelWidth, pixelHeight)
                                    : Presentation{pixelWidth, pixelHeight, false};
    ImageStore& images = host_->engine().images();
    images.setDevicePixelsPerUnit(screen.devicePixelsPerUnit());
    std::printf("korvella: pictures at %s for %.2f device pixels a unit\n",
                images.loadsSharpSet() ? "2x" : "1x", screen.devicePixelsPerUnit());
}

void Platform::startRenderer() {
    if (emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) return;
    auto renderer = std::make_unique<gl::GlRenderer>();
    if (renderer->ready())
        renderer_ = std::move(renderer);
    else
        std::fprintf(stderr, "korvella: the renderer cannot start: %s\n",
                     renderer->error().c_str());
}

void Platform::tick() {
    const double now = clock_.nowMs();
    tilt_.stepKeys(std::min(now - lastTickMs_, 4 * Engine::frameMs) / 1000);
    lastTickMs_ = now;
    present();
    const int ran = host_->advanceTo(now);
    if (ran > 0 || resized_) draw();
    // After the first frame (or the first try at one, with no WebGL), so
    // that the rest does not hold up the menu's download and first picture.
    if (!restAsked_) {
        restAsked_ = true;
        kv_web_fetch_rest(&Platform::onArriving, this);
    }
    tellWaiting();
}

void Platform::onArriving(void* self, double fraction, int done) {
    Platform& p = *static_cast<Platform*>(self);
    p.host_->advanceTo(p.clock_.nowMs());
    p.arrivedFraction_ = fraction;
    if (done)
        p.host_->assetsArrived();
    else
        p.host_->setAssetsArriving(fraction);
    p.tellWaiting();
}

void Platform::tellWaiting() {
    const bool waiting = host_->waitingForAssets();
    if (waiting == toldWaiting_ && arrivedFraction_ == toldFraction_) return;
    toldWaiting_ = waiting;
    toldFraction_ = arrivedFraction_;
    kv_web_waiting(waiting ? 1 : 0, arrivedFraction_);
}

void Platform::draw() {
    if (resized_) fitCanvas();
    present();
    if (!renderer_) return;
    host_->setScreen(presentation_);
    // A frame that changes nothing is not drawn, and the browser shows the
    // last one on.
    if (!renderer_->drawIfChanged(host_->stage(), presentation_)) return;
    if (!firstFrameDrawn_) {
        firstFrameDrawn_ = true;
        kv_web_first_frame();
    }
}

// The canvas's backing store at the screen's own pixels (CSS size times the
// device pixel ratio), so the picture is sharp on dense screens.
void Platform::fitCanvas() {
    resized_ = false;
    double width = 0, height = 0;
    emscripten_get_element_css_size(canvasTarget, &width, &height);
    cssWidth_ = std::max(1.0, width);
    cssHeight_ = std::max(1.0, height);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int pixelWidth = std::max(1, static_cast<int>(std::lround(cssWidth_ * ratio)));
    const int pixelHeight = std::max(1, static_cast<int>(std::lround(cssHeight_ * ratio)));
    emscripten_set_canvas_element_size(canvasTarget, pixelWidth, pixelHeight);
    double offset[2] = {0, 0};
    kv_web_canvas_offset(offset);
    cssLeft_ = offset[0];
    cssTop_ = offset[1];
    phone_ = kv_web_phone() != 0;
    presentation_ = Presentation{pixelWidth, pixelHeight, false};
    present();
}

// The turn for the screen's shape (a phone) or the scene's (a desktop
// browser), and the tilt along the scene's x axis after it.
void Platform::present() {
    const int width = presentation_.windowWidth;
    const int height = presentation_.windowHeight;
    const bool sceneLandscape = host_->landscape();
    presentation_ = phone_ ? Presentation::fillingScreen(width, height)
                           : Presentation{width, height, sceneLandscape};
    tilt_.sceneX = presentation_.spaceXOnWindow(sceneLandscape ? LayoutSpace::Landscape
                                                               : LayoutSpace::Portrait);
}

Point Platform::toContent(double cssX, double cssY) const {
    const Point window{cssX * presentation_.windowWidth / cssWidth_,
                       cssY * presentation_.windowHeight / cssHeight_};
    return presentation_.windowToContent(window);
}

// Another app in front or the screen locked: the game's clock stands still
// (the finger down cannot be seen lifting) until the page shows again.
void Platform::onHidden(void* self, int hidden) {
    Platform& p = *static_cast<Platform*>(self);
    const double now = p.clock_.nowMs();
    if (hidden) {
        p.host_->advanceTo(now);
        p.host_->cancelTouch();
        p.mouseDown_ = false;
        p.host_->pause(now);
    } else {
        p.host_->resume(now);
        p.resized_ = true;
    }
}

void Platform::onText(void* self, const char* text, int final) {
    Platform& p = *static_cast<Platform*>(self);
    p.host_->advanceTo(p.clock_.nowMs());
    if (final)
        p.host_->typeText(text);
    else
        p.host_->editText(text);
}

int Platform::onBack(void* self) {
    Platform& p = *static_cast<Platform*>(self);
    p.host_->advanceTo(p.clock_.nowMs());
    p.host_->back();
    return p.host_->quitRequested() ? 1 : 0;
}

EM_BOOL Platform::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    Platform& p = *static_cast<Platform*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        const Point at =
            p.toContent(static_cast<double>(touch.targetX), static_cast<double>(touch.targetY));
        const TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? TouchPhase::Began
                                 : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? TouchPhase::Moved
                                 : type == EMSCRIPTEN_EVENT_TOUCHEND  ? TouchPhase::Ended
                                                                      : TouchPhase::Cancelled;
        p.host_->advanceTo(p.clock_.nowMs());
        p.host_->touch(touch.identifier, phase, at);
    }
    // Handled: the page neither scrolls nor zooms, nor makes mouse events of it.
    return true;
}

EM_BOOL Platform::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    Platform& p = *static_cast<Platform*>(self);
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return false;
    // The viewport's coordinates less the canvas's corner, wherever the
    // event went.
    const Point at = p.toContent(static_cast<double>(event->clientX) - p.cssLeft_,
                                 static_cast<double>(event->clientY) - p.cssTop_);
    if (type != EMSCRIPTEN_EVENT_MOUSEDOWN && !p.mouseDown_) return false;
    p.mouseDown_ = type != EMSCRIPTEN_EVENT_MOUSEUP;
    const TouchPhase phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? TouchPhase::Began
                             : type == EMSCRIPTEN_EVENT_MOUSEUP ? TouchPhase::Ended
                                                                : TouchPhase::Moved;
    p.host_->advanceTo(p.clock_.nowMs());
    p.host_->touch(Host::mouse, phase, at);
    return true;
}

EM_BOOL Platform::onKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    Platform& p = *static_cast<Platform*>(self);
    if (p.typing_) return false;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (std::strcmp(event->key, "ArrowLeft") == 0) {
        p.tilt_.left = down;
    } else if (std::strcmp(event->key, "ArrowRight") == 0) {
        p.tilt_.right = down;
    } else if (std::strcmp(event->key, "Escape") == 0) {
        // The desktop's back key; a page cannot quit, so a quit asked for
        // here leaves the page as it is.
        if (down && !event->repeat) {
            p.host_->advanceTo(p.clock_.nowMs());
            p.host_->back();
        }
    } else {
        return false;
    }
    return true;
}

EM_BOOL Platform::onResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<Platform*>(self)->resized_ = true;
    return false;
}

EM_BOOL Platform::onOrientation(int, const EmscriptenOrientationChangeEvent*, void* self) {
    static_cast<Platform*>(self)->resized_ = true;
    return false;
}

// Phones take the GPU away from pages in the background. Asking for the
// context back, the renderer goes with its textures and a new one uploads
// every picture again once the context returns.
EM_BOOL Platform::onContextLost(int, const void*, void* self) {
    static_cast<Platform*>(self)->renderer_.reset();
    return true;
}

EM_BOOL Platform::onContextRestored(int, const void*, void* self) {
    Platform& p = *static_cast<Platform*>(self);
    p.startRenderer();
    p.resized_ = true;
    return false;
}

} // namespace

int run(const GameStart& start, const std::string& assetDir) {
    // Lives as long as the page: the browser's callbacks hold it.
    new Platform(start, assetDir);
    return 0;
}

} // namespace kv::web
