#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace asset_check {

// Paths the code builds at run time, with the values they take. A table line is
// `PATTERN VALUES`: the pattern as a printf format with one conversion per computed part
// ("sfx/result_%d", "gfx/Item%s.png", "sfx/menu%d_step%d"); the values a comma list of
// numbers and ranges ("1-10", "2,4-5") for %d, names for %s, and for several parts one
// value per part joined by ':' ("1:1-2" is 1:1 and 1:2). The code may format the pattern or
// build it with `+` ("sfx/menu" + std::to_string(r) + "_step" + ...): both match the line.
struct Family {
    std::string pattern;
    std::vector<std::string> paths;  // every value filled in
    int line = 0;
};

struct Families {
    std::map<std::string, Family> byShape;  // pattern with each conversion as a hole
    // False (and `error` names the line) on a malformed table.
    bool parse(const std::string& text, std::string& error);
};

// Where the code asks for a path.
struct Use {
    std::string file;
    int line = 0;
    std::string literal;  // holes shown as {}
};

struct Usage {
    std::map<std::string, std::vector<Use>> paths;  // asset path -> where it is asked for
    std::vector<Use> unknownFamilies;               // built at run time, with no table line
};

// The asset paths one literal (holes as kHole) stands for: nothing unless it starts with
// gfx/, sfx/ or spine/ and names a file. Sounds get ".ogg" and skeleton names without an
// extension ".json" and ".atlas". `unknown` is set when it is built at run time and the
// table has no line for it.
std::vector<std::string> pathsOf(const std::string& literal, const Families& families, bool& unknown);

// Scans every C++ source under the folders (missing folders are reported on `notes`).
void scanSources(const std::vector<std::string>& folders, const Families& families, Usage& usage,
                 std::ostream& notes);

struct Options {
    std::vector<std::string> sourceFolders;
    std::string familiesFile;                // empty: no families
    std::vector<std::string> providedLists;  // text files, one path a line
    std::vector<std::string> providers;      // commands printing one path a line
    std::vector<std::string> assetFolders;   // every file under these counts as provided
    bool list = false;
};

// 0: every path is provided; 1: some are missing (each named on `out`); 2: bad input.
int run(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace asset_check
