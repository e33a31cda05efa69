/*
 * Makes display objects from their definitions and drives timers, tweens, scene changes, touches,
 * the back key and text requests from one clock. frame() advances them in a fixed order, while
 * touch() and back() first call catchUp(), so that input meets the state due by its own time.
 * After the handlers they run, frame(), touch(), back() and typeText() settle the scenes, which
 * completes an instant scene change a handler asked for. A back key pressed during a transition is
 * kept in backWaiting_ until runWaitingBack() finds the transition over.
 */
#include "engine/engine.hpp"

#include <algorithm>
#include <cmath>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kv {

// The initialisers read services_, not the parameter, which has been moved from. They run in the
// order the class declares the members, so services_, log_ and files_ must stay ahead of the
// stores, and sceneLayer_ ahead of scenes_.
Engine::Engine(Clock& clock, EngineServices services)
    : clock_(clock), services_(std::move(services)), log_(services_.log),
      files_(std::make_shared<AssetFiles>(services_.assetDir, log_)), images_(files_, log_),
      fonts_(files_, log_), stage_(std::make_shared<Group>()),
      sceneLayer_(std::make_shared<Group>()), topLayer_(std::make_shared<Group>()),
      scenes_(services_.console, *sceneLayer_) {
    stage_->insert(sceneLayer_);
    stage_->insert(topLayer_);
    // Nothing of a screen acts after it has been left.
    scenes_.onChange([this](const std::string& from, const std::string&) {
        if (const Group* left = scenes_.view(from)) touch_.cancelFocusIn(*left);
        // A set textDone_ is what marks a request as open; it is dropped here without being
        // called, and the platform is told by an empty optional.
        if (textDone_) {
            textDone_ = nullptr;
            textEdited_ = nullptr;
            if (textShown_) textShown_(std::nullopt);
        }
    });
}

namespace {

// The fields every definition shares, in their one order; a group has no anchor.
template <typename Def> void place(DisplayObject& object, const Def& def) {
    object.x = def.x;
    object.y = def.y;
    object.name = def.name;
    object.id = def.id;
    object.rotation = def.rotation;
    object.xScale = def.xScale;
    object.yScale = def.yScale;
    if constexpr (requires { def.anchorX; }) {
        object.anchorX = def.anchorX;
        object.anchorY = def.anchorY;
    }
    object.alpha = def.alpha;
    object.visible = def.visible;
}

} // namespace

GroupRef Engine::newGroup(Group& parent, const GroupDef& def) {
    auto group = std::make_shared<Group>();
    // Placed before it is inserted: with no parent yet, the tracked fields have no group to notify
    // of each change.
    place(*group, def);
    parent.insert(group);
    return group;
}

std::shared_ptr<Image> Engine::newImage(Group& parent, const ImageDef& def) {
    // How the picture is laid out decides its picture set: the scale of the
    // groups it goes into, up to the content area, and its own. A scale of
    // nothing yet (a group about to grow in) is taken as none.
    PictureUse use{1, def.width, def.height};
    auto times = [&use](double scale) {
        if (scale > 0 && std::isfinite(scale)) use.unitsToContent *= scale;
    };
    // For example, scales of -0.5 and 0.25 give 0.5, and a parent scaled 2 by 2 has determinant 4,
    // so a factor of 2: unitsToContent ends at 1.
    times(std::max(std::abs(def.xScale), std::abs(def.yScale)));
    for (const Group* group = &parent; group; group = group->parent())
        times(std::sqrt(std::abs(group->localTransform().determinant())));
    ImageRef source = images_.get(def.file, use);
    // Both sizes are read before source is moved into the image below.
    const double width = def.width.value_or(source->width);
    const double height = def.height.value_or(source->height);
    auto image = std::make_shared<Image>(std::move(source), width, height);
    place(*image, def);
    parent.insert(image);
    return image;
}

std::shared_ptr<Text> Engine::newText(Group& parent, const TextDef& def) {
    FontRef face = def.face ? def.face : fonts_.system(def.bold);
    // A given face is used as it is: bold then counts as false, even if the definition sets it.
    auto text =
        std::make_shared<Text>(std::move(face), def.text, def.size, def.face ? false : def.bold);
    place(*text, def);
    text->colour = def.colour;
    parent.insert(text);
    return text;
}

std::shared_ptr<RoundedRect> Engine::newRect(Group& parent, const RectDef& def) {
    auto rect = std::make_shared<RoundedRect>(def.width, def.height, def.cornerRadius);
    place(*rect, def);
    rect->fill = def.fill;
    rect->stroke = def.stroke;
    rect->strokeWidth = def.strokeWidth;
    parent.insert(rect);
    return rect;
}

Group& Engine::topLevel(LayoutSpace space) {
    // A reference into the map, so filling it below keeps the group for later calls. Among the
    // spaces, the one first asked for lies lowest.
    auto& group = topSpaces_[space];
    if (!group) {
        group = std::make_shared<Group>();
        group->spaceRoot = true;
        const SpacePlacement placement = spacePlacement(space);
        group->x = placement.x;
        group->y = placement.y;
        group->rotation = placement.rotation;
        group->xScale = group->yScale = placement.scale;
        topLayer_->insert(group);
    }
    return *group;
}

TweenHandle Engine::tween(const std::shared_ptr<DisplayObject>& object, TweenDef def) {
    return tweens_.start(object, std::move(def), now());
}

