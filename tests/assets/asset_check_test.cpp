// The asset folder's reader: a file reaches a decoder only if the folder's
// manifest lists it with its length and digest; whatever is refused is named
// once. And the loaders behind it, fed damaged files through a folder without
// a manifest, never crash, divide by zero or make a picture at a header's word.
#include "engine/assets/asset_files.hpp"
#include "engine/assets/sha256.hpp"
#include "engine/platform/sim/png_file.hpp"
#include "engine/render/font_face.hpp"
#include "engine/render/image_source.hpp"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The font tests read this file whole and change bytes in copies of it, so it has to bring what
// they edit: hhea, head, maxp, loca, glyf, GPOS and kern tables and at least 12 compound glyphs.
// Its folder also supplies fonts to the last font test.
const char* const systemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

kv::Bytes bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// A file that cannot be opened gives empty bytes, not an error, so tests that depend on a real
// file check its size before they change it.
kv::Bytes readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Missing parent folders are made first, which is what lets "sub/short.txt" be written into a
// fresh folder. The stream is a temporary that closes at the end of its statement, so the bytes
// are on disk before the next line reads them.
void writeAll(const fs::path& path, const kv::Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Gives the digest as hex text, the form the manifest's last field takes.
std::string digestOf(const kv::Bytes& bytes) {
    return kv::hexOf(kv::sha256(bytes.data(), bytes.size()));
}

// A folder of its own for one test, gone afterwards.
struct Folder {
    // Leftovers of a run that was cut short are removed before the folder is made. Two tests that
    // share a name would share the folder and could delete each other's files, so every test picks
    // its own.
    explicit Folder(const char* name) : path(fs::path(testing::TempDir()) / name) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    // The destructor runs on an early return too, so a failed ASSERT leaves no files behind.
    ~Folder() { fs::remove_all(path); }
    // Gives the path as the loaders print it in their warnings, so expected lines can be built
    // from it.
    std::string file(const std::string& rel) const { return (path / rel).string(); }
    fs::path path;
};

// Collects what a loader logs. The callback holds this object's address, so the object must stay
// where it was made and be declared before the loader that logs through it. Lines are copied into
// strings because a view need not outlive the call.
struct Warnings {
    std::vector<std::string> lines;
    kv::Log log{[this](std::string_view line) { lines.emplace_back(line); }};
};

// Besides the 56-byte case, the empty input checks a length of 0, and the million bytes fill
// exactly 15625 blocks of 64, so their padding takes up a block of its own.
TEST(Sha256, KnownDigests) {
    const struct {
        std::string input;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length no longer fits the first padded block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        const kv::Bytes bytes = bytesOf(c.input);
        EXPECT_EQ(digestOf(bytes), c.digest) << c.input.size() << " bytes";
    }
}

// The processor's SHA instructions, where it has them, and the plain form
// agree with the generator's digests at every padding boundary.
TEST(Sha256, BothFormsGiveTheGeneratorsDigests) {
    // Padding adds one marker byte and an 8-byte length, so 55 bytes still fit one block (55 + 1 +
    // 8 = 64). At 63 the marker fits but the length does not, and at 64 the padding needs a new
    // block. 119 is 64 + 55, the same edge one block later.
    const struct {
        std::size_t length;
        const char* digest;
    } cases[] = {
        {55, "8aa994584139d128848eeebc4e815639ba5ab6e6e39574195a63ac4f14f7c43b"},
        {63, "280ed3e8ff1df845b2e7dfe6ac6cee817bef20e783cc65abc41b818b4d2fe076"},
        {64, "c6ab9724ade5b6a7a1edfffb12f3aa9181351355af8fd08c919952ad211339dd"},
        {65, "788367c73c7ddf4c53f65e68cc0d943e6227ab55b0e78ba63ace822b1c6301c0"},
        {119, "3d610547d68216dedf7435a4fb6260353911f6b3fd3f18805ddb8be285d726fe"},
        {128, "cc548ca2dec1f6fe4f58b2e27aa9c7521607df1130d140b55a4dad0665302356"},
        {1000, "5097e7d587352f5097062ae679f37bda5802d9f875aba14c8cb4d1a188ada179"},
        {65543, "3545145ac858f18a79e56ffc298573366146fd1e6b7c704b1458989ce794d5ef"},
    };
    for (const auto& c : cases) {
        kv::Bytes bytes(c.length);
        // The fill must stay exactly this, since the digests above were made from it: byte 0 is 7,
        // byte 1 is 38, byte 9 is 286 - 256 = 30. As 31 is odd, 256 bytes pass before the pattern
        // repeats.
        for (std::size_t i = 0; i < c.length; ++i)
            bytes[i] = static_cast<std::uint8_t>((i * 31 + 7) % 256);
        for (const bool instructions : {true, false})
            EXPECT_EQ(kv::hexOf(kv::sha256(bytes.data(), bytes.size(), instructions)), c.digest)
                << c.length << " bytes, processor instructions " << instructions;
    }
}

// Sets up one file for each way a read can end, so that a refusal has a single possible cause,
// then asks for each file three times and compares the whole warning.
TEST(AssetCheck, GivesOnlyListedMatchingFilesAndNamesEachRefusalOnce) {
    Folder folder("korvella_asset_check");
    const kv::Bytes good = bytesOf("the good file\n");
    // Six bytes, listed below as 99 but with their true digest, so the length alone gives them
    // away.
    const kv::Bytes listedLonger = bytesOf("short\n");
    kv::Bytes changed = bytesOf("one byte will change\n");
    const std::string changedDigest = digestOf(changed);
    // The digest was taken before this flip. Changing the lowest bit of the space at index 3 turns
    // it into '!' and keeps the length, so the length check passes and the digest check has to
    // catch it.
    changed[3] ^= 1;
    writeAll(folder.path / "good.txt", good);
    writeAll(folder.path / "sub/short.txt", listedLonger);
    writeAll(folder.path / "changed.txt", changed);
    writeAll(folder.path / "stray.txt", good);
    // A manifest line is name, width, height, length and digest, separated by tabs; files that are
    // not pictures have 0 for both sizes here. The temporary stream closes at the semicolon,
    // before AssetFiles opens the folder.
    std::ofstream(folder.path / ".manifest")
        << "good.txt\t0\t0\t" << good.size() << "\t" << digestOf(good) << "\n"
        << "sub/short.txt\t0\t0\t99\t" << digestOf(listedLonger) << "\n"
        << "changed.txt\t0\t0\t" << changed.size() << "\t" << changedDigest << "\n"
        << "gone.txt\t0\t0\t5\t" << digestOf(good) << "\n";

    Warnings warnings;
    const kv::AssetFiles files(folder.path.string(), warnings.log);
    EXPECT_TRUE(files.checked());
    // A null reason marks the file that must be handed over. gone.txt is listed but not on disk,
    // while nowhere.txt is neither listed nor on disk: both are reported as missing, so absence is
    // named ahead of not being listed.
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"good.txt", nullptr},
        {"gone.txt", "it is missing"},
        {"nowhere.txt", "it is missing"},
        {"stray.txt", "it is not in the manifest"},
        {"sub/short.txt", "it is 6 bytes, the manifest says 99"},
        {"changed.txt", "it does not match the manifest's hash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        warnings.lines.clear();
        // However often asked, a refused file is named once.
        for (int time = 0; time < 3; ++time) {
            const std::optional<kv::Bytes> got = files.read(c.file);
            EXPECT_EQ(got.has_value(), c.reason == nullptr);
            if (got) {
                EXPECT_EQ(*got, good);
            }
        }
        if (c.reason) {
            ASSERT_EQ(warnings.lines.size(), 1u);
            EXPECT_EQ(warnings.lines[0], "asset \"" + folder.file(c.file) +
                                             "\" refused: " + c.reason + "; showing a placeholder");
        } else {
            EXPECT_TRUE(warnings.lines.empty());
        }
    }
}

