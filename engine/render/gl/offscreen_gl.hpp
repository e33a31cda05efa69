// A GL ES context with no window and no display, for shots, pixel tests and
// benchmarks: SDL's offscreen video driver over EGL (Mesa's llvmpipe here),
// drawing into a framebuffer object of the size asked for. A desktop GL 2.1
// context, as the desktop game prefers, can be had the same way.
#pragma once

#include <memory>
#include <string>

namespace kv::gl {

class OffscreenGl {
  public:
    enum class Api { GlEs2, DesktopGl21 };
    // Null when no context can be had; the reason is in `error`. Current on
    // return.
    static std::unique_ptr<OffscreenGl> create(std::string& error, Api api = Api::GlEs2);
    // Entry points of the current context by name, for the renderer.
    static void* procAddress(const char* name);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    // Binds an RGBA framebuffer of that size, made anew when the size changes.
    bool bindTarget(int width, int height);
    // Waits until everything drawn so far is done.
    void finish();

  private:
    OffscreenGl() = default;
    void dropTarget();
    void* window_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace kv::gl
