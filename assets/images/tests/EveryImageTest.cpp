// Every image the build made (each language's too), against a fresh drawing of its entry: a 16-bit image must
// look the same as drawn, and a 32-bit one must be exactly as drawn, wherever it is stored
// (a file of its own or a region of an atlas page).
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "Generator.h"
#include "Languages.h"
#include "Manifest.h"
#include "Pixels.h"
#include "ReadAll.h"
#include "Render.h"

#ifndef IMAGES_ASSET_DIR
#error "IMAGES_ASSET_DIR names the built asset folder"
#endif

namespace images {
namespace {

namespace fs = std::filesystem;

// Where an image is stored and in which format. The defaults describe an image without an index
// line: 32 bits, in a file of its own, starting at 0, 0.
struct Stored {
    std::string format = "rgba8888";
    std::string page;
    int x = 0, y = 0;
};

TEST(EveryImage, LooksAsDrawnInTheFormatItWasGiven) {
    std::vector<Entry> entries;
    ParseError perr;
    ASSERT_TRUE(loadManifests({IMAGES_MANIFEST_DIR}, entries, perr)) << perr.message;
    // Each language's pictures with words, in their own folders, are held to the same bound.
    Languages languages;
    std::vector<Entry> translated;
    std::string langError;
    ASSERT_TRUE(loadLanguages(IMAGES_MANIFEST_DIR "/../lang", languages, langError) &&
                languageEntries(entries, languages, translated, langError))
        << langError;
    entries.insert(entries.end(), translated.begin(), translated.end());
    const fs::path root(IMAGES_ASSET_DIR);

    std::map<std::string, Stored> stored;  // by path
    for (const auto& e : entries) {
        const std::string folder = e.path.substr(0, e.path.rfind('/') + 1);
        std::istringstream in(readAll(root / folder / kTextureIndexName));
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream f(line);
            std::string name;
            Stored s;
            if (!(f >> name >> s.format) || name[0] == '#') continue;
            f >> s.page >> s.x >> s.y;
            stored[folder + name] = s;
        }
    }

    std::mutex lock;
    std::map<std::string, Image> pages;
    std::vector<std::string> failures;
    std::map<std::string, int> counts;
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < entries.size(); i = next++) {
            const Entry& e = entries[i];
            if (e.isJpeg()) {
                // A JPEG keeps its file; a 16-bit one is dithered by the game as it goes up, which
                // must keep the picture as drawn within the bound.
                std::string problem;
                const Stored s = stored.count(e.path) ? stored.at(e.path) : Stored{};
                if (!s.page.empty()) problem = "a JPEG is never packed onto a page";
                if (s.format != "rgba8888" && s.format != "rgb565") problem = "a JPEG is opaque: " + s.format;
                Image drawn;
                if (problem.empty() && s.format == "rgb565" && drawEntry(e, drawn, problem)) {
                    std::vector<std::uint16_t> packed;
                    engine::packPixels(PixelFormat::Rgb565, drawn.rgba.data(), drawn.rgba.size() / 4, packed,
                                       drawn.width);
                    Image shown = drawn;
                    for (std::size_t k = 0; k < packed.size(); ++k)
                        engine::unpackPixel(PixelFormat::Rgb565, packed[k], shown.rgba.data() + k * 4);
                    const Difference d = difference(drawn, shown);
                    for (int c = 0; c < 3; ++c)
                        if (d.mean[c] > 1.0 || d.max[c] > 24) problem = "dithered to 565, it looks different";
                }
                std::lock_guard<std::mutex> g(lock);
                ++counts[s.format];
                if (!problem.empty()) failures.push_back(e.path + " (" + s.format + "): " + problem);
                continue;
            }
            const Stored s = stored.count(e.path) ? stored.at(e.path) : Stored{};
            std::string error;
            Image drawn, file;
            if (!drawEntry(e, drawn, error)) {
                std::lock_guard<std::mutex> g(lock);
                failures.push_back(error);
                continue;
            }
            const std::string folder = e.path.substr(0, e.path.rfind('/') + 1);
            const std::string source = s.page.empty() ? e.path : folder + s.page;
            if (!decodePng(readAll(root / source), file, error)) {
                std::lock_guard<std::mutex> g(lock);
                failures.push_back(source + ": " + error);
                continue;
            }
            Image shown;
            shown.width = e.width;
            shown.height = e.height;
            for (int y = 0; y < e.height; ++y)
                for (int x = 0; x < e.width; ++x) {
                    const bool inside = s.x + x < file.width && s.y + y < file.height;
                    const std::uint8_t none[4] = {0, 0, 0, 0};
                    const std::uint8_t* p = inside ? file.at(s.x + x, s.y + y) : none;
                    shown.rgba.insert(shown.rgba.end(), p, p + 4);
                }
            PixelFormat format;
            std::string problem;
            if (!formatFromName(s.format, format)) {
                problem = "unknown format " + s.format;
            } else if (format == PixelFormat::Rgba8888) {
                if (shown.rgba != drawn.rgba) problem = "32-bit but not as drawn";
            } else {
                // The bound: per channel a mean difference of at most 1/255 and no pixel off
                // by more than 24/255, after the ordered dither.
                const Difference d = difference(drawn, shown);
                for (int c = 0; c < 4; ++c) {
                    if (d.mean[c] > 1.0 || d.max[c] > 24) {
                        std::ostringstream os;
                        os << "channel " << c << " mean " << d.mean[c] << " max " << d.max[c];
                        problem = os.str();
                    }
                }
                if (!onLevels(shown, format)) problem = "pixels off the format's levels";
                if (format == PixelFormat::Rgb565 && !drawn.opaque()) problem = "565 for an image with alpha";
            }
            std::lock_guard<std::mutex> g(lock);
            ++counts[s.format];
            if (!problem.empty()) failures.push_back(e.path + " (" + s.format + "): " + problem);
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::max(2u, std::min(6u, std::thread::hardware_concurrency())); ++t)
        threads.emplace_back(work);
    for (auto& t : threads)
        t.join();
    for (const auto& f : failures)
        ADD_FAILURE() << f;
    int reduced = 0;
    for (const auto& [format, n] : counts) {
        std::printf("%s: %d images\n", format.c_str(), n);
        if (format != "rgba8888") reduced += n;
    }
    EXPECT_GT(reduced, 0) << "the build gives no image a 16-bit format";
}

}  // namespace
}  // namespace images
