#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Manifest.h"

namespace images {

struct GenerateOptions {
    std::string outDir;
    std::string stateFile;    // remembers what each written file was made from
    std::string fingerprint;  // identifies the drawing code; a new one redraws everything
    bool atlases = true;      // a folder's small images share pages
    bool formats = true;      // 16-bit where the picture stays the same
    bool pngFormats = true;   // false: PNGs stay 32-bit, JPEGs may still go up as 16-bit
    // PNGs keep the pixels as drawn, in the format chosen for them: the game dithers them as
    // they go up, as it does a JPEG.
    bool pngAsDrawn = false;
};

// Images up to this size on both sides go onto their folder's atlas pages, which are at most
// kAtlasPageMax a side, with kAtlasPad pixels of edge colour around each piece.
constexpr int kAtlasPieceMax = 256;
constexpr int kAtlasPageMax = 1024;
constexpr int kAtlasPad = 2;
// Each folder with pages or 16-bit images gets this index of them; pages are named
// "_atlas-<format>-<n>.png", a prefix no manifest path may use.
constexpr const char* kTextureIndexName = "textures.txt";
constexpr const char* kAtlasPagePrefix = "_atlas";

struct GenerateReport {
    int written = 0;
    int unchanged = 0;
    int removed = 0;
    std::vector<std::string> writtenPaths;  // images and atlas pages; indexes are not counted
};

uint64_t fnv1a(const std::string& bytes, uint64_t seed = 1469598103934665603ull);

// The program's own bytes, hashed: rebuilding the generator with other drawing code
// changes it, so every image is redrawn then.
std::string selfFingerprint();

// Writes every entry whose definition, fingerprint or output file changed since the state
// file was written (an atlas page when one of its pieces did); removes files made earlier
// for entries no longer defined.
bool generate(const std::vector<Entry>& entries, const GenerateOptions& options, GenerateReport& report,
              std::string& error);

}  // namespace images
