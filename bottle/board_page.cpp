#include "bottle/board_page.hpp"

#include "game/top_bar.hpp"

namespace korvella::bottle {

// What created builds; a page keeps nothing else.
struct BoardPage::View {
    LayerStack layers;
    std::shared_ptr<kv::Image> mapback;
    std::shared_ptr<kv::Image> mapback2;
    TopBar bar;
};

BoardPage::BoardPage(App& app, std::string boardFile)
    : engine_(app.engine), boardFile_(std::move(boardFile)) {
    app.seedRandomOnce();
}

BoardPage::~BoardPage() = default;

void BoardPage::created(kv::Group& view) {
    view_ = std::make_unique<View>();
    View& v = *view_;
    v.layers = LayerStack::build(engine_, view);
    v.mapback = newCanvasBackground(engine_, *v.layers.backGroup);

    // From the lower edge of the top row (y = 70) to the bottom of the canvas.
    v.mapback2 = engine_.newImage(*v.layers.backGroup, {.file = boardFile_,
                                                        .x = ax,
                                                        .y = ay + barButtonHeight / 2,
                                                        .width = canvasWidth,
                                                        .height = canvasHeight - barButtonHeight,
                                                        .name = "mapback2",
                                                        .id = 101});

    // Only the top row shows: 7, 8 and 9; the board shows where the bottom
    // row would be.
    BarLayout layout;
    layout.alsoHidden = {3, 4, 5, 6};
    v.bar.build(engine_, *v.layers.hudGroup, layout);
}

void BoardPage::entered() {
    view_->bar.attach(kv::TouchListener::method(this, &BoardPage::touch2), {menuButton, 9});
}

void BoardPage::destroyed() {
    view_.reset();
}

bool BoardPage::touch2(const kv::TouchEvent& event) {
    // Only a release acts, and not while its target holds the focus; every path returns true.
    if (event.phase != kv::TouchPhase::Ended || engine_.hasFocus(event.target)) return true;
    const int tag = kv::tagOf(event);
    if (tag == 9) {
        engine_.console().write("9");
        engine_.gotoScene("g5", kv::Effect::CrossFade, 800);
    } else if (tag == menuButton) {
        goHomeFromBar(engine_);
    }
    return true;
}

} // namespace korvella::bottle
