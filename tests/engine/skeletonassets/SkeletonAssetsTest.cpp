// The generated skeletons, loaded by the paths the game uses: they must load cleanly, carry
// every animation the scenes play, fit the sizes the scenes were laid out for, and loop or
// hand over without a jump.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonNode.h"

using namespace engine;

namespace {

struct SkeletonCase {
    const char* name;
    std::vector<std::string> loops;  // played looping by the scenes
    std::vector<std::string> once;   // played once, then the idle loop is queued
    float minWidth, maxWidth, minHeight, maxHeight;
};

std::ostream& operator<<(std::ostream& os, const SkeletonCase& c) { return os << c.name; }

const char* const kCustomerNames[] = {"Buyer1", "Buyer2", "Buyer3", "Buyer4"};

std::vector<SkeletonCase> cases() {
    std::vector<SkeletonCase> all;
    all.push_back({"Rudur", {"DovozAziv"}, {"VadozOdaz", "RodizOvud"}, 190, 250, 270, 330});
    for (int n = 1; n <= 4; ++n) {
        const std::string id = kCustomerNames[n - 1];
        all.push_back(
            {kCustomerNames[n - 1], {id + "Jalan", id + "Idle", id + "Makan"}, {}, 160, 230, 300, 360});
    }
    return all;
}

struct Warnings {
    std::vector<std::string> lines;
    Warnings() {
        resetLogOnce();
        setLogSink(
            [](LogLevel level, std::string_view tag, std::string_view message, void* user) {
                if (level >= LogLevel::Warning)
                    static_cast<Warnings*>(user)->lines.push_back(std::string(tag) + ": " +
                                                                  std::string(message));
            },
            this);
    }
    ~Warnings() { setLogSink(nullptr, nullptr); }
};

const BoneData& boneOf(const SkeletonData& d, int bone) { return d.bones[static_cast<std::size_t>(bone)]; }

// The value a bone timeline's key stands for, in the same terms as the setup pose.
bool isSetupValue(const BoneTimeline& t, const BoneKey& k) {
    switch (t.kind) {
        case BoneTimeline::Kind::Rotate:
            return std::fabs(k.a) < 1e-3f;
        case BoneTimeline::Kind::Translate:
            return std::fabs(k.a) < 1e-3f && std::fabs(k.b) < 1e-3f;
        case BoneTimeline::Kind::Scale:
            return std::fabs(k.a - 1) < 1e-3f && std::fabs(k.b - 1) < 1e-3f;
    }
    return false;
}

class SkeletonAssets : public ::testing::TestWithParam<SkeletonCase> {
protected:
    std::string json() const { return std::string("spine/") + GetParam().name + ".json"; }
    std::string atlas() const { return std::string("spine/") + GetParam().name + ".atlas"; }
};

TEST_P(SkeletonAssets, LoadsWithEveryAnimationTheScenesPlay) {
    Warnings warnings;
    auto node = SkeletonNode::create(json(), atlas());
    ASSERT_FALSE(node->isEmpty()) << "generated into " << Files::root();
    for (const auto& list : {GetParam().loops, GetParam().once})
        for (const auto& name : list)
            EXPECT_TRUE(node->hasAnimation(name)) << name;
    for (const auto& name : GetParam().loops)
        EXPECT_TRUE(node->setAnimation(0, name, true)) << name;
    node->update(1.0f / 60);
    EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();
}

// The scenes hit-test and place characters by the setup pose's box, feet at the origin.
TEST_P(SkeletonAssets, StandsAtItsOriginWithTheSizeTheScenesExpect) {
    auto node = SkeletonNode::create(json(), atlas());
    const Rect box = node->setupBounds();
    EXPECT_GE(box.size.width, GetParam().minWidth);
    EXPECT_LE(box.size.width, GetParam().maxWidth);
    EXPECT_GE(box.size.height, GetParam().minHeight);
    EXPECT_LE(box.size.height, GetParam().maxHeight);
    EXPECT_NEAR(box.origin.y, 0, 5) << "feet should stand on the origin";
    EXPECT_NEAR(box.origin.x + box.size.width / 2, 0, 15) << "centred on the origin";
}

// Every region an attachment shows is in the atlas, inside its page, and the page loads.
TEST_P(SkeletonAssets, AttachmentsFindTheirRegionsOnALoadablePage) {
    std::string text, error;
    ASSERT_TRUE(Files::readText(atlas(), text));
    Atlas a;
    ASSERT_TRUE(a.parse(text, error)) << error;
    ASSERT_EQ(a.pages().size(), 1u);
    auto page = TextureCache::shared().load("spine/" + a.pages()[0].file);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->width(), a.pages()[0].width);
    EXPECT_EQ(page->height(), a.pages()[0].height);
    for (const auto& r : a.regions()) {
        EXPECT_LE(r.x + r.width, page->width()) << r.name;
        EXPECT_LE(r.y + r.height, page->height()) << r.name;
    }
    auto node = SkeletonNode::create(json(), atlas());
    const SkeletonData& d = node->data();
    for (std::size_t slot = 0; slot < d.skin.size(); ++slot)
        for (const auto& [name, att] : d.skin[slot])
            EXPECT_NE(a.findRegion(att.region), nullptr) << d.slots[slot].name << "/" << name;
}

