#include "engine/platform/SdlHost.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/platform/HostFrame.h"
#include "engine/platform/ImageFile.h"
#include "engine/platform/Letterbox.h"
#include "engine/render/gles2/Gles2Renderer.h"
#include "engine/render/null/NullRenderer.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {
namespace {

// The GL driver keeps a few allocations of its own past the context's end (and unloads the
// code that made them), so leak checks would blame every program that opens a context.
struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer counts these calls per thread, so they nest, and each guard has to end on the
    // thread that made it.
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#endif
};

constexpr const char* kTag = "host";

std::string sdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

bool isBackKey(SDL_Keycode k) { return k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK; }

}  // namespace

SdlHost::SdlHost(HostOptions options) : options_(std::move(options)) {}

// Teardown runs against the order of creation: the director lets go of the renderer, the renderer
// goes while its context is current, then the context, the window and last the SDL subsystems. It
// also cleans up after a start that failed halfway, hence the checks on each member.
SdlHost::~SdlHost() {
    [[maybe_unused]] DriverAllocations driver;
    // Asks for the current director instead of using director_, so nothing here relies on the
    // director given to start still being alive. A renderer that is not this host's stays in
    // place.
    if (Director* d = Director::current();
        d && ((renderer_ && d->renderer() == renderer_.get()) || (null_ && d->renderer() == null_.get()))) {
        d->setRenderer(nullptr);
    }
    // GL objects can be deleted only in a current context, and another one may have been made
    // current since start.
    if (context_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    // Subsystems that already ran before start belong to someone else and are left running.
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (ownsEvents_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// A failure returns at once and leaves what was opened so far in the members, for the destructor
// to release. started_ turns true only as the last step of either path, so run refuses to loop
// after a failed start.
bool SdlHost::start(Director& director, std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        logError(kTag, message);
        return false;
    };
    if (isStarted()) return fail("host already started");
    director_ = &director;
    [[maybe_unused]] DriverAllocations driver;

    if (options_.renderer == "null") {
        if (!options_.headless) return fail("the null renderer shows nothing: it needs --headless");
        // pumpEvents polls SDL even without a window, so the event subsystem is needed here too.
        if (!SDL_WasInit(SDL_INIT_EVENTS)) {
            if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return fail(sdlError("SDL events"));
            ownsEvents_ = true;
        }
        null_ = std::make_unique<NullRenderer>();
        // The requested size goes through the same letterboxing as a real drawable, so a director
        // sees equal dimensions with either renderer.
        content_ = contentRect(options_.width, options_.height);
        director.setWindowSize(content_.w, content_.h);
        director.setRenderer(null_.get());
        pacer_ = FramePacer(director.animationInterval());
        started_ = true;
        return true;
    }
    if (options_.renderer != "gles2") return fail("unknown renderer '" + options_.renderer + "'");

    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // The driver is picked at init: headless runs need the EGL offscreen one, no display.
        if (options_.headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(sdlError("SDL video"));
        ownsVideo_ = true;
    } else if (options_.headless && std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0) {
        logWarning(kTag, std::string("video already running on '") + SDL_GetCurrentVideoDriver() +
                             "', headless run uses it");
    }

    const GLContextAttributes& gl = options_.gl;
    // Attributes must be set before the window exists, because SDL picks the window's pixel format
    // from them. The reset clears values left by earlier GL users in the process.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, gl.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, gl.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, gl.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, gl.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, gl.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, gl.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!options_.headless) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, flags);
    if (!window_) return fail(sdlError("window"));
    if (!options_.headless) {
        // The design's smallest sensible window; the cursor stays visible (the mouse is the finger).
        SDL_SetWindowMinimumSize(window_, 320, 180);
        SDL_ShowCursor(SDL_ENABLE);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return fail(sdlError("GLES 2.0 context"));
    if (SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0)
        return fail(sdlError("make current"));

    int stencil = 0;
    // Reads what the context really got; the request was only a wish to the driver. Too few bits
    // give a warning and not a failure.
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    if (stencil < gl.stencil) {
        logWarning(kTag, "asked for " + std::to_string(gl.stencil) + " stencil bits, got " +
                             std::to_string(stencil));
    }

    if (options_.headless) {
        SDL_GL_SetSwapInterval(0);
        vsyncActive_ = false;
    } else if (options_.vsync) {
        // The driver may refuse vsync. The result is kept because run sleeps between passes when
        // the display does not hold it back.
        vsyncActive_ = SDL_GL_SetSwapInterval(1) == 0;
        if (!vsyncActive_) logInfo(kTag, "no vsync: the frame loop paces itself");
    } else {
        SDL_GL_SetSwapInterval(0);
    }

    std::string why;
    // Needs the context made current above.
    renderer_ = Gles2Renderer::create(&why);
    if (!renderer_) return fail("GLES2 renderer: " + why);

    // Comes after renderer_ is set, because the viewport update at its end does nothing without a
    // renderer.
    updateWindowSize();
    director.setRenderer(renderer_.get());
    pacer_ = FramePacer(director.animationInterval());
    started_ = true;
    return true;
}

void SdlHost::setBackgroundCallbacks(std::function<void()> enterBackground,
                                     std::function<void()> enterForeground) {
    enterBackground_ = std::move(enterBackground);
    enterForeground_ = std::move(enterForeground);
}

void SdlHost::updateWindowSize() {
    if (!window_ || !director_) return;
    int w = 0, h = 0;
    // Drawable pixels can outnumber window points on high-density displays, so the window size
    // would not do here.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return;  // minimised windows can report 0 x 0
    // The director gets the design area without the bars: a 1280 x 720 drawable is slightly too
    // wide, so it is told 1278 x 720, with x = 1.
    content_ = contentRect(w, h);
    director_->setWindowSize(content_.w, content_.h);
    updateViewport();
}

SdlHost::ContentRect SdlHost::contentRect(int w, int h) { return letterbox(w, h); }

void SdlHost::updateViewport() {
    if (renderer_ && director_) applyViewport(*director_, *renderer_, content_);
}

void SdlHost::setBackground(bool on) {
    if (on == background_ || !director_) return;
    background_ = on;
    if (on) {
        mouseDown_ = false;
        sendToBackground(*director_, enterBackground_);
    } else {
        bringToForeground(*director_, enterForeground_);
        pacer_.reset();
    }
}

void SdlHost::handleEvent(const SDL_Event& e) {
    if (!director_) return;
    auto toDesign = [&](int x, int y) {
        // Mouse positions are in window points; the director counts drawable pixels.
        int ww = 1, wh = 1, dw = 1, dh = 1;
        if (window_) {
            SDL_GetWindowSize(window_, &ww, &wh);
            SDL_GL_GetDrawableSize(window_, &dw, &dh);
        }
        // Falls back to a scale of 1 when a size is zero, which avoids a division by zero. For a
        // 1000 x 500 window with a 2000 x 1000 drawable the scale is 2 and the content starts at x
        // = 112, so a mouse x of 100 becomes 200 - 112 = 88.
        const float sx = ww > 0 && dw > 0 ? static_cast<float>(dw) / ww : 1.0f;
        const float sy = wh > 0 && dh > 0 ? static_cast<float>(dh) / wh : 1.0f;
        // The design area may sit between bars; its y offset counts from the bottom in GL.
        const float top = static_cast<float>(dh - content_.y - content_.h);
        return director_->windowToDesign(x * sx - static_cast<float>(content_.x), y * sy - top);
    };
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            director_->end();
            break;
        case SDL_WINDOWEVENT:
            // Other windows in the same process send their events through the same queue.
            if (window_ && e.window.windowID != SDL_GetWindowID(window_)) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    closed_ = true;
                    director_->end();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // A resize by the user can raise both events; the second update computes the same
                // size again.
                case SDL_WINDOWEVENT_RESIZED:
                    updateWindowSize();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimized_ = false;
                    updateWindowSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focusLost_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focusLost_ = false;
                    break;
                default:
                    break;
            }
            // Either flag alone keeps the host in the background. A window that is restored
            // without focus clears minimized_ but stays there until the focus comes back.
            setBackground(minimized_ || focusLost_);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // One touch at a time: a second press, another button or a press in the background
            // starts nothing.
            if (e.button.button != SDL_BUTTON_LEFT || mouseDown_ || background_) break;
            mouseDown_ = true;
            director_->events().touchDown(toDesign(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Moving with no button held is hovering, which a touch screen does not have.
            if (!mouseDown_) break;
            director_->events().touchMove(toDesign(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // Passes on a release only while a touch is down, so a press that was ignored above
            // brings no stray touchUp.
            if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            director_->events().touchUp(toDesign(e.button.x, e.button.y));
            break;
        case SDL_KEYDOWN:
            // Holding a key makes SDL repeat the event; only the first one counts, or F11 would
            // flip back and forth.
            if (!e.key.repeat && isBackKey(e.key.keysym.sym)) director_->events().keyDown(kKeyBack);
            if (!e.key.repeat && e.key.keysym.sym == SDLK_F11) toggleFullscreen();
            break;
        case SDL_KEYUP:
            if (isBackKey(e.key.keysym.sym)) director_->events().keyUp(kKeyBack);
            break;
        default:
            break;
    }
}

void SdlHost::toggleFullscreen() {
    if (!window_ || options_.headless) return;
    // The desktop flag includes the plain fullscreen bit, so a window in either mode counts as
    // full and returns to a window.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        logWarning(kTag, std::string("cannot switch fullscreen: ") + SDL_GetError());
    // Updates at once, so the director has the new size without waiting for the size event.
    updateWindowSize();
}

// Empties the whole queue even after a close event, then reports whether the loop may go on.
bool SdlHost::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handleEvent(e);
    return !closed_ && director_ && !director_->hasEnded();
}

void SdlHost::present() {
    // Headless runs have nobody to show the buffer to, so they skip the swap.
    if (window_ && !options_.headless) SDL_GL_SwapWindow(window_);
}

void SdlHost::drawCurrent() {
    if (director_ && renderer_) drawCurrentFrame(*director_, *renderer_, content_);
}

void SdlHost::stepFrame() {
    if (!director_) return;
    // The viewport is applied again before each step, so GL state changed by other code in between
    // does not carry over. It does nothing under the null renderer.
    updateViewport();
    if (beforeStep_) beforeStep_();
    director_->stepFrame();
    present();
}

int SdlHost::runFrames(int frames) {
    if (!director_) return 0;
    // Counts with the director's own counter instead of loop passes, so the result covers only
    // frames it registered. Zero or negative `frames` gives 0.
    const std::uint64_t before = director_->frameCount();
    for (int i = 0; i < frames; ++i) {
        if (!pumpEvents()) break;
        if (!director_->isAnimating()) break;  // nothing steps while the director is stopped
        stepFrame();
    }
    return static_cast<int>(director_->frameCount() - before);
}

// Headless runs step without any clock. With a window, real elapsed time goes to the pacer, and
// each pass that is not minimised ends in a present, whether or not a step was due.
void SdlHost::run() {
    if (!director_ || !started_) return;
    if (options_.headless) {
        while (pumpEvents()) {
            if (!director_->isAnimating()) {
                // A stopped director steps nothing; wait for something to wake it.
                if (whileStopped_) whileStopped_();
                // Passing nullptr leaves the event in the queue for pumpEvents. The timeout lets
                // the hook run again even when no event arrives.
                SDL_WaitEventTimeout(nullptr, 10);
                continue;
            }
            stepFrame();
        }
        return;
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (pumpEvents()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / frequency;
        // Updated before the minimised check, so time spent minimised is not handed to the pacer
        // as one long gap.
        last = now;
        if (minimized_) {
            pacer_.reset();
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        // Read on each pass because the director's interval may change while it runs.
        pacer_.setInterval(director_->animationInterval());
        if (!director_->isAnimating()) {
            pacer_.reset();
            if (whileStopped_) whileStopped_();
            // A stopped director still needs its picture drawn: after a swap the back buffer's
            // contents are undefined.
            drawCurrent();
        } else {
            // The callback does what stepFrame does before a step, and refuses with false once the
            // director has ended.
            const DisplayFrame frame = stepDisplayFrame(*director_, pacer_.advance(elapsed), [this] {
                if (director_->hasEnded()) return false;
                updateViewport();
                if (beforeStep_) beforeStep_();
                return true;
            });
            // With no new drawing this pass, the present below would show an undefined buffer, so
            // the current picture is drawn again.
            if (!frame.drawn) drawCurrent();
        }
        present();
        if (!vsyncActive_) {
            // No display pacing: sleep until the next step is due.
            const double wait = director_->animationInterval() - pacer_.carried();
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
}

bool SdlHost::readScreen(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    // False under the null renderer, where renderer_ stays null; saveScreenshot then logs a failed
    // read.
    return director_ && renderer_ && readCurrentFrame(*director_, *renderer_, content_, rgba, width, height);
}

bool SdlHost::saveScreenshot(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!readScreen(rgba, w, h)) {
        logError(kTag, "screenshot: cannot read the frame");
        return false;
    }
    if (!writePng(path, rgba.data(), w, h)) {
        logError(kTag, "screenshot: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine
