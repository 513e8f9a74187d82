// The generated sounds, played by the paths the game uses through the SDL mixer (dummy
// driver: real decoding, no device).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Files.h"

using namespace engine;

namespace {

struct Entry {
    std::string name, kind;
};

// The manifest the build generated the sounds from.
std::vector<Entry> manifest() {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "../../../assets/sounds/manifest.txt";
    std::ifstream in(path);
    std::vector<Entry> out;
    for (std::string line; std::getline(in, line);) {
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        auto field = [&](std::size_t n) {
            std::size_t start = 0;
            for (std::size_t i = 0; i < n; ++i)
                start = line.find('|', start) + 1;
            std::string f = line.substr(start, line.find('|', start) - start);
            f.erase(0, f.find_first_not_of(" \t"));
            f.erase(f.find_last_not_of(" \t") + 1);
            return f;
        };
        out.push_back({field(0), field(1)});
    }
    return out;
}

class SoundAssets : public ::testing::Test {
protected:
    void SetUp() override {
        AudioEngine::init("sdl");
        ASSERT_STREQ(AudioEngine::shared().backendName(), "sdl");
    }
    void TearDown() override { AudioEngine::shared().shutdown(); }
};

TEST_F(SoundAssets, EveryManifestEntryDecodesAsAnEffectAndMusicAsMusic) {
    const auto entries = manifest();
    ASSERT_GT(entries.size(), 90u);
    AudioEngine& audio = AudioEngine::shared();
    for (const auto& e : entries) {
        const std::string path = "sfx/" + e.name + ".ogg";
        ASSERT_TRUE(Files::exists(path)) << path << " under " << Files::root();
        if (e.kind == "music") {
            audio.playMusic(path, true);
            EXPECT_TRUE(audio.isMusicPlaying()) << path;
            audio.stopMusic(true);
        } else {
            EXPECT_NE(audio.playEffect(path), 0u) << path;
            audio.stopAllEffects();
            audio.unloadEffect(path);
        }
    }
}

// Only what the manifest defines lives in the folder: a renamed cue leaves no stale file
// behind that would hide a wrong name from the asset check.
TEST_F(SoundAssets, TheFolderHoldsExactlyTheManifest) {
    std::vector<std::string> expected, found;
    for (const auto& e : manifest())
        expected.push_back(e.name + ".ogg");
    for (const auto& f : std::filesystem::directory_iterator(Files::resolve("sfx")))
        if (f.path().extension() == ".ogg") found.push_back(f.path().filename().string());
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
}

}  // namespace
