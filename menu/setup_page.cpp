#include "menu/setup_page.hpp"

namespace korvella {

namespace {

constexpr double ax = kv::contentWidth / 2;
constexpr double ay = kv::contentHeight / 2;
// The page's left edge in hudGroup.
constexpr double left = 4 * ax;
constexpr double fullWidth = 2 * ax;
constexpr double halfWidth = ax;

struct LabelLine {
    const char* caption;
    double top;
    const char* group;
};

// The empty labels only widen their groups' borders around the icon bar and
// the bottle row, which are made after the borders.
constexpr LabelLine labels[] = {
    {"Number of Players", 0, "mg1"},  {"Theme", 81, "mg2"}, {"Truth or Dare Topic", 157, "mg3"},
    {"Bottle Selection", 260, "mg4"}, {"", 116, "mg2"},     {"", 403, "mg4"},
};

struct TopicRadio {
    const char* name;
    const char* caption;
    double x, y;
    bool selected;
};

constexpr TopicRadio radios[] = {
    {"topic1", "Truth or Dare", left, 190, true},
    {"topic2", "Random", left + halfWidth, 190, false},
    {"topic3", "Truth Only", left, 220, false},
    {"topic4", "Dare Only", left + halfWidth, 220, false},
};

} // namespace

void buildSetupPage(App& app, kv::Group& hudGroup) {
    kv::gui::Kit& GUI = app.GUI;
    for (const LabelLine& label : labels) {
        kv::gui::LabelDef def;
        def.theme = "theme_1";
        def.group = label.group;
        def.x = left;
        def.y = label.top;
        def.width = fullWidth;
        def.caption = label.caption;
        def.textSize = 26;
        def.textColor = kv::Color{0, 0, 0};
        GUI.newLabel(hudGroup, std::move(def));
    }

    kv::gui::SliderDef slider;
    slider.name = "playerSlider";
    slider.theme = "theme_5";
    slider.group = "mg1";
    slider.x = left;
    slider.y = 40;
    slider.width = fullWidth;
    slider.min = 1;
    slider.max = 12;
    slider.step = 1;
    slider.value = 6;
    GUI.newSlider(hudGroup, std::move(slider));

    for (const TopicRadio& radio : radios) {
        kv::gui::RadioDef def;
        def.name = radio.name;
        def.theme = "theme_1";
        def.group = "mg3";
        def.x = radio.x;
        def.y = radio.y;
        def.width = halfWidth;
        def.caption = radio.caption;
        def.textSize = 20;
        def.textColor = kv::Color{0, 0, 0};
        def.toggleGroup = "RadioGroup1";
        def.selected = radio.selected;
        GUI.newRadioButton(hudGroup, std::move(def));
    }

    for (int i = 1; i <= 4; ++i) {
        kv::gui::BorderDef def;
        def.name = "boder" + std::to_string(i);
        def.theme = "theme_1";
        def.group = "mg" + std::to_string(i);
        def.style = kv::gui::BorderStyle::Inset;
        def.cornerRadius = 8;
        def.lineWidth = 1;
        def.fill = {{255, 212, 0}, 20 / 255.0};
        GUI.newBorder(hudGroup, std::move(def));
    }

    kv::gui::IconBarDef bar;
    bar.name = "BAR1";
    bar.theme = "theme_1";
    bar.group = "mg2";
    bar.x = left;
    bar.y = 114;
    bar.width = fullWidth;
    bar.height = 40;
    bar.icons = {8, 18, 38, 19, 21};
    bar.marker = 0;
    kv::Engine& engine = app.engine;
    bar.onPress = [&engine](int place) {
        engine.console().write("ICON " + std::to_string(place) + " PRESSED!");
    };
    GUI.newIconBar(hudGroup, std::move(bar));
    GUI.set("BAR1", {.marker = 1});

    auto wss = engine.newImage(hudGroup, {.file = "wss.png",
                                          .x = 5 * ax,
                                          .y = ay + 123,
                                          .name = "wss",
                                          .xScale = 0.97,
                                          .yScale = 0.97});
    for (int i = 1; i <= 6; ++i) {
        auto bottle = engine.newImage(hudGroup, {.file = "bot1.png",
                                                 .x = 4 * ax + 46 * i,
                                                 .y = ay + 92,
                                                 .name = "boti" + std::to_string(i),
                                                 .xScale = 0.18,
                                                 .yScale = 0.18});
    }
}

} // namespace korvella
