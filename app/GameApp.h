#pragma once

#include <string>

#include "engine/director/Application.h"

// The application object: start-up, background and foreground.
class GameApp : public engine::Application {
public:
    GameApp();

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // True only between a background that paused playing music and the next foreground.
    bool musicPausedByBackground = false;

    // The scene start-up runs; the desktop host may ask for another (--scene).
    static void setFirstScene(std::string className);
    static const std::string& firstScene();
    // Before the GL context: starts decoding the first screen's images on the engine's
    // worker, so they are ready by its first frame. Only for a host that will draw them.
    static void prefetchFirstScene();
    // Content scale factor chosen at start-up (1 with every resolution at the design size).
    static float contentScaleFactor();

    static constexpr const char* kViewName = "EmberFeast";
};
