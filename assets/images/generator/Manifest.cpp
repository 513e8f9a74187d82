#include "Manifest.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace images {

namespace fs = std::filesystem;

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream buf;
    buf << in.rdbuf();
    out = buf.str();
    return true;
}

// The match is case-sensitive, and a path that is nothing but the extension doesn't count.
bool Entry::isJpeg() const { return path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0; }

// The prefix and extension are tested first, then the characters, then the segments. The character
// test lets dots through, so gfx/../a.png passes it and is stopped only by the segment loop.
bool isSafeAssetPath(const std::string& path) {
    if (path.rfind("gfx/", 0) != 0) return false;
    const bool png = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    const bool jpg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
    if (!png && !jpg) return false;
    for (char c : path) {
        const bool ok =
            std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    // No empty, "." or ".." segment: every path stays inside the asset folder.
    std::stringstream segments(path);
    std::string seg;
    // gfx//a.png splits into "gfx", "" and "a.png", and fails on the empty middle part.
    while (std::getline(segments, seg, '/')) {
        if (seg.empty() || seg == "." || seg == "..") return false;
    }
    return path.back() != '/';
}

// Returns -1 for a non-digit, which parseColor tests before it combines two digits.
static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts a palette name, #rgb, #rrggbb or #rrggbbaa. For example #f80 widens to ff8800 and gives
// r 1, g 136/255 = 0.533, b 0 and alpha 1.
std::optional<Rgba> parseColor(const std::string& text) {
    // A small palette keeps manifests readable; anything else is written as #rrggbb[aa].
    static const std::map<std::string, std::string> named = {
        {"white", "#ffffff"},   {"black", "#000000"},  {"red", "#e8453c"},   {"orange", "#f5922f"},
        {"yellow", "#ffd23f"},  {"green", "#5cb85c"},  {"blue", "#3f8fe0"},  {"purple", "#9b59b6"},
        {"pink", "#f48fb1"},    {"brown", "#8b5a2b"},  {"cream", "#fff4dc"}, {"grey", "#9aa0a6"},
        {"dark", "#3a2e28"},    {"wood", "#c58a4a"},   {"steel", "#7d8791"}, {"charcoal", "#2f2f33"},
        {"ember", "#ff6a1a"},   {"butter", "#ffe27a"}, {"sauce", "#8e2a1a"}, {"tomato", "#d8322a"},
        {"clear", "#00000000"}, {"teal", "#2bb3a3"},   {"gold", "#f2b705"},  {"sky", "#9fd8f5"},
    };
    std::string hex = text;
    // A name is replaced by its # text and then takes the same route as a written colour, so
    // "clear" gets alpha 0 from its eight digits. Names are case-sensitive.
    if (auto it = named.find(text); it != named.end()) hex = it->second;
    if (hex.empty() || hex[0] != '#') return std::nullopt;
    hex = hex.substr(1);
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255 because six digits fill only the first three slots.
    int v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        const int hi = hexDigit(hex[2 * i]), lo = hexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        v[i] = hi * 16 + lo;
    }
    return Rgba{v[0] / 255.0, v[1] / 255.0, v[2] / 255.0, v[3] / 255.0};
}

