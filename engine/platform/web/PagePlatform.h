#pragma once

#include <functional>

namespace engine::web {

// The page's side of the platform's calls. Without a Java side, every call the game makes of it
// goes to the page's platform object (`Module.emberfeastPlatform`, web/platform.js), which
// answers it: links out behind a grown-up's check, advertising and analytics to the hosting
// page's hook if it has one, the screen's size for isTablet. A panel the page draws over the
// game (the grown-up's check) holds the game as the background does.
class PagePlatform {
public:
    // Once, when the page's game starts. `onPanel(true)` when a panel covers the game, false
    // when it has gone.
    static void install(std::function<void(bool)> onPanel);
};

}  // namespace engine::web
