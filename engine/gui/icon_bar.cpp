#include "engine/core/number_text.hpp"
#include "engine/gui/kit.hpp"

#include <cmath>
#include <cstdio>

namespace kv::gui {

namespace {

// The marker is a faint white plate with a faint dark line, on a scale of
// 0 to 255 for its opacities.
constexpr double markerRadius = 8;
constexpr double markerFillAlpha = 100 / 255.0;
constexpr double markerLineAlpha = 50 / 255.0;
constexpr double markerLine = 1;
// The marker and the icons' spacing leave this much of the bar free.
constexpr double barInset = 8;

} // namespace

IconBar::IconBar(Kit& kit, std::shared_ptr<const Theme> theme, IconBarDef def)
    : Widget(kit, std::move(theme), WidgetType::IconBar, def.group, def.width, def.height,
             def.origin),
      def_(std::move(def)) {
    name = def_.name;
    x = def_.x;
    y = def_.y;
    newStrip(body(), this->theme(), "iconbar_", width(), height());
    const double pitch = count() > 0 ? (width() - barInset) / count() : 0;
    markerRect_ = std::make_shared<RoundedRect>(pitch, height() - barInset, markerRadius);
    markerRect_->fill = {{255, 255, 255}, markerFillAlpha};
    markerRect_->stroke = {{0, 0, 0}, markerLineAlpha};
    markerRect_->strokeWidth = markerLine;
    markerRect_->y = height() / 2;
    body().insert(markerRect_);
    for (std::size_t i = 0; i < def_.icons.size(); ++i) {
        const Piece icon = this->theme().icon(def_.icons[i]);
        icons_.push_back(newPiece(body(), icon, iconCentre(static_cast<int>(i) + 1), height() / 2,
                                  Theme::iconUnits, Theme::iconUnits));
    }
    setMarker(def_.marker);
    listen();
}

void IconBar::dumpExtra(std::string& line) const {
    Widget::dumpExtra(line);
    line += " marker=" + numberText(marker_);
}

double IconBar::iconCentre(int place) const {
    // Centres (width - 8) / count apart, the row centred on the bar.
    const double pitch = (width() - barInset) / count();
    return width() / 2 + (place - (count() + 1) / 2.0) * pitch;
}

int IconBar::placeAt(double fingerX) const {
    if (icons_.empty()) return 0;
    const double part = width() / count();
    // Held in range before it becomes a whole number: a finger far off to
    // either side is over the end icon.
    const double place = std::floor(fingerX / part) + 1;
    if (!(place >= 1)) return 1;
    return static_cast<int>(std::min(place, static_cast<double>(count())));
}

void IconBar::setMarker(int place) {
    if (place < 0 || place > count()) {
        kit().engine().log().warn("icon bar \"%s\" has no icon %d for its marker", name.c_str(),
                                  place);
        return;
    }
    marker_ = place;
    markerRect_->visible = place > 0;
    if (place > 0) markerRect_->x = iconCentre(place);
}

bool IconBar::hitBody(Point p) const {
    const auto within = [&](const DisplayObject& object, double w, double h) {
        return object.visible && std::abs(p.x - object.x) <= w / 2 &&
               std::abs(p.y - object.y) <= h / 2;
    };
    if (within(*markerRect_, markerRect_->width, markerRect_->height)) return true;
    for (const auto& icon : icons_)
        if (within(*icon, icon->width, icon->height)) return true;
    return false;
}

bool IconBar::touched(const TouchEvent& event, Point p) {
    Engine& engine = kit().engine();
    switch (event.phase) {
    case TouchPhase::Began: {
        // The part under the finger decides, not the icon or marker drawn
        // there: the marker reaches a little into its neighbours' parts.
        const int place = placeAt(p.x);
        if (place == 0) break;
        engine.setFocus(this);
        auto& icon = *icons_[static_cast<std::size_t>(place - 1)];
        icon.xScale = icon.yScale = pressedScale;
        setMarker(place);
        if (def_.onPress) def_.onPress(place);
        break;
    }
    case TouchPhase::Moved:
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        if (!engine.hasFocus(this)) break;
        engine.releaseFocus();
        release();
        break;
    }
    return true;
}

void IconBar::release() {
    for (const auto& icon : icons_)
        icon->xScale = icon->yScale = 1;
}

void IconBar::abandon() {
    release();
}

void IconBar::applyOwn(const Props& props) {
    if (props.marker) setMarker(*props.marker);
}

void IconBar::readOwn(WidgetInfo& info) const {
    info.marker = marker_;
}

} // namespace kv::gui
