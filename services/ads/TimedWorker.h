#pragma once
// The ad network's own thread: tasks run there in due order, each at a time after it was posted.
// With virtual pacing (headless runs, tests) the worker only runs while the main thread lets it,
// at the start of a frame, up to that frame's time, and the main thread waits for it; so a run
// sees every answer in the same frame whatever the speed of the machine. With wall pacing the
// worker runs on the steady clock by itself and nobody waits.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace services {

class TimedWorker {
  public:
    enum class Pacing { Virtual, Wall };

    explicit TimedWorker(Pacing pacing);
    ~TimedWorker();
    TimedWorker(const TimedWorker&) = delete;
    TimedWorker& operator=(const TimedWorker&) = delete;

    // How long, in real seconds, Advance waits for the worker before it gives up (and says so).
    double patience = 5.0;

    // Any thread. `task` runs on the worker `delay` seconds after now. Dropped once stopped.
    void Post(double delay, std::function<void()> task);
    // Any thread: virtual pacing, the time of the last Advance; wall pacing, seconds since made.
    double Now() const;
    Pacing pacing() const { return pacing_; }
    // Main thread. Virtual pacing: runs everything due by `now` (including what those tasks post
    // for no later than `now`) and returns when it has run. Wall pacing: nothing.
    void Advance(double now);
    // Not on the worker. Drops what is queued and joins the thread; later posts are dropped.
    void Stop();
    bool OnWorkerThread() const { return std::this_thread::get_id() == id_; }
    size_t queued() const;

  private:
    using Key = std::pair<double, uint64_t>;  // due time, then posting order
    void Run();
    double NowLocked() const;
    bool DueLocked() const;

    const Pacing pacing_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the worker waits here
    std::condition_variable idle_;  // Advance waits here
    std::map<Key, std::function<void()>> queue_;
    uint64_t nextSeq_ = 0;
    double released_ = 0;  // virtual pacing: the worker may run tasks due by this time...
    bool window_ = false;  // ...only while Advance is waiting for it
    bool running_ = false;
    bool stop_ = false;
    std::thread thread_;
    std::thread::id id_;
};

}  // namespace services
