#include "engine/scene/scene_manager.hpp"

#include "engine/display/content_area.hpp"

#include <algorithm>

namespace kv {

void SceneManager::define(const std::string& name, Factory factory) {
    entries_[name].factory = std::move(factory);
}

Scene* SceneManager::module(const std::string& name) {
    const auto found = entries_.find(name);
    if (found == entries_.end()) return nullptr;
    Entry& entry = found->second;
    if (!entry.module && entry.factory) entry.module = entry.factory();
    return entry.module.get();
}

bool SceneManager::alive(const std::string& name) const {
    const auto found = entries_.find(name);
    return found != entries_.end() && found->second.view != nullptr;
}

bool SceneManager::loaded(const std::string& name) const {
    const auto found = entries_.find(name);
    return found != entries_.end() && found->second.module != nullptr;
}

Group* SceneManager::view(const std::string& name) const {
    const auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : found->second.view.get();
}

LayoutSpace SceneManager::currentSpace() const {
    const auto found = entries_.find(current_);
    if (found == entries_.end() || !found->second.module) return LayoutSpace::Portrait;
    return found->second.module->space();
}

bool SceneManager::currentTakesAllFingers() const {
    const auto found = entries_.find(current_);
    return found != entries_.end() && found->second.module && found->second.module->allFingers();
}

void SceneManager::gotoScene(const std::string& name, Effect effect, double timeMs, double nowMs) {
    if (!defined(name)) {
        console_.write("missing scene " + name);
        return;
    }
    // A change asked for during a transition first completes that one.
    if (transition_.active) finishTransition();
    // The last change asked for is the one that goes on.
    held_.reset();
    if (name == current_) return;
    if (holdChanges_ && !first_.empty() && name != first_) {
        held_ = Held{name, effect, timeMs};
        return;
    }
    if (first_.empty()) first_ = name;

    Scene* scene = module(name);
    Entry& entry = entries_[name];
    if (!scene) return;
    if (!entry.view) {
        entry.holder = std::make_shared<Group>();
        entry.view = std::make_shared<Group>();
        entry.view->spaceRoot = true;
        const SpacePlacement placement = spacePlacement(scene->space());
        entry.view->x = placement.x;
        entry.view->y = placement.y;
        entry.view->rotation = placement.rotation;
        entry.view->xScale = entry.view->yScale = placement.scale;
        entry.view->name = name;
        entry.holder->insert(entry.view);
        entry.holder->visible = false;
        layer_.insert(entry.holder);
        scene->created(*entry.view);
    }

    const std::string from = current_;
    if (Scene* old = from.empty() ? nullptr : module(from)) old->exited();

    entry.holder->toFront();
    entry.holder->visible = true;
    transition_ = {
        true, from, name, timeMs > 0 ? effect : Effect::None, nowMs, std::max(0.0, timeMs)};
    current_ = name;
    if (transition_.effect == Effect::None) {
        if (auto* old = view(from)) old->parent()->visible = false;
    }
    // By index: a listener may add another.
    for (std::size_t i = 0; i < changeListeners_.size(); ++i)
        changeListeners_[i](from, name);
}

void SceneManager::place(Entry& entry, double p, bool incoming) {
    Group& holder = *entry.holder;
    holder.x = holder.y = 0;
    holder.alpha = 1;
    const bool landscape = currentSpace() == LayoutSpace::Landscape;
    switch (transition_.effect) {
    case Effect::Fade:
        // Out in the first half, in in the second.
        holder.alpha = incoming ? std::clamp(2 * p - 1, 0.0, 1.0) : std::clamp(1 - 2 * p, 0.0, 1.0);
        break;
    case Effect::CrossFade:
        // The new view is laid over the old one, which stays whole beneath
        // it: p of the new picture and 1 - p of the old one. Fading the old
        // one out as well would multiply its share to (1 - p) squared, so a
        // change between two like pictures would dim by a quarter half way.
        holder.alpha = incoming ? p : 1;
        break;
    case Effect::SlideLeft:
        // Leftwards as the player sees it; a landscape screen is the content
        // area turned back, so its left is the content's up.
        if (landscape)
            holder.y = incoming ? contentHeight * (1 - p) : -contentHeight * p;
        else
            holder.x = incoming ? contentWidth * (1 - p) : -contentWidth * p;
        break;
    case Effect::SlideUp:
        if (landscape)
            holder.x = incoming ? -contentWidth * (1 - p) : contentWidth * p;
        else
            holder.y = incoming ? contentHeight * (1 - p) : -contentHeight * p;
        break;
    case Effect::None:
        break;
    }
}

void SceneManager::step(double nowMs) {
    if (!transition_.active) return;
    const double progress =
        transition_.time <= 0
            ? 1
            : std::clamp((nowMs - transition_.start) / transition_.time, 0.0, 1.0);
    if (progress >= 1) {
        finishTransition();
        return;
    }
    if (auto found = entries_.find(transition_.to); found != entries_.end() && found->second.holder)
        place(found->second, progress, true);
    if (auto found = entries_.find(transition_.from);
        found != entries_.end() && found->second.holder)
        place(found->second, progress, false);
}

void SceneManager::finishTransition() {
    const Transition done = transition_;
    transition_.active = false;
    if (auto found = entries_.find(done.from); found != entries_.end() && found->second.holder) {
        Group& holder = *found->second.holder;
        holder.visible = false;
        holder.x = holder.y = 0;
        holder.alpha = 1;
    }
    if (purgeAfterChange_) {
        purgeAfterChange_ = false;
        purge(done.from);
    }
    if (auto found = entries_.find(done.to); found != entries_.end() && found->second.holder) {
        Group& holder = *found->second.holder;
        holder.visible = true;
        holder.x = holder.y = 0;
        holder.alpha = 1;
        if (found->second.module) found->second.module->entered();
    }
}

void SceneManager::holdChanges(bool hold, double nowMs) {
    holdChanges_ = hold;
    if (hold || !held_) return;
    const Held change = *held_;
    held_.reset();
    gotoScene(change.name, change.effect, change.time, nowMs);
}

void SceneManager::purge(const std::string& name) {
    const auto found = entries_.find(name);
    if (found == entries_.end() || !found->second.view) return;
    // The scene on screen stays. The one a change is leaving goes once the
    // change has played: a way home pressed while the screen still fades in
    // from the menu must find the menu gone by the time it asks for it.
    if (name == current_) return;
    if (transition_.active && name == transition_.from) {
        purgeAfterChange_ = true;
        return;
    }
    Entry& entry = found->second;
    if (entry.module) entry.module->destroyed();
    entry.view->clear();
    entry.holder->removeSelf();
    entry.holder.reset();
    entry.view.reset();
}

} // namespace kv
