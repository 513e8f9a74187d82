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

    // The file a relative path names: the chosen language's own copy, `lang/<tag>/<path>`, when
    // there is one, else the path itself, under the root. Absolute paths are returned unchanged;
    // a path under lang/ already names a language's file and is taken as it is.
    static std::string resolve(std::string_view path);
    // The same, saying whether the file came from the language's folder.
    struct Location {
        std::string file;
        bool fromLanguage = false;
    };
    static Location locate(std::string_view path);
    // Root joined with the path, never a language's copy (the files an index names beside it).
    static std::string resolvePlain(std::string_view path);
    // `lang/<tag>/<path>`, or empty for the default language and for paths already under lang/.
    static std::string languagePath(std::string_view path);

    // The language whose files come first: a tag that isLanguageTag() passes, else the default
    // (empty, or kDefaultLanguage, both use the plain paths only). False, changing nothing,
    // for a malformed tag.
    static bool setLanguage(std::string_view tag);
    // Empty for the default.
    static const std::string& language();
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
