/*
 * Builds the action objects that timelines are made of, giving each call a new object behind a
 * shared pointer. Nothing touches a node here: an action captures its start values when it is
 * started, then changes the node as it is stepped. Arguments pass straight through, and the
 * constructors do the limiting, such as opacity to 0 to 255 and negative jump or repeat counts to
 * 0. An action object holds the state of its own run, so two nodes running at once need two
 * objects.
 */
#include "engine/action/Actions.h"

#include <memory>

#include "engine/base/Easing.h"
#include "engine/base/Log.h"

namespace engine {

ActionPtr moveTo(float duration, Vec2 position) { return std::make_shared<MoveTo>(duration, position); }
ActionPtr moveBy(float duration, Vec2 delta) { return std::make_shared<MoveBy>(duration, delta); }
ActionPtr scaleTo(float duration, float scale) { return std::make_shared<ScaleTo>(duration, scale, scale); }
ActionPtr scaleTo(float duration, float scaleX, float scaleY) {
    return std::make_shared<ScaleTo>(duration, scaleX, scaleY);
}
ActionPtr scaleBy(float duration, float factor) {
    return std::make_shared<ScaleBy>(duration, factor, factor);
}
ActionPtr scaleBy(float duration, float factorX, float factorY) {
    return std::make_shared<ScaleBy>(duration, factorX, factorY);
}
ActionPtr rotateTo(float duration, float degrees) { return std::make_shared<RotateTo>(duration, degrees); }
ActionPtr rotateBy(float duration, float degrees) { return std::make_shared<RotateBy>(duration, degrees); }
ActionPtr jumpBy(float duration, Vec2 delta, float height, int jumps) {
    return std::make_shared<JumpBy>(duration, delta, height, jumps);
}
ActionPtr jumpTo(float duration, Vec2 position, float height, int jumps) {
    return std::make_shared<JumpTo>(duration, position, height, jumps);
}
// Only the end value is set. The fade starts from the node's opacity at that moment, so a node has
// to be transparent beforehand for a visible fade in.
ActionPtr fadeIn(float duration) { return std::make_shared<FadeTo>(duration, 255); }
ActionPtr fadeOut(float duration) { return std::make_shared<FadeTo>(duration, 0); }
ActionPtr fadeTo(float duration, int opacity) { return std::make_shared<FadeTo>(duration, opacity); }

ActionPtr show() { return std::make_shared<Show>(); }
ActionPtr hide() { return std::make_shared<Hide>(); }
ActionPtr place(Vec2 position) { return std::make_shared<Place>(position); }
ActionPtr flipX(bool flipped) { return std::make_shared<Flip>(Flip::Axis::X, flipped); }
ActionPtr flipY(bool flipped) { return std::make_shared<Flip>(Flip::Axis::Y, flipped); }
ActionPtr removeSelf() { return std::make_shared<RemoveSelf>(); }
ActionPtr setImage(std::string imagePath) { return std::make_shared<SetImage>(std::move(imagePath)); }
ActionPtr delay(float duration) { return std::make_shared<Delay>(duration); }
ActionPtr call(std::function<void()> fn) { return std::make_shared<Call>(std::move(fn)); }

// Takes the list by value and moves it on, so the sequence shares ownership of its members with
// whoever still holds them.
ActionPtr sequence(std::vector<ActionPtr> members) { return std::make_shared<Sequence>(std::move(members)); }
ActionPtr spawn(std::vector<ActionPtr> members) { return std::make_shared<Spawn>(std::move(members)); }

ActionPtr repeat(ActionPtr action, int times) { return std::make_shared<Repeat>(std::move(action), times); }
ActionPtr repeatForever(ActionPtr action) { return std::make_shared<RepeatForever>(std::move(action)); }

// The cast decides what can be eased. Sequence, Spawn and Repeat derive from Action directly and
// come back as they are, while an Ease is itself an interval action and can be eased again.
ActionPtr easeBackOut(ActionPtr action) {
    auto interval = std::dynamic_pointer_cast<IntervalAction>(action);
    if (!interval) {
        // A null action is passed back without a warning; sequence and spawn drop null members.
        if (action)
            logOnce("easeBackOut:not-interval", LogLevel::Warning, "actions",
                    "easeBackOut needs a move, scale, rotate, jump, fade or delay; running it uneased");
        return action;
    }
    // The lambda captures nothing, which lets it convert to the plain function pointer that
    // Ease::Curve is.
    return std::make_shared<Ease>(std::move(interval), [](float t) { return easing::backOut(t); });
}

// The tag goes on this very object. Tag an eased action after easeBackOut, since the wrapper is a
// new object and does not take over the inner tag.
ActionPtr tagged(ActionPtr action, int tag) {
    if (action) action->setTag(tag);
    return action;
}

}  // namespace engine
