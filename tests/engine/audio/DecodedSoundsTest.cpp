#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/DecodedSounds.h"

using engine::DecodedSounds;

namespace {

struct Released {
    std::vector<int> ids;
    void operator()(int id) { ids.push_back(id); }
};

}  // namespace

TEST(DecodedSounds, OverItsBudgetTheLeastRecentlyPlayedGoFirst) {
    DecodedSounds<int> sounds(300);
    Released released;
    auto noneSounding = [](int) { return false; };
    sounds.add("a", 1, 100);
    sounds.add("b", 2, 100);
    sounds.add("c", 3, 100);
    ASSERT_NE(sounds.find("a"), nullptr);  // a is now the most recent
    sounds.add("d", 4, 100);
    sounds.trim("d", noneSounding, std::ref(released));
    EXPECT_EQ(released.ids, std::vector<int>{2});
    EXPECT_EQ(sounds.bytes(), 300u);
    EXPECT_TRUE(sounds.contains("a"));
    EXPECT_FALSE(sounds.contains("b"));
}

TEST(DecodedSounds, NeitherTheSoundAboutToPlayNorOneStillSoundingIsDropped) {
    DecodedSounds<int> sounds(100);
    Released released;
    sounds.add("loop", 1, 100);
    sounds.add("cue", 2, 100);
    sounds.add("big", 3, 500);
    // Over budget with nothing else to drop: what is heard stays, and so does the new one.
    sounds.trim(
        "big", [](int id) { return id == 1; }, std::ref(released));
    EXPECT_EQ(released.ids, std::vector<int>{2});
    EXPECT_TRUE(sounds.contains("loop"));
    EXPECT_TRUE(sounds.contains("big"));
    EXPECT_EQ(sounds.bytes(), 600u);
    // Once the loop has stopped, the next trim brings the kept bytes back down.
    sounds.trim(
        "big", [](int) { return false; }, std::ref(released));
    EXPECT_EQ(released.ids, (std::vector<int>{2, 1}));
    EXPECT_EQ(sounds.bytes(), 500u);
}

TEST(DecodedSounds, RemoveAndClearReleaseEachSoundOnce) {
    DecodedSounds<int> sounds(1000);
    Released released;
    sounds.add("a", 1, 10);
    sounds.add("a", 9, 10);  // already kept: the first decode stays
    sounds.add("b", 2, 20);
    EXPECT_EQ(sounds.bytes(), 30u);
    EXPECT_TRUE(sounds.remove("a", std::ref(released)));
    EXPECT_FALSE(sounds.remove("a", std::ref(released)));
    sounds.clear(std::ref(released));
    EXPECT_EQ(released.ids, (std::vector<int>{1, 2}));
    EXPECT_EQ(sounds.bytes(), 0u);
    EXPECT_EQ(sounds.size(), 0u);
}
