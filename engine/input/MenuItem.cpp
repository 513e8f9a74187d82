/*
 * Keeps the enabled and selected state of menu items and makes their look follow it. State changes
 * end in refreshLook; the image item then shows one of up to three child sprites. The toggle owns
 * a list of items, has just the current one as its child, and passes its own state on to it.
 * Activation runs the callback, after the toggle has moved to its next item.
 */
#include "engine/input/MenuItem.h"

#include "engine/scene/Sprite.h"

namespace engine {

// --- MenuItem ----------------------------------------------------------------------------

MenuItem::MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

void MenuItem::setEnabled(bool on) {
    enabled_ = on;
    // A disabled item never stays pressed.
    if (!on) selected_ = false;
    refreshLook();
}

// A disabled item ignores this, so it cannot be selected until it is enabled again.
void MenuItem::select() {
    if (!enabled_) return;
    selected_ = true;
    refreshLook();
}

void MenuItem::unselect() {
    selected_ = false;
    refreshLook();
}

void MenuItem::activate() {
    if (!enabled_) return;
    // Keep ourselves alive: the callback may remove this item or its whole scene.
    auto self = shared_from_this();
    if (callback_) callback_(this);
}

// --- MenuItemImage -----------------------------------------------------------------------

std::shared_ptr<MenuItemImage> MenuItemImage::create(std::string_view normal, std::string_view selected,
                                                     std::string_view disabled, Callback callback) {
    auto item = std::make_shared<MenuItemImage>();
    item->setCallback(std::move(callback));
    item->normal_ = item->replaceImage(nullptr, normal);
    item->selectedSprite_ = item->replaceImage(nullptr, selected);
    item->disabled_ = item->replaceImage(nullptr, disabled);
    item->layoutImages();
    item->refreshLook();
    return item;
}

// The old sprite leaves the tree here, so the caller must overwrite its pointer with the result.
// An empty path gives nullptr, meaning no image for that state.
Sprite* MenuItemImage::replaceImage(Sprite* old, std::string_view path) {
    if (old) removeChild(old);
    if (path.empty()) return nullptr;
    return addChild(Sprite::create(path));
}

void MenuItemImage::layoutImages() {
    // Without a normal image the size stays as it was. With a normal image of 100 by 40, all the
    // sprites are placed at (50, 20), whatever their own sizes.
    if (normal_) setContentSize(normal_->contentSize());
    // Images of another size than the normal one stay centred on the item.
    const Vec2 mid{contentSize().width * 0.5f, contentSize().height * 0.5f};
    for (Sprite* s : {normal_, selectedSprite_, disabled_})
        if (s) s->setPosition(mid);
}

void MenuItemImage::setNormalImage(std::string_view path) {
    normal_ = replaceImage(normal_, path);
    layoutImages();
    refreshLook();
}

void MenuItemImage::setSelectedImage(std::string_view path) {
    selectedSprite_ = replaceImage(selectedSprite_, path);
    layoutImages();
    refreshLook();
}

void MenuItemImage::setDisabledImage(std::string_view path) {
    disabled_ = replaceImage(disabled_, path);
    layoutImages();
    refreshLook();
}

void MenuItemImage::refreshLook() {
    // The normal image stands in when the disabled or selected one is missing; if it is missing as
    // well, nothing is shown.
    Sprite* shown = normal_;
    if (!isEnabled()) {
        if (disabled_) shown = disabled_;
    } else if (isSelected() && selectedSprite_) {
        shown = selectedSprite_;
    }
    for (Sprite* s : {normal_, selectedSprite_, disabled_})
        if (s) s->setVisible(s == shown);
}

// --- MenuItemToggle ----------------------------------------------------------------------

std::shared_ptr<MenuItemToggle> MenuItemToggle::create(Callback callback,
                                                       std::vector<std::shared_ptr<MenuItem>> items) {
    auto toggle = std::make_shared<MenuItemToggle>();
    toggle->setCallback(std::move(callback));
    for (auto& i : items)
        if (i) toggle->items_.push_back(std::move(i));
    // With no items this returns early and the toggle gets no child.
    toggle->setSelectedIndex(0);
    return toggle;
}

MenuItem* MenuItemToggle::selectedItem() const {
    // A negative index means no item has been shown yet.
    return index_ >= 0 ? items_[static_cast<std::size_t>(index_)].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return;
    if (index == index_) return;
    if (MenuItem* old = selectedItem()) {
        old->unselect();
        // items_ still owns the old item, so it can be shown again later.
        removeChild(old, false);
    }
    index_ = index;
    MenuItem* now = addChild(items_[static_cast<std::size_t>(index)]);
    setContentSize(now->contentSize());
    now->setPosition(contentSize().width * 0.5f, contentSize().height * 0.5f);
    // The incoming item takes on the toggle's state, so a change made while the toggle is pressed
    // keeps the pressed look.
    now->setEnabled(isEnabled());
    if (isSelected()) now->select();
}

void MenuItemToggle::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    // Items not on show are updated too.
    for (auto& i : items_)
        i->setEnabled(on);
}

void MenuItemToggle::select() {
    MenuItem::select();
    // A disabled toggle stays unselected, and then its item must not be selected either.
    if (isSelected())
        if (MenuItem* cur = selectedItem()) cur->select();
}

void MenuItemToggle::unselect() {
    MenuItem::unselect();
    if (MenuItem* cur = selectedItem()) cur->unselect();
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    // Moves on before the callback, which therefore sees the new index. With three items, index 2
    // gives (2 + 1) % 3 = 0; a single item stays at 0 and the callback still runs.
    if (!items_.empty()) setSelectedIndex((index_ + 1) % static_cast<int>(items_.size()));
    MenuItem::activate();
}

}  // namespace engine
