#include "engine/platform/web/WebHost.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/HostFrame.h"
#include "engine/platform/web/PagePlatform.h"
#include "engine/platform/web/PhonePage.h"
#include "engine/render/gles2/Gles2Renderer.h"

namespace engine {
namespace {

constexpr const char* kTag = "host";
constexpr const char* kCanvas = "#canvas";

enum PointerKind { kDown, kMove, kUp, kCancel };
// The mouse's finger id, beside the browser's touch identifiers (never negative).
constexpr int kMouseFinger = -1;

// clang-format off
EM_JS(double, canvasLeft, (), { return Module.canvas.getBoundingClientRect().left; });
EM_JS(double, canvasTop, (), { return Module.canvas.getBoundingClientRect().top; });
EM_JS(double, pageWidth, (), { return window.innerWidth; });
EM_JS(double, pageHeight, (), { return window.innerHeight; });
// clang-format on

WebHost* self(void* data) { return static_cast<WebHost*>(data); }

// For the animation loop the result means "go on", not "handled".
EM_BOOL onFrame(double now, void* data) { return self(data)->onAnimationFrame(now); }

EM_BOOL onResizeEvent(int, const EmscriptenUiEvent*, void* data) {
    self(data)->onResize();
    return EM_FALSE;
}

EM_BOOL onVisibilityEvent(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    self(data)->onVisibility(e->hidden);
    return EM_FALSE;
}

EM_BOOL onMouseEvent(int type, const EmscriptenMouseEvent* e, void* data) {
    // Presses and releases count for the main button alone. Moves pass whatever their button field
    // holds, since it does not tell which button is down.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const int kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? kDown
                     : type == EMSCRIPTEN_EVENT_MOUSEUP ? kUp
                                                        : kMove;
    // A true result makes Emscripten call preventDefault on the event.
    return self(data)->onPointer(kind, static_cast<double>(e->clientX), static_cast<double>(e->clientY));
}

EM_BOOL onTouchEvent(int type, const EmscriptenTouchEvent* e, void* data) {
    const int kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? kDown
                     : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? kMove
                     : type == EMSCRIPTEN_EVENT_TOUCHEND  ? kUp
                                                          : kCancel;
    bool handled = false;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not cause this event; without the test a resting
        // finger would be reported again.
        if (!t.isChanged) continue;
        handled |= self(data)->onTouch(kind, t.identifier, static_cast<double>(t.clientX),
                                       static_cast<double>(t.clientY));
    }
    // Taken touches must not also arrive as mouse events.
    return handled || e->numTouches > 0;
}

EM_BOOL onKeyEvent(int type, const EmscriptenKeyboardEvent* e, void* data) {
    return self(data)->onKey(type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat, e->key);
}

EM_BOOL onContextEvent(int type, const void*, void* data) {
    if (type == EMSCRIPTEN_EVENT_WEBGLCONTEXTLOST) return self(data)->onContextLost();
    self(data)->onContextRestored();
    return EM_FALSE;
}

}  // namespace

WebHost::WebHost(HostOptions options, bool fixedSize) : options_(std::move(options)), fixedSize_(fixedSize) {}

