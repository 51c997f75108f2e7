#pragma once
// Work that service threads hand to the main thread. Each hand-over is announced on the main thread
// first (Expect), then filled from any thread (Post) and run by the main thread's Drain, once per
// frame. On a virtual clock a hand-over can be held until a fixed time and waited for there, so a
// run applies it in the same frame whatever the speed of the machine or of the worker.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace services {

class HandOver {
  public:
    struct Slot;
    using Ticket = std::shared_ptr<Slot>;

    // How long, in real seconds, Drain waits at a due time for work that has not arrived. A worker
    // later than that is not waited for again; its work runs whenever it arrives.
    double patience = 5.0;

    // Main thread. `due`: the earliest clock time at which the work may run. `waitAtDue`: at that
    // time the main thread waits for the work (a fixed virtual time); otherwise the work runs at
    // the first Drain after it arrived and the due time has passed.
    Ticket Expect(double due, bool waitAtDue);
    // Any thread. Only the first post of a ticket counts; a ticket whose queue is gone drops it.
    static void Post(const Ticket& ticket, std::function<void()> work);
    // Main thread: runs, in the order they were expected, the hand-overs that are due and have
    // arrived. Work may expect and post new hand-overs; they wait for the next Drain.
    // Returns how many ran.
    int Drain(double now);
    size_t pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<Ticket> tickets_;
};

struct HandOver::Slot {
    std::mutex mutex;
    std::condition_variable arrived;
    std::function<void()> work;
    bool posted = false;
    bool waited = false;  // already waited for once at its due time
    double due = 0;
    bool waitAtDue = false;
};

}  // namespace services
