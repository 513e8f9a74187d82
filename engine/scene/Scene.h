#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director runs; fills the visible area, anchored at (0, 0).
class Scene : public Node {
public:
    static std::shared_ptr<Scene> create();
    Scene();
};

// A full-screen container; screens derive from it.
class Layer : public Node {
public:
    static std::shared_ptr<Layer> create();
    Layer();
};

}  // namespace engine
