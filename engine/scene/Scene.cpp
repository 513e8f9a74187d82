/*
 * Sizes each scene and layer once, in its constructor, to the visible size of the current
 * director; a later change of that size is not followed here.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {
namespace {

// Without a current director the size falls back to 1136 x 640.
Size currentVisibleSize() {
    if (Director* d = Director::current()) return d->visibleSize();
    return {1136, 640};
}

}  // namespace

std::shared_ptr<Scene> Scene::create() { return std::make_shared<Scene>(); }

Scene::Scene() { setContentSize(currentVisibleSize()); }

std::shared_ptr<Layer> Layer::create() { return std::make_shared<Layer>(); }

Layer::Layer() { setContentSize(currentVisibleSize()); }

}  // namespace engine
