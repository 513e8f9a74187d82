/*
 * Reads the text atlas line by line into pages and regions. A line without a colon is a name,
 * opening a page at the start or after a blank line and a region otherwise; a line with a colon is
 * a field of the block opened last. Values go through integers, which is strict about count and
 * form, and any fault goes through fail, which empties both lists. Regions refer to their page by
 * index.
 */
#include "engine/skeleton/Atlas.h"

#include <charconv>

namespace engine {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // The carriage return is dropped too, so files with Windows line ends read the same.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// "2, 4" -> {2, 4}; false unless exactly `count` integers.
bool integers(std::string_view value, int* out, int count) {
    for (int i = 0; i < count; ++i) {
        const std::size_t comma = value.find(',');
        const std::string_view part = trim(value.substr(0, comma));
        // from_chars reports an empty part, a non-number or an int overflow through ec; comparing
        // end rejects trailing text such as "2x".
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out[i]);
        if (ec != std::errc() || end != part.data() + part.size()) return false;
        // A comma must follow every number but the last: for count 2, "2" fails at the first
        // number and "2, 4, 6" at the second.
        if ((comma == std::string_view::npos) != (i == count - 1)) return false;
        if (comma != std::string_view::npos) value.remove_prefix(comma + 1);
    }
    return true;
}

}  // namespace

// Linear search; the first region wins if a name repeats. The pointer goes into regions_, so the
// next parse invalidates it.
const AtlasRegion* Atlas::findRegion(std::string_view name) const {
    for (const auto& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

// Starts by dropping what an earlier parse left, including any page textures. On success error is
// left as it was.
bool Atlas::parse(std::string_view text, std::string& error) {
    pages_.clear();
    regions_.clear();
    bool pageNext = true;  // the first name after a blank line opens a page
    bool origSeen = false;
    int lineNo = 0;
    // Returns false so that a caller can report and leave in one statement.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        pages_.clear();
        regions_.clear();
        return false;
    };
    // A region without orig keeps its packed size.
    auto finishRegion = [&] {
        if (regions_.empty() || origSeen) return;
        regions_.back().originalWidth = regions_.back().width;
        regions_.back().originalHeight = regions_.back().height;
    };
    while (!text.empty()) {
        ++lineNo;
        const std::size_t nl = text.find('\n');
        const std::string_view line = trim(text.substr(0, nl));
        // The last line may lack a newline; then the whole rest is consumed, which ends the loop.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        // Several blank lines in a row act as one, since they only set the flag.
        if (line.empty()) {
            pageNext = true;
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            finishRegion();
            origSeen = false;
            if (pageNext) {
                AtlasPage page;
                page.file = line;
                pages_.push_back(std::move(page));
                pageNext = false;
            } else {
                AtlasRegion r;
                r.name = line;
                // The page opened last. It exists because pageNext starts true, so the first name
                // is a page.
                r.page = static_cast<int>(pages_.size()) - 1;
                regions_.push_back(std::move(r));
            }
            continue;
        }
        if (pages_.empty()) return fail("a field before the first page");
        const std::string_view key = trim(line.substr(0, colon));
        const std::string_view value = trim(line.substr(colon + 1));
        int v[4] = {};
        // Until the newest page has a region of its own, fields describe the page. Comparing page
        // indexes matters from the second page on, when regions_ still ends with a region of the
        // page before. This is also what tells a page's size from a region's.
        if (regions_.empty() || regions_.back().page != static_cast<int>(pages_.size()) - 1) {
            AtlasPage& page = pages_.back();
            if (key == "size") {
                if (!integers(value, v, 2) || v[0] <= 0 || v[1] <= 0) return fail("bad page size");
                page.width = v[0];
                page.height = v[1];
            } else if (key == "format") {
                page.format = value;
            } else if (key == "filter") {
                page.filter = value;
            } else if (key == "repeat") {
                page.repeat = value;
            }
            continue;
        }
        AtlasRegion& r = regions_.back();
        // Only a quarter turn or none can be stored in the flag, so another angle, such as 180,
        // fails the parse instead of showing the image wrongly.
        if (key == "rotate") {
            if (value == "true" || value == "90")
                r.rotated = true;
            else if (value == "false" || value == "0")
                r.rotated = false;
            else
                return fail("unsupported rotate " + std::string(value));
        } else if (key == "xy") {
            if (!integers(value, v, 2)) return fail("bad xy");
            r.x = v[0];
            r.y = v[1];
        } else if (key == "size") {
            if (!integers(value, v, 2) || v[0] < 0 || v[1] < 0) return fail("bad size");
            r.width = v[0];
            r.height = v[1];
        } else if (key == "bounds") {
            // One field that carries xy and size together: "2, 4, 30, 20" is x 2, y 4, width 30,
            // height 20. Negative positions pass, negative sizes do not.
            if (!integers(value, v, 4) || v[2] < 0 || v[3] < 0) return fail("bad bounds");
            r.x = v[0];
            r.y = v[1];
            r.width = v[2];
            r.height = v[3];
        } else if (key == "orig") {
            if (!integers(value, v, 2) || v[0] < 0 || v[1] < 0) return fail("bad orig");
            r.originalWidth = v[0];
            r.originalHeight = v[1];
            origSeen = true;
        } else if (key == "offset") {
            if (!integers(value, v, 2)) return fail("bad offset");
            r.offsetX = v[0];
            r.offsetY = v[1];
        } else if (key == "offsets") {
            // One field that carries offset and orig together, offset first.
            if (!integers(value, v, 4) || v[2] < 0 || v[3] < 0) return fail("bad offsets");
            r.offsetX = v[0];
            r.offsetY = v[1];
            r.originalWidth = v[2];
            r.originalHeight = v[3];
            origSeen = true;
        } else if (key == "index") {
            if (!integers(value, v, 1)) return fail("bad index");
            r.index = v[0];
        }
    }
    finishRegion();
    if (regions_.empty()) return fail("no regions");
    return true;
}

}  // namespace engine
