#pragma once

#include "engine/core/routine.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kb::detail {

/// A started routine, and what its innermost frame waits for. Expires when it ends or is stopped.
struct Job : Referable {
    Job(Routine started, Component* startedBy);

    void resume();
    void end() { expire(); }

    Routine routine;
    Component* owner; // ends its jobs before it dies
    std::coroutine_handle<> innermost;
    Wait::Kind waitsFor = Wait::Kind::Frame;
    double wakeTime = 0;
    std::int64_t suspendedInFrame = 0;
    std::function<bool()> condition;
};

struct DelayedCall {
    Ref<Component> owner; // emptied to cancel
    std::string name;
    std::function<void()> callback;
    double dueAt = 0;
    float interval = 0; // 0: once
};

/// Resumes routines and makes delayed calls, each in the order in which they were started.
class Scheduler {
public:
    enum class Moment { FixedStep, Frame, EndOfFrame };

    RoutineHandle start(Routine routine, Component* owner);
    void stopRoutinesOf(const Component& owner);
    void resume(Moment moment);

    void schedule(DelayedCall call);
    /// An empty name stands for all of the owner's calls.
    void cancelCalls(const Component& owner, std::string_view name);
    bool hasCall(const Component& owner, std::string_view name) const;
    void makeDueCalls();

    /// Frees what has ended. Only between callbacks: a stopped routine may still be on the stack.
    void sweep();
    void clear();

private:
    std::vector<std::unique_ptr<Job>> jobs_;
    std::vector<std::unique_ptr<DelayedCall>> calls_;
};

} // namespace kb::detail
