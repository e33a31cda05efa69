// A picture file as the engine knows it: its pixel size at once, its pixels
// when something draws it. Files that cannot be read become a checkered
// placeholder of the same kind, so a missing asset shows and nothing stops.
#pragma once

#include "engine/assets/asset_files.hpp"
#include "engine/core/log.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kv {

struct ImageSource {
    std::string file;
    // The file decoded: the picture's own, or its sharp copy.
    std::string path;
    // The size the game lays the picture out at, in content units, whatever
    // file is loaded.
    int width = 0;
    int height = 0;
    // Pixels of the decoded file a unit of width: 2 for a sharp copy
    // ("b1@2x.png" beside "b1.png"), whose pixels are only denser.
    int pixelScale = 1;
    bool placeholder = false;
    // Where a picture that cannot be decoded is named.
    const Log* log = nullptr;
    // Where the file is read again for a later decode.
    std::shared_ptr<const AssetFiles> files;

    int pixelWidth() const { return width * pixelScale; }
    int pixelHeight() const { return height * pixelScale; }

    // RGBA, 8 bits a channel, rows top to bottom, pixelWidth() x
    // pixelHeight(); filled by pixels().
    const std::vector<std::uint8_t>& pixels() const;
    // The decoded pixels handed over to a renderer that uploads them and
    // lets them go; the next pixels() decodes the file again, as a renderer
    // made after a lost context needs.
    std::vector<std::uint8_t> takePixels() const;
    // Whether decoded pixels are held now.
    bool holdsPixels() const { return decoded_; }

  private:
    friend class ImageStore;
    // The file as read (relative to the asset folder): the picture's own,
    // or its sharp copy.
    std::string readName_;
    // The checked file, kept from loading until the first decode.
    mutable std::optional<Bytes> fileBytes_;
    mutable std::vector<std::uint8_t> rgba_;
    mutable bool decoded_ = false;
};

using ImageRef = std::shared_ptr<const ImageSource>;

// How a picture is laid out, which decides whether its sharp copy is worth
// loading: the scale from the units it is placed in to content units (a
// canvas screen's are half a unit), and the size it is drawn at in those
// units where that is not its own.
struct PictureUse {
    double unitsToContent = 1;
    std::optional<double> width = {};
    std::optional<double> height = {};
};

class ImageStore {
  public:
    ImageStore(std::shared_ptr<const AssetFiles> files, const Log& log)
        : files_(std::move(files)), log_(log) {}
    // With a reader of its own for the folder.
    ImageStore(const std::string& assetDir, const Log& log)
        : ImageStore(std::make_shared<AssetFiles>(assetDir, log), log) {}

    // By file name relative to the asset folder; cached for the run. A
    // picture laid out as `use` says takes its sharp copy, where there is
    // one, when one of its own pixels would cover more than 1.5 device
    // pixels: a picture of one pixel a unit on a screen of two device pixels
    // a unit, but not one of two pixels a unit (a canvas screen's) there.
    ImageRef get(const std::string& file, const PictureUse& use = {});

    // How many device pixels a content unit covers where the pictures are
    // shown; set it before the pictures are asked for (those already loaded
    // stay).
    void setDevicePixelsPerUnit(double pixelsPerUnit) { devicePixelsPerUnit_ = pixelsPerUnit; }
    // Whether a picture of one pixel a unit takes its sharp copy.
    bool loadsSharpSet() const { return devicePixelsPerUnit_ > sharpThreshold; }
    static constexpr double sharpThreshold = 1.5;
    // How many of the pictures loaded so far, and how many of those from
    // their sharp copies.
    std::pair<int, int> loadedSets() const;
    // "b1.png" -> "b1@2x.png".
    static std::string sharpName(const std::string& file);
    const std::string& assetDir() const { return files_->folder(); }
    std::string pathOf(const std::string& file) const { return files_->pathOf(file); }

    // The placeholder, also for callers that need one for other reasons.
    static ImageRef placeholder(const std::string& file);

    // The most a decoded picture may be: past this its header is not
    // believed. The largest of the game's pictures is 1920 x 1280.
    static constexpr int largestSide = 8192;
    static constexpr long long mostPixels = 4096LL * 4096;
    static bool sizeAllowed(long long width, long long height) {
        return width > 0 && height > 0 && width <= largestSide && height <= largestSide &&
               width * height <= mostPixels;
    }
    // The most pixels all the pictures handed out may decode to between them,
    // placeholders at a listed size included: the whole sharp set is some 25
    // million. A picture past it is drawn as a placeholder, and one whose
    // listed size is past it as the small placeholder, which is not counted.
    static constexpr long long pixelBudget = 64LL << 20;
    long long pixelsHandedOut() const { return pixelsHandedOut_; }

  private:
    // A placeholder at the size the manifest gives the picture, else the small one.
    ImageRef placeholderFor(const std::string& file) const;
    // The picture's own file, decoded at one pixel a unit.
    ImageRef plain(const std::string& file);
    // Its sharp copy, of twice `width` x `height`, or nothing where there is
    // none to be had; `plain`, where the plain file was read, lets its bytes
    // go.
    ImageRef sharp(const std::string& file, int width, int height, const ImageRef& plain);
    // The picture drawn from its sharp copy where its own file is not in the
    // folder at all; nothing where it has no sharp copy either.
    ImageRef onlySharp(const std::string& file);
    // Why a file's bytes are not the picture the folder lists, or empty;
    // its header's size in w and h.
    std::string pictureProblem(const std::string& file, const Bytes& bytes, int& w, int& h) const;
    bool withinBudget(long long pixels) const { return pixels <= pixelBudget - pixelsHandedOut_; }

    std::shared_ptr<const AssetFiles> files_;
    const Log& log_;
    std::unordered_map<std::string, ImageRef> cache_;
    // By the plain picture's name: its sharp copy, or nothing.
    std::unordered_map<std::string, ImageRef> sharpCache_;
    double devicePixelsPerUnit_ = 1;
    long long pixelsHandedOut_ = 0;
};

} // namespace kv
