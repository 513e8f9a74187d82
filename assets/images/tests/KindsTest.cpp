#include <cairo.h>
#include <gtest/gtest.h>

#include "Draw.h"
#include "Manifest.h"
#include "Render.h"

namespace images {
namespace {

std::vector<std::string> kindNames() {
    std::vector<std::string> names;
    for (const auto& [name, kind] : kinds())
        names.push_back(name);
    return names;
}

// Returns -1 when the bytes do not decode and 0 for a blank image, so callers can tell a broken
// file from an empty drawing.
int visiblePixels(const std::string& png) {
    struct Reader {
        const std::string* s;
        size_t at;
    } reader{&png, 0};
    auto read = [](void* c, unsigned char* data, unsigned int len) {
        auto* r = static_cast<Reader*>(c);
        if (r->at + len > r->s->size()) return CAIRO_STATUS_READ_ERROR;
        std::copy(r->s->begin() + r->at, r->s->begin() + r->at + len, data);
        r->at += len;
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_t* img = cairo_image_surface_create_from_png_stream(read, &reader);
    int visible = -1;
    if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
        visible = 0;
        const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        const int stride = cairo_image_surface_get_stride(img);
        const unsigned char* data = cairo_image_surface_get_data(img);
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
            // Alpha sits in the top byte; 16 of 255 or less counts as invisible, so faint edges do
            // not add up.
            for (int x = 0; x < w; ++x)
                visible += (row[x] >> 24) > 16;
        }
    }
    cairo_surface_destroy(img);
    return visible;
}

class EveryKind : public ::testing::TestWithParam<std::string> {};

// Each kind must draw something with its defaults alone, and must survive sizes far from
// the ones it was designed at: where its words would be too small to read there, it fails
// saying so.
TEST_P(EveryKind, DrawsWithDefaultsAtAnySize) {
    const std::string extra = GetParam() == "text" ? " \"Hi\"" : "";
    for (const char* size : {"120x90", "90x160", "3x3", "1x40"}) {
        std::vector<Entry> entries;
        ParseError perr;
        ASSERT_TRUE(parseManifest(std::string("gfx/K.png ") + size + " " + GetParam() + extra + "\n", "m.txt",
                                  entries, perr))
            << perr.message;
        std::string bytes, error;
        const bool tiny = std::string(size) == "3x3" || std::string(size) == "1x40";
        if (!renderEntry(entries[0], bytes, error)) {
            EXPECT_TRUE(tiny && error.find("below the readable") != std::string::npos)
                << size << ": " << error;
            continue;
        }
        const int visible = visiblePixels(bytes);
        ASSERT_GE(visible, 0) << size << ": output is not a readable PNG";
        if (std::string(size) == "120x90") {
            EXPECT_GT(visible, 120 * 90 / 50) << "draws (almost) nothing";
        }
    }
}

// The kind's name becomes the test name, and gtest accepts just letters, digits and underscores
// there, so a kind named otherwise would break the suite.
INSTANTIATE_TEST_SUITE_P(Vocabulary, EveryKind, ::testing::ValuesIn(kindNames()),
                         [](const auto& info) { return info.param; });

class ExtremeValue : public ::testing::TestWithParam<const char*> {};

// Values far outside what a manifest should hold must neither hang nor crash the build:
// either the image is drawn or the run stops with a message naming it.
TEST_P(ExtremeValue, DrawsOrFailsCleanly) {
    std::vector<Entry> entries;
    ParseError perr;
    // The values are odd but well-formed, so parsing must succeed and leave the decision to
    // renderEntry().
    ASSERT_TRUE(parseManifest(std::string("gfx/X.png 64x64 ") + GetParam() + "\n", "m.txt", entries, perr));
    std::string bytes, error;
    if (!renderEntry(entries[0], bytes, error)) {
        EXPECT_NE(error.find("gfx/X.png"), std::string::npos) << error;
    } else {
        // A blank image is acceptable here; an unreadable one gives -1 and fails.
        EXPECT_GE(visiblePixels(bytes), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtremeValue,
                         ::testing::Values("coals size=0", "coals size=-10", "grill_top bars=0",
                                           "grill_top bars=-4", "bar stripes=-3", "bar stripes=100000",
                                           "rays count=100000", "food food=shrimp count=100000",
                                           "dish food=garden count=-2", "ring thickness=-1",
                                           "bowl_front ry=0", "bowl_back ry=-5 rim=0", "shape width=-5",
                                           "text \"x\" size=0", "text \"x\" size=-20",
                                           "fill box=10,10,-50,-50", "pour thickness=-1",
                                           "timer dial=0,0,0"));

}  // namespace
}  // namespace images
