/*
 * Gets a GL context without a display by having SDL make a tiny hidden window on its offscreen
 * driver, then draws into a texture-backed framebuffer instead of that window. The context comes
 * first and is left current, since the GL calls in the other methods act on whichever context is
 * current. The framebuffer is built on the first bind, kept while the size stays the same, and
 * torn down before the context.
 */
#include "engine/render/gl/offscreen_gl.hpp"

#include <GLES2/gl2.h>
#include <SDL.h>

namespace kv::gl {

std::unique_ptr<OffscreenGl> OffscreenGl::create(std::string& error, Api api) {
    // Only this process, and only for this subsystem: the offscreen driver
    // needs no display, and EGL on Mesa gives it a GLES context, or a
    // desktop one.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL's offscreen video driver does not start: ") + SDL_GetError();
        return nullptr;
    }
    // SDL keeps these attributes between contexts, so an ES profile set by an earlier call would
    // otherwise carry over to a desktop request.
    SDL_GL_ResetAttributes();
    const bool es = api == Api::GlEs2;
    if (es) SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 1);
    // From here the object owns the video subsystem's reference: an early return destroys it, and
    // the destructor undoes only the steps that were reached.
    std::unique_ptr<OffscreenGl> gl(new OffscreenGl());
    gl->window_ =
        SDL_CreateWindow("korvella offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!gl->window_) {
        error = std::string("no offscreen GL surface: ") + SDL_GetError();
        return nullptr;
    }
    gl->context_ = SDL_GL_CreateContext(static_cast<SDL_Window*>(gl->window_));
    if (!gl->context_) {
        error = std::string(es ? "no GLES 2 context: " : "no desktop GL 2.1 context: ") +
                SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(gl->window_), gl->context_);
    return gl;
}

void* OffscreenGl::procAddress(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

OffscreenGl::~OffscreenGl() {
    if (context_) {
        // The texture and framebuffer names belong to the context, so they are deleted while it
        // still exists.
        dropTarget();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenGl::dropTarget() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
    // Zero means no target, which makes the next bindTarget build one whatever size it is given.
    framebuffer_ = colour_ = 0;
    width_ = height_ = 0;
}

bool OffscreenGl::bindTarget(int width, int height) {
    // Binding 320 x 480 twice keeps the texture and what was drawn in it; asking for 640 x 960
    // next replaces both objects.
    if (framebuffer_ && width == width_ && height == height_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return true;
    }
    dropTarget();
    // A texture rather than a renderbuffer: plain GLES 2 has no 8-bit RGBA
    // renderbuffer format.
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    // The default minifying filter wants mipmaps, and only level 0 is made here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // A null pointer reserves the storage only: the pixels are undefined until something clears or
    // draws them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    width_ = width;
    height_ = height;
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void OffscreenGl::finish() {
    glFinish();
}

} // namespace kv::gl
