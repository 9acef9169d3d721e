#pragma once

#include <functional>

/// Hands work to the main thread, which runs it in order at the start of its next frame.
namespace kb::MainThreadQueue {

/// Has the running engine drain the queue. Posting from the main thread does this too.
void start();
/// Safe on any thread.
void post(std::function<void()> work);

} // namespace kb::MainThreadQueue
