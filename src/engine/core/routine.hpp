#pragma once

#include "engine/core/ref.hpp"

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

// Routines are coroutines that the engine resumes on later frames:
//
//     Routine Door::swing(float pause) { open(); co_await seconds(pause); close(); }
//     run(swing(2));
//
// Take parameters by value, and never make a capturing lambda a coroutine: its captures die first.
// g++ 12 mishandles temporaries inside `co_await`: name a lambda, string or list before the wait.
namespace kb {

class Component;

namespace detail {

struct Job;

struct PromiseBase {
    struct ResumeCaller {
        std::coroutine_handle<> caller;
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<>) const noexcept {
            return caller ? caller : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    std::suspend_always initial_suspend() const noexcept { return {}; }
    ResumeCaller final_suspend() const noexcept { return {caller}; }
    void unhandled_exception() { error = std::current_exception(); }

    std::coroutine_handle<> caller;
    std::exception_ptr error;
};

template <class T> struct Promise : PromiseBase {
    void return_value(T value) { result = std::move(value); }
    T take() { return std::move(*result); }
    std::optional<T> result;
};

template <> struct Promise<void> : PromiseBase {
    void return_void() const {}
    void take() const {}
};

} // namespace detail

/// A routine with a result. It does nothing until it is run, or awaited by another.
template <class T> class [[nodiscard]] Task {
public:
    struct promise_type : detail::Promise<T> {
        Task get_return_object() { return Task(Frame::from_promise(*this)); }
    };

    Task(Task&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Task& operator=(Task other) noexcept {
        std::swap(frame_, other.frame_);
        return *this;
    }
    ~Task() {
        if (frame_) frame_.destroy();
    }

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
        frame_.promise().caller = caller;
        return frame_;
    }
    T await_resume() {
        if (frame_.promise().error) std::rethrow_exception(frame_.promise().error);
        return frame_.promise().take();
    }

private:
    friend struct detail::Job;
    using Frame = std::coroutine_handle<promise_type>;
    explicit Task(Frame frame) : frame_(frame) {}
    Frame frame_;
};

using Routine = Task<void>;

/// What a routine can `co_await`, besides another routine. Made by the functions below.
struct [[nodiscard]] Wait {
    enum class Kind { Frame, EndOfFrame, FixedStep, GameSeconds, RealSeconds, Condition };
    Kind kind = Kind::Frame;
    double duration = 0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> frame) const;
    void await_resume() const noexcept {}
};

struct [[nodiscard]] WaitUntil {
    std::function<bool()> condition;

    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<> frame);
    void await_resume() const noexcept {}
};

inline Wait nextFrame() { return {Wait::Kind::Frame}; }
inline Wait endOfFrame() { return {Wait::Kind::EndOfFrame}; }
inline Wait nextFixedStep() { return {Wait::Kind::FixedStep}; }
inline Wait seconds(double gameSeconds) { return {Wait::Kind::GameSeconds, gameSeconds}; }
inline Wait realSeconds(double duration) { return {Wait::Kind::RealSeconds, duration}; }
/// Tests now, then once a frame.
inline WaitUntil until(std::function<bool()> condition) { return {std::move(condition)}; }

/// A started routine. Awaiting it waits for its end. An empty handle counts as ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(Ref<detail::Job> job) : job_(job) {}

    bool running() const { return static_cast<bool>(job_); }
    void stop();
    WaitUntil operator co_await() const;

private:
    Ref<detail::Job> job_;
};

/// Starts a routine that belongs to no object, and so outlives every scene.
RoutineHandle runDetached(Routine routine);

} // namespace kb