namespace {

struct Token {
    std::string key;  // empty for a bare word or a bare quoted label
    std::string value;
    // Also set for key="text", so that canonicalLine can put the quotes back.
    bool quoted = false;
};

// Splits a line into words, key=value pairs and "quoted labels"; strips a # comment.
bool tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        // A # opens a comment only where a token would start. In color=#ff0000 it is inside a word
        // and is kept as part of the value.
        if (i >= line.size() || line[i] == '#') break;
        Token t;
        std::string word;
        bool inQuote = false;
        // Collects one token, up to the first space outside quotes or the end of the line.
        while (i < line.size()) {
            const char c = line[i];
            if (inQuote) {
                if (c == '"') {
                    inQuote = false;
                } else if (c == '\\' && i + 1 < line.size()) {
                    // A backslash makes the next character literal, which is how a label can hold
                    // a quote or a backslash. canonicalLine writes these two escapes back.
                    word += line[++i];
                } else {
                    word += c;
                }
                ++i;
                continue;
            }
            if (std::isspace(static_cast<unsigned char>(c))) break;
            // Tested after the space check, so "ab" c is two tokens while "ab"c is an error.
            if (t.quoted) {
                error = "text after a closing quote";
                return false;
            }
            if (c == '"') {
                // A quote may open a token or follow the '=' directly; one in the middle of a
                // word, as in a"b, is refused.
                if (!word.empty()) {
                    error = "unexpected quote";
                    return false;
                }
                inQuote = true;
                t.quoted = true;
                ++i;
                continue;
            }
            // Only the first '=' splits the token: a=b=c has the key a and the value b=c.
            if (c == '=' && t.key.empty() && !t.quoted) {
                t.key = word;
                word.clear();
                ++i;
                if (t.key.empty()) {
                    error = "'=' without a key";
                    return false;
                }
                continue;
            }
            word += c;
            ++i;
        }
        // Input arrives one line at a time, so a quoted label can't continue on the next line.
        if (inQuote) {
            error = "unterminated quote";
            return false;
        }
        t.value = word;
        out.push_back(t);
    }
    return true;
}

// Reads WxH, so 640x480 gives 640 and 480. Zero is accepted here and the callers check the range.
// w and h are written only on success.
bool parseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    const std::string a = text.substr(0, x), b = text.substr(x + 1);
    // Digits only: this refuses signs, spaces and a second x, as in 1x2x3, where the second part
    // would be "2x3".
    if (!std::all_of(a.begin(), a.end(), ::isdigit) || !std::all_of(b.begin(), b.end(), ::isdigit))
        return false;
    // Five digits at most keeps std::stoi from throwing on a number too large for int.
    if (a.size() > 5 || b.size() > 5) return false;
    w = std::stoi(a);
    h = std::stoi(b);
    return true;
}

// Joins the tokens with single spaces in their written order. Differences in spacing or comments
// give the same text, while reordering the parameters gives a different one.
std::string canonicalLine(const std::vector<Token>& tokens) {
    std::string s;
    for (const auto& t : tokens) {
        if (!s.empty()) s += ' ';
        if (!t.key.empty()) s += t.key + '=';
        if (t.quoted) {
            s += '"';
            for (char c : t.value) {
                if (c == '"' || c == '\\') s += '\\';
                s += c;
            }
            s += '"';
        } else {
            s += t.value;
        }
    }
    return s;
}

// Reads tokens from `first` on as a kind followed by its parameters. The entry gains the drawing
// only when all of them are valid.
bool addDrawing(const std::vector<Token>& tokens, size_t first, int line, Entry& entry, std::string& error) {
    // An image line may stop after its size and options, with its layers on indented lines below;
    // parseManifest checks at the end that each image got at least one.
    if (first >= tokens.size()) return true;
    const Token& kind = tokens[first];
    if (!kind.key.empty() || kind.quoted) {
        error = "expected a drawing kind before '" + (kind.key.empty() ? kind.value : kind.key) + "'";
        return false;
    }
    Drawing d;
    d.kind = kind.value;
    d.line = line;
    for (size_t i = first + 1; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        std::string key = t.key;
        if (key.empty()) {
            if (!t.quoted) {
                error = "expected key=value or a \"label\", got '" + t.value + "'";
                return false;
            }
            key = "label";
        }
        // A bare quoted word counts as "label" here, so "A" label="B" is also a duplicate.
        if (d.params.count(key)) {
            error = "'" + key + "' given twice";
            return false;
        }
        d.params[key] = t.value;
    }
    entry.drawings.push_back(std::move(d));
    return true;
}

}  // namespace

