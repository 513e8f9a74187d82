// The kitchen: backgrounds, the grill's parts, brushes, bowls, plates, the stove and pour
// streams.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Draw.h"
#include "Paint.h"

namespace images {

using namespace paint;
using P = ParamType;

namespace {

// Three overlapping ellipses go into one path and are filled once, so the 0.9 white stays even
// where the puffs overlap; filling them one by one would make the overlaps more opaque. The cloud
// reaches from x - 1.3 s to x + 1.4 s, so s = 22 gives a cloud about 59 wide.
void cloud(cairo_t* cr, double x, double y, double s) {
    ellipse(cr, x, y, s, s * 0.55);
    ellipse(cr, x - s * 0.7, y + s * 0.15, s * 0.6, s * 0.4);
    ellipse(cr, x + s * 0.75, y + s * 0.1, s * 0.65, s * 0.42);
    set(cr, {1, 1, 1, 0.9});
    cairo_fill(cr);
}

// Paints from back to front: wall, window, curtains, rail and shelf, then the counter over the
// lower 60% of the image. Later shapes hide the ends of earlier ones, so the order of the blocks
// matters. `wall` tints the tiles, `wood` both the shelf and the counter.
void kitchenBackground(cairo_t* cr, double w, double h, const Rgba& wall, const Rgba& wood) {
    const double counterTop = h * 0.40;
    // wall tiles
    cairo_rectangle(cr, 0, 0, w, counterTop);
    linearFill(cr, 0, counterTop, lighter(wall, 0.2), wall);
    const double tile = 56;
    for (double y = 0; y < counterTop; y += tile) {
        for (double x = 0; x < w; x += tile) {
            // Column plus row being even picks alternate squares like a chessboard. The squares
            // are only collected here and share one translucent fill after the loops. The last row
            // may reach below counterTop: at h = 720 the wall ends at 288 but the row starting at
            // 280 runs to 336, and the counter is painted over the excess.
            if ((static_cast<int>(x / tile) + static_cast<int>(y / tile)) % 2 == 0) {
                cairo_rectangle(cr, x, y, tile, tile);
            }
        }
    }
    setAlpha(cr, darker(wall, 0.1), 0.5);
    cairo_fill(cr);
    for (double y = 0; y <= counterTop; y += tile) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    for (double x = 0; x <= w; x += tile) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, counterTop);
    }
    stroke(cr, lighter(wall, 0.5), 2);
    // window with sky and curtains
    const double wx = w * 0.36, wy = h * 0.05, ww = w * 0.28, wh = h * 0.26;
    roundedRect(cr, wx, wy, ww, wh, 10);
    linearFill(cr, wy, wy + wh, {0.55, 0.82, 0.98, 1}, {0.82, 0.94, 1, 1});
    cloud(cr, wx + ww * 0.3, wy + wh * 0.35, 22);
    cloud(cr, wx + ww * 0.72, wy + wh * 0.6, 16);
    // The rectangle is traced again after the clouds so that the white frame lies on top of them
    // and of the edge of the sky.
    roundedRect(cr, wx, wy, ww, wh, 10);
    stroke(cr, {1, 1, 1, 1}, 12);
    cairo_move_to(cr, wx + ww / 2, wy);
    cairo_line_to(cr, wx + ww / 2, wy + wh);
    cairo_move_to(cr, wx, wy + wh / 2);
    cairo_line_to(cr, wx + ww, wy + wh / 2);
    stroke(cr, {1, 1, 1, 1}, 7);
    for (int side = 0; side < 2; ++side) {
        // Both curtains use the same outline: cx sits 10 outside the window edge and dir flips the
        // x offsets, so +46 points inwards on either side and -18 points outwards.
        const double cx = side == 0 ? wx - 10 : wx + ww + 10;
        const double dir = side == 0 ? 1 : -1;
        cairo_move_to(cr, cx - dir * 18, wy - 14);
        cairo_line_to(cr, cx + dir * 46, wy - 14);
        cairo_curve_to(cr, cx + dir * 10, wy + wh * 0.4, cx + dir * 40, wy + wh * 0.8, cx + dir * 20,
                       wy + wh + 12);
        cairo_line_to(cr, cx - dir * 18, wy + wh + 12);
        cairo_close_path(cr);
        fillShadedOutline(cr, {0.95, 0.45, 0.42, 1}, {0.6, 0.2, 0.18, 1}, 3, wy, wy + wh);
    }
    // hanging rail with pans and a ladle on the left, a shelf with jars on the right
    cairo_move_to(cr, w * 0.05, h * 0.07);
    cairo_line_to(cr, w * 0.29, h * 0.07);
    stroke(cr, {0.45, 0.45, 0.5, 1}, 6);
    for (int i = 0; i < 3; ++i) {
        // The middle pan gets radius 30 and its neighbours 24. The centre is placed 28 + r below
        // the rail, so the top of the disc meets the end of the 28 long hanger whatever the
        // radius.
        const double px = w * (0.08 + 0.08 * i), r = 24 + 6 * (i % 2);
        cairo_move_to(cr, px, h * 0.07);
        cairo_line_to(cr, px, h * 0.07 + 28);
        stroke(cr, {0.3, 0.3, 0.33, 1}, 4);
        ellipse(cr, px, h * 0.07 + 28 + r, r, r);
        fillShadedOutline(cr, i == 1 ? Rgba{0.85, 0.5, 0.25, 1} : Rgba{0.55, 0.58, 0.62, 1},
                          {0.2, 0.2, 0.22, 1}, 3, h * 0.07, h * 0.07 + 28 + 2 * r);
    }
    const double sy = h * 0.2;
    roundedRect(cr, w * 0.72, sy, w * 0.24, 14, 4);
    fillShadedOutline(cr, wood, outlineOf(wood), 3, sy, sy + 14);
    const Rgba jars[] = {{0.96, 0.55, 0.2, 1}, {0.4, 0.7, 0.35, 1}, {0.9, 0.3, 0.3, 1}, {0.95, 0.85, 0.3, 1}};
    for (int i = 0; i < 4; ++i) {
        // Heights alternate between 42 and 52. Subtracting jh from the shelf's y makes each jar
        // stand on the shelf, and the lid overlaps the jar by 2 so no gap shows.
        const double jx = w * 0.735 + i * w * 0.057, jh = 42 + 10 * (i % 2);
        roundedRect(cr, jx, sy - jh, 44, jh, 9);
        fillShadedOutline(cr, jars[i], outlineOf(jars[i]), 3, sy - jh, sy);
        roundedRect(cr, jx + 4, sy - jh - 10, 36, 12, 4);
        fillAndOutline(cr, {0.85, 0.85, 0.88, 1}, {0.3, 0.3, 0.33, 1}, 2.5);
    }
    // backsplash edge and the wooden counter
    cairo_rectangle(cr, 0, counterTop - 12, w, 14);
    fillAndOutline(cr, darker(wood, 0.25), outlineOf(wood), 2);
    cairo_rectangle(cr, 0, counterTop, w, h - counterTop);
    linearFill(cr, counterTop, h, lighter(wood, 0.15), darker(wood, 0.08));
    for (int i = 1; i < 6; ++i) {  // planks converge slightly towards the wall
        // The squared index makes the gaps grow towards the viewer. On a counter 432 high the
        // lines fall 12, 48, 108, 192 and 300 below the wall, so the gaps are 36, 60, 84 and 108.
        // Index 6 would land on the bottom edge, which is why the loop stops at 5.
        const double y = counterTop + (h - counterTop) * (i * i) / 36.0 * 1.0;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    stroke(cr, darker(wood, 0.2), 2);
    // The seed is a constant and not an argument, so a caller can change the grain's colour
    // through `wood` but not its pattern.
    Scatter grain(7);
    for (int i = 0; i < 90; ++i) {
        const double x = grain.range(0, w), y = grain.range(counterTop + 10, h - 4);
        cairo_move_to(cr, x, y);
        // A stroke starting near the right edge can run up to 70 past it; the surface simply cuts
        // it off.
        cairo_line_to(cr, x + grain.range(20, 70), y);
    }
    stroke(cr, mix(wood, {0.4, 0.25, 0.1, 1}, 0.25), 1.5);
}

// The hills and pickets run down to fenceBottom, where the patio takes over, so the ground has to
// be painted after them.
void yardBackground(cairo_t* cr, double w, double h, const Rgba& sky, const Rgba& ground) {
    const double fenceTop = h * 0.22, fenceBottom = h * 0.5;
    cairo_rectangle(cr, 0, 0, w, fenceBottom);
    linearFill(cr, 0, fenceBottom, sky, lighter(sky, 0.5));
    ellipse(cr, w * 0.88, h * 0.1, 40, 40);  // sun
    set(cr, {1, 0.86, 0.3, 1});
    cairo_fill(cr);
    cloud(cr, w * 0.2, h * 0.09, 34);
    cloud(cr, w * 0.55, h * 0.14, 26);
    // green hills behind the fence
    cairo_move_to(cr, 0, fenceTop + 30);
    cairo_curve_to(cr, w * 0.25, fenceTop - 30, w * 0.5, fenceTop + 40, w * 0.75, fenceTop);
    cairo_curve_to(cr, w * 0.85, fenceTop - 15, w * 0.95, fenceTop + 10, w, fenceTop + 5);
    cairo_line_to(cr, w, fenceBottom);
    cairo_line_to(cr, 0, fenceBottom);
    cairo_close_path(cr);
    set(cr, {0.45, 0.75, 0.4, 1});
    cairo_fill(cr);
    // picket fence
    const Rgba fence = {0.98, 0.93, 0.84, 1};
    // Pickets are 36 wide at a pitch of 48, which leaves 12 wide gaps showing the hills. Starting
    // at -10 lets the first one be cut by the image edge, so the fence appears to continue beyond
    // it.
    for (double x = -10; x < w; x += 48) {
        cairo_move_to(cr, x, fenceBottom);
        cairo_line_to(cr, x, fenceTop + 40);
        cairo_line_to(cr, x + 18, fenceTop + 22);
        cairo_line_to(cr, x + 36, fenceTop + 40);
        cairo_line_to(cr, x + 36, fenceBottom);
        cairo_close_path(cr);
        fillAndOutline(cr, fence, {0.55, 0.45, 0.35, 1}, 2.5);
    }
    // The two rails come after the pickets and therefore cross in front of them.
    for (double y : {fenceTop + 62, fenceBottom - 30}) {
        cairo_rectangle(cr, 0, y, w, 14);
        fillAndOutline(cr, darker(fence, 0.06), {0.55, 0.45, 0.35, 1}, 2.5);
    }
    // patio tiles
    cairo_rectangle(cr, 0, fenceBottom, w, h - fenceBottom);
    linearFill(cr, fenceBottom, h, lighter(ground, 0.1), darker(ground, 0.1));
    for (int row = 0; row < 6; ++row) {
        // Row borders follow squares over 36, so one row's y1 is the next row's y0 and row 5 ends
        // exactly at h. Raising the number of rows means changing the 36 to its square as well.
        const double y0 = fenceBottom + (h - fenceBottom) * (row * row) / 36.0;
        const double y1 = fenceBottom + (h - fenceBottom) * ((row + 1) * (row + 1)) / 36.0;
        cairo_move_to(cr, 0, y1);
        cairo_line_to(cr, w, y1);
        // Tiles get wider with each nearer row, from 90 up to 240, to match the growing row
        // height.
        const double step = 90 + row * 30;
        // Odd rows start half a tile in, so the joints are staggered: row 1 has a step of 120 and
        // begins at x = 60, row 2 begins again at 0.
        for (double x = (row % 2) * step / 2; x < w; x += step) {
            cairo_move_to(cr, x, y0);
            cairo_line_to(cr, x, y1);
        }
    }
    stroke(cr, darker(ground, 0.3), 3);
}

void partyBackground(cairo_t* cr, double w, double h, const Rgba& a, const Rgba& b) {
    cairo_rectangle(cr, 0, 0, w, h);
    set(cr, a);
    cairo_fill(cr);
    // The radius is the full diagonal. The centre lies inside the image, so no corner can be
    // farther away than that and the rays reach past all the edges.
    const double cx = w / 2, cy = h * 0.45, r = std::hypot(w, h);
    // Stepping by 2 draws twelve wedges of 15 degrees with equal gaps between them; the gaps keep
    // the colour `a` painted below.
    for (int i = 0; i < 24; i += 2) {
        cairo_move_to(cr, cx, cy);
        // Starting the arc with a current point at the centre makes cairo add the first straight
        // side of the wedge; closing the path adds the second.
        cairo_arc(cr, cx, cy, r, 2 * kPi * i / 24, 2 * kPi * (i + 1) / 24);
        cairo_close_path(cr);
    }
    set(cr, b);
    cairo_fill(cr);
    // The glow fades to zero alpha at 0.6 h. Cairo extends the last stop outwards by default, so
    // painting the whole surface leaves the rays beyond that radius unchanged.
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, h * 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.9, 0.85);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 0.9, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    // bunting along the top
    const Rgba flags[] = {
        {0.91, 0.27, 0.24, 1}, {1, 0.82, 0.25, 1}, {0.36, 0.72, 0.36, 1}, {0.25, 0.56, 0.88, 1}};
    cairo_move_to(cr, 0, 18);
    cairo_curve_to(cr, w * 0.3, 70, w * 0.7, 70, w, 18);
    stroke(cr, {0.35, 0.25, 0.2, 1}, 3);
    for (int i = 0; i < 20; ++i) {
        // The half step centres each flag in its own twentieth of the width: the first is at 0.025
        // w and the last at 0.975 w.
        const double t = (i + 0.5) / 20, x = w * t;
        const double y = 18 + 52 * 4 * t * (1 - t) * 0.97;
        cairo_move_to(cr, x - 20, y);
        cairo_line_to(cr, x + 20, y);
        cairo_line_to(cr, x, y + 44);
        cairo_close_path(cr);
        fillAndOutline(cr, flags[i % 4], {0.3, 0.2, 0.15, 1}, 2);
    }
    Scatter sparkle(3);
    for (int i = 0; i < 40; ++i) {
        // The declarators are evaluated from left to right, so each star takes x, y and size from
        // the sequence in that order. Another draw in between would shift all the stars after it.
        const double x = sparkle.range(0, w), y = sparkle.range(90, h), s = sparkle.range(6, 14);
        star(cr, x, y, s, s * 0.35, 4);
        set(cr, {1, 1, 1, 0.8});
        cairo_fill(cr);
    }
}

