#pragma once

#include "game/data/run_states.hpp"

#include <memory>
#include <utility>

namespace kb {

/// What a kind of event keeps while one of its levels runs, `Run` being the kind's own struct: started as the kind's
/// loader starts a level, and ended as that level goes, unless a run started since (the same level replayed, or the
/// next) has taken its place. A kind whose run begins earlier or ends otherwise (the chase's, offered by its intro and
/// ended when the intro is turned down) does so with `current` and `end`.
template <class Run> class LevelRun {
public:
    /// The run under way; null when none is.
    static Run* find() { return running().get(); }
    /// The run under way, made fresh when none is.
    static Run& current() {
        if (!running()) running() = std::make_shared<Run>();
        return *running();
    }
    /// A new run in the place of the one under way.
    static Run& start(Run fresh = {}) {
        running() = std::make_shared<Run>(std::move(fresh));
        return *running();
    }
    /// No run is under way.
    static void end() { running().reset(); }

    /// Held by the kind's level, which ends the run that was under way when it was made.
    class Lease {
    public:
        Lease() : run_(running()) {}
        ~Lease() {
            if (running() == run_) running().reset();
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

    private:
        std::shared_ptr<Run> run_;
    };

    /// The run under way; none between levels, nor at the game's start.
    static std::shared_ptr<Run>& running() { return runState<Running>().run; }

private:
    struct Running {
        std::shared_ptr<Run> run;
    };
};

} // namespace kb
