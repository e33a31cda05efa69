#include "engine/bmtext/kit.hpp"

#include <cmath>
#include <cstdio>

namespace kv::bmtext {

namespace {

bool isWithin(const DisplayObject& object, const DisplayObject& root) {
    for (const DisplayObject* at = &object; at; at = at->parent())
        if (at == &root) return true;
    return false;
}

} // namespace

Kit::Kit(Engine& engine) : engine_(engine) {}

Kit::~Kit() {
    if (frame_) engine_.removeFrame(frame_);
}

bool Kit::registerCharset(const std::string& name, const std::string& glyphDataFile,
                          const std::string& glyphImageFile, std::string_view order,
                          double blankWidth) {
    if (has(name)) return false;
    const ImageRef image = engine_.images().get(glyphImageFile);
    auto charset = std::make_shared<Charset>(
        loadCharset(name, engine_.files().pathOf(glyphDataFile),
                    engine_.files().read(glyphDataFile), image, order, blankWidth, engine_.log()));
    charsets_.emplace(name, std::move(charset));
    return true;
}

bool Kit::setOffset(const std::string& name, std::string_view character, double offset) {
    const auto found = charsets_.find(name);
    if (found == charsets_.end()) {
        engine_.log().warn("no charset %s to set an offset in", name.c_str());
        return false;
    }
    const std::string latin1 = latin1FromUtf8(character);
    if (latin1.size() != 1) {
        engine_.log().warn("charset %s: an offset is for one character, not \"%.*s\"", name.c_str(),
                           static_cast<int>(character.size()), character.data());
        return false;
    }
    // Texts laid out from now on use it.
    found->second->glyphs[static_cast<unsigned char>(latin1[0])].offset = offset;
    return true;
}

std::shared_ptr<const Charset> Kit::placeholderCharset(const std::string& name) {
    auto charset = std::make_shared<Charset>();
    charset->name = name;
    charset->blankWidth = placeholderGlyphWidth;
    charset->lineHeight = placeholderGlyphHeight;
    const ImageRef image = ImageStore::placeholder(name);
    // Every visible character as a box, so that the text takes its room.
    for (int c = 0x21; c <= 0xFF; ++c) {
        if (c == '|' || (c >= 0x7F && c < 0xA1)) continue;
        Glyph& glyph = charset->glyphs[static_cast<std::size_t>(c)];
        glyph.inOrder = true;
        glyph.width = placeholderGlyphWidth;
        glyph.height = placeholderGlyphHeight;
        glyph.image = image;
    }
    return charset;
}

std::shared_ptr<BitmapText> Kit::newText(Group& parent, TextDef def) {
    std::shared_ptr<const Charset> charset;
    if (const auto found = charsets_.find(def.charset); found != charsets_.end()) {
        charset = found->second;
    } else {
        engine_.log().warn("no charset %s; drawing \"%s\" in placeholder boxes",
                           def.charset.c_str(), def.text.c_str());
        charset = placeholderCharset(def.charset);
    }
    auto text = std::make_shared<BitmapText>(std::move(charset), std::move(def));
    parent.insert(text);
    return text;
}

void Kit::ensureFrameCallback() {
    if (!frame_) frame_ = engine_.onFrame([this] { step(engine_.now()); });
}

void Kit::startTicker(const std::shared_ptr<BitmapText>& text, std::size_t window, double speed,
                      std::optional<double> startShift) {
    if (!text) return;
    stopTicker(*text);
    text->showWindow(window);
    // Without a start shift the row is not moved: the same as a shift of 0.
    const double shift = startShift.value_or(0);
    text->setRowX(shift);
    tickers_.push_back({text, text.get(), speed, shift, 0, text->version(), false});
    ensureFrameCallback();
}

void Kit::startWobble(const std::shared_ptr<BitmapText>& text, double frequency, double range) {
    if (!text) return;
    stopWobble(*text);
    wobbles_.push_back({text, text.get(), frequency, range, false});
    // The glyphs stand at their angle from the start, before the next frame.
    applyWobble(*text, wobbles_.back(), engine_.now());
    ensureFrameCallback();
}

void Kit::stopTicker(const BitmapText& text) {
    std::erase_if(tickers_, [&](const Ticker& t) { return t.key == &text; });
}

void Kit::stopWobble(const BitmapText& text) {
    std::erase_if(wobbles_, [&](const Wobble& w) { return w.key == &text; });
}

void Kit::stopAnimationsOf(const DisplayObject& object) {
    const auto under = [&](const std::weak_ptr<BitmapText>& weak) {
        const auto text = weak.lock();
        return !text || isWithin(*text, object);
    };
    std::erase_if(tickers_, [&](const Ticker& t) { return t.key == &object || under(t.text); });
    std::erase_if(wobbles_, [&](const Wobble& w) { return w.key == &object || under(w.text); });
}

void Kit::applyWobble(BitmapText& text, const Wobble& wobble, double nowMs) const {
    // Glyphs are numbered from 1 in drawing order, line after line.
    for (std::size_t k = 0; k < text.glyphCount(); ++k)
        text.glyph(k).rotation =
            wobble.range * std::sin(nowMs / wobble.frequency + static_cast<double>(k + 1));
}

void Kit::step(double nowMs) {
    for (Ticker& ticker : tickers_) {
        const auto text = ticker.text.lock();
        if (!text) {
            ticker.stopped = true;
            continue;
        }
        if (text->version() != ticker.version) {
            // The text was set anew: its window starts again at its first
            // character, and so does the row.
            ticker.version = text->version();
            ticker.moved = 0;
        }
        ticker.moved += ticker.speed;
        // Normally at most one character goes by in a frame; the bound keeps
        // a fast ticker (or one with advances of zero or less) from looping
        // more than once round its text in one frame.
        for (std::size_t n = text->bandLength(); n > 0; --n) {
            const double advance = text->firstAdvance();
            if (!(ticker.moved > advance)) break;
            ticker.moved -= advance;
            text->dropFirst();
        }
        text->setRowX(ticker.shift - ticker.moved);
    }
    // Wobbles after tickers, so a ticker's new glyphs turn in the same frame.
    for (Wobble& wobble : wobbles_) {
        const auto text = wobble.text.lock();
        if (!text) {
            wobble.stopped = true;
            continue;
        }
        applyWobble(*text, wobble, nowMs);
    }
    std::erase_if(tickers_, [](const Ticker& t) { return t.stopped; });
    std::erase_if(wobbles_, [](const Wobble& w) { return w.stopped; });
}

} // namespace kv::bmtext
