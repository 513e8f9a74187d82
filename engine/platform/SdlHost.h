#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/FramePacer.h"
#include "engine/platform/HostOptions.h"
#include "engine/platform/Letterbox.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Director;
class Gles2Renderer;
class NullRenderer;

// The desktop host: an SDL2 window (or an offscreen surface when headless) with a GLES 2.0
// context, the GLES2 renderer, the mouse as the single touch and the frame loop. A headless
// host with the null renderer opens neither a surface nor a context: SDL's events alone.
class SdlHost {
public:
    explicit SdlHost(HostOptions options = {});
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Opens the window and the GL context and hands the renderer and the window size to
    // `director`. False with `error` set when any of it fails.
    bool start(Director& director, std::string* error = nullptr);
    bool isStarted() const { return started_; }
    const HostOptions& options() const { return options_; }
    // nullptr under the null renderer.
    Gles2Renderer* renderer() const { return renderer_.get(); }
    bool drawsPixels() const { return renderer_ != nullptr; }

    // Called when the window is minimised or loses focus, and when it is back. Without
    // them the host stops and restarts the director's frame loop itself.
    void setBackgroundCallbacks(std::function<void()> enterBackground, std::function<void()> enterForeground);
    bool isInBackground() const { return background_; }
    // Called before every stepped frame (scripts feed their input here).
    void setBeforeStep(std::function<void()> hook) { beforeStep_ = std::move(hook); }
    // Called on each pass of run() while the director is stopped, so whatever drives a
    // headless run (a script) can still bring it back.
    void setWhileStopped(std::function<void()> hook) { whileStopped_ = std::move(hook); }

    // Handles pending window and input events; false once the window was closed or the
    // director ended.
    bool pumpEvents();
    void handleEvent(const SDL_Event& e);

    // Steps one frame (and draws it) and shows it.
    void stepFrame();
    // Headless: `frames` frames as fast as possible (stops early when the director ends).
    // Returns the number stepped.
    int runFrames(int frames);
    // Until the window closes or the director ends: one display refresh per pass, whole
    // steps only. Headless runs step as fast as they can (for ever unless something ends).
    void run();

    // Draws what is on screen now and writes it as a PNG.
    bool saveScreenshot(const std::string& path);
    bool readScreen(std::vector<std::uint8_t>& rgba, int& width, int& height);

    // F11: the desktop's fullscreen and back.
    void toggleFullscreen();

    using ContentRect = engine::ContentRect;
    static ContentRect contentRect(int w, int h);

private:
    void updateWindowSize();
    void updateViewport();
    void setBackground(bool on);
    void present();
    void drawCurrent();

    HostOptions options_;
    Director* director_ = nullptr;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<Gles2Renderer> renderer_;
    std::unique_ptr<NullRenderer> null_;
    bool started_ = false;
    bool ownsVideo_ = false;
    bool ownsEvents_ = false;
    bool vsyncActive_ = false;

    std::function<void()> enterBackground_, enterForeground_, beforeStep_, whileStopped_;
    bool minimized_ = false;
    bool focusLost_ = false;
    bool background_ = false;
    bool mouseDown_ = false;
    bool closed_ = false;
    FramePacer pacer_;
    ContentRect content_{0, 0, 1, 1};
};

}  // namespace engine
