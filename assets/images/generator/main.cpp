// The stand-in image generator: draws every image the manifests define.
//
//   image_generator --out DIR [--state FILE] [--no-atlases] [--no-16bit | --no-16bit-png]
//   [MANIFEST|FOLDER]... image_generator --list [MANIFEST|FOLDER]...
//
// Without manifests it reads every *.txt in the source folder it was built from.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Draw.h"
#include "Generator.h"
#include "Manifest.h"

#ifndef IMAGES_MANIFEST_DIR
// Used when the build defines no folder: manifests are then looked up in the current directory.
#define IMAGES_MANIFEST_DIR "."
#endif

namespace {

// Returns 2 so that main can return the call directly, which keeps a wrong command line apart from
// the 1 of a failed load or run.
int usage() {
    std::fprintf(stderr,
                 "usage: image_generator --out DIR [--state FILE] [--quiet] [--no-atlases]\n"
                 "                       [--no-16bit | --no-16bit-png]\n"
                 "                       [MANIFEST|FOLDER]...\n"
                 "       image_generator --list [MANIFEST|FOLDER]...\n"
                 "       image_generator --kinds\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool list = false, listKinds = false, quiet = false;
    images::GenerateOptions options;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--list") {
            list = true;
        } else if (a == "--kinds") {
            listKinds = true;
        } else if (a == "--quiet") {
            quiet = true;
        } else if (a == "--no-atlases") {
            options.atlases = false;
        } else if (a == "--no-16bit") {
            options.formats = false;
        } else if (a == "--no-16bit-png") {
            options.pngFormats = false;
        } else if ((a == "--out" || a == "--state") && i + 1 < argc) {
            (a == "--out" ? options.outDir : options.stateFile) = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            // Unknown options end here, and so does --out or --state as the last argument, because
            // the branch above takes them only with a value following.
            return usage();
        } else {
            inputs.push_back(a);
        }
    }
    // Answered before the --out check and before any manifest is read, so --kinds works on its
    // own. Each line is a kind's name followed by its parameter names.
    if (listKinds) {
        for (const auto& [name, kind] : images::kinds()) {
            std::printf("%s", name.c_str());
            for (const auto& p : kind.params)
                std::printf(" %s", p.name.c_str());
            std::printf("\n");
        }
        return 0;
    }
    // Listing writes no images, so it alone may go on without an output folder.
    if (!list && options.outDir.empty()) return usage();
    if (inputs.empty()) inputs.push_back(IMAGES_MANIFEST_DIR);

    std::vector<images::Entry> entries;
    images::ParseError parseError;
    // All manifests are loaded before generation starts, so a parse error ends the run with no
    // image written.
    if (!images::loadManifests(inputs, entries, parseError)) {
        std::fprintf(stderr, "image_generator: %s\n", parseError.message.c_str());
        return 1;
    }
    if (list) {
        for (const auto& e : entries)
            std::printf("%s\n", e.path.c_str());
        return 0;
    }
    // Needed only for a real run; --kinds and --list have returned by now.
    options.fingerprint = images::selfFingerprint();
    images::GenerateReport report;
    std::string error;
    if (!images::generate(entries, options, report, error)) {
        std::fprintf(stderr, "image_generator: %s\n", error.c_str());
        return 1;
    }
    // --quiet drops this summary only; errors still go to stderr.
    if (!quiet) {
        std::printf("images: %d written, %d unchanged, %d removed\n", report.written, report.unchanged,
                    report.removed);
    }
    return 0;
}
