#pragma once

#include "engine/core/event.hpp"
#include "engine/core/routine.hpp"

#include <memory>
#include <string>

namespace kb::content {

/// Something that writes to the log under the name of its class.
class Logged {
public:
    virtual ~Logged() = default;

protected:
    void Log(std::string_view message) const;
    void LogError(std::string_view message) const;
    virtual bool isLogOn() const { return true; }
};

/// A piece of asynchronous work that reports once, by completing or by failing. Make it with
/// `std::make_shared`, subscribe, then `Send`: it keeps itself alive until it has reported.
class IRequest : public Referable, public Logged, public std::enable_shared_from_this<IRequest> {
public:
    enum class State { READY, PROCESSING, COMPLETED, ERROR, ABORTED, TIMED_OUT };

    /// When the work really starts: not for a result that is already at hand.
    Event<> OnStarted;
    /// With the item's name and its progress, 0..1.
    Event<const std::string&, float> OnProgress;
    Event<const std::string&> OnFailed;

    State Status() const { return status_; }
    bool IsInProgress() const { return status_ == State::PROCESSING; }
    bool IsCompleted() const { return status_ == State::COMPLETED; }
    bool IsFailed() const { return status_ >= State::ERROR; }
    virtual float Progress() const { return progress_; }
    /// Why it failed.
    const std::string& Message() const { return message_; }

    /// Does nothing the second time, so callers may share a request.
    void Send();
    /// Asks the work to end, which it does as `ABORTED`.
    virtual void Stop();
    /// Removes every subscriber.
    virtual void Clear();

protected:
    /// Ends by completing or failing.
    virtual Routine work() = 0;

    bool stopWanted() const { return stopWanted_; }
    /// Raises `OnStarted` the first time.
    void reportStarted();
    void reportProgress(const std::string& name, float progress);
    void markCompleted();
    void fail(std::string message, State state = State::ERROR);
    void failAsAborted() { fail("Aborted", State::ABORTED); }
    void failLike(const IRequest& step) { fail(step.message_, step.status_); }
    /// Sends a step of this work, passes its start and progress on and a stop down, and tells whether it
    /// completed. Its progress is reported under `name`, if that is given.
    Task<bool> runStep(std::shared_ptr<IRequest> step, std::string name = {});

private:
    static Routine workUntilReported(std::shared_ptr<IRequest> request);

    State status_ = State::READY;
    float progress_ = 0;
    std::string message_;
    bool started_ = false;
    bool stopWanted_ = false;
    std::shared_ptr<IRequest> step_;
};

/// A request whose result is a `T`.
template <class T> class Request : public IRequest {
public:
    Event<const T&> OnCompleted;

    const T& result() const { return result_; }

    void Clear() override {
        IRequest::Clear();
        OnCompleted.clear();
    }

protected:
    void complete(T result) {
        result_ = std::move(result);
        markCompleted();
        OnCompleted.raise(result_);
    }

private:
    T result_{};
};

} // namespace kb::content
