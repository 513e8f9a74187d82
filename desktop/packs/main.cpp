// Lists which pack every asset file goes in, for the browser build's packing step:
//   emberfeast-packs ASSETS_FOLDER  ->  one "pack<TAB>path" line per file, then
//   "order<TAB>boot front ..." (the streaming order, boot first).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scenes/ScenePacks.h"

// The whole list is gathered before anything is printed, so a folder that cannot be read yields an
// error and no partial list.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: emberfeast-packs ASSETS_FOLDER\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path root(argv[1]);
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        std::fprintf(stderr, "emberfeast-packs: %s is not a folder\n", argv[1]);
        return 2;
    }
    std::vector<std::string> files;
    // increment(ec) reports a failure through ec instead of throwing, which ends the loop and is
    // tested right after it.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path().lexically_relative(root).generic_string());
    if (ec) {
        std::fprintf(stderr, "emberfeast-packs: cannot read %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    // Directory order is unspecified; sorting keeps the output the same from run to run.
    std::sort(files.begin(), files.end());
    // Takes paths relative to root, the form stored in files, and returns false when an asset
    // cannot be opened or read.
    const scenes::ReadAsset read = [&root](const std::string& path, std::string& text) {
        std::ifstream in(root / path, std::ios::binary);
        if (!in) return false;
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return !in.bad();
    };
    for (const std::string& f : files)
        std::printf("%s\t%s\n", scenes::packOfAsset(f, read).c_str(), f.c_str());
    // The boot pack is printed apart from the list, so the line is complete even when
    // streamingOrder() is empty.
    std::printf("order\t%s", scenes::kBootPack);
    for (const std::string& p : scenes::streamingOrder())
        std::printf(" %s", p.c_str());
    std::printf("\n");
    return 0;
}
