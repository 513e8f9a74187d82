#include "engine/director/Director.h"

#include <algorithm>

#include "engine/base/Heap.h"
#include "engine/base/Log.h"
#include "engine/director/WaitingRing.h"
#include "engine/packs/Packs.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
Director* gCurrent = nullptr;
}  // namespace

Director::Director(int windowWidth, int windowHeight)
    : windowW_(windowWidth > 0 ? windowWidth : 1), windowH_(windowHeight > 0 ? windowHeight : 1) {
    previous_ = gCurrent;
    gCurrent = this;
    tuneHeapForFrames();
}

Director::~Director() {
    if (fade_.outgoing) stopScene(fade_.outgoing);
    fade_ = {};
    if (running_) stopScene(running_);
    running_.reset();
    pending_.clear();
    if (gCurrent == this) gCurrent = previous_;
}

Director* Director::current() { return gCurrent; }

// --- screen ------------------------------------------------------------------------------

void Director::setDesignSize(Size design) { design_ = design; }

void Director::setWindowSize(int widthPx, int heightPx) {
    windowW_ = std::max(1, widthPx);
    windowH_ = std::max(1, heightPx);
}

Size Director::visibleSize() const {
    return {design_.width, static_cast<float>(windowH_) * design_.width / static_cast<float>(windowW_)};
}

Vec2 Director::windowToDesign(float px, float py) const {
    const float s = design_.width / static_cast<float>(windowW_);
    return {px * s, (static_cast<float>(windowH_) - py) * s};
}

void Director::setRenderer(Renderer* r) {
    renderer_ = r;
    // Images are decoded ahead only for a renderer that will show them.
    TextureCache::shared().setPrefetching(r && r->drawsPixels());
}

// --- scenes ------------------------------------------------------------------------------

void Director::startScene(std::shared_ptr<Scene> scene) {
    running_ = std::move(scene);
    trimAfterDraw_ = true;
    if (running_) running_->onEnter();
}

void Director::stopScene(const std::shared_ptr<Scene>& scene) {
    if (!scene) return;
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
}

int Director::addSceneObserver(SceneObserver o) {
    const int id = nextObserverId_++;
    sceneObservers_.emplace_back(id, std::move(o));
    return id;
}

void Director::removeSceneObserver(int id) {
    std::erase_if(sceneObservers_, [id](const auto& entry) { return entry.first == id; });
}

void Director::notifySceneObservers(Scene& scene) {
    if (sceneObserver_) sceneObserver_(scene);
    // Copy: an observer may add or remove observers.
    auto observers = sceneObservers_;
    for (auto& [id, fn] : observers)
        if (fn) fn(scene);
}

void Director::runWithScene(std::shared_ptr<Scene> scene) {
    if (!scene) return;
    notifySceneObservers(*scene);
    if (running_) {
        pending_.push_back({std::move(scene), 0, {}, {}});
        return;
    }
    startScene(std::move(scene));
}

bool Director::refuseFromOutgoing() const {
    if (!steppingOutgoing_) return false;
    // The scene being faded out is done: what it asks for now would replace its successor.
    logOnce("director:outgoing-replace", LogLevel::Warning, "director",
            "a scene fading out asked for another scene; ignored");
    return true;
}

void Director::replaceScene(std::shared_ptr<Scene> scene) {
    if (!scene || refuseFromOutgoing()) return;
    notifySceneObservers(*scene);
    pending_.push_back({std::move(scene), 0, {}, {}});
}

void Director::replaceSceneWithFade(std::shared_ptr<Scene> scene, float duration) {
    if (!scene || refuseFromOutgoing()) return;
    notifySceneObservers(*scene);
    pending_.push_back({std::move(scene), std::max(0.0f, duration), {}, {}});
}

void Director::replaceSceneWhenReady(std::vector<std::string> packs, SceneFactory factory, float fade) {
    if (!factory || refuseFromOutgoing()) return;
    const bool waitingAhead =
        std::any_of(pending_.begin(), pending_.end(), [](const PendingChange& c) { return !c.scene; });
    if (!waitingAhead && Packs::shared().allIn(packs)) {
        auto scene = factory();
        if (!scene) return;
        if (fade > 0)
            replaceSceneWithFade(std::move(scene), fade);
        else
            replaceScene(std::move(scene));
        return;
    }
    Packs::shared().prefer(packs);
    pending_.push_back({nullptr, std::max(0.0f, fade), std::move(packs), std::move(factory)});
}

bool Director::hasWaitingChange() const {
    return !fade_.active && !pending_.empty() && !pending_.front().scene;
}

bool Director::isWaitingForPacks() const {
    return hasWaitingChange() && !Packs::shared().allIn(pending_.front().packs);
}

bool Director::makeWaitingScene() {
    while (!pending_.empty() && !pending_.front().scene) {
        PendingChange& c = pending_.front();
        if (!Packs::shared().allIn(c.packs)) return false;
        SceneFactory factory = std::move(c.factory);
        c.scene = factory ? factory() : nullptr;
        if (c.scene) {
            notifySceneObservers(*c.scene);
            return true;
        }
        pending_.erase(pending_.begin());
    }
    return !pending_.empty();
}

