#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "tests/scenes/sausage/SausageTestSupport.h"
#include "tests/support/game/GameHarness.h"

namespace mushroomtest {

// The generic pieces: stand-in screens and opening a step.
using sausagetest::open;
using sausagetest::standInFor;

inline std::string imageOf(const engine::Sprite& s) {
    const std::string src = s.texture() ? s.texture()->source() : "";
    const auto at = src.find("gfx/");
    return at == std::string::npos ? src : src.substr(at);
}

// Where a node's centre is on screen.
inline engine::Vec2 onScreen(const engine::Node& n) {
    return n.parent() ? n.parent()->convertToWorldSpace(n.position()) : n.position();
}

inline double firstTimeOf(const testsupport::GameHarness& h, const std::string& name, double after = -1) {
    for (const auto& e : h.eventsOf("sfx"))
        if (e["name"] == name && e["t"].get<double>() > after) return e["t"].get<double>();
    return -1;
}

}  // namespace mushroomtest