// Picks the scene by `style`; a name other than yard or party ends in the kitchen. The two colour
// arguments change their meaning with the scene: sky and ground, base and rays, or wall and wood,
// each pair with its own defaults.
void drawBackground(DrawContext& c) {
    const std::string style = c.args.text("style", "kitchen");
    if (style == "yard") {
        yardBackground(c.cr, c.w, c.h, c.args.color("color", "#7cc7f2"), c.args.color("color2", "#c9b8a0"));
    } else if (style == "party") {
        partyBackground(c.cr, c.w, c.h, c.args.color("color", "#ffb347"), c.args.color("color2", "#ffd36e"));
    } else {
        kitchenBackground(c.cr, c.w, c.h, c.args.color("color", "#bfe6d8"), c.args.color("color2", "wood"));
    }
}

// The grate: a steel frame with round bars; between the bars it is transparent, so the
// coals drawn underneath glow through.
void drawGrillTop(DrawContext& c) {
    cairo_t* cr = c.cr;
    const Rgba steel = c.args.color("color", "#5d6670");
    const Rgba line = outlineOf(steel);
    // The count divides the inner height below, so it must be at least 1.
    const int bars = std::clamp(c.args.integer("bars", 11), 1, 200);
    const double frame = std::min(c.w, c.h) * 0.045, m = 3;
    // The inner opening, inside the margin and the frame. An image of 400 by 300 has a frame of
    // 13.5, so ix and iy are 16.5 and the opening is 367 by 267. The margin of 3 leaves room for
    // the outer outline.
    const double ix = m + frame, iy = m + frame, iw = c.w - 2 * ix, ih = c.h - 2 * iy;
    for (int i = 0; i < bars; ++i) {
        // Adding a half puts each bar in the middle of its slot: with 11 bars over a height of 220
        // the slots are 20 high and the bars lie at 10, 30, 50 and so on.
        const double y = iy + ih * (i + 0.5) / bars;
        // The bars stick out 2 on both sides so that the frame, drawn later, covers their ends.
        cairo_move_to(cr, ix - 2, y);
        cairo_line_to(cr, ix + iw + 2, y);
    }
    set(cr, line);
    // One path is stroked three times, each time narrower: outline, steel, highlight. With slots
    // of 20 the widths are 11.4, 8.4 and 2.4, which leaves 8.6 open between bars. The first two
    // strokes must preserve the path for the next one.
    cairo_set_line_width(cr, ih / bars * 0.42 + 3);
    cairo_stroke_preserve(cr);
    set(cr, steel);
    cairo_set_line_width(cr, ih / bars * 0.42);
    cairo_stroke_preserve(cr);
    set(cr, lighter(steel, 0.45));
    cairo_set_line_width(cr, ih / bars * 0.12);
    cairo_stroke(cr);
    for (double t : {0.25, 0.5, 0.75}) {  // cross supports
        cairo_rectangle(cr, ix + iw * t - 4, iy, 8, ih);
    }
    fillAndOutline(cr, darker(steel, 0.1), line, 2);
    // Both rectangles run in the same direction, so the default winding rule would fill the
    // opening as well and hide the bars. Even-odd turns the inner one into a hole.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, m, m, c.w - 2 * m, c.h - 2 * m, frame * 1.4);
    roundedRect(cr, ix, iy, iw, ih, frame * 0.6);
    fillShadedOutline(cr, steel, line, 3, 0, c.h);
    // The fill rule belongs to the context and would otherwise stay in force for later fills.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundedRect(cr, ix, iy, iw, ih, frame * 0.6);
    stroke(cr, line, 2.5);
}

