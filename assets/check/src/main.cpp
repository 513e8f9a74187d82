// Fails when the game code asks for an asset path that nothing provides.
//
//   asset_check [--list] [--families FILE] [--provided FILE]... [--provider COMMAND]...
//               [--assets DIR]... SOURCE_FOLDER...
//
// Paths come from the string literals starting with gfx/, sfx/ or spine/ in the C++ sources;
// providers are generator commands that print the paths they make, one a line.
#include <iostream>
#include <string>

#include "AssetCheck.h"

int main(int argc, char** argv) {
    asset_check::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--list") {
            options.list = true;
        } else if (a == "--families" && hasValue) {
            options.familiesFile = argv[++i];
        } else if (a == "--provided" && hasValue) {
            options.providedLists.push_back(argv[++i]);
        } else if (a == "--provider" && hasValue) {
            options.providers.push_back(argv[++i]);
        } else if (a == "--assets" && hasValue) {
            options.assetFolders.push_back(argv[++i]);
        } else if (!a.empty() && a[0] != '-') {
            options.sourceFolders.push_back(a);
        } else {
            std::cerr << "usage: asset_check [--list] [--families FILE] [--provided FILE]... "
                         "[--provider COMMAND]... [--assets DIR]... SOURCE_FOLDER...\n";
            return 2;
        }
    }
    return asset_check::run(options, std::cout, std::cerr);
}
