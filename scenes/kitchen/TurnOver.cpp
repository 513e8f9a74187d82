#include "scenes/kitchen/TurnOver.h"

#include <utility>

#include "core/GlobalVar.h"
#include "engine/action/Actions.h"

namespace scenes {

engine::ActionPtr turnOver(bool flipped, std::vector<engine::ActionPtr> atMirror, bool scaleBack,
                           std::vector<engine::ActionPtr> atEnd, TurnScales scales) {
    using namespace engine;
    std::vector<ActionPtr> steps;
    steps.push_back(scaleTo(TurnOver::kGrowSeconds, scales.grow));
    // Width goes to 0 while height settles at rest, so the flip that follows can't be seen.
    steps.push_back(scaleTo(TurnOver::kSquashSeconds, 0.0f, scales.rest));
    steps.push_back(flipX(flipped));
    for (auto& a : atMirror)
        steps.push_back(std::move(a));
    if (scaleBack) steps.push_back(scaleTo(TurnOver::kBackSeconds, scales.rest));
    for (auto& a : atEnd)
        steps.push_back(std::move(a));
    return sequence(std::move(steps));
}

void flipChildrenAtMirror(engine::Node& node, bool flipped) {
    using namespace engine;
    for (const auto& child : node.children())
        child->runAction(sequence(delay(TurnOver::kMirrorAt), flipX(flipped)));
}

void crossFade(engine::Node& cooked, engine::Node& raw, CrossFade fade) {
    using namespace engine;
    cooked.runAction(sequence(delay(fade.after), fadeIn(fade.inSeconds)));
    raw.runAction(sequence(delay(fade.after), fadeOut(fade.outSeconds)));
}

void turnOverItem(const TurnItem& item, bool flipped) {
    using namespace engine;
    if (!item.raw) return;
    std::vector<ActionPtr> end;
    if (item.endSound) end.push_back(call([name = item.endSound] { GlobalVar::playEffect(name); }));
    if (item.atEnd) end.push_back(call(item.atEnd));
    item.raw->runAction(turnOver(flipped, {}, true, std::move(end), item.rawScales));
    if (item.flipChildren) flipChildrenAtMirror(*item.raw, flipped);
    if (item.cooked) {
        std::vector<ActionPtr> mirror;
        if (item.atMirror) mirror.push_back(call(item.atMirror));
        mirror.push_back(show());
        item.cooked->runAction(turnOver(flipped, std::move(mirror), true, {}, item.cookedScales));
    } else if (item.atMirror) {
        // There is no cooked side to carry the callback, so it runs as a second action on raw, at
        // 0.5 + 0.1 = 0.6 s.
        item.raw->runAction(sequence(delay(TurnOver::kMirrorAt), call(item.atMirror)));
    }
    // A coat that doesn't scale back is left hidden at zero width, so its scale must be restored
    // before it is shown again.
    for (Node* coat : item.coats)
        if (coat) coat->runAction(turnOver(flipped, {hide()}, item.coatsScaleBack));
}

TapToTurn::Index TapToTurn::choose(std::size_t count, const std::function<bool(std::size_t)>& mayTurn) {
    chosen_.reset();
    for (std::size_t i = 0; i < count && !chosen_; ++i)
        if (mayTurn(i)) chosen_ = i;
    return chosen_;
}

TapToTurn::Index TapToTurn::take() { return std::exchange(chosen_, std::nullopt); }

}  // namespace scenes
