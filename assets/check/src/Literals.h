#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace asset_check {

struct Literal {
    std::string text;  // adjacent literals joined, escapes resolved
    int line = 0;      // where it starts
};

// Every string literal of a C++ source, skipping comments and character literals.
// Adjacent literals ("gfx/" "A.png") come back as one, as the compiler joins them.
std::vector<Literal> stringLiterals(std::string_view source);

}  // namespace asset_check
