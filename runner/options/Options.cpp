#include "runner/options/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/base/Language.h"
#include "engine/storage/SettingsStore.h"

namespace runner {
namespace {

// Accepts a finite number of zero or more that fills the whole string: "2.5" passes, "2.5s" leaves
// `end` on the 's' and fails, and so do "inf", "nan" and "-1". `v` is written even when the result
// is false.
bool parseDouble(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(v) && v >= 0;
}

}  // namespace

const char* usage() {
    return "usage: emberfeast [options]\n"
           "  --size WxH          window (or headless surface) size, default 1136x640\n"
           "  --headless          no window, no sound device; frames as fast as possible\n"
           "  --seed N            seed the game's random numbers and the particles\n"
           "  --script FILE       play a timed input script; the run ends when it ends\n"
           "  --trace FILE        write what the game does as JSON Lines (- = stdout)\n"
           "  --scene NAME        start in that scene (a customer seated with its order)\n"
           "  --shot T:FILE       screenshot at game time T seconds (may repeat)\n"
           "  --autoplay [D,D..]  a bot plays: serves the dishes given (1 to 10), else every dish it can\n"
           "  --gallery DIR       one picture of every scene after its opening, and DIR/index.html\n"
           "  --monkey N          throw N random inputs spread over every scene, checking the invariants\n"
           "  --soak N            autoplay N (30 or more) dishes, each cookable one in turn, and compare\n"
           "                      memory and live nodes of loops 10-19 with the last ten\n"
           "  --seconds S         headless run length without a script (default 10)\n"
           "  --lang TAG          speak and show that language (e.g. id, pt-BR) instead of the system's\n"
           "  --settings FILE     settings file (default under $XDG_DATA_HOME; --monkey, --soak,\n"
           "                      --autoplay and --gallery keep settings in memory unless given one)\n"
           "  --no-vsync          do not wait for the display between frames\n"
           "  --help              this text\n";
}

bool parseOptions(std::vector<std::string> args, Options& out, std::string& error) {
    if (!out.host.consume(args, &error)) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The next argument; an empty one or another option is a value left out.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            std::uint32_t seed = 0;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (ec != std::errc() || end != v.data() + v.size()) {
                error = "bad --seed '" + v + "' (want a whole number)";
                return false;
            }
            out.seed = seed;
        } else if (a == "--script") {
            if (!value(out.script)) return false;
        } else if (a == "--trace") {
            if (!value(out.trace)) return false;
        } else if (a == "--scene") {
            if (!value(out.scene)) return false;
        } else if (a == "--lang") {
            if (!value(out.language)) return false;
            if (!engine::isLanguageTag(out.language)) {
                error = "bad --lang '" + out.language + "' (want a language tag, e.g. de or pt-BR)";
                return false;
            }
        } else if (a == "--settings") {
            if (!value(out.settings)) return false;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            if (!parseDouble(v, out.seconds) || out.seconds <= 0) {
                error = "bad --seconds '" + v + "' (want game seconds, e.g. 4 or 2.5)";
                return false;
            }
        } else if (a == "--autoplay") {
            out.autoplay = true;
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                std::string list = args[++i];
                std::size_t start = 0;
                while (start <= list.size()) {
                    const std::size_t comma = std::min(list.find(',', start), list.size());
                    const std::string item = list.substr(start, comma - start);
                    int dish = 0;
                    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), dish);
                    if (ec != std::errc() || end != item.data() + item.size() || dish < 1 || dish > 10) {
                        error = "bad --autoplay dishes '" + list + "' (want numbers 1 to 10, e.g. 5 or 5,1)";
                        return false;
                    }
                    out.dishes.push_back(dish);
                    start = comma + 1;
                }
            }
        } else if (a == "--monkey") {
            if (!value(v)) return false;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out.monkey);
            if (ec != std::errc() || end != v.data() + v.size() || out.monkey < 1) {
                error = "bad --monkey '" + v + "' (want a number of inputs)";
                return false;
            }
        } else if (a == "--soak") {
            if (!value(v)) return false;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out.soak);
            if (ec != std::errc() || end != v.data() + v.size() || out.soak < 30) {
                error = "bad --soak '" + v + "' (want at least 30 loops)";
                return false;
            }
            out.autoplay = true;
        } else if (a == "--gallery") {
            if (!value(out.gallery)) return false;
        } else if (a == "--shot") {
            if (!value(v)) return false;
            const auto colon = v.find(':');
            ShotRequest shot;
            if (colon == std::string::npos || !parseDouble(v.substr(0, colon), shot.time) ||
                colon + 1 >= v.size()) {
                error = "bad --shot '" + v + "' (want T:FILE, e.g. 2.5:menu.png)";
                return false;
            }
            shot.file = v.substr(colon + 1);
            out.shots.push_back(shot);
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    return true;
}

std::string settingsFileFor(const Options& options) {
    if (!options.settings.empty()) return options.settings;
    // A file named by the user has already won above, so this decides just between memory and the
    // player's own file.
    const bool qaRun = options.monkey > 0 || options.soak > 0 || options.autoplay || !options.gallery.empty();
    return qaRun ? std::string() : engine::SettingsStore::defaultPath();
}

}  // namespace runner
