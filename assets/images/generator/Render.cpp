#include "Render.h"

#include <cairo.h>
#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Draw.h"
#include "Paint.h"
#include "Pixels.h"

namespace images {

namespace {

bool encodeJpeg(cairo_surface_t* surface, std::string& bytes) {
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);

    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // Given a null buffer, libjpeg allocates and grows one itself. The pointer and size are final
    // only after jpeg_finish_compress, and the buffer is then ours to free.
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; they also reset the quality, so
    // jpeg_set_quality has to follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop. The stride is in
    // bytes, so it is applied before the cast to 32-bit pixels.
    while (cinfo.next_scanline < cinfo.image_height) {
        const auto* px =
            reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(cinfo.next_scanline) * stride);
        for (int x = 0; x < w; ++x) {
            // Premultiplied ARGB over white: a JPEG has no alpha.
            const uint32_t p = px[x];
            const unsigned a = p >> 24;
            // A premultiplied channel is at most a, so the sum stays within 255. Full red at alpha
            // 128 is stored as 128, 0, 0 and becomes 255, 127, 127.
            row[3 * x + 0] = static_cast<unsigned char>(((p >> 16) & 0xff) + (255 - a));
            row[3 * x + 1] = static_cast<unsigned char>(((p >> 8) & 0xff) + (255 - a));
            row[3 * x + 2] = static_cast<unsigned char>((p & 0xff) + (255 - a));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    bytes.assign(reinterpret_cast<const char*>(out), outSize);
    std::free(out);
    return true;
}

void drawLayer(cairo_t* cr, const Kind& kind, const Drawing& d, double cellW, double cellH, int frame,
               int frames) {
    Args args(d.params);
    double x = 0, y = 0, w = cellW, h = cellH;
    // The box is x, y, width and height relative to the cell; without one the drawing fills the
    // whole cell.
    if (args.has("box")) {
        const auto b = args.numbers("box");
        x = b[0];
        y = b[1];
        w = b[2];
        h = b[3];
    }
    cairo_save(cr);
    cairo_translate(cr, x, y);
    const double rotate = args.number("rotate", 0);
    // Cairo applies the last transform to the points first, so read these upwards: centre to
    // origin, mirror, rotate, move back. Mirrored in a width of 100, x = 10 goes to -40, then 40,
    // then 90.
    if (rotate != 0 || args.flag("mirror")) {
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, rotate * paint::kPi / 180);
        if (args.flag("mirror")) cairo_scale(cr, -1, 1);
        cairo_translate(cr, -w / 2, -h / 2);
    }
    const double alpha = args.number("alpha", 1);
    // The layer is drawn whole into a group and faded once. Fading each stroke instead would let
    // overlapping parts show through one another.
    if (alpha < 1) cairo_push_group(cr);
    // cairo_save does not cover the current path, so one left by an earlier drawing would
    // otherwise join this one.
    cairo_new_path(cr);
    DrawContext ctx{cr, w, h, args, frame, frames};
    kind.draw(ctx);
    if (alpha < 1) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha < 0 ? 0 : alpha);
    }
    cairo_restore(cr);
}

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

SurfacePtr drawSurface(const Entry& entry, std::string& error, std::vector<paint::TextDrawn>* drawnTexts) {
    std::string message;
    SurfacePtr none(nullptr, cairo_surface_destroy);
    if (!validateEntry(entry, message)) {
        error = message;
        return none;
    }
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, entry.width, entry.height),
                       cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    // Hinting depends on the machine's font settings; switching it off keeps output identical.
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr.get(), fo);
    cairo_font_options_destroy(fo);

    std::vector<paint::TextDrawn> texts;
    paint::setTextLog(&texts);
    const int frames = entry.gridCols * entry.gridRows;
    const double cellW = static_cast<double>(entry.width) / entry.gridCols;
    const double cellH = static_cast<double>(entry.height) / entry.gridRows;
    for (int cell = 0; cell < frames; ++cell) {
        const double ox = (cell % entry.gridCols) * cellW, oy = (cell / entry.gridCols) * cellH;
        cairo_save(cr.get());
        cairo_rectangle(cr.get(), ox, oy, cellW, cellH);
        cairo_clip(cr.get());  // a cell's drawing never bleeds into its neighbour frame
        cairo_translate(cr.get(), ox, oy);
        for (const auto& d : entry.drawings) {
            Args args(d.params);
            if (args.has("cell") && args.integer("cell", 0) != cell) continue;
            drawLayer(cr.get(), kinds().at(d.kind), d, cellW, cellH, cell, frames);
        }
        cairo_restore(cr.get());
    }
    paint::setTextLog(nullptr);
    for (const auto& t : texts) {
        if (t.size + 1e-9 < kMinTextSize) {
            char size[32];
            std::snprintf(size, sizeof size, "%.1f", t.size);
            error = entry.source + ":" + std::to_string(entry.line) + ": " + entry.path + ": '" + t.text +
                    "' would be drawn at " + size + " px to fit its box, below the readable " +
                    std::to_string(static_cast<int>(kMinTextSize)) + " px: shorten it or give it more room";
            return none;
        }
    }
    if (drawnTexts) *drawnTexts = texts;
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        error = entry.path + ": drawing failed: " + cairo_status_to_string(cairo_status(cr.get()));
        return none;
    }
    cairo_surface_flush(surface.get());
    return surface;
}

}  // namespace

bool drawEntry(const Entry& entry, Image& image, std::string& error, std::vector<paint::TextDrawn>* texts) {
    SurfacePtr surface = drawSurface(entry, error, texts);
    if (!surface) return false;
    const int w = cairo_image_surface_get_width(surface.get());
    const int h = cairo_image_surface_get_height(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* px = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            // Premultiplied ARGB to straight RGBA, rounded as cairo's own PNG writer does.
            const uint32_t p = px[x];
            const unsigned a = p >> 24;
            uint8_t* out = image.at(x, y);
            const unsigned c[3] = {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
            for (int k = 0; k < 3; ++k)
                out[k] = a == 0 ? 0 : static_cast<uint8_t>((c[k] * 255 + a / 2) / a);
            out[3] = static_cast<uint8_t>(a);
        }
    }
    return true;
}

bool renderEntry(const Entry& entry, std::string& bytes, std::string& error) {
    bytes.clear();
    if (entry.isJpeg()) {
        SurfacePtr surface = drawSurface(entry, error, nullptr);
        return surface && encodeJpeg(surface.get(), bytes);
    }
    Image image;
    if (!drawEntry(entry, image, error)) return false;
    if (!encodePng(image, bytes, error)) {
        error = entry.path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace images
