// The bitmap-font text kit: charsets registered by name, texts in them, and
// the two motions it drives from one frame callback, tickers and the glyph
// wobble. Motions hold their text weakly: a text dropped with its scene just
// leaves them; a scene that keeps its texts stops them with stopAnimationsOf.
#pragma once

#include "engine/bmtext/bitmap_text.hpp"
#include "engine/bmtext/charset.hpp"
#include "engine/engine.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::bmtext {

class Kit {
  public:
    explicit Kit(Engine& engine);
    ~Kit();
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    // Glyph data and glyph image are files of the asset folder; the order is
    // UTF-8. A name already registered is refused (false) and changes nothing.
    bool registerCharset(const std::string& name, const std::string& glyphDataFile,
                         const std::string& glyphImageFile, std::string_view order,
                         double blankWidth);
    bool has(const std::string& name) const { return charsets_.contains(name); }
    // One character (UTF-8) of a registered charset; false, with a message on
    // standard error, for an unknown charset or not exactly one character.
    bool setOffset(const std::string& name, std::string_view character, double offset);

    // On top of the parent. An unknown charset is named on standard error
    // and the text drawn in placeholder boxes.
    std::shared_ptr<BitmapText> newText(Group& parent, TextDef def);

    // The text shown as a band of `window` characters running left by
    // `speed` units a frame, its row shifted right by `startShift` within the
    // object. A second ticker on a text replaces the first.
    void startTicker(const std::shared_ptr<BitmapText>& text, std::size_t window, double speed,
                     std::optional<double> startShift = {});
    // Every frame glyph i (from 1) turns to range * sin(t / frequency + i)
    // degrees, t the engine clock in ms. A second wobble replaces the first.
    void startWobble(const std::shared_ptr<BitmapText>& text, double frequency = 500,
                     double range = 25);
    void stopTicker(const BitmapText& text);
    void stopWobble(const BitmapText& text);
    // The object's own motions, or those of every text inside it when it is
    // a group (a scene's view, when the scene is purged).
    void stopAnimationsOf(const DisplayObject& object);
    // Tickers and wobbles still running.
    std::size_t running() const { return tickers_.size() + wobbles_.size(); }

    // One frame of every motion at the clock's time; the kit's frame
    // callback calls it.
    void step(double nowMs);

  private:
    struct Ticker {
        std::weak_ptr<BitmapText> text;
        const BitmapText* key;
        double speed;
        double shift;
        // How far the row has moved left since it last moved back.
        double moved;
        std::uint32_t version;
        bool stopped;
    };
    struct Wobble {
        std::weak_ptr<BitmapText> text;
        const BitmapText* key;
        double frequency;
        double range;
        bool stopped;
    };
    void ensureFrameCallback();
    void applyWobble(BitmapText& text, const Wobble& wobble, double nowMs) const;
    std::shared_ptr<const Charset> placeholderCharset(const std::string& name);

    Engine& engine_;
    std::map<std::string, std::shared_ptr<Charset>, std::less<>> charsets_;
    std::vector<Ticker> tickers_;
    std::vector<Wobble> wobbles_;
    FrameHandle frame_;
};

} // namespace kv::bmtext