void Director::stepWaiting(float dt) {
    ++frames_;
    waitSeconds_ += dt;
    // Nothing reaches the frozen scene; a tap after a pack gave up tries again.
    const bool tapped = events_.discard();
    const std::vector<std::string>& packs = pending_.front().packs;
    if (tapped && Packs::shared().anyFailed(packs)) Packs::shared().retry();
    if (Packs::shared().allIn(packs)) {
        // The wait ends where it began: same game time, the old scene one step further than
        // when it asked, as without a wait.
        applyPendingChange();
        waitSeconds_ = 0;
    }
    drawFrame();
}

void Director::addWaitingIndicator(DrawList& out) {
    if (!waitRing_) waitRing_ = WaitingRing::create();
    waitRing_->setContentSize(visibleSize());
    waitRing_->setSeconds(waitSeconds_);
    waitRing_->setFailed(!pending_.empty() && Packs::shared().anyFailed(pending_.front().packs));
    waitRing_->visit(out, AffineTransform(), 255);
}

void Director::applyPendingChange() {
    if (pending_.empty() || fade_.active) return;
    if (!makeWaitingScene()) return;
    PendingChange change = std::move(pending_.front());
    pending_.erase(pending_.begin());
    std::shared_ptr<Scene> old = std::move(running_);
    events_.reset();
    // Without a fade the old scene stops at once (no actions, schedules or listeners). During
    // a fade it plays on, gets no input, and stops and goes when the fade ends.
    const bool fading = change.fade > 0 && old;
    if (!fading) stopScene(old);
    startScene(std::move(change.scene));
    if (fading) {
        fade_ = {true, std::move(old), change.fade, 0.0f};
    } else {
        releaseScene(std::move(old));
    }
}

void Director::releaseScene(std::shared_ptr<Scene> old) {
    if (!old) return;
    old.reset();
    // What the old scene held (its images, nodes, decoding buffers) is free now: give it back
    // here, once a scene, rather than let the frames shrink and regrow the heap.
    trimHeap();
}

void Director::stepFade(float dt) {
    if (!fade_.active) return;
    fade_.elapsed += dt;
    if (fade_.elapsed + 1e-4f >= fade_.duration) {
        std::shared_ptr<Scene> old = std::move(fade_.outgoing);
        stopScene(old);
        fade_ = {};
        trimAfterDraw_ = false;
        releaseScene(std::move(old));
    }
}

// --- the loop ----------------------------------------------------------------------------

void Director::stepTree(Node* root, float dt) {
    steppable_.clear();
    if (root) root->collectSteppable(steppable_);
    for (auto& n : steppable_)
        n->stepActions(dt);
    for (auto& n : steppable_)
        n->stepUpdate(dt);
    for (auto& n : steppable_)
        n->stepSchedules(dt);
    steppable_.clear();
}

void Director::stepNodes(float dt) {
    stepTree(running_.get(), dt);
    if (fade_.active && fade_.outgoing) {
        steppingOutgoing_ = true;
        stepTree(fade_.outgoing.get(), dt);
        steppingOutgoing_ = false;
    }
}

void Director::stepFrame() {
    if (!animating_ || ended_) return;
    const float dt = interval_;
    Packs::shared().update(dt);
    // Also the frame after the packs came: the scene starts at the time it was asked for.
    if (hasWaitingChange()) return stepWaiting(dt);
    waitSeconds_ = 0;
    // Everything that happens in this frame sees the time the frame reaches.
    time_ += dt;
    ++frames_;
    events_.deliver(running_.get(), fade_.active);
    stepNodes(dt);
    stepFade(dt);
    applyPendingChange();
    drawFrame();
}

void Director::drawFrame() {
    if (!drawing_) return;
    buildDrawList(drawList_);
    if (!renderer_) return;
    renderer_->drawFrame(drawList_, {0, 0, 0, 255});
    // During a fade the end of the fade trims, once the new scene has been drawn.
    if (trimAfterDraw_ && !fade_.active && renderer_->drawsPixels()) {
        trimAfterDraw_ = false;
        trimHeap();
    }
}

void Director::buildDrawList(DrawList& out) {
    out.clear();
    out.setVisibleArea({visibleOrigin(), visibleSize()});
    const AffineTransform identity;
    float veil = 0.0f;
    if (fade_.active) {
        const float half = fade_.duration * 0.5f;
        if (fade_.elapsed < half) {
            if (fade_.outgoing) fade_.outgoing->visit(out, identity, 255);
            veil = half > 0 ? fade_.elapsed / half : 1.0f;
        } else {
            if (running_) running_->visit(out, identity, 255);
            veil = half > 0 ? 1.0f - (fade_.elapsed - half) / half : 0.0f;
        }
    } else if (running_) {
        running_->visit(out, identity, 255);
    }
    if (isWaitingForPacks()) addWaitingIndicator(out);
    if (veil > 0.0f) {
        const Size vs = visibleSize();
        const auto a = static_cast<std::uint8_t>(std::clamp(veil, 0.0f, 1.0f) * 255.0f + 0.5f);
        const Color4B black{0, 0, 0, a};
        const Vertex q[4] = {{0, 0, 0, 0, black},
                             {vs.width, 0, 1, 0, black},
                             {vs.width, vs.height, 1, 1, black},
                             {0, vs.height, 0, 1, black}};
        out.addQuad(nullptr, BlendMode::Normal, q);
    }
    out.mergeBatches();
}

}  // namespace engine
