#include "engine/render/null/NullRenderer.h"

namespace engine {

void NullRenderer::drawFrame(const DrawList& list, Color4B) {
    stats_ = {};
    for (const TargetPass& p : list.targetPasses()) {
        if (!p.target || !(p.clear || p.target->holdsDrawn(p.fromStamp))) continue;
        p.target->drawn = {holder_, p.toStamp};
    }
    for (const DrawCommand& c : list.commands()) {
        if (c.kind != DrawCommand::Kind::Triangles) continue;
        ++stats_.drawCalls;
        stats_.triangles += c.count / 3;
    }
}

}  // namespace engine
