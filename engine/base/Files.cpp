#include "engine/base/Files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/base/Language.h"

#ifndef ENGINE_DEFAULT_ASSET_DIR
#define ENGINE_DEFAULT_ASSET_DIR "assets"
#endif

namespace engine {
namespace {

std::string& rootStorage() {
    // The environment is read once, on the first use of the root; an empty variable counts as
    // unset.
    static std::string root = [] {
        if (const char* env = std::getenv("EMBERFEAST_ASSETS"); env && *env) return std::string(env);
        return std::string(ENGINE_DEFAULT_ASSET_DIR);
    }();
    return root;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

template <class Bytes>
bool readWholeInto(const std::string& file, Bytes& out, std::size_t limit) {
    const FilePtr f(std::fopen(file.c_str(), "rb"));
    if (!f) return false;
    struct stat st {};
    if (::fstat(::fileno(f.get()), &st) != 0) return false;
    if (S_ISDIR(st.st_mode)) {
        // No call has failed at this point (a folder can be opened for reading), so errno is set
        // by hand.
        errno = EISDIR;
        return false;
    }
    const auto size = static_cast<std::uintmax_t>(st.st_size > 0 ? st.st_size : 0);
    if (size > limit) {
        errno = EFBIG;
        return false;
    }
    // One read of the size the file tells, then on to its end: it may have grown, or (a pipe)
    // tell no size at all.
    Bytes bytes(static_cast<std::size_t>(size), 0);
    // Cut to what was really read: a file that shrank after fstat must not leave zero bytes at the
    // end.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f.get()));
    char more[4096];
    while (const std::size_t n = std::fread(more, 1, sizeof more, f.get())) {
        // Subtracting cannot wrap, as bytes.size() is at most limit here, while a sum could near
        // kNoLimit. With a limit of 10 and 8 bytes held, 2 more fit and 3 are refused.
        if (n > limit - bytes.size()) {
            errno = EFBIG;
            return false;
        }
        bytes.insert(bytes.end(), more, more + n);
    }
    // fread returns 0 for an error as well as at the end of the file; only ferror tells them
    // apart.
    if (std::ferror(f.get())) return false;
    // Reached on success only, so a failed read leaves the caller's buffer as it was.
    out = std::move(bytes);
    return true;
}

std::string& languageStorage() {
    static std::string tag;
    return tag;
}

constexpr std::string_view kLanguageFolder = "lang/";

Files::LookupObserver& lookupObserver() {
    static Files::LookupObserver observer;
    return observer;
}

}  // namespace

void Files::setLookupObserver(LookupObserver observer) { lookupObserver() = std::move(observer); }

const std::string& Files::root() { return rootStorage(); }

void Files::setRoot(std::string folder) { rootStorage() = std::move(folder); }

bool Files::setLanguage(std::string_view tag) {
    if (!tag.empty() && !isLanguageTag(tag)) return false;
    std::string canonical = tag.empty() ? std::string() : canonicalTag(tag);
    languageStorage() = canonical == kDefaultLanguage ? std::string() : std::move(canonical);
    return true;
}

const std::string& Files::language() { return languageStorage(); }

std::string Files::languagePath(std::string_view path) {
    const std::string& tag = language();
    if (tag.empty() || path.empty() || path.front() == '/' || path.starts_with(kLanguageFolder)) return {};
    std::string out(kLanguageFolder);
    out += tag;
    out += '/';
    out += path;
    return out;
}

std::string Files::resolvePlain(std::string_view path) {
    if (!path.empty() && path.front() == '/') return std::string(path);
    if (const auto& observer = lookupObserver()) observer(path);
    std::string out = root();
    if (!out.empty() && out.back() != '/') out += '/';
    out += path;
    return out;
}

Files::Location Files::locate(std::string_view path) {
    if (const std::string own = languagePath(path); !own.empty()) {
        std::string file = root();
        if (!file.empty() && file.back() != '/') file += '/';
        file += own;
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            if (const auto& observer = lookupObserver()) observer(path);
            return {std::move(file), true};
        }
    }
    return {resolvePlain(path), false};
}

std::string Files::resolve(std::string_view path) { return locate(path).file; }

bool Files::exists(std::string_view path) {
    std::error_code ec;
    // The error_code overload reports a failure as false instead of throwing.
    return std::filesystem::is_regular_file(resolve(path), ec);
}

bool Files::readText(std::string_view path, std::string& out) { return readWhole(resolve(path), out); }

bool Files::readWhole(const std::string& file, std::string& out, std::size_t limit) {
    return readWholeInto(file, out, limit);
}

bool Files::readWhole(const std::string& file, std::vector<std::uint8_t>& out, std::size_t limit) {
    return readWholeInto(file, out, limit);
}

bool Files::writeWhole(const std::string& file, std::string_view bytes) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    // A short write does not return at once, since the file must still be closed.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The close flushes: a full disk shows only there.
    const bool closed = std::fclose(f) == 0;
    return written && closed;
}

}  // namespace engine