TEST(AssetCheck, AFolderWithoutAManifestIsReadUncheckedWithOneWarning) {
    Folder folder("korvella_asset_unchecked");
    writeAll(folder.path / "any.txt", bytesOf("anything"));
    Warnings warnings;
    const kv::AssetFiles files(folder.path.string(), warnings.log);
    EXPECT_FALSE(files.checked());
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("\"" + folder.path.string() + "\""), std::string::npos);
    EXPECT_EQ(files.read("any.txt"), bytesOf("anything"));
    EXPECT_FALSE(files.read("none.txt"));
    EXPECT_FALSE(files.read("none.txt"));
    // One line came from opening the folder and one from the first request for none.txt; the
    // second request added nothing.
    ASSERT_EQ(warnings.lines.size(), 2u);
    EXPECT_EQ(warnings.lines[1], "asset \"" + folder.file("none.txt") +
                                     "\" refused: it is missing; showing a placeholder");
}

// A PNG of 45 bytes whose header claims 16384 x 16384 pixels.
kv::Bytes hugePng() {
    // These 33 bytes and the 12 of the data chunk make the 45 that other tests list in a manifest.
    // Width starts at byte 16 and height at byte 20, and pngHeader overwrites them there, so the
    // layout must not shift.
    kv::Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0,
                     13,   'I', 'H', 'D', 'R',  0,    0,    0x40, 0, 0, 0,
                     0x40, 0,   8,   6,   0,    0,    0,    0,    0, 0, 0};
    const kv::Bytes idat = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x78, 0x9c, 0, 0};
    png.insert(png.end(), idat.begin(), idat.end());
    return png;
}

// A JPEG of 9 bytes: a Huffman table that claims 510 codes.
const kv::Bytes tinyJpeg = {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0xFF, 0x00, 0xFF, 0xFF};

