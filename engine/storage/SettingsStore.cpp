#include "engine/storage/SettingsStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string errnoText(const char* what, int err) { return std::string(what) + ": " + std::strerror(err); }

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string tempPrefix(const fs::path& file) { return file.filename().string() + ".tmp-"; }

// Opens the file a new content is written into before it replaces the old one: unnamed
// where the file system allows it, so a writer killed while writing or flushing leaves
// nothing behind; else named `temp`.
int openTemp(const fs::path& folder, const fs::path& temp, bool& unnamed) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    unnamed = fd >= 0;
    if (unnamed) return fd;
    return ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

// Gives an unnamed file the name `temp` (for the moment until the rename).
bool nameTemp(int fd, const fs::path& temp) {
    ::unlink(temp.c_str());  // left by an earlier writer that had our process id
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// The content goes to a temporary file in the same folder, flushed to disk, renamed over the
// old file, and the folder flushed so that the rename itself survives a power cut.
bool replaceFile(const fs::path& file, const std::string& content, std::string& error) {
    const fs::path temp = file.parent_path() / (tempPrefix(file) + std::to_string(::getpid()));
    for (bool allowUnnamed = true;; allowUnnamed = false) {
        bool unnamed = false;
        const int fd = allowUnnamed ? openTemp(file.parent_path(), temp, unnamed)
                                    : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            error = errnoText("create", errno);
            return false;
        }
        if (!writeAll(fd, content) || ::fsync(fd) != 0) {
            error = errnoText("write", errno);
            ::close(fd);
            if (!unnamed) ::unlink(temp.c_str());
            return false;
        }
        if (unnamed && !nameTemp(fd, temp)) {
            // No /proc, or a file system that cannot link it: write a named file instead.
            ::close(fd);
            continue;
        }
        // Renamed before closing, so that the name is there for as short a time as can be.
        const bool renamed = ::rename(temp.c_str(), file.c_str()) == 0;
        const int renameErrno = errno;
        ::close(fd);
        if (!renamed) {
            error = errnoText("rename", renameErrno);
            ::unlink(temp.c_str());
            return false;
        }
        break;
    }
    if (!syncFolder(file.parent_path())) {
        error = errnoText("sync folder", errno);
        return false;
    }
    return true;
}

// Leftovers of writers that were killed between creating and renaming their temporary file.
void removeStaleTemps(const fs::path& file) {
    std::error_code ec;
    const std::string prefix = tempPrefix(file);
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0) fs::remove(entry.path(), ec);
    }
}

enum class ReadResult { Missing, Ok, Bad };

constexpr int kMaxDepth = 64;

ReadResult readFile(const fs::path& file, nlohmann::json& out, std::string& problem) {
    std::error_code ec;
    const auto status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) return ReadResult::Missing;
    if (ec) {
        problem = ec.message();
        return ReadResult::Bad;
    }
    if (status.type() != fs::file_type::regular) {
        problem = "not a regular file";
        return ReadResult::Bad;
    }
    std::string text;
    if (!Files::readWhole(file.string(), text)) {
        problem = errnoText("unreadable", errno);
        return ReadResult::Bad;
    }
    // Writing pretty-prints the whole file, and a deeply nested entry would take memory as
    // the square of its depth: such a file is refused like any other the store cannot use.
    bool tooDeep = false;
    const nlohmann::json::parser_callback_t depthCheck = [&tooDeep](int depth, nlohmann::json::parse_event_t,
                                                                    nlohmann::json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return true;
    };
    out = nlohmann::json::parse(text, depthCheck, /*allow_exceptions=*/false);
    if (out.is_discarded()) {
        problem = "not valid JSON";
        return ReadResult::Bad;
    }
    if (tooDeep) {
        problem = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return ReadResult::Bad;
    }
    if (!out.is_object()) {
        problem = "not a JSON object";
        return ReadResult::Bad;
    }
    return ReadResult::Ok;
}

