#pragma once

// Everything game code needs to write timelines:
//   node->runAction(sequence(delay(0.3f), call([this] { next(); }), moveBy(1.0f, {-850, 0})));

#include <concepts>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/action/Action.h"
#include "engine/action/Delay.h"
#include "engine/action/Ease.h"
#include "engine/action/Fade.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Jump.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Rotate.h"
#include "engine/action/Scale.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/Geometry.h"

namespace engine {

// Durations are in seconds, angles in degrees (clockwise positive), opacity 0 to 255.
ActionPtr moveTo(float duration, Vec2 position);
ActionPtr moveBy(float duration, Vec2 delta);
ActionPtr scaleTo(float duration, float scale);
ActionPtr scaleTo(float duration, float scaleX, float scaleY);
ActionPtr scaleBy(float duration, float factor);
ActionPtr scaleBy(float duration, float factorX, float factorY);
ActionPtr rotateTo(float duration, float degrees);
ActionPtr rotateBy(float duration, float degrees);
ActionPtr jumpBy(float duration, Vec2 delta, float height, int jumps);
ActionPtr jumpTo(float duration, Vec2 position, float height, int jumps);
ActionPtr fadeIn(float duration);
ActionPtr fadeOut(float duration);
ActionPtr fadeTo(float duration, int opacity);

ActionPtr show();
ActionPtr hide();
ActionPtr place(Vec2 position);
ActionPtr flipX(bool flipped = true);
ActionPtr flipY(bool flipped = true);
ActionPtr removeSelf();
ActionPtr setImage(std::string imagePath);
ActionPtr delay(float duration);
ActionPtr call(std::function<void()> fn);

ActionPtr sequence(std::vector<ActionPtr> members);
ActionPtr spawn(std::vector<ActionPtr> members);
template <class... A>
requires(std::convertible_to<A, ActionPtr>&&...) ActionPtr sequence(A&&... members) {
    return sequence(std::vector<ActionPtr>{ActionPtr(std::forward<A>(members))...});
}
template <class... A>
requires(std::convertible_to<A, ActionPtr>&&...) ActionPtr spawn(A&&... members) {
    return spawn(std::vector<ActionPtr>{ActionPtr(std::forward<A>(members))...});
}

ActionPtr repeat(ActionPtr action, int times);
ActionPtr repeatForever(ActionPtr action);
// Back-out easing of an interval action (move, scale, rotate, jump, fade, delay). Anything
// else cannot be eased: it is returned unchanged and the mistake is logged once.
ActionPtr easeBackOut(ActionPtr action);
// Sets the action's tag (for Node::stopActionByTag and actionByTag) and returns it.
ActionPtr tagged(ActionPtr action, int tag);

}  // namespace engine
