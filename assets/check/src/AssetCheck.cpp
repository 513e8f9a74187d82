#include "AssetCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "Literals.h"

namespace asset_check {
namespace {

namespace fs = std::filesystem;

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

bool parseInt(const std::string& s, int& v) {
    if (s.empty() || s.size() > 6) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    v = std::stoi(s);
    return true;
}

// Finds the one conversion (%d, %i, %u with flags and width, or %s) in a pattern. Returns
// false for any other conversion or for two; `start` is npos when there is none.
bool findConversion(const std::string& s, std::size_t& start, std::size_t& end) {
    start = std::string::npos;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') continue;
        if (i + 1 < s.size() && s[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < s.size() && std::string_view("0-+ #").find(s[j]) != std::string_view::npos)
            ++j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
            ++j;
        if (j >= s.size() || std::string_view("dius").find(s[j]) == std::string_view::npos ||
            start != std::string::npos)
            return false;
        start = i;
        end = j + 1;
        i = j;
    }
    return true;
}

// The pattern with its conversion replaced by one value ("%%" stands for a percent sign).
std::string formatted(const std::string& pattern, std::size_t start, std::size_t end,
                      const std::string& value) {
    std::string out = pattern.substr(0, start) + value + pattern.substr(end);
    for (std::size_t p = out.find("%%"); p != std::string::npos; p = out.find("%%", p + 1))
        out.erase(p, 1);
    return out;
}

// A number as the conversion prints it ("%02d" with 7 gives "07").
std::string printed(const std::string& conversion, int value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, conversion.c_str(), value);
    return buf;
}

bool isSourceFile(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".cc" || ext == ".h" || ext == ".hpp" || ext == ".inl";
}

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

bool Families::parse(const std::string& text, std::string& error) {
    byPattern.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Family f;
        std::string values, extra;
        words >> f.pattern >> values >> extra;
        f.line = lineNo;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            byPattern.clear();
            return false;
        };
        if (values.empty() || !extra.empty()) return fail("expected `PATTERN VALUES`");
        std::size_t cs, ce;
        if (!findConversion(f.pattern, cs, ce)) return fail(f.pattern + " needs one conversion at most");
        // %s takes names, a prefix takes numbers or suffixes, %d takes numbers only.
        const bool numbersOnly = cs != std::string::npos && f.pattern[ce - 1] != 's';
        const std::string conversion = numbersOnly ? f.pattern.substr(cs, ce - cs) : "%d";
        std::istringstream items(values);
        for (std::string item; std::getline(items, item, ',');) {
            int a, b;
            const auto dash = item.find('-');
            if (item == "bare") {
                f.bare = true;
            } else if (dash == std::string::npos && parseInt(item, a)) {
                f.values.push_back(printed(conversion, a));
            } else if (dash != std::string::npos && parseInt(item.substr(0, dash), a) &&
                       parseInt(item.substr(dash + 1), b)) {
                if (a > b) return fail("bad range " + item);
                for (int v = a; v <= b; ++v)
                    f.values.push_back(printed(conversion, v));
            } else if (!numbersOnly && !item.empty() && item.find_first_of("/%") == std::string::npos) {
                f.values.push_back(item);
            } else {
                return fail("bad value " + item);
            }
        }
        if (f.values.empty()) return fail(f.pattern + " has no values");
        if (byPattern.count(f.pattern)) return fail(f.pattern + " appears twice");
        byPattern.emplace(f.pattern, std::move(f));
    }
    return true;
}

std::vector<std::string> pathsOf(const std::string& literal, const Families& families, bool& unknown) {
    unknown = false;
    const bool sound = literal.rfind("sfx/", 0) == 0, skeleton = literal.rfind("spine/", 0) == 0;
    if (!sound && !skeleton && literal.rfind("gfx/", 0) != 0) return {};
    if (literal.back() == '/') return {};  // a folder, not a file

    std::vector<std::string> names;
    std::size_t cs, ce;
    const bool simple = findConversion(literal, cs, ce);
    auto family = families.byPattern.find(literal);
    if (!simple || cs != std::string::npos) {
        if (!simple || family == families.byPattern.end()) {
            unknown = true;
            return {};
        }
        for (const auto& v : family->second.values)
            names.push_back(formatted(literal, cs, ce, v));
    } else if (family != families.byPattern.end()) {
        // A prefix the code completes with a number.
        if (family->second.bare) names.push_back(literal);
        for (const auto& v : family->second.values)
            names.push_back(literal + v);
    } else {
        names.push_back(literal);
    }

    std::vector<std::string> out;
    for (const auto& n : names) {
        const std::string file = n.substr(n.rfind('/') + 1);
        const bool hasExtension = file.find('.') != std::string::npos;
        if (sound && !hasExtension) {
            out.push_back(n + ".ogg");
        } else if (skeleton && !hasExtension) {
            out.push_back(n + ".json");
            out.push_back(n + ".atlas");
        } else {
            out.push_back(n);
        }
    }
    return out;
}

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
        std::sort(files.begin(), files.end());
        for (const auto& path : files) {
            std::string text;
            if (!readFile(path.string(), text)) {
                notes << "asset_check: cannot read " << path.string() << "\n";
                continue;
            }
            for (const auto& lit : stringLiterals(text)) {
                bool unknown = false;
                const Use use{path.string(), lit.line, lit.text};
                for (const auto& p : pathsOf(lit.text, families, unknown))
                    usage.paths[p].push_back(use);
                if (unknown) usage.unknownFamilies.push_back(use);
            }
        }
    }
}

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
        if (!fs::is_directory(folder, ec)) {
            err << "asset_check: no asset folder " << folder << "\n";
            return 2;
        }
        for (auto it = fs::recursive_directory_iterator(folder, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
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
    for (const auto& [path, uses] : usage.paths) {
        if (provided.count(path)) continue;
        ++missing;
        out << "asset_check: missing " << path << "  (" << where(uses.front());
        if (uses.size() > 1) out << " and " << uses.size() - 1 << " more";
        out << ")\n";
    }
    for (const auto& u : usage.unknownFamilies)
        out << "asset_check: no numbers for " << where(u) << ": add its pattern to the families table\n";
    out << "asset_check: " << usage.paths.size() << " paths used, " << provided.size() << " provided, "
        << missing << " missing\n";
    return missing > 0 || !usage.unknownFamilies.empty() ? 1 : 0;
}

}  // namespace asset_check
