/*
 * Runs posted jobs one after another on a single thread that the first post starts. post and loop
 * meet at the queue under mutex_; wake_ signals work or the end, and idle_ tells drain that
 * nothing is queued or running.
 */
#include "engine/base/Worker.h"

namespace engine {

Worker& Worker::shared() {
    static Worker worker;
    return worker;
}

bool Worker::available() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

Worker::~Worker() {
    std::deque<Job> left;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        left.swap(jobs_);
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    // After the join no job is running, so the leftovers are called here, on the destroying
    // thread, without the lock.
    for (Job& job : left)
        job(false);
}

bool Worker::post(Job job) {
    if (!available() || !job) return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return false;
        jobs_.push_back(std::move(job));
        // Started on first use: a program that never posts keeps a single thread (and can fork).
        if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
    }
    wake_.notify_one();
    return true;
}

void Worker::drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return (jobs_.empty() && !busy_) || stopping_; });
}

void Worker::loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) break;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Unlocked while the job runs, so that it and other threads can post. busy_ keeps drain
        // waiting meanwhile, even with an empty queue.
        lock.unlock();
        job(true);
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace engine
