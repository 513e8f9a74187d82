// Food: single pieces (sausage, skewer stick, vegetables), cooked dishes and the dish
// pictures of the order dialog.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "Draw.h"
#include "Paint.h"

namespace images {

using namespace paint;
using P = ParamType;

namespace {

// Draws n slanted marks, lower ends to the right, inside the rectangle. The 0.7 and 0.4 keep the
// row clear of the ends: for n = 4 the marks sit at about 0.16 to 0.84 of the width. They form one
// path and one stroke, so the translucent colour does not darken where marks meet.
void grillMarks(cairo_t* cr, double x, double y, double w, double h, int n) {
    for (int i = 0; i < n; ++i) {
        const double gx = x + w * (i + 0.7) / (n + 0.4);
        cairo_move_to(cr, gx - h * 0.25, y + h * 0.2);
        cairo_line_to(cr, gx + h * 0.1, y + h * 0.8);
    }
    stroke(cr, {0.25, 0.1, 0.05, 0.75}, std::max(2.0, h * 0.09));
}

void sausage(cairo_t* cr, double x, double y, double w, double h) {
    capsule(cr, x, y, w, h);
    fillShadedOutline(cr, {0.72, 0.3, 0.18, 1}, {0.3, 0.1, 0.05, 1}, 3, y, y + h);
    // The marks are confined to the middle 80 per cent, away from the rounded ends.
    grillMarks(cr, x + w * 0.1, y, w * 0.8, h, 4);
    cairo_move_to(cr, x + w * 0.15, y + h * 0.28);
    cairo_line_to(cr, x + w * 0.7, y + h * 0.28);
    stroke(cr, {1, 1, 1, 0.45}, h * 0.12);
}

// The same line is stroked twice, dark at 9 and light at 5, which leaves a 2-wide outline on both
// sides. The widths are fixed and do not grow with the picture.
void stick(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    stroke(cr, {0.45, 0.28, 0.12, 1}, 9);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    stroke(cr, {0.93, 0.78, 0.55, 1}, 5);
}

// Draws a vegetable centred on (cx, cy), about s across. The type wraps after five, so callers may
// pass a running index: 5 gives a tomato again. The case numbers must match the first five entries
// of vegNames(), because drawVeg passes positions in that list.
void vegPiece(cairo_t* cr, int type, double cx, double cy, double s) {
    switch (type % 5) {
        case 0:  // tomato
            ellipse(cr, cx, cy, s * 0.5, s * 0.45);
            fillShadedOutline(cr, {0.88, 0.2, 0.16, 1}, {0.4, 0.06, 0.04, 1}, 2.5, cy - s / 2, cy + s / 2);
            star(cr, cx, cy - s * 0.3, s * 0.2, s * 0.08, 5);
            set(cr, {0.3, 0.65, 0.2, 1});
            cairo_fill(cr);
            break;
        case 1:  // green pepper
            roundedRect(cr, cx - s * 0.45, cy - s * 0.4, s * 0.9, s * 0.8, s * 0.25);
            fillShadedOutline(cr, {0.35, 0.72, 0.25, 1}, {0.1, 0.3, 0.08, 1}, 2.5, cy - s / 2, cy + s / 2);
            break;
        case 2:  // corn slice
            ellipse(cr, cx, cy, s * 0.48, s * 0.42);
            fillShadedOutline(cr, {1, 0.82, 0.25, 1}, {0.55, 0.4, 0.05, 1}, 2.5, cy - s / 2, cy + s / 2);
            ellipse(cr, cx, cy, s * 0.15, s * 0.13);
            set(cr, {0.9, 0.75, 0.4, 1});
            cairo_fill(cr);
            break;
        case 3:  // onion
            ellipse(cr, cx, cy, s * 0.46, s * 0.42);
            fillShadedOutline(cr, {0.85, 0.6, 0.85, 1}, {0.4, 0.2, 0.4, 1}, 2.5, cy - s / 2, cy + s / 2);
            ellipse(cr, cx, cy, s * 0.28, s * 0.25);
            stroke(cr, {1, 0.9, 1, 1}, 2);
            break;
        default:  // mushroom
            // The cap lies above cy with its flat side on it, and the stem hangs below.
            cairo_move_to(cr, cx - s * 0.5, cy);
            cairo_curve_to(cr, cx - s * 0.5, cy - s * 0.6, cx + s * 0.5, cy - s * 0.6, cx + s * 0.5, cy);
            cairo_close_path(cr);
            fillShadedOutline(cr, {0.65, 0.45, 0.3, 1}, {0.3, 0.18, 0.1, 1}, 2.5, cy - s / 2, cy);
            // Starting 1 above cy makes the stem overlap the cap's lower edge, so no gap shows
            // between them.
            roundedRect(cr, cx - s * 0.16, cy - 1, s * 0.32, s * 0.4, s * 0.08);
            fillAndOutline(cr, {0.96, 0.9, 0.8, 1}, {0.3, 0.18, 0.1, 1}, 2.5);
            break;
    }
}

void skewer(cairo_t* cr, double x, double y, double w, double h, bool mushrooms) {
    // The stick comes first; the pieces then cover it and it shows between them and at the ends.
    stick(cr, x + w * 0.02, y + h / 2, x + w * 0.98, y + h / 2);
    const int n = 5;
    for (int i = 0; i < n; ++i) {
        // Dividing by n - 1 spreads the centres evenly from 0.15 w to 0.85 w, so n has to stay at
        // 2 or more. For w = 600 they fall at 90, 195, 300, 405 and 510.
        const double cx = x + w * (0.15 + 0.7 * i / (n - 1));
        // The w / 6 limit is just below the 0.175 w spacing, so neighbours do not overlap. The
        // mushroom version alternates types 4 and 1, starting and ending with a mushroom; the
        // mixed one shows the five types in turn.
        vegPiece(cr, mushrooms ? (i % 2 ? 1 : 4) : i, cx, y + h / 2, std::min(h, w / 6.0));
    }
}

// Three curves run clockwise from the upper left and meet where they began. The control points may
// lie outside the rectangle, since a curve only bends towards them.
void steak(cairo_t* cr, double x, double y, double w, double h, bool sauce) {
    cairo_move_to(cr, x + w * 0.1, y + h * 0.3);
    cairo_curve_to(cr, x + w * 0.2, y - h * 0.05, x + w * 0.8, y, x + w * 0.95, y + h * 0.35);
    cairo_curve_to(cr, x + w * 1.02, y + h * 0.7, x + w * 0.7, y + h, x + w * 0.4, y + h * 0.95);
    cairo_curve_to(cr, x + w * 0.1, y + h * 0.92, x - w * 0.02, y + h * 0.6, x + w * 0.1, y + h * 0.3);
    cairo_close_path(cr);
    fillShadedOutline(cr, {0.55, 0.25, 0.15, 1}, {0.22, 0.08, 0.04, 1}, 3, y, y + h);
    grillMarks(cr, x + w * 0.1, y + h * 0.1, w * 0.8, h * 0.8, 4);
    if (sauce) {
        cairo_move_to(cr, x + w * 0.25, y + h * 0.4);
        cairo_curve_to(cr, x + w * 0.4, y + h * 0.2, x + w * 0.6, y + h * 0.7, x + w * 0.78, y + h * 0.45);
        stroke(cr, {0.5, 0.1, 0.05, 0.9}, h * 0.12);
    }
}

void salmon(cairo_t* cr, double x, double y, double w, double h) {
    // The fillet fills 0.85 w, and the lemon is centred on its right edge, so the slice reaches
    // 0.3 h beyond the fish.
    roundedRect(cr, x, y + h * 0.1, w * 0.85, h * 0.8, h * 0.3);
    fillShadedOutline(cr, {1, 0.55, 0.35, 1}, {0.55, 0.2, 0.1, 1}, 3, y, y + h);
    // Four flake lines at 0.17 w steps. Their bends of 10 and 8 are fixed amounts and do not scale
    // with the fish.
    for (int i = 1; i < 5; ++i) {
        cairo_move_to(cr, x + w * 0.17 * i, y + h * 0.2);
        cairo_curve_to(cr, x + w * 0.17 * i + 10, y + h * 0.45, x + w * 0.17 * i - 8, y + h * 0.6,
                       x + w * 0.17 * i, y + h * 0.8);
    }
    stroke(cr, {1, 0.88, 0.8, 1}, 3);
    ellipse(cr, x + w * 0.85, y + h * 0.3, h * 0.3, h * 0.3);  // lemon slice
    fillAndOutline(cr, {1, 0.92, 0.35, 1}, {0.6, 0.5, 0.05, 1}, 2.5);
    // Six spokes, 60 degrees apart, stop at 0.24 h so that a band of rind stays clear inside the
    // 0.3 h edge.
    for (int i = 0; i < 6; ++i) {
        const double a = kPi * i / 3;
        cairo_move_to(cr, x + w * 0.85, y + h * 0.3);
        cairo_line_to(cr, x + w * 0.85 + h * 0.24 * std::cos(a), y + h * 0.3 + h * 0.24 * std::sin(a));
    }
    stroke(cr, {1, 1, 0.85, 1}, 2);
}

void shrimp(cairo_t* cr, double cx, double cy, double s) {
    // The body is a thick arc running clockwise from 18 to 270 degrees, open at the upper right.
    // The path must be empty here, because cairo_arc would otherwise draw a line from the current
    // point to the arc's start.
    cairo_arc(cr, cx, cy, s * 0.38, kPi * 0.1, kPi * 1.5);
    stroke(cr, {0.55, 0.18, 0.08, 1}, s * 0.34 + 4);
    cairo_arc(cr, cx, cy, s * 0.38, kPi * 0.1, kPi * 1.5);
    stroke(cr, {1, 0.5, 0.3, 1}, s * 0.34);
    // Segment lines divide the arc into five equal parts. They run from 0.24 s to 0.52 s, just
    // within the body's band of 0.21 s to 0.55 s.
    for (int i = 1; i < 5; ++i) {
        const double a = kPi * 0.1 + kPi * 1.4 * i / 5;
        cairo_move_to(cr, cx + s * 0.24 * std::cos(a), cy + s * 0.24 * std::sin(a));
        cairo_line_to(cr, cx + s * 0.52 * std::cos(a), cy + s * 0.52 * std::sin(a));
    }
    stroke(cr, {1, 0.8, 0.65, 1}, 2);
    star(cr, cx + s * 0.42, cy + s * 0.2, s * 0.16, s * 0.07, 3, 0.6);  // tail
    fillAndOutline(cr, {0.95, 0.35, 0.2, 1}, {0.5, 0.15, 0.05, 1}, 2);
}

// A drumstick with its bone to the right of (cx, cy); the meat cooked unless told.
void drumstick(cairo_t* cr, double cx, double cy, double s, double turn,
               const Rgba& meat = {0.8, 0.45, 0.15, 1}, bool marks = false) {
    // Everything below is in local coordinates with the middle of the meat as origin, so `turn`
    // swings the bone around the meat. The restore at the end undoes both the move and the
    // rotation for the caller.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    // The bone begins at 0.2 s, well inside the meat's 0.36 s radius, and the meat painted later
    // hides that end.
    cairo_move_to(cr, s * 0.2, 0);
    cairo_line_to(cr, s * 0.6, 0);
    stroke(cr, {0.45, 0.35, 0.3, 1}, s * 0.16 + 4);
    cairo_move_to(cr, s * 0.2, 0);
    cairo_line_to(cr, s * 0.6, 0);
    stroke(cr, {0.98, 0.95, 0.88, 1}, s * 0.16);
    ellipse(cr, s * 0.64, -s * 0.06, s * 0.09, s * 0.09);
    ellipse(cr, s * 0.64, s * 0.06, s * 0.09, s * 0.09);
    fillAndOutline(cr, {0.98, 0.95, 0.88, 1}, {0.45, 0.35, 0.3, 1}, 2);
    ellipse(cr, 0, 0, s * 0.36, s * 0.27);
    fillShadedOutline(cr, meat, outlineOf(meat), 3, -s * 0.27, s * 0.27);
    if (marks) {
        // The three marks step right by 0.15 s, with top ends at -0.25, -0.10 and 0.05 of s, and
        // their lower ends are 0.11 s further right.
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, -s * (0.25 - 0.15 * i), -s * 0.17);
            cairo_line_to(cr, -s * (0.14 - 0.15 * i), s * 0.17);
        }
        stroke(cr, {0.3, 0.12, 0.04, 0.8}, std::max(2.0, s * 0.035));
    }
    cairo_move_to(cr, -s * 0.2, -s * 0.1);
    cairo_line_to(cr, s * 0.1, -s * 0.16);
    stroke(cr, {1, 1, 1, 0.4}, s * 0.06);
    cairo_restore(cr);
}

