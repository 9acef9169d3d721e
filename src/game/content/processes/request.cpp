/*
 * Runs asynchronous requests from Send to a single reported result. Send starts the work detached,
 * the work raises start and progress events, and a request still in progress at the end is failed.
 * A request can run others as steps, which pass their events up and receive its stop.
 */
#include "game/content/processes/request.hpp"

#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"

namespace kb::content {

void Logged::Log(std::string_view message) const {
    if (isLogOn()) Log::debug("{}:- {}", toUpper(readableName(typeid(*this))), message);
}

void Logged::LogError(std::string_view message) const {
    if (isLogOn()) Log::error("{}:- {}", toUpper(readableName(typeid(*this))), message);
}

void IRequest::Send() {
    // The status changes before the work starts, so a second Send, even from inside the work,
    // returns here.
    if (status_ != State::READY) return;
    status_ = State::PROCESSING;
    runDetached(workUntilReported(shared_from_this()));
}

Routine IRequest::workUntilReported(std::shared_ptr<IRequest> request) {
    try {
        co_await request->work();
    } catch (...) {
        Faults::reportException(nullptr);
    }
    // Whatever went wrong, nobody is left waiting.
    if (request->IsInProgress()) request->fail("Error");
    request->Clear();
}

void IRequest::Stop() {
    // Only a wish: the work ends when it looks at stopWanted, or when its current step ends.
    stopWanted_ = true;
    if (step_) step_->Stop();
}

void IRequest::Clear() {
    OnStarted.clear();
    OnProgress.clear();
    OnFailed.clear();
}

void IRequest::reportStarted() {
    if (!std::exchange(started_, true)) OnStarted.raise();
}

void IRequest::reportProgress(const std::string& name, float progress) {
    progress_ = progress;
    if (!stopWanted_) OnProgress.raise(name, progress);
}

void IRequest::markCompleted() {
    progress_ = 1;
    status_ = State::COMPLETED;
}

void IRequest::fail(std::string message, State state) {
    status_ = state;
    message_ = std::move(message);
    if (state != State::ABORTED) LogError(message_);
    OnFailed.raise(message_);
}

Task<bool> IRequest::runStep(std::shared_ptr<IRequest> step, std::string name) {
    step->OnStarted.subscribe(this, [this] { reportStarted(); });
    // Subscribed before Send, or events raised as the step starts would be missed.
    step->OnProgress.subscribe(this, [this, name](const std::string& item, float progress) {
        reportProgress(name.empty() ? item : name, progress);
    });
    step_ = step;
    // A shared step may have started earlier and will not raise OnStarted again.
    if (step->started_) reportStarted();
    if (stopWanted_) step->Stop();
    step->Send();
    while (step->IsInProgress()) co_await nextFrame();
    step_ = nullptr;
    co_return step->IsCompleted();
}

} // namespace kb::content
