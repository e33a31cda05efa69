/*
 * Moves properties of display objects from start values to targets as time passes. start() puts a
 * tween in tweens_, or in added_ while a step is under way; step() writes the eased values, closes
 * the gaps left by ended tweens, takes over added_ and runs completions last. tweens_ and ids_ are
 * parallel, the same index meaning the same tween, and both rise by id, which the halving in
 * cancel() depends on.
 */
#include "engine/anim/tweens.hpp"

#include <algorithm>

namespace kv {

namespace {

// The channel numbers must agree with the order of targets in start() and with the fields written
// in apply().
double read(const DisplayObject& object, int channel) {
    switch (channel) {
    case 0:
        return object.x;
    case 1:
        return object.y;
    case 2:
        return object.alpha;
    case 3:
        return object.xScale;
    case 4:
        return object.yScale;
    default:
        return object.rotation;
    }
}

} // namespace

TweenHandle Tweens::start(const std::shared_ptr<DisplayObject>& object, TweenDef def,
                          double nowMs) {
    Tween tween{};
    tween.id = nextId_++;
    tween.object = object;
    // step() uses this pointer only after the weak one proves unexpired. A null object counts as
    // expired, so its tween ends in the next step without a completion.
    tween.target = object.get();
    const std::optional<double> targets[6] = {def.x,      def.y,      def.alpha,
                                              def.xScale, def.yScale, def.rotation};
    std::copy(std::begin(targets), std::end(targets), tween.targets);
    // A negative delay counts as none. With nowMs 1000, delay 200 and time 500, the tween begins
    // at 1200 and is halfway at 1450.
    tween.begin = nowMs + std::max(0.0, def.delay);
    tween.time = std::max(0.0, def.time);
    tween.easing = def.easing;
    tween.started = false;
    tween.cancelled = false;
    tween.onComplete = std::move(def.onComplete);
    if (def.delay <= 0 && object) {
        readStart(tween, *object);
        tween.started = true;
    }
    const TweenHandle handle{tween.id};
    if (stepping_) {
        added_.push_back(std::move(tween));
    } else {
        ids_.push_back(tween.id);
        tweens_.push_back(std::move(tween));
    }
    return handle;
}

// Only marks the tween; the next step drops it without running its completion, and running()
// counts it until then. An id that has ended or was never given out matches nothing.
void Tweens::cancel(TweenHandle handle) {
    if (const auto found = std::lower_bound(ids_.begin(), ids_.end(), handle.id);
        found != ids_.end() && *found == handle.id)
        tweens_[static_cast<std::size_t>(found - ids_.begin())].cancelled = true;
    const auto late =
        std::lower_bound(added_.begin(), added_.end(), handle.id,
                         [](const Tween& tween, std::uint64_t id) { return tween.id < id; });
    if (late != added_.end() && late->id == handle.id) late->cancelled = true;
}

void Tweens::readStart(Tween& tween, const DisplayObject& object) {
    for (int c = 0; c < 6; ++c) {
        // A property without a target stays inactive, so apply() leaves it to other tweens or to
        // direct changes.
        if (!tween.targets[c]) continue;
        tween.channels[c].active = true;
        tween.channels[c].from = read(object, c);
        tween.channels[c].to = *tween.targets[c];
    }
}

void Tweens::apply(const Tween& tween, DisplayObject& object, double eased) {
    // From 10 to 30, eased 0.25 gives 15. At the end the target itself is returned, free of
    // rounding.
    const auto at = [&](int c) {
        const Channel& channel = tween.channels[c];
        return eased >= 1 ? channel.to : channel.from + (channel.to - channel.from) * eased;
    };
    // Field by field rather than through one setter: this runs for every
    // tween in every frame.
    if (tween.channels[0].active) object.x = at(0);
    if (tween.channels[1].active) object.y = at(1);
    if (tween.channels[2].active) object.alpha = at(2);
    if (tween.channels[3].active) object.xScale = at(3);
    if (tween.channels[4].active) object.yScale = at(4);
    if (tween.channels[5].active) object.rotation = at(5);
}

void Tweens::step(double nowMs) {
    stepping_ = true;
    // Left over only if a completion stepped again; those have run.
    completions_.clear();
    for (auto& tween : tweens_) {
        if (tween.cancelled) continue;
        // One thread: an object that has not expired stays alive for the
        // step, so the raw pointer saves locking the weak one each frame.
        if (tween.object.expired()) {
            tween.cancelled = true;
            continue;
        }
        DisplayObject* const object = tween.target;
        if (nowMs < tween.begin) continue;
        if (!tween.started) {
            readStart(tween, *object);
            tween.started = true;
        }
        // A time of 0 would divide by zero, so such a tween finishes in the first step that
        // reaches its begin.
        const double progress = tween.time <= 0 ? 1 : (nowMs - tween.begin) / tween.time;
        apply(tween, *object, ease(tween.easing, progress));
        if (progress >= 1) {
            tween.cancelled = true;
            if (tween.onComplete) completions_.push_back(std::move(tween.onComplete));
        }
    }
    // Closing up the ended ones, their ids alongside.
    std::size_t kept = 0;
    // Survivors slide down in order, so ids keep rising: of 3, 4, 5 with 4 ended, 5 moves to index
    // 1. The tail is cut off afterwards.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i].cancelled) continue;
        if (kept != i) {
            tweens_[kept] = std::move(tweens_[i]);
            ids_[kept] = ids_[i];
        }
        ++kept;
    }
    tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(kept), tweens_.end());
    ids_.resize(kept);
    // Cleared before completions run, so a tween started by one goes straight into tweens_.
    stepping_ = false;
    // These ids were given out later than those in tweens_, so appending keeps the order.
    for (auto& tween : added_) {
        ids_.push_back(tween.id);
        tweens_.push_back(std::move(tween));
    }
    added_.clear();
    // By index and moved out first: a completion may start tweens, and
    // finishing runs only once.
    const std::size_t finished = completions_.size();
    for (std::size_t i = 0; i < finished && i < completions_.size(); ++i) {
        const auto done = std::move(completions_[i]);
        done();
    }
    completions_.clear();
}

} // namespace kv
