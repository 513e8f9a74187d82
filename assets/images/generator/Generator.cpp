#include "Generator.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "Atlas.h"
#include "Draw.h"
#include "Languages.h"
#include "Pixels.h"
#include "Render.h"

namespace images {

namespace fs = std::filesystem;

// Passing an earlier result as seed continues a hash over more bytes; empty input returns the
// seed. The unsigned loop variable keeps bytes above 127 from being sign-extended, and the
// multiplication wraps at 64 bits.
uint64_t fnv1a(const std::string& bytes, uint64_t seed) {
    uint64_t h = seed;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

namespace {

// Padded to 16 digits, plus the closing zero, so hashes are fields of one width without spaces in
// the state file.
std::string hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// Written next to the target and renamed over it, so an interrupted build never leaves a
// half-written image behind.
bool writeAtomically(const fs::path& p, const std::string& bytes, std::string& error) {
    std::error_code ec;
    // The result is not tested here: if the folder is missing after this, opening the temporary
    // file fails and reports it.
    fs::create_directories(p.parent_path(), ec);
    const fs::path tmp = p.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, and the flush makes errors on
        // buffered bytes show in the test that follows.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            error = "cannot write " + tmp.string();
            return false;
        }
    }
    // The temporary file sits in the target's own folder, so the rename stays within one file
    // system and replaces the old file in one step.
    fs::rename(tmp, p, ec);
    if (ec) {
        error = "cannot rename " + tmp.string() + ": " + ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

struct StateLine {
    std::string definition;  // hash of the entry's definition and the fingerprint
    std::string content;     // hash of the bytes written
};

// What an entry's pixels chose, kept so an unchanged entry inside an atlas page need not be
// drawn again to know which page it belongs to.
struct FormatMemo {
    // The definition hash the format was chosen under; with any other hash the memo is ignored.
    std::string definition;
    PixelFormat format = PixelFormat::Rgba8888;
};

// What the last run left behind, both maps keyed by the output's relative path.
struct State {
    std::map<std::string, StateLine> files;
    std::map<std::string, FormatMemo> formats;
};

// The folder keeps its slash: "gfx/a/b.png" splits into "gfx/a/" and "b.png". Without a slash,
// rfind gives npos, which wraps to 0 when 1 is added, so the folder is empty and the name is the
// whole path.
std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }
std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A language's copy "lang/<tag>/gfx/..." stands for the image at "gfx/...".
std::string withoutLanguage(const std::string& path) {
    if (path.rfind("lang/", 0) != 0) return path;
    const auto slash = path.find('/', 5);
    if (slash == std::string::npos || !isLanguageTag(path.substr(5, slash - 5))) return "";
    return path.substr(slash + 1);
}

bool isImagePath(const std::string& path) {
    const std::string plain = withoutLanguage(path);
    return plain.rfind("gfx/", 0) == 0 && isSafeAssetPath(plain);
}

// Files this program may delete: its images, pages and indexes, all inside gfx/ (or a
// language's gfx/).
bool isOwnOutputPath(const std::string& full) {
    if (isImagePath(full)) return true;
    const std::string path = withoutLanguage(full);
    if (path.rfind("gfx/", 0) != 0 || path.find("..") != std::string::npos) return false;
    for (char c : path) {
        const bool ok =
            std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return nameOf(path) == kTextureIndexName;
}

// Lines "DEFINITION CONTENT PATH" for files written, "= DEFINITION FORMAT PATH" for the
// format each image chose.
State readState(const std::string& file) {
    State state;
    std::string text;
    if (file.empty() || !readFile(file, text)) return state;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string a, b, c;
        if (!(fields >> a >> b >> c)) continue;
        if (a == "=") {
            std::string path;
            FormatMemo memo;
            if (fields >> path && isImagePath(path) && formatFromName(c, memo.format)) {
                memo.definition = b;
                state.formats[path] = memo;
            }
        } else if (isOwnOutputPath(c)) {
            state.files[c] = {a, b};
        }
    }
    return state;
}

// A page to be written. members holds indexes into the entries, and spots[k] is the place of
// members[k], so the two must grow together.
struct Page {
    std::string path;
    PixelFormat format = PixelFormat::Rgba8888;
    int width = 0, height = 0;
    std::vector<size_t> members;
    std::vector<AtlasSpot> spots;
};

// A file to produce. make runs only when the stored hashes show that the file must be written,
// which spares the drawing for unchanged ones.
struct Output {
    std::string path;
    std::string definition;
    bool counted = true;  // images and pages; indexes are bookkeeping
    std::function<bool(std::string& bytes, std::string& error)> make;
};

}  // namespace

// Hashes the running executable through Linux's /proc, so a program built with different bytes
// gives a different value. Used as the fingerprint in the options, it makes every image definition
// change with the program.
std::string selfFingerprint() {
    std::string self;
    if (!readFile("/proc/self/exe", self)) return "unknown";
    return hex(fnv1a(self));
}

bool generate(const std::vector<Entry>& entries, const GenerateOptions& options, GenerateReport& report,
              std::string& error) {
    for (const auto& e : entries) {
        if (!validateEntry(e, error)) return false;
        if (nameOf(e.path).rfind(kAtlasPagePrefix, 0) == 0) {
            error = e.source + ":" + std::to_string(e.line) + ": names starting with " + kAtlasPagePrefix +
                    " are kept for atlas pages";
            return false;
        }
    }
    const fs::path out(options.outDir);
    const State previous = readState(options.stateFile);
    const std::string flags =
        std::string(options.atlases ? "atlases " : "") + (options.formats ? "formats" : "") +
        (options.pngFormats ? "" : " jpeg-formats-only") + (options.pngAsDrawn ? " png-as-drawn" : "");

    // Each image's format: remembered for an unchanged definition, else chosen from its pixels.
    const size_t n = entries.size();
    std::vector<std::string> definitions(n);
    std::vector<PixelFormat> formats(n, PixelFormat::Rgba8888);
    // A language's pictures stay files of their own: the pages are the default language's, and
    // a language adds only what differs.
    auto isPiece = [&](size_t i) {
        const Entry& e = entries[i];
        return options.atlases && !e.isJpeg() && e.width <= kAtlasPieceMax && e.height <= kAtlasPieceMax &&
               e.path.rfind("lang/", 0) != 0;
    };
    std::map<size_t, Image> drawn;      // reduced to the image's own format
    std::map<size_t, Image> originals;  // as drawn, for pieces that may go onto a 32-bit page
    auto draw = [&](size_t i, std::string& err) -> bool {
        if (drawn.count(i)) return true;
        Image image, reduced;
        if (!drawEntry(entries[i], image, err)) return false;
        const bool choose = options.formats && (options.pngFormats || entries[i].isJpeg());
        formats[i] = choose ? chooseFormat(image, reduced) : PixelFormat::Rgba8888;
        if (isPiece(i)) originals[i] = image;
        drawn[i] = choose && !options.pngAsDrawn ? std::move(reduced) : std::move(image);
        return true;
    };
    // The pixels to store for an image in `format`: its own reduction, or as drawn.
    auto pixelsFor = [&](size_t i, PixelFormat format, std::string& err) -> const Image* {
        if (!draw(i, err)) return nullptr;
        if (format == formats[i]) return &drawn.at(i);
        return originals.count(i) ? &originals.at(i) : nullptr;
    };
    for (size_t i = 0; i < n; ++i) {
        const Entry& e = entries[i];
        definitions[i] = hex(fnv1a(options.fingerprint + "\n" + flags + "\n" + e.canonical));
        // A JPEG keeps its file; the game dithers it as it goes up, where the picture as
        // drawn keeps the bound under that dither.
        if (e.isJpeg() && !options.formats) continue;
        auto memo = previous.formats.find(e.path);
        if (memo != previous.formats.end() && memo->second.definition == definitions[i]) {
            formats[i] = memo->second.format;
        } else if (!draw(i, error)) {
            return false;
        }
    }

    // A folder's small PNGs share pages: in their format when they all chose the same one,
    // else 32-bit (which every piece passes).
    std::vector<Page> pages;
    std::vector<int> pageOf(n, -1);
    std::vector<PixelFormat> shown = formats;  // what the GPU holds: a piece takes its page's
    std::map<std::string, std::vector<size_t>> groups;
    for (size_t i = 0; i < n; ++i)
        if (isPiece(i)) groups[folderOf(entries[i].path)].push_back(i);
    for (const auto& [folder, members] : groups) {
        if (members.size() < 2) continue;
        PixelFormat format = formats[members[0]];
        std::vector<AtlasPiece> pieces;
        for (size_t i : members) {
            pieces.push_back({entries[i].width, entries[i].height});
            if (formats[i] != format) format = PixelFormat::Rgba8888;
        }
        const AtlasLayout layout = packAtlas(pieces, kAtlasPageMax, kAtlasPad);
        const size_t first = pages.size();
        for (size_t p = 0; p < layout.pages.size(); ++p) {
            Page page;
            page.path =
                folder + kAtlasPagePrefix + "-" + formatName(format) + "-" + std::to_string(p + 1) + ".png";
            page.format = format;
            page.width = layout.pages[p].first;
            page.height = layout.pages[p].second;
            pages.push_back(page);
        }
        for (size_t k = 0; k < members.size(); ++k) {
            const AtlasSpot& spot = layout.spots[k];
            if (spot.page < 0) continue;
            Page& page = pages[first + static_cast<size_t>(spot.page)];
            page.members.push_back(members[k]);
            page.spots.push_back({0, spot.x, spot.y});
            pageOf[members[k]] = static_cast<int>(first) + spot.page;
            shown[members[k]] = format;
        }
    }

    std::vector<Output> outputs;
    for (size_t i = 0; i < n; ++i) {
        if (pageOf[i] >= 0) continue;
        outputs.push_back(
            {entries[i].path, definitions[i], true, [&, i](std::string& bytes, std::string& err) {
                 if (entries[i].isJpeg()) {
                     drawn.erase(i);
                     return renderEntry(entries[i], bytes, err);
                 }
                 const Image* image = pixelsFor(i, formats[i], err);
                 const bool ok = image && encodePng(*image, bytes, err);
                 drawn.erase(i);  // each image is written once
                 originals.erase(i);
                 return ok;
             }});
    }
    for (const Page& page : pages) {
        std::string recipe = options.fingerprint + "\npage " + std::to_string(page.width) + "x" +
                             std::to_string(page.height) + " " + formatName(page.format);
        for (size_t k = 0; k < page.members.size(); ++k) {
            recipe += "\n" + definitions[page.members[k]] + " " + std::to_string(page.spots[k].x) + " " +
                      std::to_string(page.spots[k].y);
        }
        outputs.push_back({page.path, hex(fnv1a(recipe)), true, [&](std::string& bytes, std::string& err) {
                               std::vector<const Image*> pieces;
                               for (size_t i : page.members) {
                                   const Image* image = pixelsFor(i, page.format, err);
                                   if (!image) return false;
                                   pieces.push_back(image);
                               }
                               const Image sheet =
                                   composePage(page.width, page.height, pieces, page.spots, kAtlasPad);
                               for (size_t i : page.members) {
                                   drawn.erase(i);
                                   originals.erase(i);
                               }
                               return encodePng(sheet, bytes, err);
                           }});
    }
    // One index per folder: "NAME FORMAT" for a 16-bit image or a page, with "PAGE X Y W H"
    // after it for an image that lives on a page.
    std::map<std::string, std::map<std::string, std::string>> indexLines;
    for (size_t i = 0; i < n; ++i) {
        const Entry& e = entries[i];
        std::string line = nameOf(e.path) + " " + formatName(shown[i]);
        if (pageOf[i] >= 0) {
            const Page& page = pages[static_cast<size_t>(pageOf[i])];
            const auto k = static_cast<size_t>(std::find(page.members.begin(), page.members.end(), i) -
                                               page.members.begin());
            std::ostringstream where;
            where << ' ' << nameOf(page.path) << ' ' << page.spots[k].x << ' ' << page.spots[k].y << ' '
                  << e.width << ' ' << e.height;
            line += where.str();
        } else if (shown[i] == PixelFormat::Rgba8888) {
            continue;
        }
        indexLines[folderOf(e.path)][nameOf(e.path)] = line;
    }
    for (const Page& page : pages)
        indexLines[folderOf(page.path)][nameOf(page.path)] =
            nameOf(page.path) + " " + formatName(page.format);
    for (const auto& [folder, lines] : indexLines) {
        std::string text = "# image format [page x y width height]\n";
        for (const auto& [name, line] : lines)
            text += line + "\n";
        outputs.push_back(
            {folder + kTextureIndexName, hex(fnv1a(text)), false, [text](std::string& bytes, std::string&) {
                 bytes = text;
                 return true;
             }});
    }

    std::map<std::string, StateLine> next;
    bool ok = true;
    for (const Output& o : outputs) {
        const fs::path target = out / o.path;
        auto it = previous.files.find(o.path);
        if (it != previous.files.end() && it->second.definition == o.definition) {
            std::string existing;
            if (readFile(target.string(), existing) && hex(fnv1a(existing)) == it->second.content) {
                next[o.path] = it->second;
                if (o.counted) ++report.unchanged;
                continue;
            }
        }
        std::string bytes;
        if (!o.make(bytes, error) || !writeAtomically(target, bytes, error)) {
            ok = false;
            break;
        }
        next[o.path] = {o.definition, hex(fnv1a(bytes))};
        if (o.counted) {
            ++report.written;
            report.writtenPaths.push_back(o.path);
        }
    }
    if (ok) {
        // Only files this program made (they are in the state) are ever deleted.
        for (const auto& [path, line] : previous.files) {
            if (next.count(path)) continue;
            std::error_code ec;
            if (fs::remove(out / path, ec) && nameOf(path) != kTextureIndexName) ++report.removed;
        }
    } else {
        for (const auto& [path, line] : previous.files)
            next.emplace(path, line);
    }
    if (!options.stateFile.empty()) {
        std::string text;
        for (const auto& [path, line] : next)
            text += line.definition + " " + line.content + " " + path + "\n";
        for (size_t i = 0; i < n && ok; ++i)
            text += "= " + definitions[i] + " " + formatName(formats[i]) + " " + entries[i].path + "\n";
        std::string stateError;
        if (!writeAtomically(options.stateFile, text, stateError)) {
            if (ok) error = stateError;
            return false;
        }
    }
    return ok;
}

}  // namespace images
