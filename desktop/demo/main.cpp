// A test scene for the renderer and the host: sprites with opacity, flips and rotation, then
// a fade to a second scene.
//   render_demo [--size WxH] [--headless] [--no-vsync] [--frames N] [--shot FILE]
// Headless runs step N frames (default 120) and write FILE if given; a window runs until
// closed (or N frames when given) and writes FILE on exit.

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/platform/ImageFile.h"
#include "engine/platform/SdlHost.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Color4B;
using engine::Sprite;

// An image in memory, four bytes per pixel in the order red, green, blue, alpha, with the top row
// first. set() does not check its coordinates, so callers must stay within width and height.
struct Image {
    int width, height;
    std::vector<std::uint8_t> rgba;
    void set(int x, int y, Color4B c) {
        // In an image 96 wide, the pixel at x 5, y 2 starts at byte (2 * 96 + 5) * 4 = 788. The
        // cast comes first so that the product is computed in size_t.
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
};

// All bytes start at zero, which makes the image fully transparent until pixels are set.
Image blank(int w, int h) {
    return {w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 0)};
}

bool save(const std::filesystem::path& path, const Image& img) {
    return engine::writePng(path.string(), img.rgba.data(), img.width, img.height);
}

// An arrow pointing right on a tile whose top-left corner is marked: flips and turns show.
Image arrowTile() {
    Image img = blank(96, 96);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            Color4B c{230, 200, 120, 255};
            // The distance from the middle row makes the arrow symmetric. The shaft covers x 17 to
            // 55 with a distance below 8; the head starts at x 56 with a limit of 28 and narrows
            // to 1 at x 83.
            const int dy = std::abs(y - 48);
            if ((x > 16 && x < 56 && dy < 8) || (x >= 56 && x < 84 && dy < (84 - x))) c = {60, 40, 30, 255};
            // The mark ends at row 19, a distance of 29 from the middle, so it never touches the
            // arrow head.
            if (x < 20 && y < 20) c = {200, 40, 40, 255};
            img.set(x, y, c);
        }
    }
    return img;
}

// A soft round disc: alpha falls off towards the edge.
Image disc(Color4B colour) {
    Image img = blank(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // 31.5 is the midpoint of pixels 0 to 63, so the disc is centred evenly; dividing by
            // 32 makes the distance 1 at the edge.
            const float d = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
            // Halfway out, d = 0.5 gives 0.75 and an alpha of 191. In the corners d is above 1,
            // and without the cut to 0 a negative value would be cast to an unsigned byte.
            const float a = d >= 1 ? 0 : 1 - d * d;
            img.set(x, y, {colour.r, colour.g, colour.b, static_cast<std::uint8_t>(a * 255)});
        }
    }
    return img;
}

Image backdrop(Color4B top, Color4B bottom) {
    Image img = blank(64, 64);
    for (int y = 0; y < 64; ++y) {
        // Dividing by 63, the last row index, makes t exactly 0 on the top row and 1 on the bottom
        // one, so both colours are reached.
        const float t = y / 63.0f;
        const Color4B c{static_cast<std::uint8_t>(top.r + (bottom.r - top.r) * t),
                        static_cast<std::uint8_t>(top.g + (bottom.g - top.g) * t),
                        static_cast<std::uint8_t>(top.b + (bottom.b - top.b) * t), 255};
        for (int x = 0; x < 64; ++x)
            img.set(x, y, c);
    }
    return img;
}

std::shared_ptr<engine::Scene> firstScene(const std::filesystem::path& dir, engine::Size visible) {
    using namespace engine;
    auto scene = Scene::create();
    // Order -1 puts the backdrop behind the sprites that are added without an order.
    auto back = scene->addChild(Sprite::create((dir / "back1.png").string()), -1);
    back->setPosition(visible.width / 2, visible.height / 2);
    // The backdrop image is 64 pixels square, so this factor stretches it over the visible area: a
    // width of 1280 needs a scale of 20.
    back->setScale(visible.width / 64.0f, visible.height / 64.0f);

    const char* labels[] = {"plain", "flipX", "flipY", "rot30", "rot-30"};
    for (int i = 0; i < 5; ++i) {
        auto s = scene->addChild(Sprite::create((dir / "arrow.png").string()));
        s->setName(labels[i]);
        s->setPosition(160.0f + i * 200.0f, 460);
        if (i == 1) s->setFlippedX(true);
        if (i == 2) s->setFlippedY(true);
        if (i == 3) s->setRotation(30);
        if (i == 4) s->setRotation(-30);
    }
    // Opacity steps from faint to full.
    for (int i = 0; i < 5; ++i) {
        auto s = scene->addChild(Sprite::create((dir / "disc.png").string()));
        s->setPosition(160.0f + i * 200.0f, 260);
        s->setScale(1.6f);
        // The opacities are 51, 102, 153, 204 and 255, the last being fully opaque.
        s->setOpacity(static_cast<std::uint8_t>(51 * (i + 1)));
    }
    // Additive glows overlapping.
    for (int i = 0; i < 3; ++i) {
        auto s = scene->addChild(Sprite::create((dir / "glow.png").string()));
        s->setBlendMode(BlendMode::Additive);
        // The discs are 64 wide but stand 48 apart, so neighbours share a strip of 16 where the
        // additive blending shows.
        s->setPosition(520.0f + i * 48.0f, 110);
    }
    auto spinner = scene->addChild(Sprite::create((dir / "arrow.png").string()));
    spinner->setPosition(visible.width - 90, 110);
    spinner->setScale(0.8f);
    // A turn of 360 degrees ends where it began, so the repeats join without a jump.
    spinner->runAction(repeatForever(rotateBy(2.0f, 360)));
    return scene;
}

