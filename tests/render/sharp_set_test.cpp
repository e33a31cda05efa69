// Which file a picture is decoded from on a dense screen, and that its size
// in the game stays the same whichever set is loaded.
#include "engine/platform/sim/png_file.hpp"
#include "engine/render/image_source.hpp"
#include "engine/render/presentation.hpp"
#include "tests/support/test_engine.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// A picture of one colour, so the test can tell which file was decoded.
void writePicture(const std::string& path, int width, int height, std::uint8_t red) {
    // Every byte starts at 255, so alpha is opaque and green and blue are full; the loop then sets
    // each fourth byte from 0, the red. The cast comes first so that the whole product is worked
    // out in size_t.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        rgba[i] = red;
    // A failed ASSERT leaves only this helper: the test is marked as failed, but the caller goes
    // on to its next line.
    ASSERT_TRUE(kv::sim::writePng(path, width, height, rgba));
}

class SharpSet : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() /
            ("korvella_sharp_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Makes dir_ itself on the way to sub, so both exist before the first picture is written.
        std::filesystem::create_directories(dir_ / "sub");
        // Red 10 marks a plain picture and red 20 an @2x copy; the test reads this value back to
        // learn which file was decoded.
        writePicture((dir_ / "both.png").string(), 6, 4, 10);
        writePicture((dir_ / "both@2x.png").string(), 12, 8, 20);
        writePicture((dir_ / "alone.png").string(), 6, 4, 10);
        // A copy of the wrong size would move what the game lays out.
        writePicture((dir_ / "skewed.png").string(), 6, 4, 10);
        // An exact double of 6 x 4 is 12 x 8, so one row too many rules this copy out and the
        // plain file is expected even at 3.0.
        writePicture((dir_ / "skewed@2x.png").string(), 12, 9, 20);
        writePicture((dir_ / "sub/deep.png").string(), 3, 5, 10);
        writePicture((dir_ / "sub/deep@2x.png").string(), 6, 10, 20);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(SharpSet, PickedPastOneAndAHalfDevicePixelsAUnitWhereAnExactDoubleExists) {
    const struct {
        const char* file;
        double pixelsPerUnit;
        // Width and height are the size in the game, the same for either file; only pixelScale
        // tells how many decoded pixels stand for one unit.
        int width, height, pixelScale;
    } cases[] = {
        {"both.png", 1.0, 6, 4, 1},     {"both.png", 1.5, 6, 4, 1},  {"both.png", 1.51, 6, 4, 2},
        {"both.png", 3.0, 6, 4, 2},     {"alone.png", 3.0, 6, 4, 1}, {"skewed.png", 3.0, 6, 4, 1},
        {"sub/deep.png", 2.0, 3, 5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.pixelsPerUnit));
        kv::Log log;
        // A new store for each case, so no result rests on what an earlier density loaded.
        kv::ImageStore store(dir_.string(), log);
        store.setDevicePixelsPerUnit(c.pixelsPerUnit);
        const kv::ImageRef image = store.get(c.file);
        EXPECT_FALSE(image->placeholder);
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        EXPECT_EQ(image->pixelScale, c.pixelScale);
        const std::vector<std::uint8_t>& rgba = image->pixels();
        // The buffer holds the decoded file's pixels, not the game size: both.png gives 6 x 4 x 4
        // = 96 bytes at 1.0 and 12 x 8 x 4 = 384 at 3.0. It must hold before rgba[0] is read.
        ASSERT_EQ(rgba.size(),
                  static_cast<std::size_t>(c.width * c.pixelScale) * (c.height * c.pixelScale) * 4);
        EXPECT_EQ(rgba[0], c.pixelScale == 2 ? 20 : 10);
    }
}