// Without a manifest entry there is no listed size to fall back on, so the placeholder is the
// small square of 64 x 64 pixels at 4 bytes each, 16384 bytes, whatever the damaged file claims.
TEST(AssetCheck, DamagedPicturesBecomeSmallPlaceholders) {
    Folder folder("korvella_asset_pictures");
    ASSERT_EQ(hugePng().size(), 45u);
    writeAll(folder.path / "huge.png", hugePng());
    writeAll(folder.path / "tiny.jpg", tinyJpeg);
    Warnings warnings;
    kv::ImageStore images(folder.path.string(), warnings.log);
    images.setDevicePixelsPerUnit(2);
    for (const char* file : {"huge.png", "tiny.jpg"}) {
        SCOPED_TRACE(file);
        // Drops whatever was logged before this file was asked for, so the count below belongs to
        // this one request.
        warnings.lines.clear();
        const kv::ImageRef image = images.get(file);
        EXPECT_TRUE(image->placeholder);
        EXPECT_EQ(image->pixelWidth(), 64);
        EXPECT_EQ(image->pixelHeight(), 64);
        EXPECT_EQ(image->pixels().size(), 64u * 64 * 4);
        ASSERT_EQ(warnings.lines.size(), 1u);
        EXPECT_NE(warnings.lines[0].find(folder.file(file)), std::string::npos);
    }
}

TEST(AssetCheck, ARefusedPictureIsAPlaceholderAtTheManifestsSize) {
    Folder folder("korvella_asset_sized");
    writeAll(folder.path / "bt2.png", hugePng());
    // The listed length of 45 is hugePng's real one, so the length check passes and the refusal
    // comes from the digest. The listed 320 x 70 is what gives the placeholder its size.
    std::ofstream(folder.path / ".manifest")
        << "bt2.png\t320\t70\t45\t" << std::string(64, '0') << "\n";
    Warnings warnings;
    kv::ImageStore images(folder.path.string(), warnings.log);
    const kv::ImageRef image = images.get("bt2.png");
    EXPECT_TRUE(image->placeholder);
    EXPECT_EQ(image->width, 320);
    EXPECT_EQ(image->height, 70);
    EXPECT_EQ(image->pixels().size(), 320u * 70 * 4);
    // Asking again must not log a second line, which the count below checks.
    images.get("bt2.png");
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_EQ(warnings.lines[0], "asset \"" + folder.file("bt2.png") +
                                     "\" refused: it does not match the manifest's hash; showing a "
                                     "placeholder");
}

// Big-endian fields of a font's tables.
std::size_t tableOffset(const kv::Bytes& font, const char* tag) {
    // Bytes 4 and 5 hold the number of tables. The directory follows at byte 12 with 16 bytes per
    // entry: a 4-byte tag, a checksum, the offset and the length. Reads are not checked against
    // the font's size, so pass a whole font.
    const std::size_t count = (font[4] << 8) | font[5];
    for (std::size_t i = 0; i < count; ++i) {
        // The third entry, for example, starts at 12 + 2 * 16 = 44 and has its table's offset in
        // bytes 52 to 55.
        const std::size_t at = 12 + i * 16;
        if (std::memcmp(&font[at], tag, 4) == 0)
            return (std::size_t{font[at + 8]} << 24) | (std::size_t{font[at + 9]} << 16) |
                   (std::size_t{font[at + 10]} << 8) | font[at + 11];
    }
    // ASSERT macros return without a value and cannot be used in a function that returns one. This
    // marks the test as failed and lets it go on with offset 0.
    ADD_FAILURE() << "no " << tag << " table";
    return 0;
}

TEST(AssetCheck, DamagedFontsAreRefusedAndDrawBoxes) {
    const kv::Bytes intact = readAll(systemFont);
    ASSERT_GT(intact.size(), 10000u);
    kv::Bytes flat = intact;
    // hhea: the descender (at 6) made the ascender (at 4).
    const std::size_t hhea = tableOffset(flat, "hhea");
    // Ascender and descender are now equal, so the height between them is 0 and a scale found by
    // dividing by it would not be finite. Both bytes of the field are copied.
    flat[hhea + 6] = flat[hhea + 4];
    flat[hhea + 7] = flat[hhea + 5];
    kv::Bytes noEm = intact;
    // head: unitsPerEm at 18.
    const std::size_t head = tableOffset(noEm, "head");
    // With 0 units to the em, a scale per em has no finite value either. The checks below for
    // finite line height and width would catch one that slipped through.
    noEm[head + 18] = noEm[head + 19] = 0;
    const struct {
        const char* name;
        kv::Bytes bytes;
        bool valid;
    } cases[] = {
        {"intact.ttf", intact, true},
        {"first_1000.ttf", kv::Bytes(intact.begin(), intact.begin() + 1000), false},
        {"half.ttf", kv::Bytes(intact.begin(), intact.begin() + intact.size() / 2), false},
        {"flat.ttf", flat, false},
        {"no_em.ttf", noEm, false},
        {"empty.ttf", {}, false},
    };
    Folder folder("korvella_asset_fonts");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeAll(folder.path / c.name, c.bytes);
        Warnings warnings;
        const auto face = kv::FontFace::load(folder.file(c.name), warnings.log);
        EXPECT_EQ(face->valid(), c.valid);
        // The intact font is the control: it must load silently, so a warning in another row comes
        // from its damage.
        EXPECT_EQ(warnings.lines.size(), c.valid ? 0u : 1u);
        for (const auto& line : warnings.lines)
            EXPECT_NE(line.find(folder.file(c.name)), std::string::npos) << line;
        // Measured and drawn either way, boxes for a refused font.
        const kv::TextBitmap bitmap = face->rasterize("Hello, fonts", 18, 2);
        EXPECT_GT(bitmap.width, 1);
        // The bitmap holds one alpha byte per pixel.
        EXPECT_EQ(bitmap.alpha.size(), static_cast<std::size_t>(bitmap.width) * bitmap.height);
        EXPECT_TRUE(std::isfinite(face->lineHeight(18)));
        EXPECT_TRUE(std::isfinite(face->measure("Hello", 18)));
    }
}

