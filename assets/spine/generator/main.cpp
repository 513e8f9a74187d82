// Writes the five stand-in skeletons (JSON, text atlas, atlas page) into a folder.
//
//   spine_generator --out DIR     writes DIR/spine/*
//   spine_generator --list        prints the paths it writes ("spine/Rudur.json", ...)
#include <cstdio>
#include <filesystem>
#include <string>

#include "Model.h"
#include "Writer.h"

// Parses the arguments, fetches the skeletons, then either prints their output paths or writes
// their files. The exit status is 2 for bad usage, 1 when the folder or a skeleton cannot be
// written, and 0 otherwise.
int main(int argc, char** argv) {
    std::string out;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--list") {
            list = true;
        } else if (a == "--out" && i + 1 < argc) {
            // Takes the value as well; a trailing --out without one ends in the usage error.
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: spine_generator --out DIR | --list\n");
            return 2;
        }
    }
    if (!list && out.empty()) {
        std::fprintf(stderr, "usage: spine_generator --out DIR | --list\n");
        return 2;
    }
    const auto skeletons = spine_assets::allSkeletons();
    // --list wins over --out and returns before anything touches the disk.
    if (list) {
        for (const auto& s : skeletons)
            for (const auto& p : spine_assets::outputPaths(s))
                std::printf("%s\n", p.c_str());
        return 0;
    }
    const std::filesystem::path dir = std::filesystem::path(out) / "spine";
    std::error_code ec;
    // A folder that already exists leaves ec clear, so repeated runs work.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "spine_generator: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    for (const auto& s : skeletons) {
        std::string error;
        // The first failure ends the run; skeletons written before it stay on disk.
        if (!spine_assets::writeSkeleton(s, dir.string(), error)) {
            std::fprintf(stderr, "spine_generator: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