void corn(cairo_t* cr, double x, double y, double w, double h) {
    // The left 0.12 w is left free for the husk leaves, which overlap the start of the cob.
    capsule(cr, x + w * 0.12, y, w * 0.88, h);
    fillShadedOutline(cr, {1, 0.8, 0.2, 1}, {0.55, 0.38, 0.05, 1}, 3, y, y + h);
    // Both steps come from h, so the kernels keep their shape and a longer cob gains columns: 200
    // x 60 gives 11 columns of 3 rows. They are collected in one path and filled together after
    // the loops.
    for (double kx = x + w * 0.2; kx < x + w * 0.95; kx += h * 0.24) {
        for (double ky = y + h * 0.2; ky < y + h * 0.85; ky += h * 0.22) {
            ellipse(cr, kx, ky, h * 0.08, h * 0.07);
        }
    }
    set(cr, {1, 0.93, 0.55, 1});
    cairo_fill(cr);
    cairo_move_to(cr, x + w * 0.3, y + h * 0.5);  // husk leaves
    cairo_curve_to(cr, x + w * 0.1, y - h * 0.2, x, y + h * 0.2, x, y + h * 0.1);
    cairo_curve_to(cr, x + w * 0.05, y + h * 0.8, x + w * 0.1, y + h * 1.1, x + w * 0.3, y + h * 0.5);
    cairo_close_path(cr);
    fillAndOutline(cr, {0.45, 0.75, 0.3, 1}, {0.15, 0.35, 0.1, 1}, 2.5);
    // The marks start at 0.3 w, where the husk ends, so the leaves stay unmarked.
    grillMarks(cr, x + w * 0.3, y, w * 0.6, h, 3);
}

