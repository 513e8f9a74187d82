/*
 * Simulates a pool of short-lived textured squares and turns them into quads. Each update ages and
 * moves the living particles, drops the dead, emits new ones from a fractional counter, then may
 * end emission or detach the node; draw reads the result without changing it. Speed, angle, life,
 * size and start and end colours are fixed at a particle's birth, so changing them affects later
 * particles only, while gravity, texture, tint and blending act on living ones too. Replaying a
 * seed depends on the order of the random draws.
 */
#include "engine/scene/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/Action.h"
#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// A white dot fading out towards its rim. Shared while any emitter uses it, so that its GPU
// copy goes with the last emitter rather than at process exit.
TexturePtr softDot() {
    static std::weak_ptr<Texture> cached;
    if (auto t = cached.lock()) return t;
    constexpr int kSize = 32;
    std::vector<std::uint8_t> px(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Samples at pixel centres and maps them to -1..1, so x = 0 gives -0.96875 and x = 31
            // gives 0.96875, which keeps the dot symmetric.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            const float fall = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            std::uint8_t* p = &px[static_cast<std::size_t>(y * kSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // Smoothstep on the falloff: halfway out, 0.25 * 2 = 0.5 gives alpha 128. Colour stays
            // white even where alpha is 0, so only alpha shapes the dot.
            p[3] = static_cast<std::uint8_t>(std::lround(255.0f * fall * fall * (3.0f - 2.0f * fall)));
        }
    }
    auto t = std::make_shared<Texture>(kSize, kSize, std::move(px), "particle-dot");
    cached = t;
    return t;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// A channel with zero variance still uses up a draw, so setting a variance to zero does not shift
// the numbers that follow.
Color4F varied(Color4F base, Color4F var) {
    // One draw per channel, in a fixed order, so a seed replays exactly.
    const float r = clamp01(base.r + var.r * Random::symmetric());
    const float g = clamp01(base.g + var.g * Random::symmetric());
    const float b = clamp01(base.b + var.b * Random::symmetric());
    const float a = clamp01(base.a + var.a * Random::symmetric());
    return {r, g, b, a};
}

std::uint8_t toByte(float unit, std::uint8_t scale) {
    return static_cast<std::uint8_t>(std::lround(clamp01(unit) * static_cast<float>(scale)));
}

}  // namespace

std::shared_ptr<ParticleEmitter> ParticleEmitter::create() { return std::make_shared<ParticleEmitter>(); }

// An angle of 90 with variance 180 covers the full circle, and the end alpha of 0 makes particles
// fade out before they are removed.
std::shared_ptr<ParticleEmitter> ParticleEmitter::createFlower() {
    auto e = create();
    e->setTotalParticles(80);
    e->setDuration(kForever);
    e->setLife(2.5f);
    e->setLifeVariance(0.5f);
    e->setSpeed(120.0f);
    e->setSpeedVariance(30.0f);
    e->setAngle(90.0f);
    e->setAngleVariance(180.0f);
    e->setStartSize(40.0f);
    e->setStartSizeVariance(10.0f);
    e->setEndSize(12.0f);
    e->setEndSizeVariance(4.0f);
    e->setStartColor({1.0f, 0.55f, 0.7f, 1.0f});
    e->setStartColorVariance({0.3f, 0.3f, 0.3f, 0.0f});
    e->setEndColor({1.0f, 0.95f, 0.6f, 0.0f});
    e->setBlendAdditive(true);
    return e;
}

std::shared_ptr<ParticleEmitter> ParticleEmitter::createSmoke() {
    auto e = create();
    e->setTotalParticles(40);
    e->setDuration(kForever);
    e->setLife(2.0f);
    e->setLifeVariance(0.5f);
    e->setSpeed(40.0f);
    e->setSpeedVariance(15.0f);
    e->setAngle(90.0f);
    e->setAngleVariance(15.0f);
    // Positive y is up, so this speeds the smoke's rise instead of pulling it down.
    e->setGravity({0.0f, 10.0f});
    e->setPositionVariance({15.0f, 5.0f});
    e->setStartSize(40.0f);
    e->setStartSizeVariance(10.0f);
    e->setEndSize(80.0f);
    e->setEndSizeVariance(20.0f);
    e->setStartColor({0.75f, 0.75f, 0.75f, 0.7f});
    e->setStartColorVariance({0.05f, 0.05f, 0.05f, 0.1f});
    e->setEndColor({0.9f, 0.9f, 0.9f, 0.0f});
    e->setBlendAdditive(false);
    return e;
}

ParticleEmitter::ParticleEmitter() : texture_(softDot()) { scheduleUpdate(); }

void ParticleEmitter::setTexture(TexturePtr texture) { texture_ = std::move(texture); }

void ParticleEmitter::setTexture(std::string_view imagePath) {
    texture_ = TextureCache::shared().load(imagePath);
}

void ParticleEmitter::setTotalParticles(int n) {
    total_ = std::max(n, 0);
    // Particles are appended and erased in order, so shrinking cuts the newest ones first.
    if (particles_.size() > static_cast<std::size_t>(total_))
        particles_.resize(static_cast<std::size_t>(total_));
}

float ParticleEmitter::emissionRate() const {
    // A zero life would ask for endless particles; they would die at once anyway.
    return life_ > 0.0f ? static_cast<float>(total_) / life_ : 0.0f;
}

