// Text atlases: parse, then look regions up the way a skeleton's attachments do.
#include "engine/skeleton/Atlas.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Atlas atlas;
    std::string error;
    if (!atlas.parse(text, error)) {
        if (!atlas.empty() || !atlas.pages().empty() || error.empty()) std::abort();
        return 0;
    }
    for (const auto& r : atlas.regions()) {
        // Every region belongs to a page that exists; drawing indexes pages by it.
        if (r.page < 0 || static_cast<std::size_t>(r.page) >= atlas.pages().size()) std::abort();
        if (atlas.findRegion(r.name) == nullptr) std::abort();
    }
    (void)atlas.findRegion("");
    return 0;
}
