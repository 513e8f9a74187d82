// The shared images' sizes carry the scenes' geometry: these cases put them where the
// scenes put them (design units, centre anchors, y up) and check what must touch and what
// must not.
#include <gtest/gtest.h>

#include <map>

#include "Draw.h"
#include "Manifest.h"

namespace images {
namespace {

// Edges count as inside and as touching: boxes that merely share an edge intersect, so a check
// that two are apart demands a real gap.
struct Box {
    double x0, y0, x1, y1;
    bool intersects(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
    bool contains(const Box& o) const { return o.x0 >= x0 && o.x1 <= x1 && o.y0 >= y0 && o.y1 <= y1; }
    bool containsPoint(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

const std::map<std::string, Entry>& shared() {
    // Loaded once, on first use, for the whole test program. A load error is therefore reported in
    // whichever test gets here first, and later ones just see the resulting map.
    static const std::map<std::string, Entry> byPath = [] {
        std::vector<Entry> entries;
        ParseError error;
        EXPECT_TRUE(loadManifests({IMAGES_MANIFEST_DIR}, entries, error)) << error.message;
        std::map<std::string, Entry> m;
        for (auto& e : entries)
            m[e.path] = e;
        return m;
    }();
    return byPath;
}

// Turns an image into its box when centred at x, y. An 1136 x 640 image at 568, 320 covers 0 to
// 1136 by 0 to 640. An undefined path is reported and yields an empty box at the origin, so the
// test goes on.
Box at(const std::string& path, double x, double y) {
    const auto it = shared().find(path);
    if (it == shared().end()) {
        ADD_FAILURE() << path << " is not defined";
        return {0, 0, 0, 0};
    }
    const double w = it->second.width, h = it->second.height;
    return {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
}

TEST(SharedImages, AllParseValidateAndUseSafePaths) {
    ASSERT_FALSE(shared().empty());
    for (const auto& [path, entry] : shared()) {
        std::string message;
        EXPECT_TRUE(validateEntry(entry, message)) << message;
        EXPECT_TRUE(isSafeAssetPath(path)) << path;
    }
}

TEST(SharedImages, FrameFillsTallScreens) {
    // A 4:3 screen under the fixed 1136 width is 852 high. Centred, each bar covers
    // (852 - 640) / 2; a background kept at the bottom leaves the upper bar all 212.
    EXPECT_GE(shared().at("gfx/FG.png").height, 852 - 640);
    EXPECT_EQ(shared().at("gfx/FG.png").width, 1136);
    // Has to span the whole 852 by itself: 1136 * 3 / 4.
    EXPECT_GE(shared().at("gfx/BGTransparan.png").height, 852);
    // Fixed at the exact design size; DialogLayout uses gfx/BG.jpg as a panel and relies on it
    // matching the screen.
    for (const char* bg : {"gfx/BG.jpg", "gfx/BG2.jpg", "gfx/SceneFinish/BGFinish1.jpg"}) {
        EXPECT_EQ(shared().at(bg).width, 1136) << bg;
        EXPECT_EQ(shared().at(bg).height, 640) << bg;
    }
}

TEST(SharedImages, GrillTopIsTheBrushingZone) {
    const Box grate = at("gfx/PangganganAtas.png", 327, 204);
    // the food lying on the grill in the brushing scenes
    for (auto [x, y] :
         {std::pair{235.0, 176.0}, {482.0, 176.0}, {239.0, 160.0}, {239.0, 360.0}, {485.0, 360.0}}) {
        EXPECT_TRUE(grate.containsPoint(x, y)) << x << "," << y;
    }
    // a brush picked up where it rests must not already brush
    for (auto [path, x, y] : {std::tuple{"gfx/KuasMetega.png", 1017.0, 396.0},
                              {"gfx/KuasSaus.png", 1041.0, 255.0},
                              {"gfx/KuasBumbu.png", 1011.0, 326.0},
                              {"gfx/KuasBBQSaus.png", 1027.0, 323.0}}) {
        // The test compares the brush's whole box, transparent margins included, so enlarging a
        // brush image can fail this even if its visible part stays the same.
        EXPECT_FALSE(grate.intersects(at(path, x, y))) << path;
    }
    // enough of the coverage grid (x 87..927, y 127..617, step 35) lies within reach of a
    // brush over the grate: a pass needs 75 points, the garden step 100.
    const auto& brush = shared().at("gfx/KuasMetega.png");
    int reachable = 0;
    // Walks 15 x 25 = 375 points, from 87, 127 up to 87 + 35 * 24 = 927 and 127 + 35 * 14 = 617.
    for (int r = 0; r < 15; ++r) {
        for (int c = 0; c < 25; ++c) {
            const double px = 87 + 35 * c, py = 127 + 35 * r;
            // Growing the grate by half the brush gives the brush centres at which the two boxes
            // still meet; a further 50 on each side is the distance from the centre that a point
            // may lie and still count.
            const Box reach{grate.x0 - brush.width / 2.0 - 50, grate.y0 - brush.height / 2.0 - 50,
                            grate.x1 + brush.width / 2.0 + 50, grate.y1 + brush.height / 2.0 + 50};
            reachable += reach.containsPoint(px, py);
        }
    }
    // Twice the 75 a pass needs and half as many again as the garden's 100, so small size changes
    // do not bring either step to its limit.
    EXPECT_GE(reachable, 150);
    // The brush tip, where the dabs land, is 50 left and 75 below the brush's centre.
    EXPECT_GE(brush.width / 2.0, 50);
    EXPECT_GE(brush.height / 2.0, 75);
}

struct Placed {
    const char* path;
    double x, y;
};

struct Group {
    const char* name;
    Placed panel;
    std::vector<Placed> inside;  // fully on the panel, none overlapping another
};

void PrintTo(const Group& g, std::ostream* os) { *os << g.name; }

class DialogLayout : public ::testing::TestWithParam<Group> {};

TEST_P(DialogLayout, ButtonsSitOnTheirPanelApart) {
    const Group& g = GetParam();
    const Box panel = at(g.panel.path, g.panel.x, g.panel.y);
    std::vector<Box> boxes;
    for (const auto& p : g.inside) {
        boxes.push_back(at(p.path, p.x, p.y));
        EXPECT_TRUE(panel.contains(boxes.back())) << p.path;
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Starting at i + 1 tests each pair once and keeps a box from being compared with itself.
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(boxes[i].intersects(boxes[j])) << g.inside[i].path << " / " << g.inside[j].path;
        }
    }
}

// Groups whose panel is gfx/BG.jpg at 568, 320 use the whole 1136 x 640 screen as panel, so they
// check that the items stay on screen. The positions repeat the scenes' numbers and must be
// changed along with them.
INSTANTIATE_TEST_SUITE_P(
    Scenes, DialogLayout,
    ::testing::Values(
        Group{"confirm",
              {"gfx/DialogKonfirmasi/Panel2.png", 556, 291},
              {{"gfx/Button/ButtonCeklist1.png", 625, 180}, {"gfx/Button/ButtonClose1.png", 490, 180}}},
        Group{"leave_confirm",
              {"gfx/DialogKonfirmasi/Panel2.png", 568, 277},
              {{"gfx/Button/ButtonCeklist1.png", 637, 167}, {"gfx/Button/ButtonClose1.png", 500, 167}}},
        Group{"order",
              {"gfx/DialogKonfirmasi/Panel1.png", 563, 278},
              {{"gfx/DialogKonfirmasi/Menu1.png", 571, 366},
               {"gfx/Button/ButtonCook1.png", 500, 130},
               {"gfx/Button/ButtonLeave1.png", 640, 130}}},
        Group{"result",
              {"gfx/SceneFinish/Panel.png", 568, 289},
              {{"gfx/SceneFinish/ResultsText3.png", 568, 320}, {"gfx/Button/ButtonOk1.png", 568, 158}}},
        Group{"settings_links",
              {"gfx/BG.jpg", 568, 320},
              {{"gfx/Button/ButtonRate1.png", 243, 447},
               {"gfx/Button/ButtonMore1.png", 243, 374},
               {"gfx/Button/ButtonMail1.png", 243, 301},
               {"gfx/Button/ButtonFacebook1.png", 243, 228},
               {"gfx/Button/ButtonTwet1.png", 243, 155},
               {"gfx/Button/ButtonClose1.png", 951, 537}}},
        Group{"menu_corner",
              {"gfx/BG.jpg", 568, 320},
              {{"gfx/Button/ButtonSettingOn.png", 43, 590},
               {"gfx/Button/ButtonMusicOn.png", 124, 588},
               {"gfx/Button/ButtonPlay1.png", 759, 206},
               {"gfx/Button/ButtonMoreAppsOn.png", 1059, 77}}},
        Group{"grill_hints",
              {"gfx/BG.jpg", 568, 320},
              {{"gfx/Petunjuk2A.png", 363, 63},
               {"gfx/Petunjuk2A.png", 578, 63},
               {"gfx/Petunjuk2A.png", 788, 63}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SharedImages, ClockLayersShareOneCentre) {
    // The hand turns about its bottom middle: it must stay inside the ring's hole.
    const auto& ring = shared().at("gfx/JamLingkaran2.png");
    const auto& hand = shared().at("gfx/JamJarum.png");
    // Half the ring's width is its outer radius and 0.78 of that is taken as the hole, so for a
    // ring 200 wide the hand must be shorter than 78.
    EXPECT_LT(hand.height, ring.width / 2.0 * 0.78);
    for (const char* layer : {"gfx/JamLingkaran1.png", "gfx/JamAngka.png"}) {
        EXPECT_EQ(shared().at(layer).width, ring.width) << layer;
    }
    EXPECT_EQ(shared().at("gfx/JamAngkaB.png").width, shared().at("gfx/JamLingkaran2B.png").width);
}

TEST(SharedImages, PourSheetsHoldTheirFrames) {
    // Frame sizes are compared after dividing the sheet by its grid: 288 x 180 with grid=4x1 gives
    // 72 x 180. The division drops remainders, which loses nothing because the parser refuses a
    // grid that does not divide the image.
    const std::map<std::string, std::pair<int, int>> frames = {
        {"gfx/AnimBBQSaus.png", {50, 150}},    {"gfx/AnimKecapTuang.png", {50, 150}},
        {"gfx/AnimAir.png", {150, 200}},       {"gfx/AnimButter.png", {72, 180}},
        {"gfx/AnimMargarin.png", {72, 180}},   {"gfx/AnimSausTomat.png", {72, 180}},
        {"gfx/AnimKalduSapi.png", {72, 180}},  {"gfx/AnimWine.png", {72, 180}},
        {"gfx/AnimLemonTuang.png", {72, 180}}, {"gfx/AnimBumbu.png", {72, 180}}};
    for (const auto& [path, cell] : frames) {
        const Entry& e = shared().at(path);
        EXPECT_EQ(e.width / e.gridCols, cell.first) << path;
        EXPECT_EQ(e.height / e.gridRows, cell.second) << path;
        // The 72-wide sheets need at least 4 columns, the wider or narrower ones 2.
        EXPECT_GE(e.gridCols, cell.first == 72 ? 4 : 2) << path;
    }
}

}  // namespace
}  // namespace images
