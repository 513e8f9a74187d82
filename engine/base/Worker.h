#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// One background thread for slow work that needs nothing of the game (decoding files), so
// the game's own thread never waits for it unless it needs the result. Jobs run one at a
// time in the order given. Where the platform has no threads, `available()` is false and
// nothing is queued: callers do the work themselves when they need it.
class Worker {
public:
    // A job learns whether it runs (false: the worker is going away and it must only
    // release whoever waits for it).
    using Job = std::function<void(bool run)>;

    static Worker& shared();
    static bool available();

    Worker() = default;
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // False (and the job untouched) where there are no threads.
    bool post(Job job);
    // Waits until every job posted so far has finished.
    void drain();

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
