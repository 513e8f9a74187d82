#include "Generator.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Draw.h"
#include "Render.h"

namespace images {

namespace fs = std::filesystem;

uint64_t fnv1a(const std::string& bytes, uint64_t seed) {
    uint64_t h = seed;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

namespace {

std::string hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

bool readFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::stringstream buf;
    buf << in.rdbuf();
    out = buf.str();
    return true;
}

// Written next to the target and renamed over it, so an interrupted build never leaves a
// half-written image behind.
bool writeAtomically(const fs::path& p, const std::string& bytes, std::string& error) {
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    const fs::path tmp = p.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            error = "cannot write " + tmp.string();
            return false;
        }
    }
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

std::map<std::string, StateLine> readState(const std::string& file) {
    std::map<std::string, StateLine> state;
    std::string text;
    if (file.empty() || !readFile(file, text)) return state;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        StateLine s;
        std::string path;
        if (fields >> s.definition >> s.content >> path && isSafeAssetPath(path)) state[path] = s;
    }
    return state;
}

}  // namespace

std::string selfFingerprint() {
    std::string self;
    if (!readFile("/proc/self/exe", self)) return "unknown";
    return hex(fnv1a(self));
}

bool generate(const std::vector<Entry>& entries, const GenerateOptions& options, GenerateReport& report,
              std::string& error) {
    for (const auto& e : entries) {
        if (!validateEntry(e, error)) return false;
    }
    const fs::path out(options.outDir);
    auto previous = readState(options.stateFile);
    std::map<std::string, StateLine> next;
    bool ok = true;
    for (const auto& e : entries) {
        const std::string definition = hex(fnv1a(options.fingerprint + "\n" + e.canonical));
        const fs::path target = out / e.path;
        auto it = previous.find(e.path);
        if (it != previous.end() && it->second.definition == definition) {
            std::string existing;
            if (readFile(target, existing) && hex(fnv1a(existing)) == it->second.content) {
                next[e.path] = it->second;
                ++report.unchanged;
                continue;
            }
        }
        std::string bytes;
        if (!renderEntry(e, bytes, error) || !writeAtomically(target, bytes, error)) {
            ok = false;
            break;
        }
        next[e.path] = {definition, hex(fnv1a(bytes))};
        ++report.written;
        report.writtenPaths.push_back(e.path);
    }
    if (ok) {
        // Only files this program made (they are in the state) are ever deleted.
        for (const auto& [path, line] : previous) {
            if (next.count(path)) continue;
            std::error_code ec;
            if (fs::remove(out / path, ec)) ++report.removed;
        }
    } else {
        for (const auto& [path, line] : previous)
            next.emplace(path, line);
    }
    if (!options.stateFile.empty()) {
        std::string text;
        for (const auto& [path, line] : next)
            text += line.definition + " " + line.content + " " + path + "\n";
        std::string stateError;
        if (!writeAtomically(options.stateFile, text, stateError)) {
            if (ok) error = stateError;
            return false;
        }
    }
    return ok;
}

}  // namespace images
