#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/platform/Letterbox.h"

namespace engine {

class Director;
class Gles2Renderer;

// What every host does the same way around the director's frames.

// The renderer draws the director's visible area into `content` of the drawable.
void applyViewport(Director& director, Gles2Renderer& renderer, const ContentRect& content);
// Draws what is on screen now, without stepping time.
void drawCurrentFrame(Director& director, Gles2Renderer& renderer, const ContentRect& content);
// Draws what is on screen now and reads it back (RGBA, top row first).
bool readCurrentFrame(Director& director, Gles2Renderer& renderer, const ContentRect& content,
                      std::vector<std::uint8_t>& rgba, int& width, int& height);

// The steps of one display frame, of which only the last draws: the pictures of the steps
// before it would never be shown, and drawing them on a device that has fallen behind only
// makes it fall further behind. `beforeStep` runs before each step; false stops the frame
// there, and the picture then is an earlier step's (`drawn` false: the host draws it).
struct DisplayFrame {
    int ran = 0;         // steps run
    int stepped = 0;     // of them, steps that advanced game time (not frames waiting for a pack)
    bool drawn = false;  // the last step run drew the picture
};
DisplayFrame stepDisplayFrame(Director& director, int steps, const std::function<bool()>& beforeStep);

// The game goes to the background: a finger still down is cancelled (the system lifted it, not
// the player, so nobody may take it as a tap), then `callback` runs, or without one the frame
// loop stops.
void sendToBackground(Director& director, const std::function<void()>& callback);
// And back: `callback`, or without one the frame loop restarts.
void bringToForeground(Director& director, const std::function<void()>& callback);

}  // namespace engine
