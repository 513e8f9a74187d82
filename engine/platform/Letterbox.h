#pragma once

namespace engine {

// The part of a w x h drawable the design occupies (bottom-left origin, pixels).
struct ContentRect {
    int x, y, w, h;
};

// Between the design's own shape (widest) and 4:3 (tallest) the design fills the drawable;
// beyond either, bars keep its proportions. Every host places its picture this way.
ContentRect letterbox(int w, int h);

}  // namespace engine
