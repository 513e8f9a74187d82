/*
 * Compares the asset paths named in C++ string literals with the paths that lists, commands and
 * folders provide. run() first loads the families table, because pathsOf() needs it to turn a
 * computed literal into real paths, then gathers the provided paths into one set and scans the
 * sources into a Usage. Table patterns and literals meet through shapeOf(), which reduces both to
 * the same key. Input that cannot be loaded ends the run with 2 before anything is compared.
 */
#include "AssetCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>

#include "Literals.h"

namespace asset_check {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, so carriage returns survive here and are left for
// trim() to remove. `out` is untouched when the file does not open.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Counting '\r' as blank lets files with CRLF line ends read the same as others. Once one other
// character is found, the search from the end must find one too, so the length cannot wrap.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Takes plain digits only, so "-1" and "+1" are refused. The limit of six characters keeps
// std::stoi within int: "999999" passes and "1000000" does not. `v` is set only on success.
bool parseInt(const std::string& s, int& v) {
    if (s.empty() || s.size() > 6) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    v = std::stoi(s);
    return true;
}

// A conversion in a pattern: %d, %i, %u (flags and width allowed) or %s.
struct Conversion {
    // Half-open range from the '%' to one past the letter: in "sfx/a%02d" it is 5 to 9.
    std::size_t start, end;
    bool name;  // %s
};

// The pattern's conversions in order; false for one we do not know ("%f", a lone "%").
bool conversions(const std::string& s, std::vector<Conversion>& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') continue;
        if (i + 1 < s.size() && s[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        // Flags come first, then the width, then the letter. A precision or a length modifier
        // ("%.2d", "%ld") stops at a character that is not one of the four letters and is refused.
        while (j < s.size() && std::string_view("0-+ #").find(s[j]) != std::string_view::npos)
            ++j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
            ++j;
        if (j >= s.size() || std::string_view("dius").find(s[j]) == std::string_view::npos) return false;
        out.push_back({i, j + 1, s[j] == 's'});
        // The loop's own increment then steps past the letter.
        i = j;
    }
    return true;
}

// The pattern with each conversion (or run of computed parts) as one hole, "%%" as "%":
// what a formatted pattern and the same path built with `+` have in common.
std::string shapeOf(const std::string& s, const std::vector<Conversion>& cs) {
    // "sfx/menu%d_step%d" and a literal built as "sfx/menu" + a + "_step" + b both come out with
    // one hole in each gap. Neighbouring holes merge, since a `+` chain gives a single hole for
    // several computed parts in a row; "%d%d" therefore has the same shape as "%d".
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < s.size();) {
        if (next < cs.size() && i == cs[next].start) {
            if (out.empty() || out.back() != kHole) out += kHole;
            // Conversions are stored in order of position, so one index that moves forward is
            // enough to find the next.
            i = cs[next++].end;
        } else if (s[i] == kHole) {
            if (out.empty() || out.back() != kHole) out += kHole;
            ++i;
        } else if (s[i] == '%' && i + 1 < s.size() && s[i + 1] == '%') {
            out += '%';
            i += 2;
        } else {
            out += s[i++];
        }
    }
    return out;
}

// A number as the conversion prints it ("%02d" with 7 gives "07").
std::string printed(const std::string& conversion, int value) {
    // The format has already passed conversions() and is not a %s, so it takes exactly one
    // integer. A width too large for the buffer is cut off by snprintf and does not overrun it.
    char buf[64];
    std::snprintf(buf, sizeof buf, conversion.c_str(), value);
    return buf;
}

// The comparison is case-sensitive: "A.CPP" is not scanned.
bool isSourceFile(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".cc" || ext == ".h" || ext == ".hpp" || ext == ".inl";
}

// Blank lines and lines starting with '#' are dropped, and the set absorbs duplicates from
// different sources.
void addLines(std::istream& in, std::set<std::string>& into) {
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        if (!line.empty() && line[0] != '#') into.insert(line);
    }
}

bool runProvider(const std::string& command, std::set<std::string>& into, std::ostream& err) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        err << "asset_check: cannot run " << command << "\n";
        return false;
    }
    // The output is collected whole and added only after the command has ended with status 0, so a
    // command that fails halfway contributes no paths.
    std::string text;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
        text.append(buf, n);
    const int status = pclose(pipe);
    if (status != 0) {
        err << "asset_check: " << command << " failed (status " << status << ")\n";
        return false;
    }
    std::istringstream in(text);
    addLines(in, into);
    return true;
}

}  // namespace

