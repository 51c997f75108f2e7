/*
 * Runs posted tasks on one thread, in order of due time and then of posting. Post files a task
 * under its due time; Run takes the first one due, or sleeps on wake_ when there is none. Under
 * virtual pacing Advance raises released_, opens window_ and waits on idle_ until nothing due is
 * left. One mutex guards the queue and the flags.
 */
#include "services/ads/TimedWorker.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace services {
namespace {
constexpr double kSlack = 1e-6;  // the same slack the runtime's waits use
}

TimedWorker::TimedWorker(Pacing pacing) : pacing_(pacing) {
    // Started in the body, when the members Run uses are already initialised.
    thread_ = std::thread([this] { Run(); });
    id_ = thread_.get_id();
}

TimedWorker::~TimedWorker() {
    Stop();
}

double TimedWorker::NowLocked() const {
    if (pacing_ == Pacing::Virtual) return released_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double TimedWorker::Now() const {
    std::lock_guard lock(mutex_);
    return NowLocked();
}

bool TimedWorker::DueLocked() const {
    if (queue_.empty()) return false;
    if (pacing_ == Pacing::Virtual && !window_) return false;
    // The slack absorbs rounding: a task due at 1.2500005 runs in Advance(1.25).
    return queue_.begin()->first.first <= NowLocked() + kSlack;
}

void TimedWorker::Post(double delay, std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        queue_.emplace(Key{NowLocked() + std::max(0.0, delay), nextSeq_++}, std::move(task));
    }
    wake_.notify_all();
}

void TimedWorker::Advance(double now) {
    if (pacing_ != Pacing::Virtual) return;
    std::unique_lock lock(mutex_);
    if (stop_) return;
    // The clock never goes back: Advance(0.5) after Advance(1.0) leaves it at 1.0.
    released_ = std::max(released_, now);
    window_ = true;
    if (!running_ && !DueLocked()) {  // the usual frame: nothing due, no need to wake the thread
        window_ = false;
        return;
    }
    wake_.notify_all();
    const bool done = idle_.wait_for(lock, std::chrono::duration<double>(patience),
                                     [&] { return stop_ || (!running_ && !DueLocked()); });
    window_ = false;
    if (!done)
        engine::Log::Warning("the ad network's thread did not finish its work due at {:.3f} s within {} s",
                             released_, patience);
}

void TimedWorker::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (DueLocked()) {
            auto it = queue_.begin();
            auto task = std::move(it->second);
            queue_.erase(it);
            running_ = true;
            // Unlocked so that the task can call Post. Meanwhile running_ keeps Advance waiting
            // although the queue may look empty.
            lock.unlock();
            task();
            task = nullptr;  // whatever it holds goes here, outside the lock
            lock.lock();
            running_ = false;
            continue;
        }
        idle_.notify_all();
        if (pacing_ == Pacing::Wall && !queue_.empty()) {
            const auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(queue_.begin()->first.first));
            wake_.wait_until(lock, due);
        } else {
            wake_.wait(lock);
        }
    }
    idle_.notify_all();
}

void TimedWorker::Stop() {
    // Declared outside the locked block, so the dropped tasks are destroyed with the mutex free
    // and their destructors may call Post.
    std::map<Key, std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        // A repeated Stop, such as the destructor's after an explicit one, ends here.
        if (stop_ && !thread_.joinable()) return;
        stop_ = true;
    }
    wake_.notify_all();
    if (OnWorkerThread()) {
        engine::Log::Error("the ad network's thread cannot stop itself; it stops at its next wake");
        return;
    }
    if (thread_.joinable()) thread_.join();
    {
        std::lock_guard lock(mutex_);
        dropped.swap(queue_);
    }
    // `dropped` goes out of scope here, on the stopping thread.
}

size_t TimedWorker::queued() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace services