// The grill body: red enamel fire box with its dark bed, a raised lid with a thermometer
// behind it and a wooden side shelf. `bed` is the fire box's rectangle (x, y, w, h).
void drawGrillBase(DrawContext& c) {
    cairo_t* cr = c.cr;
    const Rgba body = c.args.color("color", "#d8433a");
    const Rgba line = outlineOf(body);
    auto bed = c.args.numbers("bed");
    // Unless exactly four numbers are given, the fire box takes the left 70% of the width and the
    // lower 63% of the height, which leaves room for the lid above and the shelf at the right.
    if (bed.size() != 4) bed = {0, c.h * 0.37, c.w * 0.7, c.h * 0.63};
    const double bx = bed[0], by = bed[1], bw = bed[2], bh = bed[3];
    // lid, opened upright behind the fire box
    const double lx = bx + bw * 0.06, lw = bw * 0.88, ly = std::max(6.0, by - c.h * 0.34);
    // The lid's sides run 10 below the top of the fire box, which is painted later and hides the
    // joint.
    cairo_move_to(cr, lx, by + 10);
    cairo_line_to(cr, lx, ly + (by - ly) * 0.45);
    cairo_curve_to(cr, lx, ly - 6, lx + lw, ly - 6, lx + lw, ly + (by - ly) * 0.45);
    cairo_line_to(cr, lx + lw, by + 10);
    cairo_close_path(cr);
    fillShadedOutline(cr, darker(body, 0.1), line, 4, ly, by);
    cairo_move_to(cr, lx + lw * 0.08, by - 4);
    cairo_line_to(cr, lx + lw * 0.08, ly + (by - ly) * 0.5);
    cairo_curve_to(cr, lx + lw * 0.1, ly + 18, lx + lw * 0.9, ly + 18, lx + lw * 0.92, ly + (by - ly) * 0.5);
    cairo_line_to(cr, lx + lw * 0.92, by - 4);
    setAlpha(cr, {1, 1, 1, 1}, 0.18);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The dial takes 22% of the lid's height as its radius, at most 34: a lid 170 high would give
    // 37.4 and is capped.
    const double tx = lx + lw / 2, ty = ly + (by - ly) * 0.42, tr = std::min(34.0, (by - ly) * 0.22);
    ellipse(cr, tx, ty, tr, tr);  // thermometer
    fillAndOutline(cr, {0.97, 0.97, 0.95, 1}, line, 4);
    cairo_move_to(cr, tx, ty);
    cairo_line_to(cr, tx + tr * 0.55, ty - tr * 0.5);
    stroke(cr, {0.85, 0.15, 0.1, 1}, 4);
    // side shelf
    if (c.args.flag("shelf", true) && bx + bw + 20 < c.w) {
        // The shelf starts 10 inside the fire box's right edge, so that the box overlaps it and
        // they look attached.
        const double sx = bx + bw - 10, sw = c.w - sx - 6, sy = by + bh * 0.22, sh = bh * 0.42;
        cairo_move_to(cr, sx + sw * 0.3, sy + sh);
        cairo_line_to(cr, sx + 10, sy + sh + bh * 0.25);
        stroke(cr, {0.35, 0.35, 0.38, 1}, 8);
        roundedRect(cr, sx, sy, sw, sh, 12);
        fillShadedOutline(cr, {0.78, 0.54, 0.29, 1}, {0.4, 0.24, 0.1, 1}, 4, sy, sy + sh);
        for (int i = 1; i < 4; ++i) {
            cairo_move_to(cr, sx + 10, sy + sh * i / 4);
            cairo_line_to(cr, sx + sw - 10, sy + sh * i / 4);
        }
        stroke(cr, {0.5, 0.32, 0.15, 1}, 2.5);
    }
    // fire box and its dark bed
    roundedRect(cr, bx + 3, by, bw - 6, bh - 3, 26);
    fillShadedOutline(cr, body, line, 4, by, by + bh);
    // The bed is inset by 3.5% of the shorter side, so the enamel border has the same width all
    // round apart from 3 extra at the bottom.
    const double in = std::min(bw, bh) * 0.035;
    roundedRect(cr, bx + in, by + in, bw - 2 * in, bh - 2 * in - 3, 18);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(bx + bw / 2, by + bh / 2, 10, bx + bw / 2, by + bh / 2, bw * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.3, 0.12, 0.06, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.08, 0.08, 1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern while it is the source, so ours can be
    // released as soon as the fill is done.
    cairo_pattern_destroy(g);
    stroke(cr, line, 3);
    // side handles
    for (int side = 0; side < 2; ++side) {
        const double hx = side == 0 ? bx + 8 : bx + bw - 8;
        roundedRect(cr, hx - 6, by + bh * 0.4, 12, bh * 0.2, 6);
        fillAndOutline(cr, {0.25, 0.25, 0.28, 1}, {0.1, 0.1, 0.1, 1}, 2);
    }
}

// Glowing coal lumps on a transparent ground: the scenes fade them in and out.
void drawCoals(DrawContext& c) {
    cairo_t* cr = c.cr;
    const Rgba hot = c.args.color("color", "ember");
    Scatter s(c.args.integer("seed", 11));
    // never below a few pixels: the lumps are laid out in steps of the size
    const double cell = std::max(8.0, c.args.number("size", 64));
    cairo_pattern_t* glow =
        cairo_pattern_create_radial(c.w / 2, c.h / 2, 0, c.w / 2, c.h / 2, std::max(c.w, c.h) * 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 0, hot.r, hot.g * 0.9, hot.b, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, hot.r, hot.g * 0.5, hot.b, 0.15);
    roundedRect(cr, 4, 4, c.w - 8, c.h - 8, 30);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // The steps are smaller than a lump's usual width, so neighbours overlap and hide most of the
    // ground. At size 64 the pitch is 51.2 by 46.1 and the radius lies between 24.3 and 33.3. A
    // step of zero would never end these loops, hence the minimum on cell.
    for (double y = cell * 0.45; y < c.h - cell * 0.3; y += cell * 0.72) {
        for (double x = cell * 0.5; x < c.w - cell * 0.3; x += cell * 0.8) {
            // Each lump draws from the sequence in a fixed order: offset, radius, an angle and a
            // radius per corner, then heat. Adding or moving a draw changes all the lumps that
            // follow for the same seed.
            const double cx = x + s.range(-8, 8), cy = y + s.range(-6, 6);
            const double r = cell * s.range(0.38, 0.52);
            cairo_new_sub_path(cr);
            const int corners = 7;
            for (int k = 0; k < corners; ++k) {
                // The jitter of at most 0.4 is less than the corner spacing of 2 pi / 7, about
                // 0.9, so the corners stay in order and the outline cannot cross itself.
                const double a = 2 * kPi * k / corners + s.range(0, 0.4);
                const double rr = r * s.range(0.75, 1.05);
                const double px = cx + rr * std::cos(a), py = cy + rr * 0.8 * std::sin(a);
                if (k == 0) {
                    cairo_move_to(cr, px, py);
                } else {
                    cairo_line_to(cr, px, py);
                }
            }
            cairo_close_path(cr);
            cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.1, cy - r * 0.1, 0, cx, cy, r);
            const double heat = s.next();
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 0.3, 1);
            // A larger heat moves the middle stop outwards and so enlarges the yellow core of this
            // lump.
            cairo_pattern_add_color_stop_rgba(g, 0.45 + 0.2 * heat, hot.r, hot.g, hot.b, 1);
            cairo_pattern_add_color_stop_rgba(g, 1, 0.35, 0.1, 0.05, 1);
            cairo_set_source(cr, g);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(g);
            stroke(cr, {0.2, 0.07, 0.04, 1}, 2);
        }
    }
}

