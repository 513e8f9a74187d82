#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace asset_check {

// Stands in a literal's text for a part the code computes at run time.
constexpr char kHole = '\x01';

struct Literal {
    // Adjacent literals joined and escapes resolved. A literal the code extends with `+`
    // ("gfx/Menu" + std::to_string(n) + ".png") comes back whole, each computed part a kHole.
    std::string text;
    int line = 0;  // where it starts
};

// Every string literal of a C++ source, skipping comments and character literals.
std::vector<Literal> stringLiterals(std::string_view source);

// The text with each hole shown as "{}", for messages.
std::string shown(const std::string& text);

}  // namespace asset_check
