#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "tests/support/game/GameHarness.h"

namespace testsupport {

// One picture of a layout table: a sprite (or a progress bar) showing `image` stands at `at` (on screen, or
// in its parent's space when `local`; design y, offsetY added unless `fixed`) with that scale, rotation, z
// order and visibility. A row finds its sprite by image and place, so a table reads the tree as it is drawn,
// whatever the step calls its members.
struct Placed {
    static constexpr int kAnyZ = std::numeric_limits<int>::min();

    std::string image;
    engine::Vec2 at;
    float scaleX = 1;
    bool visible = true;
    int z = 0;  // kAnyZ: not part of the row
    float rotation = 0;
    float scaleY = std::numeric_limits<float>::quiet_NaN();  // NaN: the same as scaleX
    bool fixed = false;                                      // y without offsetY
    bool local = false;
    int opacity = -1;           // -1: not part of the row
    engine::Vec2 from{0, 0};    // how far from its place it stands at creation, before it slides in
    engine::Size size{-1, -1};  // the frame of a sheet it shows; negative: not part of the row
};

// A row that slides in to its place from `from` away (850 to the right unless said).
inline Placed slidIn(Placed row, engine::Vec2 from = {850, 0}) {
    row.from = from;
    return row;
}

inline std::string imagePath(const engine::Sprite& s) {
    const std::string src = s.texture() ? s.texture()->source() : "";
    const auto at = src.find("gfx/");
    return at == std::string::npos ? src : src.substr(at);
}

// The image a node draws: a sprite's own, a progress bar's sprite's; empty for other nodes.
inline std::string imageOf(const engine::Node& n) {
    if (const auto* s = dynamic_cast<const engine::Sprite*>(&n)) return imagePath(*s);
    if (const auto* bar = dynamic_cast<const engine::ProgressBar*>(&n))
        return bar->sprite() ? imagePath(*bar->sprite()) : "";
    return "";
}

inline void forEachSprite(const engine::Node& root, const std::function<void(const engine::Sprite&)>& fn) {
    for (const auto& c : root.children()) {
        if (const auto* s = dynamic_cast<const engine::Sprite*>(c.get())) fn(*s);
        forEachSprite(*c, fn);
    }
}

// Every node under `root` that draws an image, with that image.
inline void forEachPicture(const engine::Node& root,
                           const std::function<void(const engine::Node&, const std::string&)>& fn) {
    for (const auto& c : root.children()) {
        const std::string image = imageOf(*c);
        if (!image.empty()) fn(*c, image);
        forEachPicture(*c, fn);
    }
}

// Checks every row of `table` against the pictures under `root`; a row fails when no picture
// of its image stands at its place, or when the one there differs in scale, turn, z or
// visibility.
inline void expectPlaced(const engine::Node& root, const std::vector<Placed>& table, float offsetY,
                         bool atCreation = false) {
    constexpr float kNear = 0.01f;
    for (const Placed& row : table) {
        const engine::Vec2 shift = atCreation ? row.from : engine::Vec2{};
        const engine::Vec2 at{row.at.x + shift.x, row.at.y + shift.y + (row.fixed ? 0 : offsetY)};
        const float sy = std::isnan(row.scaleY) ? row.scaleX : row.scaleY;
        std::vector<const engine::Node*> here;
        std::ostringstream seen;
        forEachPicture(root, [&](const engine::Node& s, const std::string& image) {
            if (image != row.image) return;
            const engine::Vec2 p =
                row.local || !s.parent() ? s.position() : s.parent()->convertToWorldSpace(s.position());
            seen << " (" << p.x << ", " << p.y << ")";
            if (std::abs(p.x - at.x) < kNear && std::abs(p.y - at.y) < kNear) here.push_back(&s);
        });
        std::ostringstream where;
        where << row.image << " at (" << at.x << ", " << at.y << ")";
        SCOPED_TRACE(where.str());
        if (here.empty()) {
            ADD_FAILURE() << "no sprite of that image there; it stands at:" << seen.str();
            continue;
        }
        const auto matches = [&](const engine::Node& s) {
            return std::abs(s.scaleX() - row.scaleX) < 1e-4f && std::abs(s.scaleY() - sy) < 1e-4f &&
                   std::abs(s.rotation() - row.rotation) < 1e-3f && s.isVisible() == row.visible &&
                   (row.z == Placed::kAnyZ || s.localZOrder() == row.z) &&
                   (row.opacity < 0 || s.opacity() == row.opacity) &&
                   (row.size.width < 0 ||
                    (s.contentSize().width == row.size.width && s.contentSize().height == row.size.height));
        };
        const engine::Node* found = here.front();
        for (const auto* s : here)
            if (matches(*s)) found = s;
        EXPECT_NEAR(found->scaleX(), row.scaleX, 1e-4f);
        EXPECT_NEAR(found->scaleY(), sy, 1e-4f);
        EXPECT_NEAR(found->rotation(), row.rotation, 1e-3f);
        EXPECT_EQ(found->isVisible(), row.visible);
        if (row.size.width >= 0) {
            EXPECT_EQ(found->contentSize().width, row.size.width);
            EXPECT_EQ(found->contentSize().height, row.size.height);
        }
        if (row.opacity >= 0) {
            EXPECT_EQ(found->opacity(), row.opacity);
        }
        if (row.z != Placed::kAnyZ) {
            EXPECT_EQ(found->localZOrder(), row.z);
        }
    }
}

// How many pictures of each image stand under `root`.
inline void expectCounts(const engine::Node& root, const std::map<std::string, int>& counts) {
    std::map<std::string, int> drawn;
    forEachPicture(root, [&](const engine::Node&, const std::string& image) {
        if (counts.contains(image)) ++drawn[image];
    });
    for (const auto& [image, count] : counts)
        EXPECT_EQ(drawn[image], count) << "pictures of " << image;
}

// As many pictures of each image of `table` stand under `root` as the table has rows of it.
inline void expectCounts(const engine::Node& root, const std::vector<Placed>& table) {
    std::map<std::string, int> rows;
    for (const Placed& row : table)
        ++rows[row.image];
    expectCounts(root, rows);
}

// Opens a step of class T and checks `table` twice: as created (sliding rows still to the
// right) and once `settle` seconds have let the opening slides end; each time the step draws
// no more pictures of the table's images than the table lists.
template <class T>
T* openAndExpectPlaced(GameHarness& h, const std::vector<Placed>& table, float offsetY, float settle) {
    auto scene = T::scene();
    T* step = static_cast<T*>(scene->childByTag(1));
    {
        SCOPED_TRACE("as created");
        expectPlaced(*step, table, offsetY, true);
        expectCounts(*step, table);
    }
    h.run(std::move(scene));
    h.advance(settle);
    {
        SCOPED_TRACE("once the opening slides ended");
        expectPlaced(*step, table, offsetY);
        expectCounts(*step, table);
    }
    return step;
}

// A layout table's screen: the game at 1136 x the parameter (640 or 768, offsetY 0 or 64).
class ScreenHeights : public ::testing::TestWithParam<int> {
protected:
    GameHarness h{1136, GetParam()};
    float oy() const { return (static_cast<float>(GetParam()) - 640) / 2; }
};

}  // namespace testsupport
