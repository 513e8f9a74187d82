#include <gtest/gtest.h>

#include "tests/engine/render/GlFixture.h"

namespace rendertest {
namespace {

using engine::DrawList;
using engine::Texture;

using TextureUpload = GlTest;

void addImage(DrawList& list, const Texture& t, float x0, float y0, float x1, float y1) {
    addRect(list, x0, y0, x1, y1, kWhite, &t);
}

std::vector<std::uint8_t> solidPixels(int w, int h, Color4B c) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4)
        px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
    return px;
}

TEST_F(TextureUpload, NewPixelsShowInTheNextFrame) {
    auto t = solidTexture(4, 4, kRed);
    DrawList list;
    addImage(list, *t, 0, 0, 100, 100);
    draw(list);
    ASSERT_TRUE(near(at(50, 50), kRed));
    ASSERT_TRUE(t->gpu);

    t->replacePixels(solidPixels(4, 4, kGreen), 4, 4);
    draw(list);
    EXPECT_TRUE(near(at(50, 50), kGreen)) << "same size";

    t->replacePixels(solidPixels(16, 2, kBlue), 16, 2);
    draw(list);
    EXPECT_TRUE(near(at(50, 50), kBlue)) << "new size";
}

// A 16-bit image whose pixels are off the format's levels (a picture kept as drawn) is dithered as
// it goes up, so that a flat grey between two levels keeps its average; one on the levels goes up
// exactly.
TEST_F(TextureUpload, SixteenBitPixelsOffTheLevelsAreDitheredAndOnThemExact) {
    struct Case {
        const char* name;
        std::uint8_t grey;
        bool mixed;  // the picture shows both neighbouring levels
    };
    // Four bits: the levels nearest 25 are 17 and 34; 34 is one.
    for (const Case c : {Case{"between levels", 25, true}, Case{"on a level", 34, false}}) {
        SCOPED_TRACE(c.name);
        auto t =
            std::make_shared<Texture>(16, 16, solidPixels(16, 16, {c.grey, c.grey, c.grey, 255}), "grey");
        t->setFormat(engine::PixelFormat::Rgba4444);
        DrawList list;
        addImage(list, *t, 100, 100, 116, 116);  // one texel a pixel
        draw(list);
        int sum = 0, low = 0, high = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const int v = at(100.5f + static_cast<float>(x), 100.5f + static_cast<float>(y)).r;
                sum += v;
                low += v == 17;
                high += v == 34;
            }
        EXPECT_EQ(low + high, 256) << "every pixel on a level";
        if (c.mixed) {
            EXPECT_GT(low, 0);
            EXPECT_GT(high, 0);
            EXPECT_NEAR(sum / 256.0, 25.0, 1.0) << "the average kept";
        } else {
            EXPECT_EQ(high, 256);
        }
    }
}

TEST_F(TextureUpload, ImageWithoutPixelsDrawsNothing) {
    Texture empty(4, 4, {}, "empty");
    Texture truncated(4, 4, std::vector<std::uint8_t>(10, 255), "short");
    DrawList list;
    addImage(list, empty, 0, 0, 100, 100);
    addImage(list, truncated, 200, 0, 300, 100);
    addRect(list, 400, 0, 500, 100, kGreen);
    draw(list);
    EXPECT_TRUE(near(at(50, 50), kBlack));
    EXPECT_TRUE(near(at(250, 50), kBlack));
    EXPECT_TRUE(near(at(450, 50), kGreen));
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 1u);
}

TEST_F(TextureUpload, UploadedOnceAndKeptAfterThePixelsAreDropped) {
    auto t = solidTexture(4, 4, kRed);
    DrawList list;
    addImage(list, *t, 0, 0, 100, 100);
    draw(list);
    const void* gpu = t->gpu.get();
    t->dropPixels();
    draw(list);
    EXPECT_EQ(t->gpu.get(), gpu);
    EXPECT_TRUE(near(at(50, 50), kRed));
}