// A basting brush held diagonally: bristles at the lower left, handle to the upper right.
void drawBrush(DrawContext& c) {
    cairo_t* cr = c.cr;
    const Rgba bristles = c.args.color("bristles", "butter");
    const Rgba handle = c.args.color("handle", "wood");
    // Without `dip` the tip has the bristles' own colour, so the brush looks undipped.
    const Rgba tipColor = c.args.color("dip", bristles);
    const double x0 = c.w * 0.12, y0 = c.h * 0.94, x1 = c.w * 0.9, y1 = c.h * 0.07;
    const double len = std::hypot(x1 - x0, y1 - y0);
    const double width = std::min(c.w, len) * 0.26;
    // The brush is drawn lying along the x axis and turned into place by this transform, so the
    // shapes below need only lengths and half widths. It has to be undone at the end, since the
    // transform is state of the context.
    cairo_save(cr);
    cairo_translate(cr, x0, y0);
    cairo_rotate(cr, std::atan2(y1 - y0, x1 - x0));
    // (0, 0) is the bristle tip, the handle runs along +x
    const double b = len * 0.32, f = len * 0.12;
    cairo_move_to(cr, 0, -width * 0.55);
    cairo_curve_to(cr, b * 0.3, -width * 0.62, b * 0.8, -width * 0.45, b, -width * 0.4);
    cairo_line_to(cr, b, width * 0.4);
    cairo_curve_to(cr, b * 0.8, width * 0.45, b * 0.3, width * 0.62, 0, width * 0.55);
    cairo_curve_to(cr, -6, width * 0.2, -6, -width * 0.2, 0, -width * 0.55);
    cairo_close_path(cr);
    fillAndOutline(cr, bristles, outlineOf(bristles), 3);
    for (int i = -3; i <= 3; ++i) {  // bristle strands
        cairo_move_to(cr, 2, i * width * 0.14);
        // The strands are spread by 0.14 of the width at the tip and 0.1 at the ferrule, following
        // the narrowing bristles: the outermost goes from 0.42 to 0.3, inside the edges at 0.55
        // and 0.4.
        cairo_line_to(cr, b - 4, i * width * 0.1);
    }
    stroke(cr, darker(bristles, 0.25), 1.5);
    cairo_move_to(cr, 0, -width * 0.55);
    cairo_curve_to(cr, b * 0.2, -width * 0.58, b * 0.3, width * 0.58, 0, width * 0.55);
    // This repeats the end curve of the bristles, so the dipped part matches their outline exactly
    // at the tip. Its inner border reaches about a fifth of the way up the bristles.
    cairo_curve_to(cr, -6, width * 0.2, -6, -width * 0.2, 0, -width * 0.55);
    set(cr, tipColor);
    cairo_fill(cr);
    roundedRect(cr, b - 2, -width * 0.44, f, width * 0.88, 4);  // ferrule
    fillShadedOutline(cr, {0.8, 0.82, 0.86, 1}, {0.3, 0.3, 0.35, 1}, 2.5, -width * 0.44, width * 0.44);
    const double hl = len - b - f + 2;
    // The handle starts 3 inside the ferrule, so no gap opens between the two.
    cairo_move_to(cr, b + f - 3, -width * 0.22);
    cairo_line_to(cr, b + f + hl * 0.8, -width * 0.3);
    // The half circle from -90 to 90 degrees bulges towards +x and rounds off the handle's end; it
    // joins the two long edges at plus and minus 0.3 of the width.
    cairo_arc(cr, b + f + hl * 0.8, 0, width * 0.3, -kPi / 2, kPi / 2);
    cairo_line_to(cr, b + f - 3, width * 0.22);
    cairo_close_path(cr);
    fillAndOutline(cr, handle, outlineOf(handle), 3);
    ellipse(cr, b + f + hl * 0.82, 0, width * 0.09, width * 0.09);
    set(cr, outlineOf(handle));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Control-point height that makes a cubic from `top` to `top` bottom out exactly at `bottom`.
double footControl(double top, double bottom) { return (bottom - 0.25 * top) / 0.75; }

// The back half of a bowl: its rim opening and inside; `rim` is the rim's centre line from
// the top and `ry` its half height. The front half (bowl_front) covers the lower rim.
void drawBowlBack(DrawContext& c) {
    cairo_t* cr = c.cr;
    const Rgba body = c.args.color("color", "#f2f2ee");
    const Rgba inside = c.args.color("inside", darker(body, 0.12));
    const double ry = c.args.number("ry", c.h * 0.22);
    // By default the rim's centre line is placed so that the top of the opening is 4 below the
    // image edge.
    const double rim = c.args.number("rim", ry + 4);
    const double m = 3, rx = c.w / 2 - m;
    const double foot = footControl(rim, c.h - m);
    cairo_move_to(cr, m, rim);
    cairo_curve_to(cr, m + rx * 0.05, foot, c.w - m - rx * 0.05, foot, c.w - m, rim);
    cairo_close_path(cr);
    ellipse(cr, c.w / 2, rim, rx, ry);
    fillShadedOutline(cr, body, outlineOf(body), 3, rim - ry, c.h);
    ellipse(cr, c.w / 2, rim, rx - 8, ry - 6);
    // The inside is darkened to 70% at the far edge and reaches its full colour at the near one,
    // which gives the opening depth.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, rim - ry, 0, rim + ry);
    cairo_pattern_add_color_stop_rgba(g, 0, inside.r * 0.7, inside.g * 0.7, inside.b * 0.7, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, inside.r, inside.g, inside.b, 1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    stroke(cr, outlineOf(body), 2.5);
}

void drawBowlFront(DrawContext& c) {
    cairo_t* cr = c.cr;
    const Rgba body = c.args.color("color", "#f2f2ee");
    const Rgba band = c.args.color("band", "red");
    // The default is a share of this image's own height, as in drawBowlBack but with 0.35 in place
    // of 0.22. For two halves that must line up, pass `ry` values that agree.
    const double ry = c.args.number("ry", c.h * 0.35);
    // The rim's centre line lies at the top margin, so only the lower half of the rim ellipse
    // falls inside this image.
    const double m = 3, rx = c.w / 2 - m, top = m;
    // lower rim arc from left to right, then the wall down to the foot
    auto outlinePath = [&]() {
        cairo_save(cr);
        cairo_translate(cr, c.w / 2, top);
        cairo_scale(cr, rx, ry);
        // Going from pi down to 0 passes pi / 2, which is downwards in cairo's y direction, so
        // this traces the lower half from left to right. The plain arc call would take the upper
        // half.
        cairo_arc_negative(cr, 0, 0, 1, kPi, 0);
        // Path points keep their transformed positions, so the scale can be dropped at once. Left
        // in place, it would distort the curve below and the pen.
        cairo_restore(cr);
        const double foot = footControl(top, c.h - m);
        cairo_curve_to(cr, c.w - m - rx * 0.05, foot, m + rx * 0.05, foot, m, top);
        cairo_close_path(cr);
    };
    outlinePath();
    fillShadedOutline(cr, body, outlineOf(body), 3, top, c.h);
    // a coloured band and a shine give the bowl its cartoon look; both stay on the wall
    cairo_save(cr);
    outlinePath();
    cairo_clip(cr);
    cairo_save(cr);
    // The band repeats the rim arc a quarter of the way down, so it runs parallel to the rim.
    cairo_translate(cr, c.w / 2, top + (c.h - top) * 0.25);
    cairo_scale(cr, rx, ry);
    cairo_arc_negative(cr, 0, 0, 1, kPi, 0);
    cairo_restore(cr);
    // The band takes 30% of the wall below the rim, with a minimum of 4. For h = 200 and ry = 70
    // that is 38.1.
    stroke(cr, band, std::max(4.0, (c.h - top - ry) * 0.3));
    cairo_move_to(cr, c.w * 0.16, top + ry * 0.9);
    cairo_curve_to(cr, c.w * 0.2, c.h * 0.7, c.w * 0.28, c.h * 0.8, c.w * 0.34, c.h * 0.85);
    stroke(cr, {1, 1, 1, 0.55}, 5);
    // This removes the clip, which could otherwise only be narrowed further; the last outline
    // would lose its outer half.
    cairo_restore(cr);
    // The band and the shine have painted over the inner half of the first outline, so it is drawn
    // again on top.
    outlinePath();
    stroke(cr, outlineOf(body), 3);
}

// A round plate seen from above at a slant.
void drawPlate(DrawContext& c) {
    cairo_t* cr = c.cr;
    const Rgba plate = c.args.color("color", "white");
    const Rgba rimc = c.args.color("rim", "#7fb8e6");
    const double m = 4;
    // The shadow is the plate's own ellipse moved down by 4. The extra 2 taken off the vertical
    // radius keeps its bottom at h - 2, inside the image.
    ellipse(cr, c.w / 2, c.h / 2 + 4, c.w / 2 - m, c.h / 2 - m - 2);
    set(cr, {0, 0, 0, 0.18});
    cairo_fill(cr);
    ellipse(cr, c.w / 2, c.h / 2, c.w / 2 - m, c.h / 2 - m - 2);
    fillAndOutline(cr, plate, {0.45, 0.5, 0.55, 1}, 3);
    ellipse(cr, c.w / 2, c.h / 2, c.w / 2 - m - c.w * 0.05, c.h / 2 - m - 2 - c.h * 0.05);
    stroke(cr, rimc, std::max(3.0, c.h * 0.03));
    // The well sits slightly below the centre and its gradient runs from grey at the top to white,
    // so it looks sunken.
    ellipse(cr, c.w / 2, c.h / 2 + c.h * 0.02, c.w * 0.33, c.h * 0.3);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, c.h * 0.2, 0, c.h * 0.8);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.88, 0.9, 0.92, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A cooktop with one burner, blue flames and knobs on its front.
void drawStove(DrawContext& c) {
    cairo_t* cr = c.cr;
    const Rgba steel = c.args.color("color", "#c9ced4");
    const double top = c.h * 0.08, front = c.h * 0.68;
    // The top surface is narrower at the back than at the front, which makes it recede from the
    // viewer.
    cairo_move_to(cr, c.w * 0.08, top);
    cairo_line_to(cr, c.w * 0.92, top);
    cairo_line_to(cr, c.w - 3, front);
    cairo_line_to(cr, 3, front);
    cairo_close_path(cr);
    fillShadedOutline(cr, {0.2, 0.2, 0.23, 1}, {0.08, 0.08, 0.1, 1}, 4, top, front);
    roundedRect(cr, 3, front, c.w - 6, c.h - front - 3, 10);
    fillShadedOutline(cr, steel, outlineOf(steel), 4, front, c.h);
    const double bx = c.w / 2, by = (top + front) / 2 + 4;
    for (double r : {c.w * 0.3, c.w * 0.22}) {
        // Rings are flattened to 0.32 of their width to lie on the slanted surface; the flames
        // below stand on an ellipse of nearly the same proportion, 0.055 to 0.17, within the inner
        // ring.
        ellipse(cr, bx, by, r, r * 0.32);
        stroke(cr, {0.45, 0.45, 0.5, 1}, 5);
    }
    for (int i = 0; i < 14; ++i) {  // flames round the burner
        const double a = 2 * kPi * i / 14;
        const double fx = bx + c.w * 0.17 * std::cos(a), fy = by + c.w * 0.055 * std::sin(a);
        // The flames have a fixed size of 12 by 22 and do not grow with the image. All of them
        // share one path, so their translucent blue does not add up where they touch.
        cairo_move_to(cr, fx - 6, fy);
        cairo_curve_to(cr, fx - 6, fy - 10, fx, fy - 16, fx, fy - 22);
        cairo_curve_to(cr, fx, fy - 16, fx + 6, fy - 10, fx + 6, fy);
        cairo_close_path(cr);
    }
    set(cr, {0.35, 0.65, 1, 0.9});
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        const double kx = c.w * (0.2 + 0.2 * i), ky = (front + c.h) / 2;
        ellipse(cr, kx, ky, c.h * 0.1, c.h * 0.1);
        fillAndOutline(cr, {0.25, 0.25, 0.28, 1}, {0.08, 0.08, 0.1, 1}, 2.5);
        cairo_move_to(cr, kx, ky - c.h * 0.08);
        cairo_line_to(cr, kx, ky - c.h * 0.02);
        stroke(cr, {1, 1, 1, 1}, 3);
    }
}

// One frame of a pouring stream: a wavy band from the top with drops at its foot. The
// wave moves with the frame number, so the sheet animates.
void drawPour(DrawContext& c) {
    cairo_t* cr = c.cr;
    const Rgba col = c.args.color("color", "sauce");
    const std::string style = c.args.text("style", "stream");
    // The phase makes one full turn over the frames, so the step from the last frame back to the
    // first is as large as the others and the loop closes. The minimum of 1 prevents a division by
    // zero.
    const double phase = 2 * kPi * c.frame / std::max(1, c.frames);
    if (style == "grains") {
        // The sequence restarts from the same seed for each frame, so a grain keeps its column and
        // starting height and only the frame's shift moves it.
        Scatter s(5);
        for (int i = 0; i < 60; ++i) {
            const double x = c.w / 2 + s.range(-0.32, 0.32) * c.w * (0.4 + s.next() * 0.6);
            // A grain leaving the bottom comes back in at the top. With h = 100 and four frames,
            // one that starts at 40 is at 115 in frame 3 and wraps to 15.
            const double y = std::fmod(s.range(0, c.h) + c.frame * c.h / std::max(1, c.frames), c.h);
            ellipse(cr, x, y, 3, 3);
        }
        fillAndOutline(cr, col, outlineOf(col), 1);
        return;
    }
    const double width = c.w * c.args.number("thickness", 0.34);
    const int steps = 24;
    // The sway is multiplied by t, so the stream stays fixed at w / 2 at the top, whatever the
    // phase, and swings by up to 7% of the width at its foot.
    auto centre = [&](double t) { return c.w / 2 + std::sin(t * 5 + phase) * c.w * 0.07 * t; };
    cairo_move_to(cr, centre(0) - width / 2, 0);
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        // The left edge goes down here and the right edge comes back up in the next loop, forming
        // one closed outline. The band narrows to 65% at the foot: 34 at the top becomes 22.1.
        cairo_line_to(cr, centre(t) - width / 2 * (1 - 0.35 * t), t * c.h * 0.86);
    }
    for (int i = steps; i >= 0; --i) {
        const double t = static_cast<double>(i) / steps;
        cairo_line_to(cr, centre(t) + width / 2 * (1 - 0.35 * t), t * c.h * 0.86);
    }
    cairo_close_path(cr);
    fillAndOutline(cr, col, outlineOf(col), 2);
    cairo_move_to(cr, centre(0) - width * 0.15, 4);
    // The shine uses the same centre line, so it sways with the stream, but it ends halfway down.
    for (int i = 1; i <= steps / 2; ++i) {
        const double t = static_cast<double>(i) / steps;
        cairo_line_to(cr, centre(t) - width * 0.15, t * c.h * 0.86);
    }
    stroke(cr, {1, 1, 1, 0.45}, std::max(2.0, width * 0.15));
    for (int k = 0; k < 3; ++k) {  // splash drops at the foot
        // An offset of 2.1 is about a third of a turn, so the drops are evenly spread. They follow
        // the phase and therefore loop with the stream.
        const double a = phase + k * 2.1;
        const double dx = c.w / 2 + std::cos(a) * c.w * 0.3,
                     dy = c.h * 0.92 - std::fabs(std::sin(a)) * c.h * 0.05;
        ellipse(cr, dx, dy, width * 0.22, width * 0.22);
        fillAndOutline(cr, col, outlineOf(col), 1.5);
    }
}

