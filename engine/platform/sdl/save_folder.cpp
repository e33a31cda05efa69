#include "engine/platform/sdl/save_folder.hpp"

#include <SDL.h>

namespace kv::sdl {

std::string saveFolder() {
#if defined(__linux__)
    // SDL_GetPrefPath's own rule on Linux, which makes the folders as it
    // answers.
    std::string base;
    if (const char* data = SDL_getenv("XDG_DATA_HOME"); data && *data) {
        base = data;
    } else if (const char* home = SDL_getenv("HOME"); home && *home) {
        base = home;
        if (base.back() != '/') base += '/';
        base += ".local/share";
    } else {
        return {};
    }
    if (base.back() != '/') base += '/';
    return base + appName;
#else
    // Elsewhere SDL's answer, folder made and all.
    char* path = SDL_GetPrefPath("", appName);
    if (!path) return {};
    std::string folder = path;
    SDL_free(path);
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
#endif
}

} // namespace kv::sdl
