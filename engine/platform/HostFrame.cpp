#include "engine/platform/HostFrame.h"

#include "engine/director/Director.h"
#include "engine/render/gles2/Gles2Renderer.h"

namespace engine {

void applyViewport(Director& director, Gles2Renderer& renderer, const ContentRect& content) {
    const Size px = director.windowSizeInPixels();
    renderer.setViewport(static_cast<int>(px.width), static_cast<int>(px.height), director.visibleOrigin(),
                         director.visibleSize());
    renderer.setViewportOffset(content.x, content.y);
}

void drawCurrentFrame(Director& director, Gles2Renderer& renderer, const ContentRect& content) {
    applyViewport(director, renderer, content);
    DrawList list;
    director.buildDrawList(list);
    renderer.drawFrame(list, {0, 0, 0, 255});
}

bool readCurrentFrame(Director& director, Gles2Renderer& renderer, const ContentRect& content,
                      std::vector<std::uint8_t>& rgba, int& width, int& height) {
    // Draws first, so the pixels read back belong to the current scene whatever was rendered
    // before.
    drawCurrentFrame(director, renderer, content);
    return renderer.readPixels(rgba, width, height);
}

DisplayFrame stepDisplayFrame(Director& director, int steps, const std::function<bool()>& beforeStep) {
    DisplayFrame frame;
    const bool drawing = director.drawingEnabled();
    for (int i = 0; i < steps; ++i) {
        if (beforeStep && !beforeStep()) break;
        const bool last = i + 1 == steps;
        // With three steps, the first two run undrawn and the third draws if drawing was enabled
        // on entry. The setting is restored after each step, so beforeStep and the caller see the
        // original value.
        director.setDrawingEnabled(drawing && last);
        const double before = director.time();
        director.stepFrame();
        director.setDrawingEnabled(drawing);
        ++frame.ran;
        if (director.time() > before) ++frame.stepped;
        frame.drawn = last;
    }
    return frame;
}

void sendToBackground(Director& director, const std::function<void()>& callback) {
    director.events().cancelTouch();
    if (callback) {
        callback();
    } else {
        director.stopAnimation();
    }
}

void bringToForeground(Director& director, const std::function<void()>& callback) {
    if (callback) {
        callback();
    } else {
        director.startAnimation();
    }
}

}  // namespace engine
