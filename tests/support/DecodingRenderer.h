#pragma once

#include <set>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace testsupport {

// Stands in for a GPU renderer without GL: it treats the images of every frame as an
// uploading renderer does (read what is missing, keep a one-colour image as its colour,
// "upload" the rest once and drop the CPU copy), and remembers what it uploaded.
class DecodingRenderer final : public engine::Renderer {
public:
    void setViewport(int, int, engine::Vec2, engine::Size) override {}
    void drawFrame(const engine::DrawList& list, engine::Color4B) override {
        stats_ = {};
        for (const engine::DrawCommand& c : list.commands()) {
            if (c.kind != engine::DrawCommand::Kind::Triangles) continue;
            ++stats_.drawCalls;
            if (!c.texture) continue;
            const engine::Texture& t = *c.texture;
            drawn.insert(t.source());
            if (uploaded.count(&t)) continue;
            if (!t.restorePixels()) continue;
            if (t.solidColor()) {
                t.releaseUploadedPixels();
                continue;
            }
            uploaded.insert(&t);
            uploadedPaths.insert(t.source());
            t.releaseUploadedPixels();
            ++stats_.uploads;
        }
    }
    engine::FrameStats lastFrameStats() const override { return stats_; }
    const char* name() const override { return "decoding"; }

    std::set<const engine::Texture*> uploaded;
    std::set<std::string> uploadedPaths;
    std::set<std::string> drawn;  // sources of every texture drawn, uploaded or not

private:
    engine::FrameStats stats_;
};

}  // namespace testsupport
