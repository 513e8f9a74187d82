/*
 * Parses an input script into commands and plays them against game time. parseScript reads line by
 * line and stops at the first malformed one, so callers check ok() before using the commands.
 * ScriptPlayer::tick is a small state machine run once a frame: it first settles a pending touch
 * up, then a move in progress, then starts commands until one needs a later frame. `last_` carries
 * the finger's position between those steps, so an up lands where the last down or move left it.
 */
#include "runner/script/Script.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Words.h"

namespace runner {
namespace {

// Reads one line's words; remembers a word that should have been a number and was not.
struct LineReader {
    engine::Words words;
    // Stays empty when a word is missing, which is how parseScript tells a wrong number from a
    // wrong shape.
    std::string badNumber;

    explicit LineReader(std::string_view line) : words(line) {}
    bool word(std::string& out) {
        std::string_view w;
        if (!words.next(w)) return false;
        out = w;
        return true;
    }
    bool number(float& v) {
        std::string word;
        if (!this->word(word)) return false;
        char* end = nullptr;
        v = std::strtof(word.c_str(), &end);
        // The whole word must be a finite number: "12px" stops at the 'p', and "1e50" overflows a
        // float to infinity; both are refused.
        if (end && *end == '\0' && std::isfinite(v)) return true;
        badNumber = word;
        return false;
    }
    // A time: a number, not negative.
    bool seconds(float& v) {
        if (!number(v)) return false;
        if (v >= 0) return true;
        // As a stream prints it: six significant digits.
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
        badNumber = text;
        return false;
    }
    bool atEnd() const { return words.atEnd(); }
};

const char* usageOf(const std::string& command) {
    if (command == "wait") return "wait S";
    if (command == "tap") return "tap X Y";
    if (command == "down") return "down X Y";
    if (command == "move") return "move X Y [over S]";
    if (command == "drag") return "drag X1 Y1 X2 Y2 over S";
    if (command == "key") return "key back";
    if (command == "dump") return "dump FILE";
    if (command == "shot") return "shot FILE";
    return nullptr;  // commands without arguments
}

// Strips blanks at both ends for error messages: for "  up " the first kept index is 2 and the
// last 3, so the length is 2. A blank string gives an empty one.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

ParsedScript parseScript(const std::string& text) {
    using K = ScriptCommand::Kind;
    ParsedScript out;
    engine::TextLines lines(text);
    std::string_view lineText;
    int lineNo = 0;
    while (lines.next(lineText)) {
        // Counts blank and comment lines too, so the number in a message matches the script file.
        ++lineNo;
        std::string raw(lineText);
        // A '#' cuts the line wherever it stands, even inside a file name.
        if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        LineReader in(raw);
        std::string word;
        if (!in.word(word)) continue;
        ScriptCommand c;
        c.line = lineNo;
        bool ok = true;
        if (word == "wait") {
            c.kind = K::Wait;
            ok = in.seconds(c.seconds) && in.atEnd();
        } else if (word == "tap" || word == "down") {
            c.kind = word == "tap" ? K::Tap : K::Down;
            ok = in.number(c.to.x) && in.number(c.to.y) && in.atEnd();
            c.from = c.to;
        } else if (word == "move") {
            c.kind = K::Move;
            // Without "over S" the seconds stay 0, and the player makes the move in one step.
            ok = in.number(c.to.x) && in.number(c.to.y);
            std::string over;
            if (ok && in.word(over)) ok = over == "over" && in.seconds(c.seconds) && in.atEnd();
        } else if (word == "up") {
            c.kind = K::Up;
            ok = in.atEnd();
        } else if (word == "drag") {
            c.kind = K::Drag;
            std::string over;
            ok = in.number(c.from.x) && in.number(c.from.y) && in.number(c.to.x) && in.number(c.to.y) &&
                 in.word(over) && over == "over" && in.seconds(c.seconds) && in.atEnd();
        } else if (word == "key") {
            std::string which;
            c.kind = K::KeyBack;
            ok = in.word(which) && which == "back" && in.atEnd();
        } else if (word == "background" || word == "foreground") {
            c.kind = word == "background" ? K::Background : K::Foreground;
            ok = in.atEnd();
        } else if (word == "dump" || word == "shot") {
            c.kind = word == "dump" ? K::Dump : K::Shot;
            ok = in.word(c.file) && in.atEnd();
        } else {
            out.error = "line " + std::to_string(lineNo) + ": unknown command '" + word +
                        "' (wait, tap, down, move, up, drag, key, background, foreground, dump, shot)";
            return out;
        }
        if (!ok) {
            const char* usage = usageOf(word);
            const std::string line = "line " + std::to_string(lineNo) + ": ";
            // Commands that read numbers all have a usage text, so `usage` is not null in this
            // branch.
            if (!in.badNumber.empty())
                out.error =
                    line + "bad number '" + in.badNumber + "' in '" + trimmed(raw) + "' (want " + usage + ")";
            else if (usage)
                out.error = line + "cannot read '" + trimmed(raw) + "' (want " + usage + ")";
            else
                out.error = line + "'" + word + "' takes nothing after it";
            return out;
        }
        out.commands.push_back(std::move(c));
    }
    return out;
}

void ScriptPlayer::tick(double now, ScriptTarget& target) {
    using K = ScriptCommand::Kind;
    // finished() compares this with `waitUntil_`, so a wait at the end of a script holds the run
    // until a tick reaches it.
    lastTick_ = now;
    if (pendingUp_) {
        // A tap's up comes one frame after its down, so the scene sees both.
        target.touchUp(last_);
        pendingUp_ = false;
        return;
    }
    if (moving_) {
        const double span = moveEnd_ - moveStart_;
        // The small tolerance keeps a sum of frame times that falls a hair short from costing an
        // extra frame.
        const bool done = now + 1e-9 >= moveEnd_;
        // A finished move uses exactly 1, so it ends on its target, and a zero span is not divided
        // by. Moving x from 100 to 200 between 2.0 and 2.5 s, a tick at 2.125 gives t = 0.25 and x
        // = 125.
        const float t = done || span <= 0 ? 1.0f : static_cast<float>((now - moveStart_) / span);
        last_ = moveFrom_ + (moveTo_ - moveFrom_) * t;
        target.touchMove(last_);
        if (!done) return;
        moving_ = false;
        // A drag keeps its up for the next tick. A plain move falls through, so the commands after
        // it can start in this same tick.
        if (upAtEnd_) {
            pendingUp_ = true;
            return;
        }
    }
    // Commands that `break` share a tick; those that touch the screen return, which leaves the
    // rest for a later frame.
    while (next_ < commands_.size() && now + 1e-9 >= waitUntil_) {
        const ScriptCommand& c = commands_[next_++];
        switch (c.kind) {
            case K::Wait:
                // Counted from this tick, not from when the previous wait was due. A wait of 0
                // lets the loop go straight on.
                waitUntil_ = now + c.seconds;
                break;
            case K::Tap:
                last_ = c.to;
                target.touchDown(c.to);
                pendingUp_ = true;
                return;
            case K::Down:
                last_ = c.to;
                target.touchDown(c.to);
                return;
            case K::Up:
                target.touchUp(last_);
                return;
            case K::Move:
            case K::Drag:
                if (c.kind == K::Drag) {
                    last_ = c.from;
                    target.touchDown(c.from);
                }
                moving_ = true;
                upAtEnd_ = c.kind == K::Drag;
                // For a drag `last_` was just set to its start; a move sets out from wherever the
                // finger was left.
                moveFrom_ = last_;
                moveTo_ = c.to;
                moveStart_ = now;
                moveEnd_ = now + c.seconds;
                // The down gets a frame of its own; the first touchMove follows on the next tick.
                if (c.kind == K::Drag) return;
                // With `moving_` set, this call enters the move branch and sends the first point
                // in the same frame. It may also run the commands that follow, so nothing is left
                // to do here but return.
                tick(now, target);
                return;
            case K::KeyBack:
                target.keyBack();
                break;
            case K::Background:
                target.background();
                break;
            case K::Foreground:
                target.foreground();
                break;
            case K::Dump:
                target.dump(c.file);
                break;
            case K::Shot:
                target.shot(c.file);
                break;
        }
    }
}

}  // namespace runner
