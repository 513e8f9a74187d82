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
};

struct GenerateReport {
    int written = 0;
    int unchanged = 0;
    int removed = 0;
    std::vector<std::string> writtenPaths;
};

uint64_t fnv1a(const std::string& bytes, uint64_t seed = 1469598103934665603ull);

// The program's own bytes, hashed: rebuilding the generator with other drawing code
// changes it, so every image is redrawn then.
std::string selfFingerprint();

// Writes every entry whose definition, fingerprint or output file changed since the state
// file was written; removes files made earlier for entries no longer defined.
bool generate(const std::vector<Entry>& entries, const GenerateOptions& options, GenerateReport& report,
              std::string& error);

}  // namespace images
