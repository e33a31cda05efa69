// The entry points the fuzzers feed: each takes any bytes as the file or
// text it stands for and must neither crash nor read out of bounds. The same
// entries replay the kept corpus in the unit tests, built by the normal
// compiler, and drive libFuzzer in the fuzz build (tests/fuzz/fuzz_main.cc).
#pragma once

#include "engine/bmtext/charset.hpp"
#include "engine/gui/theme.hpp"
#include "engine/host.hpp"
#include "engine/platform/sim/script.hpp"
#include "party/prompt_deck.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace korvella::fuzz {

inline std::string_view bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A log that keeps nothing: the warnings are what bad input is meant to give.
inline const kv::Log& quietLog() {
    static const kv::Log log([](std::string_view) {});
    return log;
}

// The simulator's script parser, a line at a time, numbers included.
inline int script(const std::uint8_t* data, std::size_t size) {
    std::istringstream in{std::string(bytes(data, size))};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        try {
            if (const auto command = kv::sim::parseLine(line, ++number))
                for (const auto& arg : command->args)
                    try {
                        kv::sim::parseNumber(arg, number, "x");
                    } catch (const kv::sim::ScriptError&) {
                    }
        } catch (const kv::sim::ScriptError&) {
        }
    }
    return 0;
}

// A folder of this process's own, for loaders that read from a path.
inline std::filesystem::path scratchFolder() {
    return std::filesystem::temp_directory_path() / ("korvella-fuzz-" + std::to_string(::getpid()));
}

inline std::string scratchFile(const char* name, std::string_view contents) {
    const auto folder = scratchFolder();
    std::filesystem::create_directories(folder);
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(contents.data(), static_cast<std::streamsize>(contents.size()));
    return path;
}

// The charset's glyph data file, for an order of characters and a sheet.
inline int charsetData(const std::uint8_t* data, std::size_t size) {
    const std::string path = scratchFile("glyphs.txt", bytes(data, size));
    auto sheet = std::make_shared<kv::ImageSource>();
    sheet->file = "glyphs.png";
    sheet->width = 256;
    sheet->height = 256;
    sheet->placeholder = true;
    const kv::bmtext::Charset charset =
        kv::bmtext::loadCharset("fuzz", path, sheet, "ABC abc 0123!?éü", 12, quietLog());
    for (int c = 0; c < 256; ++c)
        if (const auto* glyph = charset.glyph(static_cast<unsigned char>(c))) (void)glyph;
    return 0;
}

// The theme loader's frame layout, the text beside the widget sheet.
inline int themeLayout(const std::uint8_t* data, std::size_t size) {
    const auto lines = kv::gui::parseFrameLayout(bytes(data, size), "gfx_widgets.txt", quietLog());
    (void)lines;
    return 0;
}

// The theme loader on a folder whose widget layout is the input; the sheets
// and sounds beside it are missing and drawn or played as placeholders.
inline int theme(const std::uint8_t* data, std::size_t size) {
    struct Quiet {
        kv::RecordingConsole console;
        kv::Random random;
        kv::RecordingAudio audio;
        kv::FixedAccelerometer tilt;
        kv::Host host{{console, random, audio, tilt, "", {}, [](std::string_view) {}}};
    };
    static Quiet quiet;
    quiet.audio.loaded.clear();
    quiet.audio.played.clear();
    const std::string path = scratchFile("gfx_widgets.txt", bytes(data, size));
    const std::string folder = path.substr(0, path.size() - std::string("gfx_widgets.txt").size());
    const kv::gui::Theme loaded =
        kv::gui::Theme::load(quiet.host.engine(), "fuzz", folder, kv::gui::ThemeStyle{});
    (void)loaded;
    return 0;
}

// A prompt file of the party round.
inline int prompts(const std::uint8_t* data, std::size_t size) {
    const auto parsed = party::parsePrompts(bytes(data, size));
    (void)parsed;
    return 0;
}

} // namespace korvella::fuzz
