// The stand-in image generator: draws every image the manifests define.
//
//   image_generator --out DIR [--state FILE] [--no-atlases] [--no-16bit | --no-16bit-png |
//   --16bit-png-as-drawn] [--lang FOLDER] [MANIFEST|FOLDER]...
//   image_generator --list [--lang FOLDER] [MANIFEST|FOLDER]...
//
// Without manifests it reads every *.txt in the source folder it was built from, and the
// language tables beside it. --lang FOLDER draws each picture with words again in every
// language of FOLDER's tables, as lang/<tag>/<path>.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Draw.h"
#include "Generator.h"
#include "Languages.h"
#include "Manifest.h"

#ifndef IMAGES_MANIFEST_DIR
// Used when the build defines no folder: manifests are then looked up in the current directory.
#define IMAGES_MANIFEST_DIR "."
#endif

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: image_generator --out DIR [--state FILE] [--quiet] [--no-atlases]\n"
                 "                       [--no-16bit | --no-16bit-png | --16bit-png-as-drawn]\n"
                 "                       [--lang FOLDER]\n"
                 "                       [MANIFEST|FOLDER]...\n"
                 "       image_generator --list [--lang FOLDER] [MANIFEST|FOLDER]...\n"
                 "       image_generator --kinds\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool list = false, listKinds = false, quiet = false;
    images::GenerateOptions options;
    std::vector<std::string> inputs;
    std::string langDir;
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
        } else if (a == "--lang" && i + 1 < argc) {
            langDir = argv[++i];
        } else if (a == "--16bit-png-as-drawn") {
            options.pngAsDrawn = true;
        } else if ((a == "--out" || a == "--state") && i + 1 < argc) {
            (a == "--out" ? options.outDir : options.stateFile) = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            return usage();
        } else {
            inputs.push_back(a);
        }
    }
    if (listKinds) {
        for (const auto& [name, kind] : images::kinds()) {
            std::printf("%s", name.c_str());
            for (const auto& p : kind.params)
                std::printf(" %s", p.name.c_str());
            std::printf("\n");
        }
        return 0;
    }
    if (!list && options.outDir.empty()) return usage();
    if (inputs.empty()) {
        inputs.push_back(IMAGES_MANIFEST_DIR);
        if (langDir.empty()) langDir = IMAGES_MANIFEST_DIR "/../lang";
    }

    std::vector<images::Entry> entries;
    images::ParseError parseError;
    if (!images::loadManifests(inputs, entries, parseError)) {
        std::fprintf(stderr, "image_generator: %s\n", parseError.message.c_str());
        return 1;
    }
    if (!langDir.empty()) {
        images::Languages languages;
        std::string error;
        std::vector<images::Entry> translated;
        if (!images::loadLanguages(langDir, languages, error) ||
            !images::languageEntries(entries, languages, translated, error)) {
            std::fprintf(stderr, "image_generator: %s\n", error.c_str());
            return 1;
        }
        entries.insert(entries.end(), translated.begin(), translated.end());
    }
    if (list) {
        for (const auto& e : entries)
            std::printf("%s\n", e.path.c_str());
        return 0;
    }
    options.fingerprint = images::selfFingerprint();
    images::GenerateReport report;
    std::string error;
    if (!images::generate(entries, options, report, error)) {
        std::fprintf(stderr, "image_generator: %s\n", error.c_str());
        return 1;
    }
    if (!quiet) {
        std::printf("images: %d written, %d unchanged, %d removed\n", report.written, report.unchanged,
                    report.removed);
    }
    return 0;
}