TEST_F(SharpSet, APictureTakesItsCopyWhereOneOfItsOwnPixelsCoversMoreThanOneAndAHalf) {
    // "both.png" is 6 x 4 pixels; the window puts two device pixels on a
    // unit unless a case says otherwise.
    const struct {
        const char* what;
        double pixelsPerUnit;
        kv::PictureUse use;
        int pixelScale;
    } cases[] = {
        {"at its own size in content units", 2, {}, 2},
        {"on a canvas screen, two of its pixels a unit", 2, {.unitsToContent = 0.5}, 1},
        {"on a canvas screen of a dense phone", 3.66, {.unitsToContent = 0.5}, 2},
        {"drawn at half its size", 2, {.width = 3, .height = 2}, 1},
        {"drawn at half its width only", 2, {.width = 3}, 2},
        {"drawn twice as large at a unit a pixel", 1, {.width = 12, .height = 8}, 2},
        {"drawn flipped, at its size", 2, {.width = -6, .height = 4}, 2},
        {"on a screen of a pixel a unit", 1, {}, 1},
        {"at exactly a pixel and a half", 3, {.unitsToContent = 0.5}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kv::Log log;
        kv::ImageStore store(dir_.string(), log);
        store.setDevicePixelsPerUnit(c.pixelsPerUnit);
        const kv::ImageRef image = store.get("both.png", c.use);
        EXPECT_EQ(image->width, 6);
        EXPECT_EQ(image->height, 4);
        EXPECT_EQ(image->pixelScale, c.pixelScale);
        EXPECT_EQ(image->pixels()[0], c.pixelScale == 2 ? 20 : 10);
    }
}

TEST_F(SharpSet, OneFileCanBeShownFromBothSetsAndEachIsLoadedOnce) {
    kv::Log log;
    kv::ImageStore store(dir_.string(), log);
    store.setDevicePixelsPerUnit(2);
    const kv::ImageRef sharp = store.get("both.png");
    const kv::ImageRef plain = store.get("both.png", {.unitsToContent = 0.5});
    EXPECT_EQ(sharp->pixelScale, 2);
    EXPECT_EQ(plain->pixelScale, 1);
    EXPECT_EQ(store.get("both.png"), sharp);
    EXPECT_EQ(store.get("both.png", {.unitsToContent = 0.5}), plain);
    // The plain picture's bytes were let go for its copy; it decodes anyway.
    EXPECT_EQ(plain->pixels()[0], 10);
    // Without a copy the plain picture serves both ways.
    EXPECT_EQ(store.get("alone.png"), store.get("alone.png", {.unitsToContent = 0.5}));
    EXPECT_EQ(store.loadedSets(), std::make_pair(2, 1));
}

TEST_F(SharpSet, APictureShownFromItsCopyNeverReadsItsPlainFileWhereTheTableGivesItsSize) {
    // A checked folder: its table lists both files with their sizes, and the
    // plain file is not there, as a web download at the sharp set leaves it
    // out.
    const std::filesystem::path checked = dir_ / "checked";
    std::filesystem::create_directories(checked);
    std::filesystem::copy_file(dir_ / "both@2x.png", checked / "both@2x.png");
    std::ifstream copy(checked / "both@2x.png", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(copy)), {});
    std::ofstream table(checked / kv::AssetFiles::tableName);
    table << "both.png\t6\t4\t100\t" << std::string(64, '0') << "\n"
          << "both@2x.png\t12\t8\t" << bytes.size() << "\t"
          << kv::hexOf(kv::sha256(bytes.data(), bytes.size())) << "\n";
    table.close();
    std::vector<std::string> warnings;
    kv::Log log([&](std::string_view line) { warnings.emplace_back(line); });
    kv::ImageStore store(std::make_shared<kv::AssetFiles>(checked.string(), log), log);
    store.setDevicePixelsPerUnit(2);
    const kv::ImageRef image = store.get("both.png");
    EXPECT_EQ(image->pixelScale, 2);
    EXPECT_EQ(image->width, 6);
    EXPECT_EQ(image->pixels()[0], 20);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(store.loadedSets(), std::make_pair(1, 1));
    // Where it is wanted, the plain file is read, and its absence named.
    EXPECT_TRUE(store.get("both.png", {.unitsToContent = 0.5})->placeholder);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SharpSet, AFolderOfTheSharpSetAloneDrawsTheCopyWhereverThePictureIsAsked) {
    // A phone's web download at the sharp set: its table lists the copy
    // alone, and the plain file is neither listed nor there.
    const std::filesystem::path checked = dir_ / "sharp-only";
    std::filesystem::create_directories(checked);
    std::filesystem::copy_file(dir_ / "both@2x.png", checked / "both@2x.png");
    std::ifstream copy(checked / "both@2x.png", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(copy)), {});
    std::ofstream table(checked / kv::AssetFiles::tableName);
    table << "both@2x.png\t12\t8\t" << bytes.size() << "\t"
          << kv::hexOf(kv::sha256(bytes.data(), bytes.size())) << "\n";
    table.close();
    std::vector<std::string> warnings;
    kv::Log log([&](std::string_view line) { warnings.emplace_back(line); });
    kv::ImageStore store(std::make_shared<kv::AssetFiles>(checked.string(), log), log);
    store.setDevicePixelsPerUnit(2);
    for (const kv::PictureUse& use : {kv::PictureUse{}, kv::PictureUse{.unitsToContent = 0.5}}) {
        const kv::ImageRef image = store.get("both.png", use);
        EXPECT_FALSE(image->placeholder);
        EXPECT_EQ(image->pixelScale, 2);
        EXPECT_EQ(image->width, 6);
        EXPECT_EQ(image->height, 4);
        EXPECT_EQ(image->pixels()[0], 20);
    }
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // A picture with neither file is missing, and named.
    EXPECT_TRUE(store.get("alone.png")->placeholder);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SharpSet, TheEngineLaysOutACanvasScreensPictureFromItsOwnSet) {
    kv::test::TestEngine t(dir_.string());
    t.engine.images().setDevicePixelsPerUnit(2);
    kv::Group& canvas = t.engine.topLevel(kv::LayoutSpace::Canvas);
    kv::Group& portrait = t.engine.topLevel(kv::LayoutSpace::Portrait);
    const auto group = t.engine.newGroup(canvas);
    EXPECT_EQ(t.engine.newImage(*group, {.file = "sub/deep.png"})->source->pixelScale, 1);
    // Drawn twice as large on the canvas: a unit a pixel again.
    EXPECT_EQ(t.engine.newImage(*group, {.file = "sub/deep.png", .xScale = 2})->source->pixelScale,
              2);
    EXPECT_EQ(t.engine.newImage(portrait, {.file = "sub/deep.png"})->source->pixelScale, 2);
    EXPECT_EQ(t.engine.newImage(portrait, {.file = "sub/deep.png", .width = 1.5, .height = 2.5})
                  ->source->pixelScale,
              1);
}

