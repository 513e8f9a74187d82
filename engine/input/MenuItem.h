#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// A button inside a Menu. Anchored at its centre, so game code places it by its middle.
// The menu decides when it is selected and activated; the item only shows its state and
// calls back.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem* sender)>;

    MenuItem();

    void setCallback(Callback cb) { callback_ = std::move(cb); }
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool on);
    bool isSelected() const { return selected_; }

    // Finger over / off the item.
    virtual void select();
    virtual void unselect();
    // The finger lifted over the item: calls back (nothing while disabled).
    virtual void activate();

protected:
    // Shows the image that fits the current state.
    virtual void refreshLook() {}

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// A button with a normal, a selected and an optional disabled image, each a child sprite.
// Its content size is the normal image's.
class MenuItemImage : public MenuItem {
public:
    // Empty `selected` or `disabled` paths mean "none": the normal image stands in.
    static std::shared_ptr<MenuItemImage> create(std::string_view normal, std::string_view selected,
                                                 std::string_view disabled, Callback callback);
    static std::shared_ptr<MenuItemImage> create(std::string_view normal, std::string_view selected,
                                                 Callback callback) {
        return create(normal, selected, {}, std::move(callback));
    }

    Sprite* normalImage() const { return normal_; }
    Sprite* selectedImage() const { return selectedSprite_; }
    Sprite* disabledImage() const { return disabled_; }
    // Swapping an image keeps the state; a new normal image also resizes the item.
    void setNormalImage(std::string_view path);
    void setSelectedImage(std::string_view path);
    void setDisabledImage(std::string_view path);

protected:
    void refreshLook() override;

private:
    Sprite* replaceImage(Sprite* old, std::string_view path);
    void layoutImages();

    Sprite* normal_ = nullptr;
    Sprite* selectedSprite_ = nullptr;
    Sprite* disabled_ = nullptr;
};

// Cycles through sub-items (each usually an image item without a callback); only the
// current one is shown. Activating it moves to the next sub-item first, then calls back,
// so the callback reads the new index.
class MenuItemToggle : public MenuItem {
public:
    static std::shared_ptr<MenuItemToggle> create(Callback callback,
                                                  std::vector<std::shared_ptr<MenuItem>> items);

    int selectedIndex() const { return index_; }
    // Out-of-range indices are ignored.
    void setSelectedIndex(int index);
    MenuItem* selectedItem() const;
    std::size_t itemCount() const { return items_.size(); }

    void setEnabled(bool on) override;
    void select() override;
    void unselect() override;
    void activate() override;

private:
    std::vector<std::shared_ptr<MenuItem>> items_;
    int index_ = -1;
};

}  // namespace engine
