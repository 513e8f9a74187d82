// Buttons: a glossy round, pill or square body with an icon and/or a word. The pressed
// variant is darker and sits lower, so the selected image reads as pushed in.
#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "Paint.h"

namespace images {

using namespace paint;
using P = ParamType;

namespace {

// Icons are drawn white with a dark outline into a square of side s centred on (cx, cy).
void iconPath(cairo_t* cr, const std::string& name, double cx, double cy, double s, const Rgba& ink,
              const Rgba& line) {
    // Strokes the current path twice, wide in the outline colour and then narrower in ink, and
    // uses the path up. The rim is 0.035 s per side whatever the width: with s = 100 and width 16
    // the strokes are 23 and 16. Both helpers take the whole current path, so it must be empty
    // before an icon starts.
    auto strokeBoth = [&](double width) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        set(cr, line);
        cairo_set_line_width(cr, width + s * 0.07);
        cairo_stroke_preserve(cr);
        set(cr, ink);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    };
    // The outline goes first and the ink covers its inner half, so the visible rim is 0.035 s,
    // matching strokeBoth.
    auto fillBoth = [&]() {
        set(cr, line);
        cairo_set_line_width(cr, s * 0.07);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        set(cr, ink);
        cairo_fill(cr);
    };
    // Offsets below are fractions of half the side, so -1 and 1 are the edges of the square. A
    // name without a branch draws nothing.
    const double h = s / 2;
    if (name == "check") {
        cairo_move_to(cr, cx - h * 0.6, cy);
        cairo_line_to(cr, cx - h * 0.15, cy + h * 0.45);
        cairo_line_to(cr, cx + h * 0.65, cy - h * 0.45);
        strokeBoth(s * 0.16);
    } else if (name == "close") {
        // Both strokes of the cross share one path, so the outline of one cannot cut across the
        // ink of the other.
        cairo_move_to(cr, cx - h * 0.5, cy - h * 0.5);
        cairo_line_to(cr, cx + h * 0.5, cy + h * 0.5);
        cairo_move_to(cr, cx + h * 0.5, cy - h * 0.5);
        cairo_line_to(cr, cx - h * 0.5, cy + h * 0.5);
        strokeBoth(s * 0.16);
    } else if (name == "menu") {
        for (int i = -1; i <= 1; ++i) {
            // Bars are 0.45 h apart. At s = 60 that is 13.5, while a bar with its rim is 12 thick,
            // so they stay separate.
            cairo_move_to(cr, cx - h * 0.55, cy + i * h * 0.45);
            cairo_line_to(cr, cx + h * 0.55, cy + i * h * 0.45);
        }
        strokeBoth(s * 0.13);
    } else if (name == "home") {
        // One closed polygon running from the roof's peak down the right side and back up the
        // left. The four points at 0.15 h either side of the centre cut the door out of the bottom
        // edge.
        cairo_move_to(cr, cx, cy - h * 0.75);
        cairo_line_to(cr, cx + h * 0.75, cy - h * 0.05);
        cairo_line_to(cr, cx + h * 0.5, cy - h * 0.05);
        cairo_line_to(cr, cx + h * 0.5, cy + h * 0.65);
        cairo_line_to(cr, cx + h * 0.15, cy + h * 0.65);
        cairo_line_to(cr, cx + h * 0.15, cy + h * 0.25);
        cairo_line_to(cr, cx - h * 0.15, cy + h * 0.25);
        cairo_line_to(cr, cx - h * 0.15, cy + h * 0.65);
        cairo_line_to(cr, cx - h * 0.5, cy + h * 0.65);
        cairo_line_to(cr, cx - h * 0.5, cy - h * 0.05);
        cairo_line_to(cr, cx - h * 0.75, cy - h * 0.05);
        cairo_close_path(cr);
        fillBoth();
    } else if (name == "music" || name == "music_off") {
        ellipse(cr, cx - h * 0.42, cy + h * 0.45, h * 0.22, h * 0.17);
        ellipse(cr, cx + h * 0.38, cy + h * 0.3, h * 0.22, h * 0.17);
        fillBoth();
        // The stems rise from near the right edge of each note head and the beam joins them. They
        // are drawn after the heads so that the ink runs together.
        cairo_move_to(cr, cx - h * 0.22, cy + h * 0.45);
        cairo_line_to(cr, cx - h * 0.22, cy - h * 0.55);
        cairo_line_to(cr, cx + h * 0.58, cy - h * 0.7);
        cairo_line_to(cr, cx + h * 0.58, cy + h * 0.3);
        strokeBoth(s * 0.08);
        // The slash goes over the finished note in a fixed red, whatever the ink. Its two widths
        // give the same 0.035 s rim as strokeBoth.
        if (name == "music_off") {
            cairo_move_to(cr, cx - h * 0.75, cy - h * 0.75);
            cairo_line_to(cr, cx + h * 0.75, cy + h * 0.75);
            set(cr, line);
            cairo_set_line_width(cr, s * 0.17);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke_preserve(cr);
            set(cr, {0.91, 0.27, 0.24, 1});
            cairo_set_line_width(cr, s * 0.1);
            cairo_stroke(cr);
        }
    } else if (name == "gear") {
        const int teeth = 8;
        cairo_new_sub_path(cr);
        for (int i = 0; i < teeth * 4; ++i) {
            const double a = 2 * kPi * i / (teeth * 4);
            // Points come in pairs, two on the outer radius and then two on the inner, which gives
            // flat teeth: i = 0, 1 outer, 2, 3 inner, 4, 5 outer. That is four points per tooth,
            // hence teeth * 4, or 32 steps of 11.25 degrees.
            const double r = ((i / 2) % 2 == 0) ? h * 0.78 : h * 0.56;
            const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
            if (i == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        cairo_close_path(cr);
        fillBoth();
        // The hub is painted over the gear in the outline colour; it is not a hole.
        ellipse(cr, cx, cy, h * 0.22, h * 0.22);
        set(cr, line);
        cairo_fill(cr);
    } else if (name == "play") {
        cairo_move_to(cr, cx - h * 0.4, cy - h * 0.6);
        cairo_line_to(cr, cx + h * 0.6, cy);
        cairo_line_to(cr, cx - h * 0.4, cy + h * 0.6);
        cairo_close_path(cr);
        fillBoth();
    } else if (name == "star") {
        // Outlined like fillBoth, but filled with a fixed gold, so the ink colour has no effect on
        // this icon.
        star(cr, cx, cy + h * 0.06, h * 0.8, h * 0.35, 5);
        set(cr, line);
        cairo_set_line_width(cr, s * 0.07);
        cairo_stroke_preserve(cr);
        set(cr, {1, 0.84, 0.25, 1});
        cairo_fill(cr);
    } else if (name == "mail") {
        roundedRect(cr, cx - h * 0.75, cy - h * 0.5, h * 1.5, h * 1.0, h * 0.1);
        fillBoth();
        // The flap is a single line in the outline colour over the filled envelope, so it needs no
        // ink pass.
        cairo_move_to(cr, cx - h * 0.7, cy - h * 0.45);
        cairo_line_to(cr, cx, cy + h * 0.1);
        cairo_line_to(cr, cx + h * 0.7, cy - h * 0.45);
        set(cr, line);
        cairo_set_line_width(cr, s * 0.06);
        cairo_stroke(cr);
    } else if (name == "facebook" || name == "twitter") {
        // The tile takes the ink colour and the letter a fixed blue, the reverse of icons that are
        // drawn in ink.
        roundedRect(cr, cx - h * 0.7, cy - h * 0.7, h * 1.4, h * 1.4, h * 0.3);
        fillBoth();
        text(cr, name == "facebook" ? "f" : "t", cx, cy + h * 0.05, s * 0.62, 0,
             name == "facebook" ? Rgba{0.23, 0.35, 0.6, 1} : Rgba{0.11, 0.63, 0.95, 1}, ink, 0);
    } else if (name == "grid") {
        for (int r = 0; r < 2; ++r) {
            for (int q = 0; q < 2; ++q) {
                // Squares of 0.6 h at steps of 0.7 h span -0.65 h to 0.65 h, so the grid is
                // centred. The gaps are 0.1 h and the rims reach 0.07 h from each side, so the
                // outline colour fills them.
                roundedRect(cr, cx - h * 0.65 + q * h * 0.7, cy - h * 0.65 + r * h * 0.7, h * 0.6, h * 0.6,
                            h * 0.12);
            }
        }
        fillBoth();
    } else if (name == "exit") {
        roundedRect(cr, cx - h * 0.55, cy - h * 0.75, h * 0.8, h * 1.5, h * 0.08);
        fillBoth();
        // The arrow starts inside the door panel and ends outside it, so it must be drawn after
        // the panel.
        cairo_move_to(cr, cx - h * 0.05, cy);
        cairo_line_to(cr, cx + h * 0.75, cy);
        cairo_move_to(cr, cx + h * 0.45, cy - h * 0.3);
        cairo_line_to(cr, cx + h * 0.75, cy);
        cairo_line_to(cr, cx + h * 0.45, cy + h * 0.3);
        strokeBoth(s * 0.1);
    } else if (name == "cook") {
        // a frying pan over a flame
        ellipse(cr, cx - h * 0.15, cy - h * 0.05, h * 0.5, h * 0.3);
        fillBoth();
        cairo_move_to(cr, cx + h * 0.3, cy - h * 0.1);
        cairo_line_to(cr, cx + h * 0.85, cy - h * 0.35);
        strokeBoth(s * 0.08);
        // The flame starts and ends at its bottom point, with a tip on the left and one in the
        // middle. It has a fixed yellow and a thinner rim than the other filled icons.
        cairo_move_to(cr, cx - h * 0.15, cy + h * 0.85);
        cairo_curve_to(cr, cx - h * 0.6, cy + h * 0.7, cx - h * 0.4, cy + h * 0.45, cx - h * 0.3,
                       cy + h * 0.35);
        cairo_curve_to(cr, cx - h * 0.2, cy + h * 0.5, cx - h * 0.05, cy + h * 0.5, cx - h * 0.15,
                       cy + h * 0.3);
        cairo_curve_to(cr, cx + h * 0.25, cy + h * 0.5, cx + h * 0.3, cy + h * 0.75, cx - h * 0.15,
                       cy + h * 0.85);
        cairo_close_path(cr);
        set(cr, line);
        cairo_set_line_width(cr, s * 0.05);
        cairo_stroke_preserve(cr);
        set(cr, {1, 0.78, 0.2, 1});
        cairo_fill(cr);
    } else if (name == "leave") {
        cairo_move_to(cr, cx + h * 0.6, cy);
        cairo_line_to(cr, cx - h * 0.55, cy);
        cairo_move_to(cr, cx - h * 0.15, cy - h * 0.45);
        cairo_line_to(cr, cx - h * 0.6, cy);
        cairo_line_to(cr, cx - h * 0.15, cy + h * 0.45);
        strokeBoth(s * 0.15);
    } else if (name == "back") {
        // Runs counter-clockwise on screen, from just below the centre on the right, over the top,
        // to just above it on the left: about 173 degrees.
        cairo_arc_negative(cr, cx, cy + h * 0.1, h * 0.5, 0.2, -kPi * 0.9);
        strokeBoth(s * 0.12);
    }
}

// The choices offered for the icon parameter of both kinds below. Keep it in step with the
// branches of iconPath, as a name listed here without a branch would give an empty picture.
std::vector<std::string> iconNames() {
    return {"check", "close",    "menu",    "home", "music", "music_off", "gear",  "play", "star",
            "mail",  "facebook", "twitter", "grid", "exit",  "cook",      "leave", "back"};
}

// Stacks a darker lip, the face, then either a gloss or a hole, and last the icon and label.
// Positions on the face are built from m + push, so pressing moves everything on it together.
void drawButton(DrawContext& c) {
    cairo_t* cr = c.cr;
    const bool pressed = c.args.flag("pressed");
    Rgba body = c.args.color("color", "orange");
    // Darkened before the outline default is taken, so the lip, face and default outline all
    // follow the pressed colour.
    if (pressed) body = darker(body, 0.22);
    const Rgba line = c.args.color("outline", outlineOf(body));
    // Without a given shape the proportions decide: 200x100 becomes a pill, 120x100 stays round.
    const std::string shape = c.args.text("shape", c.w > c.h * 1.3 ? "pill" : "round");
    const double lw = std::max(2.5, std::min(c.w, c.h) * 0.06);
    const double m = lw / 2 + 1;
    const double depth = std::min(c.w, c.h) * 0.07;  // the raised lip under the face
    // Pressed, the face drops by 70% of the lip. At 100x100 the depth is 7 and the push 4.9, so
    // 2.1 of the lip still shows.
    const double push = pressed ? depth * 0.7 : 0;
    auto outlinePath = [&](double x, double y, double w, double h) {
        if (shape == "round") {
            ellipse(cr, x + w / 2, y + h / 2, w / 2, h / 2);
        } else if (shape == "square") {
            roundedRect(cr, x, y, w, h, std::min(w, h) * 0.24);
        } else {
            capsule(cr, x, y, w, h);
        }
    };
    // The height leaves out the depth, so the lip, which has the face's size but sits lower by
    // that depth, ends exactly m above the bottom edge. A push smaller than the depth therefore
    // keeps the face inside the image too.
    const double fw = c.w - 2 * m, fh = c.h - 2 * m - depth;
    outlinePath(m, m + depth, fw, fh);  // lip
    fillAndOutline(cr, darker(body, 0.35), line, lw);
    outlinePath(m, m + push, fw, fh);  // face
    fillShadedOutline(cr, body, line, lw, m + push, m + push + fh);
    if (c.args.flag("hole")) {
        // A frame: the middle stays transparent so an icon behind shows through.
        const double hx = c.w * 0.5, hy = m + push + fh * 0.44;
        ellipse(cr, hx, hy, fw * 0.33, fh * 0.3);
        set(cr, line);
        cairo_set_line_width(cr, lw);
        cairo_stroke_preserve(cr);
        // Clearing erases the face and the lip under it, along with the inner half of the rim just
        // stroked. The operator must go back to OVER, or the label drawn later would erase pixels
        // instead of painting them.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    } else {
        // gloss
        cairo_save(cr);
        outlinePath(m + fw * 0.12, m + push + fh * 0.08, fw * 0.76, fh * 0.36);
        // The gradient reaches alpha 0 at 0.44 fh, the lower end of the gloss shape (0.08 + 0.36),
        // so the highlight fades out with no visible edge.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, m + push, 0, m + push + fh * 0.44);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, pressed ? 0.25 : 0.45);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    }
    const std::string icon = c.args.text("icon");
    const std::string label = c.args.text("label");
    const Rgba ink = c.args.color("ink", "white");
    const double faceCy = m + push + fh / 2;
    // A frame draws just the label, below the hole, which ends at 0.74 fh. The icon parameter is
    // not used here.
    if (c.args.flag("hole")) {
        text(cr, label, c.w / 2, m + push + fh * 0.86, fh * 0.16, fw * 0.7, ink, line, 2.5);
    } else if (!icon.empty() && !label.empty()) {
        if (shape == "pill") {
            // The icon sits at the left end and the label takes the rest. At 300x100 fh is 85 and
            // fw 292: the icon spans about 24 to 77, and the label's space runs from 78 to 264.
            const double s = fh * 0.62;
            iconPath(cr, icon, m + fh * 0.55, faceCy, s, ink, line);
            text(cr, label, m + fh * 0.5 + (fw - fh * 0.5) / 2, faceCy, fh * 0.42, fw - fh * 1.25, ink, line,
                 std::max(2.0, fh * 0.05));
        } else {
            // Round and square buttons stack the two: the icon's square ends 0.13 fh below the
            // face's centre, and the label is centred at 0.28 fh.
            iconPath(cr, icon, c.w / 2, faceCy - fh * 0.12, fh * 0.5, ink, line);
            text(cr, label, c.w / 2, faceCy + fh * 0.28, fh * 0.22, fw * 0.8, ink, line,
                 std::max(2.0, fh * 0.04));
        }
    } else if (!icon.empty()) {
        // Sized by the smaller side of the face, so the icon also fits a tall, narrow button.
        iconPath(cr, icon, c.w / 2, faceCy, std::min(fw, fh) * 0.62, ink, line);
    } else if (!label.empty()) {
        text(cr, label, c.w / 2, faceCy, fh * 0.5, fw * 0.8, ink, line, std::max(2.0, fh * 0.06));
    }
}

void drawIcon(DrawContext& c) {
    // The 0.9 leaves a margin for the rims. The default star keeps its own gold, so color matters
    // just for icons that use ink.
    iconPath(c.cr, c.args.text("icon", "star"), c.w / 2, c.h / 2, std::min(c.w, c.h) * 0.9,
             c.args.color("color", "white"), c.args.color("outline", "dark"));
}

}  // namespace

void addButtonKinds(std::map<std::string, Kind>& out) {
    // The ink parameter colours the icon and label, while color is the body. In the icon kind
    // below, color is the ink itself.
    out["button"] = {"button",
                     {{"shape", P::Text, {"round", "pill", "square"}},
                      {"color", P::Color},
                      {"outline", P::Color},
                      {"ink", P::Color},
                      {"icon", P::Text, iconNames()},
                      {"label", P::Text},
                      {"pressed", P::Bool},
                      {"hole", P::Bool}},
                     drawButton};
    out["icon"] = {
        "icon", {{"icon", P::Text, iconNames()}, {"color", P::Color}, {"outline", P::Color}}, drawIcon};
}

}  // namespace images