TEST(SharpSetNames, TheCopySitsBesideThePicture) {
    EXPECT_EQ(kv::ImageStore::sharpName("b1.png"), "b1@2x.png");
    EXPECT_EQ(kv::ImageStore::sharpName("themes/theme_1/gfx_icons.png"),
              "themes/theme_1/gfx_icons@2x.png");
    EXPECT_EQ(kv::ImageStore::sharpName("bg.jpg"), "bg@2x.jpg");
    // The dot belongs to the directory, not to an extension, so the suffix goes at the very end.
    EXPECT_EQ(kv::ImageStore::sharpName("odd.dir/noext"), "odd.dir/noext@2x");
}

// The smaller of the two ratios to the 320 x 480 frame counts, with the sides swapped for a
// landscape window. An upright 1170 x 2532 gives 1170 / 320 = 3.65625 against 2532 / 480 = 5.275,
// so 3.65625 stands; 480 x 480 gives 1.5 against 1, so 1 stands.
TEST(SharpSetDensity, TheWindowsPixelsAUnitDecideTheSet) {
    const struct {
        kv::Presentation presentation;
        double pixelsPerUnit;
    } cases[] = {
        {{320, 480, false}, 1.0},
        {{640, 960, false}, 2.0},
        {kv::Presentation::defaultWindow(true), 2.0},
        // 390 x 844 CSS pixels at three device pixels each, upright and sideways.
        {kv::Presentation::fillingScreen(1170, 2532), 1170.0 / 320},
        {kv::Presentation::fillingScreen(2532, 1170), 1170.0 / 320},
        // Letterboxed: the narrower side decides.
        {{480, 480, false}, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.presentation.windowWidth) + "x" +
                     std::to_string(c.presentation.windowHeight));
        EXPECT_NEAR(c.presentation.devicePixelsPerUnit(), c.pixelsPerUnit, 1e-9);
    }
}

} // namespace
