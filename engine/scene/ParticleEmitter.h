#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// Emits textured particles from its position. Particles live in the emitter's own space:
// they move, turn and scale with the node after they were emitted (simple, and what short
// puffs and bursts need). Emission runs at total particles / life per second for
// `duration` seconds (forever with kForever), never keeping more than the total alive.
// Every "variance" adds a uniform amount in [-variance, +variance], drawn from
// engine::Random, so a fixed seed replays the same particles.
class ParticleEmitter : public Node {
public:
    static constexpr float kForever = -1.0f;
    // End size that follows each particle's start size.
    static constexpr float kSameAsStart = -1.0f;

    struct Particle {
        Vec2 position;  // in the emitter's space
        Vec2 velocity;
        Color4F color;
        Color4F colorPerSecond;
        float size = 0;
        float sizePerSecond = 0;
        float timeToLive = 0;
    };

    // Plain defaults (a few white dots rising); the presets below are what scenes start from.
    static std::shared_ptr<ParticleEmitter> create();
    // A burst of bright blossoms thrown out in every direction, additive, forever.
    static std::shared_ptr<ParticleEmitter> createFlower();
    // Soft grey puffs drifting upwards and fading, forever.
    static std::shared_ptr<ParticleEmitter> createSmoke();
    ParticleEmitter();

    // A missing image draws nothing; without a call a soft round dot is used.
    void setTexture(TexturePtr texture);
    void setTexture(std::string_view imagePath);
    const TexturePtr& texture() const { return texture_; }

    float duration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    int totalParticles() const { return total_; }
    void setTotalParticles(int n);
    float life() const { return life_; }
    void setLife(float seconds) { life_ = seconds; }
    float lifeVariance() const { return lifeVar_; }
    void setLifeVariance(float seconds) { lifeVar_ = seconds; }
    // Particles per second while emitting.
    float emissionRate() const;

    // Design units per second.
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }
    float speedVariance() const { return speedVar_; }
    void setSpeedVariance(float s) { speedVar_ = s; }
    // Degrees counter-clockwise from the +x axis (90 is straight up).
    float angle() const { return angle_; }
    void setAngle(float degrees) { angle_ = degrees; }
    float angleVariance() const { return angleVar_; }
    void setAngleVariance(float degrees) { angleVar_ = degrees; }
    // Acceleration in design units per second squared.
    Vec2 gravity() const { return gravity_; }
    void setGravity(Vec2 g) { gravity_ = g; }
    // Half extent of the box around the emitter that particles start in.
    Vec2 positionVariance() const { return positionVar_; }
    void setPositionVariance(Vec2 v) { positionVar_ = v; }

    // Width of a particle in design units (the height keeps the texture's shape).
    float startSize() const { return startSize_; }
    void setStartSize(float s) { startSize_ = s; }
    float startSizeVariance() const { return startSizeVar_; }
    void setStartSizeVariance(float s) { startSizeVar_ = s; }
    float endSize() const { return endSize_; }
    void setEndSize(float s) { endSize_ = s; }
    float endSizeVariance() const { return endSizeVar_; }
    void setEndSizeVariance(float s) { endSizeVar_ = s; }

    // Colours from 0 to 1, alpha included; tinted further by the node's colour and opacity.
    Color4F startColor() const { return startColor_; }
    void setStartColor(Color4F c) { startColor_ = c; }
    Color4F startColorVariance() const { return startColorVar_; }
    void setStartColorVariance(Color4F c) { startColorVar_ = c; }
    Color4F endColor() const { return endColor_; }
    void setEndColor(Color4F c) { endColor_ = c; }
    Color4F endColorVariance() const { return endColorVar_; }
    void setEndColorVariance(Color4F c) { endColorVar_ = c; }

    bool isBlendAdditive() const { return additive_; }
    void setBlendAdditive(bool on) { additive_ = on; }
    // Once emission has ended and the last particle died, the emitter removes itself.
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }

    // Emitting (its duration has not run out and it was not stopped).
    bool isActive() const { return active_; }
    // Stops emitting; living particles play out.
    void stopSystem();
    // Starts over: no particles, emission from the beginning.
    void resetSystem();
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(DrawList& list, const AffineTransform& world, std::uint8_t displayedOpacity) override;

private:
    void emitOne();

    TexturePtr texture_;
    float duration_ = kForever;
    int total_ = 20;
    float life_ = 1.0f, lifeVar_ = 0.0f;
    float speed_ = 50.0f, speedVar_ = 0.0f;
    float angle_ = 90.0f, angleVar_ = 0.0f;
    Vec2 gravity_;
    Vec2 positionVar_;
    float startSize_ = 16.0f, startSizeVar_ = 0.0f;
    float endSize_ = kSameAsStart, endSizeVar_ = 0.0f;
    Color4F startColor_{1, 1, 1, 1}, startColorVar_{0, 0, 0, 0};
    Color4F endColor_{1, 1, 1, 0}, endColorVar_{0, 0, 0, 0};
    bool additive_ = false;
    bool autoRemove_ = false;

    bool active_ = true;
    float elapsed_ = 0.0f;
    float emitCounter_ = 0.0f;
    std::vector<Particle> particles_;
};

}  // namespace engine
