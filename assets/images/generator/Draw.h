#pragma once

#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Manifest.h"

namespace images {

enum class ParamType { Color, Number, Int, Text, Bool, Numbers };

struct ParamDef {
    std::string name;
    ParamType type;
    std::vector<std::string> choices = {};  // Text values allowed; empty = any
};

// The parameters of one drawing, read with a default when absent. Values were checked
// against the kind's definitions before drawing, so getters never fail.
class Args {
public:
    explicit Args(const std::map<std::string, std::string>& params) : params_(params) {}
    bool has(const std::string& key) const { return params_.count(key) != 0; }
    Rgba color(const std::string& key, const Rgba& fallback) const;
    Rgba color(const std::string& key, const char* fallback) const;
    double number(const std::string& key, double fallback) const;
    int integer(const std::string& key, int fallback) const;
    std::string text(const std::string& key, const std::string& fallback = "") const;
    bool flag(const std::string& key, bool fallback = false) const;
    std::vector<double> numbers(const std::string& key) const;

private:
    const std::map<std::string, std::string>& params_;
};

// What a kind draws into: a cairo context translated so that (0, 0) is the top-left of its
// box of w x h pixels. `frame` counts the cells of a sheet (0 for a single image).
struct DrawContext {
    cairo_t* cr;
    double w;
    double h;
    const Args& args;
    int frame;
    int frames;
};

using DrawFunction = std::function<void(DrawContext&)>;

struct Kind {
    std::string name;
    std::vector<ParamDef> params;
    DrawFunction draw;
};

// Every kind of the vocabulary, by name.
const std::map<std::string, Kind>& kinds();

// Checks every drawing of an entry: known kind, known keys, well-formed values.
bool validateEntry(const Entry& entry, std::string& message);

// Registration, one call per file of kinds (see the Kinds*.cpp files).
void addBasicKinds(std::map<std::string, Kind>& out);
void addButtonKinds(std::map<std::string, Kind>& out);
void addKitchenKinds(std::map<std::string, Kind>& out);
void addFoodKinds(std::map<std::string, Kind>& out);
void addClockKinds(std::map<std::string, Kind>& out);

}  // namespace images
