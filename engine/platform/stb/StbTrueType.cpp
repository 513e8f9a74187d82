/*
 * Opens a TrueType font with stb_truetype and draws lines of UTF-8 text into an RGBA picture.
 * Opening loads the file, fixes the scale and rounds the vertical metrics to whole pixels.
 * Rendering decodes the text, splits it at line breaks, measures each line to size the picture,
 * then walks the lines again to draw. Both passes move the pen by advanceOf, so measured widths
 * and drawn positions agree. Glyphs gather in a one-byte coverage buffer that ends as the alpha
 * channel.
 */
#include "engine/platform/stb/StbTrueType.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/base/Files.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine::stb {

// stb's record points into the font bytes instead of copying them, so data_ must stay unchanged
// for as long as the face lives.
struct TrueTypeFace::Info {
    stbtt_fontinfo font;
};

namespace {

std::vector<std::vector<char32_t>> splitLines(const std::vector<char32_t>& text) {
    std::vector<std::vector<char32_t>> lines(1);
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // extra counts the continuation bytes, cp starts with the lead byte's payload bits, and
        // min is the lowest code point that needs this length.
        int extra = 0;
        char32_t cp = 0, min = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            extra = 1, cp = b & 0x1F, min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2, cp = b & 0x0F, min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3, cp = b & 0x07, min = 0x10000;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
        }
        // Refuses overlong forms (below min), values past the Unicode range and UTF-16 surrogates.
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        out.push_back(ok ? cp : 0xFFFD);
        // After a broken sequence j stands on the byte that did not fit, which is then decoded
        // afresh: E2 82 41 gives U+FFFD and 'A'.
        i = ok ? j : std::max(j, i + 1);
    }
    return out;
}

std::unique_ptr<TrueTypeFace> TrueTypeFace::open(const std::string& file, int pixelSize) {
    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<TrueTypeFace> face(new TrueTypeFace());
    // stb reads the font through int offsets.
    if (!Files::readWhole(file, face->data_, INT_MAX) || face->data_.empty()) return nullptr;
    face->info_ = std::make_unique<Info>();
    const int offset = stbtt_GetFontOffsetForIndex(face->data_.data(), 0);
    if (offset < 0 || stbtt_InitFont(&face->info_->font, face->data_.data(), offset) == 0) return nullptr;
    face->size_ = std::max(1, pixelSize);
    face->scale_ = stbtt_ScaleForMappingEmToPixels(&face->info_->font, static_cast<float>(face->size_));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info_->font, &ascent, &descent, &gap);
    // Rounded outwards, as the desktop rasteriser does.
    face->ascent_ = static_cast<int>(std::ceil(ascent * face->scale_));
    // Descent is negative below the baseline, so floor moves it away: 11.2 and -3.4 become 12 and
    // -4, a height of 16.
    face->descent_ = static_cast<int>(std::floor(descent * face->scale_));
    face->lineSkip_ = static_cast<int>(std::ceil((ascent - descent + gap) * face->scale_));
    return face;
}

// Defaulted here because unique_ptr needs the complete Info to delete it.
TrueTypeFace::~TrueTypeFace() = default;

int TrueTypeFace::advanceOf(int codepoint, int next) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info_->font, codepoint, &advance, &bearing);
    int kern = next ? stbtt_GetCodepointKernAdvance(&info_->font, codepoint, next) : 0;
    // Kerning is added in font units and the sum rounded once, which keeps the pen on whole
    // pixels.
    return static_cast<int>(std::lround((advance + kern) * scale_));
}

bool TrueTypeFace::render(std::string_view utf8, ImageData& out) const {
    out = {};
    // Text ends at the first NUL, if there is one.
    const auto lines = splitLines(decodeUtf8(utf8.substr(0, utf8.find('\0'))));
    // A lone line break is not empty text: it makes two empty lines and a picture one pixel wide.
    if (lines.size() == 1 && lines.front().empty()) return true;
    std::vector<int> widths;
    for (const auto& line : lines) {
        int w = 0;
        for (std::size_t i = 0; i < line.size(); ++i)
            w +=
                advanceOf(static_cast<int>(line[i]), i + 1 < line.size() ? static_cast<int>(line[i + 1]) : 0);
        widths.push_back(w);
    }
    out.width = std::max(1, *std::max_element(widths.begin(), widths.end()));
    out.height = lineSkip_ * static_cast<int>(lines.size() - 1) + height();
    std::vector<unsigned char> coverage(static_cast<std::size_t>(out.width) * out.height, 0);
    std::vector<unsigned char> glyph;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const auto& line = lines[l];
        const int baseline = static_cast<int>(l) * lineSkip_ + ascent_;
        int pen = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const int cp = static_cast<int>(line[i]);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetCodepointBitmapBox(&info_->font, cp, scale_, scale_, &x0, &y0, &x1, &y1);
            const int gw = x1 - x0, gh = y1 - y0;
            if (gw > 0 && gh > 0) {
                glyph.assign(static_cast<std::size_t>(gw) * gh, 0);
                stbtt_MakeCodepointBitmap(&info_->font, glyph.data(), gw, gh, gw, scale_, scale_, cp);
                for (int y = 0; y < gh; ++y) {
                    const int ty = baseline + y0 + y;
                    // A glyph's box can reach past the picture, for instance left of the pen at
                    // the start of a line; those pixels are cut off.
                    if (ty < 0 || ty >= out.height) continue;
                    for (int x = 0; x < gw; ++x) {
                        const int tx = pen + x0 + x;
                        if (tx < 0 || tx >= out.width) continue;
                        auto& c = coverage[static_cast<std::size_t>(ty) * out.width + tx];
                        // Boxes of neighbouring glyphs can overlap; keeping the greater value
                        // stops an empty corner from erasing ink already drawn.
                        c = std::max(c, glyph[static_cast<std::size_t>(y) * gw + x]);
                    }
                }
            }
            pen += advanceOf(cp, i + 1 < line.size() ? static_cast<int>(line[i + 1]) : 0);
        }
    }
    out.rgba.resize(coverage.size() * 4);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        out.rgba[i * 4 + 0] = out.rgba[i * 4 + 1] = out.rgba[i * 4 + 2] = 255;
        out.rgba[i * 4 + 3] = coverage[i];
    }
    return true;
}

}  // namespace engine::stb
