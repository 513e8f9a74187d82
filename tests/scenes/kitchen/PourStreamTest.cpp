#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/game/Placed.h"

using testsupport::GameHarness;

namespace {

// A pour stream: frames side by side on one sheet, `width` apart, shown 0.2 s each for ever
// from the opening, hidden or not.
struct StreamRow {
    const char* scene;
    const char* sheet;
    float width;
    int frames;
};

const StreamRow kStreams[] = {
    {"SceneMenu2SpicyMushro0mBBQStep1", "gfx/AnimBBQSaus.png", 50, 2},
    {"SceneMenu2SpicyMushro0mBBQStep1", "gfx/AnimButter.png", 72, 4},
    {"SceneMenu3TenderloinSteakBBQSauceStep2", "gfx/AnimBBQSaus.png", 50, 2},
    {"SceneMenu3TenderloinSteakBBQSauceStep2", "gfx/AnimKalduSapi.png", 72, 4},
    {"SceneMenu3TenderloinSteakBBQSauceStep2", "gfx/AnimMargarin.png", 72, 4},
    {"SceneMenu3TenderloinSteakBBQSauceStep2", "gfx/AnimSausTomat.png", 72, 4},
    {"SceneMenu4SalmonBBQwithLemonSauceStep1", "gfx/AnimWine.png", 72, 4},
    {"SceneMenu4SalmonBBQwithLemonSauceStep2", "gfx/AnimBBQSaus.png", 50, 2},
    {"SceneMenu4SalmonBBQwithLemonSauceStep2", "gfx/AnimLemonTuang.png", 72, 4},
    {"SceneMenu6ShripBBQwithBlackPaperStep1", "gfx/AnimBBQSaus.png", 50, 2},
    {"SceneMenu6ShripBBQwithBlackPaperStep1", "gfx/AnimMargarin.png", 72, 4},
    {"SceneMenu6ShripBBQwithBlackPaperStep1", "gfx/AnimSausTomat.png", 72, 4},
    {"SceneMenu10SpecialRibsBBQStep1", "gfx/AnimKecapTuang.png", 50, 2},
    {"SceneMenu10SpecialRibsBBQStep1", "gfx/AnimAir.png", 150, 2},
};

}  // namespace

TEST(StreamSteps, EachStreamShowsTheFramesOfItsSheetAFifthOfASecondEachForever) {
    for (const StreamRow& row : kStreams) {
        SCOPED_TRACE(std::string(row.scene) + " " + row.sheet);
        GameHarness h;
        ASSERT_TRUE(h.openScene(row.scene));
        const engine::Sprite* stream = nullptr;
        testsupport::forEachSprite(*h.scene()->childByTag(1), [&](const engine::Sprite& s) {
            if (testsupport::imagePath(s) == row.sheet) stream = &s;
        });
        ASSERT_NE(stream, nullptr);
        // Mid-frame, twice round the loop.
        h.advance(0.1f);
        for (int k = 0; k < 2 * row.frames; ++k) {
            EXPECT_FLOAT_EQ(stream->textureRect().origin.x, row.width * static_cast<float>(k % row.frames))
                << "frame " << k;
            EXPECT_FLOAT_EQ(stream->textureRect().size.width, row.width);
            h.advance(0.2f);
        }
    }
}
