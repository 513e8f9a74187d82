// Runs a fuzz target over saved inputs, without fuzzing: every file given, every file of the
// folders given, or with DIR/*.ext those of a folder whose names end in .ext (a folder that
// does not exist holds nothing). Fails when there was nothing to run, so a corpus that went
// missing is noticed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::size_t total = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<fs::path> files;
        std::error_code ec;
        fs::path where = argv[i];
        std::string suffix;
        if (const std::string last = where.filename().string(); last.rfind("*", 0) == 0) {
            suffix = last.substr(1);
            where = where.parent_path();
        }
        if (suffix.empty() && fs::is_regular_file(where, ec)) {
            files.push_back(where);
        } else if (fs::is_directory(where, ec)) {
            for (const auto& e : fs::recursive_directory_iterator(where, ec)) {
                const std::string name = e.path().filename().string();
                const bool matches = name.size() >= suffix.size() &&
                                     name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
                if (e.is_regular_file() && matches) files.push_back(e.path());
            }
        }
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // A copy of exactly the input's size, so reading past it is caught.
            std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
            LLVMFuzzerTestOneInput(data.data(), data.size());
        }
        std::printf("replayed %zu input(s) from %s\n", files.size(), argv[i]);
        total += files.size();
    }
    if (total == 0) {
        std::fprintf(stderr, "replay: no inputs found\n");
        return 1;
    }
    return 0;
}
