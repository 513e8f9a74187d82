#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "runner/trace/Trace.h"
#include "runner/trace/TraceHooks.h"
#include "tests/support/Harness.h"

namespace testsupport {

// The game headless: a fresh shared state, a settings file of its own, the null audio
// backend (files are still checked, so handles match a real run), and every trace event
// recorded for the test to read.
class GameHarness : public Harness {
public:
    explicit GameHarness(int windowWidth = 1136, int windowHeight = 640, unsigned seed = 1);
    ~GameHarness() override;

    // Runs a scene and keeps it until the harness goes, so a test may still read the step it
    // opened after the game replaced it (the director releases a replaced scene at once).
    void run(std::shared_ptr<engine::Scene> scene);
    // Runs a registered scene by class name (false when it is not built).
    bool openScene(std::string_view className);

    // Recorded trace events, oldest first: {"t":..,"ev":..,...}.
    const std::vector<nlohmann::json>& events() const { return events_; }
    std::vector<nlohmann::json> eventsOf(std::string_view ev) const;
    // Names of effects played (sfx events), in order.
    std::vector<std::string> soundsPlayed() const;
    // Scene names handed to the director, in order.
    std::vector<std::string> scenesOpened() const;
    // Java methods called, in order.
    std::vector<std::string> javaCalls() const;
    void clearEvents() { events_.clear(); }

    const std::string& settingsPath() const { return settingsPath_; }

private:
    std::string settingsDir_;
    std::string settingsPath_;
    runner::TraceWriter writer_;
    std::unique_ptr<runner::TraceHooks> hooks_;
    std::vector<nlohmann::json> events_;
    std::vector<std::shared_ptr<engine::Scene>> ran_;
};

}  // namespace testsupport
