#pragma once

namespace engine::web {

// What the page does for a phone beside drawing the game: the browser's own gestures (zoom,
// scrolling, selection, the context menu) kept off the page, fullscreen asked for on the first
// tap, the screen kept awake while the game is in front, and the picture that asks for the
// phone to be turned when it is held upright.
class PhonePage {
public:
    // Once, when the page's game starts.
    static void install(bool askFullscreen);
    // A touch screen held upright: the game's landscape picture does not fit it.
    static bool isUpright();
    static void showTurnPicture(bool on);
    // Asks the browser not to dim the screen (where it can; nothing happens where it cannot).
    static void keepAwake(bool on);
};

}  // namespace engine::web