void ribs(cairo_t* cr, double x, double y, double w, double h) {
    for (int i = 0; i < 5; ++i) {  // bones
        // Bones stand at 0.15 w to 0.83 w and reach down to 0.2 h. The slab starts at 0.15 h and
        // is painted afterwards, so it covers their lower ends.
        const double bx = x + w * (0.15 + 0.17 * i);
        cairo_move_to(cr, bx, y);
        cairo_line_to(cr, bx, y + h * 0.2);
        stroke(cr, {0.45, 0.35, 0.3, 1}, w * 0.07 + 4);
        cairo_move_to(cr, bx, y);
        cairo_line_to(cr, bx, y + h * 0.2);
        stroke(cr, {0.98, 0.95, 0.88, 1}, w * 0.07);
    }
    roundedRect(cr, x + w * 0.05, y + h * 0.15, w * 0.9, h * 0.8, h * 0.3);
    fillShadedOutline(cr, {0.6, 0.2, 0.1, 1}, {0.25, 0.06, 0.03, 1}, 3, y, y + h);
    for (int i = 1; i < 5; ++i) {
        // The offset of 0.06 places these lines about midway between bones: the first is at 0.23
        // w, between bones at 0.15 w and 0.32 w.
        cairo_move_to(cr, x + w * (0.06 + 0.17 * i), y + h * 0.25);
        cairo_line_to(cr, x + w * (0.06 + 0.17 * i), y + h * 0.85);
    }
    stroke(cr, {0.35, 0.08, 0.04, 0.8}, 3);
    cairo_move_to(cr, x + w * 0.15, y + h * 0.4);
    cairo_curve_to(cr, x + w * 0.4, y + h * 0.3, x + w * 0.6, y + h * 0.6, x + w * 0.85, y + h * 0.45);
    stroke(cr, {0.85, 0.3, 0.15, 0.8}, h * 0.08);
}

