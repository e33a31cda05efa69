// What a platform asks of a renderer: draw the engine's stage into the
// current target as the presentation places it, and say how it went.
#pragma once

#include "engine/display/display_object.hpp"
#include "engine/render/presentation.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

struct FrameStats {
    // The draws GL was asked for (a renderer's own count; a draw list's
    // stats count its batches, each one draw or more).
    std::size_t drawCalls = 0;
    std::size_t quads = 0;
};

class FrameRenderer {
  public:
    virtual ~FrameRenderer() = default;
    virtual void draw(const Group& stage, const Presentation& presentation) = 0;
    // Draws the frame unless it would put on the target exactly what the
    // last one drawn did; whether it drew. A platform presents only what was
    // drawn. A renderer that cannot tell draws every frame.
    virtual bool drawIfChanged(const Group& stage, const Presentation& presentation) {
        draw(stage, presentation);
        return true;
    }
    virtual FrameStats lastFrame() const = 0;
    // The pixels of what was drawn last, RGBA rows top to bottom.
    virtual std::vector<std::uint8_t> readPixels(int width, int height) = 0;
};

} // namespace kv
