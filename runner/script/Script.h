#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace runner {

// One line of an input script. Coordinates are design units, times game seconds.
struct ScriptCommand {
    enum class Kind { Wait, Tap, Down, Move, Up, Drag, KeyBack, Background, Foreground, Dump, Shot };
    Kind kind = Kind::Wait;
    engine::Vec2 from;
    engine::Vec2 to;
    float seconds = 0;  // wait time, or how long a move or drag takes
    std::string file;   // dump and shot
    int line = 0;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." when the script is malformed
    bool ok() const { return error.empty(); }
};

// Parses the script language: one command a line, `#` starts a comment:
//   wait S | tap X Y | down X Y | move X Y [over S] | up | drag X1 Y1 X2 Y2 over S |
//   key back | background | foreground | dump FILE | shot FILE
ParsedScript parseScript(const std::string& text);

// What a running script acts on (the host, or a test).
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    virtual void touchDown(engine::Vec2 p) = 0;
    virtual void touchMove(engine::Vec2 p) = 0;
    virtual void touchUp(engine::Vec2 p) = 0;
    virtual void keyBack() = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual void dump(const std::string& file) = 0;
    virtual void shot(const std::string& file) = 0;
};

// Plays a script against game time: call tick() once before every frame with the time that
// frame will reach; input for a frame is sent before it is stepped.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

    // Sends everything due at `now` (seconds since the script started).
    void tick(double now, ScriptTarget& target);
    // True once every command ran, the last wait included.
    bool finished() const {
        return next_ >= commands_.size() && !moving_ && !pendingUp_ && lastTick_ + 1e-9 >= waitUntil_;
    }

private:
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    double waitUntil_ = 0;
    double lastTick_ = 0;
    // A move or drag in progress.
    bool moving_ = false;
    bool upAtEnd_ = false;
    bool pendingUp_ = false;
    engine::Vec2 moveFrom_, moveTo_, last_;
    double moveStart_ = 0, moveEnd_ = 0;
};

}  // namespace runner
