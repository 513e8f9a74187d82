#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace runner {

// The browser page's query string as the host's command line: `seed=1&autoplay=5&trace=1`
// gives `--seed 1 --autoplay 5 --trace -` (the trace goes to the console). Keys: seed,
// autoplay (dishes, or empty for every one), trace (1 or 0), scene, size, lang. Values are
// percent-decoded; unknown keys are listed in `ignored` and left out, as is a lang that is no
// language tag ("lang=VALUE (not a language tag)"). A leading '?' is skipped.
std::vector<std::string> argumentsFromQuery(std::string_view query,
                                            std::vector<std::string>* ignored = nullptr);

// What the page itself does with its address, beside the game's options (argumentsFromQuery
// leaves these keys out without listing them as ignored).
struct PageOptions {
    bool askFullscreen = true;  // fullscreen=0: the first tap does not ask for fullscreen
    bool relayTouches = false;  // relay=1: the bot's touches go out to the page and come back
                                // through the browser's own touch events (a test sends them)
    // fault=abort or fault=trap: a fault made on purpose a few seconds after the menu opens,
    // for checking what the page shows after one (other values: none).
    enum class Fault { None, Abort, Trap };
    Fault fault = Fault::None;
};
PageOptions pageOptionsFromQuery(std::string_view query);

// "%41+b" -> "A b"; a '%' without two hex digits stays as it is.
std::string percentDecode(std::string_view text);

}  // namespace runner