// Built on the first call and shared from then on. The list gives the allowed values of the `food`
// parameter, and food() compares against the same spellings; a name added here without a branch
// there would draw nothing.
const std::vector<std::string>& foodNames() {
    static const std::vector<std::string> names = {"sausage", "skewer",  "mushroom", "steak", "salmon",
                                                   "shrimp",  "chicken", "garden",   "corn",  "ribs"};
    return names;
}

// Draws `count` pieces of a food into the rectangle (x, y, w, h).
void food(cairo_t* cr, const std::string& type, double x, double y, double w, double h, int count) {
    // The count divides the height below, so it must be at least 1. Steak, salmon and ribs ignore
    // it and draw a single piece, and an unknown type leaves the picture empty.
    count = std::max(1, count);
    if (type == "sausage") {
        for (int i = 0; i < count; ++i) {
            // Pieces are stacked in rows of equal height. With h = 90 and three sausages a row is
            // 30 high, and the sausage takes 21 of it with 4.5 free above and below.
            const double ph = h / count;
            sausage(cr, x + w * 0.05, y + ph * i + ph * 0.15, w * 0.9, ph * 0.7);
        }
    } else if (type == "skewer" || type == "mushroom") {
        for (int i = 0; i < count; ++i) {
            const double ph = h / count;
            skewer(cr, x, y + ph * i, w, ph, type == "mushroom");
        }
    } else if (type == "steak") {
        steak(cr, x + w * 0.05, y + h * 0.05, w * 0.9, h * 0.9, true);
    } else if (type == "salmon") {
        salmon(cr, x, y + h * 0.05, w * 0.95, h * 0.9);
    } else if (type == "shrimp") {
        for (int i = 0; i < count; ++i) {
            // Shrimps fill two rows column by column, so five need (5 + 1) / 2 = 3 columns and s
            // is at most w / 3. The minimum of 2 keeps a lone shrimp to half the width.
            const double s = std::min(w / std::max(2, (count + 1) / 2), h / 2.0);
            // i / 2 is an integer division that picks the column and i % 2 picks the row; the
            // lower row is shifted right by 0.45 s so that the two interlock.
            shrimp(cr, x + s * 0.5 + (i / 2) * s * 0.95 + (i % 2) * s * 0.45,
                   y + s * 0.55 + (i % 2) * h * 0.42, s);
        }
    } else if (type == "chicken") {
        for (int i = 0; i < count; ++i) {
            // Positions do not depend on the count. Three drumsticks sit at 0.22, 0.50 and 0.78 of
            // the width, the middle one lower, and fan out with turns of -0.6, -0.1 and 0.4
            // radians.
            drumstick(cr, x + w * (0.22 + 0.28 * i), y + h * (0.4 + 0.15 * (i % 2)),
                      std::min(w * 0.45, h * 0.9), -0.6 + 0.5 * i);
        }
    } else if (type == "garden") {
        for (int i = 0; i < count; ++i) {
            // The first piece is at 0.15 w and the last at 0.85 w, alternating between two
            // heights. max(1, count - 1) avoids dividing by zero for a single piece, which then
            // stays at 0.15 w.
            vegPiece(cr, i, x + w * (0.15 + 0.7 * i / std::max(1, count - 1)), y + h * (0.35 + 0.3 * (i % 2)),
                     std::min(h * 0.55, w * 0.3));
        }
    } else if (type == "corn") {
        for (int i = 0; i < count; ++i) {
            const double ph = h / count;
            corn(cr, x, y + ph * i + ph * 0.1, w, ph * 0.8);
        }
    } else if (type == "ribs") {
        ribs(cr, x, y, w, h);
    }
}

