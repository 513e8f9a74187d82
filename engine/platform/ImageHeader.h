#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// The pixel size a PNG or JPEG declares, read from its first bytes without decoding, so an
// image can be laid out long before (or without ever) holding its pixels. False for other
// formats, a damaged header, a size of zero or one over `kMaxImageSide`.
bool readImageSize(const std::string& path, int& width, int& height);
bool readImageSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height);

inline constexpr int kMaxImageSide = 16384;

}  // namespace engine
