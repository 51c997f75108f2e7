/*
 * Collects work posted by services, possibly on other threads, and runs it on the thread that
 * calls Drain once it is due. Expect registers a ticket, Post fills it once, and Drain runs the
 * posted ones in the order they were registered. One mutex guards the list and another each
 * ticket.
 */
#include "services/HandOver.h"

#include <chrono>

#include "engine/core/Log.h"

namespace services {
namespace {
constexpr double kSlack = 1e-6;  // the same slack the runtime's waits use
}

HandOver::Ticket HandOver::Expect(double due, bool waitAtDue) {
    auto t = std::make_shared<Slot>();
    t->due = due;
    t->waitAtDue = waitAtDue;
    std::lock_guard lock(mutex_);
    tickets_.push_back(t);
    return t;
}

void HandOver::Post(const Ticket& ticket, std::function<void()> work) {
    if (!ticket) return;
    {
        std::lock_guard lock(ticket->mutex);
        // The first post counts; a later one for the same ticket is dropped.
        if (ticket->posted) return;
        ticket->work = std::move(work);
        ticket->posted = true;
    }
    ticket->arrived.notify_all();
}

int HandOver::Drain(double now) {
    std::vector<Ticket> ready;
    {
        std::lock_guard lock(mutex_);
        if (tickets_.empty()) return 0;
        std::vector<Ticket> keep;
        for (auto& t : tickets_) {
            if (t->due > now + kSlack) {
                keep.push_back(t);
                continue;
            }
            std::unique_lock tl(t->mutex);
            // Set before waiting, so a silent service holds up one Drain at most. The list stays
            // locked meanwhile, but Post needs only the ticket's mutex, which the wait releases.
            if (!t->posted && t->waitAtDue && !t->waited) {
                t->waited = true;
                const auto limit = std::chrono::duration<double>(patience);
                if (!t->arrived.wait_for(tl, limit, [&] { return t->posted; }))
                    engine::Log::Warning(
                        "a service did not answer within {} s of its due time; it is no longer waited for",
                        patience);
            }
            if (t->posted)
                ready.push_back(t);
            else
                keep.push_back(t);
        }
        tickets_ = std::move(keep);
    }
    // Outside the lock, so that work can expect new hand-overs.
    for (auto& t : ready) {
        std::function<void()> work;
        {
            std::lock_guard tl(t->mutex);
            work = std::move(t->work);
        }
        if (work) work();
    }
    return static_cast<int>(ready.size());
}

size_t HandOver::pending() const {
    std::lock_guard lock(mutex_);
    return tickets_.size();
}

}  // namespace services
