// The kitchen clock's layers and the hint pictures (progress ring, turn arrows, pointing
// hand). Rings are drawn full: the scenes sweep them with radial progress bars.
#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "Paint.h"

namespace images {

using namespace paint;
using P = ParamType;

namespace {

// Strokes whatever path is current and consumes it, since cairo_stroke clears the path; a caller
// wanting a second stroke has to build the path again, as drawTurnArrow does. Colour, width, cap
// and join stay set on the context afterwards.
void strokeRound(cairo_t* cr, const Rgba& c, double width) {
    set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A thick ring (annulus) with outlines; `face` fills the middle when given.
void drawRing(DrawContext& c) {
    cairo_t* cr = c.cr;
    const Rgba col = c.args.color("color", "green");
    const double r = std::min(c.w, c.h) / 2 - 2;
    // Thickness is a fraction of the outer radius, not a pixel width. A 100 x 100 box gives r =
    // 48, and the default 0.2 makes a band 9.6 wide.
    const double t = r * c.args.number("thickness", 0.2);
    const double cx = c.w / 2, cy = c.h / 2;
    // The disc goes down first so that the ring, painted later, covers its rim.
    if (c.args.has("face")) {
        ellipse(cr, cx, cy, r, r);
        fillAndOutline(cr, c.args.color("face", "white"), outlineOf(col), 3);
    }
    cairo_new_sub_path(cr);
    // A stroke spreads half its width to both sides of the arc, so the radius is pulled in by t /
    // 2. With r = 48 and t = 9.6 the arc lies at 42.2 and the band covers 37.4 to 47.
    cairo_arc(cr, cx, cy, r - t / 2 - 1, 0, 2 * kPi);
    set(cr, outlineOf(col));
    cairo_set_line_width(cr, t);
    // The path is kept for a second, narrower stroke on top. Being 5 thinner, it leaves 2.5 of the
    // outline colour showing along both edges.
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    const Rgba a = lighter(col, 0.3), b = darker(col, 0.1);
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, std::max(1.0, t - 5));
    cairo_stroke(cr);
    // Drops this function's own reference; the context holds another one while the gradient is its
    // source.
    cairo_pattern_destroy(g);
}

void drawClockNumbers(DrawContext& c) {
    cairo_t* cr = c.cr;
    const Rgba ink = c.args.color("color", "dark");
    const double r = std::min(c.w, c.h) / 2;
    const double cx = c.w / 2, cy = c.h / 2;
    for (int i = 0; i < 12; ++i) {
        // Cairo's y axis points down, so growing angles run clockwise; taking off a quarter turn
        // puts i = 0 at twelve o'clock and i = 3 at three.
        const double a = 2 * kPi * i / 12 - kPi / 2;
        // Quarter-hour ticks start further in (0.5 r against 0.56 r), while both sorts end at 0.64
        // r.
        const double r0 = r * (i % 3 == 0 ? 0.5 : 0.56), r1 = r * 0.64;
        cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
        cairo_line_to(cr, cx + r1 * std::cos(a), cy + r1 * std::sin(a));
    }
    strokeRound(cr, ink, std::max(2.0, r * 0.035));
    const char* labels[] = {"12", "3", "6", "9"};
    for (int i = 0; i < 4; ++i) {
        // Same angle convention in quarter turns, so the labels must stay in clockwise order: i =
        // 1 gives angle 0, to the right, where "3" belongs.
        const double a = kPi / 2 * i - kPi / 2;
        text(cr, labels[i], cx + r * 0.34 * std::cos(a), cy + r * 0.34 * std::sin(a), r * 0.2, 0, ink, ink,
             0);
    }
    ellipse(cr, cx, cy, r * 0.07, r * 0.07);
    fillAndOutline(cr, {0.91, 0.27, 0.24, 1}, ink, 2);
}

// The hand points up from the middle of its bottom edge, where it turns.
void drawClockHand(DrawContext& c) {
    cairo_t* cr = c.cr;
    const Rgba col = c.args.color("color", "red");
    const double w = c.w, h = c.h;
    cairo_move_to(cr, w / 2, 2);
    cairo_line_to(cr, w * 0.85, h * 0.28);
    cairo_line_to(cr, w * 0.62, h * 0.28);
    cairo_line_to(cr, w * 0.62, h - w * 0.35);
    // From 0 to pi the arc passes through the bottom, rounding off the pivot end. Its lowest point
    // is h - 0.02 w: 298 for a 100 x 300 box. Being wider than the shaft, it is joined to it by a
    // short line that cairo_arc adds.
    cairo_arc(cr, w / 2, h - w * 0.38, w * 0.36, 0, kPi);
    cairo_line_to(cr, w * 0.38, h * 0.28);
    cairo_line_to(cr, w * 0.15, h * 0.28);
    cairo_close_path(cr);
    fillAndOutline(cr, col, outlineOf(col), 2);
}

// An alarm-clock body with two bells and feet; its round face is at `dial` (x, y, r).
void drawTimer(DrawContext& c) {
    cairo_t* cr = c.cr;
    const Rgba body = c.args.color("color", "red");
    const Rgba line = outlineOf(body);
    auto dial = c.args.numbers("dial");
    // A list without exactly three numbers is replaced as a whole. For a 200 x 200 box the
    // fallback is centre (100, 90) and radius 72.
    if (dial.size() != 3) dial = {c.w / 2, c.h * 0.45, std::min(c.w, c.h) * 0.36};
    const double dx = dial[0], dy = dial[1], dr = dial[2];
    // The feet and bells mirror each other through `side`. They come before the body, which then
    // hides the feet's upper ends.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, dx + side * dr * 0.55, dy + dr * 0.8);
        // The round cap of the 12-wide stroke adds 6 below this point, so the foot ends exactly at
        // the bottom of the box.
        cairo_line_to(cr, dx + side * dr * 0.85, c.h - 6);
        strokeRound(cr, line, 12);
        const double bx = dx + side * dr * 0.72, by = dy - dr * 0.92;
        cairo_new_sub_path(cr);
        cairo_arc(cr, bx, by, dr * 0.34, kPi, 2 * kPi);
        cairo_close_path(cr);
        fillShadedOutline(cr, {0.98, 0.8, 0.25, 1}, {0.5, 0.35, 0.05, 1}, 3, by - dr * 0.34, by);
    }
    cairo_move_to(cr, dx, dy - dr * 1.05);
    cairo_line_to(cr, dx, dy - dr * 1.25);
    strokeRound(cr, line, 6);
    // The body is 1.12 times the dial radius, so the face drawn over it leaves a coloured rim 0.12
    // dr wide.
    ellipse(cr, dx, dy, dr * 1.12, dr * 1.12);
    fillShadedOutline(cr, body, line, 4, dy - dr * 1.12, dy + dr * 1.12);
    ellipse(cr, dx, dy, dr, dr);
    fillAndOutline(cr, {1, 0.98, 0.93, 1}, line, 3);
}

// A cartoon hand pointing right.
void drawHand(DrawContext& c) {
    cairo_t* cr = c.cr;
    const Rgba skin = c.args.color("color", "#ffd1a8");
    const Rgba line = c.args.color("outline", "#8a4b22");
    const double w = c.w, h = c.h;
    roundedRect(cr, w * 0.42, h * 0.3, w * 0.54, h * 0.2, h * 0.1);  // index finger
    fillAndOutline(cr, skin, line, 3);
    for (int i = 0; i < 3; ++i) {  // curled fingers
        // Tops lie at 0.48, 0.62 and 0.76 of the height; at 0.15 high, neighbours overlap slightly
        // and leave no gap.
        roundedRect(cr, w * 0.42, h * (0.48 + 0.14 * i), w * 0.22, h * 0.15, h * 0.07);
        fillAndOutline(cr, skin, line, 3);
    }
    // Painted after the fingers because it reaches 0.5 w while they begin at 0.42 w, so their
    // inner ends vanish beneath it.
    roundedRect(cr, w * 0.16, h * 0.26, w * 0.34, h * 0.66, h * 0.18);  // palm
    fillAndOutline(cr, skin, line, 3);
    cairo_move_to(cr, w * 0.36, h * 0.32);  // thumb
    cairo_curve_to(cr, w * 0.42, h * 0.12, w * 0.5, h * 0.08, w * 0.56, h * 0.16);
    cairo_curve_to(cr, w * 0.58, h * 0.2, w * 0.5, h * 0.3, w * 0.44, h * 0.36);
    cairo_close_path(cr);
    fillAndOutline(cr, skin, line, 3);
    roundedRect(cr, w * 0.03, h * 0.3, w * 0.15, h * 0.58, h * 0.06);  // cuff
    fillAndOutline(cr, c.args.color("cuff", "blue"), {0.1, 0.2, 0.4, 1}, 3);
}

// Two curved arrows chasing each other round: "turn it over".
void drawTurnArrow(DrawContext& c) {
    cairo_t* cr = c.cr;
    const Rgba col = c.args.color("color", "white");
    const Rgba line = c.args.color("outline", "#c0392b");
    const double cx = c.w / 2, cy = c.h / 2, r = std::min(c.w, c.h) * 0.34;
    for (int k = 0; k < 2; ++k) {
        // Half a turn per arrow, less 0.35 radians at both ends to keep the two apart: the first
        // runs from 0.35 to about 2.79.
        const double a0 = kPi * k + 0.35, a1 = kPi * k + kPi - 0.35;
        cairo_new_sub_path(cr);
        // The shaft stops 0.3 radians short of a1, leaving its end to be covered by the arrowhead
        // centred there.
        cairo_arc(cr, cx, cy, r, a0, a1 - 0.3);
        strokeRound(cr, line, r * 0.3 + 5);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, a0, a1 - 0.3);
        strokeRound(cr, col, r * 0.3);
        const double hx = cx + r * std::cos(a1), hy = cy + r * std::sin(a1);
        const double tx = -std::sin(a1), ty = std::cos(a1);  // direction of travel
        const double nx = std::cos(a1), ny = std::sin(a1);
        // The tip lies 0.3 r ahead along the tangent and the base 0.25 r behind, spread 0.38 r to
        // either side along the radius, which makes the head wider than the 0.3 r shaft.
        cairo_move_to(cr, hx + tx * r * 0.3, hy + ty * r * 0.3);
        cairo_line_to(cr, hx - tx * r * 0.25 + nx * r * 0.38, hy - ty * r * 0.25 + ny * r * 0.38);
        cairo_line_to(cr, hx - tx * r * 0.25 - nx * r * 0.38, hy - ty * r * 0.25 - ny * r * 0.38);
        cairo_close_path(cr);
        fillAndOutline(cr, col, line, 4);
    }
}

}  // namespace

// Assigning through operator[] replaces an entry already stored under the same name. The parameter
// lists mirror what the draw functions read, so a new argument needs adding in both places.
void addClockKinds(std::map<std::string, Kind>& out) {
    out["ring"] = {"ring", {{"color", P::Color}, {"thickness", P::Number}, {"face", P::Color}}, drawRing};
    out["clock_numbers"] = {"clock_numbers", {{"color", P::Color}}, drawClockNumbers};
    out["clock_hand"] = {"clock_hand", {{"color", P::Color}}, drawClockHand};
    out["timer"] = {"timer", {{"color", P::Color}, {"dial", P::Numbers}}, drawTimer};
    out["hand"] = {"hand", {{"color", P::Color}, {"outline", P::Color}, {"cuff", P::Color}}, drawHand};
    out["turn_arrow"] = {"turn_arrow", {{"color", P::Color}, {"outline", P::Color}}, drawTurnArrow};
}

}  // namespace images
