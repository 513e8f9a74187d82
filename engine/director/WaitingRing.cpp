#include "engine/director/WaitingRing.h"

#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/scene/Label.h"

namespace engine {
namespace {

constexpr int kDots = 8;
constexpr float kRadius = 22.0f;
constexpr float kDotSize = 8.0f;
constexpr float kTurnSeconds = 1.0f;
constexpr float kVeil = 0.35f;
constexpr Color4B kFailedRed{230, 60, 40, 255};
constexpr const char* kFailedText = "The game could not load. Tap to try again.";
constexpr float kFailedTextSize = 30;

void addRect(DrawList& list, const AffineTransform& world, float x0, float y0, float x1, float y1,
             Color4B c) {
    const Vec2 a = world.apply({x0, y0}), b = world.apply({x1, y0}), d = world.apply({x1, y1}),
               e = world.apply({x0, y1});
    const Vertex q[4] = {{a.x, a.y, 0, 0, c}, {b.x, b.y, 1, 0, c}, {d.x, d.y, 1, 1, c}, {e.x, e.y, 0, 1, c}};
    list.addQuad(nullptr, BlendMode::Normal, q);
}

// The ring sits at half the width, a quarter of the height up; the line below it.
Vec2 ringCentre(Size area) { return {area.width * 0.5f, area.height * 0.25f}; }

}  // namespace

std::shared_ptr<WaitingRing> WaitingRing::create() { return std::make_shared<WaitingRing>(); }

void WaitingRing::setFailed(bool failed) {
    failed_ = failed;
    // The font may be in the pack that failed: without it the still red ring says it alone,
    // and the line is made again until the font is there.
    if (failed && (!line_ || !line_->hasFont())) {
        if (line_) line_->removeFromParent();
        line_ = addChild(Label::create(kFailedText, {}, kFailedTextSize));
    }
    if (line_) {
        const Vec2 centre = ringCentre(contentSize());
        line_->setPosition(centre.x, centre.y - 2.5f * kRadius);
        line_->setVisible(failed);
    }
}

void WaitingRing::draw(DrawList& list, const AffineTransform& world, std::uint8_t displayedOpacity) {
    const Size area = contentSize();
    const auto faded = [displayedOpacity](Color4B c) {
        c.a = static_cast<std::uint8_t>(c.a * displayedOpacity / 255);
        return c;
    };
    addRect(list, world, 0, 0, area.width, area.height,
            faded({0, 0, 0, static_cast<std::uint8_t>(kVeil * 255.0f)}));
    const Vec2 centre = ringCentre(area);
    // The brightest dot leads, going round clockwise.
    const float turn = static_cast<float>(std::fmod(seconds_ / kTurnSeconds, 1.0));
    const int lead = static_cast<int>(turn * kDots) % kDots;
    for (int i = 0; i < kDots; ++i) {
        const float angle = static_cast<float>(i) / kDots * 6.2831853f;
        const float x = centre.x + kRadius * std::sin(angle);
        const float y = centre.y + kRadius * std::cos(angle);
        const int behind = (lead - i + kDots) % kDots;
        const Color4B colour =
            failed_ ? kFailedRed
                    : Color4B{255, 255, 255, static_cast<std::uint8_t>(255 - behind * 200 / kDots)};
        const float h = kDotSize * 0.5f;
        addRect(list, world, x - h, y - h, x + h, y + h, faded(colour));
    }
}

}  // namespace engine