// Where an item stands before it is picked up: a soft grey footprint with a dashed rim.
void drawShadow(DrawContext& c) {
    cairo_t* cr = c.cr;
    const Rgba col = c.args.color("color", "#00000038");
    const std::string form = c.args.text("form", "ellipse");
    const double m = 3;
    auto path = [&]() {
        // A form other than rect gives the ellipse.
        if (form == "rect") {
            roundedRect(cr, m, m, c.w - 2 * m, c.h - 2 * m, std::min(c.w, c.h) * 0.15);
        } else {
            ellipse(cr, c.w / 2, c.h / 2, c.w / 2 - m, c.h / 2 - m);
        }
    };
    path();
    set(cr, col);
    cairo_fill(cr);
    if (c.args.flag("dashed", true)) {
        path();
        const double dash[] = {8, 6};
        cairo_set_dash(cr, dash, 2, 0);
        set(cr, {1, 1, 1, 0.7});
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // The dash pattern stays in the context until it is changed, so it is switched off for
        // whatever is stroked next.
        cairo_set_dash(cr, nullptr, 0, 0);
    }
}

// A squeeze bottle: body, neck, nozzle cap and a label band with a word.
void drawBottle(DrawContext& c) {
    cairo_t* cr = c.cr;
    const Rgba body = c.args.color("color", "sauce");
    const Rgba cap = c.args.color("cap", "white");
    // The parts are painted from the nozzle downwards and overlap: the collar starts at 0.15 h
    // over the nozzle's foot at 0.16 h, and the body starts at 0.3 h over the collar's foot at
    // 0.33 h.
    const double bw = c.w * 0.9, bx = (c.w - bw) / 2, top = c.h * 0.3;
    cairo_move_to(cr, c.w * 0.44, 3);
    cairo_line_to(cr, c.w * 0.56, 3);
    cairo_line_to(cr, c.w * 0.62, c.h * 0.16);
    cairo_line_to(cr, c.w * 0.38, c.h * 0.16);
    cairo_close_path(cr);
    fillAndOutline(cr, cap, outlineOf(cap), 2.5);
    roundedRect(cr, c.w * 0.3, c.h * 0.15, c.w * 0.4, c.h * 0.18, 6);
    fillAndOutline(cr, cap, outlineOf(cap), 2.5);
    roundedRect(cr, bx, top, bw, c.h - top - 3, std::min(bw, c.h) * 0.25);
    fillShadedOutline(cr, body, outlineOf(body), 3, top, c.h);
    roundedRect(cr, bx + 4, top + (c.h - top) * 0.3, bw - 8, (c.h - top) * 0.36, 6);
    fillAndOutline(cr, c.args.color("band", "cream"), outlineOf(body), 2);
    // The band covers 30% to 66% of the body's height, so 48% is its middle. Moving or resizing
    // the band means moving this too.
    text(cr, c.args.text("label"), c.w / 2, top + (c.h - top) * 0.48, (c.h - top) * 0.2, bw * 0.8,
         c.args.color("ink", outlineOf(body)), {1, 1, 1, 1}, 0);
    cairo_move_to(cr, bx + bw * 0.18, top + 12);
    cairo_line_to(cr, bx + bw * 0.18, top + (c.h - top) * 0.25);
    stroke(cr, {1, 1, 1, 0.5}, std::max(3.0, bw * 0.08));
}

