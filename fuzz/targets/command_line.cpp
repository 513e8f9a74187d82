// The emberfeast command line: one argument a line. Every line the parser gives back for a
// bad command line is a single line; everything it accepts is in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "runner/options/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string arg;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    if (!arg.empty()) args.push_back(arg);

    runner::Options options;
    std::string error;
    if (!runner::parseOptions(args, options, error)) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    if (!error.empty()) std::abort();
    const auto& host = options.host;
    if (host.width < 1 || host.height < 1 || host.width > 16384 || host.height > 16384) std::abort();
    for (int dish : options.dishes)
        if (dish < 1 || dish > 10) std::abort();
    for (const auto& shot : options.shots)
        if (shot.file.empty() || !(shot.time >= 0)) std::abort();
    if (options.monkey < 0 || options.soak < 0 || !(options.seconds >= 0)) std::abort();
    return 0;
}
