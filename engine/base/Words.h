#pragma once

#include <algorithm>
#include <string_view>

namespace engine {

// Text a line at a time, split at '\n' as std::getline splits it: a final newline ends the last
// line rather than starting an empty one.
class TextLines {
public:
    explicit TextLines(std::string_view text) : rest_(text) {}
    bool next(std::string_view& line) {
        if (rest_.empty()) return false;
        const std::size_t end = rest_.find('\n');
        line = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
        return true;
    }

private:
    std::string_view rest_;
};

// A line's words, split at the C locale's white space (a '\r' of a Windows line ending too).
class Words {
public:
    static constexpr std::string_view kSpace = " \t\n\v\f\r";

    explicit Words(std::string_view line) : rest_(line) {}
    // False when nothing but white space is left.
    bool next(std::string_view& word) {
        const std::size_t start = rest_.find_first_not_of(kSpace);
        if (start == std::string_view::npos) {
            rest_ = {};
            return false;
        }
        rest_.remove_prefix(start);
        const std::size_t end = std::min(rest_.find_first_of(kSpace), rest_.size());
        word = rest_.substr(0, end);
        rest_.remove_prefix(end);
        return true;
    }
    bool atEnd() const { return rest_.find_first_not_of(kSpace) == std::string_view::npos; }

private:
    std::string_view rest_;
};

}  // namespace engine