TimerHandle Engine::after(double delayMs, std::function<void()> callback) {
    return timers_.after(delayMs, std::move(callback), now());
}

void Engine::gotoScene(const std::string& name, Effect effect, double timeMs) {
    scenes_.gotoScene(name, effect, timeMs, now());
}

Sound Engine::loadSound(const std::string& file) {
    return services_.audio.load(files_->pathOf(file), files_->read(file), log_);
}

double Engine::memoryKb() const {
    if (services_.memoryKb) return services_.memoryKb();
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks) / 1024.0;
#else
    return 0;
#endif
}

void Engine::catchUp() {
    // Tweens move with the frames alone; what is due by a time runs by it.
    const double t = now();
    timers_.run(t);
    scenes_.step(t);
    runWaitingBack();
}

void Engine::runWaitingBack() {
    if (!backWaiting_ || scenes_.transitioning()) return;
    // Cleared before the call, since back() comes round to here again through catchUp() and would
    // otherwise recurse without end.
    backWaiting_ = false;
    back();
}

void Engine::frame() {
    const double t = now();
    timers_.run(t);
    scenes_.settle(t);
    tweens_.step(t);
    scenes_.step(t);
    runWaitingBack();
    if (shake_.feed(t, gravityX())) {
        shakeListeners_.run();
        scenes_.settle(now());
        runWaitingBack();
    }
    frameCallbacks_.run();
    scenes_.settle(now());
    runWaitingBack();
    // Last, because the callbacks above may have brought another scene on screen.
    followScreenFilling();
}

Box Engine::screenArea(LayoutSpace space) const {
    // Drawing reaches half the content area around it, no further.
    const Box content{
        std::max(screen_.x0, -contentWidth / 2), std::max(screen_.y0, -contentHeight / 2),
        std::min(screen_.x1, 1.5 * contentWidth), std::min(screen_.y1, 1.5 * contentHeight)};
    const Affine toSpace = spaceToContent(space).inverse();
    Box area = Box::none();
    // All four corners are needed, as a turned space changes which of them is the smallest or
    // largest. The area starts inside out, so the first corner sets all its sides.
    for (const Point corner : {Point{content.x0, content.y0}, Point{content.x1, content.y0},
                               Point{content.x0, content.y1}, Point{content.x1, content.y1}}) {
        const Point p = toSpace.apply(corner);
        area.x0 = std::min(area.x0, p.x);
        area.y0 = std::min(area.y0, p.y);
        area.x1 = std::max(area.x1, p.x);
        area.y1 = std::max(area.y1, p.y);
    }
    return area;
}

void Engine::followScreenFilling() {
    const std::string& current = scenes_.current();
    Scene* scene = current.empty() ? nullptr : scenes_.module(current);
    const bool fills = scene && scene->fillsScreen();
    const Box content{0, 0, contentWidth, contentHeight};
    // Never smaller than the content area: with a content width of 100, a window from 10 to 90
    // still gives 0 to 100, and one from -80 to 180 is cut to -50 to 150.
    touch_.setReach(fills ? Box{std::min(0.0, std::max(screen_.x0, -contentWidth / 2)),
                                std::min(0.0, std::max(screen_.y0, -contentHeight / 2)),
                                std::max(contentWidth, std::min(screen_.x1, 1.5 * contentWidth)),
                                std::max(contentHeight, std::min(screen_.y1, 1.5 * contentHeight))}
                          : content);
    // Looks only at direct children of each frame's group. Their visibility is overwritten on each
    // frame and touch, so a value set elsewhere does not last.
    for (const auto& group : topLayer_->children())
        if (const auto* frame = dynamic_cast<const Group*>(group.get()))
            for (const auto& object : frame->children())
                if (object->dressesBars) object->visible = !fills;
}

void Engine::touch(std::int64_t finger, TouchPhase phase, Point content) {
    catchUp();
    // Follows catchUp(), which may have changed the scene that decides the reach.
    followScreenFilling();
    // During a change the incoming scene, the one on screen, takes the
    // touches; the one being left takes none.
    const Group* roots[] = {topLayer_.get(), scenes_.currentView()};
    touch_.deliver(finger, phase, content, roots);
    scenes_.settle(now());
    runWaitingBack();
}

void Engine::showAboveAll(const GroupRef& group) {
    // A group already on the stage keeps its place; calling again does not raise it.
    if (group->parent() != stage_.get()) stage_->insert(group);
}

void Engine::askText(const std::string& current, std::function<void(const std::string&)> done,
                     std::function<void(const std::string&)> edited) {
    textDone_ = std::move(done);
    textEdited_ = std::move(edited);
    if (textShown_) textShown_(current);
}

void Engine::typeText(const std::string& text) {
    if (!textDone_) return;
    // Taken first: the answer may ask again.
    const auto done = std::move(textDone_);
    // A moved-from function may still hold something, and textAsked() must read false from here
    // on.
    textDone_ = nullptr;
    textEdited_ = nullptr;
    // Told before done runs: if the answer asks again, this closing notice must not come after the
    // new request's opening one.
    if (textShown_) textShown_(std::nullopt);
    done(text);
    scenes_.settle(now());
}

void Engine::back() {
    // A transition due to end by now ends here, so the key can act at once rather than wait.
    catchUp();
    // Pressed during a change, the key waits for it to end and acts once.
    if (scenes_.transitioning()) {
        backWaiting_ = true;
        return;
    }
    if (backHandler_) backHandler_();
    scenes_.settle(now());
}

} // namespace kv
