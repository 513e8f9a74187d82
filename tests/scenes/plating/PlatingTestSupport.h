#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CustomVar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "scenes/SceneRegistry.h"
#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep4.h"
#include "tests/support/game/GameHarness.h"

namespace platingtest {

using Plating = SceneMenu3TenderloinSteakBBQSauceStep4;

// The dish numbers the plating screen serves.
inline const std::vector<int>& servedDishes() {
    static const std::vector<int> dishes = {1, 3, 4, 5, 6, 7, 8, 9, 10};
    return dishes;
}

inline std::shared_ptr<engine::Scene> restaurantStandIn() {
    auto s = engine::Scene::create();
    s->setName("StandIn:SceneRestaurant");
    return s;
}

// The restaurant behind a stand-in for the holder's lifetime.
class RestaurantStandIn {
public:
    RestaurantStandIn() { scenes::overrideScene("SceneRestaurant", &restaurantStandIn); }
    ~RestaurantStandIn() { scenes::overrideScene("SceneRestaurant", nullptr); }
    RestaurantStandIn(const RestaurantStandIn&) = delete;
    RestaurantStandIn& operator=(const RestaurantStandIn&) = delete;
};

// Opens the plating screen for `dish` (the harness has just reset the shared state).
inline Plating* open(testsupport::GameHarness& h, int dish) {
    CustomVar::callerScene = dish;
    auto scene = Plating::scene();
    auto* plating = static_cast<Plating*>(scene->childByTag(1));
    h.run(std::move(scene));
    h.step();
    return plating;
}

inline std::string imageOf(const engine::Sprite& s) {
    const std::string src = s.texture() ? s.texture()->source() : "";
    const auto at = src.find("gfx/");
    return at == std::string::npos ? src : src.substr(at);
}

// The draggable pieces of a dish: its group, or the main piece alone.
inline std::vector<engine::Sprite*> piecesOf(const Plating& p, int dish) {
    if (Plating::hasMainPiece(dish)) return {p.mainPiece};
    return p.group(dish);
}

// Where a finger takes piece i: a skewer by one of its vegetables, the rest by the point
// nearest their middle that no earlier piece still waiting covers (the first piece in
// index order under the finger is the one taken).
inline engine::Vec2 grip(const Plating& p, int dish, std::size_t i) {
    const std::vector<engine::Sprite*> pieces = piecesOf(p, dish);
    const engine::Sprite* piece = pieces[i];
    if (dish == 1) return piece->convertToWorldSpace(p.skewerPieces[i][2]->position());
    const engine::Rect box = piece->boundingBox();
    const auto free = [&](engine::Vec2 at) {
        for (std::size_t k = 0; k < i; ++k)
            if (pieces[k]->tag() != Plating::kPlaced && pieces[k]->boundingBox().containsPoint(at))
                return false;
        return true;
    };
    engine::Vec2 best = piece->position();
    float bestDistance = 1e9f;
    for (float fx = 0.05f; fx < 1.0f; fx += 0.05f)
        for (float fy = 0.05f; fy < 1.0f; fy += 0.05f) {
            const engine::Vec2 at{box.minX() + box.size.width * fx, box.minY() + box.size.height * fy};
            const float d = std::abs(at.x - piece->positionX()) + std::abs(at.y - piece->positionY());
            if (d < bestDistance && free(at)) {
                best = at;
                bestDistance = d;
            }
        }
    return best;
}

// Game times of the effects played, by name ("sfx/x.ogg").
inline std::vector<std::pair<std::string, double>> timedSounds(const testsupport::GameHarness& h) {
    std::vector<std::pair<std::string, double>> out;
    for (const auto& e : h.eventsOf("sfx"))
        out.emplace_back(e["name"].get<std::string>(), e["t"].get<double>());
    return out;
}

inline double firstTimeOf(const testsupport::GameHarness& h, const std::string& name, double after = -1) {
    for (const auto& [n, t] : timedSounds(h))
        if (n == name && t > after) return t;
    return -1;
}

}  // namespace platingtest