void drawFood(DrawContext& c) {
    // The clamp bounds the drawing loops, however large the argument. The 4-unit margin leaves
    // room for outlines.
    food(c.cr, c.args.text("food", "sausage"), 4, 4, c.w - 8, c.h - 8,
         std::clamp(c.args.integer("count", 1), 1, 50));
}

// A dish as the order dialog shows it: a plate with the food on it and its name.
void drawDish(DrawContext& c) {
    cairo_t* cr = c.cr;
    const bool label = c.args.has("label");
    // With a label the plate and food keep the upper 78 per cent and the name gets the strip
    // below; without one they use the full height.
    const double ph = label ? c.h * 0.78 : c.h;
    cairo_save(cr);
    {
        // The plate is drawn by the registered "plate" kind, which must be present by then because
        // at() throws for a missing key. It receives the dish's own arguments, which is how
        // `color` and `rim`, not read here, are handed on.
        DrawContext plate{cr, c.w, ph, c.args, 0, 1};
        kinds().at("plate").draw(plate);
    }
    cairo_restore(cr);
    food(cr, c.args.text("food", "sausage"), c.w * 0.2, ph * 0.22, c.w * 0.6, ph * 0.55,
         std::clamp(c.args.integer("count", 1), 1, 50));
    if (label) {
        // 0.89 is the middle of the strip between 0.78 and 1.0 of the height.
        text(cr, c.args.text("label"), c.w / 2, c.h * 0.89, c.h * 0.13, c.w * 0.96, {1, 1, 1, 1},
             {0.35, 0.18, 0.08, 1}, 3);
    }
}

// Draws a unit-size picture (s x s) stretched to fill the box.
template <typename F>
void fillBox(DrawContext& c, F draw) {
    // The lower bound of 1 keeps the divisions by s sound for an empty box.
    const double s = std::max(1.0, std::min(c.w, c.h));
    cairo_save(c.cr);
    cairo_translate(c.cr, c.w / 2, c.h / 2);
    // The origin is now the middle of the box, so the callback draws from -s / 2 to s / 2. A 200 x
    // 100 box gives s = 100 and a scale of 2 by 1, which stretches line widths along with the
    // shapes.
    cairo_scale(c.cr, c.w / s, c.h / s);
    draw(c.cr, s);
    cairo_restore(c.cr);
}

// Along the box's longer side: horizontal when wide, turned upright when tall.
template <typename F>
void alongBox(DrawContext& c, F draw) {
    cairo_save(c.cr);
    double w = c.w, h = c.h;
    if (c.h > c.w) {
        // Moving to the top right corner and turning a quarter clockwise makes local x run down
        // the box and local y run left. A 40 x 100 box is thus offered to the callback as 100 x
        // 40, with its start at the top.
        cairo_translate(c.cr, c.w, 0);
        cairo_rotate(c.cr, kPi / 2);
        std::swap(w, h);
    }
    draw(c.cr, w, h);
    cairo_restore(c.cr);
}

void drawSausage(DrawContext& c) {
    const Rgba col = c.args.color("color", "#b84d2e");
    const bool grilled = c.args.flag("grilled", true);
    alongBox(c, [&](cairo_t* cr, double w, double h) {
        // The inset keeps the outline, which straddles the capsule's edge, from being cut off by
        // the box.
        const double m = std::max(1.5, h * 0.06);
        capsule(cr, m, m, w - 2 * m, h - 2 * m);
        fillShadedOutline(cr, col, outlineOf(col), std::max(1.0, h * 0.07), m, h - m);
        // The number of marks follows the proportions, so their spacing looks alike on short and
        // long sausages: 120 x 30 gives 6, and a stubby one still gets 1.
        if (grilled)
            grillMarks(cr, w * 0.12, m, w * 0.76, h - 2 * m, std::max(1, static_cast<int>(w / h * 1.5)));
        cairo_move_to(cr, w * 0.16, h * 0.3);
        cairo_line_to(cr, w * 0.66, h * 0.3);
        stroke(cr, {1, 1, 1, 0.4}, h * 0.1);
    });
}

