// Scenes by name: loading modules on first request, building views, the four
// lifecycle moments, transitions and purges. Exactly one scene is on screen;
// while a transition plays, the incoming one is the scene on screen.
#pragma once

#include "engine/core/console.hpp"
#include "engine/scene/scene.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv {

enum class Effect { None, Fade, CrossFade, SlideLeft, SlideUp };

class SceneManager {
  public:
    using Factory = std::function<std::unique_ptr<Scene>()>;

    SceneManager(Console& console, Group& layer) : console_(console), layer_(layer) {}

    void define(const std::string& name, Factory factory);
    bool defined(const std::string& name) const { return entries_.count(name) != 0; }

    // Creating and leaving happen now; entering once the effect has played
    // (for a time of 0, at the next settle, so that the caller's own steps
    // run first).
    void gotoScene(const std::string& name, Effect effect, double timeMs, double nowMs);
    // Refused for the scene on screen; the scene a change is leaving goes
    // once the change has played.
    void purge(const std::string& name);

    // Loads the module if it is not loaded yet; null for a missing name.
    Scene* module(const std::string& name);
    template <typename T> T* moduleAs(const std::string& name) {
        return dynamic_cast<T*>(module(name));
    }

    bool alive(const std::string& name) const;
    bool loaded(const std::string& name) const;
    const std::string& current() const { return current_; }
    Group* view(const std::string& name) const;
    Group* currentView() const { return view(current_); }
    LayoutSpace currentSpace() const;
    // Whether the scene on screen takes every finger (Scene::allFingers).
    bool currentTakesAllFingers() const;
    // A change that waits for its files counts as one under way.
    bool transitioning() const { return transition_.active || held_.has_value(); }
    // The scene being left while a transition plays, else empty.
    const std::string& leaving() const { return transition_.active ? transition_.from : none_; }

    // Told the names of both scenes when a change starts, after the old
    // scene's exited and before the new one is entered.
    using ChangeListener = std::function<void(const std::string& from, const std::string& to)>;
    void onChange(ChangeListener listener) { changeListeners_.push_back(std::move(listener)); }

    void step(double nowMs);
    void settle(double nowMs) { step(nowMs); }

    // While files the scenes read are still arriving, a change to any scene
    // but the first one shown (whose files come first) waits for them; the
    // last one asked for then goes on, its effect starting when it is let go.
    void holdChanges(bool hold, double nowMs);
    bool holdsChanges() const { return holdChanges_; }
    // The change that waits, if one does.
    bool holding() const { return held_.has_value(); }
    const std::string& heldScene() const { return held_ ? held_->name : none_; }

  private:
    struct Entry {
        Factory factory;
        std::unique_ptr<Scene> module;
        GroupRef holder;
        GroupRef view;
    };
    struct Transition {
        bool active = false;
        std::string from;
        std::string to;
        Effect effect = Effect::None;
        double start = 0;
        double time = 0;
    };
    struct Held {
        std::string name;
        Effect effect = Effect::None;
        double time = 0;
    };
    void finishTransition();
    void place(Entry& entry, double progress, bool incoming);

    Console& console_;
    Group& layer_;
    std::map<std::string, Entry> entries_;
    std::string current_;
    Transition transition_;
    std::string first_;
    bool holdChanges_ = false;
    std::optional<Held> held_;
    // The scene the change under way leaves is purged when it ends.
    bool purgeAfterChange_ = false;
    std::vector<ChangeListener> changeListeners_;
    static inline const std::string none_;
};

} // namespace kv
