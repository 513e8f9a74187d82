#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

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

    // The whole of a file, its path taken as given: false, with errno telling why, when it cannot
    // be opened, is a folder, holds more than `limit` bytes, or a read fails. C stdio, not
    // iostreams: those would add their locale machinery to the page's code.
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();
    static bool readWhole(const std::string& file, std::string& out, std::size_t limit = kNoLimit);
    static bool readWhole(const std::string& file, std::vector<std::uint8_t>& out,
                          std::size_t limit = kNoLimit);
    // Creates or replaces a file with `bytes`; false when it cannot be opened or a write fails.
    static bool writeWhole(const std::string& file, std::string_view bytes);

    // Told every asset path the engine looks up (relative ones), before it is opened: checks
    // and tools see which screen reads what. nullptr stops it.
    using LookupObserver = std::function<void(std::string_view path)>;
    static void setLookupObserver(LookupObserver observer);
};

}  // namespace engine