std::shared_ptr<engine::Scene> secondScene(const std::filesystem::path& dir, engine::Size visible) {
    using namespace engine;
    auto scene = Scene::create();
    auto back = scene->addChild(Sprite::create((dir / "back2.png").string()), -1);
    back->setPosition(visible.width / 2, visible.height / 2);
    back->setScale(visible.width / 64.0f, visible.height / 64.0f);
    auto s = scene->addChild(Sprite::create((dir / "arrow.png").string()));
    s->setPosition(visible.width / 2, visible.height / 2);
    s->setScale(2);
    // The two moves cancel out, so the sprite does not drift however often the sequence repeats.
    s->runAction(repeatForever(sequence(moveBy(1.0f, {200, 0}), moveBy(1.0f, {-200, 0}))));
    return scene;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::HostOptions options;
    options.title = "render demo";
    std::string error;
    // The host takes its own options out of the list first; whatever remains must be one of this
    // program's, or the loop below prints the usage and exits with 2.
    if (!options.consume(args, &error)) {
        std::fprintf(stderr, "render_demo: %s\n", error.c_str());
        return 2;
    }
    int frames = 120;
    // Records that a count was given, because the default of 120 applies to headless runs only and
    // must not close a window.
    bool framesGiven = false;
    std::string shot;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An option without a value after it fails this test and ends in the usage message. When
        // there is one, ++i steps over it so that it is not read as an option.
        if (args[i] == "--frames" && i + 1 < args.size()) {
            frames = std::atoi(args[++i].c_str());
            framesGiven = true;
        } else if (args[i] == "--shot" && i + 1 < args.size()) {
            shot = args[++i];
        } else {
            std::fprintf(
                stderr,
                "usage: render_demo [--size WxH] [--headless] [--no-vsync] [--frames N] [--shot FILE]\n");
            return 2;
        }
    }

    // The process id in the folder name keeps runs at the same time from overwriting or deleting
    // each other's images.
    const auto dir = std::filesystem::temp_directory_path() / ("render_demo_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The && chain stops at the first image that cannot be written.
    const bool wrote = save(dir / "arrow.png", arrowTile()) &&
                       save(dir / "disc.png", disc({80, 160, 240, 255})) &&
                       save(dir / "glow.png", disc({200, 90, 30, 255})) &&
                       save(dir / "back1.png", backdrop({40, 60, 90, 255}, {20, 20, 30, 255})) &&
                       save(dir / "back2.png", backdrop({90, 50, 40, 255}, {30, 20, 20, 255}));
    if (!wrote) {
        std::fprintf(stderr, "render_demo: cannot write images to %s\n", dir.string().c_str());
        return 1;
    }

    // Declared before the host, so the director is destroyed after it.
    engine::Director director(options.width, options.height);
    engine::SdlHost host(options);
    if (!host.start(director, &error)) {
        std::fprintf(stderr, "render_demo: %s\n", error.c_str());
        // The images are already on disk by now, so this early exit has to remove them itself.
        std::filesystem::remove_all(dir);
        return 1;
    }
    const engine::Size visible = director.visibleSize();
    director.runWithScene(firstScene(dir, visible));
    // Fade to the second scene after a second; back to the first a few seconds later.
    double nextChange = 1.0;
    bool onFirst = true;
    // The callback captures main's local variables by reference; they outlive the run because the
    // loop runs inside main.
    host.setBeforeStep([&] {
        // A window with --frames closes itself after that many.
        if (framesGiven && !options.headless && director.frameCount() >= static_cast<std::uint64_t>(frames)) {
            director.end();
            return;
        }
        // The small tolerance lets a step count when summed frame times land just short of the
        // mark. While a fade is running no further change is started.
        if (director.time() + 1e-6 < nextChange || director.isInTransition()) return;
        // A new scene is built for each change and names its image files again, so the folder has
        // to stay until the loop has ended.
        director.replaceSceneWithFade(onFirst ? secondScene(dir, visible) : firstScene(dir, visible), 1.0f);
        onFirst = !onFirst;
        // The four seconds count from the start of the fade, so changes begin at about 1, 5 and 9
        // seconds.
        nextChange = director.time() + 4.0;
    });

    if (options.headless) {
        // The frame count is passed to the host here, which is why the callback ends the run only
        // for a window.
        host.runFrames(frames);
    } else {
        host.run();
    }
    int status = 0;
    if (!shot.empty()) {
        if (host.saveScreenshot(shot)) {
            std::printf("render_demo: wrote %s (%d frames, %.2f s)\n", shot.c_str(),
                        static_cast<int>(director.frameCount()), director.time());
        } else {
            // A failed screenshot is reported through the exit status, and the image folder is
            // still removed before returning.
            status = 1;
        }
    }
    std::filesystem::remove_all(dir);
    return status;
}
