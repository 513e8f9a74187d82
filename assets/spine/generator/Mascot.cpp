// The corn mascot: a cob with a face, husk leaves at its sides, a leafy top, little arms and
// feet; about 220 x 300 units, feet at the origin.
#include <cmath>

#include "Model.h"
#include "Paint.h"

namespace spine_assets {
namespace {

// These globals run hex() at program start. It reads nothing but its argument, so the order in
// which the files' globals are set up does not matter.
const Colour kCorn = hex("#f7c531");
const Colour kKernel = hex("#fbd84a");
const Colour kLeaf = hex("#5fb53a");

// The 3-unit inset leaves room for the outer half of the outline, and a radius of half the inner
// width makes both ends full semicircles. For the cob's 130 x 210 box that is a 124 x 204 shape
// with radius 62. cob() paints this shape, while kernels() uses it as a clip.
void cobPath(cairo_t* cr, double w, double h) { roundedRect(cr, 3, 3, w - 6, h - 6, (w - 6) / 2); }

Region cob() {
    return {"cob", 130, 210, [](cairo_t* cr, double w, double h) {
                cobPath(cr, w, h);
                fillOutlined(cr, kCorn, 4);
            }};
}

// The box is smaller than the cob's on both sides, so a plain rim of cob stays visible around the
// pattern.
Region kernels() {
    return {"kernels", 112, 190, [](cairo_t* cr, double w, double h) {
                cobPath(cr, w, h);
                // Clipping also clears the path, so the first kernel starts fresh. The clip stays
                // set on the context when the painter returns; writeSkeleton's save and restore
                // around each painter lift it again.
                cairo_clip(cr);
                const double kw = 14, kh = 13;
                for (int row = 0; row * kh < h; ++row) {
                    // Odd rows move half a kernel (7 units) sideways, like bricks. The columns
                    // start at -1 so a shifted row still reaches the left edge: its first centre
                    // is at -14 + 7 + 7 = 0.
                    const double shift = row % 2 ? kw / 2 : 0;
                    for (int col = -1; col * kw < w; ++col) {
                        // Radii of 5.8 and 5.3 leave a 2.4 gap between neighbours in a row, of
                        // which the 1.5 wide outlines take 1.5.
                        ellipse(cr, col * kw + shift + kw / 2, row * kh + kh / 2, kw / 2 - 1.2, kh / 2 - 1.2);
                        cairo_set_source_rgba(cr, kKernel.r, kKernel.g, kKernel.b, 1);
                        // The path must survive the fill for the stroke below. fillOutlined()
                        // would derive the outline from the kernel colour, while here it is a tone
                        // of the cob colour.
                        cairo_fill_preserve(cr);
                        stroke(cr, shade(kCorn, 0.75), 1.5);
                    }
                }
            }};
}

// A husk leaf rising from the bottom; `left` bends its tip outward to the left.
Region leaf(const char* name, bool left) {
    // `left` is captured by value because the painter runs long after this function has returned.
    return {name, 72, 150, [left](cairo_t* cr, double w, double h) {
                if (!left) {
                    // Together the two calls map x to w - x, so the tip at 0.25 w = 18 lands at
                    // 54. The translation has to come first: the other way round, the leaf would
                    // be mirrored out of its box.
                    cairo_translate(cr, w, 0);
                    cairo_scale(cr, -1, 1);
                }
                cairo_move_to(cr, w * 0.75, h - 3);
                cairo_curve_to(cr, w * 0.1, h * 0.8, w * 0.05, h * 0.3, w * 0.25, 3);
                cairo_curve_to(cr, w * 0.55, h * 0.3, w - 3, h * 0.6, w * 0.75, h - 3);
                cairo_close_path(cr);
                fillOutlined(cr, kLeaf, 3);
                cairo_move_to(cr, w * 0.7, h - 10);
                cairo_curve_to(cr, w * 0.35, h * 0.7, w * 0.28, h * 0.35, w * 0.28, 12);
                stroke(cr, shade(kLeaf, 0.7), 2);
            }};
}

Region crown() {
    return {"crown", 96, 64, [](cairo_t* cr, double w, double h) {
                for (int i = 0; i < 3; ++i) {
                    // In the 96-unit box the three blades are centred at 24, 48 and 72 with tips
                    // at y 14, 3 and 14. The (i - 1) * 8 below leans the outer tips 8 units
                    // outward to 16 and 80. The middle blade is therefore the tallest, and it is
                    // also the lighter one.
                    const double cx = w * (0.25 + 0.25 * i), tip = i == 1 ? 3 : 14;
                    cairo_move_to(cr, cx - 12, h - 3);
                    cairo_curve_to(cr, cx - 14, h * 0.4, cx - 4, tip + 6, cx + (i - 1) * 8, tip);
                    cairo_curve_to(cr, cx + 6, tip + 10, cx + 14, h * 0.4, cx + 12, h - 3);
                    cairo_close_path(cr);
                    fillOutlined(cr, shade(kLeaf, i == 1 ? 1.1 : 0.95), 2.5);
                }
            }};
}

Region arm() {
    return {"arm", 26, 72, [](cairo_t* cr, double w, double h) {
                roundedRect(cr, 7, 0, w - 14, h - 18, 6);
                fillOutlined(cr, shade(kLeaf, 0.7), 2.5);
                // The hand spans y 49 to 71 and the sleeve ends at 54, so painting the hand second
                // covers the joint.
                ellipse(cr, w / 2, h - 12, w / 2 - 1.5, 11);
                fillOutlined(cr, hex("#ffffff"), 2.5);
            }};
}

Region foot() {
    return {"foot", 58, 34, [](cairo_t* cr, double w, double h) {
                ellipse(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
                fillOutlined(cr, hex("#e4572e"), 3);
            }};
}

// Big eyes on white so they read on the kernels.
Region eyes(const char* name, bool open) {
    return {name, 74, 32, [open](cairo_t* cr, double w, double h) {
                // The fractions 0.22 and 0.78 match those in paintEyes(), which keeps each pupil
                // centred in its white. Change them together.
                for (double cx : {w * 0.22, w * 0.78}) {
                    ellipse(cr, cx, h / 2, 15, h / 2 - 1);
                    fillOutlined(cr, hex("#ffffff"), 2);
                }
                cairo_save(cr);
                // Shifting by 4 and passing h - 8 keeps the vertical centre (4 + 24 / 2 = 16) but
                // shrinks the pupil radius to 11 inside a white of 15.
                cairo_translate(cr, 0, 4);
                paintEyes(cr, w, h - 8, open);
                cairo_restore(cr);
            }};
}

Region mouth(const char* name, int w, int h, bool open) {
    return {name, w, h, [open](cairo_t* cr, double ww, double hh) { paintMouth(cr, ww, hh, open); }};
}

}  // namespace

Skeleton mascot() {
    Skeleton s;
    s.name = "Rudur";
    // Parents must precede their children, or validate() rejects the skeleton. The feet's y of -30
    // cancels the body's 30, which puts them on the ground line; as children of the body they
    // still follow its hops and turns.
    s.bones = {
        {"root", "", 0, 0, 0, 0},
        {"body", "root", 0, 30, 0, 210},
        {"foot_l", "body", -32, -30, 0, 0},
        {"foot_r", "body", 32, -30, 0, 0},
        {"leaf_l", "body", -52, 16, 0, 140},
        {"leaf_r", "body", 52, 16, 0, 140},
        {"arm_l", "body", -58, 112, -28, 70},
        {"arm_r", "body", 58, 112, 28, 70},
        {"face", "body", 0, 130, 0, 0},
        {"crown", "body", 0, 206, 0, 60},
    };
    // Attachments find these by name. One arm and one foot drawing serve both sides, while the
    // leaves need a mirrored pair.
    s.regions = {cob(),
                 kernels(),
                 leaf("leaf_l", true),
                 leaf("leaf_r", false),
                 crown(),
                 arm(),
                 foot(),
                 eyes("eyes", true),
                 eyes("eyes_closed", false),
                 mouth("mouth", 48, 24, false),
                 mouth("mouth_open", 44, 34, true)};
    // Order is depth: feet and crown lie behind the cob, then come kernels, leaves and arms, with
    // the face on top.
    s.slots = {
        {"foot_l", "foot_l", "foot"},   {"foot_r", "foot_r", "foot"},   {"crown", "crown", "crown"},
        {"cob", "body", "cob"},         {"kernels", "body", "kernels"}, {"leaf_l", "leaf_l", "leaf_l"},
        {"leaf_r", "leaf_r", "leaf_r"}, {"arm_l", "arm_l", "arm"},      {"arm_r", "arm_r", "arm"},
        {"eyes", "face", "eyes"},       {"mouth", "face", "mouth"},
    };
    // x and y place the centre of the region on its bone. The cob, 210 high at y 105, spans 0 to
    // 210, and the kernels at 108 span 13 to 203 within it. The eyes and mouth slots each hold two
    // attachments so that animations can swap them by name.
    s.attachments = {
        {"foot_l", "foot", "", -4, 17},        {"foot_r", "foot", "", 4, 17},
        {"crown", "crown", "", 0, 30},         {"cob", "cob", "", 0, 105},
        {"kernels", "kernels", "", 0, 108},    {"leaf_l", "leaf_l", "", -10, 62, 10},
        {"leaf_r", "leaf_r", "", 10, 62, -10}, {"arm_l", "arm", "", 0, -30},
        {"arm_r", "arm", "", 0, -30},          {"eyes", "eyes", "", 0, 32},
        {"eyes", "eyes_closed", "", 0, 32},    {"mouth", "mouth", "", 0, -12},
        {"mouth", "mouth_open", "", 0, -12},
    };

    // Idle: a gentle sway, breathing, leaves and arms waving, one blink.
    Animation idle{"DovozAziv", true, {}, {}};
    // Each timeline ends at 2 s on the value it has at 0, so the loop has no jump.
    idle.bones = {
        rotate("body", {{0, 0}, {0.5, 3}, {1.5, -3}, {2, 0}}),
        scale("body", {{0, 1, 1}, {1, 1.03, 0.98}, {2, 1, 1}}),
        rotate("leaf_l", {{0, 0}, {1, 8}, {2, 0}}),
        rotate("leaf_r", {{0, 0}, {1, -8}, {2, 0}}),
        rotate("crown", {{0, 0}, {0.5, -6}, {1.5, 6}, {2, 0}}),
        rotate("arm_l", {{0, 0}, {1, -12}, {2, 0}}),
        rotate("arm_r", {{0, 0}, {1, 12}, {2, 0}}),
    };
    // An attachment stays until the next key, so the eyes are shut for 0.15 s.
    idle.slots = {{"eyes", {{0, "eyes"}, {1.6, "eyes_closed"}, {1.75, "eyes"}}}};

    // Tap reaction: squash, hop with the arms up, a happy squint and an open mouth.
    Animation tap{"VadozOdaz", false, {}, {}};
    // The body squashes while still on the ground, is stretched at the top of the hop (45 units at
    // 0.3 s), and squashes lightly on landing at 0.5 s. Width and height change in opposite
    // directions to suggest constant volume: 1.15 x 0.85 is about 0.98.
    tap.bones = {
        scale("body",
              {{0, 1, 1}, {0.1, 1.15, 0.85}, {0.3, 0.92, 1.12}, {0.5, 1.05, 0.96}, {0.7, 1, 1}, {0.9, 1, 1}}),
        translate("body", {{0, 0, 0}, {0.1, 0, 0}, {0.3, 0, 45}, {0.5, 0, 0}, {0.9, 0, 0}}),
        rotate("arm_l", {{0, 0}, {0.2, -120}, {0.6, -120}, {0.9, 0}}),
        rotate("arm_r", {{0, 0}, {0.2, 120}, {0.6, 120}, {0.9, 0}}),
        rotate("leaf_l", {{0, 0}, {0.3, 15}, {0.6, 0}}),
        rotate("leaf_r", {{0, 0}, {0.3, -15}, {0.6, 0}}),
    };
    // Both slots return to their setup attachments, since this animation does not loop and its
    // last keys decide what stays visible.
    tap.slots = {{"mouth", {{0, "mouth"}, {0.1, "mouth_open"}, {0.7, "mouth"}}},
                 {"eyes", {{0, "eyes"}, {0.1, "eyes_closed"}, {0.6, "eyes"}}}};

    // Flourish: a wiggle dance with waving arms, then a jump with a turn in the air.
    Animation flourish{"RodizOvud", false, {}, {}};
    // Scaling x from 1 to -1 and back reads as a turn: the body narrows to nothing, shows mirrored
    // at 1.45 s, exactly at the top of the 60-unit jump, and faces front again on landing at 1.65
    // s. The arm keys mirror each other in sign, so change them in pairs.
    flourish.bones = {
        rotate("body", {{0, 0}, {0.25, -10}, {0.5, 10}, {0.75, -10}, {1, 10}, {1.25, 0}, {2, 0}}),
        translate("body", {{0, 0, 0}, {1.25, 0, 0}, {1.45, 0, 60}, {1.65, 0, 0}, {1.8, 0, 18}, {2, 0, 0}}),
        scale("body", {{0, 1, 1}, {1.25, 1, 1}, {1.45, -1, 1}, {1.65, 1, 1}, {2, 1, 1}}),
        rotate("arm_l", {{0, 0},
                         {0.2, -150},
                         {0.4, -100},
                         {0.6, -150},
                         {0.8, -100},
                         {1, -150},
                         {1.25, -60},
                         {1.45, -160},
                         {1.8, 0},
                         {2, 0}}),
        rotate("arm_r", {{0, 0},
                         {0.2, 150},
                         {0.4, 100},
                         {0.6, 150},
                         {0.8, 100},
                         {1, 150},
                         {1.25, 60},
                         {1.45, 160},
                         {1.8, 0},
                         {2, 0}}),
        rotate("crown", {{0, 0}, {0.5, 15}, {1, -15}, {1.5, 10}, {2, 0}}),
        rotate("leaf_l", {{0, 0}, {0.5, 12}, {1, 0}, {1.5, 12}, {2, 0}}),
        rotate("leaf_r", {{0, 0}, {0.5, -12}, {1, 0}, {1.5, -12}, {2, 0}}),
    };
    flourish.slots = {{"mouth", {{0, "mouth_open"}, {1.9, "mouth"}}}};

    s.animations = {std::move(idle), std::move(tap), std::move(flourish)};
    return s;
}

// The mascot comes first, then customers 1 to 4; the loop bound has to stay within the range
// customer() accepts.
std::vector<Skeleton> allSkeletons() {
    std::vector<Skeleton> all;
    all.push_back(mascot());
    for (int n = 1; n <= 4; ++n)
        all.push_back(customer(n));
    return all;
}

}  // namespace spine_assets
