#include "engine/base/Files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef ENGINE_DEFAULT_ASSET_DIR
#define ENGINE_DEFAULT_ASSET_DIR "assets"
#endif

namespace engine {
namespace {

std::string& rootStorage() {
    static std::string root = [] {
        if (const char* env = std::getenv("EMBERFEAST_ASSETS"); env && *env) return std::string(env);
        return std::string(ENGINE_DEFAULT_ASSET_DIR);
    }();
    return root;
}

Files::LookupObserver& lookupObserver() {
    static Files::LookupObserver observer;
    return observer;
}

}  // namespace

void Files::setLookupObserver(LookupObserver observer) { lookupObserver() = std::move(observer); }

const std::string& Files::root() { return rootStorage(); }

void Files::setRoot(std::string folder) { rootStorage() = std::move(folder); }

std::string Files::resolve(std::string_view path) {
    if (!path.empty() && path.front() == '/') return std::string(path);
    if (const auto& observer = lookupObserver()) observer(path);
    std::string out = root();
    if (!out.empty() && out.back() != '/') out += '/';
    out += path;
    return out;
}

bool Files::exists(std::string_view path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(resolve(path), ec);
}

bool Files::readText(std::string_view path, std::string& out) {
    std::ifstream in(resolve(path), std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace engine
