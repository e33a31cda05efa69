// A stand-in renderer for the browser while no batch renderer is linked: it
// clears the bars and the content area, so the page shows where the game
// would be drawn.
#pragma once

#include "engine/render/frame_renderer.hpp"

namespace kv::web {

class ClearRenderer final : public FrameRenderer {
  public:
    void draw(const Group& stage, const Presentation& presentation) override;
    FrameStats lastFrame() const override { return {}; }
    std::vector<std::uint8_t> readPixels(int width, int height) override;
};

} // namespace kv::web
