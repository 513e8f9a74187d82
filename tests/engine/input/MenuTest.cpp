/*
 * Sends simulated touches through a harness to menus of image buttons and to a toggle, then checks
 * which callbacks ran and what each item shows. Before each test body, a fixture writes its button
 * images, builds a scene, runs it and steps it once. Callbacks append to vectors in the fixture,
 * so tests read the order of activations from there. For the button menu, a listener behind it
 * counts the touches that the menu leaves unclaimed, which separates a swallowed touch from one
 * that fell through.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"
#include "tests/support/TempAssets.h"

using namespace engine;

namespace {

// The image shown by an image item: the one visible child sprite.
std::string shownImage(const MenuItemImage& item) {
    // If several images were visible at once, their names would be joined by "+", so a comparison
    // with a single name fails instead of passing on the first match.
    std::string shown;
    for (const auto& c : item.children()) {
        auto* s = dynamic_cast<Sprite*>(c.get());
        if (s && s->isVisible() && s->texture()) shown += (shown.empty() ? "" : "+") + s->texture()->source();
    }
    return shown;
}

// A scene with a catch-all listener behind one menu of two buttons:
// "play" centred at (300, 200), "quit" at (500, 200), both 100 x 50.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.writeImage("btn/n.png", 100, 50);
        assets.writeImage("btn/s.png", 100, 50);
        assets.writeImage("btn/d.png", 100, 50);
        auto scene = Scene::create();
        auto behind = std::make_shared<TouchListener>();
        // Counts begins only, which is enough to tell whether the menu let a touch through.
        behind->onBegan = [this](const Touch&) {
            ++behindBegins;
            return true;
        };
        scene->addTouchListener(behind);
        layer = scene->addChild(Layer::create());
        menu = layer->addChild(Menu::create());
        play = addButton(300, "play");
        quit = addButton(500, "quit");
        h.run(scene);
        h.step();
    }

    // Adds a button at height 200 whose callback records its name and sender. The lambda copies
    // the name because it runs long after this call has returned. The raw pointer is taken before
    // the move, which empties the local handle; it is valid only while the item lives.
    MenuItemImage* addButton(float x, std::string name, std::string disabled = "btn/d.png") {
        auto item = MenuItemImage::create("btn/n.png", "btn/s.png", disabled, [this, name](MenuItem* sender) {
            activated.push_back(name);
            senders.push_back(sender);
        });
        item->setPosition(x, 200);
        auto* raw = item.get();
        menu->addItem(std::move(item));
        return raw;
    }

    // Declared before the harness, so it is destroyed after it: the image files outlast the
    // running scene.
    testsupport::TempAssets assets;
    testsupport::Harness h;
    Layer* layer = nullptr;
    Menu* menu = nullptr;
    MenuItemImage* play = nullptr;
    MenuItemImage* quit = nullptr;
    std::vector<std::string> activated;
    std::vector<MenuItem*> senders;
    int behindBegins = 0;
};

TEST_F(MenuTest, ActivatesOnEndOverTheItemNeverOnBegin) {
    EXPECT_EQ(play->contentSize(), (Size{100, 50}));
    // A press alone only selects the item and swaps its image; the callback has to wait for the
    // lift.
    h.down({300, 200});
    EXPECT_TRUE(activated.empty());
    EXPECT_TRUE(play->isSelected());
    EXPECT_EQ(shownImage(*play), "btn/s.png");
    h.up({300, 200});
    EXPECT_EQ(activated, (std::vector<std::string>{"play"}));
    EXPECT_EQ(senders, (std::vector<MenuItem*>{play}));
    EXPECT_FALSE(play->isSelected());
    EXPECT_EQ(shownImage(*play), "btn/n.png");
    // The menu swallowed the touch.
    EXPECT_EQ(behindBegins, 0);
}

TEST_F(MenuTest, BoxEdgesCountAndItemsLiveInTheParentsSpace) {
    layer->setPosition(0, 64);
    // The button's centre is now at (300, 264) with half extents 50 and 25, so its corner is (350,
    // 289). A hit exactly on the edge has to count.
    h.tap({350, 225 + 64});  // top-right corner
    EXPECT_EQ(activated, (std::vector<std::string>{"play"}));
    // The moved button spans y 239 to 289, so its old centre misses it and the touch reaches the
    // listener behind.
    h.tap({300, 200});  // below the moved button
    EXPECT_EQ(activated.size(), 1u);
    EXPECT_EQ(behindBegins, 1);
}

TEST_F(MenuTest, MovingOffUnselectsAndBackOrOntoAnotherSelects) {
    h.down({300, 200});
    // "play" ends at x 350 and "quit" starts at 450, so no item is under the finger here.
    h.move({400, 200});  // between the buttons
    EXPECT_FALSE(play->isSelected());
    EXPECT_EQ(shownImage(*play), "btn/n.png");
    h.move({310, 205});
    EXPECT_TRUE(play->isSelected());
    // Selection passes to another item within the same touch. The lift then activates the item
    // under the finger, not the one first pressed.
    h.move({500, 200});
    EXPECT_FALSE(play->isSelected());
    EXPECT_TRUE(quit->isSelected());
    EXPECT_EQ(shownImage(*quit), "btn/s.png");
    h.up({500, 200});
    EXPECT_EQ(activated, (std::vector<std::string>{"quit"}));
}

TEST_F(MenuTest, ScaledAndRotatedItemsAreHitThroughTheirBox) {
    play->setScale(2.0f);
    quit->setRotation(90);
    // Doubled, "play" spans x 200 to 400; unscaled it would start at 250.
    h.tap({205, 200});  // only inside the doubled button
    // Turned by 90 degrees, "quit" spans x 475 to 525 and y 150 to 250. Height 245 is inside only
    // because of the turn, while x 540 would hit only the unturned box.
    h.tap({500, 245});  // only inside the turned one
    h.tap({540, 200});  // outside the turned one
    EXPECT_EQ(activated, (std::vector<std::string>{"play", "quit"}));
    h.tap(*play);
    EXPECT_EQ(activated.back(), "play");
}

TEST_F(MenuTest, CancelledTouchActivatesNothing) {
    h.down({300, 200});
    // The cancel is handed straight to the director's events, so a step follows before the state
    // is read.
    h.director().events().touchCancel({300, 200});
    h.step();
    EXPECT_TRUE(activated.empty());
    EXPECT_FALSE(play->isSelected());
    // A cancelled touch must not leave the menu stuck: the next tap works as usual.
    h.tap({300, 200});
    EXPECT_EQ(activated.size(), 1u);
}

TEST_F(MenuTest, LiftingOffEveryItemActivatesNothing) {
    h.down({300, 200});
    h.move({300, 400});
    h.up({300, 400});
    EXPECT_TRUE(activated.empty());
    EXPECT_FALSE(play->isSelected());
}

// One way of making the "play" button unreachable. The cases are built outside any fixture object,
// so the function receives the nodes as arguments and captures nothing, which lets a lambda
// convert to the plain pointer.
struct BlockCase {
    const char* name;
    void (*block)(Layer& layer, Menu& menu, MenuItemImage& play);
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BlockCase.
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class MenuBlocked : public MenuTest, public ::testing::WithParamInterface<BlockCase> {};

// Neither claimed nor activated: the touch falls through to the listener behind.
TEST_P(MenuBlocked, TapNeitherClaimsNorActivates) {
    GetParam().block(*layer, *menu, *play);
    h.tap({300, 200});
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(behindBegins, 1);
    EXPECT_FALSE(play->isSelected());
}

// Blocked while the finger is down: the lift activates nothing and the item lets go.
TEST_P(MenuBlocked, BlockDuringTouchActivatesNothing) {
    h.down({300, 200});
    // Fatal on failure, because the final check for an unselected item proves nothing unless it
    // was selected first.
    ASSERT_TRUE(play->isSelected());
    GetParam().block(*layer, *menu, *play);
    // Both points stay inside the button's box, so only the block can prevent the activation.
    h.move({301, 200});
    h.up({301, 200});
    EXPECT_TRUE(activated.empty());
    EXPECT_FALSE(play->isSelected());
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuBlocked,
    ::testing::Values(BlockCase{"ItemDisabled", [](Layer&, Menu&, MenuItemImage& p) { p.setEnabled(false); }},
                      BlockCase{"ItemHidden", [](Layer&, Menu&, MenuItemImage& p) { p.setVisible(false); }},
                      BlockCase{"MenuDisabled", [](Layer&, Menu& m, MenuItemImage&) { m.setEnabled(false); }},
                      BlockCase{"MenuHidden", [](Layer&, Menu& m, MenuItemImage&) { m.setVisible(false); }},
                      BlockCase{"AncestorHidden",
                                [](Layer& l, Menu&, MenuItemImage&) { l.setVisible(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, DisabledItemShowsItsDisabledImageElseTheNormalOne) {
    MenuItemImage* plain = addButton(700, "plain", "");
    play->setEnabled(false);
    plain->setEnabled(false);
    EXPECT_EQ(shownImage(*play), "btn/d.png");
    EXPECT_EQ(shownImage(*plain), "btn/n.png");
    // Pressing a disabled item must not switch it to its selected image.
    h.down({700, 200});
    EXPECT_EQ(shownImage(*plain), "btn/n.png");
    h.up({700, 200});
    play->setEnabled(true);
    EXPECT_EQ(shownImage(*play), "btn/n.png");
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, FrontMostItemWinsWhereItemsOverlap) {
    MenuItemImage* over = addButton(340, "over");
    // "play" spans x 250 to 350 and "over" 290 to 390, so 330 lies in both. At equal z-order the
    // item added later wins.
    h.tap({330, 200});
    EXPECT_EQ(activated, (std::vector<std::string>{"over"}));
    // A lower z-order puts "over" behind "play", so the same point now activates "play".
    over->setLocalZOrder(-1);
    h.tap({330, 200});
    EXPECT_EQ(activated, (std::vector<std::string>{"over", "play"}));
}

TEST_F(MenuTest, ItemRemovedDuringTouchIsForgotten) {
    h.down({300, 200});
    play->removeFromParent();
    // The removed item may already be destroyed, so the fixture's pointer is cleared rather than
    // left dangling.
    play = nullptr;
    h.move({305, 200});
    h.up({305, 200});
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, CallbackMayRemoveTheMenuOrReplaceTheScene) {
    // Removes the menu from inside its own touch handling, so the dispatch has to survive losing
    // the menu and the item that called back.
    play->setCallback([this](MenuItem*) { menu->removeFromParent(); });
    quit->setCallback([this](MenuItem*) { h.director().replaceScene(Scene::create()); });
    h.tap({300, 200});
    EXPECT_EQ(layer->childCount(), 0u);
    h.tap({500, 200});  // the removed menu claims nothing
    EXPECT_EQ(behindBegins, 1);

    auto again = Menu::create();
    auto item = MenuItemImage::create("btn/n.png", "",
                                      [this](MenuItem*) { h.director().replaceScene(Scene::create()); });
    item->setPosition(300, 200);
    again->addItem(std::move(item));
    // A weak pointer does not keep the scene alive. Once the tap is over it must have expired,
    // which shows that nothing, the dispatch included, still holds the replaced scene.
    std::weak_ptr<Node> oldScene = h.scene()->shared_from_this();
    h.scene()->addChild(std::move(again));
    h.tap({300, 200});
    EXPECT_TRUE(oldScene.expired());
}

// --- toggles ----------------------------------------------------------------------------

class ToggleTest : public ::testing::Test {
protected:
    // The three images differ in size, so the toggle's content size reveals which sub-item is
    // current.
    void SetUp() override {
        assets.writeImage("on.png", 80, 80);
        assets.writeImage("off.png", 60, 40);
        assets.writeImage("mid.png", 50, 50);
        auto scene = Scene::create();
        auto menu = scene->addChild(Menu::create());
        auto t = MenuItemToggle::create(
            [this](MenuItem* sender) {
                // Reading the index inside the callback records whether the switch has already
                // happened by then.
                seen.push_back(static_cast<MenuItemToggle*>(sender)->selectedIndex());
            },
            {MenuItemImage::create("on.png", "", nullptr), MenuItemImage::create("off.png", "", nullptr),
             MenuItemImage::create("mid.png", "", nullptr)});
        t->setPosition(200, 200);
        toggle = menu->addChild(std::move(t));
        h.run(scene);
        h.step();
    }

    testsupport::TempAssets assets;
    testsupport::Harness h;
    MenuItemToggle* toggle = nullptr;
    std::vector<int> seen;
};

TEST_F(ToggleTest, SwitchesToTheNextSubItemBeforeItsCallbackAndWraps) {
    EXPECT_EQ(toggle->selectedIndex(), 0);
    EXPECT_EQ(toggle->contentSize(), (Size{80, 80}));
    h.tap({200, 200});
    h.tap({200, 200});
    h.tap({200, 200});
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
    // Only the current sub-item is shown, and the toggle takes its size.
    h.tap({200, 200});
    EXPECT_EQ(toggle->childCount(), 1u);
    EXPECT_EQ(toggle->children().front().get(), toggle->selectedItem());
    EXPECT_EQ(toggle->contentSize(), (Size{60, 40}));
    // The current image is 60 x 40, so it ends at y 220, while the first one would reach 240. The
    // count stays at four.
    h.tap({200, 225});  // inside the first image, outside the current one
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(ToggleTest, SetSelectedIndexShowsThatItemWithoutCallingBack) {
    toggle->setSelectedIndex(2);
    EXPECT_EQ(toggle->selectedIndex(), 2);
    EXPECT_EQ(toggle->contentSize(), (Size{50, 50}));
    // Valid indices are 0 to 2; one outside that range leaves the selection unchanged.
    for (int bad : {-1, 3}) {
        toggle->setSelectedIndex(bad);
        EXPECT_EQ(toggle->selectedIndex(), 2);
    }
    EXPECT_TRUE(seen.empty());
    toggle->setEnabled(false);
    h.tap({200, 200});
    EXPECT_EQ(toggle->selectedIndex(), 2);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