// A loop that ended anywhere but where it began would jump once per cycle; a one-shot that
// ended off the setup pose would jump when the queued idle starts.
TEST_P(SkeletonAssets, LoopsCloseAndOneShotsReturnToTheSetupPose) {
    auto node = SkeletonNode::create(json(), atlas());
    const SkeletonData& d = node->data();
    auto check = [&](const std::string& name, bool loops) {
        const AnimationData* anim = d.findAnimation(name);
        ASSERT_NE(anim, nullptr) << name;
        EXPECT_GT(anim->duration, 0.3f) << name;
        bool moves = false;
        for (const auto& t : anim->boneTimelines) {
            ASSERT_FALSE(t.keys.empty());
            const BoneKey &first = t.keys.front(), &last = t.keys.back();
            const std::string where = name + " " + boneOf(d, t.bone).name;
            EXPECT_FLOAT_EQ(first.time, 0) << where;
            EXPECT_TRUE(isSetupValue(t, first)) << where << " starts off the setup pose";
            if (loops) {
                EXPECT_FLOAT_EQ(last.time, anim->duration) << where << " stops before the loop ends";
            }
            EXPECT_TRUE(isSetupValue(t, last)) << where << " ends off the pose it starts from";
            for (const auto& k : t.keys)
                moves = moves || !isSetupValue(t, k);
        }
        EXPECT_TRUE(moves) << name << " moves nothing";
        for (const auto& t : anim->attachmentTimelines) {
            ASSERT_FALSE(t.keys.empty());
            const std::string& setup = d.slots[static_cast<std::size_t>(t.slot)].attachment;
            if (loops) {
                EXPECT_EQ(t.keys.front().name, setup) << name;
            }
            EXPECT_EQ(t.keys.back().name, setup)
                << name << " leaves " << d.slots[static_cast<std::size_t>(t.slot)].name << " changed";
        }
    };
    for (const auto& name : GetParam().loops)
        check(name, true);
    for (const auto& name : GetParam().once)
        check(name, false);
}

INSTANTIATE_TEST_SUITE_P(Generated, SkeletonAssets, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The four customers must be told apart: their pages differ.
TEST(SkeletonAssetsCustomers, LookDifferent) {
    std::vector<std::vector<std::uint8_t>> pages;
    for (const char* name : kCustomerNames) {
        auto page = TextureCache::shared().load(std::string("spine/") + name + ".png");
        ASSERT_TRUE(page && page->restorePixels() && !page->pixels().empty()) << name;
        for (const auto& other : pages)
            EXPECT_NE(other, page->pixels()) << name;
        pages.push_back(page->pixels());
    }
}

}  // namespace
