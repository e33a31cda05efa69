#include "engine/engine.hpp"

#include <algorithm>
#include <cmath>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kv {

Engine::Engine(EngineServices services)
    : services_(std::move(services)), log_(services_.log),
      files_(std::make_shared<AssetFiles>(services_.assetDir, log_)), images_(files_, log_),
      fonts_(files_, log_), stage_(std::make_shared<Group>()),
      sceneLayer_(std::make_shared<Group>()), topLayer_(std::make_shared<Group>()),
      scenes_(services_.console, *sceneLayer_) {
    stage_->insert(sceneLayer_);
    stage_->insert(topLayer_);
    // Nothing of a screen acts after it has been left.
    scenes_.onChange([this](const std::string& from, const std::string&) {
        if (const Group* left = scenes_.view(from)) touch_.cancelFocusIn(*left);
        if (textDone_) {
            textDone_ = nullptr;
            textEdited_ = nullptr;
            if (textShown_) textShown_(std::nullopt);
        }
    });
}

GroupRef Engine::newGroup(Group& parent, const GroupDef& def) {
    auto group = std::make_shared<Group>();
    group->x = def.x;
    group->y = def.y;
    group->name = def.name;
    group->alpha = def.alpha;
    group->visible = def.visible;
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
    times(std::max(std::abs(def.xScale), std::abs(def.yScale)));
    for (const Group* group = &parent; group; group = group->parent())
        times(std::sqrt(std::abs(group->localTransform().determinant())));
    ImageRef source = images_.get(def.file, use);
    const double width = def.width.value_or(source->width);
    const double height = def.height.value_or(source->height);
    auto image = std::make_shared<Image>(std::move(source), width, height);
    image->x = def.x;
    image->y = def.y;
    image->name = def.name;
    image->id = def.id;
    image->rotation = def.rotation;
    image->xScale = def.xScale;
    image->yScale = def.yScale;
    image->anchorX = def.anchorX;
    image->anchorY = def.anchorY;
    image->alpha = def.alpha;
    image->visible = def.visible;
    parent.insert(image);
    return image;
}

std::shared_ptr<Text> Engine::newText(Group& parent, const TextDef& def) {
    FontRef face = def.face ? def.face : fonts_.system(def.bold);
    auto text =
        std::make_shared<Text>(std::move(face), def.text, def.size, def.face ? false : def.bold);
    text->x = def.x;
    text->y = def.y;
    text->name = def.name;
    text->id = def.id;
    text->colour = def.colour;
    text->anchorX = def.anchorX;
    text->anchorY = def.anchorY;
    text->alpha = def.alpha;
    text->visible = def.visible;
    parent.insert(text);
    return text;
}

std::shared_ptr<RoundedRect> Engine::newRect(Group& parent, const RectDef& def) {
    auto rect = std::make_shared<RoundedRect>(def.width, def.height, def.cornerRadius);
    rect->x = def.x;
    rect->y = def.y;
    rect->name = def.name;
    rect->id = def.id;
    rect->fill = def.fill;
    rect->stroke = def.stroke;
    rect->strokeWidth = def.strokeWidth;
    rect->rotation = def.rotation;
    rect->anchorX = def.anchorX;
    rect->anchorY = def.anchorY;
    rect->alpha = def.alpha;
    rect->visible = def.visible;
    parent.insert(rect);
    return rect;
}

Group& Engine::topLevel(LayoutSpace space) {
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
    frameCallbacks_.run();
    scenes_.settle(now());
    runWaitingBack();
}

void Engine::touch(TouchPhase phase, Point content) {
    catchUp();
    // During a change the incoming scene, the one on screen, takes the
    // touches; the one being left takes none.
    const Group* roots[] = {topLayer_.get(), scenes_.currentView()};
    touch_.deliver(phase, content, roots);
    scenes_.settle(now());
    runWaitingBack();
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
    textDone_ = nullptr;
    textEdited_ = nullptr;
    if (textShown_) textShown_(std::nullopt);
    done(text);
    scenes_.settle(now());
}

void Engine::back() {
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
