#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// Bool and int values by string key, kept in one JSON file. Every write replaces the file
// at once and atomically, so a crash leaves either the old file or the new one. A file that
// cannot be read or parsed is moved aside (never deleted), reported once on stderr, and the
// store starts from defaults. Entries the store does not understand are kept as they are.
class SettingsStore {
public:
    using Value = std::variant<bool, int>;
    struct Write {
        std::string key;
        Value value;
        // False when the file could not be written (the value is still kept in memory).
        bool saved = true;
    };
    using Observer = std::function<void(const Write&)>;

    // In memory only, until a file is opened.
    SettingsStore() = default;
    explicit SettingsStore(const std::string& path) { openFile(path); }
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The store the game uses; in memory only until open() gives it a file.
    static SettingsStore& shared();
    // Opens the shared store at `path` (folders are created as needed) and returns it.
    static SettingsStore& open(const std::string& path);
    // $XDG_DATA_HOME/emberfeast/settings.json, else $HOME/.local/share/emberfeast/settings.json.
    static std::string defaultPath();

    // Replaces what this store holds with the file's content; observers stay. An empty
    // path keeps the store in memory.
    void openFile(const std::string& path);
    const std::string& path() const { return path_; }

    // A key that is absent or holds another type reads as the default.
    bool getBool(const std::string& key, bool defaultValue) const;
    int getInt(const std::string& key, int defaultValue) const;
    // True when the value reached the file (or the store has none).
    bool setBool(const std::string& key, bool value);
    bool setInt(const std::string& key, int value);

    int addObserver(Observer observer);
    void removeObserver(int id);
    // Inspection for tests: observers still registered.
    std::size_t observerCount() const;

private:
    bool set(const std::string& key, Value value);
    bool saveLocked();

    mutable std::mutex mutex_;
    std::string path_;
    // Set when a bad file could not be moved aside: writing would destroy it.
    bool readOnly_ = false;
    nlohmann::json data_ = nlohmann::json::object();
    int nextObserverId_ = 1;
    std::vector<std::pair<int, Observer>> observers_;
};

}  // namespace engine
