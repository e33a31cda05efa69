#include "engine/render/image_source.hpp"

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

} // namespace

const std::vector<std::uint8_t>& ImageSource::pixels() const {
    if (decoded_) return rgba_;
    decoded_ = true;
    if (!placeholder) {
        int w = 0, h = 0, channels = 0;
        stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
        if (data && w == pixelWidth() && h == pixelHeight()) {
            rgba_.assign(data, data + static_cast<std::size_t>(w) * h * 4);
            stbi_image_free(data);
            return rgba_;
        }
        if (data) stbi_image_free(data);
        if (log)
            log->warn("cannot decode image \"%s\": %s", path.c_str(),
                      stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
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

std::string ImageStore::pathOf(const std::string& file) const {
    if (assetDir_.empty() || (!file.empty() && file[0] == '/')) return file;
    return assetDir_ + "/" + file;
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

ImageRef ImageStore::get(const std::string& file) {
    if (auto found = cache_.find(file); found != cache_.end()) return found->second;
    const std::string path = pathOf(file);
    int w = 0, h = 0, channels = 0;
    ImageRef ref;
    if (stbi_info(path.c_str(), &w, &h, &channels) && w > 0 && h > 0) {
        auto source = std::make_shared<ImageSource>();
        source->file = file;
        source->path = path;
        source->width = w;
        source->height = h;
        source->log = &log_;
        // A sharp copy counts only at exactly twice the size: anything else
        // would move what the game lays out.
        if (sharp_) {
            const std::string sharpPath = pathOf(sharpName(file));
            int sw = 0, sh = 0;
            if (stbi_info(sharpPath.c_str(), &sw, &sh, &channels) && sw == 2 * w && sh == 2 * h) {
                source->path = sharpPath;
                source->pixelScale = 2;
            }
        }
        ref = source;
    } else {
        log_.warn("cannot load image \"%s\"; drawing a placeholder", path.c_str());
        ref = placeholder(file);
    }
    cache_.emplace(file, ref);
    return ref;
}

} // namespace kv