// A thin wooden stick, pointed at its far end (right, or top when tall).
void drawSkewer(DrawContext& c) {
    const Rgba wood = c.args.color("color", "#eccb94");
    cairo_save(c.cr);
    double w = c.w, h = c.h;
    if (c.h > c.w) {
        // Unlike alongBox, this starts at the bottom left corner and turns anticlockwise, so local
        // x runs upwards and the point ends at the top.
        cairo_translate(c.cr, 0, c.h);
        cairo_rotate(c.cr, -kPi / 2);
        std::swap(w, h);
    }
    // Thickness is 3 per cent of the length, at least 3, but no more than 80 per cent of the box's
    // short side. A 300 x 20 box gives 9, and the taper then covers the last 27 units.
    const double t = std::min(h * 0.8, std::max(3.0, w * 0.03));
    const double y = h / 2;
    cairo_move_to(c.cr, 1, y - t / 2);
    cairo_line_to(c.cr, w - t * 3, y - t / 2);
    cairo_line_to(c.cr, w - 1, y);
    cairo_line_to(c.cr, w - t * 3, y + t / 2);
    cairo_line_to(c.cr, 1, y + t / 2);
    cairo_close_path(c.cr);
    fillAndOutline(c.cr, wood, outlineOf(wood), std::max(1.0, t * 0.25));
    cairo_restore(c.cr);
}

// The order matters: the first five entries are the case numbers of vegPiece, while the others
// have branches of their own in drawVeg. New names belong at the end, together with a new branch.
const std::vector<std::string>& vegNames() {
    static const std::vector<std::string> names = {"tomato",   "pepper",   "corn",   "onion",
                                                   "mushroom", "broccoli", "potato", "cucumber",
                                                   "lemon",    "chilli",   "garlic"};
    return names;
}

void drawVeg(DrawContext& c) {
    const std::string type = c.args.text("veg", "tomato");
    fillBox(c, [&](cairo_t* cr, double s) {
        // Slightly less than half of s, so that the outline still fits in the box.
        const double r = s * 0.46;
        if (type == "broccoli") {
            roundedRect(cr, -s * 0.1, 0, s * 0.2, s * 0.45, s * 0.06);
            fillAndOutline(cr, {0.6, 0.8, 0.4, 1}, {0.2, 0.35, 0.1, 1}, s * 0.04);
            // Offsets and radii are fractions of s. The middle crown is last, so it overlaps the
            // two at the sides.
            for (auto [dx, dy, rr] : {std::tuple{-0.2, -0.1, 0.2}, {0.2, -0.1, 0.2}, {0.0, -0.25, 0.22}}) {
                ellipse(cr, dx * s, dy * s, rr * s, rr * s);
                fillShadedOutline(cr, {0.25, 0.62, 0.22, 1}, {0.1, 0.3, 0.08, 1}, s * 0.04, -r, 0);
            }
        } else if (type == "potato") {
            ellipse(cr, 0, 0, r, r * 0.75);
            fillShadedOutline(cr, {0.85, 0.68, 0.4, 1}, {0.45, 0.3, 0.12, 1}, s * 0.04, -r, r);
            for (auto [dx, dy] : {std::pair{-0.2, -0.1}, {0.15, 0.12}, {0.22, -0.18}}) {
                ellipse(cr, dx * s, dy * s, s * 0.03, s * 0.025);
            }
            set(cr, {0.55, 0.4, 0.2, 1});
            cairo_fill(cr);
        } else if (type == "cucumber" || type == "lemon") {
            // Both are round slices with a rind and paler flesh, and differ in colours and
            // filling: the lemon gets 8 spokes, the cucumber 6 seeds in a circle.
            const bool lemon = type == "lemon";
            ellipse(cr, 0, 0, r, r);
            fillAndOutline(cr, lemon ? Rgba{1, 0.85, 0.2, 1} : Rgba{0.25, 0.55, 0.2, 1},
                           lemon ? Rgba{0.55, 0.4, 0.05, 1} : Rgba{0.1, 0.3, 0.08, 1}, s * 0.04);
            ellipse(cr, 0, 0, r * 0.82, r * 0.82);
            set(cr, lemon ? Rgba{1, 0.95, 0.55, 1} : Rgba{0.78, 0.92, 0.6, 1});
            cairo_fill(cr);
            for (int i = 0; i < (lemon ? 8 : 6); ++i) {
                const double a = 2 * kPi * i / (lemon ? 8 : 6);
                if (lemon) {
                    cairo_move_to(cr, 0, 0);
                    cairo_line_to(cr, r * 0.8 * std::cos(a), r * 0.8 * std::sin(a));
                } else {
                    ellipse(cr, r * 0.42 * std::cos(a), r * 0.42 * std::sin(a), s * 0.035, s * 0.05);
                }
            }
            // The loop has only gathered the path. Spokes are open lines and must be stroked,
            // whereas the seeds are closed shapes to be filled.
            if (lemon) {
                stroke(cr, {1, 1, 0.85, 1}, s * 0.035);
            } else {
                set(cr, {0.95, 0.97, 0.85, 1});
                cairo_fill(cr);
            }
        } else if (type == "chilli") {
            cairo_move_to(cr, -r * 0.6, -r * 0.55);
            cairo_curve_to(cr, r * 0.4, -r * 0.6, r * 0.9, 0, r * 0.7, r * 0.8);
            cairo_curve_to(cr, r * 0.3, r * 0.1, -r * 0.2, -r * 0.2, -r * 0.6, -r * 0.25);
            cairo_close_path(cr);
            fillShadedOutline(cr, {0.88, 0.15, 0.1, 1}, {0.4, 0.05, 0.03, 1}, s * 0.04, -r, r);
            cairo_move_to(cr, -r * 0.6, -r * 0.4);
            cairo_line_to(cr, -r * 0.9, -r * 0.7);
            stroke(cr, {0.25, 0.55, 0.2, 1}, s * 0.08);
        } else if (type == "garlic") {
            cairo_move_to(cr, 0, -r);
            cairo_curve_to(cr, r * 0.2, -r * 0.4, r, -r * 0.2, r * 0.8, r * 0.5);
            cairo_curve_to(cr, r * 0.5, r * 0.9, -r * 0.5, r * 0.9, -r * 0.8, r * 0.5);
            cairo_curve_to(cr, -r, -r * 0.2, -r * 0.2, -r * 0.4, 0, -r);
            cairo_close_path(cr);
            fillShadedOutline(cr, {0.98, 0.96, 0.9, 1}, {0.5, 0.45, 0.35, 1}, s * 0.04, -r, r);
            cairo_move_to(cr, 0, -r * 0.5);
            cairo_curve_to(cr, -r * 0.2, 0, -r * 0.2, r * 0.5, 0, r * 0.75);
            stroke(cr, {0.75, 0.7, 0.6, 1}, s * 0.025);
        } else {
            // Names without a branch above are looked up by position. One that is not in the list
            // yields its size, 11, which vegPiece wraps to 11 % 5 = 1, a green pepper.
            const int index =
                static_cast<int>(std::find(vegNames().begin(), vegNames().end(), type) - vegNames().begin());
            vegPiece(cr, index, 0, 0, s * 0.95);
        }
    });
    if (c.args.flag("grilled", false)) {
        // Browned and marked by the grate, only where the piece itself is drawn.
        cairo_save(c.cr);
        // ATOP paints where the surface already has colour and leaves transparent pixels clear, so
        // a plain rectangle tints just the vegetable. Anything drawn earlier within the box would
        // be tinted too. The restore brings back the former operator.
        cairo_set_operator(c.cr, CAIRO_OPERATOR_ATOP);
        cairo_rectangle(c.cr, 0, 0, c.w, c.h);
        set(c.cr, {0.45, 0.22, 0.05, 0.35});
        cairo_fill(c.cr);
        grillMarks(c.cr, c.w * 0.1, c.h * 0.1, c.w * 0.8, c.h * 0.8, 3);
        cairo_restore(c.cr);
    }
}

