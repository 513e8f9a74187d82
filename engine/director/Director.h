#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/DrawList.h"

namespace engine {

class WaitingRing;
class Node;
class Renderer;
class Scene;

// Runs one scene at a time in fixed steps. One frame: deliver queued input; step actions,
// updates and schedules by one interval; carry out a pending scene change; draw.
class Director {
public:
    // Makes itself the current director for as long as it lives.
    explicit Director(int windowWidth = 1136, int windowHeight = 640);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;
    static Director* current();

    // --- screen -------------------------------------------------------------------------
    // Fixed-width policy: the visible width is always the design width; the visible
    // height follows the window's shape.
    void setDesignSize(Size design);
    void setWindowSize(int widthPx, int heightPx);
    Size designSize() const { return design_; }
    Size visibleSize() const;
    Vec2 visibleOrigin() const { return {0, 0}; }
    Size windowSizeInPixels() const { return {static_cast<float>(windowW_), static_cast<float>(windowH_)}; }
    // Window pixels (x right, y down) to design units (y up).
    Vec2 windowToDesign(float px, float py) const;

    float animationInterval() const { return interval_; }
    void setAnimationInterval(float seconds) { interval_ = seconds; }

    // --- scenes -------------------------------------------------------------------------
    // Starts at once when no scene runs yet; otherwise the same as replaceScene.
    void runWithScene(std::shared_ptr<Scene> scene);
    // Carried out at the end of the current frame. Requests pile up in order, one carried
    // out per frame. While the loop is stopped (background) a request waits: the running
    // scene stays as it is, frozen, and the change happens at the end of the first frame
    // after startAnimation(). After end() it never happens.
    void replaceScene(std::shared_ptr<Scene> scene);
    // The new scene runs at once; the old one fades to black over d / 2, its actions still
    // playing, and stops and is released at the end; the new one rises from black over the
    // second half. No input reaches either meanwhile. A replacement asked for during a fade
    // waits for it to end; one asked for by the scene fading out is ignored.
    void replaceSceneWithFade(std::shared_ptr<Scene> scene, float duration);
    // For scenes whose images arrive in packs: the scene is made (by `factory`, which reads
    // its files) only once every pack named is in. Until then game time stands still, no input
    // reaches the running scene, and each frame draws it with a waiting indicator (or, when a
    // pack failed every attempt, a line saying so; a tap then tries again). With the packs in
    // already this is replaceScene (or replaceSceneWithFade) of factory() at once.
    using SceneFactory = std::function<std::shared_ptr<Scene>()>;
    void replaceSceneWhenReady(std::vector<std::string> packs, SceneFactory factory, float fade);
    bool isWaitingForPacks() const;
    // Also true on the frame the packs came: that frame opens the scene at the time it was asked
    // for, so game time still holds and input given for it is dropped.
    bool hasWaitingChange() const;
    Scene* runningScene() const { return running_.get(); }
    bool isInTransition() const { return fade_.active; }
    bool hasPendingSceneChange() const { return !pending_.empty(); }
    std::size_t pendingSceneChangeCount() const { return pending_.size(); }
    // Told whenever a scene is handed over (run or replace requested). `set` replaces the
    // one set before; `add` keeps several side by side (the trace and a test harness).
    using SceneObserver = std::function<void(Scene&)>;
    void setSceneObserver(SceneObserver o) { sceneObserver_ = std::move(o); }
    int addSceneObserver(SceneObserver o);
    void removeSceneObserver(int id);

    // --- the loop -------------------------------------------------------------------------
    // One frame of `animationInterval()` seconds. Does nothing while stopped or ended.
    void stepFrame();
    void stepFrames(int n) {
        for (int i = 0; i < n; ++i)
            stepFrame();
    }
    // Background and foreground: the frame loop stops and starts again.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void end() { ended_ = true; }
    // Takes an end back (a test driver that plays on after the game's exit button).
    void cancelEnd() { ended_ = false; }
    bool hasEnded() const { return ended_; }
    // Game time in seconds, advanced one interval per stepped frame.
    double time() const { return time_; }
    std::uint64_t frameCount() const { return frames_; }

    EventDispatcher& events() { return events_; }

    // --- drawing --------------------------------------------------------------------------
    // Not owned; nullptr draws nothing (the frame's draw list is still built).
    void setRenderer(Renderer* r);
    Renderer* renderer() const { return renderer_; }
    void setDrawingEnabled(bool on) { drawing_ = on; }
    bool drawingEnabled() const { return drawing_; }
    const DrawList& lastDrawList() const { return drawList_; }
    // Builds the draw list of what is on screen now (with the fade's black veil).
    void buildDrawList(DrawList& out);

private:
    struct PendingChange {
        std::shared_ptr<Scene> scene;
        float fade = 0;  // 0 for an immediate replacement
        // A change waiting for its packs: the scene is made when they are in.
        std::vector<std::string> packs;
        SceneFactory factory;
    };
    struct Fade {
        bool active = false;
        std::shared_ptr<Scene> outgoing;
        float duration = 0;
        float elapsed = 0;
    };
    void stepNodes(float dt);
    void stepTree(Node* root, float dt);
    bool refuseFromOutgoing() const;
    void applyPendingChange();
    void stepFade(float dt);
    void startScene(std::shared_ptr<Scene> scene);
    static void stopScene(const std::shared_ptr<Scene>& scene);
    static void releaseScene(std::shared_ptr<Scene> old);
    void notifySceneObservers(Scene& scene);
    bool makeWaitingScene();
    void stepWaiting(float dt);
    void addWaitingIndicator(DrawList& out);
    void drawFrame();

    Size design_{1136, 640};
    int windowW_;
    int windowH_;
    float interval_ = 1.0f / 60.0f;
    bool animating_ = true;
    bool ended_ = false;
    bool drawing_ = true;
    double time_ = 0;
    std::uint64_t frames_ = 0;

    std::shared_ptr<Scene> running_;
    std::vector<PendingChange> pending_;
    Fade fade_;
    bool steppingOutgoing_ = false;
    // A scene started without a fade decodes its images at its first draw, after the old
    // scene was released: the heap is given back once more when that draw is done.
    bool trimAfterDraw_ = false;
    SceneObserver sceneObserver_;
    std::vector<std::pair<int, SceneObserver>> sceneObservers_;
    int nextObserverId_ = 1;

    EventDispatcher events_;
    Renderer* renderer_ = nullptr;
    DrawList drawList_;
    std::vector<std::shared_ptr<Node>> steppable_;
    Director* previous_ = nullptr;
    double waitSeconds_ = 0;  // how long the current wait has lasted, for the indicator
    std::shared_ptr<WaitingRing> waitRing_;
};

}  // namespace engine
