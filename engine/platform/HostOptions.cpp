/*
 * Picks the desktop host's options out of the command line. consume() walks the arguments once and
 * passes a size to parseWindowSize(), which splits it at the x and has parseSide() check both
 * halves. The argument list is replaced only after the whole walk succeeds.
 */
#include "engine/platform/HostOptions.h"

#include <charconv>

namespace engine {
namespace {

bool parseSide(std::string_view s, int& out) {
    if (s.empty()) return false;
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use, so the end check refuses "640px"; a
    // number too big for int sets ec.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    if (v < 1 || v > 16384) return false;
    out = v;
    return true;
}

}  // namespace

bool parseWindowSize(std::string_view text, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    // Only the first x splits, so "10x20x30" leaves "20x30" as the height and fails. The outputs
    // stay untouched unless both sides parse.
    if (!parseSide(text.substr(0, x), w) || !parseSide(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

bool HostOptions::consume(std::vector<std::string>& args, std::string* error) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            headless = true;
        } else if (a == "--no-vsync") {
            vsync = false;
        } else if (a == "--size" || a.rfind("--size=", 0) == 0) {
            std::string value;
            if (a == "--size") {
                if (i + 1 >= args.size()) {
                    if (error) *error = "--size needs WxH";
                    return false;
                }
                value = args[++i];
            } else {
                // Skips the 7 characters of "--size="; an empty remainder is refused by the
                // parser.
                value = a.substr(7);
            }
            if (!parseWindowSize(value, width, height)) {
                if (error)
                    *error = "bad --size '" + value + "' (want WxH, each side 1 to 16384, e.g. 1136x640)";
                return false;
            }
        } else {
            rest.push_back(a);
        }
    }
    args = std::move(rest);
    return true;
}

}  // namespace engine