// One chicken drumstick filling the box, bone to the right: pale pink raw, or browned with
// grill marks.
void drawDrumstick(DrawContext& c) {
    const bool grilled = c.args.flag("grilled", false);
    // The drumstick spans about 1.09 s by 0.54 s, from the meat's left edge at -0.36 s to the
    // knuckle at 0.73 s. These divisors pick the largest s that fits both ways: a 220 x 100 box
    // gives about 179, limited by its height.
    const double s = std::min(c.w / 1.1, c.h / 0.56);
    // Placing the meat's centre at 0.37 s leaves 0.01 s free to the left of its 0.36 s radius.
    drumstick(c.cr, s * 0.37, c.h / 2, s, 0, grilled ? Rgba{0.72, 0.38, 0.13, 1} : Rgba{0.97, 0.74, 0.66, 1},
              grilled);
}

// One corn cob along the box's longer side, tip at the far end (right, or top when tall):
// kernels in rows, optionally grill-charred, optionally still wrapped in its green husk.
void drawCob(DrawContext& c) {
    const bool grilled = c.args.flag("grilled", false);
    const bool husk = c.args.flag("husk", false);
    cairo_save(c.cr);
    double w = c.w, h = c.h;
    if (c.h > c.w) {  // upright: the tip goes to the top
        cairo_translate(c.cr, 0, c.h);
        cairo_rotate(c.cr, -kPi / 2);
        std::swap(w, h);
    }
    cairo_t* cr = c.cr;
    const double m = std::max(1.5, h * 0.06);
    const Rgba gold = grilled ? Rgba{0.93, 0.66, 0.16, 1} : Rgba{1, 0.84, 0.22, 1};
    capsule(cr, m, m + h * 0.04, w - 2 * m, h - 2 * m - h * 0.08);
    fillShadedOutline(cr, gold, outlineOf(gold), std::max(1.0, h * 0.05), m, h - m);
    const double kr = h * 0.085;
    // Rows are 0.17 h apart and start at 0.28 h, which gives four; the number of columns grows
    // with the length, 22 for a 300 x 60 cob.
    for (double kx = w * 0.12; kx < w * 0.9; kx += kr * 2.1) {
        for (double ky = h * 0.28; ky < h * 0.8; ky += kr * 2.0) {
            ellipse(cr, kx, ky, kr * 0.8, kr * 0.75);
        }
    }
    set(cr, grilled ? Rgba{1, 0.8, 0.35, 1} : Rgba{1, 0.94, 0.55, 1});
    cairo_fill(cr);
    // Drawn after the kernels so the char lies over them, and before the husk, which covers it. A
    // 300 x 60 cob gets 8 marks; the minimum is 2.
    if (grilled) grillMarks(cr, w * 0.1, m, w * 0.8, h - 2 * m, std::max(2, static_cast<int>(w / h * 1.6)));
    if (husk) {
        // Two green leaves from the stalk end close over all but the tip.
        for (double side : {-1.0, 1.0}) {
            // The leaf leaves the stalk end at mid height, bulges to its side and ends at 0.88 w,
            // then returns close to the centre line. `side` flips the vertical offsets, so both
            // leaves share one set of numbers.
            cairo_move_to(cr, m, h / 2);
            cairo_curve_to(cr, w * 0.3, h / 2 + side * h * 0.75, w * 0.75, h / 2 + side * h * 0.5, w * 0.88,
                           h / 2 + side * h * 0.08);
            cairo_curve_to(cr, w * 0.6, h / 2 + side * h * 0.1, w * 0.3, h / 2, m, h / 2);
            cairo_close_path(cr);
            fillAndOutline(cr, {0.42, 0.72, 0.28, 1}, {0.15, 0.35, 0.1, 1}, std::max(1.0, h * 0.04));
        }
        cairo_move_to(cr, w - m, h / 2);  // the silk at the tip
        cairo_line_to(cr, w, h * 0.35);
        cairo_move_to(cr, w - m, h / 2);
        cairo_line_to(cr, w, h * 0.62);
        stroke(cr, {0.75, 0.55, 0.25, 1}, std::max(1.0, h * 0.04));
    }
    cairo_restore(c.cr);
}

