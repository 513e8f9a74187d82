/*
 * Starts each game test from reset globals, fixed random seeds, an empty texture cache and a
 * temporary settings folder, then listens to the trace. Every line the writer passes to its sink
 * is parsed into events_, and the query methods filter that list by its "ev" field. The state is
 * process-wide, so two harnesses alive at once would disturb each other.
 */
#include "tests/support/game/GameHarness.h"

#include <cstdlib>
#include <filesystem>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/SettingsStore.h"
#include "scenes/SceneRegistry.h"

namespace testsupport {

GameHarness::GameHarness(int windowWidth, int windowHeight, unsigned seed)
    : Harness(windowWidth, windowHeight) {
    CustomVar::reset();
    GlobalVar::reset();
    // Two separate random sources take the same seed; leaving one out would make runs differ.
    GlobalVar::seedRandom(seed);
    engine::Random::seed(seed);
    engine::TextureCache::shared().removeAll();
    engine::AudioEngine::init("null");

    char pattern[] = "/tmp/emberfeast-test-XXXXXX";
    if (const char* dir = mkdtemp(pattern)) settingsDir_ = dir;
    settingsPath_ = settingsDir_ + "/settings.json";
    engine::SettingsStore::shared().openFile(settingsPath_);

    // The sink is set before the hooks exist, so whatever they write from their creation on is
    // recorded.
    writer_.setSink([this](const std::string& line) { events_.push_back(nlohmann::json::parse(line)); });
    hooks_ = std::make_unique<runner::TraceHooks>(director(), writer_);
}

GameHarness::~GameHarness() {
    // The hooks go first, while the director and writer they were given still exist.
    hooks_.reset();
    engine::AudioEngine::shared().stopAllEffects();
    engine::AudioEngine::shared().stopMusic(true);
    engine::SettingsStore::shared().openFile("");
    std::error_code ec;
    if (!settingsDir_.empty()) std::filesystem::remove_all(settingsDir_, ec);
}

void GameHarness::run(std::shared_ptr<engine::Scene> scene) {
    // The pointer is copied here before the move below empties it.
    ran_.push_back(scene);
    Harness::run(std::move(scene));
}

bool GameHarness::openScene(std::string_view className) {
    auto scene = scenes::createScene(className);
    if (!scene) return false;
    run(std::move(scene));
    return true;
}

std::vector<nlohmann::json> GameHarness::eventsOf(std::string_view ev) const {
    // The events are copied, so a result stays valid after clearEvents. An event without "ev"
    // reads as an empty string instead of throwing.
    std::vector<nlohmann::json> out;
    for (const auto& e : events_)
        if (e.value("ev", "") == ev) out.push_back(e);
    return out;
}

// An sfx event without a name still adds an empty string, so the list keeps one entry per event.
std::vector<std::string> GameHarness::soundsPlayed() const {
    std::vector<std::string> out;
    for (const auto& e : eventsOf("sfx"))
        out.push_back(e.value("name", ""));
    return out;
}

std::vector<std::string> GameHarness::scenesOpened() const {
    std::vector<std::string> out;
    for (const auto& e : eventsOf("scene"))
        out.push_back(e.value("name", ""));
    return out;
}

std::vector<std::string> GameHarness::javaCalls() const {
    std::vector<std::string> out;
    for (const auto& e : eventsOf("java"))
        out.push_back(e.value("method", ""));
    return out;
}

}  // namespace testsupport
