/*
 * Draws a stage into a framebuffer that no window shows and writes its pixels to a PNG. The
 * factory makes the GL context before the renderer and hands both on only once the renderer
 * reports ready. Each shot then binds a target, draws, reads back and encodes, in that order.
 */
#include "engine/platform/sim/png_file.hpp"
#include "engine/platform/sim/shot_maker.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/gl/offscreen_gl.hpp"

#include <cstdio>

namespace kv::sim {

namespace {

class GlShotMaker final : public ShotMaker {
  public:
    GlShotMaker(std::unique_ptr<gl::OffscreenGl> context, std::unique_ptr<gl::GlRenderer> renderer)
        : context_(std::move(context)), renderer_(std::move(renderer)) {}

    bool shot(const Group& stage, const Presentation& presentation,
              const std::string& path) override {
        const int w = presentation.windowWidth, h = presentation.windowHeight;
        // The size comes from the presentation, so it can differ from shot to shot and is bound
        // afresh each time.
        if (!context_->bindTarget(w, h)) {
            std::fprintf(stderr, "korvella-sim: no %dx%d framebuffer for the shot\n", w, h);
            return false;
        }
        renderer_->draw(stage, presentation);
        return writePng(path, w, h, renderer_->readPixels(w, h));
    }

  private:
    // The renderer goes before its context.
    std::unique_ptr<gl::OffscreenGl> context_;
    // Members are destroyed in reverse order of declaration, so this one has to stay below
    // context_.
    std::unique_ptr<gl::GlRenderer> renderer_;
};

} // namespace

std::unique_ptr<ShotMaker> makeOffscreenShotMaker() {
    std::string error;
    auto context = gl::OffscreenGl::create(error);
    if (!context) {
        std::fprintf(stderr, "korvella-sim: no headless GL context for shots: %s\n", error.c_str());
        return nullptr;
    }
    auto renderer = std::make_unique<gl::GlRenderer>();
    if (!renderer->ready()) {
        std::fprintf(stderr, "korvella-sim: the renderer does not start: %s\n",
                     renderer->error().c_str());
        return nullptr;
    }
    return std::make_unique<GlShotMaker>(std::move(context), std::move(renderer));
}

} // namespace kv::sim
