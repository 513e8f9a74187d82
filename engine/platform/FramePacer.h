#pragma once

namespace engine {

// Turns wall-clock time into whole steps of the animation interval. Time that does not
// make a whole step carries over; after a long stall only a few steps catch up and the
// rest is dropped, so the game slows down instead of racing.
class FramePacer {
public:
    explicit FramePacer(float interval = 1.0f / 60.0f, int maxCatchUp = 4)
        : interval_(interval > 0 ? interval : 1.0f / 60.0f), maxCatchUp_(maxCatchUp > 0 ? maxCatchUp : 1) {}

    // Steps due after `elapsedSeconds` more of wall time.
    int advance(double elapsedSeconds);
    // Forgets carried time (after a pause, so the resume does not catch up).
    void reset() { carry_ = 0; }
    void setInterval(float interval) {
        if (interval > 0) interval_ = interval;
    }
    double carried() const { return carry_; }

private:
    float interval_;
    int maxCatchUp_;
    double carry_ = 0;
};

}  // namespace engine
