#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace engine {

class Label;

// What a screen waiting for its packs shows over its last picture: a dim veil over the content
// size, and low in its middle a ring of dots whose brightest dot goes round once a second. Once
// a pack failed every attempt the ring stands still in red, with a line saying so.
class WaitingRing : public Node {
public:
    static std::shared_ptr<WaitingRing> create();

    // How long the wait has lasted: where the brightest dot is.
    void setSeconds(double seconds) { seconds_ = seconds; }
    void setFailed(bool failed);
    bool failed() const { return failed_; }

    void draw(DrawList& list, const AffineTransform& world, std::uint8_t displayedOpacity) override;

private:
    double seconds_ = 0;
    bool failed_ = false;
    Label* line_ = nullptr;  // a child, made when first needed
};

}  // namespace engine
