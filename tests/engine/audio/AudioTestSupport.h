/*
 * Gives the audio tests a common footing: a fixture that starts the shared engine on a named
 * backend over a fresh folder of sounds, and a recorder that keeps log lines for counting. Engine
 * and log sink are process-wide, so the fixture shuts the engine down after each test and the
 * recorder unhooks itself when destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "tests/engine/audio/SoundFiles.h"
#include "tests/support/TempAssets.h"

namespace audiotest {

// Collects log lines while it lives.
class LogCapture {
public:
    // Without the reset, a once-only message logged by an earlier test would be missing here.
    LogCapture() {
        engine::resetLogOnce();
        engine::setLogSink(&LogCapture::sink, this);
    }
    ~LogCapture() { engine::setLogSink(nullptr, nullptr); }
    int countContaining(const std::string& text) const {
        int n = 0;
        for (const auto& line : lines)
            n += line.find(text) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

private:
    static void sink(engine::LogLevel, std::string_view tag, std::string_view message, void* user) {
        static_cast<LogCapture*>(user)->lines.push_back(std::string(tag) + ": " + std::string(message));
    }
};

// The shared engine on a given backend, over a fresh asset folder holding the test sounds.
class AudioFixture : public ::testing::Test {
protected:
    explicit AudioFixture(const char* backend) : backend_(backend) {}
    void SetUp() override {
        installSounds(assets_.folder());
        engine::AudioEngine::init(backend_);
        // A backend that cannot open is replaced by the null one, so this stops the test before
        // its body runs on the wrong backend.
        ASSERT_STREQ(audio().backendName(), backend_);
    }
    void TearDown() override { audio().shutdown(); }
    static engine::AudioEngine& audio() { return engine::AudioEngine::shared(); }
    std::string file(const std::string& relative) const { return assets_.folder() + "/" + relative; }

    testsupport::TempAssets assets_;
    // Built before SetUp runs, so messages from the engine's init are captured too.
    LogCapture log_;

private:
    const char* backend_;
};

}  // namespace audiotest