void ParticleEmitter::stopSystem() {
    active_ = false;
    emitCounter_ = 0.0f;
}

void ParticleEmitter::resetSystem() {
    active_ = true;
    elapsed_ = 0.0f;
    emitCounter_ = 0.0f;
    particles_.clear();
}

void ParticleEmitter::onEnter() {
    Node::onEnter();
    // A cleanup on an earlier removal dropped the update; an emitter added again simulates.
    scheduleUpdate();
}

void ParticleEmitter::emitOne() {
    Particle p;
    // Braced initialisation evaluates left to right, so x always draws before y.
    p.position = {positionVar_.x * Random::symmetric(), positionVar_.y * Random::symmetric()};
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * Random::symmetric());
    const float radians = (angle_ + angleVar_ * Random::symmetric()) * std::numbers::pi_v<float> / 180.0f;
    const float speed = speed_ + speedVar_ * Random::symmetric();
    p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
    const float startSize = std::max(0.0f, startSize_ + startSizeVar_ * Random::symmetric());
    // A negative end size follows the start size already varied above and skips the draw, so
    // switching to or from it changes the random sequence.
    const float endSize =
        endSize_ < 0.0f ? startSize : std::max(0.0f, endSize_ + endSizeVar_ * Random::symmetric());
    const Color4F start = varied(startColor_, startColorVar_);
    const Color4F end = varied(endColor_, endColorVar_);
    p.size = startSize;
    p.color = start;
    // With no life left the rates stay zero, avoiding a division by zero; the next update removes
    // the particle.
    if (p.timeToLive > 0.0f) {
        const float perSecond = 1.0f / p.timeToLive;
        p.sizePerSecond = (endSize - startSize) * perSecond;
        p.colorPerSecond = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond,
                            (end.b - start.b) * perSecond, (end.a - start.a) * perSecond};
    }
    particles_.push_back(p);
}

void ParticleEmitter::update(float dt) {
    // Runs before emission, so a new particle is first drawn at its birth position with its full
    // life.
    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        // Velocity changes first and the new value moves the particle; swapping the two lines
        // would alter every path under gravity.
        p.velocity += gravity_ * dt;
        p.position += p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
        p.color = {p.color.r + p.colorPerSecond.r * dt, p.color.g + p.colorPerSecond.g * dt,
                   p.color.b + p.colorPerSecond.b * dt, p.color.a + p.colorPerSecond.a * dt};
    }
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0.0f; });

    if (active_) {
        elapsed_ += dt;
        emitCounter_ += dt * emissionRate();
        // The tolerance lets a particle due after a whole number of steps come in that step.
        while (emitCounter_ + kTimeEpsilon >= 1.0f && particles_.size() < static_cast<std::size_t>(total_)) {
            emitOne();
            // Keeps the fraction for the next step. At 32 per second and 1/60 s steps the counter
            // goes 0.533, 1.067, emits one and carries on from 0.067.
            emitCounter_ -= 1.0f;
        }
        // A full emitter does not save up particles for later.
        if (particles_.size() >= static_cast<std::size_t>(total_))
            emitCounter_ = std::min(emitCounter_, 0.0f);
        // Checked after emitting, so the final step still releases its particles. A negative
        // duration never ends by itself.
        if (duration_ >= 0.0f && elapsed_ + kTimeEpsilon >= duration_) stopSystem();
    }

    // Must stay last, since detaching can drop the tree's reference to this emitter. One that runs
    // forever gets here only after stopSystem.
    if (!active_ && particles_.empty() && autoRemove_) removeFromParent();
}

void ParticleEmitter::draw(DrawList& list, const AffineTransform& world, std::uint8_t displayedOpacity) {
    if (!texture_ || particles_.empty() || texture_->width() <= 0 || texture_->height() <= 0) return;
    // Size is the width: a 64 by 32 texture at size 40 gives half extents of 20 and 10.
    const float aspect = static_cast<float>(texture_->height()) / static_cast<float>(texture_->width());
    const Color3B tint = color();
    const BlendMode blend = additive_ ? BlendMode::Additive : BlendMode::Normal;
    for (const Particle& p : particles_) {
        const float hw = p.size * 0.5f;
        const float hh = hw * aspect;
        const Color4B c{toByte(p.color.r, tint.r), toByte(p.color.g, tint.g), toByte(p.color.b, tint.b),
                        toByte(p.color.a, displayedOpacity)};
        const Vec2 bl = world.apply({p.position.x - hw, p.position.y - hh});
        const Vec2 br = world.apply({p.position.x + hw, p.position.y - hh});
        const Vec2 tr = world.apply({p.position.x + hw, p.position.y + hh});
        const Vec2 tl = world.apply({p.position.x - hw, p.position.y + hh});
        // Corners run counter-clockwise from bottom left. Texture v is 1 at the bottom because
        // image rows count from the top.
        const Vertex quad[4] = {
            {bl.x, bl.y, 0, 1, c}, {br.x, br.y, 1, 1, c}, {tr.x, tr.y, 1, 0, c}, {tl.x, tl.y, 0, 0, c}};
        list.addQuad(texture_.get(), blend, quad);
    }
}

}  // namespace engine
