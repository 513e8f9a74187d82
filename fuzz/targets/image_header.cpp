// Image headers: the size a PNG or JPEG declares, read before (or instead of) decoding it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/platform/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int width = -1, height = -1;
    if (engine::readImageSize(data, size, width, height)) {
        // A size that textures, sprites and upload buffers can be made from.
        if (width < 1 || height < 1 || width > engine::kMaxImageSide || height > engine::kMaxImageSide)
            std::abort();
    } else if (width != -1 || height != -1) {
        std::abort();  // a refused header leaves the size alone
    }
    return 0;
}
