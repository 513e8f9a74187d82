#pragma once

#include "engine/action/Action.h"

namespace engine {

// Scales to given factors from the node's scale when it starts; ends exactly on them.
class ScaleTo : public IntervalAction {
public:
    ScaleTo(float duration, float scaleX, float scaleY)
        : IntervalAction(duration), endX_(scaleX), endY_(scaleY) {}
    void start(Node* target) override;
    void update(float progress) override;

protected:
    float startX_ = 1, startY_ = 1;
    float endX_, endY_;
};

// Multiplies the node's scale (as it is when this starts) by the factors.
class ScaleBy : public ScaleTo {
public:
    ScaleBy(float duration, float factorX, float factorY)
        : ScaleTo(duration, factorX, factorY), factorX_(factorX), factorY_(factorY) {}
    void start(Node* target) override;

private:
    float factorX_, factorY_;
};

}  // namespace engine