// Renames the bad file to the first free "<file>.corrupt-<n>"; empty when that failed.
std::string moveAside(const fs::path& file) {
    for (int n = 1; n < 100000; ++n) {
        const std::string target = file.string() + ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (fs::symlink_status(target, ec).type() != fs::file_type::not_found) continue;
        if (::rename(file.c_str(), target.c_str()) == 0) return target;
        return {};
    }
    return {};
}

}  // namespace

SettingsStore& SettingsStore::shared() {
    static SettingsStore store;
    return store;
}

SettingsStore& SettingsStore::open(const std::string& path) {
    shared().openFile(path);
    return shared();
}

std::string SettingsStore::defaultPath() {
    std::string base;
    // Relative values are invalid for this variable and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        std::string home;
        if (const char* h = std::getenv("HOME"); h && *h) {
            home = h;
        } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
            home = pw->pw_dir;
        } else {
            home = ".";
        }
        base = home + "/.local/share";
    }
    return base + "/emberfeast/settings.json";
}

void SettingsStore::openFile(const std::string& path) {
    std::lock_guard lock(mutex_);
    path_ = path;
    readOnly_ = false;
    data_ = nlohmann::json::object();
    const fs::path file(path);
    // No file name: nothing to read, and nothing of the folder's may be taken for ours.
    if (file.filename().empty()) {
        if (!path.empty()) logWarning("settings", "'" + path + "' names no file; keeping settings in memory");
        path_.clear();
        return;
    }
    std::error_code ec;
    if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), ec);
    if (ec) logWarning("settings", "cannot create the folder of " + path + ": " + ec.message());
    removeStaleTemps(file);

    nlohmann::json loaded;
    std::string problem;
    switch (readFile(file, loaded, problem)) {
        case ReadResult::Missing:
            return;
        case ReadResult::Ok:
            data_ = std::move(loaded);
            return;
        case ReadResult::Bad:
            break;
    }
    const std::string aside = moveAside(file);
    if (aside.empty()) {
        readOnly_ = true;
        logWarning("settings", path + " is " + problem +
                                   " and cannot be moved aside; starting from defaults without saving");
    } else {
        logWarning("settings", path + " is " + problem + "; moved to " + aside + ", starting from defaults");
    }
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = data_.find(key);
    if (it == data_.end() || !it->is_boolean()) return defaultValue;
    return it->get<bool>();
}

int SettingsStore::getInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = data_.find(key);
    if (it == data_.end()) return defaultValue;
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(v)
                                                                                : defaultValue;
    }
    if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()
                   ? static_cast<int>(v)
                   : defaultValue;
    }
    return defaultValue;
}

bool SettingsStore::setBool(const std::string& key, bool value) { return set(key, value); }

bool SettingsStore::setInt(const std::string& key, int value) { return set(key, value); }

bool SettingsStore::set(const std::string& key, Value value) {
    bool saved;
    std::vector<std::pair<int, Observer>> observers;
    {
        std::lock_guard lock(mutex_);
        std::visit([&](auto v) { data_[key] = v; }, value);
        saved = saveLocked();
        observers = observers_;
    }
    const Write write{key, value, saved};
    for (const auto& [id, observer] : observers) {
        if (observer) observer(write);
    }
    return saved;
}

bool SettingsStore::saveLocked() {
    if (path_.empty()) return true;
    if (readOnly_) return false;
    std::string error;
    if (replaceFile(path_, data_.dump(2) + "\n", error)) return true;
    logOnce("settings-write:" + path_, LogLevel::Warning, "settings", "cannot save " + path_ + ": " + error);
    return false;
}

int SettingsStore::addObserver(Observer observer) {
    std::lock_guard lock(mutex_);
    const int id = nextObserverId_++;
    observers_.emplace_back(id, std::move(observer));
    return id;
}

void SettingsStore::removeObserver(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

std::size_t SettingsStore::observerCount() const {
    std::lock_guard lock(mutex_);
    return observers_.size();
}

}  // namespace engine
