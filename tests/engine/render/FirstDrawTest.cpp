// When the GLES2 renderer decodes and uploads a file's picture: at its first draw, once,
// never for what is off screen, and never for a picture of one colour.
#include <gtest/gtest.h>

#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "tests/engine/render/GlFixture.h"
#include "tests/support/TempAssets.h"

namespace rendertest {
namespace {

using engine::Sprite;
using engine::TextureCache;

class FirstDraw : public GlTest {
protected:
    // Counts the last frame alone, not a running total, which is why a later frame that reuses the
    // texture gives 0.
    std::uint32_t uploads() { return renderer().lastFrameStats().uploads; }
    testsupport::TempAssets assets;
};

TEST_F(FirstDraw, APictureIsDecodedAndUploadedAtItsFirstDrawOnlyAndKeepsNoCpuCopy) {
    assets.writeTwoColourImage("gfx/pic.png", 40, 20, 0xff0000ffu, 0x00ff00ffu);
    auto scene = runScene();
    Sprite* s = scene->addChild(Sprite::create("gfx/pic.png"));
    s->setPosition(100, 100);
    s->setVisible(false);
    frame();
    EXPECT_EQ(uploads(), 0u);
    EXPECT_EQ(s->texture()->readCount(), 0) << "hidden: not even decoded";

    s->setVisible(true);
    frame();
    EXPECT_EQ(uploads(), 1u);
    EXPECT_FALSE(s->texture()->hasPixels()) << "the GPU copy is enough";
    // The picture is 40 wide and centred at x 100, so it spans 80 to 120: 85 is in its red left
    // half, 115 in its green right half.
    EXPECT_TRUE(near(at(85, 100), kRed));
    EXPECT_TRUE(near(at(115, 100), kGreen));
    frame();
    EXPECT_EQ(uploads(), 0u);
    EXPECT_EQ(s->texture()->readCount(), 1);
}

struct OffScreen {
    const char* what;
    float x, y;
};

TEST_F(FirstDraw, ASpriteWhollyOffScreenUploadsNothingUntilItComesIn) {
    assets.writeTwoColourImage("gfx/pic.png", 40, 20, 0xff0000ffu, 0x00ff00ffu);
    // Positions are centres of a 40 x 20 sprite, and the first three miss the frame by one unit:
    // -21 + 20 = -1, 1157 - 20 = 1137 and -11 + 10 = -1. The last has its lower edge at 1160, far
    // above 640.
    for (const OffScreen& c : {OffScreen{"left", -21, 100}, OffScreen{"right", 1157, 100},
                               OffScreen{"below", 300, -11}, OffScreen{"parked 850 up", 300, 850 + 320}}) {
        SCOPED_TRACE(c.what);
        // Each round needs a texture that has not been read or uploaded yet; one kept from the
        // round before would spoil both counts.
        TextureCache::shared().removeAll();
        auto scene = runScene();
        Sprite* s = scene->addChild(Sprite::create("gfx/pic.png"));
        s->setPosition(c.x, c.y);
        frame();
        EXPECT_EQ(uploads(), 0u);
        EXPECT_EQ(s->texture()->readCount(), 0);
        s->setPosition(568, 320);  // slid in
        frame();
        EXPECT_EQ(uploads(), 1u);
        EXPECT_TRUE(near(at(558, 320), kRed));
    }
}

TEST_F(FirstDraw, APictureOfOneColourIsDrawnInItsColourWithNothingUploaded) {
    // Half-transparent dark blue over a white square: blending must come out as for a texture.
    assets.writeImage("gfx/veil.png", 1136, 960, 0x00004080u);
    auto scene = runScene();
    Sprite* under = scene->addChild(Sprite::createWithTexture(solidTexture(100, 100, kWhite)));
    under->setPosition(200, 200);
    Sprite* veil = scene->addChild(Sprite::create("gfx/veil.png"));
    veil->setPosition(568, 320);
    veil->setOpacity(255);
    frame();
    EXPECT_EQ(uploads(), 1u) << "the white square only";
    EXPECT_FALSE(veil->texture()->gpu);
    EXPECT_FALSE(veil->texture()->hasPixels());
    // Alpha 128 leaves 127 of the white in each channel, and the picture's blue of 64 adds 64 *
    // 128 / 255 = 32, which gives 159. Over black only the 32 remains.
    EXPECT_TRUE(near(at(200, 200), {127, 127, 159, 255}, 4)) << "blue at alpha 0.5 over white";
    EXPECT_TRUE(near(at(600, 500), {0, 0, 32, 255}, 4)) << "over the black frame";

    // Blue is the picture's only channel above zero, so tints that keep blue at 255 change nothing
    // and the last one, without blue, gives black.
    veil->setColor({255, 0, 255});  // the sprite's tint multiplies the picture's colour
    frame();
    EXPECT_TRUE(near(at(600, 500), {0, 0, 32, 255}, 4));
    veil->setColor({0, 255, 255});
    frame();
    EXPECT_TRUE(near(at(600, 500), {0, 0, 32, 255}, 4));
    veil->setColor({255, 255, 0});
    frame();
    EXPECT_TRUE(near(at(600, 500), kBlack, 4));
    // Drawing again with new tints must not decode the file again.
    EXPECT_EQ(veil->texture()->readCount(), 1);
}

// A one-colour picture as a clipping stencil: its alpha decides as a texture's would.
TEST_F(FirstDraw, AOneColourStencilClipsByItsAlpha) {
    assets.writeImage("gfx/mask.png", 200, 200, 0xffffff99u);  // alpha 0.6
    // The picture's alpha of 0.6 lies between the two thresholds: it passes 0.5 and fails 0.7,
    // where even the middle of the stencil hides the content.
    for (const auto& [threshold, shows] : {std::pair{0.5f, true}, std::pair{0.7f, false}}) {
        SCOPED_TRACE(threshold);
        auto scene = runScene();
        auto clip = engine::ClippingNode::create(Sprite::create("gfx/mask.png"));
        clip->stencil()->setPosition(300, 300);
        clip->setAlphaThreshold(threshold);
        Sprite* content = clip->addChild(Sprite::createWithTexture(solidTexture(400, 400, kGreen)));
        content->setPosition(300, 300);
        // The move gives the node to the scene and empties clip, so everything set through clip
        // has to come before it.
        scene->addChild(std::move(clip));
        frame();
        EXPECT_EQ(near(at(300, 300), kGreen), shows);
        // The content reaches from 100 to 500 but the stencil only from 200 to 400, so black at
        // 450 is the work of the clip.
        EXPECT_TRUE(near(at(450, 300), kBlack)) << "outside the stencil";
    }
}

}  // namespace
}  // namespace rendertest
