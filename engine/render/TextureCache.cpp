#include "engine/render/TextureCache.h"

#include <cctype>
#include <charconv>
#include <future>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Words.h"
#include "engine/base/Worker.h"
#include "engine/platform/ImageFile.h"
#include "engine/platform/ImageHeader.h"

namespace engine {

// A decode started ahead on the worker; taken (once) by the texture's first read.
struct TextureCache::Pending {
    // Valid from the start of a decode until get() takes it. The cache entry and the texture's
    // pixel source share it, so it can outlive removeAll().
    std::future<ImageData> result;
};

namespace {

// A page is a file of the index's own folder: no separators, nothing hidden.
bool isPlainFileName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (char c : name) {
        const bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

bool readCount(std::string_view text, int& out, int least) {
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, out);
    // The number must fill the whole field: "12px" stops at the p and fails.
    return ec == std::errc() && at == end && out >= least && out <= 16384;
}

}  // namespace

std::vector<TextureCache::IndexLine> TextureCache::parseIndex(std::string_view text, std::vector<int>* bad) {
    std::vector<IndexLine> lines;
    TextLines in(text);
    std::string_view line;
    // Blank and comment lines are skipped but still counted, so the numbers in `bad` match the
    // file.
    for (int number = 1; in.next(line); ++number) {
        Words fields(line);
        std::string_view name, format, page, x, y, w, h;
        IndexLine e;
        if (!fields.next(name) || name[0] == '#') continue;
        e.name = name;
        bool ok = fields.next(format) && pixelFormatFromName(format, e.format) && isPlainFileName(e.name);
        if (ok && fields.next(page)) {
            e.page = page;
            ok = isPlainFileName(e.page) && e.page != e.name && fields.next(x) && fields.next(y) &&
                 fields.next(w) && fields.next(h) && readCount(x, e.x, 0) && readCount(y, e.y, 0) &&
                 readCount(w, e.width, 1) && readCount(h, e.height, 1);
        }
        if (ok)
            lines.push_back(std::move(e));
        else if (bad)
            bad->push_back(number);
    }
    return lines;
}

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

TexturePtr TextureCache::find(std::string_view path) const {
    auto it = textures_.find(std::string(path));
    return it == textures_.end() ? nullptr : it->second.texture;
}

const TextureCache::IndexEntry* TextureCache::indexEntry(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    auto it = folders_.find(folder);
    if (it == folders_.end()) {
        FolderIndex index;
        std::string text;
        const std::string indexPath = folder + kIndexName;
        // Each folder's own index: a language's copies are listed in the index of their folder.
        if (Files::readWhole(Files::resolvePlain(indexPath), text)) {
            std::vector<int> bad;
            for (const IndexLine& line : parseIndex(text, &bad))
                index[line.name] = line;
            for (int number : bad)
                logOnce("texture-index:" + indexPath + ":" + std::to_string(number), LogLevel::Warning,
                        "texture", indexPath + ":" + std::to_string(number) + ": bad line, ignored");
        }
        it = folders_.emplace(folder, std::move(index)).first;
    }
    auto entry = it->second.find(slash == std::string::npos ? path : path.substr(slash + 1));
    return entry == it->second.end() ? nullptr : &entry->second;
}

TexturePtr TextureCache::load(std::string_view path) {
    std::string key(path);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.texture;
    // The chosen language's own copy comes first: in its folder's index, or a file of its own.
    std::string from = key;
    if (std::string own = Files::languagePath(key); !own.empty() && (indexEntry(own) || Files::exists(own)))
        from = std::move(own);
    return loadFrom(std::move(key), from);
}

TexturePtr TextureCache::loadFrom(std::string key, const std::string& from) {
    const IndexEntry* entry = indexEntry(from);
    if (!entry || entry->page.empty()) {
        const PixelFormat format = entry ? entry->format : PixelFormat::Rgba8888;
        TexturePtr tex = loadFile(key, Files::resolvePlain(from));
        // A JPEG's pixels never lie on a 16-bit format's levels.
        if (tex) tex->setFormat(format, key.ends_with(".jpg") || key.ends_with(".jpeg"));
        return tex;
    }
    const IndexEntry found = *entry;  // loading the page may read other indexes
    const std::string folder = from.substr(0, from.rfind('/') + 1);
    const std::string pagePath = folder + found.page;
    const IndexEntry* pageEntry = indexEntry(pagePath);
    // A page is a plain image of the index's own folder (never another language's page of the
    // same name); a page said to lie on another page is a broken index.
    TexturePtr page;
    if (!pageEntry || pageEntry->page.empty()) {
        auto it = textures_.find(pagePath);
        page = it != textures_.end() ? it->second.texture : loadFrom(pagePath, pagePath);
    }
    if (page) pages_.insert(pagePath);
    TexturePtr tex = Texture::makeRegion(page, found.x, found.y, found.width, found.height, key);
    if (!tex) {
        logOnce("image:" + key, LogLevel::Warning, "texture",
                "cannot load image " + key + ": not on its atlas page " + pagePath);
        return nullptr;
    }
    // Its pixels are the page's: nothing of its own to decode ahead.
    textures_.emplace(std::move(key), Entry{tex, std::make_shared<Pending>(), {}});
    return tex;
}

TexturePtr TextureCache::loadFile(const std::string& key, std::string file) {
    ImageData image;
    // Other formats (and headers we cannot read) are decoded at once, as they always were.
    if (!readImageSize(file, image.width, image.height) && !decodeImageFile(file, image)) {
        logOnce("image:" + key, LogLevel::Warning, "texture", "cannot load image " + key);
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(image.width, image.height, std::move(image.rgba), key);
    auto pending = std::make_shared<Pending>();
    tex->setPixelSource([file, key, pending](std::vector<std::uint8_t>& rgba, int& w, int& h) {
        ImageData again;
        if (pending->result.valid()) {
            again = pending->result.get();
        }
        if (again.rgba.empty() && !decodeImageFile(file, again)) {
            logOnce("image-decode:" + key, LogLevel::Warning, "texture", "cannot decode image " + key);
            return false;
        }
        rgba = std::move(again.rgba);
        w = again.width;
        h = again.height;
        return true;
    });
    textures_.emplace(key, Entry{tex, std::move(pending), std::move(file)});
    return tex;
}

void TextureCache::prefetch(const std::vector<std::string_view>& paths) {
    const bool ahead = prefetching_ && Worker::available();
    if (ahead) prepareImageDecoding();
    for (std::string_view path : paths) {
        const TexturePtr loaded = load(path);
        if (!loaded || !ahead) continue;
        // An image on an atlas page decodes as its page.
        const std::string target = loaded->page() ? loaded->page()->source() : std::string(path);
        auto found = textures_.find(target);
        if (found == textures_.end()) continue;
        Entry& e = found->second;
        if (e.texture->hasPixels() || e.pending->result.valid()) continue;
        auto promise = std::make_shared<std::promise<ImageData>>();
        e.pending->result = promise->get_future();
        const bool posted = Worker::shared().post([promise, file = e.file](bool run) {
            ImageData image;
            // A failed decode hands over nothing: the first read tries again and logs.
            if (run && !decodeImageFile(file, image)) image = {};
            promise->set_value(std::move(image));
        });
        if (!posted) e.pending->result = {};
    }
}

void TextureCache::finishPrefetch() {
    // Each entry is made with a Pending, regions too, so no null check is needed.
    for (auto& [path, e] : textures_)
        if (e.pending->result.valid()) e.texture->restorePixels();
}

// A region answers for its page, so one decoded page lists each loaded image on it. The order is
// the hash map's and not fixed.
std::vector<std::string> TextureCache::pathsInMemory() const {
    std::vector<std::string> out;
    // A page is held for the images on it, which are listed under their own paths.
    for (const auto& [path, e] : textures_)
        if (e.texture->hasPixels() && !pages_.count(path)) out.push_back(path);
    return out;
}

// Indexes are read afresh by the next load. Textures still in use can re-read their pixels, but
// loading such a path again makes a second texture.
void TextureCache::removeAll() {
    textures_.clear();
    folders_.clear();
    pages_.clear();
}

}  // namespace engine
