/*
 * Builds the menu's moving background and animates it. The build functions fill the shared members
 * with objects placed in the layer groups; step then recomputes some of their positions, angles
 * and scales from the clock, while the charset kit runs the tickers and the title's wobble.
 * release ends those kit animations before it drops the members, and keeps only BC for the next
 * build.
 */
#include "menu/backdrop.hpp"

#include <cmath>

namespace korvella {

namespace {

constexpr double ax = kv::contentWidth / 2;
constexpr double ay = kv::contentHeight / 2;
constexpr double H = 2 * ay;
constexpr const char* tickerText = "SPIN IT ! SPIN IT !! SPIN IT !!! ";

} // namespace

void Backdrop::buildPictures(App& app, const LayerStack& layers) {
    kv::Engine& engine = app.engine;
    mapback = engine.newImage(
        *layers.backGroup,
        {.file = "bk01.png", .x = ax, .y = ay, .width = 320, .height = 480, .name = "mapback"});

    // Placed by their top-left corner, turned and scaled about their centre.
    BG1 = engine.newImage(*layers.backGroup, {.file = "background2.png", .name = "BG1"});
    // No size was given, so half the width and height the image reports puts its top-left corner
    // at 0, 0.
    BG1->x = BG1->width / 2;
    BG1->y = BG1->height / 2;

    BG2 = engine.newImage(*layers.backGroup, {.file = "background2.png", .name = "BG2"});
    BG2->x = BG2->width / 2;
    BG2->y = BG2->height / 2;
    // Same picture and centre as BG1, so at 1.25 it overhangs BG1 by an eighth of its size on each
    // side.
    BG2->xScale = BG2->yScale = 1.25;
    BG2->alpha = 0.4;

    // On the top level, above every scene for the rest of the run: made by
    // the first menu and kept by every later one, so that building the menu
    // again does not stack up copies.
    if (!BC) {
        BC = engine.newImage(engine.topLevel(kv::LayoutSpace::Portrait),
                             {.file = "lbcov.png", .x = ax, .y = ay, .name = "BC", .rotation = 90});
        BC->dressesBars = true;
    }
}

// The menu registers its frame callback once for the run, so this can be called when release has
// emptied the members; hence the checks.
void Backdrop::step(double t) const {
    if (BG2) BG2->rotation = 12 * std::sin(t / 1000);
    // The absolute sine makes a bounce: y climbs from 0.5 * H to 0.2 * H and drops back, once per
    // 700 * pi (about 2200) of t.
    if (MyText1) MyText1->y = 0.5 * H - std::abs(0.3 * H * std::sin(t / 700));
    if (MyText2) MyText2->y = 0.6 * H + std::abs(0.3 * H * std::sin(t / 700));
    // Passes through 0 down to -4, so the text flattens, turns upside down and recovers while its
    // xScale stays put.
    if (MyTextBig1) MyTextBig1->yScale = 4 * std::sin(t / 1000);
}

void Backdrop::buildCover(App& app, const LayerStack& layers) {
    // Starts fully transparent; the menu's placeForSetup fades it to 0.3 and back.
    cov1 = app.engine.newImage(*layers.inpGroup,
                               {.file = "covw.png", .x = ax, .y = ay, .name = "cov1", .alpha = 0});
}

void Backdrop::buildTickers(App& app, const LayerStack& layers) {
    kv::bmtext::Kit& kit = app.charsets;
    auto ticker = [&](const char* name, double x, double y) {
        kv::bmtext::TextDef def;
        def.charset = "FONT2";
        def.text = tickerText;
        def.charSpacing = -5;
        // Anchored at the left end of the line, halfway up.
        def.anchorX = 0;
        def.anchorY = 0.5;
        auto text = kit.newText(*layers.backGroup, def);
        text->name = name;
        text->x = x;
        text->y = y;
        return text;
    };
    auto big1 = ticker("MyTextBig1", 80, ay);
    auto text1 = ticker("MyText1", 0, ay);
    // 0.6 * H is also where step puts this text when its sine is 0.
    auto text2 = ticker("MyText2", 0, 0.6 * H);
    auto big2 = ticker("MyTextBig2", 80, H);

    big1->rotation = -45;
    big1->xScale = big1->yScale = 4;
    big1->alpha = 0.5;
    // Upside down, it mirrors MyText1: step moves the two apart by equal amounts about 0.55 * H.
    text2->yScale = -1;
    text2->alpha = 0.3;
    big2->rotation = -90;
    big2->xScale = big2->yScale = 2;

    kit.startTicker(text1, 15, 5);
    kit.startTicker(text2, 15, 5);
    kit.startTicker(big1, 5, 2, 0);
    kit.startTicker(big2, 7, 2.5, 0);

    MyTextBig1 = big1;
    MyText1 = text1;
    MyText2 = text2;
    MyTextBig2 = big2;
}

void Backdrop::buildTitle(App& app, const LayerStack& layers) {
    kv::bmtext::TextDef def;
    def.charset = "FONT1";
    def.text = "KOR|VEL|LA";
    def.charSpacing = -5;
    def.lineSpacing = -4;
    def.anchorX = def.anchorY = 0.5;
    def.align = kv::bmtext::Align::Centre;
    def.wrapWidth = 400;
    auto title = app.charsets.newText(*layers.backGroup, def);
    title->name = "MyText";
    title->x = ax;
    title->y = ay - 100;
    title->xScale = title->yScale = 1.6;
    app.charsets.startWobble(title, 500, 25);
    MyText = title;
}

void Backdrop::release(App& app) {
    // Must come before the reset below, which clears the pointers needed to stop the animations.
    for (const auto& text : {MyTextBig1, MyText1, MyText2, MyTextBig2, MyText})
        if (text) app.charsets.stopAnimationsOf(*text);
    // The frame picture is the run's, not this build's.
    auto bezel = std::move(BC);
    *this = {};
    // Without this, buildPictures would find BC null and add a second frame picture.
    BC = std::move(bezel);
}

} // namespace korvella