// A salt or pepper shaker: glass body showing its grains, a steel top with holes.
void drawShaker(DrawContext& c) {
    cairo_t* cr = c.cr;
    const Rgba grains = c.args.color("color", "white");
    const double top = c.h * 0.28;
    cairo_move_to(cr, c.w * 0.2, top);
    cairo_curve_to(cr, c.w * 0.22, c.h * 0.08, c.w * 0.78, c.h * 0.08, c.w * 0.8, top);
    cairo_close_path(cr);
    fillShadedOutline(cr, {0.8, 0.82, 0.86, 1}, {0.3, 0.3, 0.35, 1}, 2.5, c.h * 0.08, top);
    for (int i = -1; i <= 1; ++i) {
        ellipse(cr, c.w * (0.5 + 0.12 * i), c.h * 0.18, c.w * 0.025, c.w * 0.025);
    }
    set(cr, {0.2, 0.2, 0.22, 1});
    cairo_fill(cr);
    roundedRect(cr, c.w * 0.12, top, c.w * 0.76, c.h - top - 3, c.w * 0.18);
    set(cr, {0.85, 0.93, 0.98, 0.85});
    cairo_fill_preserve(cr);
    stroke(cr, {0.35, 0.45, 0.55, 1}, 2.5);
    // The grains fill the lower half and are inset from the glass, so a border of it remains
    // visible around them.
    roundedRect(cr, c.w * 0.18, c.h * 0.5, c.w * 0.64, c.h * 0.46 - 6, c.w * 0.14);
    set(cr, grains);
    cairo_fill(cr);
    // A weighted brightness, with green counting most, decides the label's colour. White grains
    // give 1.0 and get the dark outline colour; a grey of 0.2 gives 0.2 and gets white.
    const bool darkGrains = grains.r * 0.3 + grains.g * 0.59 + grains.b * 0.11 < 0.5;
    text(cr, c.args.text("label"), c.w / 2, c.h * 0.7, c.h * 0.22, c.w * 0.5,
         darkGrains ? Rgba{1, 1, 1, 1} : outlineOf(grains), {1, 1, 1, 1}, 0);
}