TEST_F(TextureUpload, ARereadableImageDropsItsPixelsOnceUploadedAndReadsThemAgainWhenAsked) {
    auto t = solidTexture(4, 4, kRed);
    int reads = 0;
    t->setPixelSource([&](std::vector<std::uint8_t>& rgba, int& w, int& h) {
        ++reads;
        rgba = solidPixels(4, 4, kRed);
        w = h = 4;
        return true;
    });
    DrawList list;
    addImage(list, *t, 0, 0, 100, 100);
    draw(list);
    EXPECT_TRUE(near(at(50, 50), kRed));
    EXPECT_TRUE(t->pixels().empty()) << "the GPU copy is enough";
    EXPECT_EQ(t->alphaAt(1, 1), kRed.a) << "an alpha test reads the file again";
    EXPECT_EQ(reads, 1);

    // A source that now holds another size is refused: the GPU copy stays as it was.
    t->dropPixels();
    t->setPixelSource([](std::vector<std::uint8_t>& rgba, int& w, int& h) {
        rgba = solidPixels(8, 8, kGreen);
        w = h = 8;
        return true;
    });
    EXPECT_FALSE(t->restorePixels());
    EXPECT_EQ(t->alphaAt(1, 1), 0);

    // Pixels put in by hand have no file behind them: they are kept.
    t->replacePixels(solidPixels(4, 4, kBlue), 4, 4);
    draw(list);
    EXPECT_FALSE(t->pixels().empty());
    EXPECT_TRUE(near(at(50, 50), kBlue));
}

// Textures live in caches that outlive a GL context; a later context must neither see the
// old copy as its own nor lose its textures when the old copy goes.
TEST(TextureAcrossContexts, OldCopiesAreReplacedAndNeverFreeANewContextsTexture) {
    auto first = solidTexture(4, 4, kRed);
    auto kept = solidTexture(4, 4, kBlue);
    // Dropped after the first context's upload, read again for the second.
    kept->setPixelSource([](std::vector<std::uint8_t>& rgba, int& w, int& h) {
        rgba = solidPixels(4, 4, kBlue);
        w = h = 4;
        return true;
    });
    {
        engine::Director director(64, 64);
        engine::HostOptions o;
        o.width = o.height = 64;
        o.headless = true;
        engine::SdlHost host(o);
        std::string error;
        ASSERT_TRUE(host.start(director, &error)) << error;
        DrawList list;
        addImage(list, *first, 0, 0, 1136, 1136);
        addImage(list, *kept, 0, 0, 1, 1);
        host.renderer()->drawFrame(list, kBlack);
    }
    engine::Director director(64, 64);
    engine::HostOptions o;
    o.width = o.height = 64;
    o.headless = true;
    engine::SdlHost host(o);
    std::string error;
    ASSERT_TRUE(host.start(director, &error)) << error;

    auto fresh = solidTexture(4, 4, kGreen);
    DrawList one;
    addImage(one, *fresh, 0, 0, 1136, 1136);
    host.renderer()->drawFrame(one, kBlack);
    first.reset();  // its copy belonged to the first context

    DrawList two;
    addImage(two, *fresh, 0, 0, 568, 1136);
    addImage(two, *kept, 568, 0, 1136, 1136);
    host.renderer()->drawFrame(two, kBlack);
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(host.renderer()->readPixels(px, w, h));
    auto at = [&](int x, int y) {
        const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(near(at(10, 32), kGreen));
    EXPECT_TRUE(near(at(50, 32), kBlue)) << "re-uploaded in the new context";
}

}  // namespace
}  // namespace rendertest

namespace rendertest {
namespace {

// A lost context took every GL object with it; the renderer that drew into it must not delete
// names that the restored context may hand out again, and the next renderer uploads again.
TEST_F(TextureUpload, AnAbandonedRendererDeletesNothingAndTheNextOneUploadsAgain) {
    auto t = solidTexture(4, 4, kRed);
    DrawList list;
    addImage(list, *t, 0, 0, 100, 100);
    std::string error;
    auto lost = engine::Gles2Renderer::create(&error);
    ASSERT_TRUE(lost) << error;
    lost->setViewport(1136, 640, {0, 0}, {1136, 640});
    lost->drawFrame(list, kBlack);
    GLint program = 0, texture = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    ASSERT_NE(program, 0);
    ASSERT_NE(texture, 0);

    lost->abandonContext();
    lost.reset();
    EXPECT_TRUE(glIsProgram(static_cast<GLuint>(program)));
    EXPECT_TRUE(glIsTexture(static_cast<GLuint>(texture)));

    draw(list);
    EXPECT_TRUE(near(at(50, 50), kRed)) << "uploaded again by the next renderer";
    GLint now = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &now);
    EXPECT_NE(now, texture);
    EXPECT_TRUE(glIsTexture(static_cast<GLuint>(texture))) << "the replaced copy deleted nothing";
}

}  // namespace
}  // namespace rendertest
