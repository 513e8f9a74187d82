/*
 * Queues everything at once: one sequence for the bowl, one for each piece and one for its copy.
 * They never wait for each other and stay in step only through the times in BowlTip.
 */
#include "scenes/kitchen/BowlTip.h"

#include "core/GlobalVar.h"
#include "engine/action/Actions.h"

namespace scenes {

void tipBowlIntoPan(engine::Node& scene, engine::Node& bowl, const std::vector<engine::Sprite*>& pieces,
                    const BowlTip& tip, PanItems& panItems) {
    using namespace engine;
    std::vector<ActionPtr> steps;
    // With the defaults the bowl is over the pan at 0.5 s, tipped from 1.0 to 3.0 s, upright at
    // 3.5 s, home at 4.0 s and gone at 4.5 s.
    steps.push_back(moveTo(BowlTip::kCarrySeconds, tip.over));
    steps.push_back(rotateBy(BowlTip::kTurnSeconds, BowlTip::kTilt));
    steps.push_back(delay(tip.hold));
    steps.push_back(rotateBy(BowlTip::kTurnSeconds, -BowlTip::kTilt));
    if (tip.onTurnedBack) steps.push_back(call(tip.onTurnedBack));
    steps.push_back(moveTo(BowlTip::kCarrySeconds, tip.home));
    if (tip.onHome) steps.push_back(call(tip.onHome));
    steps.push_back(moveBy(tip.awaySeconds, tip.away));
    if (tip.onGone) steps.push_back(call(tip.onGone));
    bowl.runAction(sequence(std::move(steps)));

    const Rect& land = tip.landing;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Sprite* piece = pieces[i];
        const float stagger = tip.pieceStep * static_cast<float>(i);
        // By default piece 3 leaves at 1.3 s and vanishes at 1.7 s, just when its copy shows.
        // Changing pieceDelay, copyDelay or the slide time alone breaks that match.
        piece->runAction(
            sequence(delay(tip.pieceDelay + stagger), moveTo(BowlTip::kPieceSlideSeconds, tip.rim), hide()));

        auto copy = Sprite::createFrom(*piece);
        // The edges are cut to whole numbers first; the default area gives x from 150 to 350.
        const auto x = static_cast<float>(
            GlobalVar::getRandom(static_cast<int>(land.minX()), static_cast<int>(land.maxX())));
        const auto y = static_cast<float>(
            GlobalVar::getRandom(static_cast<int>(land.minY()), static_cast<int>(land.maxY())));
        copy->setPosition(x, y);
        copy->setScale(BowlTip::kCopyScale);
        copy->setVisible(false);
        std::vector<ActionPtr> landing;
        landing.push_back(hide());
        landing.push_back(delay(tip.copyDelay + stagger));
        if (tip.onPieceLands) landing.push_back(call(tip.onPieceLands));
        landing.push_back(show());
        copy->runAction(sequence(std::move(landing)));
        scene.addChild(copy);
        // Moved only after the scene has its share, as the move empties the local.
        panItems.push_back(std::move(copy));
    }
}

}  // namespace scenes
