#include "engine/scene/Label.h"

#include <cmath>

#include "engine/platform/Font.h"

namespace engine {

Label::Label() = default;
Label::~Label() = default;

std::shared_ptr<Label> Label::create(std::string_view text, std::string_view fontPath, float size) {
    auto label = std::make_shared<Label>();
    label->fontPath_ = std::string(fontPath);
    label->size_ = size;
    label->font_ = Font::open(fontPath, std::isfinite(size) ? static_cast<int>(std::lround(size)) : 1);
    label->text_ = std::string(text);
    label->rebuild();
    return label;
}

void Label::setString(std::string_view text) {
    if (text == text_) return;
    text_ = std::string(text);
    rebuild();
}

void Label::rebuild() {
    ImageData image;
    if (!font_ || !font_->render(text_, image) || image.width <= 0 || image.height <= 0) {
        setTexture(nullptr);
        return;
    }
    if (picture_) {
        // Same texture object: the renderer sees a new revision and uploads it again.
        picture_->replacePixels(std::move(image.rgba), image.width, image.height);
    } else {
        picture_ = std::make_shared<Texture>(image.width, image.height, std::move(image.rgba), "label");
    }
    setTexture(picture_);
}

void Label::draw(DrawList& list, const AffineTransform& world, std::uint8_t displayedOpacity) {
    // The label may be removed before the frame is drawn; the list holds the picture.
    if (texture()) list.keepAlive(texture());
    Sprite::draw(list, world, displayedOpacity);
}

}  // namespace engine
