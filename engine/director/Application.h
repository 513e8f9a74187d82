#pragma once

namespace engine {

// Colour, depth and stencil bits the GL context is asked for.
struct GLContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// The program's lifecycle callbacks, called by the host. One application per process; it
// registers itself at construction.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* instance();

    // Before the GL view exists.
    virtual void initGLContextAttrs() {}
    // Once the host is ready; false aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    static void setGLContextAttributes(const GLContextAttributes& a) { glAttributes_ = a; }
    static const GLContextAttributes& glContextAttributes() { return glAttributes_; }

private:
    static inline GLContextAttributes glAttributes_{};
};

}  // namespace engine