// Pictures whose table lines were written for their bytes, as a broken
// generator, a careless edit or a downloaded pack would give them: the hash
// holds, the size does not.
namespace pictures {

// A PNG whose header says width x height; its data decodes to nothing.
kv::Bytes pngHeader(std::uint32_t width, std::uint32_t height) {
    kv::Bytes png = hugePng();
    // Writes both sizes with the highest byte first. For 4096, or 0x1000, the shifts by 24, 16, 8
    // and 0 give the bytes 0, 0, 16 and 0.
    for (int i = 0; i < 4; ++i) {
        png[16 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        png[20 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    return png;
}

// Writes an evenly filled picture through the simulator's PNG writer and returns the file's bytes.
// The scratch file is overwritten by the next call with the same path, so the bytes in memory are
// what callers keep.
kv::Bytes realPng(const fs::path& scratch, int width, int height) {
    const std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 200);
    EXPECT_TRUE(kv::sim::writePng(scratch.string(), width, height, rgba));
    return readAll(scratch);
}

// Length and digest are taken from the bytes themselves while width and height are whatever the
// caller says. The hash check therefore passes, and the size is the one thing that can disagree.
std::string tableLine(const std::string& file, int width, int height, const kv::Bytes& bytes) {
    return file + "\t" + std::to_string(width) + "\t" + std::to_string(height) + "\t" +
           std::to_string(bytes.size()) + "\t" + digestOf(bytes) + "\n";
}

// Pairs listed sizes with files that do or do not match them, both for a plain picture and for its
// "@2x" copy. A wrong plain file costs the picture, a wrong copy costs just the sharpness.
TEST(PictureSizes, APictureOfAnotherSizeThanItsTableEntryIsAPlaceholderAtThatSize) {
    Folder folder("korvella_picture_sizes");
    const kv::Bytes dot = realPng(folder.path / "scratch.png", 1, 1);
    const kv::Bytes right = realPng(folder.path / "scratch.png", 4, 6);
    const kv::Bytes wrongSharp = realPng(folder.path / "scratch.png", 8, 8);
    const kv::Bytes rightSharp = realPng(folder.path / "scratch.png", 8, 12);
    writeAll(folder.path / "b1.png", dot);
    writeAll(folder.path / "bk01.png", pngHeader(4096, 4096));
    writeAll(folder.path / "ok.png", right);
    writeAll(folder.path / "ok@2x.png", wrongSharp);
    writeAll(folder.path / "fine.png", right);
    writeAll(folder.path / "fine@2x.png", rightSharp);
    std::ofstream(folder.path / ".manifest")
        << tableLine("b1.png", 160, 440, dot)
        << tableLine("bk01.png", 640, 960, pngHeader(4096, 4096))
        << tableLine("ok.png", 4, 6, right) << tableLine("ok@2x.png", 8, 12, wrongSharp)
        << tableLine("fine.png", 4, 6, right) << tableLine("fine@2x.png", 8, 12, rightSharp);
    Warnings warnings;
    kv::ImageStore images(folder.path.string(), warnings.log);
    // Two device pixels per unit make the store look for an "@2x" copy. fine.png then stays 4 x 6
    // units with a pixelScale of 2, which is 8 x 12 pixels or 384 bytes.
    images.setDevicePixelsPerUnit(2);
    const struct {
        const char* file;
        bool placeholder;
        int width, height, pixelScale;
        std::string warning;
    } cases[] = {
        {"b1.png", true, 160, 440, 1,
         "image \"" + folder.file("b1.png") +
             "\" is 1x1, the manifest says 160x440; drawing a placeholder"},
        {"bk01.png", true, 640, 960, 1,
         "image \"" + folder.file("bk01.png") +
             "\" is 4096x4096, the manifest says 640x960; drawing a placeholder"},
        // A sharp copy of the wrong size leaves the picture to its own file.
        {"ok.png", false, 4, 6, 1,
         "image \"" + folder.file("ok@2x.png") + "\" is 8x8, the manifest says 8x12; drawing \"" +
             folder.file("ok.png") + "\" instead"},
        {"fine.png", false, 4, 6, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        warnings.lines.clear();
        // The second request must give the same picture without a second warning.
        for (int time = 0; time < 2; ++time) {
            const kv::ImageRef image = images.get(c.file);
            EXPECT_EQ(image->placeholder, c.placeholder);
            EXPECT_EQ(image->width, c.width);
            EXPECT_EQ(image->height, c.height);
            EXPECT_EQ(image->pixelScale, c.pixelScale);
            EXPECT_EQ(image->pixels().size(),
                      static_cast<std::size_t>(image->pixelWidth()) * image->pixelHeight() * 4);
        }
        EXPECT_EQ(warnings.lines, c.warning.empty() ? std::vector<std::string>{}
                                                    : std::vector<std::string>{c.warning});
    }
}

TEST(PictureSizes, DecodedPicturesHaveABudgetPlaceholdersIncluded) {
    // Ten pictures listed, truly, at 4096 x 4096: four fill the budget.
    Folder folder("korvella_picture_budget");
    // Each picture counts 4096 * 4096 = 16777216 pixels, so the first four come to 67108864 and
    // the fifth, i = 4, is the first to be turned away.
    const kv::Bytes big = pngHeader(4096, 4096);
    std::ofstream table(folder.path / ".manifest");
    for (int i = 0; i < 10; ++i) {
        const std::string file = "big" + std::to_string(i) + ".png";
        writeAll(folder.path / file, big);
        table << tableLine(file, 4096, 4096, big);
    }
    // The store reads the manifest when it is made, and this named stream would otherwise keep its
    // last lines buffered until the end of the test.
    table.close();
    Warnings warnings;
    kv::ImageStore images(folder.path.string(), warnings.log);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        warnings.lines.clear();
        const std::string file = "big" + std::to_string(i) + ".png";
        const kv::ImageRef image = images.get(file);
        // Past the budget even a placeholder at the listed size would not
        // fit: the small one stands in.
        EXPECT_EQ(image->placeholder, i >= 4);
        EXPECT_EQ(image->pixelWidth(), i < 4 ? 4096 : 64);
        ASSERT_EQ(warnings.lines.size(), i < 4 ? 0u : 1u);
        if (i >= 4) {
            // Finding the text at position 0 means the line starts with it. The limit that follows
            // is left out of the comparison, so it can change without touching this test.
            EXPECT_EQ(warnings.lines[0].rfind(
                          "image \"" + folder.file(file) + "\" is 4096x4096, more than the ", 0),
                      0u)
                << warnings.lines[0];
        }
        // Checked after every request, so the total may not pass the budget even for a moment
        // between two pictures.
        EXPECT_LE(images.pixelsHandedOut(), kv::ImageStore::pixelBudget);
    }
}

} // namespace pictures

// Fonts whose glyphs, maps or kerning break what the font library assumes,
// each made from the system font by changing a few bytes.
namespace fonts {

std::uint32_t be16(const kv::Bytes& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 8) | b[at + 1];
}
std::uint32_t be32(const kv::Bytes& b, std::size_t at) {
    return (be16(b, at) << 16) | be16(b, at + 2);
}
// Keeps the low 16 bits, highest byte first: 0xFFFE is stored as FF, then FE. The bytes must
// already exist, as nothing is inserted.
void put16(kv::Bytes& b, std::size_t at, std::uint32_t value) {
    b[at] = static_cast<std::uint8_t>(value >> 8);
    b[at + 1] = static_cast<std::uint8_t>(value);
}

// Where each glyph's data starts in the file, and where the last ends.
std::vector<std::size_t> glyphStarts(const kv::Bytes& font) {
    const std::size_t head = tableOffset(font, "head"), maxp = tableOffset(font, "maxp");
    const std::size_t loca = tableOffset(font, "loca"), glyf = tableOffset(font, "glyf");
    // The field at byte 50 of head tells how loca stores its offsets: 0 for 16-bit values that are
    // half the real offset, otherwise 32-bit values used as they are.
    const bool longOffsets = be16(font, head + 50) != 0;
    std::vector<std::size_t> starts;
    // loca has one entry more than there are glyphs, hence the <=. Glyph g lies between starts[g]
    // and starts[g + 1], and equal values mean it has no outline.
    for (std::size_t g = 0; g <= be16(font, maxp + 4); ++g)
        starts.push_back(glyf + (longOffsets ? be32(font, loca + g * 4)
                                             : std::size_t{be16(font, loca + g * 2)} * 2));
    return starts;
}

// The first `count` compound glyphs, by number.
std::vector<std::size_t> compoundGlyphs(const kv::Bytes& font, std::size_t count) {
    // A glyph begins with its number of contours, which is negative for a compound one, so the top
    // bit tells them apart. Empty glyphs are skipped first, because at their start lie the next
    // glyph's bytes. The result can be shorter than count, which the caller has to check.
    const std::vector<std::size_t> starts = glyphStarts(font);
    std::vector<std::size_t> found;
    for (std::size_t g = 0; g + 1 < starts.size() && found.size() < count; ++g)
        if (starts[g + 1] > starts[g] && (be16(font, starts[g]) & 0x8000)) found.push_back(g);
    return found;
}

// A compound glyph's first part: its number sits 12 bytes into the glyph.
void makeFirstPart(kv::Bytes& font, std::size_t glyph, std::uint32_t part) {
    // The glyph's header takes 10 bytes and the part's flags 2 more. That puts the flags at byte
    // 10, where the "matched.ttf" case below changes them.
    put16(font, glyphStarts(font)[glyph] + 12, part);
}

// Each row damages its own copy of the font in one way and expects the loader to name exactly that
// problem. The lambdas refer to compounds and glyphs above, so those must outlive the table.
TEST(FontCheck, GlyphsThatWouldSendTheLibraryAstrayRefuseTheFontWithItsName) {
    const kv::Bytes intact = readAll(systemFont);
    // Twelve are needed for the "deep.ttf" case: linking each to the next makes a chain of 11
    // steps, well past the limit of 8.
    const std::vector<std::size_t> compounds = compoundGlyphs(intact, 12);
    ASSERT_EQ(compounds.size(), 12u);
    // Glyphs are numbered from 0, so the count itself is the lowest number that the font does not
    // have.
    const std::size_t glyphs = be16(intact, tableOffset(intact, "maxp") + 4);
    const struct {
        const char* name;
        std::function<void(kv::Bytes&)> damage;
        const char* problem;
    } cases[] = {
        {"self.ttf", [&](kv::Bytes& f) { makeFirstPart(f, compounds[0], compounds[0]); },
         "a compound glyph is a part of itself"},
        {"each_other.ttf",
         [&](kv::Bytes& f) {
             // Neither glyph names itself here. The loop shows up only when parts are followed
             // from the first to the second and back.
             makeFirstPart(f, compounds[0], compounds[1]);
             makeFirstPart(f, compounds[1], compounds[0]);
         },
         "a compound glyph is a part of itself"},
        {"deep.ttf",
         [&](kv::Bytes& f) {
             for (std::size_t i = 0; i + 1 < compounds.size(); ++i)
                 makeFirstPart(f, compounds[i], compounds[i + 1]);
         },
         "its compound glyphs nest more than 8 deep"},
        {"past_last.ttf", [&](kv::Bytes& f) { makeFirstPart(f, compounds[0], glyphs); },
         "a compound glyph is made of a glyph the font does not have"},
        // Read as signed by the library: a glyph before the first.
        {"negative.ttf", [&](kv::Bytes& f) { makeFirstPart(f, compounds[0], 0xFFFF); },
         "a compound glyph is made of a glyph the font does not have"},
        {"matched.ttf",
         [&](kv::Bytes& f) {
             // Bit 0x0002 says that the part's two arguments are x and y offsets. Cleared, they
             // are read as numbers of points to match.
             const std::size_t at = glyphStarts(f)[compounds[0]] + 10;
             put16(f, at, be16(f, at) & ~0x0002u);
         },
         "a compound glyph places a part by matching points"},
        {"long_outline.ttf",
         [&](kv::Bytes& f) {
             // A simple glyph whose last contour ends at point 65534.
             const std::vector<std::size_t> starts = glyphStarts(f);
             for (std::size_t g = 1;; ++g)
                 if (starts[g + 1] > starts[g] && be16(f, starts[g]) > 0 &&
                     be16(f, starts[g]) < 0x8000) {
                     // The ends of the contours are 2-byte fields that start at byte 10, so the
                     // last of n sits at 10 + 2 * (n - 1): byte 12 for a glyph with two contours.
                     put16(f, starts[g] + 10 + 2 * (be16(f, starts[g]) - 1), 0xFFFE);
                     break;
                 }
         },
         "a glyph's outline runs past its data"},
        {"backwards.ttf",
         [&](kv::Bytes& f) {
             const std::size_t head = tableOffset(f, "head"), loca = tableOffset(f, "loca");
             // The lines below edit 4-byte entries, which is right only for 32-bit offsets. A
             // failure here leaves just the lambda; the font is then unchanged and the ASSERT_NE
             // after the damage ends the test.
             ASSERT_EQ(be16(f, head + 50), 1u);
             // Glyph 5 ends before it starts.
             std::copy_n(f.begin() + static_cast<std::ptrdiff_t>(loca + 4 * 5), 4,
                         f.begin() + static_cast<std::ptrdiff_t>(loca + 4 * 6));
             // Entry 6 is both the end of glyph 5 and the start of glyph 6. After the copy it
             // equals entry 5, and lowering its last byte puts the end before the start.
             f[loca + 4 * 6 + 3] -= 1;
         },
         "its glyph index runs backwards"},
        {"huge_box.ttf", [&](kv::Bytes& f) { put16(f, glyphStarts(f)[compounds[0]] + 2, 0x7FFF); },
         "a glyph's box is upside down or more than 16 ems across"},
    };
    Folder folder("korvella_font_glyphs");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kv::Bytes font = intact;
        c.damage(font);
        // A row whose damage changed nothing would test the intact font, so the test stops there.
        ASSERT_NE(font, intact);
        writeAll(folder.path / c.name, font);
        Warnings warnings;
        const auto face = kv::FontFace::load(folder.file(c.name), warnings.log);
        EXPECT_FALSE(face->valid());
        EXPECT_EQ(warnings.lines,
                  std::vector<std::string>{"cannot load font \"" + folder.file(c.name) +
                                           "\": " + c.problem + "; drawing boxes"});
        // The keypad's and the round's texts draw, as boxes.
        const kv::TextBitmap bitmap = face->rasterize("\u00c1gate \u00bc", 30, 2);
        EXPECT_GT(bitmap.width, 1);
    }
}

// Broken kerning is treated more mildly than broken glyphs: the font stays valid, logs what it
// leaves out, and still measures and draws. The intact font is loaded first to show that it brings
// no warning of its own.
TEST(FontCheck, KerningThatRunsPastItsTableIsLeftOutAndTheFontDrawn) {
    const kv::Bytes intact = readAll(systemFont);
    const auto load = [](const fs::path& path, const kv::Bytes& bytes, Warnings& warnings) {
        writeAll(path, bytes);
        return kv::FontFace::load(path.string(), warnings.log);
    };
    Folder folder("korvella_font_kerning");
    Warnings quiet;
    const auto sound = load(folder.path / "sound.ttf", intact, quiet);
    ASSERT_TRUE(sound->valid());
    EXPECT_TRUE(quiet.lines.empty());
    kv::Bytes lost = intact;
    // The positioning table's lookups listed at its very end.
    const std::size_t gpos = tableOffset(lost, "GPOS");
    // Byte 8 of GPOS holds the offset of its lookup list, counted from the start of the table.
    put16(lost, gpos + 8, 0xFFF0);
    kv::Bytes pairs = intact;
    // The kerning table claims 65535 pairs.
    put16(pairs, tableOffset(pairs, "kern") + 10, 0xFFFF);
    const struct {
        const char* name;
        kv::Bytes bytes;
        const char* problem;
    } cases[] = {
        {"lost_lookups.ttf", lost, "its positioning lookups run past their table"},
        {"many_pairs.ttf", pairs, "its kerning pairs run past their table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Warnings warnings;
        const auto face = load(folder.path / c.name, c.bytes, warnings);
        EXPECT_TRUE(face->valid());
        EXPECT_EQ(warnings.lines,
                  std::vector<std::string>{"font \"" + folder.file(c.name) + "\": " + c.problem +
                                           "; drawing it without them"});
        EXPECT_GT(face->measure("AVATAR", 30), 0);
        EXPECT_GT(face->rasterize("AVATAR", 30, 2).width, 1);
    }
}

TEST(FontCheck, EveryFontOfTheGameAndItsFamilyPassesWhole) {
    std::vector<fs::path> files;
    for (const auto& folder :
         {fs::path(KORVELLA_ASSET_DIR) / "fonts", fs::path(systemFont).parent_path()})
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".ttf") files.push_back(entry.path());
    // Keeps the test from passing because the folders held too few fonts to check.
    ASSERT_GE(files.size(), 8u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        Warnings warnings;
        const auto face = kv::FontFace::load(file.string(), warnings.log);
        EXPECT_TRUE(face->valid());
        EXPECT_TRUE(warnings.lines.empty());
        EXPECT_TRUE(face->hasGlyph(U'A'));
    }
}

} // namespace fonts

