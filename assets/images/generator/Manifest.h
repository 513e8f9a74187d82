#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace images {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// One drawing layer of an image: a kind from the vocabulary plus its parameters.
struct Drawing {
    std::string kind;
    std::map<std::string, std::string> params;  // a bare quoted word is stored as "label"
    int line = 0;
};

// One generated image: its path under the asset folder, its pixel size and its layers.
struct Entry {
    std::string path;
    int width = 0;
    int height = 0;
    int gridCols = 1;  // sheets: the image is a grid of equal cells
    int gridRows = 1;
    std::vector<Drawing> drawings;
    std::string source;  // manifest file name, for messages
    int line = 0;
    std::string canonical;  // normalised definition text; its hash decides regeneration

    bool isJpeg() const;
};

struct ParseError {
    std::string message;  // "file:line: what"
};

// Parses one manifest's text. `name` is used in messages. Stops at the first error.
bool parseManifest(const std::string& text, const std::string& name, std::vector<Entry>& out,
                   ParseError& error);

// Reads manifest files or folders (every *.txt inside, by name) in order, and checks that no
// path is defined twice.
bool loadManifests(const std::vector<std::string>& inputs, std::vector<Entry>& out, ParseError& error);

// A whole file's bytes; false when it cannot be read.
bool readFile(const std::string& path, std::string& out);

// Paths may only name files inside the asset folder.
bool isSafeAssetPath(const std::string& path);

// Typed access to a drawing's parameters; a malformed value is reported by validate().
std::optional<Rgba> parseColor(const std::string& text);

}  // namespace images
