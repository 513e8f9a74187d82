// Plain shapes, text, panels, bars, light rays, confetti and the check mark.
#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "Paint.h"

namespace images {

using namespace paint;
using P = ParamType;

namespace {

// The curves start at the bottom tip, swing up one side to the dip at 28% of the height and come
// back down the other. The control points lie outside the box (-0.1w and 1.1w), but the curve
// itself reaches only about 0.12w and 0.88w, which leaves room for an outline without the margin
// the other forms use.
void heart(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w / 2, h * 0.95);
    cairo_curve_to(cr, -w * 0.1, h * 0.5, w * 0.1, -h * 0.05, w / 2, h * 0.28);
    cairo_curve_to(cr, w * 0.9, -h * 0.05, w * 1.1, h * 0.5, w / 2, h * 0.95);
    cairo_close_path(cr);
}

// Builds one path for the chosen form, then paints it in a single step at the end, so a new form
// needs only a branch that leaves its path on the context. A form that matches no branch is drawn
// as an ellipse filling the box.
void drawShape(DrawContext& c) {
    const std::string form = c.args.text("form", "ellipse");
    const Rgba fill = c.args.color("color", "orange");
    const Rgba line = c.args.color("outline", outlineOf(fill));
    const double lw = c.args.number("width", std::max(2.0, std::min(c.w, c.h) * 0.05));
    // A stroke is centred on its path, so half its width falls outside. The inset keeps that half
    // in the image with half a pixel to spare: at 100x100 the default width is 5, m is 3, and the
    // stroke's outer edge lies 0.5 from the border.
    const double m = lw / 2 + 0.5;
    cairo_t* cr = c.cr;
    if (form == "rect") {
        cairo_rectangle(cr, m, m, c.w - 2 * m, c.h - 2 * m);
    } else if (form == "roundrect") {
        roundedRect(cr, m, m, c.w - 2 * m, c.h - 2 * m, c.args.number("radius", std::min(c.w, c.h) * 0.2));
    } else if (form == "capsule") {
        capsule(cr, m, m, c.w - 2 * m, c.h - 2 * m);
    } else if (form == "star") {
        star(cr, c.w / 2, c.h / 2 + c.h * 0.04, std::min(c.w, c.h) / 2 - m, std::min(c.w, c.h) * 0.22, 5);
    } else if (form == "heart") {
        heart(cr, c.w, c.h);
    } else if (form == "triangle") {
        cairo_move_to(cr, c.w / 2, m);
        cairo_line_to(cr, c.w - m, c.h - m);
        cairo_line_to(cr, m, c.h - m);
        cairo_close_path(cr);
    } else if (form == "circle") {
        const double r = std::min(c.w, c.h) / 2 - m;
        ellipse(cr, c.w / 2, c.h / 2, r, r);
    } else {
        ellipse(cr, c.w / 2, c.h / 2, c.w / 2 - m, c.h / 2 - m);
    }
    // Turning the outline off passes a width of 0, but the path was already inset by m, so the
    // shape keeps the same size with or without its outline.
    if (c.args.flag("shade", true)) {
        fillShadedOutline(cr, fill, line, c.args.flag("outlined", true) ? lw : 0, 0, c.h);
    } else {
        fillAndOutline(cr, fill, line, c.args.flag("outlined", true) ? lw : 0);
    }
}

void drawFill(DrawContext& c) {
    const Rgba a = c.args.color("color", "cream");
    // Falls back to the first colour, so both gradient stops are equal and the fill is flat unless
    // color2 is given.
    const Rgba b = c.args.color("color2", a);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, c.h);
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, b.a);
    roundedRect(c.cr, 0, 0, c.w, c.h, c.args.number("radius", 0));
    cairo_set_source(c.cr, g);
    cairo_fill(c.cr);
    // Cairo patterns are reference counted. The context took its own reference in
    // cairo_set_source, so this gives up just the one held here.
    cairo_pattern_destroy(g);
}

void drawText(DrawContext& c) {
    // The outline width follows the size unless it is set: a 100 high image gets size 60 and
    // outline 5.4, and an explicit size of 40 gets 3.6.
    const double size = c.args.number("size", c.h * 0.6);
    const Rgba fill = c.args.color("color", "white");
    const Rgba line = c.args.color("outline", "dark");
    text(c.cr, c.args.text("label"), c.w / 2, c.h / 2, size, c.w * 0.94, fill, line,
         c.args.number("outline_width", size * 0.09));
}