namespace jpegs {

// A Huffman table segment whose counts claim 16 x 255 codes.
const kv::Bytes badTable = [] {
    // The length of 19 covers its own 2 bytes, the table's number and the 16 counts, leaving no
    // room for a single code's symbol. The counts add up to 16 * 255 = 4080.
    kv::Bytes segment = {0xFF, 0xC4, 0x00, 19, 0x00};
    segment.insert(segment.end(), 16, 0xFF);
    return segment;
}();

kv::Bytes joined(std::initializer_list<kv::Bytes> parts) {
    kv::Bytes out;
    for (const kv::Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The rows are built by cutting up one real picture and inserting badTable at different places.
// "after_scan.jpg" takes off the last two bytes and puts the end marker FF D9 back behind the bad
// table.
TEST(JpegGuard, EveryFileTheDecoderTakesForAJpegHasItsTablesCheckedFirst) {
    const kv::Bytes real = readAll(fs::path(KORVELLA_ASSET_DIR) / "bg.jpg");
    ASSERT_GT(real.size(), 1000u);
    ASSERT_EQ(real[0], 0xFF);
    ASSERT_EQ(real[1], 0xD8);
    // Byte i here is byte i + 2 of the file. The cut at 332 in "after_tables.jpg" is thus byte 334
    // of the file, where the scan's marker FF DA stands, so the bad table lands right before the
    // scan.
    const kv::Bytes body(real.begin() + 2, real.end());
    const kv::Bytes start = {0xFF, 0xD8};
    // The decoder skips fill bytes before any marker, the first one too.
    const kv::Bytes filledStart = {0xFF, 0xFF, 0xFF, 0xD8};
    const char* const tables = "is a JPEG whose Huffman tables do not fit their segments";
    const struct {
        const char* name;
        kv::Bytes bytes;
        bool refused;
        const char* problem = "";
    } cases[] = {
        {"real.jpg", real, false},
        {"filled.jpg", joined({filledStart, body}), false},
        {"plain.jpg", {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0xFF, 0x00, 0xFF, 0xFF}, true, tables},
        // Eleven bytes, two before the start marker: the file that wrote
        // past the decoder's table.
        {"eleven.jpg",
         {0xFF, 0xFF, 0xD8, 0xFF, 0xC4, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF},
         true,
         tables},
        {"filled_bad.jpg", joined({filledStart, badTable, body}), true, tables},
        {"after_tables.jpg",
         joined({start, kv::Bytes(body.begin(), body.begin() + 332), badTable,
                 kv::Bytes(body.begin() + 332, body.end())}),
         true, tables},
        // A scan that decodes with Huffman tables 3, which no segment defines.
        {"undefined_tables.jpg",
         [&] {
             kv::Bytes bytes = real;
             // The offsets 334 and 340 hold for this bg.jpg alone. If the picture is replaced,
             // these two checks fail instead of the wrong byte being changed unnoticed.
             EXPECT_EQ(bytes[334], 0xFF);
             EXPECT_EQ(bytes[335], 0xDA);
             // After the marker come a 2-byte length, the number of components and the first
             // component's id; 334 + 6 is that component's table choice. Its upper four bits pick
             // the DC table and its lower four the AC table, so 0x33 asks for number 3 of both.
             bytes[340] = 0x33;
             return bytes;
         }(),
         true, "is a JPEG whose scan uses a table it does not define"},
        // After the scan's data, where a progressive file's next tables come.
        {"after_scan.jpg",
         joined({kv::Bytes(real.begin(), real.end() - 2), badTable, {0xFF, 0xD9}}), true, tables},
    };
    Folder folder("korvella_jpeg_guard");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeAll(folder.path / c.name, c.bytes);
        Warnings warnings;
        kv::ImageStore images(folder.path.string(), warnings.log);
        // Cleared after the store is made, so that lines logged while opening the folder do not
        // count against the picture.
        warnings.lines.clear();
        const kv::ImageRef image = images.get(c.name);
        EXPECT_EQ(image->placeholder, c.refused);
        if (c.refused) {
            EXPECT_EQ(warnings.lines,
                      std::vector<std::string>{"image \"" + folder.file(c.name) + "\" " +
                                               c.problem + "; drawing a placeholder"});
        } else {
            EXPECT_EQ(image->width, 320);
            EXPECT_EQ(image->height, 480);
            EXPECT_EQ(image->pixels().size(), 320u * 480 * 4);
            EXPECT_TRUE(warnings.lines.empty());
        }
    }
}

// The counterpart to the refusals above. A progressive file may bring new Huffman tables between
// its scans, so a check that is too strict about tables after the first scan would fail here.
TEST(JpegGuard, RealBaselineAndProgressiveFilesPass) {
    Warnings warnings;
    kv::ImageStore images((fs::path(KORVELLA_TEST_DATA) / "fuzz/corpus/picture").string(),
                          warnings.log);
    warnings.lines.clear();
    for (const char* file : {"baseline.jpg", "progressive.jpg"}) {
        SCOPED_TRACE(file);
        const kv::ImageRef image = images.get(file);
        EXPECT_FALSE(image->placeholder);
        EXPECT_EQ(image->width, 40);
        EXPECT_EQ(image->height, 60);
        EXPECT_EQ(image->pixels().size(), 40u * 60 * 4);
    }
    EXPECT_TRUE(warnings.lines.empty());
}

TEST(PngGuard, AChunkLongerThanTheFileIsRefusedBeforeTheDecoderMakesRoomForIt) {
    // A real 2 x 2 picture whose data chunk claims 2 GB.
    Folder folder("korvella_png_guard");
    const kv::Bytes real = pictures::realPng(folder.path / "scratch.png", 2, 2);
    kv::Bytes claims = real;
    // The signature takes 8 bytes and the header chunk 25: length 4, name 4, data 13, checksum 4.
    // The data chunk's length field therefore starts at byte 33 and its name at byte 37, as the
    // next line confirms.
    const std::size_t idat = 8 + 25;
    ASSERT_EQ(std::string(claims.begin() + idat + 4, claims.begin() + idat + 8), "IDAT");
    // This is the highest byte of the chunk's length, so setting it to 0x80 adds 2147483648 to the
    // length while the file stays as short as before.
    claims[idat] = 0x80;
    for (const auto& [name, bytes, refused] :
         {std::tuple{"real.png", real, false}, std::tuple{"claims.png", claims, true}}) {
        SCOPED_TRACE(name);
        writeAll(folder.path / name, bytes);
        Warnings warnings;
        kv::ImageStore images(folder.path.string(), warnings.log);
        warnings.lines.clear();
        EXPECT_EQ(images.get(name)->placeholder, refused);
        // The exact text matters: a placeholder alone could also come from the decoder giving up
        // later, whereas this reason belongs to the check of the chunk lengths.
        EXPECT_EQ(warnings.lines,
                  refused ? std::vector<std::string>{"image \"" + folder.file(name) +
                                                     "\" is a PNG whose chunks run past its end; "
                                                     "drawing a placeholder"}
                          : std::vector<std::string>{});
    }
}

} // namespace jpegs

} // namespace
