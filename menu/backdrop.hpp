// The menu's backdrop that never stops moving: the background, a rocking
// tilted pattern, four ticker texts in the LED charset, the wobbling title
// in gold glass, the cover for the setup page and the letterbox frame.
#pragma once

#include "game/app.hpp"
#include "game/layer_stack.hpp"

namespace korvella {

struct Backdrop {
    std::shared_ptr<kv::Image> mapback, BG1, BG2, BC, cov1;
    std::shared_ptr<kv::DisplayObject> MyTextBig1, MyText1, MyText2, MyTextBig2, MyText;

    // In the order the menu builds them: pictures and tickers first, the
    // title after the page buttons, the cover after the title.
    void buildPictures(App& app, const LayerStack& layers);
    void buildTickers(App& app, const LayerStack& layers);
    void buildTitle(App& app, const LayerStack& layers);
    void buildCover(App& app, const LayerStack& layers);

    // The per-frame callback: a function of the clock alone.
    void step(double t) const;
    // Stops the tickers and the wobble and lets go of every object but the
    // frame picture on the top level.
    void release(App& app);
};

} // namespace korvella
