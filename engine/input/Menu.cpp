/*
 * Turns one touch into the selection and activation of a menu's items. The constructor installs a
 * single swallowing listener whose handlers share tracking_ and selected_: a touch that begins on
 * an item starts tracking, moves shift the selection, and the lift clears both before activating
 * what lies under the finger.
 */
#include "engine/input/Menu.h"

#include "engine/director/Director.h"

namespace engine {

std::shared_ptr<Menu> Menu::create(std::vector<std::shared_ptr<MenuItem>> items) {
    auto menu = std::make_shared<Menu>();
    for (auto& item : items)
        menu->addItem(std::move(item));
    return menu;
}

Menu::Menu() {
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    setContentSize(Director::current() ? Director::current()->visibleSize() : Size{1136, 640});
    auto listener = std::make_shared<TouchListener>();
    listener->swallowTouches = true;
    listener->onBegan = [this](const Touch& t) { return onTouchBegan(t); };
    listener->onMoved = [this](const Touch& t) { onTouchMoved(t); };
    listener->onEnded = [this](const Touch& t) { onTouchEnded(t); };
    listener->onCancelled = [this](const Touch& t) { onTouchCancelled(t); };
    addTouchListener(std::move(listener));
}

void Menu::addItem(std::shared_ptr<MenuItem> item, int localZ, int tag) {
    if (item) addChild(std::move(item), localZ, tag);
}

bool Menu::canReact() const {
    if (!enabled_ || !isRunning()) return false;
    // One hidden ancestor is enough to refuse, even if the menu itself is visible.
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemAt(Vec2 world) const {
    const Vec2 local = convertToNodeSpace(world);
    const auto& kids = children();
    // Front-most first: later in drawing order means in front.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->boundingBox().containsPoint(local)) return item;
    }
    return nullptr;
}

MenuItem* Menu::selectedItem() const {
    auto node = selected_.lock();
    // An item taken out of the menu mid-touch may still be alive elsewhere, so its parent is
    // checked too.
    if (!node || node->parent() != this) return nullptr;
    return static_cast<MenuItem*>(node.get());
}

void Menu::setSelected(MenuItem* item) {
    MenuItem* current = selectedItem();
    // Moves within one item stop here, so select() is not repeated for each of them.
    if (current == item) return;
    if (current) current->unselect();
    selected_.reset();
    if (item) {
        item->select();
        selected_ = item->shared_from_this();
    }
}

bool Menu::onTouchBegan(const Touch& t) {
    if (tracking_ || !canReact()) return false;
    MenuItem* item = itemAt(t.location);
    if (!item) return false;
    tracking_ = true;
    setSelected(item);
    return true;
}

void Menu::onTouchMoved(const Touch& t) {
    if (!tracking_) return;
    setSelected(canReact() ? itemAt(t.location) : nullptr);
}

void Menu::onTouchEnded(const Touch& t) {
    if (!tracking_) return;
    tracking_ = false;
    setSelected(nullptr);
    if (!canReact()) return;
    // Looked up afresh at the lift point: press item A, slide to B and lift, and B is activated.
    if (MenuItem* item = itemAt(t.location)) {
        auto hold = item->shared_from_this();
        item->activate();
    }
}

void Menu::onTouchCancelled(const Touch&) {
    tracking_ = false;
    setSelected(nullptr);
}

void Menu::onExit() {
    // Once the menu has stopped running the dispatcher skips it, so no lift would clear tracking_
    // and onTouchBegan would refuse later touches.
    tracking_ = false;
    setSelected(nullptr);
    Node::onExit();
}

}  // namespace engine
