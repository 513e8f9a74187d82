#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace runner {

// The browser page's query string as the host's command line: `seed=1&autoplay=5&trace=1`
// gives `--seed 1 --autoplay 5 --trace -` (the trace goes to the console). Keys: seed,
// autoplay (dishes, or empty for every one), trace (1 or 0), scene, size. Values are
// percent-decoded; unknown keys are listed in `ignored` and left out. A leading '?' is skipped.
std::vector<std::string> argumentsFromQuery(std::string_view query,
                                            std::vector<std::string>* ignored = nullptr);

// "%41+b" -> "A b"; a '%' without two hex digits stays as it is.
std::string percentDecode(std::string_view text);

}  // namespace runner
