#include "scenes/kitchen/Shaker.h"

#include <vector>

#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/scene/ParticleEmitter.h"
#include "scenes/frame/CookingStepScene.h"

namespace scenes {

namespace {

struct ExitMove {
    engine::Vec2 by;
    float seconds;
};

ExitMove exitMove(Shaker::Exit exit) {
    switch (exit) {
        case Shaker::Exit::Short:
            return {{500, 0}, 0.5f};
        case Shaker::Exit::Long:
            return {{850, 0}, 1.0f};
        case Shaker::Exit::Stay:
            break;
    }
    // Zero seconds marks no exit: shake then adds no move, and seconds adds nothing.
    return {{0, 0}, 0.0f};
}

void makePuff(engine::Node& layer, engine::Vec2 at, engine::Color3B tint) {
    auto puff = engine::ParticleEmitter::createSmoke();
    puff->setScale(2);
    puff->setDuration(1);
    puff->setLife(1);
    puff->setLifeVariance(0);
    puff->setSpeed(100);
    puff->setTotalParticles(5);
    puff->setBlendAdditive(true);
    puff->setColor(tint);
    puff->setAutoRemoveOnFinish(true);
    puff->setPosition(at);
    layer.addChild(std::move(puff));
}

}  // namespace

// Landing is at 0.5 + 0.2 + 0.7 = 1.4 s and going back adds 0.2 + 0.5, so Stay gives 2.1 s, Short
// 2.6 and Long 3.1.
float Shaker::seconds(Exit exit) { return kLandedAt + kTipSeconds + kBackSeconds + exitMove(exit).seconds; }

float Shaker::shake(engine::Node& shaker, engine::Vec2 food, engine::Vec2 home, engine::Node& layer,
                    const Options& options) {
    using namespace engine;
    std::function<void()> sound = options.sound ? options.sound : [] { GlobalVar::playEffect(kSound); };
    std::vector<ActionPtr> steps{moveTo(kRiseSeconds, food + kAbove),
                                 rotateBy(kTipSeconds, kTipDegrees),
                                 call(std::move(sound)),
                                 jumpBy(kShakeSeconds, {0, 0}, kShakeHeight, kShakes),
                                 rotateBy(kTipSeconds, -kTipDegrees),
                                 moveTo(kBackSeconds, home)};
    if (options.backSound) steps.push_back(call([] { CookingStepScene::sBahanMasuk(); }));
    const ExitMove away = exitMove(options.exit);
    if (away.seconds > 0) steps.push_back(moveBy(away.seconds, away.by));
    shaker.runAction(sequence(std::move(steps)));
    if (options.puff) makePuff(layer, food + kPuffOffset, *options.puff);
    return seconds(options.exit);
}

}  // namespace scenes
