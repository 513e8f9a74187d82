#include "runner/autoplay/SceneRestaurantSolver.h"

#include <algorithm>
#include <optional>

#include "engine/input/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "scenes/SceneRegistry.h"
#include "scenes/restaurant/SceneRestaurant.h"

namespace runner {
namespace {

std::vector<int>& wanted() {
    static std::vector<int> dishes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    return dishes;
}

engine::Vec2 centreOnScreen(const engine::Node& node) {
    const engine::Vec2 local = node.boundingBox().center();
    const engine::Node* parent = node.parent();
    return parent ? parent->convertToWorldSpace(local) : local;
}

// Settled where it slides to: shown and no longer moving.
bool settledAt(const engine::Node& node, engine::Vec2 target) {
    return !node.hasRunningAction() && node.position().distance(target) < 0.5f;
}

class RestaurantSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        auto* room = dynamic_cast<SceneRestaurant*>(&layer);
        if (!room) return;
        if (room->frozen) {
            planDialog(*room, input);
            return;
        }
        // Let a served customer finish eating before anything else happens.
        if (room->eatingSeat != -1) return;

        const engine::SkeletonNode& standing = *room->standingCustomer;
        if (standing.isVisible() && standing.tag() == SceneRestaurant::kTagWaiting &&
            !standing.hasRunningAction()) {
            input.tap(centreOnScreen(standing));
            return;
        }
        // The customer just seated is still on the way, or the next is walking in.
        if (standing.isVisible() && standing.hasRunningAction()) return;

        std::optional<int> cook, away;
        int seated = 0;
        bool arriving = false;
        for (int s = 0; s < SceneRestaurant::kSeats; ++s) {
            if (room->seatStatus[s] != SceneRestaurant::kSeatTaken) continue;
            ++seated;
            const engine::Sprite& bubble = *room->bubble[s];
            if (bubble.hasRunningAction()) arriving = true;
            if (!bubble.isVisible() || bubble.hasRunningAction()) continue;
            if (willCook(room->orderOf(s))) {
                if (!cook) cook = s;
            } else if (!away) {
                away = s;
            }
        }
        // Nobody new comes while a seat is free and others still sit: with nothing to cook,
        // a customer is sent away once the room is full, or to clear the room.
        const bool full = seated == SceneRestaurant::kSeats;
        const bool stuck = !standing.isVisible() && !arriving && !cook;
        const std::optional<int> target = cook ? cook : (full || stuck) ? away : std::nullopt;
        if (target) input.tap(centreOnScreen(*room->bubble[*target]));
    }

private:
    static bool willCook(int menu) {
        const auto& list = wanted();
        return std::find(list.begin(), list.end(), menu) != list.end() &&
               scenes::isBuilt(SceneRestaurant::firstStepOf(menu));
    }

    static void planDialog(SceneRestaurant& room, InputPlan& input) {
        if (room.popupState == 2 && settledAt(*room.buttonCook, room.orderShown(3))) {
            const bool cook = willCook(room.orderOf(room.selectedSeat));
            input.tap(centreOnScreen(cook ? *room.buttonCook : *room.buttonLeave));
            // The cook's scene change or the confirmation's slide comes next: give it time.
            input.wait(0.1f);
        } else if (room.popupState == 3 && settledAt(*room.buttonYes, room.confirmShown(2))) {
            input.tap(centreOnScreen(*room.buttonYes));
            input.wait(0.1f);
        }
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneRestaurantSolver() { return std::make_unique<RestaurantSolver>(); }

void setRestaurantWantedDishes(std::vector<int> dishes) { wanted() = std::move(dishes); }

const std::vector<int>& restaurantWantedDishes() { return wanted(); }

}  // namespace runner
