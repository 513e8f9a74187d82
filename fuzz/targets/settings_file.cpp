// Settings files as found on a player's disk: whatever the file holds, opening it never
// fails, a file the store cannot use is kept aside byte for byte, and a write keeps every
// entry the store does not know.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

// Made once per process, by the first call. mkdtemp writes the final name over the X's in
// `pattern`, so the path is built from it after that call.
const fs::path& folder() {
    static const fs::path dir = [] {
        const fs::path base =
            access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "emberfeast-fuzz-settings-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::atexit([] { fs::remove_all(folder()); });
        return fs::path(pattern);
    }();
    return dir;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void quiet(engine::LogLevel, std::string_view, std::string_view, void*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::setLogSink(quiet, nullptr);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const fs::path file = folder() / "settings.json";
    // A .corrupt-1 file left by an earlier input would be taken for this one's copy in the check
    // further down.
    for (const auto& e : fs::directory_iterator(folder()))
        fs::remove_all(e.path());
    {
        // The inner block closes the stream, so all bytes are in the file before the store opens
        // it.
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
    int depth = 0;
    // Called at each parse event with the nesting depth; returning true keeps every value.
    // {"MUSIC":true} reaches depth 1.
    const nlohmann::json::parser_callback_t deepest = [&depth](int d, nlohmann::json::parse_event_t,
                                                               nlohmann::json&) {
        depth = std::max(depth, d);
        return true;
    };
    // With exceptions off, text that is not JSON comes back as a discarded value.
    const nlohmann::json expected = nlohmann::json::parse(text, deepest, false);
    // Files nested deeper than this are refused.
    const bool usable = !expected.is_discarded() && expected.is_object() && depth <= 64;

    engine::SettingsStore store(file.string());
    const bool music = store.getBool("MUSIC", true);
    if (usable) {
        const auto it = expected.find("MUSIC");
        // A missing key or one of another type must read as the default: {"MUSIC":0} gives true,
        // since 0 is a number and not a bool.
        if (music != (it != expected.end() && it->is_boolean() ? it->get<bool>() : true)) std::abort();
    } else {
        if (!music) std::abort();
        if (readAll(file.string() + ".corrupt-1") != text) std::abort();
    }
    (void)store.getInt("COINS", 0);

    // Writes the opposite of what was read, so a write that does nothing cannot pass.
    if (!store.setBool("MUSIC", !music)) std::abort();
    engine::SettingsStore reread(file.string());
    // The default here is the old value, so a key that never reached the disk gives the wrong
    // answer.
    if (reread.getBool("MUSIC", music) != !music) std::abort();
    if (usable) {
        // Nothing but the switch changed.
        nlohmann::json written = nlohmann::json::parse(readAll(file), nullptr, false);
        nlohmann::json want = expected;
        want["MUSIC"] = !music;
        // Parsed values are compared, so spacing and key order may differ.
        if (written != want) std::abort();
    }
    return 0;
}