// A rounded board with a thick border, an optional ribbon with a title and a body text.
void drawPanel(DrawContext& c) {
    // Paints from back to front: shadow, border board, face, dots, ribbon, label. Each layer
    // covers part of the one before, so the order matters.
    cairo_t* cr = c.cr;
    const Rgba fill = c.args.color("color", "cream");
    const Rgba border = c.args.color("border", "wood");
    const double bw = c.args.number("border_width", std::min(c.w, c.h) * 0.05);
    const double r = c.args.number("radius", std::min(c.w, c.h) * 0.12);
    const bool ribbon = c.args.has("title");
    // With a title the board starts lower so that the ribbon can straddle its top edge. At 300
    // high the board begins at 29 while the ribbon runs from 2 to 53.
    const double top = ribbon ? c.h * 0.09 : 0;
    // drop shadow
    roundedRect(cr, bw * 0.6, top + bw * 0.9, c.w - bw * 1.2, c.h - top - bw * 0.9, r);
    set(cr, {0, 0, 0, 0.25});
    cairo_fill(cr);
    // The board ends 0.6 border widths above the image's bottom, where the shadow ends, so a strip
    // of shadow shows below it. At 400x300 the border width is 15, and the bottom edges are 300
    // for the shadow, 291 for the board and 279 for the face.
    roundedRect(cr, 2, top + 2, c.w - 4, c.h - top - bw * 0.6 - 2, r);
    fillShadedOutline(cr, border, outlineOf(border), 3, top, c.h);
    roundedRect(cr, bw, top + bw, c.w - 2 * bw, c.h - top - 2 * bw - bw * 0.4, r * 0.7);
    fillAndOutline(cr, fill, darker(border, 0.2), 2.5);
    // gentle dots so the board does not look flat
    set(cr, mix(fill, border, 0.12));
    // Rows are 34 apart, so y / 34 grows by one each time and its parity shifts every other row by
    // half a step. Starting at y = 30 gives rows 0, 1, 2 with offsets 0, 17, 0.
    for (double y = top + bw * 2; y < c.h - bw * 2; y += 34) {
        for (double x = bw * 2 + (static_cast<int>(y / 34) % 2) * 17; x < c.w - bw * 2; x += 34) {
            cairo_arc(cr, x, y, 2.2, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
    // The tails are painted first because their inner ends run 0.3 rh under the band, which then
    // hides them. For a 400x300 panel rh is 51 and the band starts at x = 76, so the left tail
    // spans 50.5 to 91.3.
    if (ribbon) {
        const Rgba rc = c.args.color("ribbon", "red");
        const double rw = c.w * 0.62, rh = c.h * 0.17, rx = (c.w - rw) / 2;
        for (int side = 0; side < 2; ++side) {  // ribbon tails
            const double x0 = side == 0 ? rx - rh * 0.5 : rx + rw + rh * 0.5;
            const double x1 = side == 0 ? rx + rh * 0.3 : rx + rw - rh * 0.3;
            cairo_move_to(cr, x0, rh * 0.35);
            cairo_line_to(cr, x1, rh * 0.35);
            cairo_line_to(cr, x1, rh * 1.25);
            cairo_line_to(cr, x0, rh * 1.25);
            // Cuts the swallowtail notch: the point moves inwards from the outer end, at the
            // middle of the tail's height (0.8 lies halfway between 0.35 and 1.25).
            cairo_line_to(cr, x0 + (side == 0 ? rh * 0.3 : -rh * 0.3), rh * 0.8);
            cairo_close_path(cr);
            fillAndOutline(cr, darker(rc, 0.25), outlineOf(rc), 3);
        }
        roundedRect(cr, rx, 2, rw, rh, rh * 0.25);
        fillShadedOutline(cr, rc, outlineOf(rc), 3, 2, rh);
        text(cr, c.args.text("title"), c.w / 2, rh / 2 + 2, rh * 0.55, rw * 0.9, {1, 1, 1, 1}, outlineOf(rc),
             3);
    }
    if (c.args.has("label")) {
        const double size = c.args.number("label_size", c.h * 0.11);
        // label_y is a fraction of the whole image height, not pixels. The default sits lower when
        // a ribbon takes up the top.
        const double ly = c.args.number("label_y", ribbon ? 0.36 : 0.3) * c.h;
        text(cr, c.args.text("label"), c.w / 2, ly, size, c.w * 0.8, c.args.color("label_color", "dark"),
             {1, 1, 1, 1}, 0);
    }
}

// A filler bar: a band of wooden planks with a striped awning edge.
void drawBar(DrawContext& c) {
    cairo_t* cr = c.cr;
    const Rgba wood = c.args.color("color", "wood");
    const Rgba stripe = c.args.color("color2", "red");
    cairo_rectangle(cr, 0, 0, c.w, c.h);
    fillShaded(cr, wood, 0, c.h);
    // Starts the plank lines from an empty path, so the bar's own rectangle cannot be stroked
    // along with them.
    cairo_new_path(cr);
    // planks about 32 high whatever the bar's height
    const int rows = std::max(1, static_cast<int>(std::lround(c.h / 32)));
    // Divides the exact height, so the planks fill the bar without a remainder: 100 high gives 3
    // rows of 33.3. Bars under 16 high would round to 0 rows, which the lower bound of 1 prevents.
    const double plank = c.h / rows;
    for (int i = 1; i < rows; ++i) {
        cairo_move_to(cr, 0, plank * i);
        cairo_line_to(cr, c.w, plank * i);
    }
    set(cr, darker(wood, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int row = 0; row < rows; ++row) {  // plank seams, staggered
        // Seams are 180 apart and odd rows shift by half of that: 40, 220, 400 against 130, 310.
        // The 2 pixel gaps keep them off the lines between planks.
        for (double x = (row % 2) * 90 + 40; x < c.w; x += 180) {
            cairo_move_to(cr, x, plank * row + 2);
            cairo_line_to(cr, x, plank * (row + 1) - 2);
        }
    }
    set(cr, darker(wood, 0.3));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int row = 0; row < rows; ++row) {  // nail heads
        // x is 12 past a seam and x - 24 is 12 before it, so each seam gets a nail on both sides.
        // These numbers must move together with the 40 in the seam loop.
        for (double x = (row % 2) * 90 + 52; x < c.w; x += 180) {
            // Without a new sub-path cairo_arc joins the previous point to the arc by a line, and
            // the shared fill below would then cover areas between the nails.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, plank * row + plank / 2, 2.5, 0, 2 * kPi);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x - 24, plank * row + plank / 2, 2.5, 0, 2 * kPi);
        }
    }
    set(cr, darker(wood, 0.45));
    cairo_fill(cr);
    const int stripes = std::clamp(c.args.integer("stripes", 24), 0, 400);
    const double sw = c.w / stripes;
    // Steps by two, so every other stripe is painted and the wood shows between: 24 stripes on a
    // 480 wide bar give 12 red ones, each 20 wide. A count of 0 paints none.
    for (int i = 0; i < stripes; i += 2) {
        const double band = std::min(16.0, c.h * 0.12);
        cairo_rectangle(cr, i * sw, 0, sw, band);
        cairo_rectangle(cr, i * sw, c.h - band, sw, band);
    }
    set(cr, stripe);
    cairo_fill(cr);
}

// Light rays turning around the centre, fading towards the edge.
void drawRays(DrawContext& c) {
    cairo_t* cr = c.cr;
    const Rgba col = c.args.color("color", "#fff3a0");
    const int count = std::clamp(c.args.integer("count", 16), 0, 360);
    const double r = std::min(c.w, c.h) / 2;
    cairo_pattern_t* g = cairo_pattern_create_radial(c.w / 2, c.h / 2, r * 0.05, c.w / 2, c.h / 2, r);
    cairo_pattern_add_color_stop_rgba(g, 0, col.r, col.g, col.b, col.a * 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.6, col.r, col.g, col.b, col.a * 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
    for (int i = 0; i < count; ++i) {
        // Each ray takes half of its share of the circle, leaving an equal gap: 16 rays are 11.25
        // degrees wide and start every 22.5 degrees. With a count of 0 the loop does not run, so
        // nothing is divided by it and just the glow remains.
        const double a0 = 2 * kPi * i / count, a1 = a0 + kPi / count;
        cairo_move_to(cr, c.w / 2, c.h / 2);
        cairo_arc(cr, c.w / 2, c.h / 2, r, a0, a1);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_pattern_t* glow = cairo_pattern_create_radial(c.w / 2, c.h / 2, 0, c.w / 2, c.h / 2, r * 0.5);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.9, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 0.9, 0);
    cairo_set_source(cr, glow);
    // Paints the whole surface, but a radial gradient keeps its last stop beyond its outer circle,
    // and that stop has alpha 0, so nothing changes outside half the ray radius. The glow keeps
    // its pale tint whatever colour the rays have.
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
}

void drawConfetti(DrawContext& c) {
    cairo_t* cr = c.cr;
    const std::string form = c.args.text("form", "rect");
    const Rgba col = c.args.color("color", "red");
    const Rgba line = darker(col, 0.35);
    const double m = 2;
    if (form == "circle") {
        ellipse(cr, c.w / 2, c.h / 2, c.w / 2 - m, c.h / 2 - m);
    } else if (form == "star") {
        star(cr, c.w / 2, c.h / 2 + 1, std::min(c.w, c.h) / 2 - m, std::min(c.w, c.h) * 0.22, 5);
    } else if (form == "triangle") {
        cairo_move_to(cr, c.w / 2, m);
        cairo_line_to(cr, c.w - m, c.h - m);
        cairo_line_to(cr, m, c.h - m);
        cairo_close_path(cr);
    } else if (form == "streamer") {
        cairo_move_to(cr, c.w * 0.3, m);
        for (int i = 0; i <= 4; ++i) {
            // Five points at quarter steps of the height alternate between 30% and 70% of the
            // width, which makes the zigzag.
            const double y = m + (c.h - 2 * m) * i / 4.0;
            cairo_line_to(cr, (i % 2 ? c.w * 0.7 : c.w * 0.3), y);
        }
        cairo_set_line_width(cr, std::max(3.0, c.w * 0.28));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        set(cr, col);
        cairo_stroke(cr);
        // The streamer is an open line that has already been stroked, so it skips the fill,
        // outline and glint shared by the closed forms.
        return;
    } else {
        roundedRect(cr, m, m, c.w - 2 * m, c.h - 2 * m, 2);
    }
    fillAndOutline(cr, col, line, 1.5);
    cairo_move_to(cr, c.w * 0.3, c.h * 0.3);  // a glint
    cairo_line_to(cr, c.w * 0.45, c.h * 0.25);
    set(cr, {1, 1, 1, 0.6});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// A big green tick in a white disc.
void drawCheck(DrawContext& c) {
    cairo_t* cr = c.cr;
    const Rgba col = c.args.color("color", "green");
    const double s = std::min(c.w, c.h), cx = c.w / 2, cy = c.h / 2;
    if (c.args.flag("disc", true)) {
        // Radius plus half the outline is 0.46 + 0.025 = 0.485 of the smaller side, so the disc
        // stays inside the image.
        ellipse(cr, cx, cy, s * 0.46, s * 0.46);
        fillAndOutline(cr, {1, 1, 1, 1}, outlineOf(col), s * 0.05);
    }
    cairo_move_to(cr, cx - s * 0.24, cy + s * 0.0);
    cairo_line_to(cr, cx - s * 0.06, cy + s * 0.19);
    cairo_line_to(cr, cx + s * 0.27, cy - s * 0.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set(cr, outlineOf(col));
    cairo_set_line_width(cr, s * 0.19);
    // Keeps the path so the same tick can be stroked again, thinner, on top. The difference in
    // widths leaves a dark rim of 0.035 s per side, 3.5 pixels at s = 100.
    cairo_stroke_preserve(cr);
    set(cr, col);
    cairo_set_line_width(cr, s * 0.12);
    cairo_stroke(cr);
}

}  // namespace

// Ties each kind's name to its parameters and its draw function. The names and types here must
// agree with what the draw function reads, while the default values live in the draw functions. An
// entry already in the map under the same name is replaced.
void addBasicKinds(std::map<std::string, Kind>& out) {
    out["shape"] = {"shape",
                    {{"form",
                      P::Text,
                      {"ellipse", "circle", "rect", "roundrect", "capsule", "star", "heart", "triangle"}},
                     {"color", P::Color},
                     {"outline", P::Color},
                     {"width", P::Number},
                     {"radius", P::Number},
                     {"shade", P::Bool},
                     {"outlined", P::Bool}},
                    drawShape};
    out["fill"] = {"fill", {{"color", P::Color}, {"color2", P::Color}, {"radius", P::Number}}, drawFill};
    out["text"] = {"text",
                   {{"label", P::Text},
                    {"size", P::Number},
                    {"color", P::Color},
                    {"outline", P::Color},
                    {"outline_width", P::Number}},
                   drawText};
    // The ribbon colour is read only when a title is given, since the title is what brings the
    // ribbon in.
    out["panel"] = {"panel",
                    {{"color", P::Color},
                     {"border", P::Color},
                     {"border_width", P::Number},
                     {"radius", P::Number},
                     {"title", P::Text},
                     {"ribbon", P::Color},
                     {"label", P::Text},
                     {"label_size", P::Number},
                     {"label_y", P::Number},
                     {"label_color", P::Color}},
                    drawPanel};
    out["bar"] = {"bar", {{"color", P::Color}, {"color2", P::Color}, {"stripes", P::Int}}, drawBar};
    out["rays"] = {"rays", {{"color", P::Color}, {"count", P::Int}}, drawRays};
    out["confetti"] = {
        "confetti",
        {{"form", P::Text, {"rect", "circle", "star", "triangle", "streamer"}}, {"color", P::Color}},
        drawConfetti};
    out["check"] = {"check", {{"color", P::Color}, {"disc", P::Bool}}, drawCheck};
}

}  // namespace images
