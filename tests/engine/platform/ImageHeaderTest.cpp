/*
 * Checks that the size of a PNG or JPEG can be read from its first bytes, without decoding the
 * picture. Small builders put together headers byte by byte, sound ones and broken ones, and a
 * table pairs each with the expected size or with a refusal. A second test walks the game's own
 * picture folders and compares the header's size with that of the fully decoded image.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/platform/ImageFile.h"
#include "engine/platform/ImageHeader.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Builds the signature and the first chunk, 29 bytes in all, with no checksum or image data after
// them. The chunk name and length can be changed to make broken headers.
Bytes png(std::uint32_t w, std::uint32_t h, const char* chunk = "IHDR", std::uint32_t length = 13) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto be32 = [&b](std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            b.push_back(static_cast<std::uint8_t>(v >> s));
    };
    be32(length);
    b.insert(b.end(), chunk, chunk + 4);
    be32(w);
    be32(h);
    b.insert(b.end(), {8, 6, 0, 0, 0});
    return b;
}

// A JPEG's start: SOI, then the given segments (marker and body; the length is added).
Bytes jpeg(const std::vector<std::pair<std::uint8_t, Bytes>>& segments) {
    Bytes b = {0xff, 0xd8};
    for (const auto& [marker, body] : segments) {
        b.push_back(0xff);
        b.push_back(marker);
        // A JPEG segment's length counts its own two bytes but not the marker. This is why a
        // length of 1 in the table below must be refused.
        const std::size_t length = body.size() + 2;
        b.push_back(static_cast<std::uint8_t>(length >> 8));
        b.push_back(static_cast<std::uint8_t>(length));
        b.insert(b.end(), body.begin(), body.end());
    }
    return b;
}
Bytes frame(int w, int h) {
    // The height comes before the width, each with the high byte first. A width of 1136 is stored
    // as 4, 112, since 4 * 256 + 112 = 1136.
    return {8,
            static_cast<std::uint8_t>(h >> 8),
            static_cast<std::uint8_t>(h),
            static_cast<std::uint8_t>(w >> 8),
            static_cast<std::uint8_t>(w),
            3};
}

struct Case {
    const char* what;
    Bytes bytes;
    int width, height;  // 0: no size
};

TEST(ImageHeader, ReadsTheSizeOfPngAndJpegAndRefusesAnythingDoubtful) {
    const Bytes app0 = {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    Bytes fill = jpeg({{0xe0, app0}});
    fill.insert(fill.end(), {0xff, 0xff});  // fill bytes before the next marker
    const Bytes sof = jpeg({{0xc0, frame(1136, 960)}});
    // Skips the two start bytes and the frame's own ff. The two ff bytes added above are then one
    // fill byte and the ff that introduces the marker c0.
    fill.insert(fill.end(), sof.begin() + 3, sof.end());
    Bytes truncatedPng = png(10, 10);
    // Twenty bytes end right after the width, so the height is missing.
    truncatedPng.resize(20);

    // The marker c4 sits among the frame markers c0 to cf but holds Huffman tables, so its 9 x 9
    // must be passed over for the real frame of 5 x 6. Marker da starts the scan, and a frame that
    // comes after it is too late.
    const std::vector<Case> cases = {
        {"png", png(1136, 960), 1136, 960},
        {"png of one pixel", png(1, 1), 1, 1},
        {"baseline jpeg after an app segment", jpeg({{0xe0, app0}, {0xc0, frame(640, 480)}}), 640, 480},
        {"progressive jpeg", jpeg({{0xc2, frame(33, 17)}}), 33, 17},
        {"huffman tables are not a frame", jpeg({{0xc4, frame(9, 9)}, {0xc1, frame(5, 6)}}), 5, 6},
        {"fill bytes between segments", fill, 1136, 960},
        {"png of width zero", png(0, 10), 0, 0},
        {"png larger than any texture", png(16385, 4), 0, 0},
        {"png whose first chunk is not IHDR", png(10, 10, "IDAT"), 0, 0},
        {"png header with a wrong length", png(10, 10, "IHDR", 12), 0, 0},
        {"truncated png", truncatedPng, 0, 0},
        {"jpeg with scan data before a frame", jpeg({{0xda, {1, 2, 3}}, {0xc0, frame(8, 8)}}), 0, 0},
        {"jpeg of height zero (size given later)", jpeg({{0xc0, frame(8, 0)}}), 0, 0},
        {"jpeg with a segment length under two", Bytes{0xff, 0xd8, 0xff, 0xe0, 0, 1}, 0, 0},
        {"jpeg cut inside its frame", Bytes{0xff, 0xd8, 0xff, 0xc0, 0, 17, 8, 1}, 0, 0},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, 0, 0},
        {"nothing", Bytes{}, 0, 0},
    };
    for (const Case& c : cases) {
        int w = -1, h = -1;
        const bool ok = engine::readImageSize(c.bytes.data(), c.bytes.size(), w, h);
        // Refused cases have width 0 in the table, so the width also says whether the call should
        // succeed.
        EXPECT_EQ(ok, c.width > 0) << c.what;
        if (ok && c.width > 0) {
            EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.width, c.height)) << c.what;
        }
    }
    int w = 0, h = 0;
    EXPECT_FALSE(engine::readImageSize("/no/such/picture.png", w, h));
}

// Every picture the game reads: the header's size is the decoded size.
TEST(ImageHeader, EveryGeneratedPictureDeclaresTheSizeItDecodesTo) {
    int checked = 0;
    for (const char* folder : {"gfx", "spine"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(engine::Files::root()) / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".png" && ext != ".jpg") continue;
            const std::string path = entry.path().string();
            int w = 0, h = 0;
            ASSERT_TRUE(engine::readImageSize(path, w, h)) << path;
            engine::ImageData image;
            ASSERT_TRUE(engine::decodeImageFile(path, image)) << path;
            EXPECT_EQ(std::make_pair(w, h), std::make_pair(image.width, image.height)) << path;
            ++checked;
        }
    }
    // Without this the test would pass on folders that hold no pictures, having compared nothing.
    EXPECT_GT(checked, 0) << "no pictures under " << engine::Files::root();
}

}  // namespace
