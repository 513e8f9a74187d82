#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/director/Application.h"

namespace engine {

// How the desktop host opens its window (or its offscreen surface).
struct HostOptions {
    int width = 1136;
    int height = 640;
    bool headless = false;
    bool vsync = true;
    // "gles2", or "null" for a headless run that shows nothing: no GL context, no window,
    // nothing decoded or uploaded (screenshots are then impossible).
    std::string renderer = "gles2";
    std::string title = "window";
    GLContextAttributes gl;

    // Takes the host's own options out of `args` (--size WxH, --headless, --no-vsync) and
    // leaves the rest in order. False with `error` set on a malformed value.
    bool consume(std::vector<std::string>& args, std::string* error = nullptr);
};

// "WxH" with both sides from 1 to 16384.
bool parseWindowSize(std::string_view text, int& width, int& height);

}  // namespace engine