WebHost::~WebHost() {
    // The listeners hold a raw pointer to this host, so they go before anything they could reach
    // is torn down.
    emscripten_html5_remove_all_event_listeners();
    // Asks for the current director instead of using director_, which may already be gone, and
    // detaches the renderer only if it is still this host's.
    if (Director* d = Director::current(); d && renderer_ && d->renderer() == renderer_.get())
        d->setRenderer(nullptr);
    // The renderer must go while the context it draws with still exists.
    renderer_.reset();
    if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebHost::start(Director& director, std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        logError(kTag, message);
        return false;
    };
    if (context_) return fail("host already started");
    director_ = &director;

    const GLContextAttributes& gl = options_.gl;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    // An opaque canvas: the page behind must not show through the picture's alpha.
    attrs.alpha = EM_FALSE;
    attrs.depth = gl.depth > 0;
    attrs.stencil = gl.stencil > 0;
    attrs.antialias = EM_FALSE;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    // The renderer uses no extension; turning every one on costs a tenth of a second at the
    // start on a slow phone.
    attrs.enableExtensionsByDefault = EM_FALSE;
    context_ = emscripten_webgl_create_context(kCanvas, &attrs);
    if (context_ <= 0) {
        context_ = 0;
        return fail("cannot create a WebGL 1 context");
    }
    emscripten_webgl_make_context_current(context_);
    EmscriptenWebGLContextAttributes got;
    emscripten_webgl_get_context_attributes(context_, &got);
    if (gl.stencil > 0 && !got.stencil) logWarning(kTag, "the WebGL context has no stencil buffer");

    std::string why;
    renderer_ = Gles2Renderer::create(&why);
    if (!renderer_) return fail("GLES2 renderer: " + why);

    if (fixedSize_) emscripten_set_canvas_element_size(kCanvas, options_.width, options_.height);
    onResize();
    director.setRenderer(renderer_.get());
    pacer_ = FramePacer(director.animationInterval());

    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onResizeEvent);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibilityEvent);
    emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, onMouseEvent);
    // Moves and the release are followed outside the canvas too, as a window's are.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouseEvent);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouseEvent);
    emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, onTouchEvent);
    emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, onTouchEvent);
    emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, onTouchEvent);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, onTouchEvent);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKeyEvent);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKeyEvent);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, onContextEvent);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE, onContextEvent);
    web::PhonePage::install(askFullscreen_);
    web::PagePlatform::install([this](bool open) {
        panel_ = open;
        updatePresence();
    });
    // A page opened in a tab behind others starts in the background.
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
        hidden_ = visibility.hidden;
    updatePresence();
    return true;
}

void WebHost::setBackgroundCallbacks(std::function<void()> enterBackground,
                                     std::function<void()> enterForeground) {
    enterBackground_ = std::move(enterBackground);
    enterForeground_ = std::move(enterForeground);
}

void WebHost::onResize() {
    if (!director_) return;
    int w = options_.width, h = options_.height;
    if (fixedSize_) {
        // The asked-for pixels, shown whole: shrunk to fit a smaller page, never enlarged.
        const double fit = std::min({1.0, pageWidth() / w, pageHeight() / h});
        // Options of 1280x720 on a 640x480 page give min(1, 0.5, 0.67) = 0.5, so the canvas is
        // shown at 640x360 while its buffer keeps 1280x720.
        emscripten_set_element_css_size(kCanvas, w * fit, h * fit);
    } else {
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
        const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
        // The buffer follows the screen's real pixels: 800x400 CSS pixels at a ratio of 2.5 make
        // 2000x1000.
        w = static_cast<int>(std::lround(cssW * ratio));
        h = static_cast<int>(std::lround(cssH * ratio));
        if (w <= 0 || h <= 0) return;  // a page not laid out yet
        emscripten_set_canvas_element_size(kCanvas, w, h);
    }
    bufferW_ = w;
    bufferH_ = h;
    content_ = letterbox(w, h);
    director_->setWindowSize(content_.w, content_.h);
    updateViewport();
    // Setting a canvas's size clears its picture, so it must be drawn again even if no step runs.
    stale_ = true;
    // Turning a phone arrives here as a resize, so this is where a change between upright and
    // landscape is noticed.
    updatePresence();
}

void WebHost::updateViewport() {
    if (renderer_ && director_) applyViewport(*director_, *renderer_, content_);
}

Vec2 WebHost::toDesign(double clientX, double clientY) const {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    // Page points to canvas pixels; the design area may sit between bars (GL counts y from the bottom).
    const double sx = cssW > 0 ? bufferW_ / cssW : 1.0;
    const double sy = cssH > 0 ? bufferH_ / cssH : 1.0;
    const double x = (clientX - canvasLeft()) * sx - content_.x;
    // The last bracket is the height of the top bar: a buffer 1000 high with content at y 50 and
    // 900 high leaves 1000 - 50 - 900 = 50 pixels to take off.
    const double y = (clientY - canvasTop()) * sy - (bufferH_ - content_.y - content_.h);
    return director_->windowToDesign(static_cast<float>(x), static_cast<float>(y));
}

