#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::stb {

// A whole sound as 16-bit samples, channels interleaved.
struct Pcm {
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

// An Ogg Vorbis file decoded without SDL (the browser build's decoder). False when the file is
// missing or not Vorbis; `out` is then empty.
bool decodeOgg(const std::string& path, Pcm& out);

}  // namespace engine::stb
