#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Sprite.h"

namespace engine {

class Font;

// A line (or lines, split at '\n') of TrueType text, white and tinted by the node's colour.
// Content size is the rendered text's; anchored at the centre like a sprite. The picture is
// rasterised again only when the text changes. A font that cannot be opened gives an empty
// label (its text can still be set and read back); the path is logged once.
class Label : public Sprite {
public:
    // An empty font path takes the default font (Font::defaultPath()); relative paths are
    // asset paths. The size is the font's pixel size.
    static std::shared_ptr<Label> create(std::string_view text, std::string_view fontPath = {},
                                         float size = 24);
    Label();
    ~Label() override;

    void setString(std::string_view text);
    const std::string& string() const { return text_; }
    const std::string& fontPath() const { return fontPath_; }
    float fontSize() const { return size_; }
    bool hasFont() const { return font_ != nullptr; }

    void draw(DrawList& list, const AffineTransform& world, std::uint8_t displayedOpacity) override;

private:
    void rebuild();

    std::string text_;
    std::string fontPath_;
    float size_ = 24;
    std::shared_ptr<Font> font_;
    TexturePtr picture_;
};

}  // namespace engine