bool WebHost::onPointer(int kind, double clientX, double clientY) {
    if (!director_) return false;
    // The mouse is a finger while its button is down; moving it otherwise is no touch.
    switch (kind) {
        case kDown:
            if (mouseDown_ || background_) return false;
            mouseDown_ = true;
            director_->events().touchDown(toDesign(clientX, clientY), kMouseFinger);
            return true;
        case kMove:
            if (!mouseDown_) return false;
            director_->events().touchMove(toDesign(clientX, clientY), kMouseFinger);
            return true;
        default:
            if (!mouseDown_) return false;
            mouseDown_ = false;
            director_->events().touchUp(toDesign(clientX, clientY), kMouseFinger);
            return true;
    }
}

// Every finger goes to the dispatcher, which keeps to one of them.
bool WebHost::onTouch(int kind, long identifier, double clientX, double clientY) {
    if (!director_) return false;
    // A finger put down on a page in the background is no touch of the game's.
    if (kind == kDown && background_) return false;
    const Vec2 p = toDesign(clientX, clientY);
    const int finger = static_cast<int>(identifier);
    EventDispatcher& events = director_->events();
    switch (kind) {
        case kDown:
            events.touchDown(p, finger);
            break;
        case kMove:
            events.touchMove(p, finger);
            break;
        case kUp:
            events.touchUp(p, finger);
            break;
        default:
            events.touchCancel(p, finger);
            break;
    }
    return true;
}

bool WebHost::onKey(bool down, bool repeat, const std::string& key) {
    // Keys typed into a panel over the game are the panel's.
    if (!director_ || panel_ || (key != "Escape" && key != "Backspace")) return false;
    if (down && !repeat) director_->events().keyDown(kKeyBack);
    if (!down) director_->events().keyUp(kKeyBack);
    return true;  // Backspace must not take the page back
}

void WebHost::onVisibility(bool hidden) {
    hidden_ = hidden;
    updatePresence();
}

// A hidden page, a phone held upright and a panel over the game all put the game in the
// background; it is in front (and keeps the screen awake) only when none holds. Before the loop runs the game
// has not started: it goes to the background, if it must, once it has.
void WebHost::updatePresence() {
    if (!director_) return;
    const bool upright = web::PhonePage::isUpright();
    if (upright != upright_) {
        upright_ = upright;
        web::PhonePage::showTurnPicture(upright);
    }
    if (!running_) return;
    setBackground(hidden_ || upright_ || panel_);
    web::PhonePage::keepAwake(!background_);
}

void WebHost::setBackground(bool on) {
    if (on == background_ || !director_) return;
    background_ = on;
    if (on) {
        mouseDown_ = false;
        sendToBackground(*director_, enterBackground_);
    } else {
        bringToForeground(*director_, enterForeground_);
        pacer_.reset();
        lastFrameMs_ = -1;
    }
}

void WebHost::drawCurrent() {
    if (!director_ || !renderer_) return;
    drawCurrentFrame(*director_, *renderer_, content_);
    stale_ = false;
}

// Until onContextRestored makes a new renderer, renderer_ is null: drawCurrent and updateViewport
// return at once while the director goes on stepping.
bool WebHost::onContextLost() {
    contextLost_ = true;
    if (renderer_) {
        // The director has to let go of the renderer before it is destroyed below.
        if (director_ && director_->renderer() == renderer_.get()) director_->setRenderer(nullptr);
        renderer_->abandonContext();
        renderer_.reset();
    }
    logInfo(kTag, "the WebGL context was lost; the game goes on until it comes back");
    return true;  // asks the browser to give it back
}

