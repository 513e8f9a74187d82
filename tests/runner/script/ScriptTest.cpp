/*
 * Tests the input script language and the trace line format. parseScript turns text into commands
 * or an error that names the line, and ScriptPlayer sends those commands to a ScriptTarget as tick
 * is called with the game time. Here the target is a Recorder that writes down each call with its
 * frame number, so timing can be checked as plain strings. The play helper joins these parts at 60
 * frames per second.
 */
#include <gtest/gtest.h>

#include "runner/script/Script.h"
#include "runner/trace/Trace.h"

using engine::Vec2;
using runner::ParsedScript;
using runner::ScriptCommand;
using runner::ScriptPlayer;

namespace {

// Records what a script sends, frame by frame.
class Recorder : public runner::ScriptTarget {
public:
    std::vector<std::string> log;
    // Set from outside by whoever drives the player; each log entry begins with its current value.
    int frame = 0;
    void note(const std::string& s) { log.push_back(std::to_string(frame) + " " + s); }
    static std::string xy(Vec2 p) {
        // Fractions are cut off, so expected positions are best chosen to fall on whole numbers.
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    void touchDown(Vec2 p) override { note("down " + xy(p)); }
    void touchMove(Vec2 p) override { note("move " + xy(p)); }
    void touchUp(Vec2 p) override { note("up " + xy(p)); }
    void keyBack() override { note("back"); }
    void background() override { note("background"); }
    void foreground() override { note("foreground"); }
    void dump(const std::string& f) override { note("dump " + f); }
    void shot(const std::string& f) override { note("shot " + f); }
};

std::vector<std::string> play(const std::string& text, int frames) {
    ParsedScript s = runner::parseScript(text);
    // Not fatal, so a bad script is reported here and the run still goes on with whatever commands
    // were parsed.
    EXPECT_TRUE(s.ok()) << s.error;
    ScriptPlayer player(s.commands);
    Recorder r;
    // The recorder's own frame is the loop counter, so each call is stamped with the frame whose
    // tick made it.
    for (r.frame = 0; r.frame < frames; ++r.frame)
        player.tick(r.frame / 60.0, r);
    return r.log;
}

}  // namespace

TEST(Script, ParsesEveryCommandAndIgnoresComments) {
    const ParsedScript s = runner::parseScript(
        "# a comment\n"
        "wait 0.5\n"
        "tap 10 20   # trailing comment\n"
        "down 1 2\nmove 3 4\nmove 5 6 over 0.25\nup\n"
        "drag 1 2 3 4 over 1\nkey back\nbackground\nforeground\ndump tree.json\nshot a.png\n\n");
    ASSERT_TRUE(s.ok()) << s.error;
    using K = ScriptCommand::Kind;
    std::vector<K> kinds;
    for (const auto& c : s.commands)
        kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Wait, K::Tap, K::Down, K::Move, K::Move, K::Up, K::Drag, K::KeyBack,
                                     K::Background, K::Foreground, K::Dump, K::Shot}));
    // Blank and comment lines produce no command, so index 4 is the second move, the one with a
    // duration.
    EXPECT_FLOAT_EQ(s.commands[4].seconds, 0.25f);
    EXPECT_EQ(s.commands[6].from, (Vec2{1, 2}));
    EXPECT_EQ(s.commands[6].to, (Vec2{3, 4}));
    EXPECT_EQ(s.commands[10].file, "tree.json");
}

TEST(Script, MalformedLinesAreReportedWithTheirNumber) {
    const char* bad[] = {"jump 1 2", "tap 1",         "tap 1 x", "wait -1", "drag 1 2 3 4",
                         "key home", "move 1 2 over", "up now",  "wait nan"};
    for (const char* line : bad) {
        const ParsedScript s = runner::parseScript(std::string("wait 1\n") + line + "\n");
        EXPECT_FALSE(s.ok()) << line;
        // rfind with position 0 can only match at the start, which makes this a test for the
        // prefix.
        EXPECT_EQ(s.error.rfind("line 2:", 0), 0u) << s.error;
    }
}

