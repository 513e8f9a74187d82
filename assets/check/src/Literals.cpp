#include "Literals.h"

#include <cctype>

namespace asset_check {
namespace {

bool isIdent(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)); }

class Scanner {
public:
    explicit Scanner(std::string_view s) : s_(s) {}

    std::vector<Literal> run() {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '\n') {
                ++line_;
                ++i_;
            } else if (skipComment()) {
            } else if (c == '"') {
                const int startLine = line_;
                const bool wrapped = inStringConstructor();
                std::string text = literalAt();
                // Adjacent literals are one, as the compiler joins them.
                while (skipSpaceAndComments() && i_ < s_.size() && startsLiteral())
                    text += literalAt();
                compose(text, wrapped);
                out_.push_back({std::move(text), startLine});
            } else if (c == '\'' && !(i_ > 0 && std::isxdigit(static_cast<unsigned char>(s_[i_ - 1])))) {
                // A character literal; a quote after a digit is a digit separator (1'000).
                skipQuoted('\'');
            } else {
                ++i_;
            }
        }
        return std::move(out_);
    }

private:
    char at(std::size_t k) const { return k < s_.size() ? s_[k] : '\0'; }

    bool skipComment() {
        if (at(i_) == '/' && at(i_ + 1) == '/') {
            while (i_ < s_.size() && s_[i_] != '\n')
                ++i_;
            return true;
        }
        if (at(i_) == '/' && at(i_ + 1) == '*') {
            i_ += 2;
            while (i_ < s_.size() && !(s_[i_] == '*' && at(i_ + 1) == '/')) {
                if (s_[i_] == '\n') ++line_;
                ++i_;
            }
            i_ = std::min(s_.size(), i_ + 2);
            return true;
        }
        return false;
    }

    // Always true, so it can lead a condition.
    bool skipSpaceAndComments() {
        while (i_ < s_.size()) {
            if (s_[i_] == '\n') {
                ++line_;
                ++i_;
            } else if (isSpace(s_[i_])) {
                ++i_;
            } else if (!skipComment()) {
                break;
            }
        }
        return true;
    }

    // At a literal, counting an encoding prefix or R (u8"", LR"()"), which is skipped.
    bool startsLiteral() {
        std::size_t j = i_;
        while (j < s_.size() && isIdent(s_[j]))
            ++j;
        const std::string_view w = s_.substr(i_, j - i_);
        const bool prefix = w.empty() || w == "u8" || w == "L" || w == "u" || w == "U" || w == "R" ||
                            w == "u8R" || w == "LR" || w == "uR" || w == "UR";
        if (!prefix || at(j) != '"') return false;
        i_ = j;
        return true;
    }

    void skipQuoted(char quote) {
        ++i_;
        while (i_ < s_.size() && s_[i_] != quote && s_[i_] != '\n') {
            if (s_[i_] == '\\') ++i_;
            ++i_;
        }
        ++i_;
    }

    // The literal at i_ (which is at its opening quote); i_ ends past it.
    std::string literalAt() {
        const bool raw = i_ > 0 && s_[i_ - 1] == 'R' &&
                         !(i_ > 1 && isIdent(s_[i_ - 2]) && s_[i_ - 2] != 'u' && s_[i_ - 2] != 'U' &&
                           s_[i_ - 2] != 'L' && s_[i_ - 2] != '8');
        std::string text;
        ++i_;
        if (raw) {
            const std::size_t open = s_.find('(', i_);
            if (open == std::string_view::npos) {
                i_ = s_.size();
                return text;
            }
            std::string close = ")";
            close.append(s_.substr(i_, open - i_));
            close += '"';
            const std::size_t end = s_.find(close, open + 1);
            const std::size_t stop = end == std::string_view::npos ? s_.size() : end;
            text = std::string(s_.substr(open + 1, stop - open - 1));
            for (char c : text)
                if (c == '\n') ++line_;
            i_ = end == std::string_view::npos ? s_.size() : end + close.size();
            return text;
        }
        while (i_ < s_.size() && s_[i_] != '"' && s_[i_] != '\n') {
            if (s_[i_] == '\\' && i_ + 1 < s_.size()) {
                const char e = s_[i_ + 1];
                text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                i_ += 2;
            } else {
                text += s_[i_++];
            }
        }
        ++i_;
        return text;
    }

    // The literal at i_ is the argument of std::string(...).
    bool inStringConstructor() const {
        std::size_t k = i_;
        while (k > 0 && isSpace(s_[k - 1]))
            --k;
        if (k == 0 || s_[k - 1] != '(') return false;
        --k;
        while (k > 0 && isSpace(s_[k - 1]))
            --k;
        const std::size_t end = k;
        while (k > 0 && isIdent(s_[k - 1]))
            --k;
        return s_.substr(k, end - k) == "string";
    }

    // Follows `+` after a literal (also after the `)` of a wrapper such as std::string("...")):
    // each computed operand becomes a hole, each further literal is appended. Stops at the end
    // of the expression.
    void compose(std::string& text, bool wrapped) {
        const std::size_t start = i_;
        const int startLine = line_;
        skipSpaceAndComments();
        if (wrapped && at(i_) == ')') {
            ++i_;
            skipSpaceAndComments();
        }
        if (at(i_) != '+' || at(i_ + 1) == '+' || at(i_ + 1) == '=') {
            i_ = start;
            line_ = startLine;
            return;
        }
        ++i_;
        for (;;) {
            skipSpaceAndComments();
            if (i_ < s_.size() && startsLiteral()) {
                text += literalAt();
            } else if (operand()) {
                if (text.empty() || text.back() != kHole) text += kHole;
            } else {
                return;
            }
            skipSpaceAndComments();
            if (at(i_) != '+' || at(i_ + 1) == '+' || at(i_ + 1) == '=') return;
            ++i_;
        }
    }

    // Skips one computed operand of a `+` chain: up to a `+`, or the end of the expression,
    // at its own bracket depth. False when there is none.
    bool operand() {
        const std::size_t start = i_;
        int depth = 0;
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '\n') {
                ++line_;
                ++i_;
            } else if (skipComment()) {
            } else if (c == '"' ||
                       (c == '\'' && !(i_ > 0 && std::isxdigit(static_cast<unsigned char>(s_[i_ - 1]))))) {
                if (depth == 0) break;  // a literal ends the operand: `x + "a"` has no `+` before it
                if (c == '\'') {
                    skipQuoted(c);
                } else {
                    // A literal inside a call in the chain is asked for on its own.
                    const int innerLine = line_;
                    std::string inner = literalAt();
                    out_.push_back({std::move(inner), innerLine});
                }
            } else if (c == '(' || c == '[' || c == '{') {
                ++depth;
                ++i_;
            } else if (c == ')' || c == ']' || c == '}') {
                if (depth == 0) break;
                --depth;
                ++i_;
            } else if (depth == 0 && c == ':' && at(i_ + 1) == ':') {
                i_ += 2;
            } else if (depth == 0 && c == '-' && at(i_ + 1) == '>') {
                i_ += 2;
            } else if (depth == 0 && (c == '+' || c == ';' || c == ',' || c == '?' || c == ':' || c == '<' ||
                                      c == '>' || c == '=' || c == '&' || c == '|')) {
                break;
            } else {
                ++i_;
            }
        }
        for (std::size_t k = start; k < i_; ++k)
            if (!isSpace(s_[k])) return true;
        return false;
    }

    std::string_view s_;
    std::size_t i_ = 0;
    int line_ = 1;
    std::vector<Literal> out_;
};

}  // namespace

std::vector<Literal> stringLiterals(std::string_view source) { return Scanner(source).run(); }

std::string shown(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == kHole ? std::string("{}") : std::string(1, c);
    return out;
}

}  // namespace asset_check
