#include "engine/render/image_source.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <tuple>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
// The game's pictures are PNG and JPEG files: no other decoder is built in
// to be reached by a file that only claims to be one.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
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

// Where stb_image finds a JPEG's start marker, just past it: a first byte
// 0xFF, any fill bytes 0xFF, then 0xD8, as its reader skips fill bytes
// before every marker. Nothing for a file it does not take for a JPEG.
std::optional<std::size_t> jpegStart(const Bytes& b) {
    if (b.empty() || b[0] != 0xFF) return std::nullopt;
    std::size_t at = 1;
    while (at < b.size() && b[at] == 0xFF)
        ++at;
    if (at < b.size() && b[at] == 0xD8) return at + 1;
    return std::nullopt;
}

// What stb_image assumes of a JPEG without looking, checked: each segment
// inside the file, at most 256 codes a Huffman table, and every table a scan
// decodes with defined before it (the decoder's tables are not cleared, so
// an undefined one is whatever memory held). Every marker stb_image could
// read is visited. Null for a sound JPEG and for any other file.
const char* jpegProblem(const Bytes& b) {
    const std::optional<std::size_t> start = jpegStart(b);
    if (!start) return nullptr;
    const char* const tablesProblem = "is a JPEG whose Huffman tables do not fit their segments";
    const char* const undefinedProblem = "is a JPEG whose scan uses a table it does not define";
    // Tables defined so far, a bit each: Huffman DC and AC, quantization.
    unsigned dc = 0, ac = 0, quant = 0;
    bool framed = false, progressive = false;
    // The quantization table of each component the frame lists, by its id.
    std::array<int, 256> quantOf{};
    quantOf.fill(-1);
    std::size_t at = *start;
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
        if (length < 2 || at + 2 + length > b.size()) return tablesProblem;
        const std::size_t body = at + 4, end = at + 2 + length;
        if (marker == 0xC4) {
            for (std::size_t table = body; table < end;) {
                if (table + 17 > end) return tablesProblem;
                std::size_t codes = 0;
                for (int i = 1; i <= 16; ++i)
                    codes += b[table + static_cast<std::size_t>(i)];
                if (codes > 256 || table + 17 + codes > end) return tablesProblem;
                const unsigned kind = b[table] >> 4, id = b[table] & 15u;
                if (kind <= 1 && id <= 3) (kind == 0 ? dc : ac) |= 1u << id;
                table += 17 + codes;
            }
        } else if (marker == 0xDB) {
            for (std::size_t table = body; table < end;) {
                const std::size_t size = 1 + ((b[table] >> 4) == 0 ? 64 : 128);
                if (table + size > end) break;
                if ((b[table] >> 4) <= 1 && (b[table] & 15u) <= 3) quant |= 1u << (b[table] & 15u);
                table += size;
            }
        } else if ((marker == 0xC0 || marker == 0xC1 || marker == 0xC2) && !framed) {
            // The first frame header is the one decoded.
            framed = true;
            progressive = marker == 0xC2;
            const std::size_t count = body + 5 < end ? b[body + 5] : 0;
            for (std::size_t c = 0; c < count && body + 6 + 3 * c + 3 <= end; ++c)
                quantOf[b[body + 6 + 3 * c]] = b[body + 6 + 3 * c + 2] & 15;
        } else if (marker == 0xDA) {
            if (!framed || body >= end) return undefinedProblem;
            const std::size_t count = b[body];
            if (body + 1 + 2 * count + 3 > end) return tablesProblem;
            const std::size_t spectral = b[body + 1 + 2 * count];
            const std::size_t refining = b[body + 1 + 2 * count + 2] >> 4;
            for (std::size_t c = 0; c < count; ++c) {
                const int table = quantOf[b[body + 1 + 2 * c]];
                const unsigned dcId = b[body + 2 + 2 * c] >> 4, acId = b[body + 2 + 2 * c] & 15u;
                // A progressive scan decodes with one kind of table: the DC
                // one on its first pass over the DC, the AC one for the rest.
                const bool usesDc = !progressive || (spectral == 0 && refining == 0);
                const bool usesAc = !progressive || spectral > 0;
                if (table < 0 || !(quant & (1u << table)) ||
                    (usesDc && (dcId > 3 || !(dc & (1u << dcId)))) ||
                    (usesAc && (acId > 3 || !(ac & (1u << acId)))))
                    return undefinedProblem;
            }
        }
        at = end;
    }
    return nullptr;
}

