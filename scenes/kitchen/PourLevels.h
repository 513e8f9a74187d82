#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

namespace scenes {

// The liquid inside a jug or glass, drawn as a row of images ("...Air%d.png" for levels 1
// to `count`) that keep the surface level while the container tips and empties.
struct PourLevels {
    struct Place {
        engine::Vec2 offset;  // from the level-1 spot
        float rotation = 0;
        bool turns = false;  // whether this level sets a rotation
    };

    std::string imagePattern;  // with one %d for the level
    int count = 6;
    // Where levels 2 to count sit; level 1 keeps the level-1 spot.
    std::vector<Place> places;

    // Raises `level` by one image; past the last it wraps to 1 and the liquid goes back to
    // `home`. Then the image of the new level is shown at its place.
    void advance(engine::Sprite& liquid, int& level, engine::Vec2 home) const;
    std::string imageFor(int level) const;
};

// The liquid's timeline while pouring: after each gap one `advance`, then after `tail` the
// liquid is hidden (the container is empty).
engine::ActionPtr drainTimeline(const std::vector<float>& gaps, float tail, std::function<void()> advance);

}  // namespace scenes