// One half of a cob's husk: a long leaf whose base fills the bottom of the box and whose
// tip reaches the top. `side=left` curves out to the left with its straight edge on the
// right (it hangs from its lower-right corner); `side=right` is its mirror.
void drawHusk(DrawContext& c) {
    // Any value other than "left" gives the right half.
    const bool left = c.args.text("side", "left") == "left";
    const Rgba green = c.args.color("color", "#6cbf45");
    cairo_t* cr = c.cr;
    cairo_save(cr);
    if (!left) {
        // Maps x to w - x, so the outline and veins below are written once, for the left half, and
        // come out mirrored.
        cairo_translate(cr, c.w, 0);
        cairo_scale(cr, -1, 1);
    }
    const double w = c.w, h = c.h, m = 2;
    // Starts at the lower right corner, climbs to the tip at 0.7 w, comes down the bulging left
    // side to 0.12 w and closes along the base.
    cairo_move_to(cr, w - m, h - m);
    cairo_curve_to(cr, w * 0.98, h * 0.5, w * 0.9, h * 0.2, w * 0.7, m);
    cairo_curve_to(cr, w * 0.2, h * 0.2, m, h * 0.55, w * 0.12, h - m);
    cairo_close_path(cr);
    fillShadedOutline(cr, green, outlineOf(green), 2.5, 0, h);
    for (double t : {0.35, 0.6}) {  // veins
        // The veins start apart at the base, at 0.44 w and 0.54 w, and meet just below the tip at
        // (0.7 w, 0.08 h).
        cairo_move_to(cr, w * (0.3 + 0.4 * t), h - m * 3);
        cairo_curve_to(cr, w * (0.2 + 0.5 * t), h * 0.6, w * (0.4 + 0.3 * t), h * 0.3, w * 0.7, h * 0.08);
    }
    stroke(cr, lighter(green, 0.4), 1.5);
    cairo_restore(cr);
}

}  // namespace

// Text parameters can carry a list of allowed values, shared here with the functions that hold the
// names. Defaults are not stated in this table; they are given where the draw functions read their
// arguments.
void addFoodKinds(std::map<std::string, Kind>& out) {
    out["food"] = {"food", {{"food", P::Text, foodNames()}, {"count", P::Int}}, drawFood};
    out["dish"] = {"dish",
                   {{"food", P::Text, foodNames()},
                    {"count", P::Int},
                    {"label", P::Text},
                    {"color", P::Color},
                    {"rim", P::Color}},
                   drawDish};
    out["sausage"] = {"sausage", {{"color", P::Color}, {"grilled", P::Bool}}, drawSausage};
    out["skewer"] = {"skewer", {{"color", P::Color}}, drawSkewer};
    out["veg"] = {"veg", {{"veg", P::Text, vegNames()}, {"grilled", P::Bool}}, drawVeg};
    out["drumstick"] = {"drumstick", {{"grilled", P::Bool}}, drawDrumstick};
    out["cob"] = {"cob", {{"grilled", P::Bool}, {"husk", P::Bool}}, drawCob};
    out["husk"] = {"husk", {{"side", P::Text, {"left", "right"}}, {"color", P::Color}}, drawHusk};
}

}  // namespace images