void WebHost::onContextRestored() {
    if (!contextLost_ || !director_) return;
    contextLost_ = false;
    // The handle stays the same across a loss; what was created in the context does not survive,
    // hence the new renderer.
    emscripten_webgl_make_context_current(context_);
    std::string why;
    renderer_ = Gles2Renderer::create(&why);
    if (!renderer_) {
        logError(kTag, "cannot draw again after the WebGL context came back: " + why);
        return;
    }
    director_->setRenderer(renderer_.get());
    updateViewport();
    // Also when the loop has ended: its last picture stays on the page.
    drawCurrent();
    logInfo(kTag, "the WebGL context is back; everything drawn is uploaded again");
}

void WebHost::run() {
    if (!director_ || !renderer_ || running_) return;
    running_ = true;
    lastFrameMs_ = -1;
    // running_ must be set by now, because updatePresence leaves the background state alone
    // without it.
    updatePresence();
    // This returns at once and the browser calls onFrame later, so the host must outlive the call
    // to run.
    emscripten_request_animation_frame_loop(onFrame, this);
}

void WebHost::stepNow() {
    if (!running_ || !director_->isAnimating() || director_->hasEnded() || (keepRunning_ && !keepRunning_()))
        return;
    updateViewport();
    // Drawn on the next animation frame, once for however many steps ran before it.
    director_->setDrawingEnabled(false);
    const double before = director_->time();
    director_->stepFrame();
    director_->setDrawingEnabled(true);
    stale_ = true;
    // A step counts in the statistics only if it moved the director's clock forward.
    if (director_->time() > before) ++stats_.steps;
}

void WebHost::finish() {
    if (!running_) return;
    // Cleared before onEnd_ is called, so a finish reached from inside the callback returns at
    // once and the end is reported a single time.
    running_ = false;
    web::PhonePage::keepAwake(false);
    if (onEnd_) onEnd_();
}

bool WebHost::onAnimationFrame(double nowMs) {
    if (!running_) return EM_FALSE;
    const double started = emscripten_get_now();
    // Milliseconds to seconds: stamps of 1000 and 1016 give 0.016. The first frame has no
    // predecessor and counts as zero.
    const double elapsed = lastFrameMs_ < 0 ? 0.0 : (nowMs - lastFrameMs_) / 1000.0;
    lastFrameMs_ = nowMs;
    // Read at every frame, so a changed animation interval takes effect without a restart.
    pacer_.setInterval(director_->animationInterval());
    int stepped = 0;
    if (!director_->isAnimating()) {
        // Keeps a pause from piling up steps to be made when the animation resumes.
        pacer_.reset();
        if (beforeStep_) beforeStep_();
    } else {
        const DisplayFrame frame = stepDisplayFrame(*director_, pacer_.advance(elapsed), [this] {
            if (director_->hasEnded() || (keepRunning_ && !keepRunning_())) return false;
            updateViewport();
            if (beforeStep_) beforeStep_();
            // Asked after beforeStep_, so a hold begun or released there already counts for this
            // step.
            if (hold_ && hold_()) {
                pacer_.reset();  // time held is not caught up afterwards
                return false;
            }
            return true;
        });
        stepped = frame.stepped;
        // If no step ran, stale_ keeps its value: a resize or a stepNow since the last frame still
        // gets its redraw.
        if (frame.ran > 0) stale_ = !frame.drawn;
    }
    // A canvas left alone keeps showing its last picture: frames without a drawn step (the game
    // in the background, held, between steps) draw only when that picture is out of date.
    if (stale_) drawCurrent();
    // Covers both the steps and the drawing above; totalMs divided by frames is the mean cost of a
    // frame.
    const double spent = emscripten_get_now() - started;
    ++stats_.frames;
    stats_.steps += stepped;
    stats_.totalMs += spent;
    stats_.maxMs = std::max(stats_.maxMs, spent);
    // Tested after drawing, so the last picture is on the page before finish reports the end.
    // Returning false stops the browser's loop.
    if (director_->hasEnded() || (keepRunning_ && !keepRunning_())) {
        finish();
        return EM_FALSE;
    }
    return EM_TRUE;
}

bool WebHost::readScreen(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    // False without reading anything before start, or while the context is lost and there is no
    // renderer.
    return director_ && renderer_ && readCurrentFrame(*director_, *renderer_, content_, rgba, width, height);
}

}  // namespace engine
