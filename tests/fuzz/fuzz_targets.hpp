// The entry points the fuzzers feed: each takes any bytes as the file or
// text it stands for and must neither crash nor read out of bounds. The same
// entries replay the kept corpus in the unit tests, built by the normal
// compiler, and drive libFuzzer in the fuzz build (tests/fuzz/fuzz_main.cc).
#pragma once

#include "engine/assets/asset_files.hpp"
#include "engine/bmtext/charset.hpp"
#include "engine/gui/theme.hpp"
#include "engine/host.hpp"
#include "engine/platform/sim/script.hpp"
#include "engine/render/font_face.hpp"
#include "engine/render/image_source.hpp"
#include "engine/storage/save_format.hpp"
#include "engine/storage/save_reader.hpp"
#include "party/prompt_deck.hpp"
#include "tests/storage/sample_save.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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
    const auto lines = kv::gui::parseRegions(bytes(data, size), "gfx_widgets.txt", quietLog());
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

// The asset folder's check in front of the decoders: the input as a listed
// picture and a listed font (which it matches only when it is that file, so
// most inputs are refused) and as the folder's .manifest itself; then the
// same bytes in a folder without a manifest, where every check is the
// decoders' own and the fonts' table check.
inline int assetCheck(const std::uint8_t* data, std::size_t size) {
    const auto root = scratchFolder() / "assets";
    const auto checked = root / "checked";
    const auto unchecked = root / "unchecked";
    const auto tabled = root / "tabled";
    static const bool made = [&] {
        for (const auto& folder : {checked, unchecked, tabled})
            std::filesystem::create_directories(folder / "fonts");
        return true;
    }();
    (void)made;
    const std::string input(bytes(data, size));
    const auto put = [](const std::filesystem::path& path, std::string_view contents) {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(contents.data(), static_cast<std::streamsize>(contents.size()));
    };
    // A real picture and font the small manifest lists, a 2 x 2 PNG and a
    // font of the system; and the input listed as itself, so that it passes
    // the check and reaches the decoders with a size of 2 x 2 promised.
    static const std::string picture = [] {
        const char png[] =
            "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02"
            "\x00\x00\x00\x02\x08\x02\x00\x00\x00\xfd\xd4\x9a\x73\x00\x00\x00\x12\x49\x44\x41"
            "\x54\x78\xda\x63\xf8\xcf\xc0\xc0\x00\xc2\x0c\xff\x81\x00\x00\x1f\xee\x05\xfb\xf1"
            "\xab\xba\x77\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
        return std::string(png, sizeof png - 1);
    }();
    const auto row = [](const char* rel, int w, int h, std::string_view contents) {
        const kv::Sha256Digest digest =
            kv::sha256(reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size());
        return std::string(rel) + "\t" + std::to_string(w) + "\t" + std::to_string(h) + "\t" +
               std::to_string(contents.size()) + "\t" + kv::hexOf(digest) + "\n";
    };
    static const std::string font = [] {
        std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    static const std::string fontRow = row("fonts/system.ttf", 0, 0, font);
    const std::string table = row("pic.png", 2, 2, picture) + row("big.png", 2, 2, input) + fontRow;
    put(checked / ".manifest", table);
    put(tabled / ".manifest", input);
    for (const auto& folder : {checked, unchecked, tabled}) {
        put(folder / "pic.png", input);
        put(folder / "big.png", input);
        put(folder / "fonts/system.ttf", input);
        kv::ImageStore images(folder.string(), quietLog());
        for (const char* file : {"pic.png", "big.png"}) {
            const kv::ImageRef image = images.get(file);
            (void)image->pixels();
        }
        const auto files = std::make_shared<kv::AssetFiles>(folder.string(), quietLog());
        kv::FontStore fonts(files, quietLog());
        const kv::FontRef system = fonts.system(false);
        (void)system->rasterize("Ag", 14, 2);
    }
    return 0;
}

// A font file as the asset folder hands it over: checked, loaded and drawn
// with letters made of parts (accented ones, fractions) and pairs that kern.
inline int font(const std::uint8_t* data, std::size_t size) {
    const auto face = kv::FontFace::load("fuzz.ttf", kv::Bytes(data, data + size), quietLog());
    const char* text = "AVATAR Wa T\xC3\xB3 \xC3\x81gate \xC2\xBC \xC3\xA9\xC3\xBC 0?!";
    (void)face->hasGlyph(U'\u00C1');
    (void)face->measure(text, 30);
    (void)face->rasterize(text, 30, 2);
    return 0;
}

// A picture file decoded as the game decodes one, from a folder without a
// table: nothing checks it but the decoders' guard and the engine's limits.
inline int picture(const std::uint8_t* data, std::size_t size) {
    const std::string path = scratchFile("picture.jpg", bytes(data, size));
    kv::ImageStore images(path.substr(0, path.size() - std::string("/picture.jpg").size()),
                          quietLog());
    const kv::ImageRef image = images.get("picture.jpg");
    (void)image->pixels();
    return 0;
}

// A prompt file of the party round.
inline int prompts(const std::uint8_t* data, std::size_t size) {
    const auto parsed = party::parsePrompts(bytes(data, size));
    (void)parsed;
    return 0;
}

// Every reader of a value asked of it and of what it holds, a few levels down.
inline void readAll(const kv::SaveReader& in, int depth) {
    (void)in.boolean();
    (void)in.integer(-5, 5);
    (void)in.number(-1e9, 1e9);
    (void)in.text(8);
    if (depth == 0) return;
    for (const kv::SaveReader& item : in.items(16))
        readAll(item, depth - 1);
    for (const char* key : {"names", "round", "settings", "turn", ""})
        readAll(in.field(key), depth - 1);
}

// The save reader: the bytes as a save, then as the body of a save whose
// header is whole (most bytes fail the digest otherwise), so that they reach
// the JSON parser and the field readers.
inline int save(const std::uint8_t* data, std::size_t size) {
    const std::string body(bytes(data, size));
    const std::string covered = "korvella-save v1 length " + std::to_string(body.size()) + "\n";
    std::string hashed = covered + body;
    const kv::Sha256Digest digest =
        kv::sha256(reinterpret_cast<const std::uint8_t*>(hashed.data()), hashed.size());
    const std::string sealed = "korvella-save v1 length " + std::to_string(body.size()) +
                               " sha256 " + kv::hexOf(digest) + "\n" + body;
    for (const std::string* input : {&body, &sealed}) {
        const kv::DecodedSave decoded = kv::decodeSave(*input, saves::sampleVersion);
        if (!decoded.body) continue;
        const kv::SaveReader reader(*decoded.body, quietLog(), "fuzz");
        (void)saves::readSample(reader);
        readAll(reader, 6);
    }
    return 0;
}

} // namespace korvella::fuzz
