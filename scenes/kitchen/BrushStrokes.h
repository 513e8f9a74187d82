#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/PaintLayer.h"

namespace scenes {

// The painted coat of a brushing step: the coat layers are children of a clipping node
// whose stencil is a layer of dabs, so a coat shows only where the brush has dabbed. The dabs
// are painted into the layer's texture once each, so a long pass costs no more a frame.
// When a pass is done the whole coat shows; a new pass starts from no dabs again.
class BrushStrokes {
public:
    // Makes the clipping node (at the origin) with an empty stroke layer as its stencil.
    // The caller adds `clip` to its scene and puts the coat layers into it.
    BrushStrokes();

    engine::ClippingNode* sauceClip() const { return clip_.get(); }
    engine::Node* strokeLayer() const { return strokes_.get(); }
    // The clipping node for adding to the scene (once).
    std::shared_ptr<engine::ClippingNode> clipNode() const { return clip_; }

    // One dab of `texture` at `at` (stencil space: the clip's, which sits at the origin).
    void dab(const engine::TexturePtr& texture, engine::Vec2 at, float scale);
    // Shows the coat layers whole: the pass is over.
    void showWhole();
    // No dabs, coat clipped again: a new pass.
    void reset();
    // The halves of reset, for a pass that starts counting while the last coat still shows:
    // the dabs go, and the coat shows only where dabbed again.
    void clearDabs();
    void clipAgain();
    std::size_t dabCount() const { return strokes_->childCount(); }

private:
    std::shared_ptr<engine::ClippingNode> clip_;
    std::shared_ptr<engine::PaintLayer> strokes_;
};

}  // namespace scenes
