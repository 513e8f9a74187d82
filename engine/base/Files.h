#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Where the game's assets (gfx/, sfx/, spine/) live. Paths the game uses are relative to it.
class Files {
public:
    // The folder in use: set explicitly, else $EMBERFEAST_ASSETS, else the build tree's
    // generated folder, so hosts and tests need no flag.
    static const std::string& root();
    static void setRoot(std::string folder);

    // Root joined with a relative path; absolute paths are returned unchanged.
    static std::string resolve(std::string_view path);
    static bool exists(std::string_view path);
    static bool readText(std::string_view path, std::string& out);

    // Told every asset path the engine looks up (relative ones), before it is opened: checks
    // and tools see which screen reads what. nullptr stops it.
    using LookupObserver = std::function<void(std::string_view path)>;
    static void setLookupObserver(LookupObserver observer);
};

}  // namespace engine
