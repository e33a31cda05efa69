// The one renderer of the engine, on OpenGL ES 2.0 / WebGL 1 (and desktop GL
// 2.1 with the same shaders): the stage as a few batched draw calls, masks
// done in the shader, textures uploaded once and kept premultiplied.
#pragma once

#include "engine/render/frame_renderer.hpp"
#include "engine/render/gl/draw_list.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kv::gl {

class GlRenderer final : public FrameRenderer, private TextureSource {
  public:
    // Needs a current context; its textures and buffers belong to it. The
    // pictures' pixels stay the engine's: a renderer made again after the
    // context was lost uploads them anew. Warnings go to the log.
    explicit GlRenderer(Log log = {});
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when the shaders would not build; the reason is in error().
    bool ready() const { return plain_.id != 0; }
    const std::string& error() const { return error_; }

    // Draws into the framebuffer bound now, of the presentation's size.
    void draw(const Group& stage, const Presentation& presentation) override;
    // draw() in its two halves: building the batch and handing its vertices
    // to GL (the frame's CPU work), then clearing the target and issuing the
    // draw calls.
    void prepare(const Group& stage, const Presentation& presentation);
    void submit(const Presentation& presentation);
    FrameStats lastFrame() const override { return stats_; }
    std::vector<std::uint8_t> readPixels(int width, int height) override;

    // How many text textures are alive: texts that went away lose theirs.
    std::size_t textTextureCount() const { return texts_.size(); }

  private:
    unsigned image(const ImageRef& source) override;
    TextTexture text(const Text& text, double pixelScale) override;
    unsigned white() override { return white_; }
    void dropUnusedTexts();

    struct TextEntry {
        std::weak_ptr<const DisplayObject> owner;
        unsigned texture = 0;
        std::uint32_t version = 0;
        double pixelScale = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastFrame = 0;
    };

    struct Program {
        unsigned id = 0;
        int viewportScale = -1;
    };
    bool buildProgram(Program& out, bool masked);

    std::string error_;
    Program plain_;
    Program masked_;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned white_ = 0;
    int maxTextureSize_ = 2048;
    bool es_ = true;
    DrawList list_;
    FrameStats stats_;
    bool prepared_ = false;
    std::uint64_t frameNumber_ = 0;
    // The textures of the pictures drawn so far, each picture kept alive
    // with its texture so that its address names it for the run.
    struct ImageTexture {
        ImageRef source;
        unsigned texture = 0;
    };
    std::unordered_map<const ImageSource*, ImageTexture> images_;
    // The last one looked up: a frame draws runs of the same picture.
    const ImageSource* lastImage_ = nullptr;
    unsigned lastTexture_ = 0;
    Log log_;
    std::unordered_map<const Text*, TextEntry> texts_;
    std::vector<std::uint8_t> scratch_;
};

} // namespace kv::gl
