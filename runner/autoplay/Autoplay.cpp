#include "runner/autoplay/Autoplay.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "core/CustomVar.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Files.h"
#include "engine/director/Director.h"
#include "engine/platform/ImageFile.h"
#include "engine/scene/Scene.h"
#include "runner/autoplay/SceneRestaurantSolver.h"
#include "runner/start/SceneStart.h"
#include "scenes/SceneRegistry.h"
#include "scenes/frame/FamilyTable.h"
#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep4.h"

namespace runner {
namespace {

// A customer eats for 4 s after the dish comes back; the run ends once that is seen.
constexpr double kEatingSeconds = 5.0;

// A step with no next scene shows the dish's result itself.
bool isResultScene(const std::string& name) {
    const scenes::StepFamily* step = scenes::findStepFamily(name);
    return step && step->nextScene.empty();
}

}  // namespace

// Members are set in the order the class declares them, so anyOrder_ looks at the list before
// dishes_ moves it away. The other way round, a given list would look empty.
AutoplayRun::AutoplayRun(engine::Director& director, std::vector<int> dishes, std::FILE* out)
    : director_(director),
      anyOrder_(dishes.empty()),
      dishes_(dishes.empty() ? cookableDishes() : std::move(dishes)),
      out_(out),
      player_(director),
      wallStart_(std::chrono::steady_clock::now()) {
    wantNext();
}

std::vector<int> AutoplayRun::cookableDishes() {
    std::vector<int> out;
    for (int dish = 1; dish <= 10; ++dish)
        if (dishIsPlayable(dish)) out.push_back(dish);
    return out;
}

void AutoplayRun::wantNext() {
    if (served_ >= wanted()) {
        setRestaurantWantedDishes({});
    } else if (anyOrder_) {
        // Without a list, whichever order comes first among the dishes still to serve.
        std::vector<int> left = dishes_;
        for (int d : servedDishes_)
            std::erase(left, d);
        setRestaurantWantedDishes(std::move(left));
    } else {
        setRestaurantWantedDishes({dishes_[served_]});
    }
}

void AutoplayRun::beforeFrame() { player_.beforeFrame(); }

void AutoplayRun::afterFrame() {
    engine::Scene* scene = director_.runningScene();
    const std::string name = scene ? scene->name() : "";
    // Works on changes of name alone, so the steps below run once per scene and not on every
    // frame. A scene replaced by another of the same name is not noticed.
    if (name != scene_) {
        previous_ = scene_;
        scene_ = name;
        std::fprintf(out_, "autoplay: %9.3f s  %s\n", director_.time(), name.c_str());
        std::fflush(out_);
        if (name == "SceneRestaurant" && isResultScene(previous_) && served_ < wanted()) {
            ++served_;
            // Read from the game because, without a list, the customer's order decides the dish.
            // It has to be recorded before wantNext, which leaves out the dishes already served.
            servedDishes_.push_back(CustomVar::RequestMenu);
            servedAt_ = director_.time();
            wantNext();
            if (onServed_) onServed_(served_);
        }
    }
    // With nothing to cook the run is done after its first frame. Otherwise, a last dish served at
    // 100 s of game time ends it at 105 s.
    if (wanted() == 0 ||
        (served_ >= wanted() && servedAt_ >= 0 && director_.time() - servedAt_ >= kEatingSeconds))
        done_ = true;
}

// The exit code depends on the count alone; timedOut only adds the line naming the scene where the
// run stopped.
int AutoplayRun::finish(bool timedOut) {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    std::string list;
    for (int d : servedDishes_)
        list += (list.empty() ? "" : ", ") + std::to_string(d);
    std::fprintf(out_, "autoplay: served %d of %d dish(es) [%s] in %.3f s of game time (%.2f s wall)\n",
                 served_, wanted(), list.c_str(), director_.time(), wall);
    if (wanted() == 0) std::fprintf(out_, "autoplay: no dish can be cooked yet\n");
    if (timedOut && served_ < wanted())
        std::fprintf(out_, "autoplay: gave up in %s\n", scene_.empty() ? "(no scene)" : scene_.c_str());
    std::fflush(out_);
    return served_ >= wanted() ? 0 : 1;
}

namespace {

// Looked up by dish number minus one, so the order must follow the numbers 1 to 10.
constexpr const char* kDishNames[] = {
    "Mixed-vegetable skewers",
    "Spicy mushroom skewers",
    "Tenderloin steak with barbecue sauce",
    "Salmon with lemon sauce",
    "Sausages",
    "Shrimp with black pepper",
    "Chicken",
    "Garden grill",
    "Spicy corn",
    "Special ribs",
};

// The index groups the pictures as a player meets them: the screens before play, then each
// dish's steps in cooking order, then the plating screen that ends nine of them.
bool writeGalleryIndex(const std::string& folder, const std::vector<std::string>& shown) {
    const auto has = [&](std::string_view name) {
        return std::find(shown.begin(), shown.end(), name) != shown.end();
    };
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    std::vector<std::string> placed;
    const auto group = [&](std::string title, const std::vector<std::string_view>& names) {
        std::vector<std::string> members;
        for (std::string_view n : names)
            if (has(n) && std::find(placed.begin(), placed.end(), n) == placed.end()) {
                members.emplace_back(n);
                placed.emplace_back(n);
            }
        if (!members.empty()) groups.emplace_back(std::move(title), std::move(members));
    };
    constexpr std::string_view kPlating = SceneMenu3TenderloinSteakBBQSauceStep4::kName;
    group("Before play", {"SceneSplash", "SceneLoading", "SceneMenu", "SceneSetting", "SceneRestaurant"});
    for (int dish = 1; dish <= 10; ++dish) {
        auto steps = scenes::stepsOf(dish);
        std::erase(steps, kPlating);
        group("Dish " + std::to_string(dish) + ": " + kDishNames[dish - 1], steps);
    }
    group("Plating and result", {kPlating});
    std::vector<std::string_view> rest(shown.begin(), shown.end());
    group("Other screens", rest);

    std::string html =
        "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>EmberFeast scenes</title>\n"
        "<style>body{font-family:sans-serif;background:#fdf6ec}figure{display:inline-block;margin:8px}"
        "img{width:378px;border:1px solid #b98}figcaption{text-align:center}</style></head><body>\n"
        "<h1>EmberFeast: every scene after its opening</h1>\n";
    for (const auto& [title, members] : groups) {
        html += "<h2>" + title + "</h2>\n";
        for (const std::string& name : members)
            html += "<figure><img src=\"" + name + ".png\" alt=\"" + name + "\"><figcaption>" + name +
                    "</figcaption></figure>\n";
    }
    html += "</body></html>\n";
    return engine::Files::writeWhole(folder + "/index.html", html);
}

}  // namespace

int writeGallery(engine::Director& director, const std::string& folder, void* host, ScreenReader read,
                 void (*stepOneFrame)(void* host)) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "emberfeast: cannot create gallery folder %s\n", folder.c_str());
        return 1;
    }
    constexpr double kOpening = 2.5;  // long enough for every scene's opening slides
    // The cast drops the fraction: an interval of 0.04 s gives 62 frames, not 62.5.
    const int frames = static_cast<int>(kOpening / director.animationInterval());
    std::vector<std::string> shown;
    int failures = 0;
    for (const scenes::SceneEntry& entry : scenes::allScenes()) {
        if (!entry.factory) continue;
        const std::string name(entry.name);
        // Clears what the previous scene left behind. It comes before prepareSceneStart so that it
        // cannot wipe out what that sets up.
        CustomVar::reset();
        prepareSceneStart(name);
        engine::AudioEngine::shared().stopAllEffects();
        director.replaceScene(entry.factory());
        stepOneFrame(host);  // the change happens at the end of this frame
        engine::Scene* scene = director.runningScene();
        std::vector<unsigned char> picture;
        int w = 0, h = 0;
        // Keep the last frame that still showed this scene: some hand over before 2.5 s.
        for (int f = 0; f < frames && director.runningScene() == scene; ++f) {
            // Reads every fifth frame and the last: with 62 frames, that is 0, 5 and so on to 60,
            // then 61. The earlier pictures serve scenes that hand over early.
            if (f % 5 == 0 || f + 1 == frames) {
                std::vector<unsigned char> now;
                // Read into its own buffer first, so a failed read leaves the last good picture in
                // place.
                if (read(host, now, w, h)) picture = std::move(now);
            }
            stepOneFrame(host);
        }
        if (picture.empty() || !engine::writePng(folder + "/" + name + ".png", picture.data(), w, h)) {
            std::fprintf(stderr, "emberfeast: no picture of %s\n", name.c_str());
            // One failed scene does not stop the others. It stays out of `shown`, so the index
            // does not link to a picture that was not written, but the result is still 1.
            ++failures;
            continue;
        }
        shown.push_back(name);
    }
    const bool indexed = writeGalleryIndex(folder, shown);
    std::printf("gallery: %zu scene(s) in %s/index.html\n", shown.size(), folder.c_str());
    return failures == 0 && indexed ? 0 : 1;
}

}  // namespace runner
