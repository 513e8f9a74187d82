/*
 * Turns script text into a list of commands and plays them against a clock that the caller
 * supplies. parseScript() stops at the first bad line and names it in the error.
 * ScriptPlayer::tick() then runs once per frame and carries its place, the finger position and any
 * unfinished move from call to call. A tap, down, up or drag ends the tick, so the scene gets a
 * frame to react, while keys, dumps and screenshots run on within the same one.
 */
#include "desktop/script/Script.h"

#include <cmath>
#include <sstream>

namespace desktop {
namespace {

// The whole word must be a number: "12px" fails for its leftover letters, and "inf", "nan" or
// "1e999" fail the finite test.
bool readFloat(std::istringstream& in, float& v) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    v = std::strtof(word.c_str(), &end);
    return end && *end == '\0' && std::isfinite(v);
}

// Trailing blanks pass, but another word does not, so "up 3" is refused.
bool atEnd(std::istringstream& in) {
    std::string rest;
    return !(in >> rest);
}

}  // namespace

ParsedScript parseScript(const std::string& text) {
    using K = ScriptCommand::Kind;
    ParsedScript out;
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        ++lineNo;
        // A # cuts the line wherever it stands, even inside a file name: "shot a#1.png" would save
        // to "a". Blank and comment lines still count for line numbers.
        if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream in(raw);
        std::string word;
        if (!(in >> word)) continue;
        ScriptCommand c;
        c.line = lineNo;
        bool ok = true;
        if (word == "wait") {
            c.kind = K::Wait;
            ok = readFloat(in, c.seconds) && c.seconds >= 0 && atEnd(in);
        } else if (word == "tap" || word == "down") {
            c.kind = word == "tap" ? K::Tap : K::Down;
            ok = readFloat(in, c.to.x) && readFloat(in, c.to.y) && atEnd(in);
            c.from = c.to;
        } else if (word == "move") {
            c.kind = K::Move;
            ok = readFloat(in, c.to.x) && readFloat(in, c.to.y);
            std::string over;
            // The "over" part is optional for a move, but any other word in its place is an error.
            if (ok && (in >> over))
                ok = over == "over" && readFloat(in, c.seconds) && c.seconds >= 0 && atEnd(in);
        } else if (word == "up") {
            c.kind = K::Up;
            ok = atEnd(in);
        } else if (word == "drag") {
            c.kind = K::Drag;
            std::string over;
            ok = readFloat(in, c.from.x) && readFloat(in, c.from.y) && readFloat(in, c.to.x) &&
                 readFloat(in, c.to.y) && (in >> over) && over == "over" && readFloat(in, c.seconds) &&
                 c.seconds >= 0 && atEnd(in);
        } else if (word == "key") {
            std::string which;
            c.kind = K::KeyBack;
            ok = (in >> which) && which == "back" && atEnd(in);
        } else if (word == "background" || word == "foreground") {
            c.kind = word == "background" ? K::Background : K::Foreground;
            ok = atEnd(in);
        } else if (word == "dump" || word == "shot") {
            c.kind = word == "dump" ? K::Dump : K::Shot;
            ok = static_cast<bool>(in >> c.file) && atEnd(in);
        } else {
            // Commands read before the bad line stay in the result, so the error has to be checked
            // before they are played.
            out.error = "line " + std::to_string(lineNo) + ": unknown command '" + word + "'";
            return out;
        }
        if (!ok) {
            out.error = "line " + std::to_string(lineNo) + ": cannot read '" + word + "' arguments";
            return out;
        }
        out.commands.push_back(std::move(c));
    }
    return out;
}

// Works in a fixed order: a touch-up that is due, then a running move, then new commands once the
// wait is over. It expects now not to run backwards between calls.
void ScriptPlayer::tick(double now, ScriptTarget& target) {
    using K = ScriptCommand::Kind;
    lastTick_ = now;
    if (pendingUp_) {
        // A tap's up comes one frame after its down, so the scene sees both.
        target.touchUp(last_);
        pendingUp_ = false;
        return;
    }
    if (moving_) {
        const double span = moveEnd_ - moveStart_;
        // A move of 0.5 s begun at 2.0 is half way at 2.25. From 2.5 on t is exactly 1, so the
        // last touch lands on the end point even if a frame comes late.
        const bool done = now + 1e-9 >= moveEnd_;
        const float t = done || span <= 0 ? 1.0f : static_cast<float>((now - moveStart_) / span);
        last_ = moveFrom_ + (moveTo_ - moveFrom_) * t;
        target.touchMove(last_);
        if (!done) return;
        moving_ = false;
        // A drag lifts on the next tick, after the scene has seen the final position. A plain move
        // leaves the finger down and goes on to the following commands at once.
        if (upAtEnd_) {
            pendingUp_ = true;
            return;
        }
    }
    while (next_ < commands_.size() && now + 1e-9 >= waitUntil_) {
        const ScriptCommand& c = commands_[next_++];
        switch (c.kind) {
            case K::Wait:
                // The wait counts from the tick that reads it. A wait of 0 lets the loop continue
                // immediately.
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
                // An up carries no position of its own, so it lifts wherever the last touch was.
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
                // A drag has just set last_ to its own start; a move carries on from the previous
                // touch.
                moveFrom_ = last_;
                moveTo_ = c.to;
                moveStart_ = now;
                moveEnd_ = now + c.seconds;
                // The drag's touch-down gets this frame to itself. A move has none to send, so the
                // nested call issues its first touchMove now, through the moving_ branch.
                if (c.kind == K::Drag) return;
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

}  // namespace desktop
