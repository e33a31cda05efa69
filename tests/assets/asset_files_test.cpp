// Every file the asset build writes, read through the engine's own loaders:
// pictures decode at the sizes the game fixes, charsets have a frame for
// every character, themes every widget frame, fonts and sounds load.
#include "engine/bmtext/kit.hpp"
#include "engine/gui/theme.hpp"
#include "game/charsets.hpp"
#include "tests/support/test_engine.hpp"

#if defined(KORVELLA_TEST_SDL)
#include "engine/platform/sdl/sdl_audio.hpp"

#include <SDL.h>
#endif

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A width of 0 marks a picture whose size is free. The length and digest columns are checked for
// shape while reading but not kept here.
struct Entry {
    std::string path;
    int width = 0;
    int height = 0;
};

// The manifest as its one reader wrote it into the folder: path, width,
// height (0 0 where the size is free), length in bytes and SHA-256,
// separated by tabs.
std::vector<Entry> readManifest() {
    const std::string table = std::string(KORVELLA_ASSET_DIR) + "/.manifest";
    std::ifstream in(table);
    // Fatal assertions need a void function, so an unreadable table is only recorded here and
    // gives an empty list; the caller's size check then stops the test.
    EXPECT_TRUE(in) << "cannot read " << table;
    std::vector<Entry> entries;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        Entry entry;
        std::string width, height, bytes, digest;
        // The digest takes the rest of the line, so its 64 hex digits also prove that nothing
        // trails them: an extra column or stray character makes it longer and the line is refused.
        if (!std::getline(fields, entry.path, '\t') || !std::getline(fields, width, '\t') ||
            !std::getline(fields, height, '\t') || !std::getline(fields, bytes, '\t') ||
            !std::getline(fields, digest) || digest.size() != 64) {
            ADD_FAILURE() << table << ": not a line of the table: " << line;
            continue;
        }
        entry.width = std::stoi(width);
        entry.height = std::stoi(height);
        entries.push_back(entry);
    }
    return entries;
}

bool endsWith(const std::string& text, const std::string& tail) {
    // The length test must come first: for "a" and ".png" the unsigned 1 - 4 would wrap to a huge
    // position and compare would throw.
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(AssetFiles, EveryListedFileLoadsThroughTheEngine) {
    const std::vector<Entry> entries = readManifest();
    // Without a lower bound, an empty table would let the loop below pass having checked nothing.
    ASSERT_GT(entries.size(), 100u);
    kv::test::TestEngine t(KORVELLA_ASSET_DIR);
#if defined(KORVELLA_TEST_SDL)
    // The hint has to be set before the audio object is built, since SDL picks its driver on
    // initialising; "dummy" needs no sound hardware.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    kv::sdl::SdlAudio audio;
#endif
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.path);
        const std::string path = std::string(KORVELLA_ASSET_DIR) + "/" + entry.path;
        ASSERT_TRUE(std::filesystem::exists(path));
        if (endsWith(entry.path, ".png") || endsWith(entry.path, ".jpg")) {
            // The image store takes the path relative to the asset folder, while the font and
            // sound loaders below get the full one.
            const kv::ImageRef image = t.engine.images().get(entry.path);
            EXPECT_FALSE(image->placeholder);
            // Four bytes a pixel, so 10 by 10 gives 400; casting the width first keeps the whole
            // product in size_t.
            EXPECT_EQ(image->pixels().size(),
                      static_cast<std::size_t>(image->width) * image->height * 4);
            if (entry.width) {
                EXPECT_EQ(image->width, entry.width);
                EXPECT_EQ(image->height, entry.height);
            }
        } else if (endsWith(entry.path, ".ttf")) {
            EXPECT_TRUE(kv::FontFace::load(path, kv::Log{})->valid());
        } else if (endsWith(entry.path, ".wav") || endsWith(entry.path, ".mp3")) {
#if defined(KORVELLA_TEST_SDL)
            if (audio.hasDevice()) {
                EXPECT_TRUE(audio.decoded(audio.load(path, kv::Log{})));
            }
#endif
            // Checked with or without a sound device, and the only check on a sound's content when
            // there is none. A plain 44-byte WAV header with no samples fails it.
            EXPECT_GT(std::filesystem::file_size(path), 100u);
        }
    }
}

TEST(AssetFiles, BothCharsetsHaveARegionForEveryCharacter) {
    kv::test::TestEngine t(KORVELLA_ASSET_DIR);
    kv::bmtext::Kit kit(t.engine);
    korvella::registerCharsets(kit);
    // Latin-1 holds one byte a character, which lets the loop below take each char as a whole
    // character.
    const std::string order = kv::bmtext::latin1FromUtf8(korvella::charsetOrder);
    ASSERT_FALSE(order.empty());
    for (const char* name : {"FONT1", "FONT2"}) {
        kv::bmtext::TextDef def;
        def.charset = name;
        def.text = "KOR|VEL|LA";
        const auto text = kit.newText(t.engine.topLevel(kv::LayoutSpace::Portrait), def);
        const kv::bmtext::Charset& charset = text->charset();
        for (const char c : order) {
            // Where char is signed, 0xE9 would arrive as -23; the cast keeps it 233.
            const kv::bmtext::Glyph* glyph = charset.glyph(static_cast<unsigned char>(c));
            ASSERT_NE(glyph, nullptr) << name << " " << c;
            EXPECT_TRUE(glyph->source.has_value()) << name << " " << c;
            EXPECT_GT(glyph->width, 0) << name << " " << c;
        }
    }
}

TEST(AssetFiles, EveryThemeHasEveryWidgetRegionAndIcon) {
    kv::test::TestEngine t(KORVELLA_ASSET_DIR);
    for (int n = 1; n <= 5; ++n) {
        const std::string name = "theme_" + std::to_string(n);
        const kv::gui::Theme theme =
            kv::gui::Theme::load(t.engine, name, "themes/" + name + "/", {});
        // The names come from the theme class itself, so a region added to that list is checked
        // here without a change.
        for (const std::string& region : kv::gui::Theme::regionNames()) {
            const kv::gui::Piece piece = theme.piece(region);
            EXPECT_FALSE(piece.source->placeholder) << name << " " << region;
            EXPECT_TRUE(piece.rect.has_value()) << name << " " << region;
        }
        EXPECT_TRUE(theme.icon(64).rect.has_value()) << name;
        for (int sound = 1; sound <= 5; ++sound)
            EXPECT_TRUE(theme.sound(sound)) << name << " " << sound;
    }
}

} // namespace
