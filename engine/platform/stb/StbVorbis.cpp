#include "engine/platform/stb/StbVorbis.h"

#include <cstdlib>

// The decoder's implementation is the header itself; it leaves short macro names behind, so
// it lives alone in this file.
#include <stb/stb_vorbis.h>

namespace engine::stb {

bool decodeOgg(const std::string& path, Pcm& out) {
    out = {};
    int channels = 0, rate = 0;
    short* data = nullptr;
    const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &data);
    if (frames < 0 || !data || channels <= 0 || rate <= 0) {
        std::free(data);
        return false;
    }
    out.channels = channels;
    out.sampleRate = rate;
    out.samples.assign(data, data + static_cast<std::size_t>(frames) * channels);
    std::free(data);
    return true;
}

}  // namespace engine::stb
