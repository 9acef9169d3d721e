#pragma once

#include <memory>
#include <string>

namespace kb {

/// What every trip keeps of the level that it started.
struct TripLevel {
    int eventId = 0;
    int levelNo = 0;
    std::string scene;
    std::string destination;
};

/// What one trip keeps while it runs: made as its loader starts the trip, and gone as that trip's level ends,
/// unless a trip started since (the same again, or the next) has taken its place. Asked while none runs, it is a
/// fresh one.
template <class Run> class TripRun {
public:
    static Run& current() {
        if (!running) running = std::make_shared<Run>();
        return *running;
    }
    static void start() { running = std::make_shared<Run>(); }

    /// Held by the trip's level, which ends the run it was made in.
    class Lease {
    public:
        Lease() : run_(running) {}
        ~Lease() {
            if (running == run_) running.reset();
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

    private:
        std::shared_ptr<Run> run_;
    };

    /// The run under way; none between trips.
    static inline std::shared_ptr<Run> running;
};

} // namespace kb
