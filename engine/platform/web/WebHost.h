#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/HostOptions.h"
#include "engine/platform/Letterbox.h"

namespace engine {

class Director;
class Gles2Renderer;

// The browser host: a WebGL 1 context (with stencil) on the page's canvas, the GLES2
// renderer, mouse and touch as the single touch, Escape and Backspace as the back key, the
// page hidden (or a phone held upright, or a panel of the page over the game) as the background, and the
// frame loop on the browser's animation frames with the desktop's fixed steps and catch-up rule. A lost WebGL
// context is waited out: the game goes on undrawn and everything is uploaded again once the
// browser gives the context back.
class WebHost {
public:
    // `fixedSize`: the canvas keeps options.width x options.height pixels; otherwise it fills
    // the page at the display's pixel density.
    WebHost(HostOptions options, bool fixedSize);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    bool start(Director& director, std::string* error = nullptr);
    Gles2Renderer* renderer() const { return renderer_.get(); }

    void setBackgroundCallbacks(std::function<void()> enterBackground, std::function<void()> enterForeground);
    // Called before every stepped frame, and on each animation frame while the director is stopped.
    void setBeforeStep(std::function<void()> hook) { beforeStep_ = std::move(hook); }
    // Asked before every step; false ends the loop (as does the director ending).
    void setKeepRunning(std::function<bool()> gate) { keepRunning_ = std::move(gate); }
    // Called once when the loop has ended.
    void setOnEnd(std::function<void()> hook) { onEnd_ = std::move(hook); }
    // Asked after the hook before a step; true holds game time there (the frame is drawn).
    void setHold(std::function<bool()> gate) { hold_ = std::move(gate); }
    // Fullscreen is asked for on the first tap unless turned off before start().
    void setAskFullscreen(bool on) { askFullscreen_ = on; }

    // Starts the loop on animation frames and returns; the browser calls back from then on.
    void run();
    // One step at once, between animation frames (for input relayed back faster than the
    // display refreshes); nothing while the game is in the background or the loop is over.
    void stepNow();
    bool isRunning() const { return running_; }

    bool readScreen(std::vector<std::uint8_t>& rgba, int& width, int& height);

    // Wall time of the work done in animation frames, in milliseconds.
    struct FrameStats {
        long frames = 0;
        long steps = 0;
        double totalMs = 0;
        double maxMs = 0;
    };
    const FrameStats& frameStats() const { return stats_; }

    // Browser callbacks (public for the C event handlers).
    bool onAnimationFrame(double nowMs);
    void onResize();
    void onVisibility(bool hidden);
    bool onPointer(int kind, double clientX, double clientY);
    bool onTouch(int kind, long identifier, double clientX, double clientY);
    bool onKey(bool down, bool repeat, const std::string& key);
    bool onContextLost();
    void onContextRestored();

private:
    void updateViewport();
    void drawCurrent();
    void updatePresence();
    void setBackground(bool on);
    void finish();
    Vec2 toDesign(double clientX, double clientY) const;

    HostOptions options_;
    bool fixedSize_;
    Director* director_ = nullptr;
    std::unique_ptr<Gles2Renderer> renderer_;
    int context_ = 0;
    std::function<void()> enterBackground_, enterForeground_, beforeStep_, onEnd_;
    std::function<bool()> keepRunning_;
    FramePacer pacer_;
    ContentRect content_{0, 0, 1, 1};
    int bufferW_ = 1, bufferH_ = 1;
    double lastFrameMs_ = -1;
    bool background_ = false;
    bool hidden_ = false;
    bool upright_ = false;
    bool panel_ = false;  // the page's panel (the grown-up's check) covers the game
    bool contextLost_ = false;
    bool stale_ = true;  // the canvas does not show the game's present state
    bool askFullscreen_ = true;
    std::function<bool()> hold_;
    bool mouseDown_ = false;
    bool running_ = false;
    FrameStats stats_;
};

}  // namespace engine
