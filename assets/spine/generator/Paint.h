#pragma once

#include <cairo.h>

namespace spine_assets {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

// "#rrggbb" or "#rrggbbaa".
Colour hex(const char* text);
Colour shade(Colour c, double factor);  // below 1 darkens, above 1 lightens

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Fills the current path, then outlines it in a darker tone of the fill.
void fillOutlined(cairo_t* cr, Colour fill, double lineWidth = 3);
void fill(cairo_t* cr, Colour c);
void stroke(cairo_t* cr, Colour c, double lineWidth);

}  // namespace spine_assets

namespace spine_assets {

// Faces shared by every character: two eyes across the box (closed: two arcs), and a smile
// or an open mouth.
void paintEyes(cairo_t* cr, double w, double h, bool open);
void paintMouth(cairo_t* cr, double w, double h, bool open);

}  // namespace spine_assets
