#include "engine/render/image_source.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>

namespace kv {

namespace {

constexpr int placeholderSize = 64;

void fillPlaceholder(std::vector<std::uint8_t>& rgba, int width, int height) {
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            px[0] = dark ? 200 : 255;
            px[1] = dark ? 0 : 120;
            px[2] = dark ? 200 : 255;
            px[3] = 255;
        }
    }
}

// Whether a JPEG's Huffman tables hold what stb_image assumes of them
// without looking: at most 256 codes a table, and each segment inside the
// file. Any other file passes.
bool jpegTablesSound(const Bytes& b) {
    if (b.size() < 2 || b[0] != 0xFF || b[1] != 0xD8) return true;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) {
            // Entropy-coded data after a scan: on to the next marker.
            ++at;
            continue;
        }
        const std::uint8_t marker = b[at + 1];
        // Fill bytes, stuffed zeros, restarts and the ends carry no segment.
        if (marker == 0xFF || marker == 0x00 || (marker >= 0xD0 && marker <= 0xD9)) {
            at += marker == 0xFF ? 1 : 2;
            continue;
        }
        const std::size_t length = (std::size_t{b[at + 2]} << 8) | b[at + 3];
        if (length < 2 || at + 2 + length > b.size()) return false;
        if (marker == 0xC4) {
            std::size_t table = at + 4;
            const std::size_t end = at + 2 + length;
            while (table < end) {
                if (table + 17 > end) return false;
                std::size_t codes = 0;
                for (int i = 1; i <= 16; ++i)
                    codes += b[table + static_cast<std::size_t>(i)];
                if (codes > 256 || table + 17 + codes > end) return false;
                table += 17 + codes;
            }
        }
        at += 2 + length;
    }
    return true;
}

// The header's size of a picture file in memory, where it is one.
bool headerSize(const Bytes& bytes, int& w, int& h) {
    int channels = 0;
    return bytes.size() <= static_cast<std::size_t>(INT_MAX) && jpegTablesSound(bytes) &&
           stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels);
}

} // namespace

const std::vector<std::uint8_t>& ImageSource::pixels() const {
    if (decoded_) return rgba_;
    decoded_ = true;
    if (!placeholder) {
        std::optional<Bytes> bytes = std::move(fileBytes_);
        fileBytes_.reset();
        // A decode after the first (a renderer made after a lost context)
        // reads the file and checks it again.
        if (!bytes && files) bytes = files->read(readName_);
        const char* problem = "the file changed since it was loaded";
        if (bytes && bytes->size() <= static_cast<std::size_t>(INT_MAX)) {
            const int length = static_cast<int>(bytes->size());
            int w = 0, h = 0, channels = 0;
            // The header is read again first: a file read again may have
            // changed, and nothing is decoded at a size the picture was not
            // loaded at.
            if (headerSize(*bytes, w, h) && w == pixelWidth() && h == pixelHeight()) {
                stbi_uc* data = stbi_load_from_memory(bytes->data(), length, &w, &h, &channels, 4);
                if (data && w == pixelWidth() && h == pixelHeight()) {
                    rgba_.assign(data, data + static_cast<std::size_t>(w) * h * 4);
                    stbi_image_free(data);
                    return rgba_;
                }
                if (data) stbi_image_free(data);
                problem = stbi_failure_reason() ? stbi_failure_reason() : "unknown error";
            }
        }
        // A refused file was named where it was read.
        if (log && bytes) log->warn("cannot decode image \"%s\": %s", path.c_str(), problem);
    }
    fillPlaceholder(rgba_, pixelWidth(), pixelHeight());
    return rgba_;
}

std::vector<std::uint8_t> ImageSource::takePixels() const {
    pixels();
    decoded_ = false;
    std::vector<std::uint8_t> out = std::move(rgba_);
    rgba_.clear();
    return out;
}

ImageRef ImageStore::placeholder(const std::string& file) {
    auto source = std::make_shared<ImageSource>();
    source->file = file;
    source->path = file;
    source->width = placeholderSize;
    source->height = placeholderSize;
    source->placeholder = true;
    return source;
}

std::string ImageStore::sharpName(const std::string& file) {
    const std::size_t slash = file.find_last_of('/');
    const std::size_t dot = file.find_last_of('.');
    const std::size_t stemEnd =
        dot == std::string::npos || (slash != std::string::npos && dot < slash) ? file.size() : dot;
    return file.substr(0, stemEnd) + "@2x" + file.substr(stemEnd);
}

