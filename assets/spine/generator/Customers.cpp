// The four restaurant customers: two boys and two girls on one rig, about 190 x 335 units
// standing, feet at the origin.
#include <cmath>
#include <string>

#include "Model.h"
#include "Paint.h"

namespace spine_assets {
namespace {

enum class Hair { Spiky, Cap, Bob, Pigtails };

struct Look {
    bool girl;
    Hair hair;
    const char *skin, *shirt, *trousers, *shoes, *hairColour;
};

// The girls' trousers colour repeats their skin colour, because leg() uses trousers for everyone:
// changing a girl's skin means changing both. Order matters, as customer(n) picks entry n - 1.
const Look kLooks[4] = {
    {false, Hair::Spiky, "#f1c27d", "#3b82f6", "#1f2a44", "#6b3e1e", "#5b3a1e"},
    {true, Hair::Bob, "#ffdbac", "#ec4899", "#ffdbac", "#b91c4b", "#2b1b0e"},
    {false, Hair::Cap, "#a0673a", "#22c55e", "#3f3f46", "#111827", "#dc2626"},
    {true, Hair::Pigtails, "#e0ac69", "#a855f7", "#e0ac69", "#6d28d9", "#f2b43a"},
};

Region leg(const Look& look) {
    // The lambda copies look, so the region can be painted after the call has returned. The other
    // builders that take a Look do the same.
    return {"leg", 38, 134, [look](cairo_t* cr, double w, double h) {
                // Girls show bare legs under the dress, boys trousers.
                roundedRect(cr, 5, 0, w - 10, h - 18, 10);
                fillOutlined(cr, hex(look.trousers));
                if (look.girl) {
                    // The band covers h - 46 to h - 20, that is 88 to 114, and the shoe drawn next
                    // starts at 112, overlapping its lower edge.
                    cairo_rectangle(cr, 7, h - 46, w - 14, 26);
                    fill(cr, hex("#ffffff"));
                }
                ellipse(cr, w / 2, h - 12, w / 2 - 2, 10);
                fillOutlined(cr, hex(look.shoes));
            }};
}

Region torso(const Look& look) {
    return {"torso", 140, 136, [look](cairo_t* cr, double w, double h) {
                const Colour shirt = hex(look.shirt);
                if (look.girl) {
                    // A dress flaring to the hem.
                    cairo_move_to(cr, w * 0.25, 6);
                    cairo_line_to(cr, w * 0.75, 6);
                    cairo_curve_to(cr, w * 0.85, h * 0.4, w - 3, h * 0.8, w - 3, h - 4);
                    cairo_line_to(cr, 3, h - 4);
                    cairo_curve_to(cr, 3, h * 0.8, w * 0.15, h * 0.4, w * 0.25, 6);
                    cairo_close_path(cr);
                    fillOutlined(cr, shirt);
                    cairo_rectangle(cr, w * 0.2, h * 0.42, w * 0.6, 10);
                    fill(cr, hex("#ffffff"));
                } else {
                    roundedRect(cr, 12, 4, w - 24, h - 8, 26);
                    fillOutlined(cr, shirt);
                    // Collar and a pocket.
                    cairo_move_to(cr, w * 0.36, 6);
                    cairo_line_to(cr, w / 2, 28);
                    cairo_line_to(cr, w * 0.64, 6);
                    stroke(cr, shade(shirt, 0.55), 4);
                    roundedRect(cr, w * 0.58, h * 0.35, 24, 22, 4);
                    stroke(cr, shade(shirt, 0.7), 3);
                    cairo_rectangle(cr, 14, h - 30, w - 28, 8);
                    fill(cr, shade(shirt, 0.75));
                }
            }};
}

Region arm(const Look& look) {
    return {"arm", 34, 116, [look](cairo_t* cr, double w, double h) {
                roundedRect(cr, 4, 16, w - 8, h - 34, 12);
                fillOutlined(cr, hex(look.skin));
                // Painted over the limb, whose top starts at 16, so the sleeve hides that end; the
                // hand then covers the other end in the same way.
                roundedRect(cr, 2, 0, w - 4, 46, 14);
                fillOutlined(cr, hex(look.shirt));
                ellipse(cr, w / 2, h - 16, w / 2 - 2, 14);
                fillOutlined(cr, hex(look.skin));
            }};
}

Region head(const Look& look) {
    return {"head", 104, 100, [look](cairo_t* cr, double w, double h) {
                const Colour skin = hex(look.skin);
                ellipse(cr, 9, h * 0.55, 8, 12);
                fillOutlined(cr, skin);
                ellipse(cr, w - 9, h * 0.55, 8, 12);
                fillOutlined(cr, skin);
                ellipse(cr, w / 2, h / 2, w / 2 - 10, h / 2 - 3);
                fillOutlined(cr, skin);
                Colour blush = hex("#ff6b6b");
                // Low alpha lets the skin tone show through, so one red suits the four looks.
                blush.a = 0.35;
                ellipse(cr, w * 0.27, h * 0.68, 9, 6);
                fill(cr, blush);
                ellipse(cr, w * 0.73, h * 0.68, 9, 6);
                fill(cr, blush);
            }};
}

Region hairFront(const Look& look) {
    return {"hair", 116, 50, [look](cairo_t* cr, double w, double h) {
                const Colour c = hex(look.hairColour);
                switch (look.hair) {
                    case Hair::Spiky:
                        cairo_move_to(cr, 8, h - 4);
                        // Seven points from x = 8 to w - 8. Cairo's y runs downwards, so the odd
                        // points at 4 are the tips and the even ones at 14 the dips: three spikes.
                        for (int i = 0; i <= 6; ++i) {
                            const double x = 8 + (w - 16) * i / 6.0;
                            cairo_line_to(cr, x, i % 2 ? 4 : 14);
                        }
                        cairo_line_to(cr, w - 8, h - 4);
                        cairo_curve_to(cr, w * 0.7, h * 0.55, w * 0.3, h * 0.55, 8, h - 4);
                        cairo_close_path(cr);
                        fillOutlined(cr, c);
                        break;
                    case Hair::Cap:
                        cairo_arc(cr, w / 2, h - 6, w / 2 - 12, M_PI, 2 * M_PI);
                        cairo_close_path(cr);
                        fillOutlined(cr, c);
                        roundedRect(cr, w * 0.45, h - 12, w * 0.55 - 2, 10, 5);
                        fillOutlined(cr, shade(c, 0.8));
                        ellipse(cr, w / 2, 12, 5, 5);
                        fill(cr, hex("#ffffff"));
                        break;
                    case Hair::Bob:
                    case Hair::Pigtails:
                        cairo_move_to(cr, 6, h - 2);
                        cairo_curve_to(cr, 6, 0, w - 6, 0, w - 6, h - 2);
                        cairo_curve_to(cr, w * 0.7, h * 0.45, w * 0.4, h * 0.7, 6, h - 2);
                        cairo_close_path(cr);
                        fillOutlined(cr, c);
                        break;
                }
            }};
}

Region hairBack(const Look& look) {
    return {"hair_back", 150, 120, [look](cairo_t* cr, double w, double h) {
                const Colour c = hex(look.hairColour);
                // Called for girls alone, so whatever is not Bob here is Pigtails. The side
                // bunches are painted after the crown and the yellow ties last.
                if (look.hair == Hair::Bob) {
                    roundedRect(cr, 14, 4, w - 28, h - 10, 40);
                    fillOutlined(cr, c);
                } else {
                    ellipse(cr, w / 2, h * 0.4, w / 2 - 22, h * 0.38);
                    fillOutlined(cr, c);
                    ellipse(cr, 16, h * 0.62, 14, 30);
                    fillOutlined(cr, c);
                    ellipse(cr, w - 16, h * 0.62, 14, 30);
                    fillOutlined(cr, c);
                    ellipse(cr, 24, h * 0.36, 8, 8);
                    fill(cr, hex("#fde047"));
                    ellipse(cr, w - 24, h * 0.36, 8, 8);
                    fill(cr, hex("#fde047"));
                }
            }};
}

// The eyes flag chooses the painter and open its state, so four variants come from one function.
// The flags are captured by value because painting happens later.
Region face(const char* name, int w, int h, bool eyes, bool open) {
    return {name, w, h, [=](cairo_t* cr, double ww, double hh) {
                if (eyes)
                    paintEyes(cr, ww, hh, open);
                else
                    paintMouth(cr, ww, hh, open);
            }};
}

}  // namespace

Skeleton customer(int n) {
    // n runs from 1; the mask keeps the index within 0 to 3, so 5 reuses the first look while the
    // name still says Buyer5.
    const Look& look = kLooks[(n - 1) & 3];
    const std::string id = "Buyer" + std::to_string(n);
    Skeleton s;
    s.name = id;
    // Parents come before their children, and positions are relative to the parent. The head joint
    // therefore lies at 125 + 0 + 120 = 245 above the feet, and moving hip carries the whole
    // figure.
    s.bones = {
        {"root", "", 0, 0, 0, 0},
        {"hip", "root", 0, 125, 0, 0},
        {"leg_l", "hip", -24, 4, 0, 128},
        {"leg_r", "hip", 24, 4, 0, 128},
        {"torso", "hip", 0, 0, 0, 120},
        {"head", "torso", 0, 120, 0, 90},
        {"arm_l", "torso", -70, 108, 0, 100},
        {"arm_r", "torso", 70, 108, 0, 100},
    };
    s.regions = {leg(look),
                 torso(look),
                 arm(look),
                 head(look),
                 hairFront(look),
                 face("eyes", 64, 22, true, true),
                 face("eyes_closed", 64, 22, true, false),
                 face("mouth", 34, 18, false, false),
                 face("mouth_open", 30, 24, false, true)};
    // Back hair is decided in three places that must agree: this region, the first slot and the
    // attachment added below.
    if (look.girl) s.regions.push_back(hairBack(look));
    // Slots draw in list order, back to front. arm_l lies behind the torso, and arm_r comes last
    // so that it passes in front of the face when eating.
    s.slots = {
        {"hair_back", "head", look.girl ? "hair_back" : ""},
        {"leg_l", "leg_l", "leg"},
        {"leg_r", "leg_r", "leg"},
        {"arm_l", "arm_l", "arm"},
        {"torso", "torso", "torso"},
        {"head", "head", "head"},
        {"eyes", "head", "eyes"},
        {"mouth", "head", "mouth"},
        {"hair", "head", "hair"},
        {"arm_r", "arm_r", "arm"},
    };
    // Offsets run from the bone to the picture's centre, y up. A leg hangs from 125 + 4 = 129;
    // minus 63 and half of its 134 height, the sole ends at -1, right by the origin. Open and
    // closed variants share one offset, so swapping them does not shift the face.
    s.attachments = {
        {"leg_l", "leg", "", 0, -63},       {"leg_r", "leg", "", 0, -63},       {"arm_l", "arm", "", 0, -48},
        {"arm_r", "arm", "", 0, -48},       {"torso", "torso", "", 0, 60},      {"head", "head", "", 0, 38},
        {"eyes", "eyes", "", 0, 42},        {"eyes", "eyes_closed", "", 0, 42}, {"mouth", "mouth", "", 0, 12},
        {"mouth", "mouth_open", "", 0, 12}, {"hair", "hair", "", 0, 66},
    };
    if (look.girl) s.attachments.push_back({"hair_back", "hair_back", "", 0, 22});

    // Walking: legs and the opposite arms swing, the body bobs twice a stride.
    Animation walk{id + "Jalan", true, {}, {}};
    // Each track ends on its starting value, so the clip can repeat without a jump. When a leg
    // swings to 24 the arm on its side is at -20. New tracks should keep the 0.8 length.
    walk.bones = {
        rotate("leg_l", {{0, 0}, {0.2, 24}, {0.4, 0}, {0.6, -24}, {0.8, 0}}),
        rotate("leg_r", {{0, 0}, {0.2, -24}, {0.4, 0}, {0.6, 24}, {0.8, 0}}),
        rotate("arm_l", {{0, 0}, {0.2, -20}, {0.4, 0}, {0.6, 20}, {0.8, 0}}),
        rotate("arm_r", {{0, 0}, {0.2, 20}, {0.4, 0}, {0.6, -20}, {0.8, 0}}),
        translate("hip", {{0, 0, 0},
                          {0.1, 0, 7},
                          {0.2, 0, 0},
                          {0.3, 0, 7},
                          {0.4, 0, 0},
                          {0.5, 0, 7},
                          {0.6, 0, 0},
                          {0.7, 0, 7},
                          {0.8, 0, 0}}),
        rotate("head", {{0, 0}, {0.2, 3}, {0.4, 0}, {0.6, -3}, {0.8, 0}}),
    };

    // Waiting: breathing, a head tilt, arms swaying a little, one blink.
    Animation idle{id + "Idle", true, {}, {}};
    // Head and arms hang from the torso and follow its scale: at 1.03 the head joint rises from
    // 120 to 123.6. The legs hang from the hip and stay still.
    idle.bones = {
        scale("torso", {{0, 1, 1}, {1, 1.02, 1.03}, {2, 1, 1}}),
        rotate("head", {{0, 0}, {0.5, 5}, {1.5, -5}, {2, 0}}),
        rotate("arm_l", {{0, 0}, {1, -4}, {2, 0}}),
        rotate("arm_r", {{0, 0}, {1, 4}, {2, 0}}),
    };
    // The blink swaps pictures for 0.15 and ends before the clip does at 2. The names must match
    // attachments listed for the eyes slot.
    idle.slots = {{"eyes", {{0, "eyes"}, {1.7, "eyes_closed"}, {1.85, "eyes"}}}};

    // Eating: the right hand goes to the mouth, the mouth chews, the head nods.
    Animation eat{id + "Makan", true, {}, {}};
    // The repeated -105 holds the arm still from 0.35 to 0.55. The hand's centre is 90 below the
    // shoulder at 70, 108; turned by -105 degrees it lands near -17, 131 in torso units, beside
    // the mouth at 0, 132.
    eat.bones = {
        rotate("arm_r", {{0, 0}, {0.35, -105}, {0.55, -105}, {0.85, 0}, {1.2, 0}}),
        rotate("head", {{0, 0}, {0.4, -5}, {0.6, 0}, {0.8, -5}, {1.2, 0}}),
        translate("head", {{0, 0, 0}, {0.45, 0, -3}, {0.65, 0, 0}, {0.85, 0, -3}, {1.2, 0, 0}}),
    };
    // The mouth first opens at 0.35, just as the hand arrives, and again at 0.65 while the arm is
    // going down.
    eat.slots = {
        {"mouth",
         {{0, "mouth"}, {0.35, "mouth_open"}, {0.5, "mouth"}, {0.65, "mouth_open"}, {0.8, "mouth"}}}};

    s.animations = {std::move(walk), std::move(idle), std::move(eat)};
    return s;
}

}  // namespace spine_assets
