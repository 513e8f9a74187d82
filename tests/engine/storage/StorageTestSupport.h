/*
 * Gives tests a scratch folder on disk, whole-file reading and writing, and a record of what the
 * engine logs. TempFolder owns its folder from construction to destruction, so a path from file()
 * is good only while the object lives. LogCapture clears the engine's log sink when it ends and
 * does not put an earlier one back.
 */
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace storagetest {

namespace fs = std::filesystem;

// A throw-away folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the unique suffix over the six X's in place, so it needs a writable
        // string.
        std::string pattern = (fs::temp_directory_path() / "emberfeast-settings-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~TempFolder() {
        // With an error_code a failed removal is ignored; an exception leaving a destructor would
        // end the program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // A copy would be a second owner removing the same folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }
    std::string file(const std::string& relative) const { return (path_ / relative).string(); }
    // Names in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(path_))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    fs::path path_;
};

inline std::string readAll(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Collects log lines while it lives.
class LogCapture {
public:
    LogCapture() {
        engine::resetLogOnce();
        engine::setLogSink(&LogCapture::sink, this);
    }
    ~LogCapture() { engine::setLogSink(nullptr, nullptr); }
    std::vector<std::string> lines;

private:
    static void sink(engine::LogLevel, std::string_view tag, std::string_view message, void* user) {
        static_cast<LogCapture*>(user)->lines.push_back(std::string(tag) + ": " + std::string(message));
    }
};

}  // namespace storagetest