// Starts from an empty table and leaves it empty on failure, so a caller never sees half of one.
// Line numbers count comments and blank lines too, to match what an editor shows.
bool Families::parse(const std::string& text, std::string& error) {
    byShape.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        // Returns false every time, so that an error exit can be written as `return fail(...)`.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            byShape.clear();
            return false;
        };
        std::istringstream words(line);
        Family f;
        std::string values, extra;
        // Words are split at white space: a missing second word leaves `values` empty and a third
        // one lands in `extra`. Neither a pattern nor its values can hold a space.
        words >> f.pattern >> values >> extra;
        f.line = lineNo;
        if (values.empty() || !extra.empty()) return fail("expected `PATTERN VALUES`");
        std::vector<Conversion> cs;
        if (!conversions(f.pattern, cs))
            return fail(f.pattern + " has a conversion other than %d, %i, %u, %s");
        if (cs.empty()) return fail(f.pattern + " has nothing to fill in");
        std::istringstream items(values);
        for (std::string item; std::getline(items, item, ',');) {
            // One part per conversion; each part a number, a range or (for %s) a name.
            std::vector<std::vector<std::string>> parts;
            std::istringstream pieces(item);
            for (std::string piece; std::getline(pieces, piece, ':');) {
                // Tested before cs is indexed: for one conversion, "1:2" stops here at its second
                // piece.
                if (parts.size() == cs.size()) return fail("too many parts in " + item);
                const Conversion& c = cs[parts.size()];
                const std::string conversion = f.pattern.substr(c.start, c.end - c.start);
                std::vector<std::string> choices;
                int a, b;
                const auto dash = piece.find('-');
                if (c.name) {
                    // A '/' would move the path to another folder, and a "%%" in a name would be
                    // shortened by the step that unescapes the finished path.
                    if (piece.empty() || piece.find_first_of("/%") != std::string::npos)
                        return fail("bad name " + piece);
                    choices.push_back(piece);
                } else if (dash == std::string::npos && parseInt(piece, a)) {
                    choices.push_back(printed(conversion, a));
                } else if (dash != std::string::npos && parseInt(piece.substr(0, dash), a) &&
                           parseInt(piece.substr(dash + 1), b) && a <= b) {
                    // Both ends are included, and each number goes through the conversion: "9-10"
                    // for "%02d" gives "09" and "10".
                    for (int v = a; v <= b; ++v)
                        choices.push_back(printed(conversion, v));
                } else {
                    return fail("bad value " + piece + " for " + conversion);
                }
                parts.push_back(std::move(choices));
            }
            if (parts.size() != cs.size()) return fail(item + " does not fill every conversion");
            // Every combination of the parts.
            std::vector<std::string> filled{""};
            std::size_t from = 0;
            for (std::size_t k = 0; k < cs.size(); ++k) {
                std::vector<std::string> next;
                for (const auto& head : filled)
                    for (const auto& choice : parts[k])
                        next.push_back(head + f.pattern.substr(from, cs[k].start - from) + choice);
                filled = std::move(next);
                from = cs[k].end;
            }
            for (auto& p : filled) {
                // The text after the last conversion, such as ".png", is still to be added.
                p += f.pattern.substr(from);
                // Searching on from q + 1 skips the '%' just kept, so "%%%%" becomes "%%" and not
                // a single '%'.
                for (std::size_t q = p.find("%%"); q != std::string::npos; q = p.find("%%", q + 1))
                    p.erase(q, 1);
                f.paths.push_back(std::move(p));
            }
        }
        if (f.paths.empty()) return fail(f.pattern + " has no values");
        // The shape ignores which conversion is used, so "sfx/a%d" and "sfx/a%s" collide. They
        // have to, because a literal built with `+` could not tell which line it belongs to.
        const std::string shape = shapeOf(f.pattern, cs);
        if (auto it = byShape.find(shape); it != byShape.end())
            return fail(f.pattern + " matches the same paths as line " + std::to_string(it->second.line));
        byShape.emplace(shape, std::move(f));
    }
    return true;
}

// An empty result has two meanings, told apart by `unknown`: false when the literal asks for no
// file, true when it may ask for one that the table cannot name.
std::vector<std::string> pathsOf(const std::string& literal, const Families& families, bool& unknown) {
    unknown = false;
    const bool sound = literal.rfind("sfx/", 0) == 0, skeleton = literal.rfind("spine/", 0) == 0;
    if (!sound && !skeleton && literal.rfind("gfx/", 0) != 0) return {};

    std::vector<std::string> names;
    std::vector<Conversion> cs;
    if (!conversions(literal, cs)) {
        unknown = true;
        return {};
    }
    const std::string shape = shapeOf(literal, cs);
    // With no hole left the text is complete, and shapeOf() has already turned "%%" into "%". It
    // cannot be empty here, since it starts with one of the prefixes.
    if (shape.find(kHole) == std::string::npos) {
        if (shape.back() == '/') return {};  // a folder, not a file
        names.push_back(shape);
    } else {
        auto family = families.byShape.find(shape);
        if (family == families.byShape.end()) {
            unknown = true;
            return {};
        }
        names = family->second.paths;
    }

    std::vector<std::string> out;
    for (const auto& n : names) {
        // Only the last part of the path is looked at, so a dot in a folder name does not count as
        // an extension.
        const std::string file = n.substr(n.rfind('/') + 1);
        const bool hasExtension = file.find('.') != std::string::npos;
        if (sound && !hasExtension) {
            out.push_back(n + ".ogg");
        } else if (skeleton && !hasExtension) {
            out.push_back(n + ".json");
            out.push_back(n + ".atlas");
        } else {
            // Images come through unchanged, even without an extension.
            out.push_back(n);
        }
    }
    return out;
}

