#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace images::paint {

void set(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
void setAlpha(cairo_t* cr, const Rgba& c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
}

// Linear per channel, alpha included: t = 0 gives a, t = 1 gives b. t is not clamped.
Rgba mix(const Rgba& a, const Rgba& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The white target carries c's own alpha, so mixing changes the tone but not the transparency;
// darker does the same with black.
Rgba lighter(const Rgba& c, double t) { return mix(c, {1, 1, 1, c.a}, t); }
Rgba darker(const Rgba& c, double t) { return mix(c, {0, 0, 0, c.a}, t); }
// Goes 70% of the way to a dark brown, so white becomes about (0.41, 0.37, 0.36). Alpha is forced
// to 1, so a translucent fill still gets a solid outline.
Rgba outlineOf(const Rgba& c) {
    Rgba o = mix(c, {0.16, 0.10, 0.08, 1}, 0.7);
    o.a = 1;
    return o;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, where neighbouring corners just meet: a 100 x 40
    // box asked for 50 gets 20.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    // Without a new sub-path, cairo_arc would draw a line from the previous point to the first
    // corner. The straight sides come from that same joining between the four arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would make the matrix non-invertible and put the whole context into an error
    // state.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // Points are transformed as they are added, so the path survives this restore, and a later
    // stroke has an even width instead of one stretched by the scale.
    cairo_restore(cr);
}

void capsule(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x, y, w, h, std::min(w, h) / 2);
}

// Alternates outer and inner corners, starting straight up when turn is 0. Five points give ten
// corners, 36 degrees apart.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        const double a = -kPi / 2 + turn + i * kPi / points;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void fillShaded(cairo_t* cr, const Rgba& c, double top, double bottom) {
    // When bottom is not below top, a height of 1 keeps the gradient from collapsing to a single
    // point.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom > top ? bottom : top + 1);
    const Rgba a = lighter(c, 0.3), b = darker(c, 0.15);
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, g);
    // Keeps the path, because fillShadedOutline strokes it next. A caller using fillShaded alone
    // still has the path afterwards.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern; this drops only ours.
    cairo_pattern_destroy(g);
}

void fillAndOutline(cairo_t* cr, const Rgba& fill, const Rgba& outline, double width) {
    set(cr, fill);
    if (width > 0) {
        // The outline needs the same path again. It is centred on the edge, so half its width
        // covers the fill.
        cairo_fill_preserve(cr);
        set(cr, outline);
        cairo_set_line_width(cr, width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void fillShadedOutline(cairo_t* cr, const Rgba& fill, const Rgba& outline, double width, double top,
                       double bottom) {
    fillShaded(cr, fill, top, bottom);
    if (width > 0) {
        set(cr, outline);
        cairo_set_line_width(cr, width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        // fillShaded left the path in place; dropping it keeps this shape out of the next one.
        cairo_new_path(cr);
    }
}

void linearFill(cairo_t* cr, double y0, double y1, const Rgba& a, const Rgba& b) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1 > y0 ? y1 : y0 + 1);
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void stroke(cairo_t* cr, const Rgba& c, double width) {
    set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

namespace {
thread_local std::vector<TextDrawn>* textLog = nullptr;
}

void setTextLog(std::vector<TextDrawn>* log) { textLog = log; }

void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, double maxWidth,
          const Rgba& fill, const Rgba& outline, double outlineWidth) {
    if (s.empty() || size <= 0) return;
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    if (maxWidth > 0 && ext.x_advance > maxWidth) {
        size *= maxWidth / ext.x_advance;
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, s.c_str(), &ext);
    }
    if (textLog) textLog->push_back({s, size, ext.x_advance, maxWidth});
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // Centre on the advance width and on the caps height so words sit mid-button.
    const double x = cx - ext.x_advance / 2;
    const double y = cy + (fe.ascent - fe.descent) / 2 - size * 0.06;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    if (outlineWidth > 0) {
        set(cr, outline);
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    set(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace images::paint
