#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Manifest.h"

// Small drawing helpers shared by the kinds: the cartoon look (thick dark outlines, soft
// highlights) lives here so every image agrees on it.
namespace images::paint {

constexpr double kPi = 3.14159265358979323846;

void set(cairo_t* cr, const Rgba& c);
void setAlpha(cairo_t* cr, const Rgba& c, double alpha);
Rgba mix(const Rgba& a, const Rgba& b, double t);
Rgba lighter(const Rgba& c, double t = 0.35);
Rgba darker(const Rgba& c, double t = 0.35);
Rgba outlineOf(const Rgba& c);  // a dark tone of the fill, for outlines

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void capsule(cairo_t* cr, double x, double y, double w, double h);  // horizontal, round ends
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);

// Fills the current path with a vertical gradient from a lighter to a darker tone of `c`,
// then strokes it with `outline` at `width` (skipped when width <= 0). Clears the path.
void fillShaded(cairo_t* cr, const Rgba& c, double top, double bottom);
void fillAndOutline(cairo_t* cr, const Rgba& fill, const Rgba& outline, double width);
void fillShadedOutline(cairo_t* cr, const Rgba& fill, const Rgba& outline, double width, double top,
                       double bottom);

// Fills the current path with a vertical gradient from a to b.
void linearFill(cairo_t* cr, double y0, double y1, const Rgba& a, const Rgba& b);
// Strokes the current path with round caps and joins.
void stroke(cairo_t* cr, const Rgba& c, double width);

// A fixed-seed generator: scattered details (coals, grains, sparkles) come out the same on
// every run.
struct Scatter {
    uint32_t state;
    explicit Scatter(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    double next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    }
    double range(double a, double b) { return a + (b - a) * next(); }
};

// Bold DejaVu text centred on (cx, cy), shrunk to fit maxWidth, with an outline when
// outlineWidth > 0.
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, double maxWidth,
          const Rgba& fill, const Rgba& outline, double outlineWidth);

// The size each text() call finally drew at, after shrinking: words made smaller than a child's
// grown-up can read fail the entry instead of shipping.
struct TextDrawn {
    std::string text;
    double size = 0;   // font size in pixels
    double width = 0;  // advance at that size
    double room = 0;   // the width it had to fit (0: any)
};
// While set (one entry being drawn on this thread), every text() call is added to `log`.
void setTextLog(std::vector<TextDrawn>* log);

}  // namespace images::paint