ImageRef ImageStore::placeholderFor(const std::string& file) const {
    ImageRef ref = placeholder(file);
    if (const auto size = files_->listedSize(file);
        size && sizeAllowed(size->first, size->second)) {
        auto sized = std::make_shared<ImageSource>(*ref);
        sized->width = size->first;
        sized->height = size->second;
        ref = sized;
    }
    return ref;
}

ImageRef ImageStore::get(const std::string& file, const PictureUse& use) {
    // The picture's size from the folder's table where it lists one, so
    // that a picture shown from its sharp copy never reads its plain file
    // (a web download leaves that out); else from the file.
    ImageRef picture;
    int w = 0, h = 0;
    if (const auto listed = files_->listedSize(file);
        listed && sizeAllowed(listed->first, listed->second) && !cache_.count(file)) {
        w = listed->first;
        h = listed->second;
    } else {
        picture = plain(file);
        if (picture->placeholder) return picture;
        w = picture->width;
        h = picture->height;
    }
    // Content units one of the picture's pixels covers, the larger way.
    const double scale = std::abs(use.unitsToContent);
    const double across = use.width ? std::abs(*use.width) / w : 1;
    const double down = use.height ? std::abs(*use.height) / h : 1;
    if (devicePixelsPerUnit_ * scale * std::max(across, down) > sharpThreshold)
        if (ImageRef copy = sharp(file, w, h, picture)) return copy;
    return picture ? picture : plain(file);
}

ImageRef ImageStore::plain(const std::string& file) {
    if (auto found = cache_.find(file); found != cache_.end()) return found->second;
    const std::string path = pathOf(file);
    std::optional<Bytes> bytes = files_->read(file);
    int w = 0, h = 0;
    ImageRef ref;
    if (!bytes) {
        // Named already, by the reader.
        ref = placeholderFor(file);
    } else if (!headerSize(*bytes, w, h) || !sizeAllowed(w, h)) {
        if (w > 0 && h > 0)
            log_.warn("image \"%s\" says it is %dx%d, more than the engine takes; drawing a "
                      "placeholder",
                      path.c_str(), w, h);
        else
            log_.warn("cannot load image \"%s\"; drawing a placeholder", path.c_str());
        ref = placeholderFor(file);
    } else {
        auto source = std::make_shared<ImageSource>();
        source->file = file;
        source->path = path;
        source->width = w;
        source->height = h;
        source->log = &log_;
        source->files = files_;
        source->readName_ = file;
        source->fileBytes_ = std::move(bytes);
        ref = source;
    }
    cache_.emplace(file, ref);
    return ref;
}

ImageRef ImageStore::sharp(const std::string& file, int width, int height, const ImageRef& plain) {
    if (auto found = sharpCache_.find(file); found != sharpCache_.end()) return found->second;
    ImageRef ref;
    // A sharp copy counts only at exactly twice the size: anything else
    // would move what the game lays out.
    const std::string sharpFile = sharpName(file);
    std::optional<Bytes> sharpBytes;
    if (files_->has(sharpFile)) sharpBytes = files_->read(sharpFile);
    int sw = 0, sh = 0;
    if (sharpBytes && headerSize(*sharpBytes, sw, sh) && sw == 2 * width && sh == 2 * height &&
        sizeAllowed(sw, sh)) {
        auto source = std::make_shared<ImageSource>();
        source->file = file;
        source->path = pathOf(sharpFile);
        source->width = width;
        source->height = height;
        source->pixelScale = 2;
        source->log = &log_;
        source->files = files_;
        source->readName_ = sharpFile;
        source->fileBytes_ = std::move(sharpBytes);
        ref = source;
        // The plain file, where it was read for its size: unless something
        // holds it, its bytes go, and a later decode reads them again.
        if (plain && plain.use_count() <= 2) plain->fileBytes_.reset();
    }
    sharpCache_.emplace(file, ref);
    return ref;
}

std::pair<int, int> ImageStore::loadedSets() const {
    int sharpCount = 0, count = static_cast<int>(cache_.size());
    for (const auto& [file, ref] : sharpCache_) {
        if (!ref) continue;
        ++sharpCount;
        // Shown only from its sharp copy: its plain file was never read.
        count += cache_.count(file) ? 0 : 1;
    }
    return {count, sharpCount};
}

} // namespace kv