// A PNG whose chunks do not all lie inside the file, or null: stb_image
// makes room for a chunk's data at the length the chunk claims before it
// reads a byte of it.
const char* pngProblem(const Bytes& b) {
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 8 || !std::equal(std::begin(signature), std::end(signature), b.begin()))
        return nullptr;
    for (std::size_t at = 8; at + 8 <= b.size();) {
        const std::uint64_t length = (std::uint64_t{b[at]} << 24) |
                                     (std::uint64_t{b[at + 1]} << 16) |
                                     (std::uint64_t{b[at + 2]} << 8) | b[at + 3];
        // Its length and type, its data and its check sum.
        if (length + 12 > b.size() - at) return "is a PNG whose chunks run past its end";
        if (b[at + 4] == 'I' && b[at + 5] == 'E' && b[at + 6] == 'N' && b[at + 7] == 'D') break;
        at += static_cast<std::size_t>(length) + 12;
    }
    return nullptr;
}

// Why stb_image must not be given these bytes at all, or null.
const char* unsafeForDecoder(const Bytes& bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return "is too long to decode";
    if (const char* problem = jpegProblem(bytes)) return problem;
    if (const char* problem = pngProblem(bytes)) return problem;
    return nullptr;
}

// The header's size of a picture file in memory, where it is one.
bool headerSize(const Bytes& bytes, int& w, int& h) {
    int channels = 0;
    return !unsafeForDecoder(bytes) &&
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
        size && sizeAllowed(size->first, size->second) &&
        withinBudget(1LL * size->first * size->second)) {
        auto sized = std::make_shared<ImageSource>(*ref);
        sized->width = size->first;
        sized->height = size->second;
        ref = sized;
    }
    return ref;
}

std::string ImageStore::pictureProblem(const std::string& file, const Bytes& bytes, int& w,
                                       int& h) const {
    w = h = 0;
    if (const char* unsafe = unsafeForDecoder(bytes)) return unsafe;
    if (!headerSize(bytes, w, h)) {
        w = h = 0;
        return "cannot be decoded";
    }
    if (!sizeAllowed(w, h))
        return "says it is " + std::to_string(w) + "x" + std::to_string(h) +
               ", more than the engine takes";
    if (const auto expected = files_->decodedSize(file);
        expected && (expected->first != w || expected->second != h))
        return "is " + std::to_string(w) + "x" + std::to_string(h) + ", the manifest says " +
               std::to_string(expected->first) + "x" + std::to_string(expected->second);
    return {};
}

ImageRef ImageStore::get(const std::string& file, const PictureUse& use) {
    // A folder of the sharp set alone (a phone's web download) has no
    // plain file where a sharp copy stands for it: the copy is drawn
    // wherever the picture is asked for, at half its pixel size.
    if (!cache_.count(file) && !files_->has(file))
        if (ImageRef copy = onlySharp(file)) return copy;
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
    } else if (const std::string problem = pictureProblem(file, *bytes, w, h); !problem.empty()) {
        log_.warn("image \"%s\" %s; drawing a placeholder", path.c_str(), problem.c_str());
        ref = placeholderFor(file);
    } else if (!withinBudget(1LL * w * h)) {
        log_.warn("image \"%s\" is %dx%d, more than the %lld pixels left of the pictures' "
                  "budget; drawing a placeholder",
                  path.c_str(), w, h, pixelBudget - pixelsHandedOut_);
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
    // The small placeholder is not counted: it is the last resort.
    if (!ref->placeholder || ref->width != placeholderSize || ref->height != placeholderSize)
        pixelsHandedOut_ += 1LL * ref->pixelWidth() * ref->pixelHeight();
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
    // One that cannot be used leaves the picture drawn from its own file.
    const std::string problem = sharpBytes ? pictureProblem(sharpFile, *sharpBytes, sw, sh) : "";
    if (!problem.empty())
        log_.warn("image \"%s\" %s; drawing \"%s\" instead", pathOf(sharpFile).c_str(),
                  problem.c_str(), pathOf(file).c_str());
    else if (sharpBytes && sw == 2 * width && sh == 2 * height &&
             withinBudget(4LL * width * height)) {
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
        pixelsHandedOut_ += 4LL * width * height;
    }
    sharpCache_.emplace(file, ref);
    return ref;
}

ImageRef ImageStore::onlySharp(const std::string& file) {
    if (auto found = sharpCache_.find(file); found != sharpCache_.end()) return found->second;
    const std::string sharpFile = sharpName(file);
    if (!files_->has(sharpFile)) return nullptr;
    int sw = 0, sh = 0;
    if (const auto listed = files_->listedSize(sharpFile)) {
        std::tie(sw, sh) = *listed;
    } else if (const std::optional<Bytes> bytes = files_->read(sharpFile)) {
        headerSize(*bytes, sw, sh);
    }
    // An odd size is no sharp copy: the picture is missing, and named so.
    if (sw <= 0 || sh <= 0 || sw % 2 != 0 || sh % 2 != 0) return nullptr;
    return sharp(file, sw / 2, sh / 2, nullptr);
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
