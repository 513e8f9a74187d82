#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/SdlHost.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/render/gles2/Gles2Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace engine {
inline std::ostream& operator<<(std::ostream& os, const Color4B& c) {
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace engine

namespace rendertest {

using engine::Color4B;

inline constexpr Color4B kBlack{0, 0, 0, 255};
inline constexpr Color4B kRed{255, 0, 0, 255};
inline constexpr Color4B kGreen{0, 255, 0, 255};
inline constexpr Color4B kBlue{0, 0, 255, 255};
inline constexpr Color4B kWhite{255, 255, 255, 255};

inline engine::TexturePtr solidTexture(int w, int h, Color4B c) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
    }
    return std::make_shared<engine::Texture>(w, h, std::move(px), "solid");
}

// Within `tolerance` per channel (linear filtering and 8-bit blending round).
inline ::testing::AssertionResult near(Color4B got, Color4B want, int tolerance = 3) {
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(got.r, want.r) <= tolerance && d(got.g, want.g) <= tolerance && d(got.b, want.b) <= tolerance &&
        d(got.a, want.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream os;
    os << "got " << got << ", want " << want;
    return ::testing::AssertionFailure() << os.str();
}

// A headless host with a real GLES2 context; one design unit is one pixel at 1136 x 640.
// No context is a failure, never a skip: these tests exist to prove drawing works.
class GlTest : public ::testing::Test {
protected:
    explicit GlTest(int width = 1136, int height = 640) : director_(width, height) {
        engine::HostOptions o;
        o.width = width;
        o.height = height;
        o.headless = true;
        host_ = std::make_unique<engine::SdlHost>(o);
    }
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(host_->start(director_, &error)) << "no offscreen GLES2 context: " << error;
    }

    engine::Gles2Renderer& renderer() { return *host_->renderer(); }

    // Draws a hand-built list over a black frame and reads it back.
    void draw(const engine::DrawList& list) {
        renderer().drawFrame(list, kBlack);
        read();
    }
    // Steps the director one frame (it draws) and reads it back.
    void frame() {
        host_->stepFrame();
        read();
    }
    void read() {
        pixels_.clear();
        ASSERT_TRUE(renderer().readPixels(pixels_, width_, height_));
    }
    // Colour of the pixel (x, y) counted from the bottom-left: design units when 1136 wide.
    Color4B at(float x, float y) const {
        const int px = static_cast<int>(x), py = height_ - 1 - static_cast<int>(y);
        if (px < 0 || py < 0 || px >= width_ || py >= height_) return {0, 0, 0, 0};
        const std::size_t i = (static_cast<std::size_t>(py) * width_ + px) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
    }

    std::shared_ptr<engine::Scene> runScene() {
        auto scene = engine::Scene::create();
        director_.runWithScene(scene);
        return scene;
    }

    engine::Director director_;
    std::unique_ptr<engine::SdlHost> host_;
    std::vector<std::uint8_t> pixels_;
    int width_ = 0, height_ = 0;
};

// Quad helpers for hand-built lists, in design units.
inline void addRect(engine::DrawList& list, float x0, float y0, float x1, float y1, Color4B c,
                    const engine::Texture* texture = nullptr,
                    engine::BlendMode blend = engine::BlendMode::Normal) {
    const engine::Vertex q[4] = {{x0, y0, 0, 1, c}, {x1, y0, 1, 1, c}, {x1, y1, 1, 0, c}, {x0, y1, 0, 0, c}};
    list.addQuad(texture, blend, q);
}

}  // namespace rendertest
