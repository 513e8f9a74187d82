/*
 * Turns colours and simple shapes into cairo calls for the region painters. The shape helpers only
 * add to the current path, and fill(), stroke() and fillOutlined() then paint and clear it, so a
 * shape must be followed by one of them before the next begins. The face painters are built from
 * these helpers and scale with the box they are given.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace spine_assets {

Colour hex(const char* text) {
    // Pair i starts at 1 + 2 * i, past the '#': in "#f7c531" pair 1 is "c5". The text needs at
    // least seven characters; only the alpha pair depends on the length.
    auto byte = [&](int i) {
        const char pair[3] = {text[1 + 2 * i], text[2 + 2 * i], 0};
        return std::strtol(pair, nullptr, 16) / 255.0;
    };
    Colour c{byte(0), byte(1), byte(2), 1};
    if (std::strlen(text) >= 9) c.a = byte(3);
    return c;
}

Colour shade(Colour c, double f) {
    // Below 1 the channel is multiplied; above 1 it moves that share of the way to white, so 0.5
    // at factor 1.1 becomes 0.55. Alpha is kept.
    auto one = [&](double v) { return f < 1 ? v * f : v + (1 - v) * (f - 1); };
    return {std::clamp(one(c.r), 0.0, 1.0), std::clamp(one(c.g), 0.0, 1.0), std::clamp(one(c.b), 0.0, 1.0),
            c.a};
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limiting the radius to half the shorter side keeps the corner arcs from overlapping.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path survives the restore, but the scaling does not, so a later stroke has even width.
    // Both radii must be non-zero, as cairo cannot invert a zero scale.
    cairo_restore(cr);
}

void fill(cairo_t* cr, Colour c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_fill(cr);
}

void stroke(cairo_t* cr, Colour c, double lineWidth) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void fillOutlined(cairo_t* cr, Colour c, double lineWidth) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_fill_preserve(cr);
    stroke(cr, shade(c, 0.55), lineWidth);
}

}  // namespace spine_assets

namespace spine_assets {

void paintEyes(cairo_t* cr, double w, double h, bool open) {
    const Colour ink = hex("#2a1a10");
    const double r = std::min(w / 6, h / 2) - 1;
    for (double cx : {w * 0.22, w * 0.78}) {
        if (open) {
            ellipse(cr, cx, h / 2, r * 0.8, r);
            fill(cr, ink);
            ellipse(cr, cx + r * 0.3, h / 2 - r * 0.35, r * 0.28, r * 0.28);
            fill(cr, hex("#ffffff"));
        } else {
            // With y pointing down, these angles pass through the bottom of the circle, so the lid
            // curves downward.
            cairo_arc(cr, cx, h * 0.35, r, M_PI * 0.15, M_PI * 0.85);
            stroke(cr, ink, 3);
        }
    }
}

void paintMouth(cairo_t* cr, double w, double h, bool open) {
    const Colour ink = hex("#5a1a10");
    if (open) {
        ellipse(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
        fill(cr, ink);
        ellipse(cr, w / 2, h * 0.7, w / 4, h / 6);
        fill(cr, hex("#e8707a"));
    } else {
        // In a 48 x 24 box the radius is min(21, 20) = 20, so the smile bottoms out at y 22 and
        // its stroke still fits.
        cairo_arc(cr, w / 2, 2, std::min(w / 2 - 3, h - 4), M_PI * 0.2, M_PI * 0.8);
        stroke(cr, ink, 3.5);
    }
}

}  // namespace spine_assets
