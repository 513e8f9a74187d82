#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Node;
}

namespace runner {

// A node and everything below it as JSON: kind, image, position, anchor, size, scale,
// rotation, visible, opacity, tag, z, children (in drawing order).
nlohmann::ordered_json dumpNode(const engine::Node& node);
bool writeSceneDump(const engine::Node& root, const std::string& file);

}  // namespace runner