bool parseManifest(const std::string& text, const std::string& name, std::vector<Entry>& out,
                   ParseError& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Entries gather here first, so a failed parse leaves `out` as it was.
    std::vector<Entry> entries;
    // Captures lineNo by reference, so the message names the line being read at the time of the
    // call. It returns false so that callers can return its result directly.
    auto fail = [&](const std::string& what) {
        error.message = name + ":" + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // The files are read in binary mode, so a CRLF line ending still has its '\r' here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<Token> tokens;
        std::string tokError;
        if (!tokenize(line, tokens, tokError)) return fail(tokError);
        // Blank and comment-only lines end here, which also guarantees that line[0] exists below.
        if (tokens.empty()) continue;
        const bool continuation = std::isspace(static_cast<unsigned char>(line[0]));
        if (continuation) {
            if (entries.empty()) return fail("indented drawing before any image");
            Entry& e = entries.back();
            std::string err;
            if (!addDrawing(tokens, 0, lineNo, e, err)) return fail(err);
            // The fixed newline and two spaces keep layers apart in the text whatever indentation
            // was typed.
            e.canonical += "\n  " + canonicalLine(tokens);
            continue;
        }
        Entry e;
        e.source = name;
        e.line = lineNo;
        e.path = tokens[0].value;
        if (!tokens[0].key.empty() || tokens[0].quoted || !isSafeAssetPath(e.path)) {
            return fail("bad image path '" + line.substr(0, line.find_first_of(" \t")) +
                        "' (gfx/..., letters, digits, _ - . only, ending in .png or .jpg)");
        }
        if (tokens.size() < 2 || !tokens[1].key.empty() || !parseSize(tokens[1].value, e.width, e.height)) {
            return fail("expected a size WxH after " + e.path);
        }
        if (e.width < 1 || e.height < 1 || e.width > 4096 || e.height > 4096) {
            return fail("size out of range 1..4096 for " + e.path);
        }
        // Options are the key=value tokens between the size and the kind. The first token without
        // a key ends them; later pairs belong to the drawing.
        size_t next = 2;
        while (next < tokens.size() && !tokens[next].key.empty()) {
            const Token& t = tokens[next];
            if (t.key == "grid") {
                // 256x128 with grid=4x2 gives cells of 64x64. The tests for values below 1 must
                // come before the remainders, which would otherwise divide by zero.
                if (!parseSize(t.value, e.gridCols, e.gridRows) || e.gridCols < 1 || e.gridRows < 1 ||
                    e.width % e.gridCols != 0 || e.height % e.gridRows != 0) {
                    return fail("grid must be CxR dividing the size evenly");
                }
            } else {
                return fail("unknown image option '" + t.key + "' (only grid=CxR)");
            }
            ++next;
        }
        std::string err;
        if (!addDrawing(tokens, next, lineNo, e, err)) return fail(err);
        e.canonical = canonicalLine(tokens);
        entries.push_back(std::move(e));
    }
    // Can only be checked after the last line, since any indented line may still add a layer.
    for (auto& e : entries) {
        if (e.drawings.empty()) {
            // Points the message at the image's own line instead of the last line read.
            lineNo = e.line;
            return fail(e.path + " has no drawing");
        }
    }
    out.insert(out.end(), std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
    return true;
}

bool loadManifests(const std::vector<std::string>& inputs, std::vector<Entry>& out, ParseError& error) {
    std::vector<std::string> files;
    for (const auto& input : inputs) {
        std::error_code ec;
        if (fs::is_directory(input, ec)) {
            std::vector<std::string> found;
            for (const auto& de : fs::directory_iterator(input, ec)) {
                // The folder also holds the build script, which is not a manifest.
                if (de.is_regular_file() && de.path().extension() == ".txt" &&
                    de.path().filename() != "CMakeLists.txt") {
                    found.push_back(de.path().string());
                }
            }
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        } else {
            files.push_back(input);
        }
    }
    std::map<std::string, const Entry*> seen;
    std::vector<Entry> all;
    for (const auto& file : files) {
        std::string text;
        if (!readFile(file, text)) {
            error.message = file + ": cannot read";
            return false;
        }
        if (!parseManifest(text, fs::path(file).filename().string(), all, error)) return false;
    }
    for (const auto& e : all) {
        auto [it, inserted] = seen.emplace(e.path, &e);
        if (!inserted) {
            error.message = e.source + ":" + std::to_string(e.line) + ": " + e.path +
                            " is already defined at " + it->second->source + ":" +
                            std::to_string(it->second->line);
            return false;
        }
    }
    out = std::move(all);
    return true;
}

}  // namespace images