// A frying pan seen from above, its handle to one side.
void drawPan(DrawContext& c) {
    cairo_t* cr = c.cr;
    const Rgba metal = c.args.color("color", "charcoal");
    const bool left = c.args.text("handle", "left") == "left";
    // The pan is limited to 72% of the width, so at least 28% remains for the handle. An image of
    // 200 by 120 gives d = 120 and r = 57.
    const double d = std::min(c.h, c.w * 0.72), r = d / 2 - 3;
    // The pan is pushed against the side opposite the handle. For the size above, a left handle
    // puts the centre at x = 140. A `handle` value other than left is treated as right.
    const double cx = left ? c.w - d / 2 : d / 2, cy = c.h / 2;
    // The handle ends a tenth of the radius inside the pan, which is drawn afterwards and covers
    // that end.
    const double hx0 = left ? 3 : c.w - 3, hx1 = left ? cx - r * 0.9 : cx + r * 0.9;
    cairo_move_to(cr, hx0, cy);
    cairo_line_to(cr, hx1, cy);
    // The same line is stroked twice: first wide and dark, then narrower in the grip colour, so a
    // dark border remains. For d = 120 the widths are 15.6 and 10.8, leaving 2.4 on each side.
    stroke(cr, {0.1, 0.08, 0.07, 1}, std::max(4.0, d * 0.13));
    cairo_move_to(cr, hx0, cy);
    cairo_line_to(cr, hx1, cy);
    stroke(cr, c.args.color("grip", "#8b5a2b"), std::max(2.0, d * 0.09));
    ellipse(cr, cx, cy, r, r * c.args.number("tilt", 1));
    fillAndOutline(cr, metal, {0.08, 0.08, 0.1, 1}, 3);
    // The inner disc uses the same tilt as the outer one, so the wall narrows in proportion when
    // the pan is flattened.
    ellipse(cr, cx, cy, r * 0.84, r * 0.84 * c.args.number("tilt", 1));
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.45, 0.45, 0.5, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.15, 0.15, 0.17, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace

// Enters each kind under its name with its parameters and draw function. The draw functions look
// up arguments by these same strings, so a parameter renamed or added here must change there too.
// An entry already stored under one of these keys is replaced.
void addKitchenKinds(std::map<std::string, Kind>& out) {
    out["background"] = {
        "background",
        {{"style", P::Text, {"kitchen", "yard", "party"}}, {"color", P::Color}, {"color2", P::Color}},
        drawBackground};
    out["grill_top"] = {"grill_top", {{"color", P::Color}, {"bars", P::Int}}, drawGrillTop};
    out["grill_base"] = {
        "grill_base", {{"color", P::Color}, {"bed", P::Numbers}, {"shelf", P::Bool}}, drawGrillBase};
    out["coals"] = {"coals", {{"color", P::Color}, {"seed", P::Int}, {"size", P::Number}}, drawCoals};
    out["brush"] = {"brush", {{"bristles", P::Color}, {"handle", P::Color}, {"dip", P::Color}}, drawBrush};
    out["bowl_back"] = {"bowl_back",
                        {{"color", P::Color}, {"inside", P::Color}, {"rim", P::Number}, {"ry", P::Number}},
                        drawBowlBack};
    // There is no `rim` here, unlike for bowl_back, because the front half fixes its rim at the
    // top margin.
    out["bowl_front"] = {
        "bowl_front", {{"color", P::Color}, {"band", P::Color}, {"ry", P::Number}}, drawBowlFront};
    out["plate"] = {"plate", {{"color", P::Color}, {"rim", P::Color}}, drawPlate};
    out["stove"] = {"stove", {{"color", P::Color}}, drawStove};
    out["pour"] = {"pour",
                   {{"color", P::Color}, {"style", P::Text, {"stream", "grains"}}, {"thickness", P::Number}},
                   drawPour};
    out["shadow"] = {"shadow",
                     {{"color", P::Color}, {"form", P::Text, {"ellipse", "rect"}}, {"dashed", P::Bool}},
                     drawShadow};
    out["bottle"] = {
        "bottle",
        {{"color", P::Color}, {"cap", P::Color}, {"band", P::Color}, {"ink", P::Color}, {"label", P::Text}},
        drawBottle};
    out["shaker"] = {"shaker", {{"color", P::Color}, {"label", P::Text}}, drawShaker};
    out["pan"] = {"pan",
                  {{"color", P::Color},
                   {"grip", P::Color},
                   {"handle", P::Text, {"left", "right"}},
                   {"tilt", P::Number}},
                  drawPan};
}

}  // namespace images
