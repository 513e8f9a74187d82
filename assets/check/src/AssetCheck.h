#pragma once

#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace asset_check {

// Paths the code builds from a literal: "sfx/result_%d" with 1-5, "gfx/Item%s.png" with names,
// or "sfx/title_menu" that the code completes with a number or a suffix. Table lines:
// `PATTERN VALUES`, values a comma list: numbers and ranges ("1-10", "2,4-5") for %d, names
// for %s, numbers or suffixes for a prefix; the word "bare" also keeps the literal itself.
struct Family {
    std::string pattern;
    std::vector<std::string> values;  // already formatted (width and zero padding applied)
    bool bare = false;
    int line = 0;
};

struct Families {
    std::map<std::string, Family> byPattern;
    // False (and `error` names the line) on a malformed table.
    bool parse(const std::string& text, std::string& error);
};

// Where the code asks for a path.
struct Use {
    std::string file;
    int line = 0;
    std::string literal;
};

struct Usage {
    std::map<std::string, std::vector<Use>> paths;  // asset path -> where it is asked for
    std::vector<Use> unknownFamilies;               // a conversion with no table entry
};

// The asset paths one literal stands for: nothing unless it starts with gfx/, sfx/ or spine/
// and names a file. Sounds get ".ogg" and bare skeleton names ".json" and ".atlas".
// `unknown` is set when it holds a conversion the table does not cover.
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
