// What the player reads on the menu's pages: every caption spelled as shown
// to players, and drawn inside its own widget, clear of the one beside it.
#include "engine/gui/widgets.hpp"
#include "tests/support/game_rig.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

using korvella::test::GameRig;

// The object's box in the content area; its turn is ignored, as nothing on
// the menu's pages is turned.
kv::Box screenBox(const kv::DisplayObject& object, kv::Box local) {
    const kv::Affine toScreen = object.worldTransform();
    const kv::Point a = toScreen.apply({local.x0, local.y0});
    const kv::Point b = toScreen.apply({local.x1, local.y1});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The texts a player sees in the object: a hidden part (the slider's value
// bubble while the slider is not held) shows nothing.
void collectTexts(const kv::DisplayObject& object, std::vector<const kv::Text*>& texts) {
    if (!object.visible || object.alpha == 0) return;
    if (object.kind() == kv::ObjectKind::Text) {
        const auto& text = static_cast<const kv::Text&>(object);
        if (!text.text().empty()) texts.push_back(&text);
    }
    if (object.kind() != kv::ObjectKind::Group) return;
    for (const auto& child : static_cast<const kv::Group&>(object).children())
        collectTexts(*child, texts);
}

struct MenuPages : testing::Test {
    MenuPages() {
        korvella::loadThemes(rig.app.GUI);
        rig.go("menu");
    }

    kv::Group& hudGroup() { return dynamic_cast<kv::Group&>(rig.object("hudGroup")); }
    // The widgets of the three pages, in the order they were made.
    std::vector<const kv::gui::Widget*> widgets() {
        std::vector<const kv::gui::Widget*> found;
        for (const auto& child : hudGroup().children())
            if (const auto* widget = dynamic_cast<const kv::gui::Widget*>(child.get()))
                found.push_back(widget);
        return found;
    }

    GameRig rig{kv::LayoutSpace::Portrait};
};

TEST_F(MenuPages, CaptionsReadAsPlayersShouldSeeThem) {
    std::vector<std::string> captions;
    for (const kv::gui::Widget* widget : widgets()) {
        std::vector<const kv::Text*> texts;
        collectTexts(*widget, texts);
        for (const kv::Text* text : texts)
            captions.push_back(text->text());
    }
    const std::vector<std::string> expected = {
        "Let's Spin!!!",
        "More Games",
        "Back",
        "Start",
        "Classic",
        "Quick",
        "Advised Mode",
        "Number of Players",
        "Theme",
        "Truth or Dare Topic",
        "Bottle Selection",
        // The player slider's value, written on its knob.
        "6",
        "Truth or Dare",
        "Random",
        "Truth Only",
        "Dare Only",
    };
    EXPECT_EQ(captions, expected);
    // The kit reads back the same caption by the widget's name.
    EXPECT_EQ(rig.app.GUI.get("mb6").caption, "Advised Mode");
}

TEST_F(MenuPages, EveryCaptionStaysInsideItsWidget) {
    for (const kv::gui::Widget* widget : widgets()) {
        const kv::Box local = widget->boxInParent();
        const kv::Box outer = screenBox(*widget->parent(), local);
        std::vector<const kv::Text*> texts;
        collectTexts(*widget, texts);
        for (const kv::Text* text : texts) {
            SCOPED_TRACE(text->text());
            const kv::Box inner = screenBox(*text, text->localBox());
            EXPECT_GE(inner.x0, outer.x0);
            EXPECT_LE(inner.x1, outer.x1);
            EXPECT_GE(inner.y0, outer.y0);
            EXPECT_LE(inner.y1, outer.y1);
        }
    }
}

} // namespace
