/*
 * Writes a node tree as indented JSON, one object per node with its children nested inside.
 * writeSceneDump passes the root to dumpNode, which calls itself for each child.
 */
#include "runner/start/SceneDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/base/Files.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace runner {
namespace {

std::string kindOf(const engine::Node& node) {
    const char* raw = typeid(node).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. If it fails, the
    // raw type name is used.
    std::unique_ptr<char, void (*)(void*)> nice(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                std::free);
    std::string name = status == 0 && nice ? nice.get() : raw;
    if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
    return name;
}

nlohmann::ordered_json pair(float a, float b) { return nlohmann::ordered_json::array({a, b}); }

}  // namespace

// ordered_json keeps keys in the order they are set here, so moving a line changes the output.
nlohmann::ordered_json dumpNode(const engine::Node& node) {
    nlohmann::ordered_json j;
    j["kind"] = kindOf(node);
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    j["image"] = sprite && sprite->texture() ? sprite->texture()->source() : "";
    j["position"] = pair(node.positionX(), node.positionY());
    j["anchor"] = pair(node.anchorPoint().x, node.anchorPoint().y);
    j["size"] = pair(node.contentSize().width, node.contentSize().height);
    j["scale"] = pair(node.scaleX(), node.scaleY());
    j["rotation"] = node.rotation();
    j["visible"] = node.isVisible();
    j["opacity"] = node.opacity();
    j["tag"] = node.tag();
    j["z"] = node.localZOrder();
    // Starting from an array makes a node without children print [] instead of null.
    auto children = nlohmann::ordered_json::array();
    for (const auto& c : node.children())
        children.push_back(dumpNode(*c));
    j["children"] = std::move(children);
    return j;
}

bool writeSceneDump(const engine::Node& root, const std::string& file) {
    // Indents by one space. The replace handler puts U+FFFD for invalid UTF-8, where the default
    // would throw.
    return engine::Files::writeWhole(
        file, dumpNode(root).dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
}

}  // namespace runner
