#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"

namespace engine {

class Action;
class DrawList;

// The base of everything in a scene. The tree owns its children (shared pointers); game
// code keeps plain, non-owning pointers to the nodes it made. A node's actions, schedules
// and update only run while it is part of the running scene.
class Node : public std::enable_shared_from_this<Node> {
public:
    static std::shared_ptr<Node> create();
    Node();
    virtual ~Node();
    // Nodes alive in the process (soak runs watch it for leaks).
    static std::size_t liveCount() { return liveCount_; }
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- tree -------------------------------------------------------------------------
    // Adds a child and returns it as a plain pointer (handy for members):
    //   plate_ = addChild(Sprite::create("gfx/Piring.png"), 2);
    template <class T>
    T* addChild(std::shared_ptr<T> child, int localZ = 0, int tag = -1) {
        T* raw = child.get();
        attachChild(std::move(child), localZ, tag);
        return raw;
    }
    Node* parent() const { return parent_; }
    // In drawing order (ascending z, ties in order of arrival).
    const std::vector<std::shared_ptr<Node>>& children() const;
    std::size_t childCount() const { return children_.size(); }
    Node* childByTag(int tag) const;
    // Detaches at once. With cleanup the node's actions and schedules stop too. Safe from
    // inside the node's own action: the node lives on until nothing runs on it.
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // The scene this node is part of, or nullptr.
    Node* root();

    // --- properties -------------------------------------------------------------------
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    float positionX() const { return position_.x; }
    float positionY() const { return position_.y; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }

    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }

    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The x scale; mirrors the common "one factor" case.
    float scale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }

    // Degrees, positive is clockwise on screen.
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }

    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    // This node's own opacity, 0 to 255.
    std::uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    // Off by default: children keep their own opacity. On, they are multiplied by ours.
    bool cascadesOpacity() const { return cascadeOpacity_; }
    void setCascadeOpacity(bool on) { cascadeOpacity_ = on; }
    Color3B color() const { return color_; }
    void setColor(Color3B c) { color_ = c; }

    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    int localZOrder() const { return localZ_; }
    // Re-setting the z-order also refreshes the arrival order: the node goes last among
    // the siblings of its new z.
    void setLocalZOrder(int z);

    // --- space ------------------------------------------------------------------------
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Content rectangle under position, anchor, scale and rotation, in the parent's space.
    Rect boundingBox() const;

    // --- actions and schedules ----------------------------------------------------------
    // Starts an action. Its first step comes with the next frame's step, never at once.
    Action* runAction(std::shared_ptr<Action> action);
    void stopAllActions();
    void stopAction(const Action* action);
    void stopActionByTag(int tag);
    Action* actionByTag(int tag) const;
    int numberOfRunningActions() const;
    bool hasRunningAction() const { return numberOfRunningActions() > 0; }

    // Calls `fn` every `interval` seconds, first after one interval. A key names it for
    // unscheduling; scheduling the same key again replaces it.
    void schedule(std::function<void()> fn, float interval, std::string key);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every step.
    void scheduleUpdate() { wantsUpdate_ = true; }
    void unscheduleUpdate() { wantsUpdate_ = false; }
    virtual void update(float dt) { (void)dt; }

    // --- input ------------------------------------------------------------------------
    void addTouchListener(std::shared_ptr<TouchListener> listener);
    void addKeyListener(std::shared_ptr<KeyListener> listener);
    void removeAllListeners();
    const std::vector<std::shared_ptr<TouchListener>>& touchListeners() const { return touchListeners_; }
    const std::vector<std::shared_ptr<KeyListener>>& keyListeners() const { return keyListeners_; }

    // --- life ---------------------------------------------------------------------------
    // True while part of the running scene.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops actions, schedules and listeners of this node and all below it.
    virtual void cleanup();

    // --- frame (called by the director) -------------------------------------------------
    // Collects the running nodes below (and including) this one that have anything to
    // step, arming what exists now so that work added during the step waits a frame.
    virtual void collectSteppable(std::vector<std::shared_ptr<Node>>& out);
    void stepActions(float dt);
    void stepUpdate(float dt);
    void stepSchedules(float dt);

    // Appends this subtree's drawing. `parentOpacity` is what the parent passes down
    // (255 unless it cascades).
    virtual void visit(DrawList& list, const AffineTransform& parentWorld, std::uint8_t parentOpacity);
    // Draws this node's own content (none for a plain node).
    virtual void draw(DrawList& list, const AffineTransform& world, std::uint8_t displayedOpacity) {
        (void)list, (void)world, (void)displayedOpacity;
    }
    // Visits the children with z < 0 (before == true) or the rest.
    void visitChildren(DrawList& list, const AffineTransform& world, std::uint8_t opacity, bool negative);

    // Walks the subtree in drawing order, front-most last (for input dispatch).
    void collectInDrawOrder(std::vector<Node*>& out);

protected:
    void attachChild(std::shared_ptr<Node> child, int localZ, int tag);
    void sortChildren() const;

private:
    struct ActionSlot {
        std::shared_ptr<Action> action;
        bool armed = false;
    };
    struct Schedule {
        std::string key;
        std::function<void()> fn;
        float interval = 0;
        float elapsed = 0;
        bool armed = false;
        bool cancelled = false;
    };
    void sweepActions();
    void sweepSchedules();

    Node* parent_ = nullptr;
    mutable std::vector<std::shared_ptr<Node>> children_;
    mutable bool childrenDirty_ = false;
    std::uint64_t arrival_ = 0;
    static std::uint64_t nextArrival_;
    static inline std::size_t liveCount_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;
    int tag_ = -1;
    int localZ_ = 0;
    std::string name_;

    bool running_ = false;
    bool wantsUpdate_ = false;
    bool updateArmed_ = false;
    int steppingDepth_ = 0;
    std::vector<ActionSlot> actions_;
    std::vector<Schedule> schedules_;
    std::vector<std::shared_ptr<TouchListener>> touchListeners_;
    std::vector<std::shared_ptr<KeyListener>> keyListeners_;
};

}  // namespace engine
