// A font the asset table lists under two names is one face.
#include "engine/render/font_face.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(FontStore, OneFontUnderTwoNamesIsOneFaceAndOthersStayApart) {
    // The process id gives each run its own directory; copy_file without options throws if its
    // target already exists.
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) /
                                      ("korvella_fonts_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "fonts");
    const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu/";
    // Both files are needed: the regular one supplies the two names, the bold one the face that
    // must differ.
    if (!std::filesystem::exists(dejavu / "DejaVuSans.ttf") ||
        !std::filesystem::exists(dejavu / "DejaVuSans-Bold.ttf"))
        GTEST_SKIP() << "no DejaVu fonts here";
    // The same bytes under two file names.
    for (const char* name : {"system", "Gill Sans"})
        std::filesystem::copy_file(dejavu / "DejaVuSans.ttf",
                                   dir / "fonts" / (std::string(name) + ".ttf"));
    std::filesystem::copy_file(dejavu / "DejaVuSans-Bold.ttf", dir / "fonts" / "system-bold.ttf");
    kv::Log log;
    kv::FontStore fonts(std::make_shared<kv::AssetFiles>(dir.string(), log), log);
    const kv::FontRef system = fonts.system(false);
    // Stops here if the regular font did not load, as the comparisons below would then say nothing
    // about real fonts.
    ASSERT_TRUE(system->valid());
    EXPECT_EQ(fonts.get("Gill Sans"), system);
    EXPECT_NE(fonts.system(true), system);
    // Being different is not enough, since a placeholder for an unloaded bold font would differ
    // too.
    EXPECT_TRUE(fonts.system(true)->valid());
    // A missing font is its own placeholder face, not another font's.
    EXPECT_NE(fonts.get("Nowhere"), system);
    std::filesystem::remove_all(dir);
}

} // namespace
