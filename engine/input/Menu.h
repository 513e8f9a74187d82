#pragma once

#include <memory>
#include <vector>

#include "engine/input/MenuItem.h"
#include "engine/scene/Node.h"

namespace engine {

// A group of buttons with its own swallowing touch listener. It sits at (0, 0) with anchor
// (0, 0), so its items are placed in the parent's space. A touch is claimed only when the
// menu and all its ancestors are visible, the menu is enabled and a visible, enabled item
// holds the point; the item under the finger is selected while it moves and activated when
// it lifts.
class Menu : public Node {
public:
    static std::shared_ptr<Menu> create(std::vector<std::shared_ptr<MenuItem>> items = {});
    Menu();

    void addItem(std::shared_ptr<MenuItem> item, int localZ = 0, int tag = -1);
    bool isEnabled() const { return enabled_; }
    // A disabled menu claims no touch and activates nothing (a touch in progress only
    // unselects its item).
    void setEnabled(bool on) { enabled_ = on; }

    // The front-most visible, enabled item whose box holds a world point, or nullptr.
    MenuItem* itemAt(Vec2 world) const;
    // The item the finger is on during a touch.
    MenuItem* selectedItem() const;

    void onExit() override;

private:
    bool onTouchBegan(const Touch& t);
    void onTouchMoved(const Touch& t);
    void onTouchEnded(const Touch& t);
    void onTouchCancelled(const Touch& t);
    bool canReact() const;
    void setSelected(MenuItem* item);

    bool enabled_ = true;
    bool tracking_ = false;
    // Weak: game code may remove the item while the finger is down.
    std::weak_ptr<Node> selected_;
};

}  // namespace engine
