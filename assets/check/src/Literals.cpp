#include "Literals.h"

#include <cctype>

namespace asset_check {
namespace {

bool isIdent(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

class Scanner {
public:
    explicit Scanner(std::string_view s) : s_(s) {}

    std::vector<Literal> run() {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '\n') {
                ++line_;
                ++i_;
            } else if (c == '/' && peek(1) == '/') {
                while (i_ < s_.size() && s_[i_] != '\n')
                    ++i_;
            } else if (c == '/' && peek(1) == '*') {
                i_ += 2;
                while (i_ < s_.size() && !(s_[i_] == '*' && peek(1) == '/')) {
                    if (s_[i_] == '\n') ++line_;
                    ++i_;
                }
                i_ += 2;
            } else if (c == '"') {
                stringAt(isRawPrefix());
            } else if (c == '\'' && !(i_ > 0 && std::isxdigit(static_cast<unsigned char>(s_[i_ - 1])))) {
                // A character literal; a quote after a digit is a digit separator (1'000).
                skipQuoted('\'');
                joinable_ = false;
            } else if (isIdent(c)) {
                word();
            } else {
                if (!std::isspace(static_cast<unsigned char>(c))) joinable_ = false;
                ++i_;
            }
        }
        return std::move(out_);
    }

private:
    char peek(std::size_t ahead) const { return i_ + ahead < s_.size() ? s_[i_ + ahead] : '\0'; }

    // A whole identifier or number. Encoding prefixes (u8, L, u, U) and R belong to the literal
    // that follows them, so they keep adjacent literals joinable.
    void word() {
        const std::size_t start = i_;
        while (i_ < s_.size() && isIdent(s_[i_]))
            ++i_;
        const std::string_view w = s_.substr(start, i_ - start);
        const bool prefix = w == "u8" || w == "L" || w == "u" || w == "U" || w == "R" || w == "u8R" ||
                            w == "LR" || w == "uR" || w == "UR";
        if (!(prefix && i_ < s_.size() && s_[i_] == '"')) joinable_ = false;
    }

    bool isRawPrefix() const { return i_ > 0 && s_[i_ - 1] == 'R' && !(i_ > 1 && s_[i_ - 2] == '_'); }

    void skipQuoted(char quote) {
        ++i_;
        while (i_ < s_.size() && s_[i_] != quote && s_[i_] != '\n') {
            if (s_[i_] == '\\') ++i_;
            ++i_;
        }
        ++i_;
    }

    void stringAt(bool raw) {
        const int startLine = line_;
        std::string text;
        ++i_;
        if (raw) {
            const std::size_t open = s_.find('(', i_);
            if (open == std::string_view::npos) {
                i_ = s_.size();
                return;
            }
            const std::string close = ")" + std::string(s_.substr(i_, open - i_)) + "\"";
            const std::size_t end = s_.find(close, open + 1);
            const std::size_t stop = end == std::string_view::npos ? s_.size() : end;
            text = std::string(s_.substr(open + 1, stop - open - 1));
            for (char c : text)
                if (c == '\n') ++line_;
            i_ = end == std::string_view::npos ? s_.size() : end + close.size();
        } else {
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
        }
        if (joinable_ && !out_.empty()) {
            out_.back().text += text;
        } else {
            out_.push_back({std::move(text), startLine});
        }
        joinable_ = true;
    }

    std::string_view s_;
    std::size_t i_ = 0;
    int line_ = 1;
    bool joinable_ = false;  // only whitespace and comments since the last literal
    std::vector<Literal> out_;
};

}  // namespace

std::vector<Literal> stringLiterals(std::string_view source) { return Scanner(source).run(); }

}  // namespace asset_check