// A folder or file that cannot be read is noted and passed over; the scan goes on with the rest.
void scanSources(const std::vector<std::string>& folders, const Families& families, Usage& usage,
                 std::ostream& notes) {
    for (const auto& folder : folders) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) {
            notes << "asset_check: no folder " << folder << ", skipped\n";
            continue;
        }
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(folder, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file() && isSourceFile(it->path())) files.push_back(it->path());
        }
        // Directory order is unspecified. Sorting keeps the reports stable, as the first use
        // recorded for a path is the one run() prints.
        std::sort(files.begin(), files.end());
        for (const auto& path : files) {
            std::string text;
            if (!readFile(path.string(), text)) {
                notes << "asset_check: cannot read " << path.string() << "\n";
                continue;
            }
            for (const auto& lit : stringLiterals(text)) {
                bool unknown = false;
                // One literal can stand for several paths, and each of them gets this same record.
                const Use use{path.string(), lit.line, shown(lit.text)};
                for (const auto& p : pathsOf(lit.text, families, unknown))
                    usage.paths[p].push_back(use);
                if (unknown) usage.unknownFamilies.push_back(use);
            }
        }
    }
}

// With no families file the table stays empty, and every path built at run time is then reported
// as unknown.
int run(const Options& options, std::ostream& out, std::ostream& err) {
    Families families;
    if (!options.familiesFile.empty()) {
        std::string text, error;
        if (!readFile(options.familiesFile, text)) {
            err << "asset_check: cannot read " << options.familiesFile << "\n";
            return 2;
        }
        if (!families.parse(text, error)) {
            err << "asset_check: " << options.familiesFile << ": " << error << "\n";
            return 2;
        }
    }

    std::set<std::string> provided;
    for (const auto& list : options.providedLists) {
        std::ifstream in(list);
        if (!in) {
            err << "asset_check: cannot read " << list << "\n";
            return 2;
        }
        addLines(in, provided);
    }
    for (const auto& command : options.providers)
        if (!runProvider(command, provided, err)) return 2;
    for (const auto& folder : options.assetFolders) {
        std::error_code ec;
        // A missing asset folder ends the run, unlike a missing source folder, which scanSources()
        // only notes.
        if (!fs::is_directory(folder, ec)) {
            err << "asset_check: no asset folder " << folder << "\n";
            return 2;
        }
        for (auto it = fs::recursive_directory_iterator(folder, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // Paths are taken relative to the folder and with forward slashes, to match the
            // literals: "out/gfx/a.png" under "out" is stored as "gfx/a.png".
            if (it->is_regular_file()) provided.insert(fs::relative(it->path(), folder).generic_string());
        }
    }

    Usage usage;
    scanSources(options.sourceFolders, families, usage, err);

    auto where = [](const Use& u) {
        return u.file + ":" + std::to_string(u.line) + " \"" + u.literal + "\"";
    };
    if (options.list) {
        for (const auto& [path, uses] : usage.paths)
            out << "used " << path << "  " << where(uses.front()) << "\n";
        for (const auto& path : provided)
            out << "provided " << path << "\n";
    }
    int missing = 0;
    // The map iterates in path order, so the report is sorted. `uses` has at least one entry,
    // because a path enters the map only together with a use.
    for (const auto& [path, uses] : usage.paths) {
        if (provided.count(path)) continue;
        ++missing;
        out << "asset_check: missing " << path << "  (" << where(uses.front());
        if (uses.size() > 1) out << " and " << uses.size() - 1 << " more";
        out << ")\n";
    }
    for (const auto& u : usage.unknownFamilies)
        out << "asset_check: no values for " << where(u) << ": add its pattern to the families table\n";
    out << "asset_check: " << usage.paths.size() << " paths used, " << provided.size() << " provided, "
        << missing << " missing\n";
    // The `||` binds tighter than `?:`, so either a missing path or an unknown family gives 1.
    return missing > 0 || !usage.unknownFamilies.empty() ? 1 : 0;
}

}  // namespace asset_check