TEST(Script, OddSpacingAndErrorsReadAsBefore) {
    struct Case {
        const char* text;
        const char* error;  // empty: parses
    };
    const Case cases[] = {
        {"tap\t1\t2\r\nwait 0.5 \r\n", ""},
        {"tap 1 2#no space before the comment\n", ""},
        {"\n \t\n\r\nwait x\n", "line 4: bad number 'x' in 'wait x' (want wait S)"},
        {"tap 1 2x\r\n", "line 1: bad number '2x' in 'tap 1 2x' (want tap X Y)"},
        {"wait -0.0000001", "line 1: bad number '-1e-07' in 'wait -0.0000001' (want wait S)"},
        {"wait -2.50", "line 1: bad number '-2.5' in 'wait -2.50' (want wait S)"},
        {"up now", "line 1: 'up' takes nothing after it"},
        {"move 1 2 later", "line 1: cannot read 'move 1 2 later' (want move X Y [over S])"},
        {"  Tap 1 2",
         "line 1: unknown command 'Tap' (wait, tap, down, move, up, drag, key, background, "
         "foreground, dump, shot)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(runner::parseScript(c.text).error, c.error);
    }
    // Carriage return, vertical tab and form feed all count as spacing, so none of them ends up in
    // the file name.
    const ParsedScript s = runner::parseScript("tap\t1\t2\r\ndump\v out.json \f\n");
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].to, (Vec2{1, 2}));
    EXPECT_EQ(s.commands[1].file, "out.json");
    EXPECT_EQ(s.commands[1].line, 2);
}

TEST(Script, TapSendsDownThenUpOnTheNextFrame) {
    // A tap takes up two frames, so the next command cannot run before frame 2.
    EXPECT_EQ(play("tap 100 200\nkey back\n", 4),
              (std::vector<std::string>{"0 down 100,200", "1 up 100,200", "2 back"}));
}

TEST(Script, WaitDelaysByGameTime) {
    // 0.5 s is 30 frames.
    EXPECT_EQ(play("wait 0.5\nbackground\n", 40), (std::vector<std::string>{"30 background"}));
}

TEST(Script, FinishesOnlyAfterItsLastWait) {
    const ParsedScript s = runner::parseScript("tap 1 1\nwait 0.5\n");
    ScriptPlayer player(s.commands);
    Recorder r;
    int frame = 0;
    // The tick at frame 32 ends the wait, and the counter goes up once more before finished() is
    // checked, which gives 33.
    for (; frame < 100 && !player.finished(); ++frame)
        player.tick(frame / 60.0, r);
    // Down at 0, up at 1, the wait starts at frame 2 and ends 30 frames later.
    EXPECT_EQ(frame, 33);
}

TEST(Script, DragMovesEveryFrameAndLiftsAtTheEnd) {
    // The 60 units are split over 3 frames, so each move advances 20. Eight frames are played
    // although five are needed, so a stray later event would show.
    const auto log = play("drag 0 0 60 0 over 0.05\n", 8);
    // 0.05 s = 3 frames of moves after the down, then the up.
    EXPECT_EQ(log, (std::vector<std::string>{"0 down 0,0", "1 move 20,0", "2 move 40,0", "3 move 60,0",
                                             "4 up 60,0"}));
}

TEST(Trace, LinesStartWithTimeAndEventInOrder) {
    runner::TraceWriter::Fields f;
    f["name"] = "sfx/touch.ogg";
    f["loop"] = false;
    f["handle"] = 3;
    // The time is written with three decimals and the fields keep the order they were added in;
    // sorted by name, handle would come first.
    EXPECT_EQ(runner::TraceWriter::formatLine(1.25, "sfx", f),
              R"({"t":1.250,"ev":"sfx","name":"sfx/touch.ogg","loop":false,"handle":3})");
    // An event without fields still gives a complete line, with just the time and the event name.
    EXPECT_EQ(runner::TraceWriter::formatLine(0, "exit", runner::TraceWriter::Fields::object()),
              R"({"t":0.000,"ev":"exit"})");
}
