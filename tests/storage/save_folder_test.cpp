// The desktop's save folder is the one SDL_GetPrefPath names, found without
// making it: SDL's call makes the folders as it answers, and nothing may be
// written before the player keeps anything.
#if KORVELLA_TEST_SDL
#include "engine/platform/sdl/save_folder.hpp"
#include "tests/storage/storage_support.hpp"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace korvella::saves;

// Changes a variable of the process for one test and puts it back at the end. A variable that was
// not set is told apart from an empty one, and is unset again.
class Environment {
  public:
    explicit Environment(const char* name) : name_(name) {
        // Copied at once, since a later setenv may change what the pointer from getenv shows.
        if (const char* value = std::getenv(name)) before_ = value;
    }
    ~Environment() {
        if (before_)
            ::setenv(name_, before_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    void set(const std::optional<std::string>& value) {
        if (value)
            ::setenv(name_, value->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    // The pointer alone is kept, so the name must outlive the object; the string literals used
    // here do.
    const char* name_;
    std::optional<std::string> before_;
};

TEST(SaveFolder, IsSdlsPreferenceFolderWithoutMakingIt) {
    TempFolder temp;
    Environment home("HOME"), data("XDG_DATA_HOME");
    const struct {
        const char* what;
        std::optional<std::string> home, data;
    } cases[] = {
        {"XDG_DATA_HOME set", temp / "home", temp / "xdg"},
        {"XDG_DATA_HOME with a final slash", temp / "home", temp / "xdg2/"},
        {"only HOME", temp / "home3", std::nullopt},
        {"HOME with a final slash", temp / "home4/", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        home.set(c.home);
        data.set(c.data);
        const std::string folder = kv::sdl::saveFolder();
        // Has to come before SDL's call, which makes the folder. Each case leads to a folder of
        // its own, so one made earlier cannot be found here.
        EXPECT_FALSE(fs::exists(folder)) << folder;
        char* sdl = SDL_GetPrefPath("", kv::sdl::appName);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        // SDL's path ends in a slash and ours does not, even where the variable had one.
        EXPECT_EQ(folder + "/", std::string(sdl));
        SDL_free(sdl);
    }
    home.set(std::nullopt);
    data.set(std::nullopt);
    EXPECT_EQ(kv::sdl::saveFolder(), "");
}

} // namespace
#endif
