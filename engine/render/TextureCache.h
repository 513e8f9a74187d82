#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/PixelFormat.h"
#include "engine/render/Texture.h"

namespace engine {

// Loads each image once per path. Emptying it only drops the cache's hold: textures that
// live sprites still show stay valid until those sprites go.
//
// A PNG or JPEG is only measured when loaded (its header gives the size); its pixels are
// decoded when a step first needs them, normally its first draw, so images a screen makes
// but never shows cost no memory. Prefetching decodes images ahead on the engine's worker
// thread, for a screen about to appear, while the game goes on.
//
// A folder may hold an index, "textures.txt", written with the images: one line per image,
// `NAME FORMAT [PAGE X Y WIDTH HEIGHT]`, giving the GPU format chosen for it and, for an
// image packed onto an atlas page of the same folder, where on the page it lies. Such an
// image loads as a region of the page under its own path; the game never sees the page.
// A language's copy of an image (Files::languagePath) is taken before the image itself,
// whether it is a file of its own or a piece of a page listed in its own folder's index.
class TextureCache {
public:
    static TextureCache& shared();

    // nullptr (and one log line per path) when the file is missing or not an image.
    TexturePtr load(std::string_view path);
    // Already cached, without loading.
    TexturePtr find(std::string_view path) const;
    void removeAll();
    std::size_t size() const { return textures_.size(); }

    // Loads the images and, while prefetching is on, decodes those not yet in memory on the
    // worker; the first step that needs one takes the result (waiting only if it is not
    // done). Off, or without threads, it only loads.
    void prefetch(const std::vector<std::string_view>& paths);
    // Off while nothing draws pixels (the null renderer): decoding ahead would only hold
    // memory that no one uses.
    void setPrefetching(bool on) { prefetching_ = on; }
    bool isPrefetching() const { return prefetching_; }
    // Waits for the decodes under way and takes their results (tests, and screens that
    // must not wait at their first frame).
    void finishPrefetch();
    // Paths whose pixels are held in memory now (decoded and not yet uploaded, or kept); an
    // atlas page shows as the paths of the images on it that were loaded.
    std::vector<std::string> pathsInMemory() const;

    static constexpr const char* kIndexName = "textures.txt";

    // One line of a folder's index.
    struct IndexLine {
        std::string name;
        PixelFormat format = PixelFormat::Rgba8888;
        std::string page;  // empty: a file of its own
        int x = 0, y = 0, width = 0, height = 0;
    };
    // The lines of an index's text; the numbers of lines that cannot be read go in `bad`.
    static std::vector<IndexLine> parseIndex(std::string_view text, std::vector<int>* bad = nullptr);

private:
    using IndexEntry = IndexLine;
    using FolderIndex = std::unordered_map<std::string, IndexEntry>;
    const IndexEntry* indexEntry(const std::string& path);
    // `from` is where the image is read: the path itself, or a language's copy of it.
    TexturePtr loadFrom(std::string key, const std::string& from);
    TexturePtr loadFile(const std::string& key, std::string file);

    struct Pending;
    struct Entry {
        TexturePtr texture;
        std::shared_ptr<Pending> pending;
        std::string file;  // what its pixels are read from; empty for a piece of a page
    };
    std::unordered_map<std::string, Entry> textures_;
    std::unordered_map<std::string, FolderIndex> folders_;  // by folder ("gfx/Finish/")
    std::unordered_set<std::string> pages_;                 // paths loaded as atlas pages
    bool prefetching_ = false;
};

}  // namespace engine
