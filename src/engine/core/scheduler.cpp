/*
 * Runs coroutines and delayed calls from two lists. A routine runs at once up to its first wait,
 * which records in the current job the frame to resume and what it waits for; `resume` later
 * continues the jobs that are due at a given moment. Ending a job or cancelling a call only marks
 * it, and `sweep` frees it later, so both may happen from inside the very callback concerned.
 */
#include "engine/core/scheduler.hpp"

#include "engine/core/faults.hpp"
#include "engine/core/timeline.hpp"
#include "engine/core/world.hpp"

namespace kb {
namespace detail {
namespace {

// The job whose routine is running now, null outside routines. It tells a wait which job to
// suspend.
Job* currentJob = nullptr;

// Only to be called from within a running job. `frame` may belong to a routine awaited by the
// job's own, and is the one to resume.
Job& suspendCurrent(std::coroutine_handle<> frame, Wait::Kind kind) {
    currentJob->innermost = frame;
    currentJob->waitsFor = kind;
    currentJob->suspendedInFrame = timeline.frame;
    return *currentJob;
}

bool isDue(const Job& job, Scheduler::Moment moment) {
    using Moment = Scheduler::Moment;
    // A wait begun in this frame is not over in it, so even `seconds(0)` lasts until a later
    // frame.
    const bool laterFrame = moment == Moment::Frame && job.suspendedInFrame < timeline.frame;
    switch (job.waitsFor) {
    case Wait::Kind::Frame: return laterFrame;
    case Wait::Kind::EndOfFrame: return moment == Moment::EndOfFrame;
    case Wait::Kind::FixedStep: return moment == Moment::FixedStep;
    case Wait::Kind::GameSeconds: return laterFrame && timeline.game + Timeline::kTolerance >= job.wakeTime;
    case Wait::Kind::RealSeconds: return laterFrame && timeline.real + Timeline::kTolerance >= job.wakeTime;
    case Wait::Kind::Condition: return moment == Moment::Frame && job.condition();
    }
    return false;
}

bool matches(const DelayedCall& call, const Component& owner, std::string_view name) {
    return call.owner.get() == &owner && (name.empty() || call.name == name);
}

/// Destructors may start more work, so the dead leave the list before they are deleted.
template <class T, class IsDead> void deleteWhere(std::vector<std::unique_ptr<T>>& list, IsDead isDead) {
    std::vector<std::unique_ptr<T>> dead;
    for (auto& entry : list)
        if (isDead(*entry)) dead.push_back(std::move(entry));
    if (!dead.empty()) std::erase(list, nullptr);
}

} // namespace

Job::Job(Routine started, Component* startedBy)
    : routine(std::move(started)), owner(startedBy), innermost(routine.frame_) {}

void Job::resume() {
    // Frees what the finished condition captured before the routine goes on.
    condition = nullptr;
    // Jobs nest: a routine may start another, which runs inside this call, so the outer one is put
    // back afterwards.
    Job* const outer = std::exchange(currentJob, this);
    innermost.resume();
    currentJob = outer;
    if (!routine.frame_.done()) return;
    // Ended first, so that handles already count it as over when its stored exception is rethrown
    // and handled below.
    end();
    guarded(owner, [&] { routine.await_resume(); });
}

RoutineHandle Scheduler::start(Routine routine, Component* owner) {
    Job& job = *jobs_.emplace_back(std::make_unique<Job>(std::move(routine), owner));
    // A routine that never waits is over by now, and the handle returned is not running.
    job.resume();
    return RoutineHandle(job);
}

void Scheduler::stopRoutinesOf(const Component& owner) {
    for (const auto& job : jobs_)
        if (job->owner == &owner) job->end();
}

void Scheduler::resume(Moment moment) {
    // Routines may start others, which grows the list: hence indices, and a count taken
    // beforehand. Each job has its own allocation, so `job` stays valid when the list moves.
    for (std::size_t i = 0, count = jobs_.size(); i < count; ++i) {
        Job& job = *jobs_[i];
        try {
            if (!job.expired() && isDue(job, moment)) job.resume();
        } catch (...) {
            // A condition that throws ends its job, so it is not tested again, and the jobs behind
            // it still get their turn.
            job.end();
            Faults::reportException(job.owner);
        }
    }
}

void Scheduler::schedule(DelayedCall call) { calls_.push_back(std::make_unique<DelayedCall>(std::move(call))); }

void Scheduler::cancelCalls(const Component& owner, std::string_view name) {
    for (const auto& call : calls_)
        if (matches(*call, owner, name)) call->owner = nullptr;
}

bool Scheduler::hasCall(const Component& owner, std::string_view name) const {
    return std::ranges::any_of(calls_, [&](const auto& call) { return matches(*call, owner, name); });
}

void Scheduler::makeDueCalls() {
    for (std::size_t i = 0, count = calls_.size(); i < count; ++i) {
        DelayedCall& call = *calls_[i];
        const Component* const owner = call.owner.get();
        if (!owner || timeline.game + Timeline::kTolerance < call.dueAt) continue;
        // Counts from the due time, not from now, so lateness does not add up: due at 10 with
        // interval 2 and called at 10.1, it is next due at 12. At most one call is made per pass.
        if (call.interval > 0)
            call.dueAt += call.interval;
        else
            call.owner = nullptr;
        guarded(owner, call.callback);
    }
}

void Scheduler::sweep() {
    deleteWhere(jobs_, [](const Job& job) { return job.expired(); });
    deleteWhere(calls_, [](const DelayedCall& call) { return !call.owner; });
}

void Scheduler::clear() {
    deleteWhere(jobs_, [](const Job&) { return true; });
    calls_.clear();
}

} // namespace detail

void Wait::await_suspend(std::coroutine_handle<> frame) const {
    // Read only by the two kinds that wait for seconds: at time 5, `seconds(2)` gives 7.
    detail::suspendCurrent(frame, kind).wakeTime =
        (kind == Kind::RealSeconds ? Time::realTime() : Time::time()) + duration;
}

void WaitUntil::await_suspend(std::coroutine_handle<> frame) {
    detail::suspendCurrent(frame, Wait::Kind::Condition).condition = std::move(condition);
}

void RoutineHandle::stop() {
    if (job_) job_->end();
}

WaitUntil RoutineHandle::operator co_await() const {
    // Holds its own reference, which empties when the job ends. With an empty handle the condition
    // is true at once and nothing is suspended.
    return until([job = job_] { return !job; });
}

RoutineHandle runDetached(Routine routine) { return detail::world().scheduler.start(std::move(routine), nullptr); }

} // namespace kb
