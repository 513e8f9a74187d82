// Input scripts: parse, and play what parsed for a few seconds of frames.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runner/script/Script.h"

namespace {

class Target : public runner::ScriptTarget {
public:
    void touchDown(engine::Vec2 p) override { check(p); }
    void touchMove(engine::Vec2 p) override { check(p); }
    void touchUp(engine::Vec2 p) override { check(p); }
    void keyBack() override {}
    void background() override {}
    void foreground() override {}
    void dump(const std::string& file) override { named(file); }
    void shot(const std::string& file) override { named(file); }

private:
    // NaN and both infinities fail isfinite, so either one in a touch stops the run. A finite
    // point far off the screen passes.
    static void check(engine::Vec2 p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) std::abort();
    }
    static void named(const std::string& file) {
        if (file.empty()) std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const runner::ParsedScript script = runner::parseScript(text);
    if (!script.ok()) {
        if (script.error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    runner::ScriptPlayer player(script.commands);
    Target target;
    double now = 0;
    // At 1/60 s a frame, 600 frames cap the play at about 10 s of script time, so a script that
    // waits longer is left unfinished instead of holding up the run.
    for (int frame = 0; frame < 600 && !player.finished(); ++frame) {
        // Time moves on before the tick, so the first tick sees 1/60 s and not 0.
        now += 1.0 / 60.0;
        player.tick(now, target);
    }
    return 0;
}
